#include "host/mises_a_jour/reglages_maj.h"

#include <algorithm>
#include <cstdlib>

#include "core/produit/constantes.h"
#include "core/texte/casse.h"

namespace natavia::hote {

namespace {

std::string reglage(const std::optional<std::string>& option, const char* variable) {
  if (option) return *option;
  const char* valeur = std::getenv(variable);
  return valeur ? std::string(valeur) : std::string();
}

}  // namespace

void configurerMisesAJour(ReglagesMaj& reglages, const std::optional<std::string>& site,
                          const std::optional<std::string>& cles) {
  reglages.site = texte::rogner(reglage(site, "NATAVIA_SITE_MAJ"));
  if (reglages.site.empty()) reglages.site = produit::kHoteSiteEditeur;
  const std::string liste = reglage(cles, "NATAVIA_CLES_MAJ");
  std::size_t debut = 0;
  while (debut <= liste.size()) {
    const std::size_t fin = std::min(liste.find(',', debut), liste.size());
    if (auto cle = texte::rogner(std::string_view(liste).substr(debut, fin - debut)); !cle.empty())
      reglages.cles.push_back(cle);
    debut = fin + 1;
  }
}

}  // namespace natavia::hote
