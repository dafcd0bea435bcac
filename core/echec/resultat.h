// Résultat d'une opération qui peut échouer : une valeur, ou un Echec (genre, message
// français, cause). Aucune exception ne traverse les frontières du magasin ni de l'hôte.
#pragma once

#include <optional>
#include <utility>

#include "core/echec/echec.h"

namespace natavia {

template <class T>
class [[nodiscard]] Resultat {
 public:
  Resultat(T valeur) : valeur_(std::move(valeur)) {}
  Resultat(Echec echec) : echec_(std::move(echec)) {}

  bool ok() const { return valeur_.has_value(); }
  explicit operator bool() const { return ok(); }

  T& valeur() & { return *valeur_; }
  const T& valeur() const& { return *valeur_; }
  T&& valeur() && { return std::move(*valeur_); }
  T* operator->() { return &*valeur_; }
  const T* operator->() const { return &*valeur_; }
  T& operator*() & { return *valeur_; }
  const T& operator*() const& { return *valeur_; }

  const std::string& erreur() const { return echec_.message; }
  const Echec& echec() const { return echec_; }

 private:
  std::optional<T> valeur_;
  Echec echec_;
};

template <>
class [[nodiscard]] Resultat<void> {
 public:
  Resultat() = default;
  Resultat(Echec echec) : ok_(false), echec_(std::move(echec)) {}

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const std::string& erreur() const { return echec_.message; }
  const Echec& echec() const { return echec_; }

 private:
  bool ok_ = true;
  Echec echec_;
};

using Statut = Resultat<void>;

}  // namespace natavia
