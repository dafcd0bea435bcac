// Question posée avant de quitter un formulaire de module non enregistré.
import { useEffect, useRef } from 'preact/hooks';
import { html } from '../composants/html.js';

export function DialogueModifications({ onContinuer, onQuitter }) {
  const premier = useRef(null);
  useEffect(() => premier.current?.focus(), []);
  return html`
    <div class="voile voile-dialogue"></div>
    <div class="dialogue" role="alertdialog" aria-modal="true" aria-labelledby="titre-modifications" data-test="garde-navigation">
      <h2 id="titre-modifications">Modifications non enregistrées</h2>
      <p>Un formulaire en cours comporte des modifications non enregistrées. Voulez-vous rester sur ce formulaire ou quitter sans enregistrer ?</p>
      <div class="dialogue-boutons">
        <button type="button" class="bouton principal" ref=${premier} onClick=${onContinuer}>Continuer la saisie</button>
        <button type="button" class="bouton danger" onClick=${onQuitter}>Quitter sans enregistrer</button>
      </div>
    </div>`;
}
