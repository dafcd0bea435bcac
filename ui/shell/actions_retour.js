// Geste retour : le noyau planifie les étapes (message, document, dialogues, tiroirs, pile)
// et la première qui agit l'arrête.
import { appel } from '../services/noyau.js';
import { arriver, contexteNavigation } from './actions_navigation.js';

export function ajouterActionsRetour(actions, lire, maj) {
  const etapesRetour = {
    effacer_message: () => maj({ message: '' }),
    fermer_document: () => maj({ documentCoquille: null }),
    fermer_dialogue_modifications: () => maj({ navigationEnAttente: null }),
    fermer_dialogue_sauvegarde: () => actions.fermerSauvegarde(),
    abandonner_conflits: () => maj({ conflits: [] }),
    fermer_tiroirs: () => maj({ tiroirModules: false, tiroirPlus: false }),
  };

  actions.retour = () => {
    const etat = lire();
    const plan = appel('plan_retour', {
      messageAffiche: etat.message !== '',
      documentCoquilleOuvert: etat.documentCoquille !== null,
      dialogueModificationsOuvert: etat.navigationEnAttente !== null,
      dialogueSauvegardeOuvert: etat.dialogueSauvegarde !== null,
      conflitsEnAttente: etat.conflits.length > 0,
      tiroirOuvert: etat.tiroirModules || etat.tiroirPlus,
      ...contexteNavigation(etat),
    });
    for (const etape of plan.etapes) {
      if (etape.evenement) {
        // La visionneuse, le calendrier ou l'écran de module qui a de quoi fermer annule l'événement.
        const evenement = new CustomEvent(etape.evenement, { cancelable: true });
        window.dispatchEvent(evenement);
        if (evenement.defaultPrevented) return;
      } else if (etape.action === 'depiler') {
        if (!plan.entree) return;
        arriver(lire, maj, plan.entree, plan.pile);
        if (plan.actualiserCompteurs) actions.actualiserCompteurs();
        return;
      } else {
        etapesRetour[etape.action]();
        return;
      }
    }
  };
}
