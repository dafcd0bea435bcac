// Outils partagés des mesures du magasin : dossier temporaire, fiche type et base
// SQLite nue de référence.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace natavia::mesures {

namespace fs = std::filesystem;

// Dossier des bases : NATAVIA_BENCH_DOSSIER (disque ou tmpfs), sinon le dossier temporaire.
class Dossier {
 public:
  Dossier() {
    const char* racine = std::getenv("NATAVIA_BENCH_DOSSIER");
    std::string modele = ((racine ? fs::path(racine) : fs::temp_directory_path()) / "natavia-bench-XXXXXX").string();
    chemin = mkdtemp(modele.data());
  }
  ~Dossier() { fs::remove_all(chemin); }
  fs::path chemin;
};

inline nlohmann::json ficheType(int n) {
  return {{"code_cpn", "CPN-NVA-" + std::to_string(n)},
          {"date_cpn", "29/11/2026"},
          {"patiente_nom", "Patiente " + std::to_string(n)},
          {"rang_cpn", "CPN 2"},
          {"terme_semaines", 24},
          {"sage_femme", "Mme Nkounkou"},
          {"telephone_patiente", "+242 06 123 45 67"},
          {"tension_arterielle", "12/8"},
          {"observations", "Grossesse évolutive · Mouvements fœtaux perçus · Bruits du cœur fœtal réguliers."},
          {"montant_attendu", 5000},
          {"montant_verse", 5000},
          {"reste_a_payer", 0},
          {"statut", "Grossesse normale"},
          {"est_exemple", false}};
}

// La fiche type avec les champs communs : le document que le magasin stocke.
inline nlohmann::json ficheComplete(int n, const std::string& id, const std::string& opUuid) {
  nlohmann::json fiche = ficheType(n);
  fiche["id"] = id;
  fiche["op_uuid"] = opUuid;
  fiche["version_enregistrement"] = 1;
  fiche["cree_le"] = fiche["modifie_le"] = "2026-11-30T08:15:02.123Z";
  fiche["est_formation"] = false;
  return fiche;
}

// Base de comparaison : une table (id, doc) comme celles du magasin, avec sa durabilité
// (WAL, synchronous=FULL), et une insertion préparée.
class BaseNue {
 public:
  explicit BaseNue(const fs::path& dossier) {
    sqlite3_open((dossier / "nue.sqlite3").c_str(), &db_);
    executer(
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
        "CREATE TABLE t (id TEXT PRIMARY KEY NOT NULL, doc TEXT NOT NULL);");
    sqlite3_prepare_v2(db_, "INSERT INTO t (id, doc) VALUES (?1, ?2);", -1, &insertion_, nullptr);
  }
  ~BaseNue() {
    sqlite3_finalize(insertion_);
    sqlite3_close(db_);
  }
  BaseNue(const BaseNue&) = delete;
  BaseNue& operator=(const BaseNue&) = delete;

  void executer(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
  bool inserer(const std::string& id, const std::string& doc) {
    sqlite3_bind_text(insertion_, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insertion_, 2, doc.c_str(), -1, SQLITE_TRANSIENT);
    const int code = sqlite3_step(insertion_);
    sqlite3_reset(insertion_);
    return code == SQLITE_DONE;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insertion_ = nullptr;
};

// Durée en ms de `remplir(base)` en une seule transaction sur une base nue neuve : sa
// création et sa fermeture restent hors du temps mesuré.
template <class F>
double insertionsNuesMs(benchmark::State& state, F&& remplir) {
  state.PauseTiming();
  Dossier dossier;
  std::optional<BaseNue> base(std::in_place, dossier.chemin);
  state.ResumeTiming();
  const auto debut = std::chrono::steady_clock::now();
  base->executer("BEGIN;");
  remplir(*base);
  base->executer("COMMIT;");
  const double duree = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
  state.PauseTiming();
  base.reset();
  state.ResumeTiming();
  return duree;
}

}  // namespace natavia::mesures
