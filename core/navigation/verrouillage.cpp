/*
 * Prepares the lock screen: which accounts to propose, which typed characters to keep, which
 * status line to show, and whether an entry may go further. The functions keep no state and can be
 * called separately, but they agree on estActif for active accounts and on six digits for a
 * complete PIN.
 */
#include "core/navigation/verrouillage.h"

#include <algorithm>
#include <tuple>

#include "core/lecture/membres.h"
#include "core/navigation/saisie.h"
#include "core/texte/accents.h"

namespace natavia::navigation {

namespace {

using json = nlohmann::json;
using lecture::texteDe;

// Clé de l'ordre alphabétique : lettres de base d'abord, puis accents, puis casse.
std::tuple<std::string, std::string, std::string> cleAlphabetique(const std::string& identifiant) {
  // Tuples compare part by part, so accents count only between equal base letters: "élodie" comes
  // before "eloi", though its first byte is larger. The raw identifier comes last to give "Paul"
  // and "paul" a fixed order.
  return {texte::sansAccentsEnMinuscules(identifiant), enMinuscules(identifiant), identifiant};
}

}  // namespace

bool estActif(const json& compte) { return lecture::vraiDe(compte, "actif"); }

ChoixCompte choixCompte(const json& comptes) {
  ChoixCompte choix;
  if (!comptes.is_array()) return choix;
  // These pointers refer to elements of comptes, which must not change while they are in use.
  std::vector<const json*> actifs;
  for (const auto& c : comptes) {
    if (estActif(c)) actifs.push_back(&c);
  }
  std::stable_sort(actifs.begin(), actifs.end(), [](const json* a, const json* b) {
    const bool pa = texteDe(*a, "role") == "proprietaire";
    const bool pb = texteDe(*b, "role") == "proprietaire";
    if (pa != pb) return pa;
    return cleAlphabetique(texteDe(*a, "identifiant")) < cleAlphabetique(texteDe(*b, "identifiant"));
  });
  for (const json* c : actifs) {
    const std::string identifiant = texteDe(*c, "identifiant");
    choix.candidats.push_back({identifiant, texteDe(*c, "nom_complet") + " (" + identifiant + ")"});
  }
  choix.liste = choix.candidats.size() > 1;
  // Testing comptes for emptiness matters, since front() needs an element. A revoked account may
  // fill the field; controlerSaisie then explains the refusal once the PIN is complete.
  if (!choix.candidats.empty()) {
    choix.identifiantInitial = choix.candidats.front().identifiant;
  } else if (!comptes.empty()) {
    choix.identifiantInitial = texteDe(comptes.front(), "identifiant");
  }
  return choix;
}

std::string filtrerPin(std::string_view saisie) {
  std::string chiffres;
  for (const char c : saisie) {
    if (c >= '0' && c <= '9' && chiffres.size() < kChiffresPin) chiffres += c;
  }
  return chiffres;
}

// The order of the tests sets the priority: a check in progress hides an error, and an error hides
// the digit count, even while new digits are typed.
std::string ligneEtatPin(bool verification, bool erreur, std::size_t chiffres) {
  if (verification) return "Vérification sécurisée…";
  if (erreur) return "Code PIN erroné — saisissez vos 6 chiffres";
  if (chiffres == 0) return "Saisissez vos 6 chiffres";
  if (chiffres < kChiffresPin) return "Saisie en cours : " + std::to_string(chiffres) + " / 6 chiffres";
  return "6 / 6 chiffres saisis — prêt à déverrouiller";
}

// The format is checked before the accounts, so an unknown identifier with four digits gets the
// PIN message. Those first two refusals keep the default genre, ArgumentInvalide.
ControleSaisie controlerSaisie(const json& comptes, std::string_view identifiantSaisi, std::string_view pin) {
  const std::string identifiant = enMinuscules(rogner(identifiantSaisi));
  if (identifiant.empty()) return {"Sélectionnez ou saisissez votre identifiant.", nullptr};
  if (!estPinComplet(pin)) return {"Saisissez votre code PIN personnel à 6 chiffres.", nullptr};
  if (comptes.is_array()) {
    for (const auto& compte : comptes) {
      if (enMinuscules(texteDe(compte, "identifiant")) != identifiant) continue;
      if (!estActif(compte)) return {"Ce compte a été révoqué par le Propriétaire.", nullptr, Genre::RefusRole};
      // The first matching identifier decides, and its record is copied into the result.
      return {"", compte};
    }
  }
  return {"Identifiant introuvable sur cet appareil.", nullptr, Genre::Introuvable};
}

}  // namespace natavia::navigation
