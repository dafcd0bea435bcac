// Pile de retour de la coquille : tout geste « retour » reste dans l'application.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace natavia::navigation {

// moduleId n'a de sens que pour l'écran "module" ; une valeur absente vaut le texte vide.
struct EntreePile {
  std::string ecran;
  std::string moduleId;
  std::string sousRubrique;
};

using Pile = std::vector<EntreePile>;

inline constexpr std::size_t kTaillePileMax = 40;

bool memeEntree(const EntreePile& a, const EntreePile& b);

// Empile `entree` en quittant vers `cible` : rien ne change si l'entrée est la cible
// elle-même ; sinon la pile ne garde que ses 40 dernières entrées.
Pile empiler(Pile pile, const EntreePile& entree, const EntreePile& cible);

struct Depilement {
  Pile pile;
  std::optional<EntreePile> entree;  // vide : on reste sur l'accueil
};

// Pile non vide : sa dernière entrée. Pile vide : l'écran courant sans sa sous-rubrique
// s'il en a une, sinon l'accueil hors de l'accueil, sinon rien.
Depilement depiler(Pile pile, const EntreePile& courante);

// Lecture tolérante : un champ absent ou non textuel vaut le texte vide ; moduleId n'est
// gardé que pour l'écran "module".
EntreePile entreeDepuisJson(const nlohmann::json& j);
Pile pileDepuisJson(const nlohmann::json& j);
nlohmann::json entreeEnJson(const EntreePile& e);
nlohmann::json pileEnJson(const Pile& pile);

}  // namespace natavia::navigation
