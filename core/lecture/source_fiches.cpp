/*
 * Reads records in either shape by index. The constructor sets lignes_ for a well-formed table,
 * and that pointer picks the branch later reads take. An Acces carries both column and key name,
 * so valeur can use it on either branch. The input JSON is referenced, not copied, and must
 * outlive this object.
 */
#include "core/lecture/source_fiches.h"

namespace natavia::lecture {

using json = nlohmann::json;

SourceFiches::SourceFiches(const json& fiches) : fiches_(fiches) {
  if (!fiches.is_object()) return;
  const auto cles = fiches.find("cles");
  const auto lignes = fiches.find("lignes");
  if (cles == fiches.end() || lignes == fiches.end() || !cles->is_array() || !lignes->is_array()) return;
  lignes_ = &*lignes;
  // A key that is not text still takes a slot, so later columns keep their index: ["a", 3, "b"]
  // puts b in column 2.
  for (const auto& cle : *cles) cles_.push_back(cle.is_string() ? cle.get<std::string>() : std::string());
}

std::size_t SourceFiches::taille() const {
  if (lignes_) return lignes_->size();
  return fiches_.is_array() ? fiches_.size() : 0;
}

Acces SourceFiches::acces(std::string_view cle) const {
  Acces a{std::string(cle)};
  for (std::size_t k = 0; lignes_ && k < cles_.size() && a.colonne == kSansColonne; ++k)
    if (cles_[k] == cle) a.colonne = k;
  return a;
}

std::vector<Acces> SourceFiches::acces(const std::vector<std::string>& cles) const {
  std::vector<Acces> liste;
  liste.reserve(cles.size());
  for (const auto& cle : cles) liste.push_back(acces(cle));
  return liste;
}

const json* SourceFiches::valeur(std::size_t i, const Acces& a) const {
  if (lignes_) {
    // The index is not checked, so callers stay below taille().
    const json& ligne = (*lignes_)[i];
    // A row shorter than the key list counts as missing its last values.
    if (a.colonne == kSansColonne || !ligne.is_array() || a.colonne >= ligne.size()) return nullptr;
    return &ligne[a.colonne];
  }
  const json& fiche = fiches_[i];
  if (!fiche.is_object()) return nullptr;
  const auto trouve = fiche.find(a.cle);
  return trouve == fiche.end() ? nullptr : &*trouve;
}

std::vector<std::string> SourceFiches::cles(std::size_t i) const {
  if (lignes_) return cles_;
  std::vector<std::string> cles;
  if (fiches_[i].is_object())
    for (const auto& element : fiches_[i].items()) cles.push_back(element.key());
  return cles;
}

const std::string& texteDe(const json* valeur) {
  static const std::string vide;
  return valeur && valeur->is_string() ? valeur->get_ref<const std::string&>() : vide;
}

bool vrai(const json* valeur) { return valeur && valeur->is_boolean() && valeur->get<bool>(); }

}  // namespace natavia::lecture
