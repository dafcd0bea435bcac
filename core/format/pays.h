// Pays servis, avec indicatif téléphonique et devise.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace natavia::format {

struct Pays {
  std::string nom;
  std::string code;            // ISO 3166 alpha-2
  std::string indicatif;       // "+242"
  std::string devise;          // ISO 4217 : "XAF"
  std::string deviseAffichee;  // "FCFA"
};

inline constexpr const char* kCodePaysParDefaut = "CG";

const std::vector<Pays>& listePays();  // dans l'ordre de la liste de choix

// Code inconnu : la République du Congo, pays par défaut de l'organisation.
const Pays& paysDuCode(const std::string& code);

// "Cameroun (+237 — FCFA)"
std::string libelleChoixPays(const Pays& pays);

// Nom du pays, saut de ligne, "Devise : FCFA (XAF)".
std::string mentionsDroitePays(const Pays& pays);

// Réglages de l'organisation après choix du pays : paysCode, devise et
// mentionsDroite réécrits, le reste inchangé.
nlohmann::json appliquerPays(const Pays& pays, nlohmann::json structure);

nlohmann::json paysEnJson(const Pays& pays);  // la ligne, plus "libelleChoix"

}  // namespace natavia::format
