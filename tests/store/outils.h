// Outils communs des tests du magasin : dossier temporaire, horloge réglable,
// UUID prévisibles et accès SQL brut pour abîmer une base comme le ferait un tiers.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "store/magasin.h"

namespace natavia::tests {

class DossierTemporaire {
 public:
  // Nom tiré au hasard et créé exclusivement (create_directory est faux s'il existait déjà).
  DossierTemporaire() {
    std::random_device source;
    do {
      chemin_ = std::filesystem::temp_directory_path() / ("natavia-magasin-" + std::to_string(source()));
    } while (!std::filesystem::create_directory(chemin_));
  }
  ~DossierTemporaire() {
    std::error_code ignore;
    std::filesystem::remove_all(chemin_, ignore);
  }
  const std::filesystem::path& chemin() const { return chemin_; }

 private:
  std::filesystem::path chemin_;
};

class HorlogeReglable final : public magasin::Horloge {
 public:
  std::int64_t ms = 1795000000000;  // 2026-11-18T11:06:40.000Z
  std::int64_t maintenantMs() override { return ms; }
};

class UuidSequentiels final : public magasin::SourceIdentifiants {
 public:
  int suivant = 1;
  std::optional<std::string> nouvelUuid() override {
    char texte[40];
    std::snprintf(texte, sizeof texte, "00000000-0000-4000-8000-%012d", suivant++);
    return std::string(texte);
  }
};

// Exécute du SQL sur le fichier par une connexion séparée ; vrai si tout a réussi.
inline bool executerSqlBrut(const std::filesystem::path& dossier, const std::string& sql) {
  sqlite3* db = nullptr;
  const auto chemin = magasin::Magasin::cheminBase(dossier).u8string();
  bool ok = sqlite3_open(reinterpret_cast<const char*>(chemin.c_str()), &db) == SQLITE_OK &&
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

class MagasinDeTest : public ::testing::Test {
 protected:
  void SetUp() override { rouvrir(); }

  void rouvrir() {
    magasin_.reset();
    auto ouvert = magasin::Magasin::ouvrir(dossier_.chemin(), magasin::Services{horloge_, uuids_});
    ASSERT_TRUE(ouvert) << ouvert.erreur();
    magasin_ = std::move(ouvert).valeur();
  }

  magasin::Magasin& m() { return *magasin_; }

  std::vector<fiches::EntreeJournal> journal() {
    auto entrees = m().lireJournalRecent(1000000);
    EXPECT_TRUE(entrees) << entrees.erreur();
    return std::vector<fiches::EntreeJournal>(entrees->rbegin(), entrees->rend());
  }

  DossierTemporaire dossier_;
  std::shared_ptr<HorlogeReglable> horloge_ = std::make_shared<HorlogeReglable>();
  std::shared_ptr<UuidSequentiels> uuids_ = std::make_shared<UuidSequentiels>();
  std::unique_ptr<magasin::Magasin> magasin_;
};

}  // namespace natavia::tests
