/*
 * Creates, lists, checks and consumes team invitations held as JSON, and writes the message that
 * carries them. A new invitation is put at the head of the list; later a typed code is looked up
 * in that list, checked against status and expiry, and marked consumed in a copy handed back to
 * the caller. Nothing is saved here, so a validation takes effect only once the caller stores the
 * returned list. Clock readings and the random number are parameters, which makes each result
 * repeatable.
 */
#include "core/equipe/invitations.h"
#include "core/lecture/membres.h"

#include <cstdio>
#include <optional>

#include "core/temps/instants.h"
#include "core/texte/casse.h"

namespace natavia::equipe {

namespace {

using lecture::texteDe;

using json = nlohmann::json;

// Expiration lue dans expire_le, sinon dans expire_le_ms ; sans l'une ni l'autre, jamais expirée.
std::optional<std::int64_t> expiration(const json& invitation) {
  // The ISO text wins when it can be read; the millisecond field is only a fallback, so changing
  // one without the other can leave the old expiry in force.
  if (auto ms = temps::msDepuisIso(texteDe(invitation, "expire_le"))) return ms;
  const json& ms = lecture::membre(invitation, "expire_le_ms");
  if (ms.is_number_integer()) return ms.get<std::int64_t>();
  return std::nullopt;
}

// Expects a code that is already trimmed: a space inside or around the digits fails the test.
bool estCodeSaisi(const std::string& code) {
  if (code.size() != 6) return false;
  for (char c : code)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::string codeInvitation(std::uint32_t aleatoire) {
  char texte[8];
  // The remainder keeps the value between 0 and 999999, and the padding brings it to six digits:
  // 1234567 gives "234567" and 42 gives "000042". Eight bytes are enough for the digits and the
  // final null.
  std::snprintf(texte, sizeof texte, "%06u", static_cast<unsigned>(aleatoire % 1000000u));
  return texte;
}

std::string lienInvitation(const std::string& base, const std::string& code) {
  std::string racine = base;
  while (!racine.empty() && racine.back() == '/') racine.pop_back();
  return racine + "/rejoindre-equipe?invite=" + code;
}

json creerInvitation(const json& compte, const std::string& base, const std::string& code, std::int64_t maintenantMs) {
  // One expiry value feeds both the text and the millisecond field, so they agree at creation.
  // With a clock at 1000000, it is 1900000.
  const std::int64_t expire = maintenantMs + kDureeInvitationMs;
  return {{"code", code},
          {"collaborateur_id", texteDe(compte, "id")},
          {"identifiant", texteDe(compte, "identifiant")},
          {"nom_complet", texteDe(compte, "nom_complet")},
          {"telephone_whatsapp", texteDe(compte, "telephone_whatsapp")},
          {"lien_local", lienInvitation(base, code)},
          {"cree_le", temps::isoDepuisMs(maintenantMs)},
          {"expire_le", temps::isoDepuisMs(expire)},
          {"expire_le_ms", expire},
          {"statut", "active"}};
}

VerificationInvitation verifierInvitation(const json& invitation, const std::string& code, std::int64_t maintenantMs) {
  // The order of the tests decides which message is shown: a cancelled or used invitation says so
  // even when it has also expired, and a wrong code is reported last.
  const std::string statut = texteDe(invitation, "statut");
  if (statut == "annulee") return {false, "Cette invitation a été annulée."};
  if (statut == "consommee") return {false, "Cette invitation a déjà été utilisée."};
  const auto expire = expiration(invitation);
  // The last millisecond still counts: an invitation expiring at 1900000 passes at 1900000 and is
  // refused at 1900001.
  if (expire && maintenantMs > *expire)
    return {false, "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire."};
  if (texteDe(invitation, "code") != texte::rogner(code)) return {false, "Code d'invitation incorrect."};
  return {true, ""};
}

json ajouterInvitation(const json& liste, const json& invitation) {
  json resultat = json::array({invitation});
  if (liste.is_array())
    for (const auto& ancienne : liste) {
      // The new invitation already takes one place, so at most 29 older ones follow. Given a full
      // list of 30, its last entry is dropped.
      if (resultat.size() >= kInvitationsGardees) break;
      resultat.push_back(ancienne);
    }
  return resultat;
}

ValidationCode validerCode(const json& liste, const std::string& saisie, std::int64_t maintenantMs) {
  const std::string code = texte::rogner(saisie);
  if (!estCodeSaisi(code)) return {false, "Saisissez le code d'invitation à 6 chiffres.", {}, {}};
  // Both branches of the choice below are existing objects, so the reference binds without a copy
  // and `trouvee` points straight into the caller's list.
  static const json aucune = json::array();
  const json& invitations = liste.is_array() ? liste : aucune;
  const json* trouvee = nullptr;
  // The first match alone is judged. In a list built by ajouterInvitation that is the most recent
  // one, so an older duplicate of the code cannot rescue a refused newer one.
  for (const auto& invitation : invitations)
    if (texteDe(invitation, "code") == code) {
      trouvee = &invitation;
      break;
    }
  if (!trouvee) return {false, "Aucun code d'invitation correspondant trouvé sur cet appareil maître.", {}, {}};
  const auto verification = verifierInvitation(*trouvee, code, maintenantMs);
  if (!verification.valide) return {false, verification.raison.empty() ? "Code refusé." : verification.raison, {}, {}};
  // The statuses change in a copy, leaving the input list intact. Every entry with this code is
  // consumed, otherwise an older duplicate would remain usable.
  json modifiee = invitations;
  for (auto& invitation : modifiee)
    if (texteDe(invitation, "code") == code) invitation["statut"] = "consommee";
  // Copied from the untouched list, so the returned invitation still shows the status it had
  // before being consumed.
  const json validee = *trouvee;
  return {true,
          "Invitation " + code + " vérifiée et validée pour " + texteDe(validee, "nom_complet") + " (" +
              texteDe(validee, "identifiant") + "). Ce collaborateur peut se connecter.",
          std::move(modifiee), validee};
}

std::string messageInvitation(const std::string& nomApplication, const json& invitation, const std::string& nomWifi,
                              const std::string& inviteur, int decalageMinutes) {
  const auto expire = expiration(invitation);
  const std::string heure = expire ? temps::heureMinutesLocales(*expire, decalageMinutes) : "--:--";
  const std::string reseau = nomWifi.empty() ? "le réseau Wi-Fi de l'équipe" : nomWifi;
  // Each entry is one line of the message, and an empty entry becomes a blank line between
  // paragraphs. The asterisks are WhatsApp's bold markers.
  const std::string lignes[] = {
      "*ORVANE | Invitation à rejoindre l'équipe*",
      "",
      "Bonjour *" + texteDe(invitation, "nom_complet") + "*,",
      "",
      "Votre accès collaborateur à *" + nomApplication + "* est prêt.",
      "",
      "*1. Rejoignez le Wi-Fi de l'équipe*",
      "Connectez votre appareil à " + reseau + ". L'appareil maître doit être allumé et le partage local actif.",
      "",
      "*2. Ouvrez votre invitation*",
      texteDe(invitation, "lien_local"),
      "Code d'invitation : *" + texteDe(invitation, "code") + "*",
      "Valable jusqu'à *" + heure + "*, soit 15 minutes après sa génération.",
      "",
      "*3. Connectez-vous à votre compte*",
      "Sur « Rejoindre l'équipe », saisissez le code d'invitation. Sur « Connexion collaborateur », utilisez votre "
      "identifiant *" +
          texteDe(invitation, "identifiant") + "*, votre mot de passe et votre PIN personnel à six chiffres.",
      "",
      "Si votre invitation a expiré, demandez-en une nouvelle à " + inviteur + ".",
  };
  std::string message;
  for (const auto& ligne : lignes) {
    // The address comparison recognises the first entry, so line breaks go only between lines and
    // the message neither starts nor ends with one.
    if (&ligne != &lignes[0]) message += '\n';
    message += ligne;
  }
  return message;
}

}  // namespace natavia::equipe
