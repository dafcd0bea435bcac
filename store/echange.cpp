// Révision du magasin suivie par le serveur Wi-Fi, opérations reçues déjà appliquées et
// signal des écritures.
#include "store/json_texte.h"
#include "store/magasin.h"

namespace natavia::magasin {

namespace {

// The pointer is the address of the stored std::function, not of a Magasin. SQLite calls this
// while the writing statement is still running, so the callback must not use that connection, only
// signal.
void signalerEcriture(void* magasin, int, const char*, const char*, sqlite3_int64) {
  auto* rappel = static_cast<std::function<void()>*>(magasin);
  if (*rappel) (*rappel)();
}

}  // namespace

// sqlite_sequence keeps the highest number ever assigned, so the revision does not fall when rows
// leave changements. After rows 1 to 40 are deleted it still reads 40.
Resultat<std::int64_t> Magasin::revision() {
  std::lock_guard garde(verrou_);
  auto pret = connexion_.preparerGardee("SELECT seq FROM sqlite_sequence WHERE name = 'changements';");
  if (!pret) return pret.echec();
  auto ligne = (**pret).etape();
  if (!ligne) return ligne.echec();
  // No row exists until the first insertion: the revision is then 0.
  return *ligne ? (**pret).entier(0) : std::int64_t{0};
}

// The bound is strict, so a caller passes the last revision it holds: with 7, rows 6 and 7 are
// skipped and 8 is returned. Repeated changes to one record are not merged here.
Resultat<std::vector<Magasin::Changement>> Magasin::changementsDepuis(std::int64_t depuis) {
  std::lock_guard garde(verrou_);
  auto pret = connexion_.preparerGardee("SELECT nom_table, id FROM changements WHERE seq > ?1 ORDER BY seq;");
  if (!pret) return pret.echec();
  (**pret).lier(1, depuis);
  std::vector<Changement> changements;
  while (true) {
    auto ligne = (**pret).etape();
    if (!ligne) return ligne.echec();
    if (!*ligne) break;
    changements.push_back({(**pret).texte(0).value_or(""), (**pret).texte(1).value_or("")});
  }
  return changements;
}

// The result is whether a row came back; a failed read stays an error and must not be taken for
// "not applied".
Resultat<bool> Magasin::operationAppliquee(const std::string& op) {
  std::lock_guard garde(verrou_);
  auto pret = connexion_.preparerGardee("SELECT 1 FROM operations_appliquees WHERE op_uuid = ?1;");
  if (!pret) return pret.echec();
  (**pret).lier(1, op);
  return (**pret).etape();
}

// The inner query takes the newest, the outer one puts them back in order: from 1 to 5 with a
// limit of 3, it picks 5, 4, 3 and returns 3, 4, 5.
Resultat<std::vector<std::string>> Magasin::operationsAppliqueesRecentes(std::size_t nombre) {
  std::lock_guard garde(verrou_);
  auto pret = connexion_.preparerGardee(
      "SELECT op_uuid FROM (SELECT seq, op_uuid FROM operations_appliquees ORDER BY seq DESC LIMIT ?1) ORDER BY seq;");
  if (!pret) return pret.echec();
  (**pret).lier(1, static_cast<std::int64_t>(nombre));
  std::vector<std::string> ops;
  while (true) {
    auto ligne = (**pret).etape();
    if (!ligne) return ligne.echec();
    if (!*ligne) break;
    ops.push_back((**pret).texte(0).value_or(""));
  }
  return ops;
}

// With op_uuid unique in the table, noting the same operation twice succeeds and changes nothing.
Statut Magasin::noterOperationAppliquee(const std::string& op) {
  std::lock_guard garde(verrou_);
  auto pret = connexion_.preparerGardee("INSERT OR IGNORE INTO operations_appliquees (op_uuid) VALUES (?1);");
  if (!pret) return pret.echec();
  (**pret).lier(1, op);
  return (**pret).executer();
}

// Counts back from the highest seq: with 1000 and gardees at 200, rows up to 800 go, except those
// in enAttente. Gaps in seq are not made up for. On an empty table MAX is NULL and nothing is
// deleted.
Statut Magasin::oublierOperationsAppliquees(const json& enAttente, std::size_t gardees) {
  std::lock_guard garde(verrou_);
  auto pret = connexion_.preparerGardee(
      "DELETE FROM operations_appliquees WHERE seq <= (SELECT MAX(seq) FROM operations_appliquees) - ?1 AND op_uuid "
      "NOT IN (SELECT value FROM json_each(?2));");
  if (!pret) return pret.echec();
  (**pret)
      .lier(1, static_cast<std::int64_t>(gardees))
      .lier(2, enTexteJson(enAttente.is_array() ? enAttente : json::array()));
  return (**pret).executer();
}

// SQLite keeps the address of surEcriture_, so the Magasin must stay in place while the hook is
// set. An empty callback removes the hook.
void Magasin::surEcriture(std::function<void()> rappel) {
  std::lock_guard garde(verrou_);
  surEcriture_ = std::move(rappel);
  sqlite3_update_hook(connexion_.brute(), surEcriture_ ? signalerEcriture : nullptr, &surEcriture_);
}

}  // namespace natavia::magasin
