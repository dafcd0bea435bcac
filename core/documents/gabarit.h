// Mesures de la page A4 de chaque orientation, partagées par la description PDF,
// la page d'impression et les aperçus. Longueurs en points PDF (1/72 de pouce).
#pragma once

#include <string>

namespace natavia::documents {

struct GabaritPage {
  bool paysage = false;
  double largeurPt = 0;
  double hauteurPt = 0;
  double largeurUtilePt = 0;       // entre les marges latérales
  double margePt = 0;              // marge PDF gauche, haut et droite
  double margeBasPt = 0;           // marge PDF du bas : place du pied de page
  double margeCssMm = 0;           // marge de la page d'impression, tous côtés
  int maxColonnes = 0;             // colonnes d'un registre
  int maxChampsVierge = 0;         // champs d'une fiche vierge
  double taillePolicePt = 0;       // taille par défaut du texte PDF
  int boitesParLigne = 0;          // paires libellé/valeur par rangée
  int lignesVierge = 0;            // lignes d'une fiche vierge
  const char* libelleFormat = "";  // "A4 Portrait" ou "A4 Paysage"
};

// "landscape" donne le paysage ; toute autre valeur (absente, inconnue) le portrait.
const GabaritPage& gabaritPage(const std::string& orientation);

}  // namespace natavia::documents
