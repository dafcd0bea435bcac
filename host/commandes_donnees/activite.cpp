// Activité mensuelle calculée ici, à côté du magasin : seules les clés lues par les
// indicateurs sortent de SQLite, et la page ne reçoit que le résultat.
#include "core/activite/activite.h"
#include "core/activite/indicateurs_mensuels.h"
#include "core/modules/modules.h"
#include "host/commandes_donnees/commandes_donnees.h"
#include "host/contexte.h"

namespace natavia::hote {

Reponse activiteMensuelle(Contexte& contexte, const json& a, const Utilisateur&) {
  const activite::DemandeActivite demande = activite::lireDemandeActivite(a);
  magasin::Magasin& m = *contexte.magasin;
  // Un seul instantané : une fiche enregistrée pendant la lecture ne compte pas à moitié.
  auto tables = m.enLecture([&]() -> Resultat<json> {
    json t = json::object();
    for (const auto& module : modules::definitionsModules()) {
      auto colonnes = m.lireColonnes(module.table, activite::clesActivite(module.id));
      if (!colonnes) return colonnes.echec();
      t[module.id] = std::move(*colonnes);
    }
    return t;
  });
  if (!tables) return tables.echec();
  return activite::activiteMensuelle(*tables, demande);
}

}  // namespace natavia::hote
