// Fiches d'exemple : chargement et effacement, sans transaction d'ensemble,
// avec une seule entrée de journal après les écritures.
#include "core/fiches/exemples.h"
#include "core/fiches/fiche.h"
#include "core/modules/modules.h"
#include "store/magasin.h"

namespace natavia::magasin {

// Example ids derive from the module id and a rank starting at 1, so running this again finds the
// stored examples and skips them: with three examples, one of them present, two are written and 2
// is returned. A failure returns at once, before the journal entry.
Resultat<std::size_t> Magasin::genererExemples(const std::string& utilisateur) {
  std::lock_guard garde(verrou_);
  const std::string maintenant = maintenantIso();
  std::size_t crees = 0;
  for (const auto& module : modules::definitionsModules()) {
    const json exemples = modules::exemplesDuModule(module);
    for (std::size_t i = 0; i < exemples.size(); ++i) {
      // Empty covers both an absent row and a row whose text is not a JSON object; either goes on
      // to the write.
      auto existante = lireDocument(module.table, fiches::idExemple(module.id, i + 1));
      if (!existante) return existante.echec();
      if (*existante) continue;
      if (auto r = ecrireDocument(module.table, fiches::ficheExemple(module, i + 1, exemples[i], maintenant)); !r) {
        return r.echec();
      }
      ++crees;
    }
  }
  auto entree = ajouterEntreeJournal(utilisateur, "GENERATION_EXEMPLES", "tous_modules", fiches::detailsNombre(crees));
  if (!entree) return entree.echec();
  return crees;
}

Resultat<std::size_t> Magasin::effacerExemples(const std::string& utilisateur) {
  std::lock_guard garde(verrou_);
  std::size_t effaces = 0;
  for (const auto& module : modules::definitionsModules()) {
    // json_type raises an error on malformed JSON, so CASE tests json_valid first. Only the JSON
    // boolean true matches; a missing key gives NULL and the row stays.
    auto suppression = connexion_.preparer("DELETE FROM \"" + module.table +
                                           "\" WHERE CASE WHEN json_valid(doc) THEN json_type(doc, '$.est_exemple') "
                                           "= 'true' ELSE 0 END;");
    if (!suppression) return suppression.echec();
    if (auto r = suppression->executer(); !r) return r.echec();
    // The counter describes the latest statement on this connection, so it is read before the next
    // DELETE.
    effaces += static_cast<std::size_t>(sqlite3_changes(connexion_.brute()));
  }
  auto entree =
      ajouterEntreeJournal(utilisateur, "EFFACEMENT_EXEMPLES", "tous_modules", fiches::detailsNombre(effaces));
  if (!entree) return entree.echec();
  return effaces;
}

}  // namespace natavia::magasin
