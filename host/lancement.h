// Options de la ligne de commande de natavia.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/echec/resultat.h"

namespace natavia::hote {

struct OptionsLancement {
  bool version = false;
  bool navigateur = false;
  std::uint16_t port = 0;                          // 0 : port choisi par le système
  std::optional<std::filesystem::path> donnees;    // remplace le dossier de données
  std::optional<std::filesystem::path> documents;  // remplace le dossier des documents
  std::optional<std::string> ecouteWifi;           // adresse d'écoute du partage Wi-Fi (tests : 127.0.0.1)
  std::optional<std::string> siteMaj;              // hôte du site des mises à jour (sinon NATAVIA_SITE_MAJ)
  std::optional<std::string> clesMaj;              // clés Ed25519 en Base64 URL, séparées par des virgules
                                                   // (sinon NATAVIA_CLES_MAJ)
  std::vector<std::string> sousCommande;           // ex. {"noyau", "<operation>", "<json>"}
};

// Les options, ou un Echec argument_invalide dont le message est à afficher.
Resultat<OptionsLancement> lireOptions(const std::vector<std::string>& arguments);

}  // namespace natavia::hote
