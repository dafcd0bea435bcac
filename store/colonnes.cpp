// Lecture de quelques clés de toutes les fiches d'une table.
#include "store/json_texte.h"
#include "store/magasin.h"
#include "store/schema.h"

namespace natavia::magasin {

Resultat<json> Magasin::lireColonnes(const std::string& table, const std::vector<std::string>& cles) {
  if (!trouverTableDocuments(table)) return Echec{Genre::Introuvable, "Table inconnue du magasin : « " + table + " »."};
  json resultat = {{"cles", cles}, {"lignes", json::array()}};
  if (cles.empty()) return resultat;
  // Avec deux chemins ou plus, json_extract rend un tableau JSON (booléens gardés) :
  // une seule clé est demandée deux fois.
  std::vector<std::string> chemins;
  for (const auto& cle : cles) {
    // Un guillemet fermerait le nom dans le chemin JSON de SQLite.
    if (cle.find('"') != std::string::npos)
      return Echec{Genre::ArgumentInvalide, "Clé de fiche illisible : « " + cle + " »."};
    chemins.push_back("$.\"" + cle + "\"");
  }
  if (chemins.size() == 1) chemins.push_back(chemins.front());
  // Une ligne qui n'est pas un objet JSON n'est pas une fiche : écartée (CASE imbriqués, car
  // json_type échoue sur un texte illisible).
  std::string sql = "SELECT CASE WHEN json_valid(doc) THEN CASE WHEN json_type(doc) = 'object' THEN json_extract(doc";
  for (std::size_t i = 1; i <= chemins.size(); ++i) sql += ", ?" + std::to_string(i);
  sql += ") END END FROM \"" + table + "\" ORDER BY rowid;";

  std::lock_guard garde(verrou_);
  auto lecture = connexion_.preparer(sql);
  if (!lecture) return lecture.echec();
  for (std::size_t i = 0; i < chemins.size(); ++i) lecture->lier(static_cast<int>(i + 1), chemins[i]);
  json& lignes = resultat["lignes"];
  while (true) {
    auto ligne = lecture->etape();
    if (!ligne) return ligne.echec();
    if (!*ligne) break;
    auto valeurs = depuisTexteJson(lecture->texte(0).value_or(""));
    if (!valeurs || !valeurs->is_array()) continue;
    valeurs->get_ref<json::array_t&>().resize(cles.size());
    lignes.push_back(std::move(*valeurs));
  }
  return resultat;
}

}  // namespace natavia::magasin
