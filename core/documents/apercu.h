// Aperçu A4 du visualiseur : découpage en pages (18 lignes en portrait, 12 en
// paysage ; une seule page pour une fiche, des rubriques, des diagrammes ou
// plusieurs tableaux), contenu de la page
// demandée prêt à dessiner, et facteur de zoom de la feuille.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace natavia::documents {

int lignesParPageApercu(const std::string& orientation);
long nombrePagesApercu(const nlohmann::json& options);

// La page `page` (0 en premier, ramenée dans les bornes) : {orientation, feuille,
// nombrePages, page, libellePage, colonnesPaires, entete, titre, sousTitre, paires,
// graphiques [{titre, geometrie}], tableau, tableaux [{titre, tableau}], sommeEnLettres,
// sections, signature, pied}. Seules les lignes de la page y sont.
nlohmann::json apercuDocument(const nlohmann::json& options, long page);

struct Zoom {
  double facteur = 1;
  std::string libelle;  // "100 %"
};

// Ajustement "width" ou "page" d'une feuille dans la scène (pixels) ; le facteur
// actuel est gardé quand l'écart ne dépasse pas 0,004.
Zoom zoomAjuste(const std::string& mode, double actuel, double largeurScene, double hauteurScene, double largeurFeuille,
                double hauteurFeuille);
// "−" (sens < 0) ou "+" (sens > 0) : pas de 0,12, borné à 20 %–200 % ; sens 0 : le facteur tel quel.
Zoom zoomPas(double actuel, int sens);

}  // namespace natavia::documents
