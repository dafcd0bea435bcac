// Description déclarative des pages A4 d'un document, composée à partir d'un
// OptionsDocument et rendue par l'écrivain PDF (pdf/). Coordonnées en points,
// vers le bas depuis le haut de la zone de contenu ; couleurs 0xRRGGBB.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

namespace natavia::documents {

using Couleur = std::uint32_t;

enum class Face { Normale, Grasse, Italique, GrasseItalique };
enum class Alignement { Gauche, Centre, Droite };

struct Fragment {
  std::string texte;  // UTF-8 ; "\n" force un retour à la ligne
  Face face = Face::Normale;
  double taille = 9;
  Couleur couleur = 0x111318;
};

// Paragraphe coupé aux blancs ; hauteur de ligne = interligne × hauteur naturelle de la police.
struct Texte {
  std::vector<Fragment> fragments;
  Alignement alignement = Alignement::Gauche;
  double interligne = 1;
  double retrait = 0;  // marge gauche ajoutée
};

// Image (data URL PNG, JPEG…) réduite pour tenir dans la boîte, centrée ; illisible : omise.
struct Image {
  std::string source;
  double largeur = 0;
  double hauteur = 0;
};

// Rectangles pleins et traits dessinés dans une bande de hauteur fixe.
struct Forme {
  bool trait = false;                             // faux : rectangle plein
  double x = 0, y = 0, largeur = 0, hauteur = 0;  // trait : de (x, y) à (x + largeur, y + hauteur)
  double epaisseur = 0;
  Couleur couleur = 0;
};
// Texte posé à un point de la bande : `x` est son bord gauche, son centre ou son bord
// droit selon l'alignement, `y` sa ligne de base ; jamais coupé.
struct TextePlace {
  std::string texte;
  double x = 0, y = 0;
  Alignement alignement = Alignement::Gauche;
  Face face = Face::Normale;
  double taille = 9;
  Couleur couleur = 0x111318;
};
struct Formes {
  double hauteur = 0;
  std::vector<Forme> formes;
  std::vector<TextePlace> textes;  // posés par-dessus les formes
};

struct Element;
using Elements = std::vector<Element>;

// Colonnes côte à côte ; largeur 0 : colonne souple (partage du reste).
struct Colonne {
  double largeur = 0;
  Elements contenu;
};
struct Colonnes {
  std::vector<Colonne> colonnes;
  double ecart = 0;
  bool hauteurEgale = false;  // les cadres de la rangée prennent la hauteur de la plus haute colonne
};

// Cadre d'une seule cellule : fond, trait et marges intérieures.
struct Cadre {
  Elements contenu;
  Couleur fond = 0xFFFFFF;
  Couleur couleurTrait = 0;
  double epaisseurTrait = 0;
  double margeGauche = 0, margeDroite = 0, margeHaut = 0, margeBas = 0;
};

// Montre `avec` quand au moins une de ses images est lisible, sinon `sans`.
struct SiImages {
  Elements avec;
  Elements sans;
};

struct CelluleTableau {
  std::string texte;
  Alignement alignement = Alignement::Gauche;
  double espaceAvant = 0;  // alignement vertical rendu en marge supplémentaire
  double espaceApres = 0;
};
struct LigneTableau {
  std::vector<CelluleTableau> cellules;
  Couleur fond = 0xFFFFFF;
  Couleur couleurTexte = 0x111318;
  bool gras = false;
};
struct TraitTableau {
  double epaisseur = 0;
  Couleur couleur = 0;
};
// L'en-tête se répète sur chaque page, une ligne n'est jamais coupée.
struct Tableau {
  LigneTableau entete;
  std::vector<double> largeurs;      // parts relatives des colonnes ; vide ou incomplet : colonnes égales
  std::vector<LigneTableau> lignes;  // corps puis totaux
  double taille = 9;
  double margeHorizontale = 5, margeVerticale = 4.8;
  TraitTableau bordure;          // haut, bas, gauche et droite
  TraitTableau sousEntete;       // sous la ligne d'en-tête
  TraitTableau interieur;        // autres traits horizontaux
  TraitTableau bordureLaterale;  // gauche et droite
  TraitTableau verticalInterieur;
};

struct Element {
  std::variant<Texte, Image, Formes, Colonnes, Cadre, SiImages, Tableau> bloc;
  double avant = 0;        // espace au-dessus
  double apres = 0;        // espace au-dessous
  bool insecable = false;  // gardé entier sur une page
};

// Pied de page courant : "{n}" et "{N}" remplacés par le numéro et le nombre de pages.
struct PiedDePage {
  std::string modele;  // aligné à droite
  std::string gauche;  // aligné à gauche, sans numéro (vide : rien)
  double taille = 7.5;
  Couleur couleur = 0x5A6070;
  double retrait = 28;       // à gauche et à droite
  double hauteurBande = 18;  // de 16 pt au-dessus du bord à 8 pt sous le contenu
  double depuisBord = 16;
};

struct DefinitionPdf {
  double largeur = 0, hauteur = 0;
  double margeGauche = 0, margeHaut = 0, margeDroite = 0, margeBas = 0;
  std::string titre;  // métadonnées du fichier
  Elements contenu;
  PiedDePage pied;
};

// Composition pure : un OptionsDocument incomplet ou mal formé donne un document
// sans les blocs absents, jamais une erreur.
DefinitionPdf construireDefinitionPdf(const nlohmann::json& options);

nlohmann::json definitionEnJson(const DefinitionPdf& definition);

}  // namespace natavia::documents
