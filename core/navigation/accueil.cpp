/*
 * Assembles the home screen as one JSON object from the stored identity, the connected account and
 * the record counters. It walks the module definitions once, building the quick-access entries and
 * the total together, so the total is the sum of the numbers shown. The role then supplies a label
 * and decides, with the total, whether examples are offered.
 */
#include "core/navigation/accueil.h"

#include <algorithm>
#include <string>

#include "core/equipe/roles.h"
#include "core/format/pays.h"
#include "core/lecture/membres.h"
#include "core/modules/modules.h"
#include "core/structure/structure.h"

namespace natavia::navigation {

namespace {

using json = nlohmann::json;
using lecture::texteDe;

// Un compteur absent, négatif ou qui n'est pas un entier compte zéro.
long long nombreDe(const json& compteurs, const std::string& moduleId) {
  if (!compteurs.is_object()) return 0;
  const auto it = compteurs.find(moduleId);
  if (it == compteurs.end() || !it->is_number_integer()) return 0;
  // With counters {"module1": 3, "module2": -2, "module3": "7"}, the three modules give 3, 0 and
  // 0, so bad data never lowers the total.
  return std::max(0LL, it->get<long long>());
}

}  // namespace

json tableauDeBord(const ContexteAccueil& c) {
  // Merging with the defaults comes first because the country, currency and organisation name are
  // all read from the merged result.
  const json structure = structure::fusionnerStructure(c.structure);
  const std::string role = texteDe(c.compte, "role");
  const std::string nomComplet = texteDe(c.compte, "nom_complet");

  long long total = 0;
  json accesRapide = json::array();
  for (const auto& m : modules::definitionsModules()) {
    const long long nombre = nombreDe(c.compteurs, m.id);
    total += nombre;
    accesRapide.push_back(
        {{"moduleId", m.id}, {"nom", m.nom}, {"nomCourt", m.nomCourt}, {"icone", m.icone}, {"nombre", nombre}});
  }

  json indicateurs = json::array(
      {{{"libelle", "Total enregistrements"}, {"valeur", std::to_string(total)}},
       {{"libelle", "Modules intégrés"}, {"valeur", std::to_string(modules::definitionsModules().size())}}});
  // enLigne is read only for a secondary device; on the main one it has no effect.
  if (c.secondaire)
    indicateurs.push_back(
        {{"libelle", "Mode collaborateur"}, {"valeur", c.enLigne ? "Wi-Fi synchronisé" : "Hors ligne"}});

  const format::Pays pays = format::paysDuCode(texteDe(structure, "paysCode"));
  // The currency shown comes from the identity, not from the country found by its code. Examples
  // are offered only on the main device, with a total of 0 and a role allowed to write; one
  // counted record is enough to hide the offer.
  return {{"titre", "Tableau de bord — " + texteDe(structure, "nomOrganisme")},
          {"nomComplet", nomComplet},
          {"puces", json::array({pays.nom + " · " + texteDe(structure, "devise"),
                                 nomComplet + " (" + equipe::libelleRole(role) + ")"})},
          {"total", total},
          {"afficherExemples", !c.secondaire && total == 0 && equipe::droitsDuRole(role).peutEcrire},
          {"indicateurs", std::move(indicateurs)},
          {"accesRapide", std::move(accesRapide)}};
}

}  // namespace natavia::navigation
