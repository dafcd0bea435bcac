// Coutures de plateforme : dossiers de l'utilisateur et ouverture par le système.
// Seule la version Linux est construite ; Windows (ShellExecuteW, WebView2,
// %LOCALAPPDATA%, %USERPROFILE%\Documents) se branche derrière la même interface.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace natavia::hote {

struct Dossiers {
  std::filesystem::path donnees;    // base de données, préférences de la vue web
  std::filesystem::path documents;  // dossier « Documents » de l'utilisateur
};

// Dossiers par défaut, remplacés par --donnees/--documents ou NATAVIA_DONNEES/NATAVIA_DOCUMENTS.
Dossiers dossiersParDefaut();

// Ouvre un fichier ou une adresse avec le programme associé, sans interpréteur
// de commandes (vecteur d'arguments). Renvoie le texte d'erreur du système en cas d'échec.
std::optional<std::string> ouvrirAvecLeSysteme(const std::string& cibleOuAdresse);

// Vrai quand une session graphique est disponible pour ouvrir une fenêtre.
bool affichageDisponible();

}  // namespace natavia::hote
