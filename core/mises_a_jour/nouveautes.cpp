/*
 * Builds the release journal from entries compiled into the program, so reading it needs no
 * network access. versions() supplies the entries, journalNouveautes keeps the changes of the
 * chosen category, and couleurCategorie gives each kept change its colour. The result is a single
 * JSON object with the guarantee text, the filter choices, the filter really applied and the
 * versions that still have something to show. No state is kept between calls: the list is rebuilt
 * each time.
 */
#include "core/mises_a_jour/nouveautes.h"

#include <algorithm>

#include "core/produit/constantes.h"

namespace natavia::maj {

using nlohmann::json;

namespace {

struct Changement {
  // Must equal one of the filter labels byte for byte, accents included; a change with another
  // label would appear only under "Tout".
  const char* categorie;
  const char* texte;
};

struct Version {
  std::string version;
  const char* date;
  const char* resume;
  std::vector<Changement> changements;
};

// La première entrée porte toujours la version installée.
std::vector<Version> versions() {
  // Position matters here: journalNouveautes treats index 0 as the current version, so an entry
  // placed ahead of this one would take over the "(Version actuelle)" mark and the open state.
  return {{produit::kVersion,
           "01/12/2026",
           "Version complète prête à travailler sans connexion Internet avec vos 5 espaces métier (Consultations "
           "prénatales (CPN), Salle d'accouchement & Naissances, Soins postnataux & Nouveau-nés, Planification "
           "familiale & Espacement, Facturation séjours, Kits & Caisse).",
           {{"Nouveautés",
             "Vos 5 espaces de travail sont prêts dès l'ouverture : Consultations prénatales (CPN), Salle "
             "d'accouchement & Naissances, Soins postnataux & Nouveau-nés, Planification familiale & Espacement, "
             "Facturation séjours, Kits & Caisse."},
            {"Nouveautés",
             "Aperçu sur feuille A4, impression directe et enregistrement en document PDF propre pour vos fiches, vos "
             "tableaux, vos certificats et vos bilans."},
            {"Nouveautés",
             "Nouvel écran Mises à jour et Nouveautés pour vérifier en un clic si une amélioration officielle est "
             "disponible, sans jamais perdre vos données."},
            {"Améliorations",
             "Formulaires rapides sur téléphone (deux ou trois cases côte à côte), montants clairs avec espaces de "
             "milliers et mode sombre conservé même après verrouillage."},
            {"Corrections",
             "Le bouton Retour du téléphone ferme proprement la fenêtre ouverte sans jamais vous faire sortir "
             "brusquement de l'application."}}}};
}

const char* couleurCategorie(const std::string& categorie) {
  // Categories without a colour of their own, "Améliorations" among them, end up as "neutre".
  if (categorie == "Nouveautés") return "vert";
  if (categorie == "Corrections") return "orange";
  return "neutre";
}

}  // namespace

json journalNouveautes(const std::string& filtre) {
  const json filtres = {"Tout", "Nouveautés", "Améliorations", "Corrections"};
  // The match is exact, so an empty or unknown filter becomes "Tout". The value kept here is also
  // returned as "filtre", which tells the caller which filter was applied rather than which was
  // asked for.
  const std::string choisi =
      std::find(filtres.begin(), filtres.end(), filtre) != filtres.end() ? filtre : std::string("Tout");
  json liste = json::array();
  const auto toutes = versions();
  for (std::size_t i = 0; i < toutes.size(); ++i) {
    const Version& v = toutes[i];
    json changements = json::array();
    for (const auto& c : v.changements)
      if (choisi == "Tout" || choisi == c.categorie)
        changements.push_back(
            {{"categorie", c.categorie}, {"texte", c.texte}, {"couleur", couleurCategorie(c.categorie)}});
    // A version with no change in the chosen category is left out entirely instead of being shown
    // empty.
    if (changements.empty()) continue;
    // Counted before std::move empties the array below. With the current entry, "Corrections"
    // gives "1 point", "Nouveautés" "3 points" and "Tout" "5 points".
    const std::size_t n = changements.size();
    liste.push_back(
        {{"version", v.version},
         {"titre", "Version " + v.version + " — " + v.date + (i == 0 ? " (Version actuelle)" : "")},
         {"ouvert", i == 0},
         {"badge",
          {{"texte", std::to_string(n) + (n > 1 ? " points" : " point")}, {"couleur", i == 0 ? "vert" : "gris"}}},
         {"resume", v.resume},
         {"changements", std::move(changements)}});
  }
  return {{"garantie",
           "Installer une nouvelle version conserve toutes vos fiches, vos réglages et vos documents. Aucune "
           "connexion Internet automatique n'est jamais lancée sans votre accord."},
          {"filtres", filtres},
          {"filtre", choisi},
          {"versions", std::move(liste)}};
}

}  // namespace natavia::maj
