// Documents A4 des modules et du tableau de bord : contenu, page d'impression,
// aperçu paginé, zoom, partage WhatsApp et noms de fichiers.
#include <gtest/gtest.h>

#include <string>

#include "core/api/appel.h"
#include "core/documents/apercu.h"
#include "core/documents/options_module.h"
#include "core/documents/page_impression.h"
#include "core/documents/synthese.h"
#include "core/documents/whatsapp.h"

namespace {

using namespace natavia::documents;
using natavia::modules::trouverModuleParId;
using json = nlohmann::json;

// The lookup result is dereferenced directly, so both ids must exist in the definitions. The tests
// use module1 for prenatal visits and module5 for the cash desk.
const auto& module1() { return *trouverModuleParId("module1"); }
const auto& module5() { return *trouverModuleParId("module5"); }

// Only the organisation's name is supplied. The settings travel with the document options under
// "structure", where the page tests change them before rendering.
EnTeteDocument entete(const std::string& orientation = "portrait") {
  return {{{"nomOrganisme", "Maternité Espoir"}}, "30/11/2026", orientation};
}

// The amount is passed as JSON so that a test can give a number, a text with spaces or something
// unreadable. The id and the receipt number share i, which lets a cell setting or a reference be
// traced to its record.
json recu(int i, const json& montant) {
  return {{"id", "id-recu-" + std::to_string(i)},
          {"numero_recu", "REC-" + std::to_string(i)},
          {"date_operation", "30/11/2026"},
          {"type_mouvement", "Entrée (Recette patiente)"},
          {"tiers_nom", "Patiente " + std::to_string(i)},
          {"montant_mvt", montant},
          {"statut", "Encaissée"}};
}

json registre(int n, const std::string& orientation) {
  // Starts as an explicit array because a default json value is null; with n at 0 the register
  // still receives an empty list.
  json fiches = json::array();
  for (int i = 0; i < n; ++i) fiches.push_back(recu(i, 1000));
  return construireOptionsModule(module5(), fiches, "", "liste", entete(orientation));
}

TEST(DocumentsModule, FicheViergePortraitEtPaysageSansChampCalcule) {
  struct Cas {
    std::string orientation;
    std::size_t colonnes, lignes;
  };
  // Three columns are added around the module's fields: Repère at the start, Reporté and Réf. app
  // at the end. Portrait therefore has room for 5 fields on 12 lines, landscape for 8 fields on 10
  // lines.
  for (const Cas& c : {Cas{"portrait", 8, 12}, Cas{"landscape", 11, 10}}) {
    SCOPED_TRACE(c.orientation);
    const json o = optionsFicheVierge(module1(), entete(c.orientation));
    ASSERT_EQ(o["entetes"].size(), c.colonnes);
    EXPECT_EQ(o["entetes"][0], "Repère");
    EXPECT_EQ(o["entetes"][1], "N° dossier CPN");  // libellé complet de la définition
    EXPECT_EQ(o["entetes"][c.colonnes - 2], "Reporté");
    EXPECT_EQ(o["entetes"][c.colonnes - 1], "Réf. app");
    ASSERT_EQ(o["lignes"].size(), c.lignes);
    // Repère numbers the lines from 1, so the last line carries the line count.
    EXPECT_EQ(o["lignes"][c.lignes - 1][0], std::to_string(c.lignes));
    EXPECT_EQ(o["lignes"][0][c.colonnes - 2], "[ ]");
    EXPECT_EQ(o["lignes"][0][1], "");
    EXPECT_EQ(o["titre"], "Fiche de saisie vierge — Consultations prénatales (CPN)");
    EXPECT_EQ(o["signable"], false);
    EXPECT_FALSE(o.contains("reference"));
  }
  // Aucun champ calculé, quel que soit le module.
  for (const auto& m : natavia::modules::definitionsModules()) {
    for (const char* orientation : {"portrait", "landscape"}) {
      // Copies the headings, because the options object they belong to is a temporary destroyed at
      // the end of this statement.
      const json entetes = optionsFicheVierge(m, entete(orientation))["entetes"];
      for (const auto& champ : m.champs)
        if (champ.type == natavia::modules::TypeChamp::Calcule) {
          EXPECT_EQ(std::find(entetes.begin(), entetes.end(), champ.libelle), entetes.end());
        }
    }
  }
}

TEST(DocumentsModule, ColonnesDuRegistreSelonLOrientation) {
  // Portrait uses the module's own six columns. Landscape keeps them first, in the same order, and
  // adds three more fields, so a column keeps its position when the sheet is turned.
  EXPECT_EQ(colonnesDocument(module1(), "portrait"), module1().colonnes);
  const auto paysage = colonnesDocument(module1(), "landscape");
  ASSERT_EQ(paysage.size(), 9u);
  EXPECT_EQ(std::vector<std::string>(paysage.begin(), paysage.begin() + 6), module1().colonnes);
  EXPECT_EQ(paysage[6], "telephone_patiente");  // champs suivants, dans l'ordre de la définition
  EXPECT_EQ(paysage[8], "montant_verse");
  EXPECT_EQ(std::find(paysage.begin(), paysage.end(), "observations"), paysage.end());
}

TEST(DocumentsModule, RegistreAvecTotauxAlignementsEtReference) {
  // The total reads amounts leniently: 45000 as a number, "25 000" as text with a space, and "abc"
  // as nothing, which gives 70 000 while the label still counts three records.
  json fiches = json::array({recu(1, 45000), recu(2, "25 000"), recu(3, "abc")});
  // Sets three levels at once: a density for the table, an alignment for a column and one for a
  // single cell, whose key joins the record id and the field name with "::".
  const auto reglages = natavia::alignement::normaliserReglages(
      {{"densiteGlobale", "compact"},
       {"colonnes", {{"montant_mvt", {{"h", "center"}}}}},
       {"cellules", {{"id-recu-2::montant_mvt", {{"h", "left"}, {"v", "top"}}}}}});
  const json o = construireOptionsModule(module5(), fiches, "Caisse — Sélection (3)", "liste", entete(), reglages);
  EXPECT_EQ(o["titre"], "Caisse — Sélection (3)");
  // A reference names one record, so a list of three has none; the register with a single receipt
  // below takes that receipt's number.
  EXPECT_FALSE(o.contains("reference"));
  EXPECT_FALSE(o.contains("sousTitre"));
  ASSERT_EQ(o["entetes"].size(), 6u);
  EXPECT_EQ(o["entetes"][4], "Montant opération (FCFA)");
  EXPECT_EQ(o["lignes"][0][4], "45 000 FCFA");
  EXPECT_EQ(o["ligneTotaux"], json({"TOTAL (3)", "", "", "", "70 000 FCFA", ""}));
  EXPECT_EQ(o["alignements"][4], "center");
  EXPECT_EQ(o["alignementsEntetes"][4]["h"], "center");
  EXPECT_EQ(o["alignementsCellules"][0][4]["h"], "center");
  // The cell setting wins over the column for the second record only, and the density still comes
  // from the table. The first record has no setting of its own and keeps the column's centre.
  EXPECT_EQ(o["alignementsCellules"][1][4], (json{{"h", "left"}, {"v", "top"}, {"pad", "compact"}}));
  EXPECT_EQ(o["densiteTableau"], "compact");
  EXPECT_EQ(o["signable"], true);

  const json seul = construireOptionsModule(module5(), json::array({recu(7, 1)}), "", "liste", entete());
  EXPECT_EQ(seul["reference"], "REC-7");
  EXPECT_EQ(seul["titre"], "État — Facturation séjours, Kits & Caisse");

  // An empty register keeps its headings but drops the totals row.
  const json vide = construireOptionsModule(module5(), json::array(), "", "liste", entete());
  EXPECT_EQ(vide["entetes"].size(), 6u);
  EXPECT_TRUE(vide["lignes"].empty());
  EXPECT_FALSE(vide.contains("ligneTotaux"));
  // Aucune colonne de montant en portrait pour les consultations prénatales : pas de totaux.
  EXPECT_FALSE(
      construireOptionsModule(module1(), json::array({json::object()}), "", "liste", entete()).contains("ligneTotaux"));
}

TEST(DocumentsModule, FicheDeCaisseAvecSommeEnLettresEtPairesPleineLargeur) {
  json fiche = recu(1, 45000);
  fiche["observations"] = "Court";
  // Two different reasons for a full-width pair are set up here: a free-text field, even with a
  // short value, and an ordinary field whose value is long.
  fiche["tiers_nom"] = std::string(49, 'x');
  const json o = construireOptionsModule(module5(), json::array({fiche}), "", "fiche", entete());
  EXPECT_EQ(o["titre"], "Opération caisse");
  EXPECT_EQ(o["sousTitre"], "Facturation séjours, Kits & Caisse — Document officiel Portrait (A4 vertical)");
  EXPECT_EQ(o["reference"], "REC-1");
  EXPECT_EQ(o["mentionSommeEnLettres"], "Quarante-cinq mille francs CFA");
  EXPECT_TRUE(o["entetes"].empty());
  const json& paires = o["pairesFiche"];
  // One pair is produced for each field of the module, including fields this record leaves empty.
  ASSERT_EQ(paires.size(), module5().champs.size());
  // Finds a pair by its label and returns a copy. An unknown label gives null, and reading a key
  // from that gives null again, so the comparison fails instead of throwing.
  const auto paire = [&](const std::string& libelle) {
    for (const auto& p : paires)
      if (p["libelle"] == libelle) return p;
    return json();
  };
  EXPECT_EQ(paire("Montant opération (FCFA)")["valeur"], "45 000 FCFA");
  EXPECT_EQ(paire("Montant opération (FCFA)")["estMontant"], true);
  EXPECT_EQ(paire("Détails du reçu")["pleineLargeur"], true);         // texte libre, même court
  EXPECT_EQ(paire("Patiente / Fournisseur")["pleineLargeur"], true);  // 49 caractères
  EXPECT_EQ(paire("Sens")["pleineLargeur"], false);

  // Sans montant positif, ni pour une consultation prénatale : pas de somme en lettres.
  EXPECT_FALSE(construireOptionsModule(module5(), json::array({recu(1, 0)}), "", "fiche", entete())
                   .contains("mentionSommeEnLettres"));
  // The amount is positive, yet no sum in words is expected: the kind of module decides too. With
  // no record code, the reference falls back to the first eight characters of the id.
  const json cpn = {{"id", "abcdef123456"}, {"montant_verse", 5000}};
  const json fichePrenatale = construireOptionsModule(module1(), json::array({cpn}), "", "fiche", entete("landscape"));
  EXPECT_FALSE(fichePrenatale.contains("mentionSommeEnLettres"));
  EXPECT_EQ(fichePrenatale["reference"], "abcdef12");  // sans code : début de l'id
  EXPECT_EQ(fichePrenatale["orientation"], "landscape");
}

TEST(DocumentsSynthese, IndicateursSurLesFichesReellesEtComptesHorsFormation) {
  // One ordinary receipt, one example and one training record. The count keeps the first two,
  // hence 2, but the total takes only the first, hence 45 000 and not 63 000. The training record
  // enters neither.
  json caisse = json::array({recu(1, 45000), recu(2, 18000), recu(3, 99000)});
  caisse[1]["est_exemple"] = true;
  caisse[2]["est_formation"] = true;
  const json o = rapportSynthese({{"module5", caisse}}, false, entete());
  EXPECT_EQ(o["titre"], "Rapport de synthèse — Maternité Espoir");
  EXPECT_EQ(o["sousTitre"], "ORVANE Natavia (v2.1.0)");
  EXPECT_EQ(o["reference"], "SYN-NVA");
  EXPECT_EQ(o["pairesFiche"][1]["valeur"], "Local");
  EXPECT_EQ(o["pairesFiche"][2]["valeur"], "2 dossier(s)");
  // Five rows come out although only module5 has records, so modules without data keep their row;
  // module5 is the last.
  ASSERT_EQ(o["lignes"].size(), 5u);
  EXPECT_EQ(o["lignes"][4][2], "2");
  // rfind with position 0 is a "starts with" test. It fixes the opening of the text and leaves the
  // figures after it free.
  EXPECT_EQ(o["lignes"][4][3].get<std::string>().rfind("Total entrées : 45 000 FCFA · ", 0), 0u);
  EXPECT_EQ(o["ligneTotaux"], json({"TOTAL GÉNÉRAL", "", "2", ""}));
  EXPECT_EQ(o["alignements"], json({"left", "left", "right", "left"}));
  EXPECT_EQ(rapportSynthese(json(), true, entete())["pairesFiche"][1]["valeur"], "Équipe Wi-Fi");
}

TEST(PageImpression, TextesEchappesEtImagesDouteusesEcartees) {
  json o = registre(1, "landscape");
  o["titre"] = "<script>alert(1)</script> & \"x\"";
  // Markup is placed in the title, a cell, an alignment, the organisation's name and the logo,
  // since each reaches a different spot of the page: text, style or attribute.
  o["lignes"][0][3] = "</td><img src=x onerror=alert(1)> 😀 " + std::string(2000, 'a');
  o["alignementsCellules"][0][0]["h"] = "left;background:url(javascript:1)";
  o["structure"]["nomOrganisme"] = "A & B <i>";
  o["structure"]["afficherLogo"] = true;
  o["structure"]["logoDataUrl"] = "data:image/png;base64,AAAA\"><script>x</script>";
  const std::string html = construirePageImpression(o);
  EXPECT_NE(html.find("<title>&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;x&quot;</title>"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("<img src=x"), std::string::npos);
  // Escaping would leave this word readable in the page, so its absence shows that the unknown
  // alignment was discarded, not escaped. Alignments end up in style rules, where HTML escaping
  // does not stop extra declarations.
  EXPECT_EQ(html.find("javascript"), std::string::npos);
  EXPECT_NE(html.find("A &amp; B &lt;i&gt;"), std::string::npos);
  EXPECT_NE(html.find("😀"), std::string::npos);
  EXPECT_NE(html.find("<td class=\"coupe\""), std::string::npos);  // le mot de 2 000 lettres se coupe
  EXPECT_NE(html.find("@page{size:A4 landscape;margin:10mm}"), std::string::npos);
  EXPECT_NE(html.find("A4 Paysage · Page 1 sur 1"), std::string::npos);

  // A well-formed logo goes through unchanged, which shows that the earlier one was rejected for
  // its content and not because logos are turned off.
  o["structure"]["logoDataUrl"] = "data:image/png;base64,iVBORw0KGgo=";
  EXPECT_NE(construirePageImpression(o).find("src=\"data:image/png;base64,iVBORw0KGgo=\""), std::string::npos);
  // Each character must be replaced once. Handling "&" after the others would turn "&lt;" into
  // "&amp;lt;".
  EXPECT_EQ(echapperHtml("'<&>\""), "&#39;&lt;&amp;&gt;&quot;");
}

TEST(PageImpression, SignatureSommeEtDocumentVide) {
  json o = construireOptionsModule(module5(), json::array({recu(1, 45000)}), "", "fiche", entete());
  // Empty settings have fallbacks on paper: a row of underscores to fill in by hand for the town,
  // and "Le Responsable" for the function.
  o["structure"]["villeSignature"] = "";
  o["structure"]["signataireFonction"] = "";
  const std::string html = construirePageImpression(o);
  EXPECT_NE(html.find("Fait à ________, le 30/11/2026"), std::string::npos);
  EXPECT_NE(html.find("Le Responsable"), std::string::npos);
  EXPECT_NE(html.find("Signature et cachet"), std::string::npos);
  EXPECT_NE(html.find("Arrêté le présent document à la somme de :</strong> Quarante-cinq mille francs CFA."),
            std::string::npos);
  // Options without a single key must still render down to the closing tag, so the page builder
  // cannot assume that any key is present.
  EXPECT_NE(construirePageImpression(json::object()).find("</html>"), std::string::npos);
}

TEST(Apercu, PaginationDuRegistreEtDerniereePage) {
  struct Cas {
    std::string orientation;
    long pages;
    std::size_t lignesPremiere, lignesDerniere;
  };
  // With 40 receipts, landscape holds 12 rows a page, so three full pages carry 36 and a fourth
  // carries 4. Portrait holds 18, so two full pages carry 36 and a third carries 4.
  for (const Cas& c : {Cas{"landscape", 4, 12, 4}, Cas{"portrait", 3, 18, 4}}) {
    SCOPED_TRACE(c.orientation);
    const json o = registre(40, c.orientation);
    const json premiere = apercuDocument(o, 0);
    EXPECT_EQ(premiere["libellePage"], "Page 1 sur " + std::to_string(c.pages));
    EXPECT_EQ(premiere["tableau"]["lignes"].size(), c.lignesPremiere);
    // Totals and signature belong to the last page. Elsewhere the keys are present with null, so a
    // reader tests the value and not the key.
    EXPECT_TRUE(premiere["tableau"]["totaux"].is_null());
    EXPECT_TRUE(premiere["signature"].is_null());
    EXPECT_EQ(premiere["titre"], "État — Facturation séjours, Kits & Caisse");
    // Page numbers passed in start at 0 while labels start at 1, so index 99 settles on pages - 1
    // and is shown as the last page.
    const json derniere = apercuDocument(o, 99);  // ramenée à la dernière
    EXPECT_EQ(derniere["page"], c.pages - 1);
    EXPECT_EQ(derniere["tableau"]["lignes"].size(), c.lignesDerniere);
    // The rank counts from 0 through the whole document, not within the page: 3 × 12 and 2 × 18
    // both give 36.
    EXPECT_EQ(derniere["tableau"]["lignes"][0]["rang"], (c.pages - 1) * (c.orientation == "landscape" ? 12 : 18));
    EXPECT_EQ(derniere["tableau"]["totaux"][0]["texte"], "TOTAL (40)");
    EXPECT_EQ(derniere["tableau"]["totaux"][4]["h"], "right");  // alignement de la colonne du montant
    EXPECT_FALSE(derniere["signature"].is_null());
    EXPECT_EQ(derniere["pied"]["droite"], std::string(c.orientation == "landscape" ? "A4 Paysage" : "A4 Portrait") +
                                              " · Page " + std::to_string(c.pages) + " sur " + std::to_string(c.pages));
  }
  EXPECT_EQ(apercuDocument(registre(1, "landscape"), 0)["tableau"]["lignes"][0]["cellules"][2]["coupe"], false);
  const json vide = apercuDocument(registre(0, "landscape"), 0);
  // No records still makes one page, so the label never reads "Page 1 sur 0".
  EXPECT_EQ(vide["nombrePages"], 1);
  EXPECT_TRUE(vide["tableau"]["lignes"].empty());
  EXPECT_EQ(vide["sousTitre"], "Format Paysage (A4 horizontal) (297 × 210 mm) · 8 colonnes");
  EXPECT_EQ(vide["entete"]["mentions"].back(), "Format : A4 Paysage");
}

TEST(Apercu, FicheSurUneSeulePageQuelQueSoitLeNombreDeChamps) {
  const json o = construireOptionsModule(module5(), json::array({recu(1, 45000)}), "", "fiche", entete());
  EXPECT_EQ(nombrePagesApercu(o), 1);
  const json page = apercuDocument(o, 0);
  EXPECT_EQ(page["sommeEnLettres"], "Quarante-cinq mille francs CFA");
  EXPECT_EQ(page["colonnesPaires"], 2);
  // A record sheet shows pairs in two columns and no table, so this part of the preview is null.
  EXPECT_TRUE(page["tableau"].is_null());
  EXPECT_EQ(page["entete"]["mentions"][2], "Réf. : REC-1");
}

TEST(Apercu, ZoomBorneEtAjustements) {
  Zoom z{1, ""};
  // Thirty steps go past either end, so the results show the limits, 20 % and 200 %, whatever the
  // size of a step.
  for (int i = 0; i < 30; ++i) z = zoomPas(z.facteur, -1);
  EXPECT_DOUBLE_EQ(z.facteur, 0.2);
  EXPECT_EQ(z.libelle, "20 %");
  for (int i = 0; i < 30; ++i) z = zoomPas(z.facteur, 1);
  EXPECT_DOUBLE_EQ(z.facteur, 2);
  // A step of 0 leaves the zoom where it is and only builds the label, rounded to a whole
  // percentage.
  EXPECT_EQ(zoomPas(0.466, 0).libelle, "47 %");
  EXPECT_DOUBLE_EQ(zoomAjuste("width", 2, 3000, 3000, 794, 1123).facteur, 1);  // jamais au-dessus de 100 %
  // The expected factors leave 20 px of the scene unused: (390 - 20) / 794 = 0.4660. For "page"
  // the smaller ratio wins: 1180 / 794 is above 1, while 680 / 1123 gives 0.6055.
  EXPECT_DOUBLE_EQ(zoomAjuste("width", 1, 390, 700, 794, 1123).facteur, 0.4660);
  EXPECT_DOUBLE_EQ(zoomAjuste("page", 1, 1200, 700, 794, 1123).facteur, 0.6055);
  EXPECT_DOUBLE_EQ(zoomAjuste("width", 0.998, 3000, 3000, 794, 1123).facteur, 0.998);  // écart ≤ 0,004 : gardé
  EXPECT_DOUBLE_EQ(zoomAjuste("width", 1, 0, 0, 794, 1123).facteur, 0.3023);           // scène de 240 px au moins
}

TEST(PartageWhatsApp, RecapitulatifEtAdresse) {
  json fiche = recu(1, 45000);
  fiche["observations"] = "   ";
  const std::string texte = recapitulatifWhatsApp(module5(), fiche, {{"nomOrganisme", "Clinique & Co"}});
  // Labels lose their unit in brackets, so "Montant opération (FCFA)" becomes "Montant opération".
  // The observation holding only blanks gets no line.
  EXPECT_EQ(texte,
            "*Clinique & Co — Opération caisse*\n- N° quittance : REC-1\n- Date opération : 30/11/2026\n"
            "- Sens : Entrée (Recette patiente)\n- Patiente / Fournisseur : Patiente 1\n"
            "- Montant opération : 45 000 FCFA\n- Statut : Encaissée");
  json cpn = {{"terme_semaines", 20}};
  EXPECT_NE(recapitulatifWhatsApp(module1(), cpn, json()).find("\n- Terme : 20"), std::string::npos);
  // A missing amount is written as 0 FCFA, whereas blank text is left out.
  EXPECT_NE(recapitulatifWhatsApp(module1(), cpn, json()).find("\n- Tarif CPN : 0 FCFA"),
            std::string::npos);  // montant vide

  // Only the digits of the phone number are kept. The text is percent-encoded byte by byte in
  // UTF-8, so "é" becomes %C3%A9 and the line break %0A, while the asterisks that mark bold in
  // WhatsApp stay.
  EXPECT_EQ(adresseWhatsApp("*A & B*\né", "+242 06-512 34 87"),
            "https://wa.me/242065123487?text=*A%20%26%20B*%0A%C3%A9");
  // A number made of blanks falls back to a built-in one, so the link always has a recipient.
  EXPECT_EQ(adresseWhatsApp("x", "  "), "https://wa.me/242064000000?text=x");
}

TEST(OperationsDocuments, NomsDeFichiersEtRefus) {
  using natavia::noyau::appel;
  // Returns a copy of the result, because the answer from appel is a temporary.
  const auto nom = [](json a) { return appel("nom_fichier_pdf", a)["resultat"]; };
  EXPECT_EQ(
      nom({{"producteur", "module"}, {"moduleId", "module5"}, {"orientation", "landscape"}, {"ms", 1700000000123}}),
      "module5-landscape-1700000000123.pdf");
  EXPECT_EQ(nom({{"producteur", "module"}, {"moduleId", "module5"}, {"orientation", "portrait"}, {"partage", true}}),
            "module5-portrait.pdf");
  EXPECT_EQ(nom({{"producteur", "vierge"}, {"moduleId", "module1"}, {"orientation", "portrait"}, {"ms", 5}}),
            "fiche-vierge-module1-portrait-5.pdf");
  EXPECT_EQ(nom({{"producteur", "synthese"}, {"orientation", "landscape"}}), "Synthese-nva-landscape.pdf");
  // The time is passed but does not appear: team reports have a fixed name for each orientation,
  // unlike the module and blank-sheet names above.
  EXPECT_EQ(nom({{"producteur", "equipe"}, {"orientation", "portrait"}, {"ms", 5}}), "Equipe-WiFi-nva-portrait.pdf");
  EXPECT_EQ(nom({{"producteur", "journal"}, {"orientation", "landscape"}}), "Journal-Audit-SHA256-nva-landscape.pdf");

  // The day is passed in as separate fields, so the printed date comes from the caller and not
  // from the system clock.
  const json maintenant = {{"ms", 0}, {"annee", 2026}, {"mois", 11}, {"jour", 30}};
  // Sans orientation : celle mémorisée pour le genre.
  const json vierge = appel(
      "options_fiche_vierge",
      {{"moduleId", "module1"}, {"orientations", R"({"vierge":"portrait"})"}, {"maintenant", maintenant}})["resultat"];
  EXPECT_EQ(vierge["orientation"], "portrait");
  EXPECT_EQ(vierge["dateDocument"], "30/11/2026");
  // Neither an orientation nor a remembered choice is given, so the list falls back to landscape.
  EXPECT_EQ(appel("options_module", {{"moduleId", "module5"},
                                     {"typeDocument", "liste"},
                                     {"maintenant", maintenant}})["resultat"]["orientation"],
            "landscape");
  // Bad arguments come back as an answer with ok set to false, not as an exception. The three
  // cases are an unknown document type, options that are not an object, and an unknown
  // orientation.
  EXPECT_FALSE(appel("options_module",
                     {{"moduleId", "module5"}, {"typeDocument", "contrat"}, {"maintenant", maintenant}})["ok"]);
  EXPECT_FALSE(appel("apercu_document", {{"options", "x"}})["ok"]);
  EXPECT_FALSE(appel("options_module", {{"moduleId", "module5"},
                                        {"typeDocument", "liste"},
                                        {"orientation", "oblique"},
                                        {"maintenant", maintenant}})["ok"]);
}

}  // namespace
