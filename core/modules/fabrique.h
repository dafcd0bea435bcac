// Constructeurs courts des définitions : les cinq modules se lisent comme des tableaux.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/modules/modules.h"

namespace natavia::modules::fabrique {

// Base of the other field builders. It leaves the automatic rule, options and formula untouched,
// so callers add what their type needs. Strings are taken by value and moved, which avoids a copy
// when a temporary is passed.
inline DefinitionChamp champ(std::string cle, std::string libelle, TypeChamp type, bool obligatoire, bool court) {
  DefinitionChamp c;
  c.cle = std::move(cle);
  c.libelle = std::move(libelle);
  c.type = type;
  c.obligatoire = obligatoire;
  c.court = court;
  return c;
}

// A required text field whose rule carries the prefix for generated codes.
inline DefinitionChamp code(std::string cle, std::string libelle, std::string prefixe) {
  DefinitionChamp c = champ(std::move(cle), std::move(libelle), TypeChamp::Texte, true, true);
  c.regleAuto = RegleAuto{RegleAuto::Genre::code, std::move(prefixe)};
  return c;
}

inline DefinitionChamp datePreremplie(std::string cle, std::string libelle) {
  DefinitionChamp c = champ(std::move(cle), std::move(libelle), TypeChamp::Date, true, true);
  // This rule has no use for a prefix, and regleAutoEnJson does not send it.
  c.regleAuto = RegleAuto{RegleAuto::Genre::aujourdhui, ""};
  return c;
}

inline DefinitionChamp choix(std::string cle, std::string libelle, std::vector<std::string> options) {
  DefinitionChamp c = champ(std::move(cle), std::move(libelle), TypeChamp::Choix, true, true);
  c.options = std::move(options);
  return c;
}

// The key is fixed because the indicators read "statut" by that name. A cancelled record is
// recognised only if its option is spelled exactly "Annulée".
inline DefinitionChamp statut(std::vector<std::string> options) {
  DefinitionChamp c = champ("statut", "Statut", TypeChamp::Statut, true, true);
  c.options = std::move(options);
  return c;
}

// Operand order matters: evaluerFormule subtracts the second key from the first, so swapping them
// would show overpayments instead of amounts still due. The formula name must also stay identical
// to the one tested there, otherwise the result is 0. The field is not required since its value is
// derived.
inline DefinitionChamp ecartPositif(std::string cle, std::string libelle, std::string attendu, std::string verse) {
  DefinitionChamp c = champ(std::move(cle), std::move(libelle), TypeChamp::Calcule, false, true);
  c.calcule = FormuleCalcul{"ecart_positif", {std::move(attendu), std::move(verse)}};
  return c;
}

inline DefinitionChamp observations(std::string libelle) {
  return champ("observations", std::move(libelle), TypeChamp::TexteLong, false, false);
}

inline DefinitionIndicateur indicateur(std::string libelle, bool estMontant, FormuleIndicateur formule) {
  DefinitionIndicateur i;
  i.libelle = std::move(libelle);
  i.estMontant = estMontant;
  i.formule = std::move(formule);
  return i;
}

// Marked as an amount, so the card is formatted with the currency. Restricting the movement gives
// a total of incoming or outgoing records alone.
inline DefinitionIndicateur sommeNonAnnulees(
    std::string libelle, std::string champ,
    FormuleIndicateur::Mouvement mouvement = FormuleIndicateur::Mouvement::tous) {
  FormuleIndicateur f;
  f.genre = FormuleIndicateur::Genre::somme;
  f.champ = std::move(champ);
  f.nonAnnulees = true;
  f.mouvement = mouvement;
  return indicateur(std::move(libelle), true, std::move(f));
}

// The movement filter is left at its default: the balance needs both directions, and
// calculerIndicateur applies the sign.
inline DefinitionIndicateur soldeNonAnnulees(std::string libelle, std::string champ) {
  FormuleIndicateur f;
  f.genre = FormuleIndicateur::Genre::solde;
  f.champ = std::move(champ);
  f.nonAnnulees = true;
  return indicateur(std::move(libelle), true, std::move(f));
}

// The status must match the stored text exactly, accents and case included.
inline DefinitionIndicateur nombreAuStatut(std::string libelle, std::string statut) {
  FormuleIndicateur f;
  f.genre = FormuleIndicateur::Genre::nombre;
  f.statut = std::move(statut);
  return indicateur(std::move(libelle), false, std::move(f));
}

inline DefinitionIndicateur nombreTotal(std::string libelle) {
  // Relies wholly on the defaults of FormuleIndicateur; changing them changes what this indicator
  // counts.
  return indicateur(std::move(libelle), false, FormuleIndicateur{});
}

inline DefinitionDocument documentA4(std::string id, std::string nom) {
  // Initialised by position, so reordering the members of DefinitionDocument would break this
  // line.
  return DefinitionDocument{std::move(id), std::move(nom), "A4", true};
}

}  // namespace natavia::modules::fabrique
