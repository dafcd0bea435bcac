// Décisions de l'écran d'un module que la page ne doit pas refaire : clés de
// préférences, événement du geste retour, bascule du tri, liste large ou compacte.
#pragma once

#include <string>

namespace natavia::liste {

struct TriListe {
  std::string colonne;  // vide : ordre de chargement
  std::string sens = "desc";
};

// Clic sur un titre : la même colonne inverse le sens, une autre trie en croissant.
TriListe triSuivant(const TriListe& actuel, const std::string& colonne);

// Brouillon d'une nouvelle fiche, séparé entre mode réel et mode formation.
std::string cleBrouillon(const std::string& moduleId, bool formation);

struct DispositionListe {
  bool compacte = false;         // trois colonnes, totaux et feuille d'actions
  bool formulaireLarge = false;  // lignes à pourcentages plutôt que colonnes
};

// La largeur de téléphone donne la liste compacte, sauf en mode alignement, qui a
// besoin des cellules de la liste large.
DispositionListe dispositionListe(double largeurFenetre, bool modeAlignement);

}  // namespace natavia::liste
