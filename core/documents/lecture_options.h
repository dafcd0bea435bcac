// Lecture prudente d'un OptionsDocument reçu de l'extérieur : membres absents ou
// mal typés lus vides, alignements limités aux valeurs connues, blocs communs au PDF,
// à l'aperçu et à la page d'impression (en-tête, signature, styles de cellule).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace natavia::documents {

const nlohmann::json& listeMembre(const nlohmann::json& objet, const char* cle);  // [] si absente

std::string orientationDe(const nlohmann::json& options);  // "landscape" ou "portrait"

// Vrai quand le texte porte un mot de plus de 24 caractères : sa cellule peut le
// couper n'importe où, les autres gardent leurs mots entiers.
bool aMotTropLong(std::string_view texte);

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

// L'identité de l'organisation (`structure`) est lue par-dessus ses valeurs par défaut ;
// textes rognés, lignes vides écartées. Un visuel n'est rendu que selon
// structure::visuelImprime : une image d'un autre format ou une adresse n'entre dans
// aucun des trois rendus.
struct EnTeteLu {
  std::string nom;
  std::vector<std::string> niveaux;
  std::optional<std::string> logo;
  std::vector<std::string> mentions;  // lignes de mentionsDroite, puis Réf. et Date
};
EnTeteLu enTeteLu(const nlohmann::json& options);

struct SignatureLue {
  std::string faitA;     // "Fait à <ville ou ________>, le <date>"
  std::string fonction;  // "Le Responsable" par défaut
  std::optional<std::string> signature;
  std::optional<std::string> cachet;
  std::string signataire;  // titre et nom joints d'une espace ; vide si les deux le sont
};
SignatureLue signatureLue(const nlohmann::json& options);

}  // namespace natavia::documents
