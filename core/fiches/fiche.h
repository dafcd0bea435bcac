// Règles pures d'un enregistrement de fiche : identifiants retenus, rejeu d'une
// opération, construction de la fiche stockée et texte de son entrée de journal.
// Le magasin natif et le magasin d'entraînement d'un navigateur les partagent ;
// l'heure et les identifiants neufs sont fournis par l'appelant.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/echec/resultat.h"

namespace natavia::fiches {

using json = nlohmann::json;

// Valeur du champ quand c'est un texte non vide ; sinon l'appelant tire un UUID neuf.
std::optional<std::string> texteNonVide(const json& fiche, const char* cle);

// Vrai quand la fiche stockée porte déjà cet identifiant d'opération : rejouer
// une opération ne doit rien changer.
bool estRejeu(const json& stockee, const std::string& opUuid);

// Un enregistrement ne traverse pas la frontière entre fiches réelles (journalisées)
// et fiches de formation (sans journal) : sinon un Echec conflit. `stockee` vaut null
// quand aucune fiche n'existe.
Statut controlerMelangeFormation(const json& stockee, bool formation);

// Version stockée (0 si absente ou illisible).
std::int64_t versionDe(const json& fiche);

// Fiche à écrire, la même règle sur l'appareil principal, le serveur Wi-Fi et un
// appareil secondaire : champs stockés, recouverts par les champs reçus, puis id,
// op_uuid, cree_le conservé (jamais celui reçu), modifie_le et est_formation. Version :
// 1 pour une fiche nouvelle, sinon la plus grande de la version stockée et de la version
// de départ de l'appareil qui écrit (`versionBase`), plus 1. `stockee` vaut null quand
// aucune fiche n'existe.
json construireFiche(const json& stockee, const json& entrante, const std::string& id, const std::string& opUuid,
                     const std::string& maintenant, bool formation,
                     std::optional<std::int64_t> versionBase = std::nullopt);

// Entrée de journal d'un enregistrement hors formation.
std::string actionEnregistrement(bool existait);                          // "CREATION" ou "MODIFICATION"
std::string cibleFiche(const std::string& table, const std::string& id);  // "<table>:<id>"
std::string detailsVersion(std::int64_t version);                         // "version=<n>"
std::string detailsNombre(std::size_t nombre);                            // "nb=<n>"

}  // namespace natavia::fiches
