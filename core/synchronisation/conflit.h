// Conflit de synchronisation : ce que le dialogue montre côte à côte et la fiche qui
// le règle. Un conflit : {table, id, local, distant, source "paquet" ou "wifi"}.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace natavia::synchronisation {

using json = nlohmann::json;

// Le premier conflit d'une file de `restants` conflits : titre, module, fiche, badge,
// texte, en-têtes des colonnes, lignes {libelle, local, distant, differe} sans les
// sept champs communs, boutons.
json vueConflit(const json& conflit, std::size_t restants);

// Version 1 quand elle manque ou n'est pas un entier positif.
std::int64_t versionAffichee(const json& fiche);

struct Reglement {
  json fiche;           // côté choisi, version au-dessus des deux, op_uuid et modifie_le neufs
  std::string action;   // CONFLIT_RESOLU_LOCAL ou CONFLIT_RESOLU_DISTANT
  std::string cible;    // "<table>:<id>"
  std::string details;  // "version=<n>"
  std::string message;  // "Conflit résolu sur <10 premiers caractères de l'id> (…)."
};

// Vide si le conflit est mal formé (table qui n'est pas un module, côté qui n'est pas
// une fiche de cet id) ou si le choix n'est ni "local" ni "distant".
std::optional<Reglement> reglerConflit(const json& conflit, const std::string& choix, const std::string& opUuid,
                                       const std::string& maintenant);

}  // namespace natavia::synchronisation
