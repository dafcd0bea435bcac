// Import d'un fichier CSV entier en une commande : le noyau lit et valide les
// lignes, le magasin les écrit par lots transactionnels, chaque refus garde sa ligne.
#include "core/api/arguments.h"
#include "core/csv/csv.h"
#include "host/commandes_donnees/commandes_donnees.h"
#include "host/contexte.h"

namespace natavia::hote {

Reponse importerCsv(Contexte& contexte, const json& a, const Utilisateur& u) {
  const auto& module = noyau::arguments::module(a);
  const auto maintenant = noyau::arguments::maintenant(a);

  const csv::LectureImport lecture = csv::lireImport(module, a.at("texte").get_ref<const std::string&>(), maintenant);
  if (!lecture.ok) return Echec{Genre::ArgumentInvalide, lecture.message};
  auto bilan =
      contexte.magasin->enregistrerFiches(module.table, lecture.fiches, u.identifiant, a.at("formation").get<bool>());
  if (!bilan) return bilan.echec();
  std::vector<std::pair<std::size_t, std::string>> refus;
  json refusJson = json::array();
  for (const auto& [rang, message] : bilan->refus) {
    refus.emplace_back(lecture.lignes[rang], message);
    refusJson.push_back({{"ligne", lecture.lignes[rang]}, {"message", message}});
  }
  return json{{"importees", bilan->enregistrees},
              {"refus", refusJson},
              {"message", csv::bilanImport(bilan->enregistrees, refus)}};
}

}  // namespace natavia::hote
