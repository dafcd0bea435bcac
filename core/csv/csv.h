// Échange CSV d'une liste de module : texte exporté (BOM, ";", CR LF,
// guillemets) et lecture d'un fichier importé en fiches neuves.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/modules/modules.h"
#include "core/modules/regles_auto.h"

namespace natavia::csv {

inline constexpr const char* kMessageIllisible =
    "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.";
inline constexpr const char* kMessageSansDonnees = "Le fichier CSV ne contient aucune donnée à importer.";

// Cellule entourée de guillemets (guillemets intérieurs doublés) quand elle
// contient le séparateur, un guillemet, CR ou LF ; sinon telle quelle.
std::string celluleCsv(const std::string& valeur, char separateur = ';');

// BOM, ligne des libellés, une ligne par fiche ; chaque ligne finit par CR LF.
std::string texteExport(const modules::DefinitionModule& m, const nlohmann::json& fiches);

// "<module>-<JJ-MM-AAAA>.csv".
std::string nomFichierExport(const std::string& moduleId, const std::string& dateDuJour);

// Cellules d'une ligne logique, guillemets interprétés (sauts de ligne compris), chacune rognée.
std::vector<std::string> decouperLigne(std::string_view ligne, char separateur);

struct LectureImport {
  bool ok = false;
  std::string message;                              // refus
  nlohmann::json fiches = nlohmann::json::array();  // fiches neuves, sans id
  std::vector<std::size_t> lignes;                  // ligne du fichier de chaque fiche
};

// Fiches à créer depuis le texte d'un fichier : colonnes reconnues par clé ou
// libellé, nombres lus souplement, champs calculés, valeurs auto des vides
// (un code neuf par ligne : l'instant avance d'une milliseconde par ligne).
LectureImport lireImport(const modules::DefinitionModule& m, std::string_view texte,
                         const modules::Maintenant& maintenant);

// "<n> ligne(s) importée(s) depuis le fichier CSV." suivi des lignes refusées
// (numéro de ligne du fichier, raison).
std::string bilanImport(std::size_t importees, const std::vector<std::pair<std::size_t, std::string>>& refus);

}  // namespace natavia::csv
