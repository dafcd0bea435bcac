/*
 * Picks which fields a list shows and how. candidates turns the module's column keys into field
 * pointers, and both the wide and the compact choice start from that list. The pointers lead into
 * the module definition, which must outlive the result.
 */
#include "core/liste/colonnes.h"

#include <algorithm>

#include "core/formulaire/nombres.h"

namespace natavia::liste {

using modules::TypeChamp;

namespace {

using modules::DefinitionChamp;
using Colonnes = std::vector<const DefinitionChamp*>;

// A key without a matching field is dropped. The first three fields serve only when no key is
// configured, not when the configured ones are all unknown.
Colonnes candidates(const modules::DefinitionModule& m) {
  Colonnes liste;
  for (const auto& cle : m.colonnes)
    if (const DefinitionChamp* champ = modules::trouverChamp(m, cle)) liste.push_back(champ);
  if (m.colonnes.empty())
    for (std::size_t i = 0; i < m.champs.size() && i < 3; ++i) liste.push_back(&m.champs[i]);
  return liste;
}

bool dedans(const Colonnes& liste, const DefinitionChamp* champ) {
  return std::find(liste.begin(), liste.end(), champ) != liste.end();
}

}  // namespace

bool estColonneMontant(const DefinitionChamp& champ) { return formulaire::estChampMontant(champ.cle, champ.type); }

Colonnes colonnesLarges(const modules::DefinitionModule& m) {
  Colonnes liste = candidates(m);
  if (liste.size() > 6) liste.resize(6);
  return liste;
}

Colonnes colonnesCompactes(const modules::DefinitionModule& m) {
  const Colonnes liste = candidates(m);
  if (liste.empty()) return {};
  const DefinitionChamp* premiere = liste.front();
  const DefinitionChamp* statut = nullptr;
  const DefinitionChamp* montant = nullptr;
  for (const DefinitionChamp* c : liste)
    if (!statut && c->type == TypeChamp::Statut) statut = c;
  for (std::size_t i = 1; i < liste.size(); ++i)
    if (!montant && estColonneMontant(*liste[i])) montant = liste[i];
  // The status is appended at the end, so one place is held back for it.
  const std::size_t cible = statut ? 2 : 3;

  Colonnes choisies = {premiere};
  for (std::size_t i = 1; i < liste.size() && choisies.size() < cible; ++i) {
    const DefinitionChamp* c = liste[i];
    if (c == statut || c == montant || dedans(choisies, c)) continue;
    choisies.push_back(c);
  }
  if (montant && !dedans(choisies, montant)) {
    if (choisies.size() < cible) {
      choisies.push_back(montant);
    } else if (choisies.size() >= 2) {
      // The amount takes the last place filled. With ref, nom, ville, montant, statut the loop
      // stops at ref, nom; montant replaces nom and the result is ref, montant, statut.
      choisies.back() = montant;
    } else {
      choisies.push_back(montant);
    }
  }
  // The status is already present when it is the first column.
  if (statut && !dedans(choisies, statut)) choisies.push_back(statut);
  return choisies;
}

std::string roleColonne(const DefinitionChamp& champ) {
  if (champ.regleAuto && champ.regleAuto->genre == modules::RegleAuto::Genre::code) return "code";
  if (champ.type == TypeChamp::Texte && !champ.court) return "nom";
  return "valeur";
}

std::string alignementCompact(const DefinitionChamp& champ) {
  if (estColonneMontant(champ) || champ.type == TypeChamp::Entier || champ.type == TypeChamp::Decimal) return "right";
  if (champ.type == TypeChamp::Statut || champ.type == TypeChamp::Date) return "center";
  return "left";
}

}  // namespace natavia::liste
