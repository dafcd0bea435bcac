// Instantané d'essai des mesures du serveur Wi-Fi : 10 000 fiches de registre et un
// compte collaborateur connu.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace natavia::mesures {

// The result depends on nombreFiches alone, so two programs asking for the same count measure the
// same content.
inline nlohmann::json instantaneEssai(int nombreFiches) {
  nlohmann::json fiches = nlohmann::json::array();
  for (int i = 0; i < nombreFiches; ++i) {
    const std::string n = std::to_string(i);
    // Fields vary with i at different rhythms: age cycles over 20 values, weight over 1500. Record
    // 1 gets age 21, "Fille" and 2501 g; record 1500 gets age 20, "Garçon" and 2500 g again.
    fiches.push_back({{"id", "fiche-" + n},
                      {"op_uuid", "op-" + n},
                      {"version_enregistrement", 3},
                      {"cree_le", "2026-11-30T08:15:02.123Z"},
                      {"modifie_le", "2026-11-30T09:15:02.123Z"},
                      {"nom_mere", "Mère " + n},
                      {"age_mere", 20 + i % 20},
                      {"date_accouchement", "30/11/2026"},
                      {"heure", "08:15"},
                      {"sexe", i % 2 ? "Fille" : "Garçon"},
                      {"poids_g", 2500 + i % 1500},
                      {"apgar", "9/10"},
                      {"sage_femme", "Awa Diallo"},
                      {"observations", "Accouchement eutocique, mère et enfant en bonne santé."},
                      {"est_exemple", false},
                      {"est_formation", false}});
  }
  // The extra braces around the account make "comptes" an array holding one object, while "tables"
  // stays an object keyed by table name. Moving fiches avoids copying the whole register.
  return {{"app_nom", "ORVANE Natavia"},
          {"structure", {{"nomOrganisme", "Maternité Espoir"}}},
          {"comptes",
           {{{"id", "c1"},
             {"identifiant", "awa"},
             {"nom_complet", "Awa Diallo"},
             {"role", "operateur"},
             {"actif", true},
             {"sel_hex", "5e1"},
             {"pin_hash_hex", "p1"},
             {"mot_de_passe_hash_hex", "m1"},
             {"premier_acces", false}}}},
          {"tables", {{"registre_accouchements", std::move(fiches)}}},
          {"tombstones", nlohmann::json::array()}};
}

// The identifiant and both hashes repeat those of account c1 above; change them on both sides
// together.
inline const nlohmann::json kConnexionEssai = {
    {"identifiant", "awa"}, {"pin_hash_hex", "p1"}, {"mot_de_passe_hash_hex", "m1"}, {"device_label", "mesure"}};

}  // namespace natavia::mesures
