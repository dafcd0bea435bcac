/*
 * Checks how record lists are loaded, sorted, searched and turned into what the screen shows. A
 * Registre is built from a module definition and its records; fichesMontrees turns an EtatVue
 * (search, filter, sort) into an ordered list of positions, and composerVue turns those positions
 * and a DemandeVue into headings, rows, indicators and totals. Positions mean something only for
 * the registry that gave them, which is why tests translate them with ids before comparing. Other
 * tests reach the same work through appel, where a prepared list is named by a number until it is
 * released. Text helpers, column choice and the detailed sheet are tested apart.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/api/appel.h"
#include "core/liste/colonnes.h"
#include "core/liste/fiche_detaillee.h"
#include "core/liste/listes_preparees.h"
#include "core/liste/registre.h"
#include "core/liste/textes.h"
#include "core/liste/vue_liste.h"
#include "core/modules/modules.h"
#include "core/texte/accents.h"
#include "core/texte/casse.h"
#include "outils/essais.h"

namespace {

using namespace natavia::liste;
using json = nlohmann::json;
using natavia::modules::DefinitionChamp;
using natavia::modules::DefinitionModule;

using natavia::essais::module;

// Makes a field with nothing but a label and a type, for rules that read only those. The key is
// the fixed "x", so such a field also serves as one that no module record holds.
DefinitionChamp champ(std::string libelle, std::string type = "texte") {
  DefinitionChamp c;
  c.cle = "x";
  c.libelle = std::move(libelle);
  c.type = natavia::modules::typeChampNomme(type);
  return c;
}

// Compares fields by key, because the vector holds pointers and two of them would be compared by
// address.
std::vector<std::string> cles(const std::vector<const DefinitionChamp*>& champs) {
  std::vector<std::string> liste;
  for (const auto* c : champs) liste.push_back(c->cle);
  return liste;
}

TEST(TextesListe, RechercheSansAccentsNiCasse) {
  // Accents disappear whether they are part of the letter or follow it as a separate mark: "e"
  // plus U+0301 gives a plain "e", like "é". Outer spaces go too, but characters without a case or
  // accent come through unchanged.
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"  Évolution ", "evolution"},
      {"RÉFÉRÉE CHU", "referee chu"},
      {"e\u0301le\u0300ve", "eleve"},
      {"Mère & Bébé", "mere & bebe"},
      {"x\U00040000y \U0010FFFF", "x\U00040000y \U0010FFFF"},
      {"", ""},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(normaliserRecherche(texte), attendu) << texte;
}

// Le passage unique de la recherche et du tri rend ce que rendent les deux passages,
// octets invalides et caractères hors du plan de base compris.
TEST(TextesListe, SansAccentsEnMinusculesCommeLesDeuxPassages) {
  // Some literals are cut in two because a hexadecimal escape swallows every hex digit after it:
  // written in one piece, "\xC3A" would be read as one number and not as a byte followed by the
  // letter A. Keep the cut when editing these lines.
  const std::vector<std::string> textes = {
      "Évolution favorable · TA 110/70",
      "ÀÉÎÕÜ Ç Œ Æ Ø ß Ÿ Ł Ž Ĳ ŉ",
      "ΑΒΓ Ω ДЖЯ Ѐ Ё",
      "e\u0301le\u0300ve",
      "日本 ✓ \u202F",
      "😀 \U00040000 \U0010FFFF",
      "\xC3",
      "\xC3"
      "A",
      "\xE2\x82",
      "a\x80"
      "b",
      "\xC1\x81",
      "\xE2\x28\xA1",
      "\xE0\x80\x80",
      "",
  };
  // Only agreement is required here: the expected value is computed by the two-pass route, so a
  // change of behaviour in that route moves both sides. The exact results are fixed by the search
  // test above.
  for (const auto& t : textes)
    EXPECT_EQ(natavia::texte::sansAccentsEnMinuscules(t),
              natavia::texte::enMinuscules(natavia::texte::retirerAccents(t)))
        << t;
}

TEST(TextesListe, EnteteAvecPlurielExemplesEtLectureSeule) {
  // Zero takes the singular, as French wants, so the plural starts at two. The two flags add their
  // notes separately, first the examples, then the read-only mark.
  EXPECT_EQ(texteEntete(0, false, false), "0 élément");
  EXPECT_EQ(texteEntete(1, false, false), "1 élément");
  EXPECT_EQ(texteEntete(3, false, false), "3 éléments");
  EXPECT_EQ(texteEntete(2, true, true), "2 éléments (exemples) · Lecture seule");
}

TEST(TextesListe, TitresCompactsDesColonnes) {
  // Several labels contain words that could lead to two titles, and these cases fix which one
  // wins. "Montant réellement versé" becomes Versé and not Montant, "Reste à verser" becomes
  // Arriéré and not Versé, "Total des arriérés" becomes Arriéré although "Total encaissé" becomes
  // Montant. Labels without a special word are cut ("Observations médicales" gives Observations),
  // yet "Au bord de la rivière" stays whole.
  const std::vector<std::pair<DefinitionChamp, std::string>> cas = {
      {champ("Statut", "statut"), "Statut"},
      {champ("Statut du dossier"), "Statut"},
      {champ("Immatriculation du véhicule"), "Véhicule"},
      {champ("N° quittance"), "Réf."},
      {champ("Numéro de contrat"), "Réf."},
      {champ("Réf. CPoN"), "Réf."},
      {champ("Catégorie de permis"), "Cat."},
      {champ("Conducteur principal"), "Conducteur"},
      {champ("Date naissance"), "Date"},
      {champ("Montant réellement versé (FCFA)"), "Versé"},
      {champ("Versé ce jour"), "Versé"},
      {champ("Montant attendu"), "Attendu"},
      {champ("Reste à verser"), "Arriéré"},
      {champ("Total des arriérés"), "Arriéré"},
      {champ("Solde net"), "Solde"},
      {champ("Coût total"), "Coût"},
      {champ("Montant opération"), "Montant"},
      {champ("Total encaissé"), "Montant"},
      {champ("Valeur estimée"), "Prix"},
      {champ("Poids (grammes)"), "Poids"},
      {champ("Sage-femme"), "Sage-femme"},
      {champ("Nom de la gestante"), "Nom"},
      {champ("Observations médicales"), "Observations"},
      {champ("Au bord de la rivière"), "Au bord de la rivière"},
  };
  for (const auto& [c, attendu] : cas) EXPECT_EQ(enteteCompact(c), attendu) << c.libelle;
}

TEST(TextesListe, StatutCourtDesCinqModulesEtDesRegles) {
  // Fixed replacements come before the general shortening: "Encaissée" becomes Versé and "Impayé"
  // becomes Retard, although it contains "payé". Otherwise a leading word may be kept, cut at a
  // space or a hyphen, as in "Arrêt-maladie long". An empty or blank status gives a dash, so the
  // cell is never blank.
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"Grossesse normale", "Grossesse"},
      {"Encaissée", "Versé"},
      {"Réglée", "Payé"},
      {"Adhésion active", "Actif"},
      {"Annulée", "Annulé"},
      {"Proche terme", "Proche terme"},
      {"Mère & bébé stables", "Mère"},
      {"Acompte séjour", "Acompte"},
      {"Renouvellement", "Renouvellement"},
      {"Transfert néonat.", "Transfert"},
      {"Non conforme", "Conforme"},
      {"Contribution versée", "Versée"},
      {"En attente de pièce", "En attente"},
      {"Impayé", "Retard"},
      {"Arrêt-maladie long", "Arrêt"},
      {"", "—"},
      {"  ", "—"},
  };
  for (const auto& [statut, court] : cas) EXPECT_EQ(statutCourt(statut), court) << statut;
}

TEST(TextesListe, CouleurDesPastilles) {
  // Colour and short text follow separate rules: "Réglée" is shortened to Payé in the test above
  // but stays neutral here, while "Payée" is green. Do not deduce one from the other.
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"Réglée", "neutre"},
      {"Payée", "vert"},
      {"Proche terme", "vert"},
      {"Adhésion active", "neutre"},
      {"Surveillance salle", "neutre"},
      {"En attente", "orange"},
      {"En réparation", "orange"},
      {"Annulée", "rouge"},
      {"Dossier clos", "gris"},
      {"Grossesse normale", "neutre"},
      {"Contrôle tolérance", "neutre"},
  };
  for (const auto& [statut, couleur] : cas) EXPECT_EQ(couleurStatut(statut), couleur) << statut;
}

TEST(TextesListe, LibelleDUneFiche) {
  EXPECT_EQ(libelleFiche({{"id", "u1"}, {"code_cpn", "CPN-NVA-01"}, {"patiente_nom", "Awa"}}, &module("module1")),
            "CPN-NVA-01");
  EXPECT_EQ(libelleFiche({{"id", "u1"}, {"numero_recu", "QUI-1"}}, &module("module5")), "QUI-1");
  // Without a module, the label is looked for among the record's own keys. numero_contrat wins
  // although code_x is also present and comes first in the JSON object, whose keys are sorted.
  EXPECT_EQ(libelleFiche({{"id", "u1"}, {"code_x", "C"}, {"numero_contrat", "NC-9"}}), "NC-9");
  EXPECT_EQ(libelleFiche({{"id", "u1"}, {"reference_lot", " L7 "}}), "L7");
  // An empty code counts as no code, so the label falls back to the id and a record still has
  // something to be called by.
  EXPECT_EQ(libelleFiche({{"id", "u1"}, {"code_cpn", ""}}), "u1");
}

TEST(ColonnesListe, TroisColonnesSurTelephone) {
  // A phone gets three columns: the record's code, one middle column and the status. The middle
  // one depends on the module: the amount for module5, the date for module1 and module2.
  EXPECT_EQ(cles(colonnesCompactes(module("module5"))),
            (std::vector<std::string>{"numero_recu", "montant_mvt", "statut"}));
  EXPECT_EQ(cles(colonnesCompactes(module("module1"))), (std::vector<std::string>{"code_cpn", "date_cpn", "statut"}));
  EXPECT_EQ(cles(colonnesCompactes(module("module2"))),
            (std::vector<std::string>{"code_naissance", "date_accouchement", "statut"}));
  EXPECT_EQ(cles(colonnesLarges(module("module5"))).size(), 6u);
  EXPECT_EQ(alignementCompact(*natavia::modules::trouverChamp(module("module5"), "montant_mvt")), "right");
  EXPECT_EQ(alignementCompact(*natavia::modules::trouverChamp(module("module5"), "date_operation")), "center");
  EXPECT_EQ(alignementCompact(*natavia::modules::trouverChamp(module("module5"), "numero_recu")), "left");
}

// Fiches du module1 au minimum : id, date, nom, statut, exemple.
json fiche(const std::string& id, const std::string& date, const std::string& nom, const std::string& statut,
           bool exemple = false, json montant = 5000) {
  // The code is derived from the id ("a" gives CPN-a), so a test can predict a label without
  // setting it. The amount is passed as json so that a case can give a number, an empty text or a
  // formatted text such as "1 000".
  return {{"id", id},         {"code_cpn", "CPN-" + id},  {"date_cpn", date},       {"patiente_nom", nom},
          {"statut", statut}, {"montant_verse", montant}, {"est_exemple", exemple}, {"observations", ""}};
}

std::vector<std::string> ids(const Registre& r, const std::vector<std::size_t>& ordre) {
  std::vector<std::string> liste;
  for (std::size_t i : ordre) liste.push_back(r.id(i));
  return liste;
}

class RegistreModule1 : public ::testing::Test {
 protected:
  // The values are chosen to catch naive sorting: a and d share a date, b has the latest date but
  // the smallest day, and the names mix capitals, small letters and accents. Each TEST_F gets a
  // new fixture, so a test may change these records without affecting the next one.
  json fiches = json::array({
      fiche("a", "31/12/2026", "Émilie Ngoma", "Grossesse normale"),
      fiche("b", "02/01/2027", "awa Diallo", "Proche terme", false, ""),
      fiche("c", "15/06/2026", "Zoé Mabiala", "Grossesse normale", false, 250),
      fiche("d", "31/12/2026", "Bintou", "Référée CHU", false, "1 000"),
  });
};

TEST_F(RegistreModule1, TriDesDatesChronologiqueEtStable) {
  const Registre r(module("module1"), fiches);
  EtatVue etat;
  etat.colonneTri = "date_cpn";
  etat.sens = "asc";
  // As text, "02/01/2027" would come before "15/06/2026"; as a date, b comes last.
  EXPECT_EQ(ids(r, r.fichesMontrees(etat)), (std::vector<std::string>{"c", "a", "d", "b"}));
  etat.sens = "desc";
  // a stays before d here too. Descending order is therefore not the ascending list read
  // backwards, which would put d first: equal dates keep their loading order in both directions.
  EXPECT_EQ(ids(r, r.fichesMontrees(etat)), (std::vector<std::string>{"b", "a", "d", "c"}));
}

// Une colonne de nombres (ici le terme, un entier) se trie en nombres, texte formaté ("1 000")
// compris et vide compté zéro.
TEST_F(RegistreModule1, TriDesNombresEtDesNomsEnFrancais) {
  for (auto& f : fiches) f["terme_semaines"] = f["montant_verse"];
  const Registre r(module("module1"), fiches);
  EtatVue etat;
  etat.colonneTri = "terme_semaines";
  etat.sens = "asc";
  // The values read as b = 0, c = 250, d = 1000 and a = 5000. Compared as text, "1 000" would come
  // before "250" and put d ahead of c.
  EXPECT_EQ(ids(r, r.fichesMontrees(etat)), (std::vector<std::string>{"b", "c", "d", "a"}));
  etat.colonneTri = "patiente_nom";
  // A byte comparison would place the small "a" of awa after Zoé, and Émilie after both. The
  // expected order ignores case and files É with E.
  EXPECT_EQ(ids(r, r.fichesMontrees(etat)), (std::vector<std::string>{"b", "d", "a", "c"}));
}

TEST_F(RegistreModule1, RechercheNormaliseeEtFiltreDeStatutExact) {
  fiches[2]["observations"] = "Référence faite au CHU";
  const Registre r(module("module1"), fiches);
  EtatVue etat;
  etat.recherche = "  REFERENCE ";
  // Only c matches, through its observations. Record d has the status "Référée CHU", which becomes
  // "referee chu" and does not contain "reference".
  EXPECT_EQ(ids(r, r.fichesMontrees(etat)), (std::vector<std::string>{"c"}));
  etat.recherche = "emilie";
  EXPECT_EQ(ids(r, r.fichesMontrees(etat)), (std::vector<std::string>{"a"}));
  etat.recherche = "";
  etat.filtre = "Grossesse normale";
  EXPECT_EQ(ids(r, r.fichesMontrees(etat)), (std::vector<std::string>{"a", "c"}));
  etat.filtre = "Grossesse";
  // The filter compares the whole status, unlike the search, which accepts a part of it.
  // "Grossesse" alone therefore finds nothing.
  EXPECT_TRUE(r.fichesMontrees(etat).empty());
}

TEST_F(RegistreModule1, TableClesLignesLueCommeLesObjets) {
  json table = {{"cles", json::array()}, {"lignes", json::array()}};
  // The table form names the keys once and then gives bare rows, so a value is tied to its key
  // only by its place. The keys come from a JSON object and are sorted, which puts statut last:
  // that is the value the short row for d loses just below.
  for (const auto& [cle, valeur] : fiches[0].items()) table["cles"].push_back(cle);
  for (const auto& f : fiches) {
    json ligne = json::array();
    for (const auto& cle : table["cles"]) ligne.push_back(f.value(cle.get<std::string>(), json(nullptr)));
    table["lignes"].push_back(ligne);
  }
  table["lignes"][3].erase(table["lignes"][3].size() - 1);  // ligne courte : dernière valeur absente
  const Registre objets(module("module1"), fiches);
  const Registre lignes(module("module1"), table);
  EtatVue etat;
  etat.colonneTri = "montant_verse";
  etat.recherche = "a";
  // The missing status of d does not disturb the comparison, since "Référée CHU" contains no "a"
  // and could not have matched this search anyway.
  EXPECT_EQ(ids(lignes, lignes.fichesMontrees(etat)), ids(objets, objets.fichesMontrees(etat)));
  const auto& tous = lignes.fichesMontrees(EtatVue{});
  EXPECT_EQ(lignes.libelle(tous[2]), "CPN-c");
  // The same position is read in both registries, which works because both were loaded from the
  // same records in the same order.
  for (std::size_t i : tous) EXPECT_EQ(lignes.libelle(i), objets.libelle(i)) << i;
  const auto* nom = natavia::modules::trouverChamp(module("module1"), "patiente_nom");
  EXPECT_EQ(lignes.valeur(1, *nom), "awa Diallo");
  // A field the module does not know gives null and not an error.
  EXPECT_TRUE(lignes.valeur(1, champ("Hors module")).is_null());
}

TEST(RegistreChargement, FichesDuModeCourantLesPlusRecentesDAbord) {
  const json fiches = json::array({
      {{"id", "ancienne"}, {"modifie_le", "2026-01-01T00:00:00.000Z"}},
      {{"id", "formation"}, {"modifie_le", "2026-12-01T00:00:00.000Z"}, {"est_formation", true}},
      {{"id", "recente"}, {"modifie_le", "2026-06-01T00:00:00.000Z"}, {"est_formation", false}},
      {{"id", "sans_date"}},
  });
  const Registre operationnel(module("module2"), fiches);
  // A record without est_formation counts as operational, and one without modifie_le goes after
  // the dated ones. The formation record is left out at loading, not hidden afterwards, hence the
  // size of 3.
  EXPECT_EQ(ids(operationnel, operationnel.fichesMontrees(EtatVue{})),
            (std::vector<std::string>{"recente", "ancienne", "sans_date"}));
  EXPECT_EQ(operationnel.taille(), 3u);
  const Registre formation(module("module2"), fiches, true);
  EXPECT_EQ(ids(formation, formation.fichesMontrees(EtatVue{})), (std::vector<std::string>{"formation"}));
}

// Un registre tenu à jour fiche par fiche montre exactement ce que montrerait le même
// registre relu entier : mêmes fiches dans le même ordre pour chaque recherche, filtre et
// tri, mêmes indicateurs, même plus long code.
TEST(RegistreTenuAJour, PoseEtRetraitCommeUnRegistreRelu) {
  const auto date = [](int i) {
    // Gives 18 different dates for 200 records (i modulo 2 for the tens of the day, i modulo 9 for
    // the rest). The many equal dates put the order of ties to the test; for example i = 0 gives
    // 11/01/2026 and i = 1 gives 02/02/2026.
    return std::string(i % 2 ? "0" : "1") + std::to_string(1 + i % 9) + "/0" + std::to_string(1 + i % 9) + "/2026";
  };
  std::map<std::string, json> finales;
  const auto creer = [&](int i, const std::string& modifie) {
    // The remainders spread the cases: every third record is called Zoé, statuses alternate,
    // amounts go round 0, 1000, 2000 and 3000, and only record 0 is an example.
    json f = fiche("f" + std::to_string(i), date(i), i % 3 ? "Awa " + std::to_string(i) : "Zoé",
                   i % 2 ? "Grossesse normale" : "Proche terme", i == 0, 1000 * (i % 4));
    f["modifie_le"] = modifie;
    return f;
  };
  json depart = json::array();
  // Only three modification instants are used, ending in .000Z, .001Z and .002Z. Within each group
  // the order rests on arrival, which the updated registry must keep like the reloaded one.
  for (int i = 0; i < 200; ++i) depart.push_back(creer(i, "2026-01-01T00:00:00.00" + std::to_string(i % 3) + "Z"));
  // finales holds the expected last state of each record by id. The changes made to tenu are
  // repeated in it by hand, and the reloaded registry is then built from it.
  for (const auto& f : depart) finales[f["id"]] = f;
  Registre tenu(module("module1"), depart);

  std::vector<EtatVue> etats(4);
  etats[1].colonneTri = "date_cpn";
  etats[2].colonneTri = "montant_verse";
  etats[2].sens = "asc";
  etats[2].recherche = "awa";
  etats[3].colonneTri = "patiente_nom";
  etats[3].filtre = "Proche terme";
  for (const auto& etat : etats) tenu.fichesMontrees(etat);  // tris calculés avant les changements

  // Modification (plus récente, nouveau nom), création, retrait, passage en formation, code le plus long.
  json modifiee = finales["f7"];
  modifiee["patiente_nom"] = "Aaron";
  modifiee["modifie_le"] = "2026-02-01T00:00:00.000Z";
  json creee = creer(500, "2026-01-01T00:00:00.001Z");
  creee["code_cpn"] = "CON-2026-0000000001-BIS";
  json formation = finales["f9"];
  formation["est_formation"] = true;
  json renommee = finales["f8"];  // même instant de modification (paquet importé, restauration)
  renommee["patiente_nom"] = "Bintou";
  // One call mixes four situations: f7 moves up by its newer date, f500 is new, f9 must leave
  // because it now belongs to the formation mode, and f8 changes its name without changing its
  // rank in time.
  tenu.poser(json::array({modifiee, creee, formation, renommee}));
  tenu.retirer("f4");
  // Removing an unknown id must change nothing: the sizes compared below would differ otherwise.
  tenu.retirer("inconnue");
  finales["f7"] = modifiee;
  finales["f8"] = renommee;
  finales["f500"] = creee;
  finales.erase("f9");
  finales.erase("f4");

  // Relu dans l'ordre du magasin : une fiche modifiée garde sa place d'arrivée, une nouvelle vient en dernier.
  json relues = json::array();
  for (const auto& f : depart)
    if (finales.count(f["id"])) relues.push_back(finales[f["id"]]);
  // 200 records, less f4 and f9, plus f500: both registries must hold 199. f500 goes last because
  // it arrived last, and the removal further down relies on that place.
  relues.push_back(creee);
  const Registre relu(module("module1"), relues);

  EXPECT_EQ(tenu.taille(), relu.taille());
  DemandeVue d;
  for (const auto& etat : etats) {
    EXPECT_EQ(ids(tenu, tenu.fichesMontrees(etat)), ids(relu, relu.fichesMontrees(etat)))
        << etat.colonneTri << " " << etat.sens << " " << etat.recherche;
    d.etat = etat;
    const json vueTenue = composerVue(tenu, tenu.fichesMontrees(etat), d);
    const json vueRelue = composerVue(relu, relu.fichesMontrees(etat), d);
    EXPECT_EQ(vueTenue["indicateurs"], vueRelue["indicateurs"]);
    EXPECT_EQ(vueTenue["colonnes"], vueRelue["colonnes"]);
  }
  // d still carries the state of the last turn of the loop, not that of etats[0]. This does no
  // harm here, because the longest code is taken over the whole list and not over the records
  // shown.
  EXPECT_EQ(composerVue(tenu, tenu.fichesMontrees(etats[0]), d)["colonnes"][0]["plusLong"], "CON-2026-0000000001-BIS");

  // Le plus long code retiré : la colonne reprend le plus long qui reste, comme relue sans lui.
  tenu.retirer("f500");
  relues.erase(relues.size() - 1);
  const Registre reluSansLui(module("module1"), relues);
  // The remaining codes f100 to f199 all give eight characters, such as CPN-f100. Several are thus
  // equally long, and the updated registry must pick the same one as a registry loaded without
  // f500. The same d on both sides keeps the sort marks in the titles equal.
  EXPECT_EQ(composerVue(tenu, tenu.fichesMontrees(etats[0]), d)["colonnes"],
            composerVue(reluSansLui, reluSansLui.fichesMontrees(etats[0]), d)["colonnes"]);
}

TEST(RegistreTenuAJour, LaListePrepareeRecoitLesFichesChangees) {
  using natavia::noyau::appel;
  const json preparee = appel("preparer_liste", {{"moduleId", "module3"}, {"fiches", json::array({{{"id", "1"}}})}});
  const json numero = preparee["resultat"]["liste"];
  // Adding and removing go in the same call: record 2 enters and record 1 leaves, and the number
  // of the list stays valid, as the next request shows.
  const json pose =
      appel("poser_dans_liste", {{"liste", numero},
                                 {"fiches", json::array({{{"id", "2"}, {"statut", "Évolution favorable"}}})},
                                 {"retirer", json::array({"1"})}});
  ASSERT_TRUE(pose["ok"].get<bool>()) << pose.dump();
  EXPECT_EQ(appel("ids_liste", {{"liste", numero}})["resultat"], json::array({"2"}));
  appel("liberer_liste", {{"liste", numero}});
  // Once released, the number is refused with a message that asks for a reload, and no new list is
  // created under it.
  EXPECT_EQ(appel("poser_dans_liste", {{"liste", numero}, {"retirer", json::array({"2"})}})["erreur"],
            "Liste préparée inconnue ou libérée : rechargez la liste.");
}

TEST(RechercheListe, EvolutionTrouveEvolutionFavorable) {
  const json fiches =
      json::array({{{"id", "1"}, {"statut", "Évolution favorable"}}, {{"id", "2"}, {"statut", "Alerte pédiatrique"}}});
  // The accent is absent from the typed word but present in the status. Both sides have to be
  // normalised for them to meet.
  const Registre r(module("module3"), fiches);
  EtatVue etat;
  etat.recherche = "evolution";
  EXPECT_EQ(ids(r, r.fichesMontrees(etat)), (std::vector<std::string>{"1"}));
}

TEST(VueListe, IndicateursHorsExemplesEnTeteEtFenetre) {
  const json fiches = json::array({
      fiche("e1", "28/11/2026", "Exemple 1", "Grossesse normale", true, 5000),
      fiche("e2", "29/11/2026", "Exemple 2", "Proche terme", true, 5000),
      fiche("r1", "01/12/2026", "Réelle", "Grossesse normale", false, 7000),
  });
  const Registre r(module("module1"), fiches);
  DemandeVue d;
  d.peutEcrire = true;
  d.etat.colonneTri = "date_cpn";
  const auto ordre = r.fichesMontrees(d.etat);
  const json vue = composerVue(r, ordre, d);
  // The default direction is descending, since no sens is set and the date title bears [Z-A]; r1,
  // dated 01/12, comes first. The heading counts the three records, but the total leaves out the
  // two examples and keeps only the 7000 of r1.
  EXPECT_EQ(vue["entete"], "3 éléments");
  EXPECT_EQ(vue["indicateurs"][0]["libelle"], "Total encaissé");
  EXPECT_EQ(vue["indicateurs"][0]["texte"], "7 000 FCFA");
  EXPECT_EQ(vue["indicateurs"][3]["valeur"], 1);
  EXPECT_EQ(vue["colonnes"][1]["titre"], "Date visite [Z-A]");
  EXPECT_EQ(vue["lignes"].size(), 3u);
  EXPECT_EQ(vue["lignes"][0]["id"], "r1");
  EXPECT_EQ(vue["lignes"][2]["exemple"], true);
  EXPECT_EQ(vue["lignes"][0]["cellules"][5]["badge"]["couleur"], "neutre");
  EXPECT_EQ(vue["filtres"][0], (json{{"valeur", "TOUS"}, {"texte", "Tous"}}));
  EXPECT_TRUE(vue["vide"].is_null());
  EXPECT_TRUE(vue["totaux"].is_null());

  d.debut = 1;
  d.nombre = 1;
  d.peutEcrire = false;
  d.etat.recherche = "exemple";
  const json exemples = composerVue(r, r.fichesMontrees(d.etat), d);
  // The search leaves only the two examples, so they are counted after all: 5000 + 5000 gives 10
  // 000 FCFA. The indicators thus follow the records shown, and examples drop out only when a real
  // record is among them.
  EXPECT_EQ(exemples["entete"], "2 éléments (exemples) · Lecture seule");
  EXPECT_EQ(exemples["lignes"].size(), 1u);
  // The window starts at 1 and takes one row. The rank is the position in the full result, counted
  // from zero, so it is 1 and not 0, while the heading still announces both matches.
  EXPECT_EQ(exemples["lignes"][0]["rang"], 1);
  EXPECT_EQ(exemples["indicateurs"][0]["texte"], "10 000 FCFA");
}

TEST(VueListe, TelephoneTroisColonnesEtTotaux) {
  const json fiches = json::array({
      {{"id", "1"}, {"numero_recu", "REC-1"}, {"montant_mvt", 45000}, {"statut", "Encaissée"}},
      {{"id", "2"}, {"numero_recu", "REC-2"}, {"montant_mvt", "18 000,456"}, {"statut", "Annulée"}},
  });
  const Registre r(module("module5"), fiches);
  DemandeVue d;
  d.compact = true;
  d.etat.colonneTri = "montant_mvt";
  d.etat.sens = "asc";
  const json vue = composerVue(r, r.fichesMontrees(d.etat), d);
  std::vector<std::string> titres;
  for (const auto& c : vue["colonnes"]) titres.push_back(c["titre"]);
  EXPECT_EQ(titres, (std::vector<std::string>{"Réf.", "Montant ▲", "Statut"}));
  // The text "18 000,456" is read as 18000.456 and shown without decimals. It sorts before 45000,
  // which puts the cancelled receipt in the first row.
  EXPECT_EQ(vue["lignes"][0]["cellules"][1]["texte"], "18 000 FCFA");
  EXPECT_EQ(vue["lignes"][0]["cellules"][2]["texte"], "Annulé");
  // The short status fits the narrow column, and the badge keeps the full wording so that nothing
  // is lost.
  EXPECT_EQ(vue["lignes"][0]["cellules"][2]["badge"]["complet"], "Annulée");
  // The total takes every record shown, the cancelled one included: 45 000 + 18 000.456 is
  // displayed as 63 000 FCFA.
  EXPECT_EQ(vue["totaux"]["cellules"], (json{"Total (2)", "63 000 FCFA", ""}));
}

// Le rôle vient de la définition (règle de code, texte libre long), pas du nom de la clé.
TEST(ColonnesListe, RoleCodeNomOuValeur) {
  // Two pairs show that the key decides nothing: mere_enfant is a name without "nom" in its key,
  // and telephone_patiente is a plain value although it mentions the patient.
  const struct {
    const char* module;
    const char* cle;
    const char* role;
  } cas[] = {
      {"module1", "code_cpn", "code"},
      {"module1", "patiente_nom", "nom"},
      {"module1", "telephone_patiente", "valeur"},
      {"module1", "rang_cpn", "valeur"},
      {"module2", "code_naissance", "code"},
      {"module2", "mere_nom", "nom"},
      {"module2", "sage_femme", "valeur"},
      {"module3", "mere_enfant", "nom"},
      {"module4", "beneficiaire_nom", "nom"},
      {"module5", "numero_recu", "code"},
      {"module5", "tiers_nom", "nom"},
      {"module5", "date_operation", "valeur"},
      {"module5", "statut", "valeur"},
      {"module5", "observations", "valeur"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(roleColonne(*natavia::modules::trouverChamp(module(c.module), c.cle)), c.role)
        << c.module << " " << c.cle;
}

// La colonne d'un code ou d'un statut reçoit le plus long de toute la liste chargée, même hors du filtre
// et de la fenêtre : sa largeur ne bouge pas quand on cherche ou qu'on défile.
TEST(VueListe, ColonnesDeCodeEtDeStatutAvecLeurPlusLongTexte) {
  json fiches = json::array({
      fiche("a", "01/12/2026", "Awa", "Grossesse normale"),
      fiche("b", "02/12/2026", "Zoé", "Proche terme"),
  });
  // This long code belongs to the record that the search for "awa" hides. It must still come out
  // as the longest text, although the only row shown has the code CPN-a.
  fiches[1]["code_cpn"] = "CON-2026-00481234";
  const Registre r(module("module1"), fiches);
  DemandeVue d;
  d.etat.recherche = "awa";
  const json vue = composerVue(r, r.fichesMontrees(d.etat), d);
  ASSERT_EQ(vue["lignes"].size(), 1u);
  EXPECT_EQ(vue["colonnes"][0]["role"], "code");
  EXPECT_EQ(vue["colonnes"][0]["plusLong"], "CON-2026-00481234");
  EXPECT_EQ(vue["colonnes"][2]["role"], "nom");
  // Name columns give no longest text, and in the compact view even the code column gives none.
  // Check that the key exists before reading it.
  EXPECT_FALSE(vue["colonnes"][2].contains("plusLong"));
  EXPECT_EQ(vue["colonnes"][5]["plusLong"], "Grossesse normale");

  d.compact = true;
  const json telephone = composerVue(r, r.fichesMontrees(d.etat), d);
  EXPECT_EQ(telephone["colonnes"][0]["role"], "code");
  EXPECT_FALSE(telephone["colonnes"][0].contains("plusLong"));
}

TEST(VueListe, EtatsVides) {
  DemandeVue d;
  d.peutEcrire = true;
  const Registre vide(module("module2"), json::array());
  // An empty registry and a search without result are two different states. The first invites the
  // user to create a record, the second to clear the filters, so the registry below needs one
  // record for the second message to appear.
  const json aucun = composerVue(vide, {}, d);
  EXPECT_EQ(aucun["vide"]["texte"], "Aucun élément enregistré dans Salle d'accouchement & Naissances.");
  EXPECT_EQ(aucun["vide"]["action"], "Créer le premier élément");

  const Registre un(module("module2"), json::array({{{"id", "1"}}}));
  d.etat.recherche = "introuvable";
  const json filtre = composerVue(un, un.fichesMontrees(d.etat), d);
  EXPECT_EQ(filtre["vide"]["texte"], "Aucun résultat ne correspond à votre recherche ou à vos filtres.");
  EXPECT_EQ(filtre["vide"]["action"], "Effacer les filtres");
}

TEST(VueListe, LaListePrepareeServeurJusquaSaLiberation) {
  using natavia::noyau::appel;
  const json fiches = json::array({{{"id", "1"}, {"statut", "Évolution favorable"}, {"montant_verse", 3000}},
                                   {{"id", "2"}, {"statut", "Alerte pédiatrique"}}});
  const json preparee = appel("preparer_liste", {{"moduleId", "module3"}, {"fiches", fiches}});
  ASSERT_TRUE(preparee["ok"].get<bool>()) << preparee.dump();
  const json numero = preparee["resultat"]["liste"];
  const json autre = appel("preparer_liste", {{"moduleId", "module3"}, {"fiches", json::array()}});

  // Deux listes gardées côte à côte : chacune rend ses propres fiches.
  json demande = {{"liste", numero}, {"recherche", "evolution"}};
  EXPECT_EQ(appel("ids_liste", demande)["resultat"], json::array({"1"}));
  EXPECT_EQ(appel("vue_liste", demande)["resultat"]["lignes"][0]["id"], "1");
  // nombreCharge counts what the list holds, before any search, whereas nombre, read below, counts
  // what the request shows. The second list was prepared empty and must stay so although the first
  // has two records.
  EXPECT_EQ(appel("vue_liste", {{"liste", autre["resultat"]["liste"]}})["resultat"]["nombreCharge"], 0);
  demande["recherche"] = "";
  EXPECT_EQ(appel("vue_liste", demande)["resultat"]["nombre"], 2);

  EXPECT_TRUE(appel("liberer_liste", {{"liste", numero}})["ok"].get<bool>());
  const json liberee = appel("vue_liste", demande);
  // The same request worked just before the release, so the refusal can only come from the list
  // being gone.
  EXPECT_FALSE(liberee["ok"].get<bool>());
  EXPECT_EQ(liberee["erreur"], "Liste préparée inconnue ou libérée : rechargez la liste.");
}

TEST(VueListe, UnePageOublieuseNeGardePasPlusQueLesDernieresListes) {
  ListesPreparees listes;
  const auto premiere = listes.preparer(module("module1"), json::array(), false);
  // With the first one, this makes one list more than the maximum, so exactly one has to go: the
  // oldest. The following number still answers, which also shows that numbers are given out one
  // after the other.
  for (std::size_t i = 0; i < kListesPrepareesMax; ++i) listes.preparer(module("module1"), json::array(), false);
  EXPECT_FALSE(listes.vue(premiere, DemandeVue{}).has_value());
  EXPECT_TRUE(listes.vue(premiere + 1, DemandeVue{}).has_value());
}

TEST(EcranModule, DecisionsDeLaPage) {
  using natavia::noyau::appel;
  const json reglages = appel("ecran_module", {{"moduleId", "module2"}, {"formation", true}})["resultat"];
  EXPECT_EQ(reglages["evenementRetour"], "orvane-back-module");
  // The draft key contains the module, so each module keeps its own draft. The alignment and
  // orientation keys name no module.
  EXPECT_EQ(reglages["clesPreferences"]["brouillon"], "orvane-draft-module2-form");
  EXPECT_EQ(reglages["clesPreferences"]["alignement"], "orvane-table-align-v1");
  EXPECT_EQ(reglages["clesPreferences"]["orientation"], "orvane-doc-orientation-v1");

  struct Cas {
    double largeur;
    bool alignement;
    bool compacte;
    bool formulaireLarge;
  };
  // The limit is 640: at 639 the list is compact and the form narrow, at 640 neither. Alignment
  // mode turns off the compact list even at 639, but does not widen the form.
  for (const Cas& c : {Cas{639, false, true, false}, Cas{639, true, false, false}, Cas{640, false, false, true}}) {
    const json d = appel("disposition_liste", {{"largeur", c.largeur}, {"modeAlignement", c.alignement}})["resultat"];
    EXPECT_EQ(d["compacte"], c.compacte) << c.largeur;
    EXPECT_EQ(d["formulaireLarge"], c.formulaireLarge) << c.largeur;
  }

  const json tri = {{"colonne", "date_cpn"}, {"sens", "asc"}};
  // Choosing the sorted column again reverses the direction; choosing another one starts in
  // ascending order, whatever the direction was before.
  EXPECT_EQ(appel("tri_suivant", {{"tri", tri}, {"colonne", "date_cpn"}})["resultat"],
            (json{{"colonne", "date_cpn"}, {"sens", "desc"}}));
  EXPECT_EQ(appel("tri_suivant", {{"tri", tri}, {"colonne", "statut"}})["resultat"],
            (json{{"colonne", "statut"}, {"sens", "asc"}}));
}

TEST(FicheDetaillee, PairesCourtesDeuxParDeuxEtLonguesSeules) {
  json f = {{"id", "0123456789abcdef"},
            {"version_enregistrement", 3},
            {"code_cpn", "CPN-NVA-01"},
            {"date_cpn", "28/11/2026"},
            {"patiente_nom", "Mavoungou Grâce Élisabeth Ngouabi"},
            {"telephone_patiente", "+242 06 512 34 87"},
            {"rang_cpn", "CPN 2"},
            {"terme_semaines", 20},
            {"montant_attendu", 25000},
            {"montant_verse", 25000},
            {"reste_a_payer", 0},
            {"statut", "Grossesse normale"},
            {"observations", "RAS"}};
  const json sheet = ficheDetaillee(module("module1"), f, "FCFA");
  EXPECT_EQ(sheet["titre"], "Fiche Consultation prénatale — CPN-NVA-01");
  EXPECT_EQ(sheet["version"], "Version 3");
  EXPECT_EQ(sheet["statut"]["texte"], "Grossesse normale");
  std::vector<std::vector<std::string>> lignes;
  // Only the keys are kept, row by row, so the comparison is about grouping and order and not
  // about the displayed values.
  for (const auto& ligne : sheet["lignes"]) {
    lignes.emplace_back();
    for (const auto& paire : ligne) lignes.back().push_back(paire["cle"]);
  }
  const std::vector<std::vector<std::string>> attendu = {{"code_cpn", "date_cpn"},
                                                         {"patiente_nom"},
                                                         {"telephone_patiente", "rang_cpn"},
                                                         {"terme_semaines", "montant_attendu"},
                                                         {"montant_verse", "reste_a_payer"},
                                                         {"statut"},
                                                         {"observations"}};
  // Le nom long prend toute la ligne ; le statut, sans partenaire avant les observations, aussi.
  EXPECT_EQ(lignes, attendu);
  // Being alone on a row is not enough for the display: the pair must also be marked as full
  // width, while the two halves of a shared row are not.
  EXPECT_EQ(sheet["lignes"][5][0]["pleineLargeur"], true);
  EXPECT_EQ(sheet["lignes"][0][0]["pleineLargeur"], false);
  EXPECT_EQ(sheet["lignes"][3][1]["texte"], "25 000 FCFA");
  EXPECT_EQ(sheet["lignes"][3][1]["libelle"], "Tarif CPN (FCFA)");

  f.erase("code_cpn");
  f.erase("version_enregistrement");
  const json sansCode = ficheDetaillee(module("module1"), f, "FCFA");
  // Without a code, the title takes the first eight characters of the id, here 01234567 out of
  // sixteen. A record without a version number is presented as version 1.
  EXPECT_EQ(sansCode["titre"], "Fiche Consultation prénatale — 01234567");
  EXPECT_EQ(sansCode["version"], "Version 1");
}

}  // namespace
