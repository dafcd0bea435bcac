/*
 * Exercises the form logic from field definitions to saved record: labels and hints, desktop and
 * phone layouts, validation, initial values, typing into a field, and the JSON operations built on
 * them. Many tests use the definition of module1 from the shared test helpers, so a change to its
 * fields alters labels, rows and messages expected here. The others build small field lists by
 * hand to isolate one rule. Field order matters throughout, because layouts are computed by
 * walking the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/api/appel.h"
#include "core/formulaire/disposition.h"
#include "core/formulaire/presentation.h"
#include "core/formulaire/validation.h"
#include "core/modules/modules.h"
#include "outils/essais.h"

namespace {

using namespace natavia::formulaire;
using json = nlohmann::json;
using natavia::modules::DefinitionChamp;
using natavia::modules::DefinitionModule;

using natavia::essais::module;

// Builds a field with just the properties these tests need; the rest keep their defaults. The type
// is given by name and converted by the same lookup the modules library offers.
DefinitionChamp champ(std::string cle, std::string libelle, std::string type, bool obligatoire = false) {
  DefinitionChamp c;
  c.cle = std::move(cle);
  c.libelle = std::move(libelle);
  c.type = natavia::modules::typeChampNomme(type);
  c.obligatoire = obligatoire;
  return c;
}

// Returns a reference into the list, so the list must outlive it. An unknown key throws, which
// fails the test with the key in the message instead of comparing against some other field.
const PresentationChamp& presentationDe(const std::vector<PresentationChamp>& liste, const std::string& cle) {
  for (const auto& p : liste)
    if (p.cle == cle) return p;
  throw std::runtime_error("champ absent : " + cle);
}

TEST(PresentationChamp, LibellesExemplesEtAidesDuModule1) {
  const auto p = presenterChamps(module("module1").champs, "FCFA");
  struct Cas {
    std::string cle, libelle, placeholder, aide;
  };
  // Placeholder and hint follow the kind of field: amounts get a sample figure and the digits-only
  // hint, choices a prompt to pick an option, and plain texts a phrase built from the lower-cased
  // label. For terme_semaines the unit SA serves as the hint.
  const std::vector<Cas> cas = {
      {"code_cpn", "N° dossier CPN", "Saisir n° dossier cpn", "Renseigner : n° dossier cpn"},
      {"patiente_nom", "Nom de la gestante", "Saisir nom de la gestante", "Renseigner : nom de la gestante"},
      {"telephone_patiente", "Tél. WhatsApp", "Ex. +242 06 123 45 67", "Renseigner : tél. whatsapp"},
      {"rang_cpn", "Visite CPN", "Saisir visite cpn", "Choisir une option"},
      {"terme_semaines", "Terme (SA)", "Ex. 1", "SA"},
      {"montant_attendu", "Tarif CPN (FCFA)", "Ex. 25 000", "Chiffres uniquement (espaces auto)"},
      {"reste_a_payer", "Reste à régler (FCFA)", "Ex. 25 000", "Chiffres uniquement (espaces auto)"},
      {"statut", "Statut", "Saisir statut", "Choisir une option"},
      {"observations", "Constantes TA, poids, TPI", "Précisions ou notes (facultatif)", "Notes facultatives"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cle);
    const PresentationChamp& pc = presentationDe(p, c.cle);
    EXPECT_EQ(pc.libelle, c.libelle);
    EXPECT_EQ(pc.placeholder, c.placeholder);
    EXPECT_EQ(pc.aide, c.aide);
  }
  // The tooltip joins the displayed label and the hint with a dash.
  EXPECT_EQ(presentationDe(p, "terme_semaines").infobulle, "Terme (SA) — SA");
  EXPECT_DOUBLE_EQ(presentationDe(p, "montant_attendu").largeurEstimee, 9.04);
  // Three width classes are told apart here: the amount fits half a column but not a third, the
  // number of weeks fits a third, and the patient's name fits neither.
  EXPECT_TRUE(presentationDe(p, "montant_attendu").demiColonne);
  EXPECT_FALSE(presentationDe(p, "montant_attendu").tiersColonne);
  EXPECT_TRUE(presentationDe(p, "terme_semaines").tiersColonne);
  EXPECT_FALSE(presentationDe(p, "patiente_nom").demiColonne);
}

TEST(PresentationChamp, DeviseRetireeSeparateursEtPetitsMotsDeFin) {
  struct Cas {
    DefinitionChamp champ;
    std::string libelle;
    std::string aide;
  };
  // An amount loses the currency written in its label and takes the one passed in, so FCFA becomes
  // XOF. For a text field the bracketed currency phrase moves to the hint instead, while (auto)
  // stays in the label. Trailing separators and small words such as de or et are removed, and the
  // first letter is capitalised even when accented.
  const std::vector<Cas> cas = {
      {champ("montant_loyer", "Loyer (FCFA)", "montant"), "Loyer (XOF)", "Chiffres uniquement (espaces auto)"},
      {champ("frais", "Frais (F CFA / mois)", "texte"), "Frais", "F CFA / mois"},
      {champ("date_debut", "date de", "date"), "Date", "Renseigner : date"},
      {champ("nom_patient", "nom du patient /", "texte"), "Nom du patient", "Renseigner : nom du patient"},
      {champ("lieu", "Lieu de résidence :", "texte"), "Lieu de résidence", "Renseigner : lieu de résidence"},
      {champ("note", "Remarques et...", "texte"), "Remarques", "Renseigner : remarques"},
      {champ("code", "Code (auto)", "texte"), "Code (auto)", "Renseigner : code (auto)"},
      {champ("ecole", "élève", "texte"), "Élève", "Renseigner : élève"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.champ.libelle);
    const PresentationChamp p = presenterChamp(c.champ, "XOF");
    EXPECT_EQ(p.libelle, c.libelle);
    EXPECT_EQ(p.aide, c.aide);
  }
}

TEST(PresentationChamp, DeuxLibellesIdentiquesReprennentLeurLibelleComplet) {
  const std::vector<DefinitionChamp> champs = {champ("montant_verse", "Montant réellement versé", "montant"),
                                               champ("verse_bis", "Versé", "montant")};
  // On its own the label is shortened to its last word. In the list that short form would clash
  // with the second field, so the full wording returns; the clash can only be seen by the function
  // that receives the whole list.
  const auto seuls = presenterChamp(champs[0], "FCFA");
  EXPECT_EQ(seuls.libelle, "Versé (FCFA)");
  const auto ensemble = presenterChamps(champs, "FCFA");
  EXPECT_EQ(ensemble[0].libelle, "Montant réellement versé (FCFA)");
  EXPECT_EQ(ensemble[1].libelle, "Versé (FCFA)");
}

TEST(PresentationChamp, LargeurEstimeeParFamilleDeCaracteres) {
  // Five wide capitals and signs at 0.9 each give 4.5. Each expected value is a sum of
  // per-character widths, so changing one family's width moves the estimates and the layouts that
  // depend on them.
  EXPECT_DOUBLE_EQ(largeurTexte("MW@#%"), 4.5);
  EXPECT_DOUBLE_EQ(largeurTexte("mw"), 1.52);
  // É takes two bytes in UTF-8 but must count as one capital: 0.66 for it plus 0.54 for the a
  // makes 1.2.
  EXPECT_DOUBLE_EQ(largeurTexte("Éa"), 1.2);
  // Five narrow characters, namely i, l, the space and both brackets, plus one ordinary letter.
  EXPECT_DOUBLE_EQ(largeurTexte("il (x)"), 0.31 * 5 + 0.54);
  EXPECT_DOUBLE_EQ(largeurTexte("frtj-/"), 2.46);
}

TEST(DispositionLarge, Module1EnQuatreLignes) {
  const auto places = dispositionLarge(module("module1").champs);
  struct Attendu {
    std::string cle;
    int ligne;
    int pourcentage;
  };
  // In each row the percentages add up to exactly 100, for example 29 + 14 + 29 + 28, so a row
  // fills the width without overflowing.
  const std::vector<Attendu> attendus = {
      {"code_cpn", 0, 22},      {"date_cpn", 0, 22},       {"patiente_nom", 0, 34},    {"telephone_patiente", 0, 22},
      {"rang_cpn", 1, 29},      {"terme_semaines", 1, 14}, {"montant_attendu", 1, 29}, {"montant_verse", 1, 28},
      {"reste_a_payer", 2, 50}, {"statut", 2, 50},         {"observations", 3, 100},
  };
  // Sizes are asserted first because the loop indexes both lists together.
  ASSERT_EQ(places.size(), attendus.size());
  for (std::size_t i = 0; i < places.size(); ++i) {
    SCOPED_TRACE(attendus[i].cle);
    EXPECT_EQ(places[i].cle, attendus[i].cle);
    EXPECT_EQ(places[i].ligne, attendus[i].ligne);
    EXPECT_EQ(places[i].pourcentage, attendus[i].pourcentage);
  }
}

TEST(DispositionLarge, PourcentagesArrondisManquesEtExces) {
  // Weights 20, 10, 20, 20 total 70 and give 28.57, 14.29, 28.57, 28.57. The whole parts add up to
  // 98, and the two missing points go to the first two of the largest remainders, hence 29, 14,
  // 29, 28. In the last case the shares would be 90, 5, 5, but the small fields are raised to 10
  // and the large one gives up the difference.
  const std::vector<std::pair<std::vector<int>, std::vector<int>>> cas = {
      {{20, 20, 30, 20}, {22, 22, 34, 22}},
      {{20, 10, 20, 20}, {29, 14, 29, 28}},
      {{20, 20}, {50, 50}},
      {{30}, {100}},
      {{40, 30, 30}, {40, 30, 30}},
      {{40, 10, 10, 10}, {57, 15, 14, 14}},
      {{180, 10, 10}, {80, 10, 10}},
  };
  for (const auto& [poids, attendu] : cas) EXPECT_EQ(pourcentagesDeLigne(poids), attendu);
}

TEST(DispositionLarge, ChampSeulRejointLaLignePrecedenteOuLuiPrendSonDernier) {
  // etendu 40, etendu 40, genereux 30 : le troisième, seul, rejoint la première ligne (110 ≤ 115).
  const auto rejoint = dispositionLarge({champ("designation", "Désignation", "texte"),
                                         champ("intitule", "Intitulé", "texte"), champ("divers", "Divers", "texte")});
  EXPECT_EQ(rejoint[2].ligne, 0);
  // The shares of 110 are 36.36, 36.36 and 27.27, whose whole parts make 99; the missing point
  // goes to the first of the tied fields. The extra brackets keep the commas of the braces from
  // being read as macro arguments.
  EXPECT_EQ((std::vector<int>{rejoint[0].pourcentage, rejoint[1].pourcentage, rejoint[2].pourcentage}),
            (std::vector<int>{37, 36, 27}));
  // Cinq dates : la cinquième, seule, reçoit la quatrième de la ligne pleine.
  std::vector<DefinitionChamp> dates;
  for (int i = 0; i < 5; ++i) dates.push_back(champ("date_" + std::to_string(i), "Date", "date"));
  const auto emprunte = dispositionLarge(dates);
  EXPECT_EQ((std::vector<int>{emprunte[0].ligne, emprunte[3].ligne, emprunte[4].ligne}), (std::vector<int>{0, 1, 1}));
  // Three dates remain in the first row at 33.33 each, so the first takes the spare point. The
  // borrowed one shares the second row equally with the last.
  EXPECT_EQ((std::vector<int>{emprunte[0].pourcentage, emprunte[1].pourcentage, emprunte[2].pourcentage}),
            (std::vector<int>{34, 33, 33}));
  EXPECT_EQ(emprunte[3].pourcentage, 50);
}

TEST(DispositionTelephone, Module1EnPairesEtPleineLargeur) {
  const auto colonnes = dispositionTelephone(module("module1").champs, "FCFA");
  // The fields pair up only with a neighbour. The number of weeks is narrow enough for a third,
  // yet gets a half because it is paired with the amount after it; montant_verse then finds no
  // partner and takes the full width.
  const std::vector<std::string> attendu = {"half", "half", "full", "half", "half", "half",
                                            "half", "full", "full", "full", "full"};
  EXPECT_EQ(colonnes, attendu);
}

TEST(DispositionTelephone, TroisPetitsNombresDeMemeTypeFontUnTriplet) {
  const std::vector<DefinitionChamp> champs = {champ("nb_a", "Nb A", "entier"), champ("nb_b", "Nb B", "entier"),
                                               champ("nb_c", "Nb C", "entier"), champ("nb_d", "Nb D", "entier")};
  // The first three fill one row, and the fourth, left without a partner, spreads over the full
  // width.
  EXPECT_EQ(dispositionTelephone(champs, "FCFA"), (std::vector<std::string>{"third", "third", "third", "full"}));
}

TEST(ValidationFormulaire, ObligatoiresDatesEtNegatifsAvecLeursMessages) {
  const auto& m = module("module1");
  json valeurs = {{"code_cpn", "CON-2026-0001"},  {"date_cpn", "20/11/2026"},
                  {"patiente_nom", "Awa"},        {"telephone_patiente", "+242 06 000 00 00"},
                  {"rang_cpn", "CPN 1"},          {"terme_semaines", 12},
                  {"montant_attendu", 0},         {"montant_verse", 0},
                  {"statut", "Grossesse normale"}};
  // This form passes as it is, with zero amounts accepted and the computed balance left out. The
  // errors expected further down can therefore only come from the changes made in between.
  EXPECT_TRUE(validerFormulaire(m, valeurs).empty());

  // Spaces alone count as empty and give the same message as the key erased below.
  valeurs["patiente_nom"] = "   ";
  valeurs["date_cpn"] = "31/02/2026";
  valeurs["montant_attendu"] = -5;
  valeurs.erase("telephone_patiente");
  const auto erreurs = validerFormulaire(m, valeurs);
  const std::map<std::string, std::string> attendu = {
      {"patiente_nom", "Le champ « Nom de la gestante » est obligatoire."},
      {"date_cpn", "La date 31/02/2026 n'existe pas dans le calendrier."},
      {"montant_attendu", "Le champ « Tarif CPN » ne peut pas être négatif."},
      {"telephone_patiente", "Le champ « Tél. WhatsApp » est obligatoire."},
  };
  // Comparing whole maps also rules out any extra error. The messages use the label without its
  // currency, Tarif CPN and not Tarif CPN (FCFA).
  EXPECT_EQ(erreurs, attendu);
}

TEST(NouveauFormulaire, BrouillonCompleteParLesValeursInitiales) {
  // The clock is passed in, which makes the generated values repeatable. The code takes the year
  // and the last four digits of the first number: 1764672004821 gives CON-2026-4821.
  const natavia::modules::Maintenant maintenant{1764672004821LL, 2026, 12, 2};
  // A null draft means starting from nothing, so dates, choices and computed amounts all come from
  // the initial values.
  const json vide = valeursNouveauFormulaire(module("module1"), nullptr, maintenant);
  EXPECT_EQ(vide["code_cpn"], "CON-2026-4821");
  EXPECT_EQ(vide["date_cpn"], "02/12/2026");
  EXPECT_EQ(vide["rang_cpn"], "CPN 1");
  EXPECT_EQ(vide["statut"], "Grossesse normale");
  EXPECT_EQ(vide["reste_a_payer"], 0);

  // An empty string in the draft does not count as an entry, so the code is generated anyway,
  // while the chosen visit CPN 3 survives over the default CPN 1. The balance is worked out after
  // the merge: 5000 due and nothing paid leaves 5000.
  const json brouillon = {{"code_cpn", ""}, {"patiente_nom", "Awa"}, {"montant_attendu", 5000}, {"rang_cpn", "CPN 3"}};
  const json repris = valeursNouveauFormulaire(module("module1"), brouillon, maintenant);
  EXPECT_EQ(repris["code_cpn"], "CON-2026-4821");
  EXPECT_EQ(repris["patiente_nom"], "Awa");
  EXPECT_EQ(repris["rang_cpn"], "CPN 3");
  EXPECT_EQ(repris["reste_a_payer"], 5000);
}

TEST(SaisieChamp, DateMasqueeNombreAnalyseEtCalculsRefaits) {
  const auto& m = module("module1");
  // Eight bare digits are turned into a date with slashes, and the masked form is both shown and
  // stored.
  const Saisie date = saisirChamp(m, json::object(), "date_cpn", "20112026");
  EXPECT_EQ(date.texte, "20/11/2026");
  EXPECT_EQ(date.valeurs["date_cpn"], "20/11/2026");
  EXPECT_EQ(date.message, "");
  // A date still being typed is already checked, so an impossible day is reported after two
  // digits.
  EXPECT_EQ(saisirChamp(m, json::object(), "date_cpn", "32").message, "Le jour doit être compris entre 01 et 31.");

  // The text is parsed to a number for storage and kept grouped for display. Calculated fields are
  // refreshed in the same call: 25000 less the 5000 already paid gives 20000.
  const Saisie tarif = saisirChamp(m, {{"montant_verse", 5000}}, "montant_attendu", "25 000");
  EXPECT_EQ(tarif.valeurs["montant_attendu"], 25000);
  EXPECT_EQ(tarif.valeurs["reste_a_payer"], 20000);
  EXPECT_EQ(tarif.texte, "25 000");
  // A lone minus sign is not yet a number; an empty value is stored rather than 0, so the field is
  // not taken for a real zero.
  EXPECT_EQ(saisirChamp(m, json::object(), "montant_attendu", "-").valeurs["montant_attendu"], "");
}

TEST(OperationsFormulaire, DroitsDesActionsEtValidationParLeNoyau) {
  using natavia::noyau::appel;
  // A denied right is a normal answer with autorise at false and a message to show, not an error
  // of the call.
  const json lecteur = appel("droit_action", {{"action", "importer_csv"}, {"role", "lecteur"}});
  EXPECT_EQ(lecteur["resultat"], (json{{"autorise", false}, {"message", "Rôle Lecteur : import CSV refusé."}}));
  const json operateur = appel("droit_action", {{"action", "supprimer"}, {"role", "operateur"}});
  EXPECT_EQ(operateur["resultat"]["message"], "Votre rôle ne permet pas la suppression d'enregistrements.");
  EXPECT_EQ(appel("droit_action", {{"action", "creer"}, {"role", "proprietaire"}})["resultat"]["autorise"], true);
  // An action that does not exist makes the call itself fail, even for the owner role, which
  // separates a mistaken name from a denied right.
  EXPECT_FALSE(appel("droit_action", {{"action", "voler"}, {"role", "proprietaire"}})["ok"].get<bool>());

  // Most fields are missing, so the form is invalid, yet the record is still returned. It carries
  // the identifier being edited and a balance computed from the amounts.
  const json validation = appel(
      "valider_formulaire", {{"moduleId", "module1"}, {"valeurs", {{"montant_attendu", 5000}}}, {"idEdition", "abc"}});
  EXPECT_FALSE(validation["resultat"]["valide"].get<bool>());
  EXPECT_EQ(validation["resultat"]["fiche"]["id"], "abc");
  EXPECT_EQ(validation["resultat"]["fiche"]["est_exemple"], false);
  EXPECT_EQ(validation["resultat"]["fiche"]["reste_a_payer"], 5000);

  // On leaving the field the stored number is turned back into its grouped display text.
  const json quitter =
      appel("quitter_champ",
            {{"moduleId", "module1"}, {"cle", "montant_attendu"}, {"valeurs", {{"montant_attendu", 25000}}}});
  EXPECT_EQ(quitter["resultat"]["texte"], "25 000");
  const json formulaire = appel("formulaire_module", {{"moduleId", "module1"}});
  // Each inner list holds field positions for one row, and the split of four, four, two and one
  // matches the desktop layout tested above.
  EXPECT_EQ(formulaire["resultat"]["lignes"], json::parse("[[0,1,2,3],[4,5,6,7],[8,9],[10]]"));
  EXPECT_EQ(formulaire["resultat"]["titreNouveau"], "Enregistrer — Consultation prénatale");
}

}  // namespace
