/*
 * Chooses the update site and the verification keys at startup. For each one the launch option
 * wins over the environment variable, which wins over the compiled default.
 */
#include "host/mises_a_jour/reglages_maj.h"

#include <algorithm>
#include <cstdlib>

#include "core/mises_a_jour/cles.h"
#include "core/produit/constantes.h"
#include "core/texte/casse.h"
#include "host/mises_a_jour/cles_embarquees.h"

namespace natavia::hote {

namespace {

std::optional<std::string> reglage(const std::optional<std::string>& option, const char* variable) {
  if (option) return option;
  const char* valeur = std::getenv(variable);
  if (!valeur) return std::nullopt;
  return std::string(valeur);
}

std::vector<std::string> listeDeCles(const std::string& liste) {
  std::vector<std::string> cles;
  std::size_t debut = 0;
  while (debut <= liste.size()) {
    // With no comma left, fin becomes the end of the text. "a, b," gives "a" and "b": the empty
    // piece after the last comma is dropped.
    const std::size_t fin = std::min(liste.find(',', debut), liste.size());
    if (auto cle = texte::rogner(std::string_view(liste).substr(debut, fin - debut)); !cle.empty()) cles.push_back(cle);
    debut = fin + 1;
  }
  return cles;
}

}  // namespace

void configurerMisesAJour(ReglagesMaj& reglages, const std::optional<std::string>& site,
                          const std::optional<std::string>& cles) {
  reglages.site = texte::rogner(reglage(site, "NATAVIA_SITE_MAJ").value_or(""));
  if (reglages.site.empty()) reglages.site = produit::kHoteSiteEditeur;
  const auto liste = reglage(cles, "NATAVIA_CLES_MAJ");
  // A list that is given but empty does not fall back to the compiled keys, unlike an empty site:
  // it leaves no key, and controlerManifesteMaj then refuses every manifest.
  reglages.cles = liste ? listeDeCles(*liste) : maj::clesPubliquesPem(clesPublicationPem());
}

}  // namespace natavia::hote
