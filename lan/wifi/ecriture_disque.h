// Écriture qui survit à une coupure de courant : le contenu est sur le disque avant que
// le renommage ne remplace l'ancien fichier, et le renommage y est inscrit à son tour.
#pragma once

#include <filesystem>
#include <string_view>

namespace natavia::lan {

// Crée ou vide `chemin`, y écrit `contenu` et attend que le disque l'ait reçu.
bool ecrireSurDisque(const std::filesystem::path& chemin, std::string_view contenu);

// Remplace `destination` par `source` d'un seul renommage, inscrit sur le disque.
bool remplacerSurDisque(const std::filesystem::path& source, const std::filesystem::path& destination);

}  // namespace natavia::lan
