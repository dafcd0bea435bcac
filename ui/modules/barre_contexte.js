// Barre de contexte du formulaire et de la fiche, et ligne de message d'un écran.
import { html } from '../composants/html.js';
import { Icone } from '../composants/icone.js';

export function BarreContexte({ titre, fermeture, onRetour, onFermer }) {
  return html`
    <div class="barre-contextuelle barre-module">
      <button type="button" class="bouton discret" onClick=${onRetour}><${Icone} nom="chevron-gauche" />Retour</button>
      <h1 class="titre-contextuel">${titre}</h1>
      <button type="button" class="bouton discret" onClick=${onFermer}>${fermeture}</button>
    </div>`;
}

// `test` nomme la ligne pour les tests navigateur : chaque écran a la sienne.
export function LigneMessage({ message, onFermer, test = 'message-module' }) {
  return message && html`
    <div class="message-module" role="status" data-test=${test}>
      <span>${message}</span>
      <button type="button" class="bouton discret" onClick=${onFermer}>Fermer</button>
    </div>`;
}
