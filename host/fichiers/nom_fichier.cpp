#include "host/fichiers/nom_fichier.h"

namespace natavia::hote {

namespace {

bool estGarde(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
         c == '-' || c == '.';
}

bool estBlanc(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// CON, PRN, AUX, NUL, COM1 à COM9, LPT1 à LPT9 devant le premier point (blancs finaux
// ignorés) : Windows écrirait sur le périphérique au lieu d'un fichier.
bool estReserveParWindows(std::string_view nom) {
  std::string_view base = nom.substr(0, nom.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  std::string majuscules;
  for (char c : base) majuscules.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
  if (majuscules == "CON" || majuscules == "PRN" || majuscules == "AUX" || majuscules == "NUL") return true;
  return majuscules.size() == 4 && (majuscules.rfind("COM", 0) == 0 || majuscules.rfind("LPT", 0) == 0) &&
         majuscules[3] >= '1' && majuscules[3] <= '9';
}

}  // namespace

std::string nettoyerNom(std::string_view nom, std::string_view repli) {
  std::string propre;
  for (std::size_t i = 0; i < nom.size();) {
    const auto c = static_cast<unsigned char>(nom[i]);
    // Un caractère UTF-8 de plusieurs octets compte pour un seul caractère remplacé.
    std::size_t longueur = 1;
    if (c >= 0xF0)
      longueur = 4;
    else if (c >= 0xE0)
      longueur = 3;
    else if (c >= 0xC0)
      longueur = 2;
    propre.push_back(estGarde(c) ? static_cast<char>(c) : '_');
    i += longueur;
  }
  std::size_t debut = 0, fin = propre.size();
  while (debut < fin && estBlanc(propre[debut])) ++debut;
  while (fin > debut && estBlanc(propre[fin - 1])) --fin;
  while (debut < fin && propre[debut] == '.') ++debut;
  while (fin > debut && propre[fin - 1] == '.') --fin;
  if (debut == fin) return std::string(repli);
  const std::string nettoye = propre.substr(debut, fin - debut);
  return estReserveParWindows(nettoye) ? "_" + nettoye : nettoye;
}

}  // namespace natavia::hote
