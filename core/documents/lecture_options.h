// Lecture prudente d'un OptionsDocument reçu de l'extérieur : membres absents ou
// mal typés lus vides, alignements limités aux valeurs connues, blocs communs à
// l'aperçu et à la page d'impression (en-tête, signature, styles de cellule).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace natavia::documents {

// Texte d'une cellule ou d'une valeur : texte tel quel, nombre écrit, le reste vide.
std::string texteValeur(const nlohmann::json& valeur);
const nlohmann::json& listeMembre(const nlohmann::json& objet, const char* cle);  // [] si absente

std::string orientationDe(const nlohmann::json& options);  // "landscape" ou "portrait"

// Vrai quand le texte porte un mot de plus de 24 caractères : sa cellule peut le
// couper n'importe où, les autres gardent leurs mots entiers.
bool aMotTropLong(std::string_view texte);
std::vector<std::string> lignesDuTexte(const std::string& texte);

struct StyleCellule {
  std::string h = "left";
  std::string v = "middle";
  std::string pad = "normal";
};

// Cellule d'en-tête (ligne < 0) ou du corps (ligne = rang dans tout le document) :
// son alignement propre, sinon celui de la colonne, sinon à gauche ; milieu ;
// sa marge, sinon la densité du tableau, sinon normale.
StyleCellule styleCellule(const nlohmann::json& options, long ligne, std::size_t colonne);

// Cellule de la ligne des totaux : l'alignement de la colonne, sinon `parDefaut`.
std::string alignementTotal(const nlohmann::json& options, std::size_t colonne, const std::string& parDefaut);

struct EnTeteLu {
  std::string nom;
  std::vector<std::string> niveaux;  // lignes vides écartées
  std::optional<std::string> logo;
  std::vector<std::string> mentions;  // lignes de mentionsDroite, puis Réf. et Date
};
EnTeteLu enTeteLu(const nlohmann::json& options);

struct SignatureLue {
  std::string faitA;     // "Fait à <ville ou ________>, le <date>"
  std::string fonction;  // "Le Responsable" par défaut
  std::optional<std::string> signature;
  std::optional<std::string> cachet;
  std::string titre;
  std::string nom;
};
SignatureLue signatureLue(const nlohmann::json& options);

}  // namespace natavia::documents
