// Partage WhatsApp : récapitulatif d'une fiche et adresse du lien de discussion.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/modules/modules.h"

namespace natavia::documents {

// "*<organisation> — <objet>*" puis "- <libellé> : <valeur>" pour chaque montant
// et chaque champ renseigné, dans l'ordre de la définition.
std::string recapitulatifWhatsApp(const modules::DefinitionModule& m, const nlohmann::json& fiche,
                                  const nlohmann::json& structure);

// "https://wa.me/<chiffres du numéro, sinon ceux du support>?text=<message encodé>".
std::string adresseWhatsApp(std::string_view message, std::string_view numero);

// Encodage d'un composant d'adresse : tout sauf A–Z a–z 0–9 - _ . ! ~ * ' ( ) en %XX.
std::string encoderComposantUri(std::string_view texte);

}  // namespace natavia::documents
