/*
 * Keeps the connected account's id under one mutex; readers get a copy, so nothing refers to it
 * after the unlock.
 */
#include "store/comptes/session.h"

namespace natavia::comptes {

std::optional<std::string> Session::idCompte() const {
  std::lock_guard garde(verrou_);
  return idCompte_;
}

void Session::ouvrir(std::string idCompte) {
  std::lock_guard garde(verrou_);
  idCompte_ = std::move(idCompte);
}

void Session::fermer() {
  std::lock_guard garde(verrou_);
  idCompte_.reset();
}

}  // namespace natavia::comptes
