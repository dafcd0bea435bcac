/*
 * Opens an external address through the system only if it starts with one of two fixed https
 * prefixes.
 */
#include "host/fichiers/liens.h"

#include <array>

#include "core/produit/constantes.h"
#include "host/plateforme.h"

namespace natavia::hote {

bool estAdresseAutorisee(const std::string& adresse) {
  const std::array<std::string, 2> prefixes = {
      std::string("https://") + produit::kHoteWhatsApp + "/",
      std::string("https://www.") + produit::kHoteSiteEditeur + "/",
  };
  for (const auto& prefixe : prefixes) {
    if (adresse.compare(0, prefixe.size(), prefixe) == 0 && adresse.size() >= prefixe.size()) return true;
  }
  return false;
}

Statut ouvrirAdresseExterne(const std::string& adresse) {
  if (!estAdresseAutorisee(adresse))
    return Echec{Genre::ArgumentInvalide,
                 "Ouverture refusée : seule l'ouverture volontaire de WhatsApp est autorisée."};
  if (auto ouverte = ouvrirAvecLeSysteme(adresse); !ouverte)
    return Echec{Genre::Interne, "Ouverture externe impossible.", ouverte.erreur()};
  return {};
}

}  // namespace natavia::hote
