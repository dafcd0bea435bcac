// Coutures de plateforme : tout ce qui diffère entre Linux (plateforme_linux.cpp) et
// Windows (plateforme_windows.cpp). Les chemins sont en UTF-8 dans le code et passent
// par std::filesystem::path, larges sur l'API Windows.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/echec/resultat.h"

namespace natavia::hote {

struct Dossiers {
  std::filesystem::path donnees;    // base de données, profil de la fenêtre
  std::filesystem::path documents;  // dossier « Documents » de l'utilisateur
};

// Sous Windows, path(std::string) lirait la page de code ANSI : on passe par char8_t.
inline std::filesystem::path cheminDepuisUtf8(std::string_view texte) {
  return std::filesystem::path(std::u8string(texte.begin(), texte.end()));
}

inline std::string texteUtf8(const std::filesystem::path& chemin) {
  const auto u8 = chemin.u8string();
  return std::string(u8.begin(), u8.end());
}

// Sous Windows le programme est fenêtré : lancé depuis une console, ses sorties (--version,
// adresse du mode navigateur, verifier-journal) y vont quand elles ne sont pas redirigées.
void relierConsole();

// Arguments de la ligne de commande en UTF-8 (sous Windows, argv est en page de code ANSI).
std::vector<std::string> argumentsUtf8(int argc, char** argv);

// Dossiers par défaut, remplacés par --donnees/--documents ou NATAVIA_DONNEES/NATAVIA_DOCUMENTS.
Dossiers dossiersParDefaut();

// Réserve le dossier de données à l'utilisateur : sous Windows, une ACL protégée qui ne
// nomme que lui (sous Linux, le magasin pose 700/600). Au mieux : un système de fichiers
// sans droits (clé FAT) n'empêche pas l'application de démarrer.
void rendrePrive(const std::filesystem::path& dossier);

// Les échecs des coutures sont des Echec interne dont le message est le texte d'erreur
// du système : l'appelant dit ce qui n'a pu se faire.

// Ouvre un fichier ou une adresse (UTF-8) avec le programme associé, sans interpréteur
// de commandes.
Statut ouvrirAvecLeSysteme(const std::string& cibleOuAdresse);

// Sorties d'un programme attendu : chacune gardée jusqu'à `limite` octets (le reste est lu
// et jeté, `tronquee` vrai), pour qu'une réponse démesurée ne remplisse pas la mémoire.
struct SortieProgramme {
  int code = 0;
  std::string sortie;
  std::string erreurs;
  bool tronquee = false;
};

// Lance `programme` (cherché dans le PATH) avec ce vecteur d'arguments, sans interpréteur de
// commandes ni console, et l'attend ; échoue s'il ne démarre pas.
Resultat<SortieProgramme> executerProgramme(const std::string& programme, const std::vector<std::string>& arguments,
                                            std::size_t limite);

// Le client HTTP du système : « curl.exe » livré avec Windows, « curl » ailleurs.
extern const char* const kProgrammeCurl;

// Un installeur ne démarre que sous Windows ; ailleurs le chemin s'arrête avant.
extern const bool kInstalleurLancable;

// Lance l'installeur vérifié, sans argument et sans l'attendre.
Statut lancerInstalleur(const std::filesystem::path& chemin);

// Vrai quand une session graphique est disponible pour ouvrir une fenêtre.
bool affichageDisponible();

// Arrêt demandé par l'utilisateur (Ctrl+C, SIGTERM, fermeture de la console) :
// preparerArret avant le premier fil, puis attendreArret bloque jusqu'à la demande.
void preparerArret();
void attendreArret();

// Windows : ouvre l'adresse dans une fenêtre d'application de Microsoft Edge
// (--app, profil dans « profil »), ou dans le navigateur par défaut sans Edge.
Statut ouvrirFenetreApplication(const std::string& adresse, const std::filesystem::path& profil);

}  // namespace natavia::hote
