// Écran Paramètres : identité de la structure et préférences documentaires, rubrique
// montrée et message de l'écran.
import { invoquer } from '../services/hote.js';

export function ajouterActionsParametres(actions, lire, maj) {
  actions.structure = () => lire().structure;

  // Une frappe change l'identité en mémoire : les documents composés entre-temps la suivent.
  actions.modifierStructure = (partiel) => maj({ structure: { ...lire().structure, ...partiel } });

  actions.messageParametres = (texte) => maj({ messageParametres: texte });

  actions.montrerRubriqueParametres = (rubrique) => maj({ rubriqueParametres: rubrique });

  actions.enregistrerStructure = async (structure, message = 'Identité et préférences documentaires enregistrées.') => {
    maj({ structure });
    try {
      maj({ structure: await invoquer('enregistrer_structure', { structure }), messageParametres: message });
      return true;
    } catch (erreur) {
      maj({ messageParametres: `Enregistrement impossible : ${erreur.message}` });
      return false;
    }
  };
}
