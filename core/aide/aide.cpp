/*
 * Builds the help content as JSON in two forms: tabs for the screen and sections for a printable
 * guide. Both walk the module definitions and take names, field labels and the associated document
 * from them, so a module added there appears in both. The general advice, however, is written out
 * separately in each function, and a change of wording has to be made twice. Nothing is kept
 * between calls.
 */
#include "core/aide/aide.h"

#include <vector>

#include "core/formation/questions.h"
#include "core/modules/modules.h"
#include "core/produit/constantes.h"
#include "core/structure/structure.h"

namespace natavia::aide {

using nlohmann::json;

namespace {

// Morceau de texte, gras ou non : l'écran le dessine tel quel.
json m(const std::string& texte, bool gras = false) { return {{"texte", texte}, {"gras", gras}}; }

// Puts the comma before a label once the text is no longer empty, so "Nom" and "Date" give "Nom,
// Date" with nothing to trim at the end. An empty list gives an empty string.
std::string joindre(const std::vector<std::string>& libelles) {
  std::string texte;
  for (const auto& l : libelles) texte += (texte.empty() ? "" : ", ") + l;
  return texte;
}

// Chooses the labels that the tab presents as fields to fill in: those flagged obligatoire or,
// failing that, the first ones of the module, so that the sentence still names something.
std::vector<std::string> libellesObligatoires(const modules::DefinitionModule& module) {
  std::vector<std::string> libelles;
  for (const auto& c : module.champs)
    if (c.obligatoire) libelles.push_back(c.libelle);
  if (!libelles.empty()) return libelles;
  // Reached only when no field is obligatoire. The size is tested along with the limit of 4: a
  // module with two fields gives two labels, and one without fields gives an empty list.
  for (std::size_t i = 0; i < module.champs.size() && i < 4; ++i) libelles.push_back(module.champs[i].libelle);
  return libelles;
}

// Builds the full tab of one module: a summary line, three steps and a button. Sentences are cut
// into pieces where bold starts or stops, so the spaces and punctuation at the joins belong to the
// pieces; dropping one glues a bold word to its neighbour.
json ongletModule(const modules::DefinitionModule& module) {
  const std::string document = formation::premierDocument(module, "Document A4");
  // The short name serves only as the tab label, with the full name as a fallback; the title and
  // the button use the full name in both cases.
  return {{"id", module.id},
          {"libelle", module.nomCourt.empty() ? module.nom : module.nomCourt},
          {"icone", module.icone},
          {"titre", "Module : " + module.nom},
          {"ligne",
           {m("Objet géré : "), m(module.objetCentral, true), m(" · Document associé : "), m(document, true), m(".")}},
          {"etapes",
           {{m("Touchez le bouton carré "), m("« + »", true),
             m(" en haut à droite de la liste pour ouvrir le formulaire de création.")},
            {m("Renseignez les champs obligatoires : "), m(joindre(libellesObligatoires(module)), true), m(".")},
            {m("Ouvrez n'importe quelle ligne pour consulter la fiche complète, modifier, partager sur WhatsApp, "
               "afficher "),
             m("Aperçu & PDF A4", true), m(" ou "), m("Imprimer", true), m(".")},
            {m("Utilisez "), m("Fiche vierge", true),
             m(" en tête de liste pour imprimer un relevé papier à remplir sur le terrain puis reporter sans doublon, "
               "ou "),
             m("CSV", true), m(" pour exporter / importer vos tableaux.")}}},
          {"bouton", "Ouvrir " + module.nom}};
}

}  // namespace

// Returns the whole screen in one object. A module's heading in onglets and its content in modules
// carry the same id, which ties them together; the prise_en_main heading has its texts under
// priseEnMain instead.
json ecranAide(bool principal) {
  json onglets = json::array({{{"id", "prise_en_main"}, {"libelle", "Prise en main"}, {"icone", "aide"}}});
  json modules = json::array();
  for (const auto& module : modules::definitionsModules()) {
    json onglet = ongletModule(module);
    // The label is read from the finished tab, so the short name rule is applied in one place.
    // This read must stay before the move below, which takes the content out of onglet.
    onglets.push_back({{"id", module.id}, {"libelle", onglet["libelle"]}, {"icone", module.icone}});
    modules.push_back(std::move(onglet));
  }
  json majs = {{"titre", "Mises à jour ponctuelles et journal des nouveautés"},
               {"texte",
                {m("Dans "), m("Mises à jour & Nouveautés", true),
                 m(", consultez à tout moment sans Internet ce que chaque version apporte en français simple. "
                   "Appuyer sur "),
                 m("Vérifier les mises à jour", true),
                 m(" ne lance qu'une vérification ponctuelle et garde toutes vos données intactes.")}}};
  // When principal is false the key is absent, not null, and the explanatory text stays.
  if (principal) majs["bouton"] = "Ouvrir Mises à jour & Nouveautés";
  return {{"titre", std::string("Aide interactive hors ligne — ") + produit::kNomAffiche},
          {"assistance", "Guide pas-à-pas disponible sans Internet · Assistance WhatsApp : "},
          {"numero", produit::kNumeroSupport},
          {"onglets", std::move(onglets)},
          {"priseEnMain",
           {{{"titre", "Travail 100 % hors ligne et données locales"},
             {"texte",
              {m("Toutes vos données sont enregistrées directement sur votre appareil. Aucune connexion Internet "
                 "n'est requise pour saisir, rechercher, filtrer, imprimer ou exporter vos documents PDF et CSV.")}}},
            std::move(majs),
            {{"titre", "Sauvegardes chiffrées et sécurité"},
             {"texte",
              {m("Dans "), m("Paramètres", true),
               m(", exportez régulièrement une sauvegarde chiffrée protégée par votre phrase secrète. Verrouillez "
                 "votre session en un clic avec le bouton cadenas dans la barre supérieure.")}}}}},
          {"modules", std::move(modules)}};
}

// Builds the printable guide: three fixed sections, then one for each module in the order of the
// definitions. The date goes through unchanged, while the structure is merged before it enters the
// document.
json documentGuide(const std::string& orientation, const json& structure, const std::string& date) {
  const std::string produit = produit::kNomAffiche;
  json sections = json::array(
      {{{"titre", "Travail 100 % hors ligne et données sur votre appareil"},
        {"encadre", "simple"},
        {"paragraphes",
         {"Toutes vos données dans " + produit +
              " sont enregistrées directement sur votre téléphone ou votre ordinateur.",
          "Aucune connexion Internet n'est demandée pour saisir vos fiches, rechercher, filtrer, calculer, imprimer "
          "ou enregistrer vos documents PDF et CSV."}}},
       {{"titre", "Mises à jour ponctuelles sans perte de données, à votre initiative"},
        {"encadre", "simple"},
        {"paragraphes",
         {"Aucune mise à jour ne se lance toute seule en arrière-plan. Ouvrez « Mises à jour & Nouveautés » quand "
          "vous le souhaitez pour lire le journal des améliorations en français clair ou vérifier si une nouvelle "
          "version certifiée est disponible.",
          "Avant chaque mise à jour, une copie de sauvegarde locale automatique protège toutes vos fiches."}}},
       {{"titre", "Sauvegardes chiffrées et verrouillage par code PIN"},
        {"encadre", "simple"},
        {"paragraphes",
         {"Dans Paramètres, exportez régulièrement une sauvegarde chiffrée protégée par votre phrase secrète. "
          "Verrouillez votre session en un geste avec le bouton cadenas en haut à droite."}}}});
  for (const auto& module : modules::definitionsModules()) {
    std::vector<std::string> champs;
    // Takes the first six fields, obligatoire or not, unlike the tab, which looks for the
    // obligatoire ones first. A module of nine fields lists six, a module of four lists four.
    for (std::size_t i = 0; i < module.champs.size() && i < 6; ++i) champs.push_back(module.champs[i].libelle);
    // Module sections carry points and no encadre, the reverse of the fixed sections above.
    sections.push_back(
        {{"titre", "Module : " + module.nom + " (" + module.objetCentral + ")"},
         {"paragraphes",
          {"Document officiel associé : " + formation::premierDocument(module, "Pièce A4") + ".",
           "Champs principaux : " + joindre(champs) + "."}},
         {"points",
          {"Appuyez sur « + » pour créer un nouvel enregistrement.",
           "Ouvrez une ligne pour consulter la fiche complète, partager sur WhatsApp, afficher « Aperçu & PDF A4 » "
           "ou « Imprimer ».",
           "Utilisez « Fiche vierge » en tête de liste pour imprimer un relevé papier de terrain."}}});
  }
  // Anything but exactly "landscape" gives portrait, empty text included. The guide is marked as
  // not signable.
  return {{"titre", "Guide d'utilisation hors ligne — " + produit},
          {"sousTitre", std::string("Manuel pratique pas-à-pas · Version ") + produit::kVersion},
          {"reference", "AIDE-NVA"},
          {"dateDocument", date},
          {"structure", structure::fusionnerStructure(structure)},
          {"orientation", orientation == "landscape" ? "landscape" : "portrait"},
          {"sections", std::move(sections)},
          {"signable", false}};
}

}  // namespace natavia::aide
