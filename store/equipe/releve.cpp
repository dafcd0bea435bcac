#include "store/equipe/releve.h"

#include "core/lecture/membres.h"
#include "store/equipe/equipe.h"

namespace natavia::equipe_magasin {

namespace {

using lecture::texteDe;

// Un changement qui ne passera jamais (table ou fiche refusée) quitte la file ; une
// panne du magasin ou du disque le laisse pour le prochain relevé.
bool refusDefinitif(const Echec& echec) {
  return echec.genre == Genre::ArgumentInvalide || echec.genre == Genre::Introuvable || echec.genre == Genre::Conflit;
}

Statut reprendreEquipe(magasin::Magasin& magasin, const json& releve, bool& changee) {
  const json& comptes = lecture::membre(releve, "comptes_maj");
  if (comptes.is_array())
    for (const auto& compte : comptes) {
      if (!compte.is_object() || texteDe(compte, "id").empty()) continue;
      if (auto r = magasin.ecrireDocument("comptes", compte); !r) return r;
      changee = true;
    }
  const json& invitations = lecture::membre(releve, "invitations_maj");
  if (invitations.is_array()) {
    if (auto r = magasin.ecrireMeta(kCleInvitations, invitations); !r) return r;
    changee = true;
  }
  return {};
}

}  // namespace

BilanReleve appliquerReleve(magasin::Magasin& magasin, const json& releve) {
  BilanReleve bilan;
  if (auto r = reprendreEquipe(magasin, releve, bilan.equipeChangee); !r) bilan.interruption = r.erreur();
  const json& mutations = lecture::membre(releve, "mutations");
  if (!mutations.is_array()) return bilan;
  for (const auto& mutation : mutations) {
    const std::string op = texteDe(mutation, "op_uuid");
    const std::string table = texteDe(mutation, "table");
    const std::string type = texteDe(mutation, "type");
    std::string auteur = texteDe(mutation, "utilisateur");
    if (auteur.empty()) auteur = "collab_wifi";
    Statut fait;
    const json& fiche = lecture::membre(mutation, "record");
    if (type == "upsert" && fiche.is_object() && !table.empty()) {
      json aStocker = fiche;
      if (texteDe(aStocker, "op_uuid").empty() && !op.empty()) aStocker["op_uuid"] = op;
      auto r = magasin.enregistrerFiche(table, aStocker, auteur);
      if (!r) fait = r.echec();
    } else if (type == "delete" && !texteDe(mutation, "id").empty() && !table.empty()) {
      auto r = magasin.supprimerFiches(table, {texteDe(mutation, "id")}, auteur, op);
      if (!r) fait = r.echec();
    }
    if (!fait && !refusDefinitif(fait.echec())) {
      bilan.interruption = fait.erreur();
      return bilan;
    }
    if (fait) bilan.fichesChangees = true;
    if (!op.empty()) bilan.acquittees.push_back(op);
  }
  return bilan;
}

}  // namespace natavia::equipe_magasin
