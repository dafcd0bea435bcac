// Commandes des préférences de l'utilisateur (thème, densité, brouillons…),
// lues avant toute connexion : elles ne demandent pas de session.
#include "host/commandes_donnees/commandes_donnees.h"
#include "host/contexte.h"

namespace natavia::hote {

Reponse lirePreferences(Contexte& contexte, const json&, const Utilisateur&) {
  auto preferences = contexte.magasin->lirePreferences();
  if (!preferences) return preferences.echec();
  json carte = json::object();
  for (const auto& [cle, valeur] : *preferences) carte[cle] = valeur;
  return json(std::move(carte));
}

Reponse ecrirePreference(Contexte& contexte, const json& a, const Utilisateur&) {
  const auto valeur = a.find("valeur");
  std::optional<std::string> texte;
  if (valeur != a.end() && valeur->is_string()) texte = valeur->get<std::string>();
  auto ecriture = contexte.magasin->ecrirePreference(a.at("cle").get<std::string>(), texte);
  if (!ecriture) return ecriture.echec();
  return json(nullptr);
}

}  // namespace natavia::hote
