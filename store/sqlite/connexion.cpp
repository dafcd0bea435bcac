/*
 * Runs SQL on SQLite and turns its error codes into Echec values with a French message, a kind and
 * the raw cause. A Connexion prepares Instructions, which are bound, then stepped, then read
 * column by column. Transactions go through statements kept by the connection and share its depth
 * counter, which decides between a real BEGIN and a savepoint. They must therefore end innermost
 * first, and the Connexion must neither move nor die while one is open, since each holds a pointer
 * to it.
 */
#include "store/sqlite/connexion.h"

#include <climits>

namespace natavia::magasin::sqlite {

// The mask keeps the primary code held in the low byte of an extended one: SQLITE_IOERR_READ is
// 266, and 266 & 0xFF gives 10, SQLITE_IOERR.
std::string messageStockage(int code) {
  switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "Une autre fenêtre de l'application enregistre en ce moment : réessayez dans un instant.";
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return "Le fichier de la base locale est illisible ou endommagé.";
    case SQLITE_FULL: return "Disque plein : la base locale ne peut plus rien enregistrer.";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
      return "La base locale ne peut pas être ouverte en écriture : vérifiez les droits du dossier de données.";
    case SQLITE_IOERR: return "Lecture ou écriture du disque impossible sur la base locale.";
    case SQLITE_TOOBIG: return "Donnée trop volumineuse pour la base locale.";
    case SQLITE_NOMEM: return "Mémoire insuffisante pour la base locale.";
    default: return "Erreur du stockage local.";
  }
}

namespace {

Genre genreStockage(int code) {
  switch (code & 0xFF) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH: return Genre::Disque;
    default: return Genre::Magasin;
  }
}

// Le texte de SQLite, en anglais, reste dans la cause, pour le journal du processus.
Echec echecDuCode(int code, const char* texte) {
  return {genreStockage(code), messageStockage(code), std::string("SQLite ") + std::to_string(code) + " : " + texte};
}

}  // namespace

// Call it right after the failure, because another call on the same connection can replace the
// stored code and message. A null db means that SQLite could not even allocate a handle.
Echec echecStockage(sqlite3* db) {
  const int code = db ? sqlite3_extended_errcode(db) : SQLITE_CANTOPEN;
  return echecDuCode(code, db ? sqlite3_errmsg(db) : "base indisponible");
}

// The first binding error is kept and later bindings are skipped, so calls can be chained and
// etape() reports the original cause.
Instruction& Instruction::lier(int position, std::string_view texte) {
  if (erreurLiaison_ != SQLITE_OK) return *this;
  // The size is checked before the cast to int, which would otherwise pass a wrong length to
  // SQLite.
  if (texte.size() > INT_MAX) {
    erreurLiaison_ = SQLITE_TOOBIG;
    return *this;
  }
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may disappear before the
  // statement runs.
  erreurLiaison_ =
      sqlite3_bind_text(stmt_.get(), position, texte.data(), static_cast<int>(texte.size()), SQLITE_TRANSIENT);
  return *this;
}

Instruction& Instruction::lier(int position, std::int64_t entier) {
  if (erreurLiaison_ == SQLITE_OK) erreurLiaison_ = sqlite3_bind_int64(stmt_.get(), position, entier);
  return *this;
}

Resultat<bool> Instruction::etape() {
  if (erreurLiaison_ != SQLITE_OK) {
    return echecDuCode(erreurLiaison_, sqlite3_errstr(erreurLiaison_));
  }
  const int code = sqlite3_step(stmt_.get());
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  return echecStockage(db_);
}

// Takes a single step, and a returned row counts as success just like completion.
Statut Instruction::executer() {
  auto r = etape();
  if (!r) return r.echec();
  return {};
}

void Instruction::reinitialiser() {
  // Resetting alone would keep the old bindings, hence the second call. Its return code is ignored
  // because it repeats the error of the last step, which etape() has already returned.
  sqlite3_reset(stmt_.get());
  sqlite3_clear_bindings(stmt_.get());
  erreurLiaison_ = SQLITE_OK;
}

std::optional<std::string> Instruction::texte(int colonne) const {
  // The text is fetched before its byte count, so the count matches the UTF-8 form. It is copied
  // because SQLite's pointer doesn't outlive the next step or reset.
  const unsigned char* brut = sqlite3_column_text(stmt_.get(), colonne);
  if (!brut) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(brut),
                     static_cast<std::size_t>(sqlite3_column_bytes(stmt_.get(), colonne)));
}

std::int64_t Instruction::entier(int colonne) const { return sqlite3_column_int64(stmt_.get(), colonne); }

