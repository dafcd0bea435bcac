#include "core/sauvegarde/enveloppe.h"

#include <array>
#include <nlohmann/json.hpp>

namespace natavia::sauvegarde {

namespace {

using json = nlohmann::json;

void ecrireOctets(std::string& sortie, const char* cle, const std::vector<std::uint8_t>& octets, bool dernier) {
  static const auto kNombres = [] {
    std::array<std::string, 256> textes;
    for (int i = 0; i < 256; ++i) textes[static_cast<std::size_t>(i)] = std::to_string(i);
    return textes;
  }();
  sortie.append("  \"").append(cle).append("\": [");
  for (std::size_t i = 0; i < octets.size(); ++i) {
    sortie.append(i == 0 ? "\n    " : ",\n    ").append(kNombres[octets[i]]);
  }
  sortie.append(octets.empty() ? "]" : "\n  ]").append(dernier ? "\n" : ",\n");
}

// Suit la profondeur et ne garde que les clés de premier niveau utiles ; tout
// écart à la forme attendue arrête la lecture.
class LecteurEnveloppe final : public nlohmann::json_sax<json> {
 public:
  Enveloppe enveloppe;
  bool iterationsVues = false;

  bool null() override { return valeurSimple(true); }
  bool boolean(bool) override { return valeurSimple(false); }
  bool number_integer(number_integer_t valeur) override {
    if (valeur < 0) return valeurSimple(false);
    return number_unsigned(static_cast<number_unsigned_t>(valeur));
  }
  bool number_unsigned(number_unsigned_t valeur) override {
    if (collecte_ && profondeur_ == 2) {
      if (valeur > 255) return false;
      collecte_->push_back(static_cast<std::uint8_t>(valeur));
      return true;
    }
    if (cleIterations()) {
      if (valeur > kIterationsMax) return false;
      enveloppe.iterations = valeur == 0 ? kIterations : static_cast<unsigned>(valeur);
      return true;
    }
    return valeurSimple(false);
  }
  bool number_float(number_float_t, const string_t&) override { return valeurSimple(false); }
  bool string(string_t&) override { return valeurSimple(false); }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override {
    if (collecte_) return false;
    if (profondeur_ == 0) objetRacine_ = true;
    if (profondeur_ == 1 && (cleIterations() || estCleOctets())) return false;
    ++profondeur_;
    return true;
  }
  bool key(string_t& cle) override {
    if (profondeur_ == 1) cle_ = cle;
    return true;
  }
  bool end_object() override {
    --profondeur_;
    return true;
  }
  bool start_array(std::size_t) override {
    if (profondeur_ == 0 || collecte_) return false;
    if (profondeur_ == 1 && cleIterations()) return false;
    if (profondeur_ == 1 && estCleOctets()) {
      collecte_ = cle_ == "sel" ? &enveloppe.sel : cle_ == "iv" ? &enveloppe.iv : &enveloppe.donnees;
      collecte_->clear();
    }
    ++profondeur_;
    return true;
  }
  bool end_array() override {
    --profondeur_;
    if (profondeur_ == 1) collecte_ = nullptr;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

  bool racineObjet() const { return objetRacine_; }

 private:
  bool cleIterations() const { return profondeur_ == 1 && cle_ == "iterations"; }
  bool estCleOctets() const { return cle_ == "sel" || cle_ == "iv" || cle_ == "donnees"; }
  // null vaut un nombre d'itérations absent ; toute autre valeur simple est refusée
  // dans un tableau d'octets ou pour les itérations.
  bool valeurSimple(bool estNull) {
    if (profondeur_ == 0 || collecte_) return false;
    if (cleIterations()) return estNull;
    if (profondeur_ == 1 && estCleOctets()) return false;
    return true;
  }

  int profondeur_ = 0;
  bool objetRacine_ = false;
  std::string cle_;
  std::vector<std::uint8_t>* collecte_ = nullptr;
};

}  // namespace

std::string ecrireEnveloppe(const Enveloppe& e) {
  std::string sortie;
  sortie.reserve(160 + (e.sel.size() + e.iv.size() + e.donnees.size()) * 9);
  sortie.append("{\n  \"version\": 1,\n  \"algorithme\": \"AES-256-GCM\",\n  \"kdf\": \"PBKDF2-SHA-256\",\n");
  sortie.append("  \"iterations\": ").append(std::to_string(e.iterations)).append(",\n");
  ecrireOctets(sortie, "sel", e.sel, false);
  ecrireOctets(sortie, "iv", e.iv, false);
  ecrireOctets(sortie, "donnees", e.donnees, true);
  sortie.append("}");
  return sortie;
}

std::optional<Enveloppe> lireEnveloppe(std::string_view texte) {
  LecteurEnveloppe lecteur;
  const bool lu = json::sax_parse(texte.begin(), texte.end(), &lecteur, nlohmann::detail::input_format_t::json, true);
  if (!lu || !lecteur.racineObjet()) return std::nullopt;
  Enveloppe& e = lecteur.enveloppe;
  if (e.sel.size() != kTailleSel || e.iv.size() != kTailleIv || e.donnees.size() < kTailleEtiquette)
    return std::nullopt;
  return std::move(e);
}

}  // namespace natavia::sauvegarde
