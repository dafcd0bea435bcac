/*
 * Answers the access requests of collaborators against the state held in EtatServeur: joining by
 * invitation, login, session control and logout. rejoindre reserves an invitation and returns the
 * account's profile, then connecter checks the hashes, marks the invitation as used and opens a
 * session that controlerSession later checks by its token. Changes to accounts and invitations go
 * through changerEquipe, which also queues them in operationsEquipe. The last value of a
 * ReponseApi says whether the state must be saved.
 */
#include "core/wifi/acces.h"
#include "core/lecture/membres.h"

#include <algorithm>

#include "core/equipe/changements_equipe.h"
#include "core/texte/casse.h"
#include "core/texte/secrets.h"

namespace natavia::wifi {

namespace {

using lecture::entierDe;
using lecture::texteDe;
using lecture::vraiDe;

std::string minuscules(const std::string& t) { return texte::enMinuscules(t); }

// Returns -1 for anything but a hexadecimal digit, which lets decoderComposant keep a malformed
// "%" as plain text.
int valeurHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string decoderComposant(const std::string& brut) {
  std::string octets;
  for (std::size_t i = 0; i < brut.size(); ++i) {
    // "%C3%A9" becomes the two bytes of "é", while an incomplete "%4" at the end stays as it is.
    if (brut[i] == '+') {
      octets += ' ';
    } else if (brut[i] == '%' && i + 2 < brut.size() && valeurHex(brut[i + 1]) >= 0 && valeurHex(brut[i + 2]) >= 0) {
      octets += static_cast<char>(valeurHex(brut[i + 1]) * 16 + valeurHex(brut[i + 2]));
      i += 2;
    } else {
      octets += brut[i];
    }
  }
  // Decoded bytes may not form valid UTF-8. The round trip through code points replaces the bad
  // ones with U+FFFD.
  return texte::versUtf8(texte::versPointsDeCode(octets));
}

bool aMotDePasse(const json& compte) { return !texteDe(compte, "mot_de_passe_hash_hex").empty(); }

// The pointer aims inside etat.comptes, so it must not be used after an account is added or
// removed.
json* compteParId(EtatServeur& etat, const std::string& id) {
  for (auto& compte : etat.comptes)
    if (texteDe(compte, "id") == id) return &compte;
  return nullptr;
}

// The identifier must arrive already in lower case, as identifiantDeConnexion gives it: only the
// stored side is converted here.
json* compteParIdentifiant(EtatServeur& etat, const std::string& identifiant) {
  for (auto& compte : etat.comptes)
    if (minuscules(texteDe(compte, "identifiant")) == identifiant) return &compte;
  return nullptr;
}

std::string role(const json& compte) {
  const json& r = lecture::membre(compte, "role");
  return r.is_string() ? r.get<std::string>() : std::string("operateur");
}

// Carries the salt, but only tells whether a password exists, without its hash.
json profilCompte(const json& compte) {
  return {{"ok", true},
          {"identifiant", texteDe(compte, "identifiant")},
          {"nom_complet", texteDe(compte, "nom_complet")},
          {"role", role(compte)},
          {"premier_acces", vraiDe(compte, "premier_acces")},
          {"a_mot_de_passe", aMotDePasse(compte)},
          {"sel_hex", texteDe(compte, "sel_hex")}};
}

// Les 80 premiers caractères (points de code), pas les 80 premiers octets.
std::string libelleAppareil(const json& corps) {
  const json& libelle = lecture::membre(corps, "device_label");
  if (!libelle.is_string()) return "Appareil collaborateur";
  const auto points = texte::versPointsDeCode(libelle.get<std::string>());
  return texte::versUtf8(points.substr(0, 80));
}

// Le changement est appliqué à la copie et gardé pour l'appareil principal ; celui qui ne
// change rien (code déjà réservé) n'est pas gardé. Vrai s'il l'a été.
bool changerEquipe(EtatServeur& etat, json changement) {
  bool change = equipe::appliquerAuxInvitations(etat.invitations, changement);
  // The call stands before "|| change" on purpose. The other way round, short-circuiting would
  // skip the remaining accounts as soon as one change was recorded.
  for (auto& compte : etat.comptes) change = equipe::appliquerAuCompte(compte, changement) || change;
  if (change) etat.operationsEquipe.push_back(std::move(changement));
  return change;
}

}  // namespace

// A refusal does not ask for the state to be saved. A caller that changed something before
// refusing must set sauverEtat itself, as rejoindre does for an expired invitation.
ReponseApi refus(int statut, const std::string& message) {
  return {statut, {{"ok", false}, {"erreur", message}}, false};
}

// Only these two spellings of the prefix are accepted. Anything else gives an empty token, which
// controlerSession refuses as missing.
std::string jetonPorteur(const std::string& authorization) {
  if (authorization.rfind("Bearer ", 0) != 0 && authorization.rfind("bearer ", 0) != 0) return {};
  return texte::rogner(authorization.substr(7));
}

std::string valeurRequete(const std::string& requete, const std::string& cle) {
  std::size_t debut = 0;
  while (debut <= requete.size()) {
    // The split on "&" and "=" comes before decoding, so an encoded "%26" stays inside its value.
    // The last part has no "&", and min then brings npos back to the end of the text.
    const auto fin = std::min(requete.find('&', debut), requete.size());
    const std::string partie = requete.substr(debut, fin - debut);
    const auto egal = partie.find('=');
    // The key is compared undecoded and the first match wins. A key without "=" gives the same
    // empty text as an absent key.
    if (partie.substr(0, egal) == cle)
      return egal == std::string::npos ? "" : decoderComposant(partie.substr(egal + 1));
    debut = fin + 1;
  }
  return {};
}

json vuePubliqueCompte(const json& compte) {
  // Works on a copy, so the stored account keeps its secrets. Any new secret field of an account
  // must be added to this list, since connecter sends this view to the client.
  json vue = compte;
  if (vue.is_object())
    for (const char* secret : {"sel_hex", "pin_hash_hex", "mot_de_passe_hash_hex"}) vue.erase(secret);
  return vue;
}

ReponseApi informations(const EtatServeur& etat) {
  const json& nom = lecture::membre(etat.structure, "nomOrganisme");
  return {200,
          {{"mode_principal", true},
           {"app_nom", etat.appNom},
           {"app_version", etat.appVersion},
           {"structure_nom", nom.is_string() ? nom : json("Mon Entreprise")},
           {"revision", etat.revision}},
          false};
}

ReponseApi selDuCompte(const EtatServeur& etat, const std::string& requete) {
  // Trimmed and lowered like the identifier in connecter, so both find the same account for the
  // same input.
  const std::string identifiant = minuscules(texte::rogner(valeurRequete(requete, "identifiant")));
  for (const auto& compte : etat.comptes) {
    if (minuscules(texteDe(compte, "identifiant")) != identifiant) continue;
    if (!vraiDe(compte, "actif")) return refus(403, "Ce compte a été révoqué par le Propriétaire.");
    return {200,
            {{"ok", true},
             {"sel_hex", texteDe(compte, "sel_hex")},
             {"a_mot_de_passe", aMotDePasse(compte)},
             {"premier_acces", vraiDe(compte, "premier_acces")}},
            false};
  }
  return refus(404, "Identifiant collaborateur introuvable sur l'appareil maître.");
}

ReponseApi rejoindre(EtatServeur& etat, const json& corps, std::int64_t maintenantMs, const std::string& operation) {
  const std::string code = texte::rogner(texteDe(corps, "code"));
  json* invitation = nullptr;
  for (auto& candidate : etat.invitations)
    if (texteDe(candidate, "code") == code) {
      // Points into etat.invitations, which changerEquipe hands over whole to be modified. What is
      // needed later is therefore copied out first, and the pointer is not used after that call.
      invitation = &candidate;
      break;
    }
  if (!invitation) return refus(404, "Code d'invitation introuvable sur l'appareil maître.");
  const std::string statut = texteDe(*invitation, "statut");
  if (statut == "consommee") return refus(400, "Cette invitation a déjà été utilisée.");
  if (statut == "annulee") return refus(400, "Cette invitation a été annulée.");
  const std::int64_t expire = entierDe(*invitation, "expire_le_ms", 0);
  // An expiry of 0 means no limit, and the exact expiry millisecond is still accepted.
  if (expire > 0 && expire < maintenantMs) {
    auto r = refus(400, "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.");
    // The refusal also records the new status, so the state may need saving despite the 400.
    r.sauverEtat = changerEquipe(etat, equipe::changementStatutInvitation(operation, code, "expiree"));
    return r;
  }
  const std::string idCompte = texteDe(*invitation, "collaborateur_id");
  const std::string identifiant = minuscules(texteDe(*invitation, "identifiant"));
  const json* compte = nullptr;
  for (const auto& candidat : etat.comptes)
    if (texteDe(candidat, "id") == idCompte || minuscules(texteDe(candidat, "identifiant")) == identifiant) {
      compte = &candidat;
      break;
    }
  if (!compte) return refus(404, "Compte collaborateur associé introuvable.");
  if (!vraiDe(*compte, "actif")) return refus(403, "Ce compte collaborateur a été révoqué.");
  const json profil = profilCompte(*compte);
  // Reserved, not used up: only a successful connecter marks the invitation "consommee". A
  // reserved code passes the status tests above, so joining can be repeated until the invitation
  // expires.
  return {200, profil, changerEquipe(etat, equipe::changementStatutInvitation(operation, code, "reservee"))};
}

std::string identifiantDeConnexion(const json& corps) {
  return minuscules(texte::rogner(texteDe(corps, "identifiant")));
}

ReponseApi connecter(EtatServeur& etat, const json& corps, const std::string& nouveauJeton, std::int64_t maintenantMs,
                     const std::string& operation) {
  json* compte = compteParIdentifiant(etat, identifiantDeConnexion(corps));
  if (!compte) return refus(401, "Identifiant introuvable sur l'appareil maître.");
  if (!vraiDe(*compte, "actif")) return refus(403, "Ce compte collaborateur a été révoqué par le Propriétaire.");
  const std::string pin = texteDe(corps, "pin_hash_hex");
  // An empty hash is refused first, because it would compare equal to an empty stored one.
  if (pin.empty() || !texte::egauxEnTempsConstant(pin, texteDe(*compte, "pin_hash_hex")))
    return refus(401, "Code PIN incorrect.");
  // The password is asked for only when the account has one; otherwise the PIN is enough.
  if (aMotDePasse(*compte) &&
      !texte::egauxEnTempsConstant(texteDe(corps, "mot_de_passe_hash_hex"), texteDe(*compte, "mot_de_passe_hash_hex")))
    return refus(401, "Mot de passe incorrect.");
  if (vraiDe(*compte, "premier_acces")) {
    const std::string sel = texteDe(corps, "nouveau_sel_hex"), nouveauPin = texteDe(corps, "nouveau_pin_hash_hex"),
                      nouveauMdp = texteDe(corps, "nouveau_mdp_hash_hex");
    // All three new values are required together, and this is checked before any change, so a
    // refusal leaves the account untouched.
    if (sel.empty() || nouveauPin.empty() || nouveauMdp.empty())
      return refus(400,
                   "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) et votre "
                   "nouveau PIN à 6 chiffres.");
    // The suffixes keep the two changes of a single login apart: operation "x" gives
    // "x:premier_acces" and "x:invitation". The compte pointer stays usable, as changerEquipe
    // edits the accounts in place.
    changerEquipe(etat,
                  equipe::changementPremierAcces(operation + ":premier_acces", *compte, sel, nouveauPin, nouveauMdp));
  }
  const std::string code = texte::rogner(texteDe(corps, "code_invite"));
  // An unknown invitation code is ignored and does not block the login.
  if (!code.empty() && std::any_of(etat.invitations.begin(), etat.invitations.end(),
                                   [&](const json& i) { return texteDe(i, "code") == code; }))
    changerEquipe(etat, equipe::changementStatutInvitation(operation + ":invitation", code, "consommee"));
  // The name and role are copied as they are at login. expire_le_ms is fixed here, while
  // derniere_activite_ms moves forward with each successful control.
  etat.sessions.push_back({{"token", nouveauJeton},
                           {"compte_id", texteDe(*compte, "id")},
                           {"identifiant", texteDe(*compte, "identifiant")},
                           {"nom_complet", texteDe(*compte, "nom_complet")},
                           {"role", role(*compte)},
                           {"device_label", libelleAppareil(corps)},
                           {"cree_le_ms", maintenantMs},
                           {"derniere_activite_ms", maintenantMs},
                           {"expire_le_ms", maintenantMs + kDureeSessionMs},
                           {"revoquee", false}});
  return {200,
          {{"ok", true},
           {"token", nouveauJeton},
           {"compte", vuePubliqueCompte(*compte)},
           {"structure", etat.structure},
           {"revision", etat.revision}},
          true};
}

std::variant<json, std::string> controlerSession(EtatServeur& etat, const std::string& jeton,
                                                 std::int64_t maintenantMs) {
  // Refused before the search, since an empty token would match a session whose stored token is
  // empty.
  if (jeton.empty()) return std::string("Jeton de session manquant.");
  json* session = nullptr;
  for (auto& candidate : etat.sessions)
    if (texte::egauxEnTempsConstant(texteDe(candidate, "token"), jeton)) {
      session = &candidate;
      break;
    }
  if (!session) return std::string("Session inconnue ou expirée.");
  if (vraiDe(*session, "revoquee")) return std::string("Session révoquée par le Propriétaire.");
  // Unlike for invitations, 0 is no exemption here: a session without an expiry date counts as
  // expired.
  if (entierDe(*session, "expire_le_ms", 0) < maintenantMs) {
    (*session)["revoquee"] = true;
    return std::string("Session expirée (durée maximale de 24 heures atteinte).");
  }
  const std::int64_t inactivite = maintenantMs - entierDe(*session, "derniere_activite_ms", 0);
  // A clock set back gives a negative idle time, taken as 0: last activity at 10000 and now 9000
  // gives -1000, so the session stays open.
  if ((inactivite < 0 ? 0 : inactivite) > kInactiviteSessionMs) {
    (*session)["revoquee"] = true;
    return std::string("Session expirée après 5 minutes d'inactivité.");
  }
  // The account is looked up again at each control, so a deactivation takes effect on sessions
  // already open.
  const json* compte = compteParId(etat, texteDe(*session, "compte_id"));
  if (!compte) return std::string("Compte collaborateur introuvable.");
  if (!vraiDe(*compte, "actif")) {
    (*session)["revoquee"] = true;
    return std::string("Ce compte a été révoqué par le Propriétaire.");
  }
  (*session)["derniere_activite_ms"] = maintenantMs;
  // Returns a full copy, salt and hashes included, so it must go through vuePubliqueCompte before
  // being sent out. Changing the copy does not change the state.
  return *compte;
}

ReponseApi deconnecter(EtatServeur& etat, const std::string& jeton) {
  revoquerSessions(etat, jeton);
  // The answer is the same whether or not the token matched a session, so a repeated logout still
  // succeeds.
  return {200, {{"ok", true}}, true};
}

}  // namespace natavia::wifi
