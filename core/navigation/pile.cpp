/*
 * Keeps the back stack as plain values: empiler and depiler receive a stack by value and return
 * the new one, so a move counts only if the caller stores the result. The JSON functions carry
 * entries in and out in between.
 */
#include "core/navigation/pile.h"

#include "core/lecture/membres.h"
#include "core/navigation/catalogue.h"

namespace natavia::navigation {

bool memeEntree(const EntreePile& a, const EntreePile& b) {
  return a.ecran == b.ecran && a.moduleId == b.moduleId && a.sousRubrique == b.sousRubrique;
}

Pile empiler(Pile pile, const EntreePile& entree, const EntreePile& cible) {
  if (memeEntree(entree, cible)) return pile;
  pile.push_back(entree);
  // Removes the oldest entries: with 41, only the first goes. The size test is required, because
  // with fewer than 40 entries end() - kTaillePileMax would fall before begin().
  if (pile.size() > kTaillePileMax) pile.erase(pile.begin(), pile.end() - kTaillePileMax);
  return pile;
}

Depilement depiler(Pile pile, const EntreePile& courante) {
  if (!pile.empty()) {
    // Taken out before pop_back, which destroys the element.
    EntreePile derniere = pile.back();
    pile.pop_back();
    return {std::move(pile), std::move(derniere)};
  }
  if (!courante.sousRubrique.empty()) {
    EntreePile sansSousRubrique = courante;
    sansSousRubrique.sousRubrique.clear();
    return {std::move(pile), std::move(sansSousRubrique)};
  }
  if (courante.ecran != kEcranAccueil) return {std::move(pile), EntreePile{kEcranAccueil, "", ""}};
  return {std::move(pile), std::nullopt};
}

EntreePile entreeDepuisJson(const nlohmann::json& j) {
  EntreePile e{lecture::texteDe(j, "ecran"), lecture::texteDe(j, "moduleId"), lecture::texteDe(j, "sousRubrique")};
  // A leftover moduleId would make memeEntree see two different entries for one screen.
  if (e.ecran != kEcranModule) e.moduleId.clear();
  return e;
}

Pile pileDepuisJson(const nlohmann::json& j) {
  Pile pile;
  if (!j.is_array()) return pile;
  for (const auto& e : j) pile.push_back(entreeDepuisJson(e));
  return pile;
}

nlohmann::json entreeEnJson(const EntreePile& e) {
  nlohmann::json j = {{"ecran", e.ecran}};
  // Empty fields are left out, and entreeDepuisJson reads them back as empty texts.
  if (!e.moduleId.empty()) j["moduleId"] = e.moduleId;
  if (!e.sousRubrique.empty()) j["sousRubrique"] = e.sousRubrique;
  return j;
}

nlohmann::json pileEnJson(const Pile& pile) {
  nlohmann::json j = nlohmann::json::array();
  for (const auto& e : pile) j.push_back(entreeEnJson(e));
  return j;
}

}  // namespace natavia::navigation
