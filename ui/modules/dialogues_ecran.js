// Dialogues ouverts par-dessus l'écran d'un module : suppression, modifications
// non enregistrées et feuille d'actions d'une ligne du téléphone.
import { html } from '../composants/html.js';
import { DialogueNonEnregistre, DialogueSuppression, FeuilleActions } from './dialogues.js';
import { entreesLigne } from './entrees.js';

export function DialoguesEcran({ ecran, etat, actions }) {
  const { suppression, quitter, ligneActions } = etat;
  const fermer = (nom) => () => ecran.envoyer({ type: 'fermerDialogue', nom });
  return html`
    ${suppression && html`<${DialogueSuppression} libelle=${suppression.libelle}
      onAnnuler=${fermer('suppression')} onConfirmer=${actions.liste.confirmerSuppression} />`}
    ${quitter && html`<${DialogueNonEnregistre} onContinuer=${fermer('quitter')}
      onAbandonner=${actions.formulaire.revenirALaListe} onEnregistrer=${actions.formulaire.enregistrer} />`}
    ${ligneActions && html`<${FeuilleActions} titre=${ligneActions.libelle} onFermer=${fermer('ligneActions')}
      actions=${entreesLigne({ ecran, ligne: ligneActions, droits: ecran.droits, actions: actions.liste })} />`}`;
}
