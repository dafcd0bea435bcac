#include "host/commandes_donnees/acces.h"

#include "store/comptes/comptes.h"

namespace natavia::hote {

namespace {

std::string texteDe(const nlohmann::json& compte, const char* cle) {
  auto it = compte.find(cle);
  return (it != compte.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

}  // namespace

Resultat<magasin::Magasin*> magasinOuvert(Contexte& contexte) {
  if (!contexte.magasin) return Echec{Genre::Magasin, "Magasin local indisponible : base de données non ouverte."};
  return contexte.magasin.get();
}

Resultat<Utilisateur> utilisateurConnecte(Contexte& contexte) {
  auto m = magasinOuvert(contexte);
  if (!m) return m.echec();
  auto compte = comptes::compteConnecte(**m, contexte.session);
  if (!compte) return compte.echec();
  if (!*compte) return Echec{Genre::Verrouille, comptes::kMessageSessionVerrouillee};
  const auto& c = **compte;
  return Utilisateur{texteDe(c, "identifiant"), texteDe(c, "role"), equipe::droitsDuRole(texteDe(c, "role"))};
}

}  // namespace natavia::hote
