// Nom du dossier de l'application dans les documents de l'utilisateur.
#pragma once

#include <string>
#include <string_view>

namespace natavia::produit {

// Sans diacritiques, ne garde que A–Z, a–z, 0–9, blanc, "_" et "-", puis rogne ; "ORVANE" si vide.
std::string nomDossierApplication(std::string_view nomAffiche);

// Début des noms des sauvegardes et des paquets : l'abréviation du produit en minuscules ("nva").
std::string prefixeFichiers();

}  // namespace natavia::produit
