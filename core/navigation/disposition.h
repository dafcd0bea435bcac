// Dispositions de la fenêtre (téléphone, tablette, bureau), détection du clavier
// virtuel et ajustement du titre de l'en-tête sur téléphone.
#pragma once

#include <string>
#include <vector>

namespace natavia::navigation {

enum class Disposition { telephone, tablette, bureau };

struct Fenetre {
  double largeur = 0;
  double hauteur = 0;
  bool pointeurGrossier = false;
};

inline constexpr double kLargeurMaxTelephone = 639;
inline constexpr double kLargeurMinBureau = 1024;
inline constexpr const char* kClasseTelephone = "orvane-apk-phone";
inline constexpr const char* kClasseClavierOuvert = "orvane-kb-open";

// Téléphone : au plus 639 px de large, ou pointeur grossier dans au plus 920 × 500 px
// (téléphone couché). Bureau dès 1024 px ; tablette entre les deux.
Disposition dispositionDe(const Fenetre& fenetre);
std::string nomDisposition(Disposition d);
Disposition dispositionDepuisNom(const std::string& nom);  // inconnu : bureau

struct ElementFocus {
  std::string balise;  // "input", "textarea", "select"… en minuscules
  std::string type;    // attribut type d'un input, en minuscules
};

// Seulement sous 640 px de large : fenêtre visible réduite sous 0,78 de sa hauteur, ou
// focus dans un champ de saisie de texte, une zone de texte ou une liste (cases à cocher,
// curseurs et choix de fichier exceptés).
bool clavierOuvert(double largeurFenetre, double hauteurFenetre, double hauteurVisible, const ElementFocus& focus);

struct ReglageTitre {
  double taillePx;
  double espacementEm;
};

inline constexpr int kToursAjustementTitreMax = 60;

// Réglages successifs du titre, du plus grand au plus serré : l'interface les essaie
// dans l'ordre tant que le titre déborde. Le premier est 16,5 px sans resserrement.
std::vector<ReglageTitre> reglagesTitre();

}  // namespace natavia::navigation
