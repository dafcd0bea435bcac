/*
 * Computes the result of a navigation request without changing the state it receives. Each request
 * is first checked for a valid target, then for unsaved input, and only then is a new current
 * entry and stack produced. The caller reads ignore and garde to know whether the move took place.
 */
#include "core/navigation/deplacements.h"

#include "core/modules/modules.h"
#include "core/navigation/catalogue.h"

namespace natavia::navigation {

namespace {

// Copies the current entry and stack, so that a caller applying the result blindly stays where it
// was.
Deplacement immobile(const EtatNavigation& etat) {
  Deplacement d;
  d.ignore = true;
  d.courante = etat.courante;
  d.pile = etat.pile;
  return d;
}

Deplacement enAttente(const EtatNavigation& etat) {
  Deplacement d = immobile(etat);
  d.ignore = false;
  d.garde = true;
  return d;
}

// moduleModifie alone is not enough: a flag still set while another screen is current does not
// block the move.
bool gardeActive(const EtatNavigation& etat) { return etat.moduleModifie && etat.courante.ecran == kEcranModule; }

std::string rechargementDe(const std::string& ecran) {
  if (ecran == kEcranAccueil) return "compteurs";
  if (ecran == "parametres") return "preferences_documents";
  if (ecran == "equipe") return "comptes";
  if (ecran == "journal") return "journal";
  return "";
}

}  // namespace

bool ecranAutorise(const std::string& ecran, const equipe::Droits& droits, bool secondaire) {
  if (!entreeCatalogue(ecran)) return false;
  // Les mises à jour s'installent sur l'ordinateur principal, par son hôte.
  if (ecran == "mises_a_jour") return !secondaire;
  const bool reserve = ecran == "equipe" || ecran == "journal" || ecran == "parametres";
  if (!reserve) return true;
  if (secondaire) return false;
  if (ecran == "equipe") return droits.peutGererEquipe;
  if (ecran == "journal") return droits.peutVoirAudit;
  return droits.peutGererParametres;
}

Deplacement ouvrirModule(const EtatNavigation& etat, const std::string& moduleId) {
  // Refusal comes before the guard, so a request that cannot succeed never prompts about unsaved
  // input.
  if (!modules::trouverModuleParId(moduleId)) return immobile(etat);
  if (gardeActive(etat)) return enAttente(etat);
  Deplacement d;
  d.courante = EntreePile{kEcranModule, moduleId, ""};
  d.pile = empiler(etat.pile, etat.courante, d.courante);
  return d;
}

Deplacement allerEcran(const EtatNavigation& etat, const std::string& cible, bool reinitialiser,
                       const equipe::Droits& droits, bool secondaire, const std::string& moduleId) {
  if (!ecranAutorise(cible, droits, secondaire)) return immobile(etat);
  if (cible == kEcranModule && !modules::trouverModuleParId(moduleId)) return immobile(etat);
  if (gardeActive(etat)) return enAttente(etat);
  Deplacement d;
  d.courante = EntreePile{cible, cible == kEcranModule ? moduleId : "", ""};
  // The condition covers both tests before the question mark: going home empties the stack even
  // when reinitialiser is false.
  d.pile = reinitialiser || cible == kEcranAccueil ? Pile{} : empiler(etat.pile, etat.courante, d.courante);
  d.rechargement = rechargementDe(cible);
  return d;
}

}  // namespace natavia::navigation
