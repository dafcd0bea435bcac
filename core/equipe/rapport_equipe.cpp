/*
 * Assembles the description of the team access document: titles, file name, headings and one row
 * per account. The rows are derived from the same function as the accounts table, so labels and
 * statuses read alike in both.
 */
#include "core/equipe/rapport_equipe.h"

#include "core/equipe/collaborateurs.h"
#include "core/lecture/membres.h"
#include "core/produit/constantes.h"
#include "core/structure/structure.h"
#include "core/texte/casse.h"

namespace natavia::equipe {

nlohmann::json rapportEquipe(const nlohmann::json& comptes, const nlohmann::json& etatWifi,
                             const nlohmann::json& structure, const std::string& dateDocument,
                             const std::string& orientation) {
  // The type test comes first because value() throws on JSON that is not an object; a null state
  // therefore reads as a stopped server.
  const bool actif = etatWifi.is_object() && etatWifi.value("actif", false) == true;
  const std::string urlBase = lecture::texteDe(etatWifi, "url_base");
  nlohmann::json lignes = nlohmann::json::array();
  // The five cells follow the order of "entetes" and "alignements" below; adding or moving a
  // column means changing all three together. Only the badge texts are kept, not their colours.
  for (const auto& ligne : lignesComptes(comptes))
    lignes.push_back(
        {ligne["identifiant"], ligne["nom"], ligne["role"], ligne["premierAcces"]["texte"], ligne["statut"]["texte"]});
  return {{"titre", "État des accès d'équipe & partage Wi-Fi local"},
          {"sousTitre", actif ? "Serveur Wi-Fi actif : " + urlBase : std::string("Serveur Wi-Fi local arrêté")},
          {"reference", std::string("EQP-") + produit::kAbreviation},
          {"dateDocument", dateDocument},
          {"structure", structure::fusionnerStructure(structure)},
          {"orientation", orientation == "landscape" ? "landscape" : "portrait"},
          {"nomFichierBase", "Equipe-WiFi-" + texte::enMinuscules(produit::kAbreviation)},
          {"entetes", {"Identifiant", "Nom complet", "Rôle", "Premier accès", "Statut"}},
          {"lignes", std::move(lignes)},
          {"alignements", {"left", "left", "center", "center", "center"}},
          {"signable", true}};
}

}  // namespace natavia::equipe
