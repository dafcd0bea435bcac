// Outils partagés des mesures du magasin : dossier temporaire et fiche type.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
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

}  // namespace natavia::mesures
