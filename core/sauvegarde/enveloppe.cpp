/*
 * Writes an encrypted backup as indented JSON, with bytes as decimal numbers, and reads one back
 * in a forward pass through a fixed-size buffer. lireEntete comes first and stops at the start of
 * donnees if sel, iv and iterations were already read; lireDonnees then hands out the bytes and
 * terminer checks what follows. If donnees comes too early, the text is scanned to its end and a
 * new reader, given the header found, must start again from the beginning. A failure clears
 * valide_, and nothing here sets it again.
 */
#include "core/sauvegarde/enveloppe.h"
#include "core/texte/motifs.h"

#include <array>

namespace natavia::sauvegarde {

namespace {

void ecrireOctets(std::string& sortie, const char* cle, const std::vector<std::uint8_t>& octets, bool dernier) {
  // The 256 decimal texts are built once, which saves a conversion for each byte of a large
  // backup.
  static const auto kNombres = [] {
    std::array<std::string, 256> textes;
    for (int i = 0; i < 256; ++i) textes[static_cast<std::size_t>(i)] = std::to_string(i);
    return textes;
  }();
  sortie.append("  \"").append(cle).append("\": [");
  for (std::size_t i = 0; i < octets.size(); ++i) {
    sortie.append(i == 0 ? "\n    " : ",\n    ").append(kNombres[octets[i]]);
  }
  sortie.append(octets.empty() ? "]" : "\n  ]").append(dernier ? "\n" : ",\n");
}

constexpr std::size_t kTailleTampon = 64 * 1024;
constexpr int kProfondeurMax = 64;
constexpr std::size_t kTailleCleMax = 64;  // au-delà, une clé ne peut pas être l'une des nôtres

bool estBlanc(int c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

std::string ecrireEnveloppe(const Enveloppe& e) {
  std::string sortie;
  // A byte takes at most 9 characters: comma, line break, four spaces and three digits, as for
  // 255.
  sortie.reserve(160 + (e.sel.size() + e.iv.size() + e.donnees.size()) * 9);
  sortie.append("{\n  \"version\": 1,\n  \"algorithme\": \"AES-256-GCM\",\n  \"kdf\": \"PBKDF2-SHA-256\",\n");
  sortie.append("  \"iterations\": ").append(std::to_string(e.iterations)).append(",\n");
  ecrireOctets(sortie, "sel", e.sel, false);
  ecrireOctets(sortie, "iv", e.iv, false);
  ecrireOctets(sortie, "donnees", e.donnees, true);
  sortie.append("}");
  return sortie;
}

LecteurEnveloppe::LecteurEnveloppe(Source source) : source_(std::move(source)), tampon_(kTailleTampon) {}

// Looks at the next byte without consuming it, refilling the buffer when it is used up. The end is
// -1, which stays distinct from byte 0xFF, returned as 255.
int LecteurEnveloppe::suivant() {
  if (position_ == fin_) {
    if (epuisee_) return -1;
    fin_ = source_(tampon_.data(), tampon_.size());
    position_ = 0;
    // A source that yields 0 bytes has ended and is not called again.
    if (fin_ == 0) {
      epuisee_ = true;
      return -1;
    }
  }
  return static_cast<unsigned char>(tampon_[position_]);
}

// The false result lets callers write "condition || echec()"; refus does the same for functions
// that return an Etat.
bool LecteurEnveloppe::echec() {
  valide_ = false;
  return false;
}

LecteurEnveloppe::Etat LecteurEnveloppe::refus() {
  valide_ = false;
  return Etat::invalide;
}

bool LecteurEnveloppe::attendre(char c) {
  blancs();
  if (suivant() != static_cast<unsigned char>(c)) return echec();
  avancer();
  return true;
}

void LecteurEnveloppe::blancs() {
  while (estBlanc(suivant())) avancer();
}

// Une clé ASCII est gardée telle quelle, échappements décodés ; une clé plus longue que
// les nôtres n'est que parcourue.
bool LecteurEnveloppe::lireChaine(std::string& texte) {
  texte.clear();
  if (!attendre('"')) return false;
  while (true) {
    int c = suivant();
    // Catches both the end of the text (-1) and raw control characters, which JSON forbids in
    // strings.
    if (c < 0x20) return echec();
    avancer();
    if (c == '"') return true;
    if (c == '\\') {
      c = suivant();
      avancer();
      if (c == 'u') {
        int code = 0;
        for (int i = 0; i < 4; ++i) {
          const int h = suivant() | 0x20;
          const int v = texte::estChiffre(h) ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : -1;
          if (v < 0) return echec();
          code = code * 16 + v;
          avancer();
        }
        // The question mark occurs in none of the expected keys, so a replaced character cannot
        // create a false match.
        c = code < 0x80 ? code : '?';
      } else if (c == 'n' || c == 't' || c == 'r' || c == 'b' || c == 'f') {
        c = '?';
      } else if (c != '"' && c != '\\' && c != '/') {
        return echec();
      }
    }
    // Reading goes on past the limit but storing stops, so a long ignored string costs no more
    // than 64 bytes.
    if (texte.size() < kTailleCleMax) texte += static_cast<char>(c);
  }
}

bool LecteurEnveloppe::ignorerNombre() {
  const auto chiffres = [this] {
    if (!texte::estChiffre(suivant())) return echec();
    while (texte::estChiffre(suivant())) avancer();
    return true;
  };
  if (suivant() == '-') avancer();
  // A leading zero ends the integer part. In "01" the 1 is left unread, and the caller refuses it
  // because it expects a comma or a closing sign.
  if (suivant() == '0') {
    avancer();
  } else if (!chiffres()) {
    return false;
  }
  if (suivant() == '.') {
    avancer();
    if (!chiffres()) return false;
  }
  if (suivant() == 'e' || suivant() == 'E') {
    avancer();
    if (suivant() == '+' || suivant() == '-') avancer();
    if (!chiffres()) return false;
  }
  return true;
}

// Checks the syntax of a value and drops it; version, algorithme and kdf pass through here like
// unknown keys. The depth limit bounds the recursion.
bool LecteurEnveloppe::ignorerValeur(int profondeur) {
  if (profondeur > kProfondeurMax) return echec();
  blancs();
  const int c = suivant();
  std::string texte;
  if (c == '"') return lireChaine(texte);
  if (c == '-' || texte::estChiffre(c)) return ignorerNombre();
  // The first letters differ, so one character of lookahead is enough to choose the literal.
  for (const char* litteral : {"true", "false", "null"}) {
    if (c != litteral[0]) continue;
    for (const char* l = litteral; *l; ++l) {
      if (suivant() != static_cast<unsigned char>(*l)) return echec();
      avancer();
    }
    return true;
  }
  if (c != '{' && c != '[') return echec();
  const char fermeture = c == '{' ? '}' : ']';
  avancer();
  blancs();
  if (suivant() == fermeture) {
    avancer();
    return true;
  }
  while (true) {
    // After a comma a new key or value is required, so "[1,]" and a trailing comma in an object
    // are refused.
    if (fermeture == '}' && !(lireChaine(texte) && attendre(':'))) return false;
    if (!ignorerValeur(profondeur + 1)) return false;
    blancs();
    const int suite = suivant();
    avancer();
    if (suite == fermeture) return true;
    if (suite != ',') return echec();
  }
}

// Un entier JSON de 0 à 255, sans zéro initial ni partie décimale.
bool LecteurEnveloppe::lireOctet(std::uint8_t& octet) {
  blancs();
  int c = suivant();
  const bool zeroInitial = c == '0';
  unsigned valeur = 0;
  int chiffres = 0;
  while (texte::estChiffre(c)) {
    // Stopping at a fourth digit keeps valeur at 999 or less, so it cannot overflow. The character
    // after the number stays unread for the caller.
    if (++chiffres > 3) return echec();
    valeur = valeur * 10 + static_cast<unsigned>(c - '0');
    avancer();
    c = suivant();
  }
  if (chiffres == 0 || (zeroInitial && chiffres > 1) || valeur > 255 || c == '.' || c == 'e' || c == 'E')
    return echec();
  octet = static_cast<std::uint8_t>(valeur);
  return true;
}

bool LecteurEnveloppe::lireOctets(std::vector<std::uint8_t>& octets, std::size_t taille) {
  octets.clear();
  if (!attendre('[')) return false;
  blancs();
  if (suivant() != ']') {
    while (true) {
      std::uint8_t octet = 0;
      // The size is tested before reading, so a list that is too long is refused at its first
      // extra element and the vector never exceeds taille.
      if (octets.size() == taille || !lireOctet(octet)) return echec();
      octets.push_back(octet);
      blancs();
      if (suivant() != ',') break;
      avancer();
    }
  }
  return attendre(']') && (octets.size() == taille || echec());
}

bool LecteurEnveloppe::lireIterations() {
  blancs();
  // null selects the default count, as 0 does below; ignorerValeur checks that the word is
  // complete.
  if (suivant() == 'n') {
    entete_.iterations = kIterations;
    return ignorerValeur(0);
  }
  std::uint64_t valeur = 0;
  int chiffres = 0;
  while (texte::estChiffre(suivant())) {
    // Ten digits fit easily in 64 bits, so the comparison with the maximum happens on the exact
    // value, before the cast.
    if (++chiffres > 10) return echec();
    valeur = valeur * 10 + static_cast<std::uint64_t>(suivant() - '0');
    avancer();
  }
  const int c = suivant();
  if (chiffres == 0 || valeur > kIterationsMax || c == '.' || c == 'e' || c == 'E') return echec();
  entete_.iterations = valeur == 0 ? kIterations : static_cast<unsigned>(valeur);
  return true;
}

// Reads members in any order up to the closing brace and the end of the text, or up to donnees
// when arretSurDonnees allows it. The opening brace, or the comma before the first member, must
// already be consumed.
bool LecteurEnveloppe::lireMembres(bool arretSurDonnees, const std::optional<EnteteEnveloppe>& connu, Etat& etat) {
  std::string cle;
  while (true) {
    if (!lireChaine(cle) || !attendre(':')) return false;
    bool* vu = nullptr;
    if (cle == "sel") vu = &selVu_;
    if (cle == "iv") vu = &ivVu_;
    if (cle == "iterations") vu = &iterationsVues_;
    if (cle == "donnees") vu = &donneesVues_;
    // A second occurrence of one of the four known keys is refused; repeated unknown keys are
    // ignored.
    if (vu && *vu) return echec();
    if (vu) *vu = true;
    if (cle == "sel" || cle == "iv") {
      if (!lireOctets(cle == "sel" ? entete_.sel : entete_.iv, cle == "sel" ? kTailleSel : kTailleIv)) return false;
    } else if (cle == "iterations") {
      if (!lireIterations()) return false;
    } else if (cle == "donnees") {
      if (!attendre('[')) return false;
      dansDonnees_ = true;
      if (arretSurDonnees && (connu || (selVu_ && ivVu_ && iterationsVues_))) {
        // On a second reading the known header replaces whatever was read before donnees.
        if (connu) entete_ = *connu;
        etat = Etat::donneesSuivent;
        return true;
      }
      // Avant sel, iv ou iterations : parcouru ici, déchiffré à la lecture suivante.
      std::array<std::uint8_t, 4096> ignores;
      while (lireDonnees(ignores.data(), ignores.size()) > 0) {
      }
      // lireDonnees returns 0 both at the end of the list and on an error; valide_ tells them
      // apart.
      if (!valide_) return false;
      etat = Etat::aRelire;
    } else if (!ignorerValeur(0)) {
      return false;
    }
    blancs();
    const int c = suivant();
    avancer();
    if (c == '}') break;
    if (c != ',') return echec();
  }
  blancs();
  return suivant() == -1 || echec();
}

LecteurEnveloppe::Etat LecteurEnveloppe::lireEntete(const std::optional<EnteteEnveloppe>& connu) {
  // Une marque d'ordre d'octets UTF-8, comme en écrivent certains éditeurs de texte.
  if (suivant() == 0xEF) {
    for (int attendu : {0xEF, 0xBB, 0xBF}) {
      if (suivant() != attendu) return refus();
      avancer();
    }
  }
  Etat etat = Etat::invalide;
  if (!attendre('{') || !lireMembres(true, connu, etat)) return refus();
  if (etat == Etat::donneesSuivent) return etat;
  // Fin du texte atteinte : `donnees` n'a pas pu être lu dans l'ordre.
  if (etat != Etat::aRelire || !selVu_ || !ivVu_ || octetsDonnees_ < kTailleEtiquette) return refus();
  return etat;
}

// Keeps its place between calls. For "[7,8]" with taille 1, the first call gives 7, the second
// consumes the comma and gives 8, and the third meets the bracket and returns 0.
std::size_t LecteurEnveloppe::lireDonnees(std::uint8_t* sortie, std::size_t taille) {
  std::size_t lus = 0;
  while (lus < taille && dansDonnees_ && valide_) {
    blancs();
    const int c = suivant();
    if (c == ']') {
      // "[]" ou après un élément ; "[1,]" est refusé.
      if (!apresElement_ && octetsDonnees_ > 0) echec();
      avancer();
      dansDonnees_ = false;
    } else if (apresElement_) {
      if (c != ',') echec();
      avancer();
      apresElement_ = false;
    } else if (lireOctet(sortie[lus])) {
      ++lus;
      ++octetsDonnees_;
      apresElement_ = true;
    }
  }
  // After an error the result is 0 even if bytes were already written to sortie; they must not be
  // used.
  return valide_ ? lus : 0;
}

// Drains unread data, then checks the remaining members and the end of the text, so a truncated
// file or a second donnees is still detected after the bytes were handed out.
bool LecteurEnveloppe::terminer() {
  std::array<std::uint8_t, 4096> reste;
  while (lireDonnees(reste.data(), reste.size()) > 0) {
  }
  if (!valide_) return false;
  blancs();
  const int c = suivant();
  avancer();
  if (c == '}') {
    blancs();
    return suivant() == -1 || echec();
  }
  Etat etat = Etat::invalide;
  return c == ',' ? lireMembres(false, std::nullopt, etat) : echec();
}

}  // namespace natavia::sauvegarde
