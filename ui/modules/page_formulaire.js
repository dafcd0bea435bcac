// Vue « formulaire » de l'écran d'un module : barre de contexte, message et formulaire.
import { html } from '../composants/html.js';
import { BarreContexte, LigneMessage } from './barre_contexte.js';
import { Formulaire } from './formulaire.js';

export function PageFormulaire({ definition, modele, form, large, message, onFermerMessage, actions }) {
  return html`
    <${BarreContexte} titre=${`${form.idEdition ? 'Modifier' : 'Nouveau'} · ${definition.objetCentral}`} fermeture="Annuler"
      onRetour=${actions.annuler} onFermer=${actions.annuler} />
    <${LigneMessage} message=${message} onFermer=${onFermerMessage} />
    <${Formulaire} modele=${modele} formulaire=${form} large=${large}
      actions=${{ saisir: actions.saisir, quitter: actions.quitterChamp, annuler: actions.annuler, enregistrer: actions.enregistrer }} />`;
}
