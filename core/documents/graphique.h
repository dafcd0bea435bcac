// Diagramme en barres d'une série (un mois par barre) : modèle lu d'un document ou
// composé par le noyau, puis sa géométrie pour une boîte donnée, la même pour
// l'écran (SVG de la page), la page d'impression (SVG écrit ici) et le PDF (formes
// et textes posés). Valeurs négatives sous la ligne du zéro ; dans une boîte étroite,
// l'initiale du mois et pas de valeur au-dessus des barres.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/documents/briques_pdf.h"
#include "core/documents/definition_pdf.h"

namespace natavia::documents {

struct BarreGraphique {
  std::string libelle;      // sous la barre ("nov.")
  std::string libelleLong;  // bulle et tableau ("novembre 2026")
  double valeur = 0;
  bool marquee = false;  // le mois mis en avant
};

struct ModeleGraphique {
  std::string titre;
  bool estMontant = false;
  std::string devise = "FCFA";
  std::vector<BarreGraphique> barres;
};

// Lecture prudente ({titre, estMontant, devise, barres:[{libelle, libelleLong, valeur, marquee}]}).
ModeleGraphique lireGraphique(const nlohmann::json& modele);
nlohmann::json graphiqueEnJson(const ModeleGraphique& modele);

// Texte complet d'une valeur ("45 000 FCFA", "1 234") et texte bref des étiquettes ("45 k", "1,3 M").
std::string texteValeurGraphique(const ModeleGraphique& modele, double valeur);
std::string texteBref(double valeur);

struct CadreGraphique {
  double largeur = 360;
  double hauteur = 160;
  double taillePolice = 9;
};

struct GeometrieGraphique {
  struct Graduation {
    double y = 0;
    std::string texte;
    bool zero = false;
  };
  struct Barre {
    double x = 0, y = 0, l = 0, h = 0;  // rectangle de la barre (hauteur nulle pour zéro)
    double colonneX = 0, colonneL = 0;  // toute la colonne : zone de survol et d'appui
    double centre = 0;
    double yValeur = 0;  // ligne de base de l'étiquette de valeur
    std::string libelle, libelleLong, texte, texteBref;
    bool negative = false, marquee = false;
  };
  double largeur = 0, hauteur = 0, taillePolice = 0;
  double gauche = 0, droite = 0;  // bords de la zone de tracé
  double yLibelles = 0;           // ligne de base des libellés des mois
  std::vector<Graduation> graduations;
  std::vector<Barre> barres;
};

GeometrieGraphique geometrieGraphique(const ModeleGraphique& modele, const CadreGraphique& cadre);
nlohmann::json geometrieEnJson(const GeometrieGraphique& g);

// <svg> autonome (textes échappés), pour la page d'impression.
std::string svgGraphique(const ModeleGraphique& modele, const GeometrieGraphique& g);

// Titre et diagramme gardés ensemble, sur toute la largeur donnée (points).
Element elementGraphique(const ModeleGraphique& modele, double largeur);

inline constexpr Couleur kCouleurBarre = kBleu;
inline constexpr Couleur kCouleurBarreMarquee = kOr;
inline constexpr Couleur kCouleurBarreNegative = 0xB91C1C;
inline constexpr Couleur kCouleurGrille = 0xE2E8F0;
inline constexpr Couleur kCouleurZero = 0x64748B;
inline constexpr Couleur kCouleurTexteGraphique = kGris475;

}  // namespace natavia::documents
