// Résultat d'une opération du magasin : une valeur, ou un message français
// destiné à l'utilisateur. Aucune exception ne traverse les frontières du magasin.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace natavia::magasin {

struct Echec {
  std::string message;
};

// Success is decided by valeur_ holding something, not by erreur_ being empty, so an Echec with an
// empty message still counts as a failure.
template <class T>
class [[nodiscard]] Resultat {
 public:
  // Both constructors are implicit so that a function can return either a plain T or an Echec
  // directly.
  Resultat(T valeur) : valeur_(std::move(valeur)) {}
  Resultat(Echec echec) : erreur_(std::move(echec.message)) {}

  bool ok() const { return valeur_.has_value(); }
  explicit operator bool() const { return ok(); }

  // The accessors don't check for a value: test ok() first, since dereferencing an empty optional
  // is undefined behaviour.
  T& valeur() & { return *valeur_; }
  const T& valeur() const& { return *valeur_; }
  T&& valeur() && { return std::move(*valeur_); }
  T* operator->() { return &*valeur_; }
  const T* operator->() const { return &*valeur_; }
  T& operator*() & { return *valeur_; }
  const T& operator*() const& { return *valeur_; }

  const std::string& erreur() const { return erreur_; }
  Echec echec() const { return Echec{erreur_}; }

 private:
  std::optional<T> valeur_;
  std::string erreur_;
};

// With no value to store, a flag carries the state; it starts true, so returning {} means success.
template <>
class [[nodiscard]] Resultat<void> {
 public:
  Resultat() = default;
  Resultat(Echec echec) : ok_(false), erreur_(std::move(echec.message)) {}

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const std::string& erreur() const { return erreur_; }
  Echec echec() const { return Echec{erreur_}; }

 private:
  bool ok_ = true;
  std::string erreur_;
};

using Statut = Resultat<void>;

}  // namespace natavia::magasin
