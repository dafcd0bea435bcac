/*
 * Keeps numbered registers alive between calls and hands each request to the one its number names.
 * Public calls hold one mutex while they look up and use a register, so no other call can free it
 * meanwhile. Views and ids leave as values, not as pointers into a register.
 */
#include "core/liste/listes_preparees.h"

namespace natavia::liste {

std::int64_t ListesPreparees::preparer(const modules::DefinitionModule& m, const nlohmann::json& fiches,
                                       bool formation) {
  // Built before the lock is taken, so a long load does not hold up calls on other lists.
  auto registre = std::make_unique<Registre>(m, fiches, formation);
  std::lock_guard<std::mutex> garde(verrou_);
  while (listes_.size() >= kListesPrepareesMax) listes_.erase(listes_.begin());
  const std::int64_t numero = ++dernier_;
  listes_[numero] = std::move(registre);
  return numero;
}

// Takes no lock itself: the caller must already hold verrou_, which a std::mutex does not let the
// same thread lock twice.
Registre* ListesPreparees::trouver(std::int64_t numero) {
  const auto trouvee = listes_.find(numero);
  return trouvee == listes_.end() ? nullptr : trouvee->second.get();
}

bool ListesPreparees::poser(std::int64_t numero, const nlohmann::json& fiches,
                            const std::vector<std::string>& retirees) {
  std::lock_guard<std::mutex> garde(verrou_);
  Registre* registre = trouver(numero);
  if (!registre) return false;
  // Removals come first, so an id both removed and supplied for this mode ends up present.
  for (const auto& id : retirees) registre->retirer(id);
  registre->poser(fiches);
  return true;
}

std::optional<nlohmann::json> ListesPreparees::vue(std::int64_t numero, const DemandeVue& demande) {
  std::lock_guard<std::mutex> garde(verrou_);
  const Registre* registre = trouver(numero);
  if (!registre) return std::nullopt;
  return composerVue(*registre, registre->fichesMontrees(demande.etat), demande);
}

std::optional<std::vector<std::string>> ListesPreparees::ids(std::int64_t numero, const EtatVue& etat) {
  std::lock_guard<std::mutex> garde(verrou_);
  const Registre* registre = trouver(numero);
  if (!registre) return std::nullopt;
  return registre->idsMontres(etat);
}

void ListesPreparees::liberer(std::int64_t numero) {
  std::lock_guard<std::mutex> garde(verrou_);
  listes_.erase(numero);
}

ListesPreparees& listesPreparees() {
  static ListesPreparees listes;
  return listes;
}

}  // namespace natavia::liste
