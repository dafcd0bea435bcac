// Sauvegarde et restauration : lecture des tables de modules dans un seul instantané,
// remplacement des tables et de l'identité dans une seule transaction.
#include "core/modules/modules.h"
#include "store/magasin.h"
#include "store/schema.h"

namespace natavia::magasin {

Resultat<std::string> Magasin::listeJsonBrute(const std::string& table) {
  if (!estTableModule(table)) return Echec{Genre::Introuvable, "Table de module inconnue : « " + table + " »."};
  // Les fiches sont gardées en JSON compact : leur texte entre tel quel dans la liste,
  // sauf une ligne abîmée à la main, écartée comme à la lecture.
  auto lecture = connexion_.preparer("SELECT doc FROM \"" + table +
                                     "\" WHERE CASE WHEN json_valid(doc) THEN json_type(doc) = 'object' ELSE 0 END "
                                     "ORDER BY rowid;");
  if (!lecture) return lecture.echec();
  std::string liste = "[";
  while (true) {
    auto ligne = lecture->etape();
    if (!ligne) return ligne.echec();
    if (!*ligne) break;
    if (liste.size() > 1) liste += ',';
    liste += lecture->texte(0).value_or("null");
  }
  liste += ']';
  return liste;
}

Resultat<Magasin::InstantaneSauvegarde> Magasin::instantaneSauvegarde() {
  return enLecture([&]() -> Resultat<InstantaneSauvegarde> {
    InstantaneSauvegarde instantane;
    for (const auto& module : modules::definitionsModules()) {
      auto liste = listeJsonBrute(module.table);
      if (!liste) return liste.echec();
      instantane.tables.push_back({module.table, std::move(*liste)});
    }
    auto tete = teteJournal();
    if (!tete) return tete.echec();
    instantane.tete = *tete;
    return instantane;
  });
}

Resultat<json> Magasin::restaurerSauvegarde(const sauvegarde::PlanRestauration& plan, const std::string& utilisateur) {
  return enTransaction([&]() -> Resultat<json> {
    for (const auto& [table, fiches] : plan.tables) {
      if (auto r = viderTable(table); !r) return r.echec();
      if (auto r = ecrireDocuments(table, fiches); !r) return r.echec();
    }
    if (plan.structure) {
      if (auto r = ecrireParametre("structure", *plan.structure); !r) return r.echec();
    }
    auto entree = ajouterEntreeJournal(utilisateur, "RESTAURATION_SAUVEGARDE", "base_locale",
                                       sauvegarde::detailsRestauration(plan));
    if (!entree) return entree.echec();
    return json{{"tablesRestaurees", plan.tables.size()},
                {"lignesRestaurees", plan.lignes},
                {"structure", plan.structure.value_or(json())}};
  });
}

}  // namespace natavia::magasin
