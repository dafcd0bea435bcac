/*
 * Keeps each built Registre under a number, with the last row order computed for it. One mutex
 * guards the map, the counter and these orders, and vue holds it while composing, so a list cannot
 * be freed during use.
 */
#include "core/liste/listes_preparees.h"

namespace natavia::liste {

std::int64_t ListesPreparees::preparer(const modules::DefinitionModule& m, const nlohmann::json& fiches,
                                       bool formation) {
  // Built before locking, so a long load does not hold up other calls.
  auto registre = std::make_unique<Registre>(m, fiches, formation);
  std::lock_guard<std::mutex> garde(verrou_);
  while (listes_.size() >= kListesPrepareesMax) listes_.erase(listes_.begin());
  const std::int64_t numero = ++dernier_;
  listes_[numero].registre = std::move(registre);
  return numero;
}

std::optional<nlohmann::json> ListesPreparees::vue(std::int64_t numero, const DemandeVue& demande) {
  std::lock_guard<std::mutex> garde(verrou_);
  const auto trouvee = listes_.find(numero);
  if (trouvee == listes_.end()) return std::nullopt;
  Preparee& p = trouvee->second;
  // Scrolling changes the window but not etat, so the order is reused.
  if (!p.etatCalcule || !(*p.etatCalcule == demande.etat)) {
    p.ordre = p.registre->fichesMontrees(demande.etat);
    p.etatCalcule = demande.etat;
  }
  return composerVue(*p.registre, p.ordre, demande);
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
