// Sauvegarde et restauration : lecture des tables de modules dans un seul instantané,
// remplacement des tables et de l'identité, fiche après fiche, dans une seule transaction.
#include "core/modules/modules.h"
#include "store/magasin.h"
#include "store/schema.h"

namespace natavia::magasin {

// A table name can't be bound as an SQL parameter, so it is joined into the text; the
// estTableModule check must come first, because it limits that text to known module tables.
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
    // A size above 1 means a record already follows the bracket. Two records {"a":1} and {"b":2}
    // give [{"a":1},{"b":2}], and an empty table gives [].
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
    // The journal head is read inside the same enLecture call as the tables, so that it describes
    // the state they were copied from.
    auto tete = teteJournal();
    if (!tete) return tete.echec();
    instantane.tete = *tete;
    return instantane;
  });
}

Resultat<json> Magasin::restaurerSauvegarde(const ParcoursSauvegarde& parcourir, const std::string& utilisateur) {
  return enTransaction([&]() -> Resultat<json> {
    // The callbacks can only answer true or false to parcourir, so the detailed storage error is
    // kept here for use once the walk ends.
    std::optional<Echec> echec;
    std::optional<json> structure;
    const auto garder = [&](Statut statut) {
      if (!statut) echec = statut.echec();
      return statut.ok();
    };
    const sauvegarde::RecepteurCharge recepteur{
        [&](const std::string& table) { return garder(viderTable(table)); },
        [&](const std::string& table, json fiche) { return garder(ecrireDocument(table, fiche)); },
        [&](json s) {
          // The identity is set aside and written after the walk; if several arrive, the last one
          // wins.
          structure = std::move(s);
          return true;
        }};
    const auto bilan = parcourir(recepteur);
    // The storage error is tested before bilan; in the other order, a failed write that ends the
    // walk would be reported as a refused backup.
    if (echec) return *echec;
    if (!bilan) return Echec{Genre::ArgumentInvalide, sauvegarde::kRestaurationRefusee};
    // A backup without an identity leaves the stored one untouched, and the returned "structure"
    // is then null.
    if (structure) {
      if (auto r = ecrireParametre("structure", *structure); !r) return r.echec();
    }
    auto entree = ajouterEntreeJournal(utilisateur, "RESTAURATION_SAUVEGARDE", "base_locale",
                                       sauvegarde::detailsRestauration(*bilan));
    if (!entree) return entree.echec();
    return json{{"tablesRestaurees", bilan->tables()},
                {"lignesRestaurees", bilan->lignes()},
                {"structure", structure.value_or(json())}};
  });
}

Resultat<Magasin::FichesRemplacees> Magasin::fichesRemplacees(const std::vector<std::string>& tables,
                                                              const std::string& depuisIso) {
  return enLecture([&]() -> Resultat<FichesRemplacees> {
    FichesRemplacees compte;
    for (const auto& table : tables) {
      if (!estTableModule(table)) return Echec{Genre::Introuvable, "Table de module inconnue : « " + table + " »."};
      // COUNT skips the NULL that CASE yields when its test fails, so a record without modifie_le
      // is not counted as modified, and an empty depuisIso makes the second count 0. The
      // comparison is on text and strict: it follows time order only if both sides share the same
      // ISO layout, and an equal instant doesn't count.
      auto lecture = connexion_.preparer(
          "SELECT COUNT(*), COUNT(CASE WHEN ?1 <> '' AND json_extract(doc, '$.modifie_le') > ?1 "
          "THEN 1 END) FROM \"" +
          table + "\";");
      if (!lecture) return lecture.echec();
      lecture->lier(1, depuisIso);
      // An aggregate without GROUP BY gives one row even on an empty table, so only failure needs
      // testing before the columns are read.
      auto ligne = lecture->etape();
      if (!ligne) return ligne.echec();
      compte.fiches += static_cast<std::size_t>(lecture->entier(0));
      compte.modifieesApres += static_cast<std::size_t>(lecture->entier(1));
    }
    return compte;
  });
}

}  // namespace natavia::magasin
