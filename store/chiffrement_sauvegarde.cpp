#include "store/chiffrement_sauvegarde.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/api/lecture_json.h"
#include "core/sauvegarde/charge.h"
#include "crypto/aleatoire.h"
#include "crypto/chiffrement.h"
#include "crypto/derivation.h"

namespace natavia::magasin {

std::optional<std::string> chiffrerSauvegarde(const std::string& chargeCompacte, const std::string& phrase,
                                              unsigned iterations) {
  auto sel = crypto::octetsAleatoires(sauvegarde::kTailleSel);
  auto iv = crypto::octetsAleatoires(sauvegarde::kTailleIv);
  if (!sel || !iv) return std::nullopt;
  auto cle = crypto::deriverCleAes(phrase, *sel, iterations);
  if (!cle) return std::nullopt;
  crypto::IvGcm ivGcm{};
  std::copy(iv->begin(), iv->end(), ivGcm.begin());
  auto donnees = crypto::chiffrerAesGcm(
      *cle, ivGcm, std::span(reinterpret_cast<const std::uint8_t*>(chargeCompacte.data()), chargeCompacte.size()));
  if (!donnees) return std::nullopt;
  return sauvegarde::ecrireEnveloppe({iterations, std::move(*sel), std::move(*iv), std::move(*donnees)});
}

std::optional<nlohmann::json> dechiffrerSauvegarde(const std::string& contenu, const std::string& phrase) {
  if (contenu.size() > sauvegarde::kTailleMaxFichier) return std::nullopt;
  auto enveloppe = sauvegarde::lireEnveloppe(contenu);
  if (!enveloppe) return std::nullopt;
  auto cle = crypto::deriverCleAes(phrase, enveloppe->sel, enveloppe->iterations);
  if (!cle) return std::nullopt;
  crypto::IvGcm iv{};
  std::copy(enveloppe->iv.begin(), enveloppe->iv.end(), iv.begin());
  auto clair = crypto::dechiffrerAesGcm(*cle, iv, enveloppe->donnees);
  if (!clair) return std::nullopt;
  auto charge = noyau::lireJson(std::string_view(reinterpret_cast<const char*>(clair->data()), clair->size()));
  if (!charge.ok()) return std::nullopt;
  return std::move(charge.valeur);
}

}  // namespace natavia::magasin
