/*
 * Builds the next state of a record from the stored and received ones, and supplies the checks
 * around that write. Both checks read op_uuid and est_formation as construireFiche stamped them
 * earlier, so they need the stored record before it is replaced. construireFiche runs neither
 * check itself.
 */
#include "core/fiches/fiche.h"

#include <algorithm>

#include "core/lecture/membres.h"

namespace natavia::fiches {

std::optional<std::string> texteNonVide(const json& fiche, const char* cle) {
  if (!fiche.is_object()) return std::nullopt;
  auto it = fiche.find(cle);
  if (it == fiche.end() || !it->is_string()) return std::nullopt;
  const auto& texte = it->get_ref<const std::string&>();
  if (texte.empty()) return std::nullopt;
  return texte;
}

bool estRejeu(const json& stockee, const std::string& opUuid) {
  // A stored record with a missing or empty op_uuid never counts as a replay, even when opUuid is
  // empty too.
  auto op = texteNonVide(stockee, "op_uuid");
  return op && *op == opUuid;
}

Statut controlerMelangeFormation(const json& stockee, bool formation) {
  if (!stockee.is_object() || lecture::vraiDe(stockee, "est_formation") == formation) return {};
  return Echec{Genre::Conflit,
               formation ? "Enregistrement refusé : une fiche réelle ne peut pas être modifiée en mode formation."
                         : "Enregistrement refusé : une fiche de formation ne peut pas devenir une fiche réelle."};
}

std::int64_t versionDe(const json& fiche) {
  if (!fiche.is_object()) return 0;
  auto it = fiche.find("version_enregistrement");
  if (it == fiche.end() || !it->is_number()) return 0;
  // The fraction is dropped: 2.9 reads as 2.
  if (it->is_number_float()) return static_cast<std::int64_t>(it->get<double>());
  return it->get<std::int64_t>();
}

json construireFiche(const json& stockee, const json& entrante, const std::string& id, const std::string& opUuid,
                     const std::string& maintenant, bool formation, std::optional<std::int64_t> versionBase) {
  json fiche = stockee.is_object() ? stockee : json::object();
  if (entrante.is_object()) {
    // The merge is shallow: a received null or nested object replaces the whole stored value,
    // while absent keys keep theirs.
    for (auto it = entrante.begin(); it != entrante.end(); ++it) fiche[it.key()] = it.value();
  }
  // Stamped after the merge, so received values for these keys cannot win.
  fiche["id"] = id;
  fiche["op_uuid"] = opUuid;
  // Stored 3 with base 5 gives 6, with base 2 gives 4; a new record ignores versionBase.
  fiche["version_enregistrement"] =
      stockee.is_object() ? std::max(versionDe(stockee), versionBase.value_or(0)) + 1 : std::int64_t{1};
  const bool dejaCree = stockee.is_object() && stockee.contains("cree_le") && !stockee["cree_le"].is_null();
  fiche["cree_le"] = dejaCree ? stockee["cree_le"] : json(maintenant);
  fiche["modifie_le"] = maintenant;
  fiche["est_formation"] = formation;
  return fiche;
}

std::string actionEnregistrement(bool existait) { return existait ? "MODIFICATION" : "CREATION"; }

std::string cibleFiche(const std::string& table, const std::string& id) { return table + ":" + id; }

std::string detailsVersion(std::int64_t version) { return "version=" + std::to_string(version); }

std::string detailsNombre(std::size_t nombre) { return "nb=" + std::to_string(nombre); }

}  // namespace natavia::fiches
