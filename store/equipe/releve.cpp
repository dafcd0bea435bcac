#include "store/equipe/releve.h"

#include "core/equipe/changements_equipe.h"
#include "core/fiches/operation.h"
#include "core/lecture/membres.h"
#include "store/equipe/equipe.h"

namespace natavia::equipe_magasin {

namespace {

using lecture::texteDe;

// Un changement qui ne passera jamais (table ou fiche refusée) est écarté ; une panne du
// magasin ou du disque annule le relevé.
bool refusDefinitif(const Echec& echec) {
  return echec.genre == Genre::ArgumentInvalide || echec.genre == Genre::Introuvable || echec.genre == Genre::Conflit;
}

// Une mutation d'un appareil secondaire, par les opérations de fiches. Vrai si une fiche a changé.
Resultat<bool> stockerMutation(magasin::Magasin& magasin, const json& mutation) {
  const auto lue = fiches::lireOperation(mutation);
  if (!lue) return false;
  std::string auteur = texteDe(mutation, "utilisateur");
  if (auteur.empty()) auteur = "collab_wifi";
  if (lue->suppression) {
    auto r = magasin.supprimerFiches(lue->table, {lue->id}, auteur);
    if (!r) return r.echec();
    return true;
  }
  json aStocker = *lue->fiche;
  aStocker["op_uuid"] = texteDe(mutation, "op_uuid");
  const json& base = lecture::membre(mutation, "base_version");
  const auto versionBase =
      base.is_number_integer() ? std::optional<std::int64_t>(base.get<std::int64_t>()) : std::nullopt;
  auto r = magasin.enregistrerFiche(lue->table, aStocker, auteur, false, versionBase);
  if (!r) return r.echec();
  return true;
}

// Un changement d'équipe, champ par champ sur le compte ou les invitations qu'il nomme.
Resultat<bool> stockerChangementEquipe(magasin::Magasin& magasin, const json& changement) {
  const std::string idCompte = equipe::compteDuChangement(changement);
  if (!idCompte.empty()) {
    auto compte = magasin.lireDocument("comptes", idCompte);
    if (!compte) return compte.echec();
    if (!*compte || !equipe::appliquerAuCompte(**compte, changement)) return false;
    if (auto r = magasin.ecrireDocument("comptes", **compte); !r) return r.echec();
    return true;
  }
  auto invitations = lireInvitations(magasin);
  if (!invitations) return invitations.echec();
  if (!equipe::appliquerAuxInvitations(*invitations, changement)) return false;
  if (auto r = magasin.ecrireMeta(kCleInvitations, *invitations); !r) return r.echec();
  return true;
}

// Applique une opération reçue une seule fois : déjà notée, elle ne réécrit rien ; sinon
// son changement et sa note vont ensemble. Vrai si le magasin a changé.
template <class Stocker>
Resultat<bool> appliquerUneFois(magasin::Magasin& magasin, const std::string& op, Stocker&& stocker) {
  return magasin.enTransaction([&]() -> Resultat<bool> {
    auto deja = magasin.operationAppliquee(op);
    if (!deja) return deja.echec();
    if (*deja) return false;
    auto fait = magasin.enTransaction(stocker);
    if (!fait && !refusDefinitif(fait.echec())) return fait.echec();
    if (auto r = magasin.noterOperationAppliquee(op); !r) return r.echec();
    return fait && *fait;
  });
}

}  // namespace

BilanReleve appliquerReleve(magasin::Magasin& magasin, const json& releve) {
  BilanReleve bilan;
  const json& mutations = lecture::membre(releve, "mutations");
  const json& changements = lecture::membre(releve, "operations_equipe");
  const auto vide = [](const json& file) { return !file.is_array() || file.empty(); };
  if (vide(mutations) && vide(changements)) return bilan;
  json enAttente = json::array();
  // Tout le relevé en une transaction : une seule synchronisation du disque.
  auto fait = magasin.enTransaction([&]() -> Statut {
    for (const json* file : {&mutations, &changements}) {
      if (!file->is_array()) continue;
      const bool fiches = file == &mutations;
      for (const auto& entree : *file) {
        const std::string op = texteDe(entree, "op_uuid");
        if (op.empty()) continue;
        enAttente.push_back(op);
        auto change = fiches ? appliquerUneFois(magasin, op, [&] { return stockerMutation(magasin, entree); })
                             : appliquerUneFois(magasin, op, [&] { return stockerChangementEquipe(magasin, entree); });
        if (!change) return change.echec();
        (fiches ? bilan.fichesChangees : bilan.equipeChangee) |= *change;
        bilan.acquittees.push_back(op);
        if (const auto lue = fiches::lireOperation(entree))
          bilan.fichesVisees.push_back({{"table", lue->table}, {"id", lue->id}});
      }
    }
    return magasin.oublierOperationsAppliquees(enAttente, kOperationsRecuesGardees);
  });
  if (!fait) {
    bilan = BilanReleve{};
    bilan.interruption = fait.erreur();
  }
  return bilan;
}

}  // namespace natavia::equipe_magasin
