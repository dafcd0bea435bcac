// Le client HTTP du système pour le manifeste et l'installeur : arguments dans l'ordre,
// sans interpréteur de commandes, et lecture de la réponse du manifeste.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace natavia::hote {

inline constexpr std::size_t kLimiteManifeste = 64 * 1024;
inline constexpr std::size_t kLimiteInstalleur = 512ULL * 1024 * 1024;

// Les redirections ne quittent pas HTTPS et la taille annoncée est bornée.
std::vector<std::string> argumentsCurlManifeste(const std::string& adresse);
std::vector<std::string> argumentsCurlInstalleur(const std::string& chemin, const std::string& adresse);

struct ReponseHttp {
  int status = 0;
  std::string corps;
};

// Le texte après le dernier saut de ligne est le statut (entier 16 bits, sinon 0), celui d'avant le
// corps ; sans saut de ligne, tout est le corps et le statut vaut 0. UTF-8 invalide remplacé.
ReponseHttp lireSortieManifeste(std::string_view sortie);

// UTF-8 invalide remplacé par U+FFFD, blancs de début et de fin retirés.
std::string texteRogne(std::string_view octets);

}  // namespace natavia::hote
