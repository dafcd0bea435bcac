// Procédure de publication d'une mise à jour : le manifeste signé par la clé privée de
// l'éditeur, tenue hors du dépôt et lue dans un fichier PEM d'openssl.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/echec/resultat.h"
#include "host/pont/commandes.h"

namespace natavia::hote {

// Le modèle complété (empreinte et taille de l'installeur quand il est donné) et signé.
// Refusé quand la clé n'est pas une clé privée Ed25519, quand le manifeste signé serait
// refusé par l'application, ou quand aucune clé compilée dans ce programme ne le vérifie.
Resultat<json> signerManifeste(json modele, std::string_view clePrivePem,
                               const std::optional<std::filesystem::path>& installeur);

// `natavia signer-manifeste <cle-privee.pem> <modele.json> <sortie.json> [<installeur>]` :
// rend le code de sortie (0 écrit, 1 refusé, 2 usage).
int signerManifesteEnLigneDeCommande(const std::vector<std::string>& sousCommande);

}  // namespace natavia::hote