Resultat<Connexion> Connexion::ouvrir(const std::filesystem::path& chemin, std::chrono::milliseconds attente) {
  sqlite3* brute = nullptr;
  // SQLite attend de l'UTF-8 sur toutes les plateformes (string() serait ANSI sous Windows).
  const auto utf8 = chemin.u8string();
  const int code = sqlite3_open_v2(reinterpret_cast<const char*>(utf8.c_str()), &brute,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  // The handle is wrapped before code is tested, because SQLite can return one even when opening
  // fails and it must still be closed.
  Connexion connexion(brute);
  if (code != SQLITE_OK) return echecStockage(brute);
  sqlite3_extended_result_codes(brute, 1);
  sqlite3_busy_timeout(brute, static_cast<int>(attente.count()));
  for (const char* reglage : {"PRAGMA journal_mode=WAL;", "PRAGMA synchronous=FULL;"}) {
    if (auto r = connexion.executer(reglage); !r) return r.echec();
  }
  return connexion;
}

// Without the CREATE flag a missing file is an error, and the journal settings are not applied
// here because the connection is read-only.
Resultat<Connexion> Connexion::ouvrirEnLecture(const std::filesystem::path& chemin) {
  sqlite3* brute = nullptr;
  const auto utf8 = chemin.u8string();
  const int code = sqlite3_open_v2(reinterpret_cast<const char*>(utf8.c_str()), &brute,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr);
  Connexion connexion(brute);
  if (code != SQLITE_OK) return echecStockage(brute);
  sqlite3_extended_result_codes(brute, 1);
  sqlite3_busy_timeout(brute, static_cast<int>(kAttenteEcriture.count()));
  return connexion;
}

// Accepts several statements in one text and stops at the first that fails; the earlier ones are
// undone only if a surrounding transaction is rolled back.
Statut Connexion::executer(const std::string& sql) {
  if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return echecStockage(db_.get());
  return {};
}

Resultat<Instruction> Connexion::preparer(std::string_view sql) {
  sqlite3_stmt* stmt = nullptr;
  // Only the first statement of the text is compiled. The explicit length lets the view come
  // without a terminating null.
  if (sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return echecStockage(db_.get());
  }
  return Instruction(db_.get(), stmt);
}

Resultat<InstructionPretee> Connexion::preparerGardee(const std::string& sql) {
  auto trouvee = gardees_.find(sql);
  if (trouvee == gardees_.end()) {
    auto preparee = preparer(sql);
    // A failed preparation is not stored, so the next call with the same text tries again.
    if (!preparee) return preparee.echec();
    trouvee = gardees_.emplace(sql, std::make_unique<Instruction>(std::move(*preparee))).first;
  }
  return InstructionPretee(*trouvee->second);
}

namespace {

std::string nomPoint(int niveau) { return "niveau_" + std::to_string(niveau); }

}  // namespace

Statut Connexion::executerGardee(const std::string& sql) {
  auto pret = preparerGardee(sql);
  if (!pret) return pret.echec();
  // The result is built before pret is destroyed, and that destruction resets the statement for
  // its next use.
  return (*pret)->executer();
}

Resultat<Transaction> Transaction::debuter(Connexion& connexion) { return debuterAvec(connexion, "BEGIN IMMEDIATE;"); }

Resultat<Transaction> Transaction::debuterLecture(Connexion& connexion) { return debuterAvec(connexion, "BEGIN;"); }

// The level is the depth before opening. At depth 0 debutExterne runs; at depth 1 it is ignored in
// favour of SAVEPOINT niveau_1, and the depth becomes 2. The counter moves only after the SQL
// succeeds.
Resultat<Transaction> Transaction::debuterAvec(Connexion& connexion, const char* debutExterne) {
  const int niveau = connexion.profondeur_;
  auto r = connexion.executerGardee(niveau == 0 ? std::string(debutExterne) : "SAVEPOINT " + nomPoint(niveau) + ";");
  if (!r) return r.echec();
  ++connexion.profondeur_;
  return Transaction(connexion, niveau);
}

Transaction::Transaction(Transaction&& autre) noexcept
    : connexion_(autre.connexion_), niveau_(autre.niveau_), active_(autre.active_) {
  // Without this, destroying the moved-from object would roll back the transaction now held by the
  // new one.
  autre.active_ = false;
}

Transaction::~Transaction() {
  if (active_) annuler();
}

Statut Transaction::valider() {
  if (!active_) return Echec{Genre::Interne, "Erreur du stockage local : transaction déjà terminée."};
  auto r = connexion_->executerGardee(niveau_ == 0 ? "COMMIT;" : "RELEASE " + nomPoint(niveau_) + ";");
  // A failed COMMIT can leave the transaction open, so it is rolled back at once and the original
  // error is returned.
  if (!r) {
    annuler();
    return r;
  }
  active_ = false;
  --connexion_->profondeur_;
  return {};
}

void Transaction::annuler() {
  // Un échec d'annulation laisse SQLite annuler de lui-même : rien de plus à faire.
  if (niveau_ == 0) {
    // After some errors, such as a full disk, SQLite may already have rolled back; autocommit is
    // then on again and a ROLLBACK would fail. For a savepoint, ROLLBACK TO undoes the changes but
    // leaves it on the stack, so RELEASE must follow.
    if (!sqlite3_get_autocommit(connexion_->brute())) (void)connexion_->executer("ROLLBACK;");
  } else {
    (void)connexion_->executer("ROLLBACK TO " + nomPoint(niveau_) + "; RELEASE " + nomPoint(niveau_) + ";");
  }
  active_ = false;
  // The depth drops even if the rollback failed, keeping one decrement per opened transaction.
  --connexion_->profondeur_;
}

}  // namespace natavia::magasin::sqlite
