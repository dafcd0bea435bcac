// Invitations d'équipe de 15 minutes : code à six chiffres, lien de jonction,
// vérification, liste des 30 plus récentes et message à envoyer au collaborateur.
// L'heure et le tirage aléatoire sont fournis par l'appelant.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace natavia::equipe {

inline constexpr std::int64_t kDureeInvitationMs = 900000;
inline constexpr std::size_t kInvitationsGardees = 30;

// Six chiffres, zéros de tête gardés, tirés d'un entier aléatoire de 32 bits.
std::string codeInvitation(std::uint32_t aleatoire);

// L'adresse de base sans barres finales, puis "/rejoindre-equipe?invite=<code>".
std::string lienInvitation(const std::string& base, const std::string& code);

// Invitation "active" pour le compte {id, identifiant, nom_complet, telephone_whatsapp}.
nlohmann::json creerInvitation(const nlohmann::json& compte, const std::string& base, const std::string& code,
                               std::int64_t maintenantMs);

struct VerificationInvitation {
  bool valide = false;
  std::string raison;  // vide quand valide
};
VerificationInvitation verifierInvitation(const nlohmann::json& invitation, const std::string& code,
                                          std::int64_t maintenantMs);

// La nouvelle invitation en tête, la liste coupée aux 30 premières.
nlohmann::json ajouterInvitation(const nlohmann::json& liste, const nlohmann::json& invitation);

// « Valider l'invitation » sur l'appareil maître : toutes les invitations de ce
// code marquées consommées quand la première l'autorise.
struct ValidationCode {
  bool ok = false;
  std::string message;
  nlohmann::json liste;       // liste à enregistrer quand ok
  nlohmann::json invitation;  // l'invitation validée quand ok
};
ValidationCode validerCode(const nlohmann::json& liste, const std::string& saisie, std::int64_t maintenantMs);

// Message WhatsApp de l'invitation ; l'heure d'expiration en heure locale.
std::string messageInvitation(const std::string& nomApplication, const nlohmann::json& invitation,
                              const std::string& nomWifi, const std::string& inviteur, int decalageMinutes);

}  // namespace natavia::equipe
