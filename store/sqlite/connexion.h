// Enveloppe RAII minimale de SQLite : connexion, instruction préparée et
// transaction imbriquable. Toute valeur venue de l'extérieur est liée comme
// paramètre ; le texte SQL ne contient que des noms vérifiés par l'appelant.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/echec/resultat.h"

namespace natavia::magasin::sqlite {

// Message français d'un code d'erreur de SQLite (étendu ou primaire).
std::string messageStockage(int code);
// Échec de la dernière opération de `db` ; la cause de SQLite part sur la sortie d'erreur.
Echec echecStockage(sqlite3* db);

// Attente du verrou d'écriture tenu par un autre processus (autre fenêtre, import).
inline constexpr std::chrono::milliseconds kAttenteEcriture{10000};

class Instruction {
 public:
  Instruction(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}

  // Les positions commencent à 1. Une liaison ratée fait échouer l'étape suivante.
  Instruction& lier(int position, std::string_view texte);
  Instruction& lier(int position, std::int64_t entier);

  Resultat<bool> etape();  // vrai : une ligne est disponible
  Statut executer();       // pour une instruction sans ligne de résultat
  void reinitialiser();    // pour réexécuter avec d'autres valeurs liées

  std::optional<std::string> texte(int colonne) const;  // vide pour NULL
  std::int64_t entier(int colonne) const;

 private:
  struct Finaliseur {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
  };
  sqlite3* db_;
  std::unique_ptr<sqlite3_stmt, Finaliseur> stmt_;
  int erreurLiaison_ = SQLITE_OK;
};

// Instruction gardée par la connexion, prêtée le temps d'un usage : remise à zéro
// (liaisons effacées) quand le prêt finit.
class InstructionPretee {
 public:
  explicit InstructionPretee(Instruction& instruction) : instruction_(&instruction) {}
  InstructionPretee(InstructionPretee&& autre) noexcept : instruction_(autre.instruction_) {
    autre.instruction_ = nullptr;
  }
  InstructionPretee& operator=(InstructionPretee&&) = delete;
  ~InstructionPretee() {
    if (instruction_) instruction_->reinitialiser();
  }
  Instruction* operator->() { return instruction_; }
  Instruction& operator*() { return *instruction_; }

 private:
  Instruction* instruction_;
};

class Connexion {
 public:
  // Crée le fichier au besoin ; WAL, synchronous=FULL, attente `attente` si un autre
  // processus écrit.
  static Resultat<Connexion> ouvrir(const std::filesystem::path& chemin,
                                    std::chrono::milliseconds attente = kAttenteEcriture);
  // Fichier existant seulement, sans aucune écriture possible (vérifications hors application).
  static Resultat<Connexion> ouvrirEnLecture(const std::filesystem::path& chemin);

  Statut executer(const std::string& sql);
  Resultat<Instruction> preparer(std::string_view sql);
  // Pour les textes SQL fixes des opérations répétées (chaque enregistrement) :
  // préparés une fois pour la vie de la connexion. Pas d'usage imbriqué du même texte.
  Resultat<InstructionPretee> preparerGardee(const std::string& sql);
  // Une instruction gardée, exécutée sans ligne de résultat (début et fin de transaction :
  // deux à quatre par enregistrement, sans réanalyse du texte).
  Statut executerGardee(const std::string& sql);
  sqlite3* brute() const { return db_.get(); }

 private:
  friend class Transaction;
  struct Fermeture {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
  };
  explicit Connexion(sqlite3* db) : db_(db) {}
  std::unique_ptr<sqlite3, Fermeture> db_;
  // Détruites avant la connexion (membre déclaré après elle).
  std::map<std::string, std::unique_ptr<Instruction>, std::less<>> gardees_;
  int profondeur_ = 0;  // transactions ouvertes, la plus externe comprise
};

// La plus externe est un BEGIN IMMEDIATE : le verrou d'écriture est pris d'emblée,
// si bien que lire la dernière entrée du journal puis en ajouter une ne peut pas
// s'entrelacer avec un autre écrivain. Les suivantes sont des SAVEPOINT.
// Non validée, elle est annulée à la destruction.
class Transaction {
 public:
  static Resultat<Transaction> debuter(Connexion& connexion);
  // BEGIN DEFERRED : un instantané de lecture qui ne bloque aucun écrivain (WAL).
  static Resultat<Transaction> debuterLecture(Connexion& connexion);
  Transaction(Transaction&& autre) noexcept;
  Transaction& operator=(Transaction&&) = delete;
  ~Transaction();

  Statut valider();

 private:
  Transaction(Connexion& connexion, int niveau) : connexion_(&connexion), niveau_(niveau) {}
  static Resultat<Transaction> debuterAvec(Connexion& connexion, const char* debutExterne);
  void annuler();
  Connexion* connexion_;
  int niveau_;
  bool active_ = true;
};

}  // namespace natavia::magasin::sqlite
