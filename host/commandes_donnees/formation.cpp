// Commandes de la formation : correction d'une évaluation pour l'apprenant de la session
// (son nom complet), meilleure note gardée dans la table `formation` ; compte des fiches
// d'entraînement. Les résultats de formation ne sont ni journalisés ni partagés en Wi-Fi.
#include "core/api/arguments.h"
#include "core/formation/resultats.h"
#include "core/modules/regles_auto.h"
#include "host/commandes_donnees/commandes_donnees.h"
#include "host/contexte.h"

namespace natavia::hote {

Reponse evaluerModule(Contexte& contexte, const json& a, const Utilisateur& u) {
  const auto& module = noyau::arguments::module(a);
  const auto maintenant = noyau::arguments::maintenant(a);
  auto& m = *contexte.magasin;
  // Lecture et écriture dans une transaction : deux envois simultanés ne perdent pas la meilleure note.
  return m.enTransaction([&]() -> Reponse {
    auto stockee = m.lireDocument("formation", formation::idResultat(u.nomComplet, module.id));
    if (!stockee) return stockee.echec();
    const formation::Correction c =
        formation::corrigerEvaluation(module, a.at("reponses"), formation::lireResultat(stockee->value_or(json())),
                                      u.nomComplet, modules::dateDuJour(maintenant), maintenant.ms);
    if (c.complete) {
      if (auto r = m.ecrireDocument("formation", c.fiche); !r) return r.echec();
    }
    return json{{"complete", c.complete}, {"bonnes", c.bonnes}, {"note", c.note}, {"message", c.message}};
  });
}

Reponse compterFichesFormation(Contexte& contexte, const json&, const Utilisateur&) {
  auto compteurs = contexte.magasin->compterFiches(true);
  if (!compteurs) return compteurs.echec();
  return std::move(compteurs).valeur();
}

}  // namespace natavia::hote
