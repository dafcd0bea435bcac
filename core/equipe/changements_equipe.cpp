/*
 * Builds team changes as JSON and applies them to stored accounts and invitations. The apply
 * functions return true only when they modified something, so replaying a change returns false and
 * leaves the data as it was.
 */
#include "core/equipe/changements_equipe.h"

#include "core/lecture/membres.h"

namespace natavia::equipe {

namespace {

using lecture::texteDe;

// Ranks let a status move forward only. "consommee" and "annulee" share rank 3, so neither
// replaces the other; an unknown status ranks 0 and is never applied.
int rangStatut(const std::string& statut) {
  if (statut == "reservee") return 1;
  if (statut == "expiree") return 2;
  if (statut == "consommee" || statut == "annulee") return 3;
  return 0;
}

// Writes only when the key is missing or differs, and reports whether it wrote.
bool poser(json& objet, const char* cle, const json& valeur) {
  if (objet.contains(cle) && objet[cle] == valeur) return false;
  objet[cle] = valeur;
  return true;
}

}  // namespace

json changementPremierAcces(const std::string& opUuid, const json& compte, const std::string& sel,
                            const std::string& pin, const std::string& motDePasse) {
  return {{"op_uuid", opUuid}, {"type", "premier_acces"}, {"compte_id", texteDe(compte, "id")},
          {"sel_hex", sel},    {"pin_hash_hex", pin},     {"mot_de_passe_hash_hex", motDePasse}};
}

json changementStatutInvitation(const std::string& opUuid, const std::string& code, const std::string& statut) {
  return {{"op_uuid", opUuid}, {"type", "statut_invitation"}, {"code", code}, {"statut", statut}};
}

std::string compteDuChangement(const json& changement) {
  return texteDe(changement, "type") == "premier_acces" ? texteDe(changement, "compte_id") : std::string();
}

bool appliquerAuCompte(json& compte, const json& changement) {
  // The empty test comes first so that an account without an id cannot match a change that names
  // none.
  if (!compte.is_object() || compteDuChangement(changement).empty() ||
      texteDe(compte, "id") != compteDuChangement(changement))
    return false;
  bool change = false;
  // poser stands left of "||" here and below: on the right, short-circuiting would skip the
  // remaining writes after the first modification.
  for (const char* cle : {"sel_hex", "pin_hash_hex", "mot_de_passe_hash_hex"})
    change = poser(compte, cle, texteDe(changement, cle)) || change;
  return poser(compte, "premier_acces", false) || change;
}

bool appliquerAuxInvitations(json& invitations, const json& changement) {
  if (!invitations.is_array() || texteDe(changement, "type") != "statut_invitation") return false;
  const std::string code = texteDe(changement, "code");
  const std::string statut = texteDe(changement, "statut");
  bool change = false;
  // Updates every invitation with this code whose rank is strictly lower: "reservee" (1) becomes
  // "expiree" (2), but a late "reservee" leaves "consommee" (3) alone.
  for (auto& invitation : invitations)
    if (invitation.is_object() && texteDe(invitation, "code") == code &&
        rangStatut(statut) > rangStatut(texteDe(invitation, "statut"))) {
      invitation["statut"] = statut;
      change = true;
    }
  return change;
}

}  // namespace natavia::equipe
