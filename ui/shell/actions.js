// Opérations de la coquille offertes aux écrans, assemblées ici depuis un fichier par
// préoccupation (actions_*.js). `lire()` rend l'état courant, `maj(partiel)` le met à
// jour ; toutes les règles viennent du noyau.
import { ajouterActionsSecurite } from '../security/actions_securite.js';
import { ajouterActionsCadre } from './actions_cadre.js';
import { ajouterActionsCompteurs } from './actions_compteurs.js';
import { ajouterActionsDocuments } from './actions_documents.js';
import { ajouterActionsFormation } from './actions_formation.js';
import { ajouterActionsMisesAJour } from './actions_mises_a_jour.js';
import { ajouterActionsNavigation } from './actions_navigation.js';
import { ajouterActionsParametres } from './actions_parametres.js';
import { ajouterActionsPreferences } from './actions_preferences.js';
import { ajouterActionsRetour } from './actions_retour.js';
import { ajouterActionsSecondaire } from './actions_secondaire.js';
import { ajouterActionsSession } from './actions_session.js';

export function creerActions(lire, maj) {
  const actions = {
    afficherMessage: (texte) => maj({ message: texte }),
  };
  for (const ajouter of [
    ajouterActionsCompteurs, ajouterActionsNavigation, ajouterActionsRetour, ajouterActionsFormation,
    ajouterActionsMisesAJour, ajouterActionsPreferences, ajouterActionsSession, ajouterActionsSecondaire,
    ajouterActionsParametres, ajouterActionsDocuments, ajouterActionsCadre, ajouterActionsSecurite,
  ]) ajouter(actions, lire, maj);
  return actions;
}
