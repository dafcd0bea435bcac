// Fiches reçues sous l'une de leurs deux formes : liste d'objets, ou table
// {cles, lignes} (une ligne de valeurs par fiche, dans l'ordre des clés), plus
// courte à lire. Une clé est cherchée une fois pour toutes les fiches.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace natavia::lecture {

inline constexpr std::size_t kSansColonne = static_cast<std::size_t>(-1);

// Clé cherchée une fois : sa colonne dans une table, son nom dans des objets.
struct Acces {
  std::string cle;
  std::size_t colonne = kSansColonne;
};

class SourceFiches {
 public:
  // Ni liste ni table : aucune fiche.
  explicit SourceFiches(const nlohmann::json& fiches);

  std::size_t taille() const;
  // Une table donne les mêmes clés à toutes ses fiches.
  bool clesCommunes() const { return lignes_ != nullptr; }

  Acces acces(std::string_view cle) const;  // la première colonne de ce nom
  std::vector<Acces> acces(const std::vector<std::string>& cles) const;

  // La valeur de la fiche i, sans copie ; nullptr quand elle manque.
  const nlohmann::json* valeur(std::size_t i, const Acces& a) const;

  // Les clés présentes de la fiche, dans son ordre.
  std::vector<std::string> cles(std::size_t i) const;

  // Chaque valeur de la fiche i, dans son ordre.
  template <class F>
  void pourChaqueValeur(std::size_t i, F&& f) const {
    const nlohmann::json& fiche = lignes_ ? (*lignes_)[i] : fiches_[i];
    if (lignes_ ? fiche.is_array() : fiche.is_object())
      for (const auto& v : fiche) f(v);
  }

 private:
  const nlohmann::json& fiches_;
  const nlohmann::json* lignes_ = nullptr;
  std::vector<std::string> cles_;
};

// Le texte de la valeur ; "" si elle manque ou n'est pas un texte.
const std::string& texteDe(const nlohmann::json* valeur);
// Vrai seulement pour le booléen true.
bool vrai(const nlohmann::json* valeur);

}  // namespace natavia::lecture
