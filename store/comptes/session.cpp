#include "store/comptes/session.h"

namespace natavia::comptes {

std::optional<std::string> Session::idCompte() const {
  std::lock_guard garde(verrou_);
  return idCompte_;
}

std::string Session::raison() const {
  std::lock_guard garde(verrou_);
  return raison_;
}

void Session::ouvrir(std::string idCompte) {
  std::lock_guard garde(verrou_);
  idCompte_ = std::move(idCompte);
  raison_.clear();
}

void Session::fermer(std::string raison) {
  std::lock_guard garde(verrou_);
  idCompte_.reset();
  raison_ = std::move(raison);
}

}  // namespace natavia::comptes
