// Enveloppe d'une sauvegarde chiffrée : le fichier que d'autres installations lisent.
// Objet JSON indenté de deux espaces, octets écrits en tableaux d'entiers 0–255.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace natavia::sauvegarde {

inline constexpr unsigned kIterations = 600000;
// Au-delà, un fichier venu d'ailleurs bloquerait la dérivation pendant des heures.
inline constexpr unsigned kIterationsMax = 10000000;
inline constexpr std::size_t kTailleSel = 16;
inline constexpr std::size_t kTailleIv = 12;
inline constexpr std::size_t kTailleEtiquette = 16;

struct Enveloppe {
  unsigned iterations = kIterations;
  std::vector<std::uint8_t> sel;
  std::vector<std::uint8_t> iv;
  std::vector<std::uint8_t> donnees;  // chiffré puis étiquette GCM
};

// version, algorithme, kdf, iterations, sel, iv, donnees, dans cet ordre, un octet par
// ligne : le texte que donne la sérialisation JSON indentée de deux espaces.
std::string ecrireEnveloppe(const Enveloppe& enveloppe);

// Ce qu'il faut pour déchiffrer `donnees`.
struct EnteteEnveloppe {
  unsigned iterations = kIterations;
  std::vector<std::uint8_t> sel;
  std::vector<std::uint8_t> iv;
};

// Lecture en flux d'une enveloppe de taille quelconque, par blocs tirés de `source`
// (rend le nombre d'octets lus, 0 à la fin) : les octets de `donnees` sont rendus à la
// demande, jamais gardés ensemble. Refusée (valide() faux) dès que le texte n'est pas un
// objet JSON, qu'une clé utile est en double, que `sel` n'a pas 16 octets, `iv` 12, qu'un
// élément n'est pas un entier 0–255, ou que `iterations` n'est pas un entier de 0 à
// kIterationsMax (absent, null ou 0 : 600 000). Les autres clés ne sont pas contrôlées.
class LecteurEnveloppe {
 public:
  using Source = std::function<std::size_t(char* tampon, std::size_t taille)>;
  enum class Etat {
    donneesSuivent,  // en-tête complet, `donnees` se lit maintenant
    aRelire,         // `donnees` précédait sel, iv ou iterations : relire le fichier avec entete()
    invalide,
  };

  explicit LecteurEnveloppe(Source source);

  // Lit jusqu'au tableau `donnees`. Avec `connu` (l'en-tête d'une première lecture du même
  // fichier), `donnees` se lit dès qu'il arrive.
  Etat lireEntete(const std::optional<EnteteEnveloppe>& connu = std::nullopt);
  const EnteteEnveloppe& entete() const { return entete_; }

  // Jusqu'à `taille` octets suivants de `donnees` ; 0 à la fin du tableau ou sur une forme invalide.
  std::size_t lireDonnees(std::uint8_t* sortie, std::size_t taille);
  bool donneesTerminees() const { return !dansDonnees_; }
  // Lit la suite de l'objet jusqu'à la fin du texte ; vrai si tout est bien formé.
  bool terminer();
  bool valide() const { return valide_; }

 private:
  int suivant();  // caractère suivant sans l'avancer ; -1 à la fin
  void avancer() {
    if (position_ < fin_) ++position_;
  }
  bool attendre(char c);
  void blancs();
  bool lireChaine(std::string& texte);
  bool ignorerValeur(int profondeur);
  bool ignorerNombre();
  bool lireOctet(std::uint8_t& octet);
  bool lireOctets(std::vector<std::uint8_t>& octets, std::size_t taille);  // exactement `taille` octets
  bool lireIterations();
  // Membres de l'objet jusqu'à `donnees` (quand `arretSurDonnees` et l'en-tête connu ou
  // complet) ou jusqu'à la fin du texte.
  bool lireMembres(bool arretSurDonnees, const std::optional<EnteteEnveloppe>& connu, Etat& etat);
  bool echec();  // valide_ faux, rend faux
  Etat refus();  // valide_ faux, rend Etat::invalide

  Source source_;
  std::vector<char> tampon_;
  std::size_t position_ = 0;
  std::size_t fin_ = 0;
  bool epuisee_ = false;
  bool valide_ = true;
  EnteteEnveloppe entete_;
  bool selVu_ = false, ivVu_ = false, iterationsVues_ = false, donneesVues_ = false;
  std::uint64_t octetsDonnees_ = 0;
  // Dans `donnees`, et après un élément (une virgule ou "]" attendu).
  bool dansDonnees_ = false, apresElement_ = false;
};

}  // namespace natavia::sauvegarde
