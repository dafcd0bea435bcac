// Champ du code PIN : masqué, clavier numérique, six chiffres au plus ; tout ce qui
// n'est pas un chiffre disparaît à la frappe (filtre du noyau).
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';

export function ChampPin({ id, valeur, onSaisie, erreur = false, autocomplete, placeholder, desactive = false }) {
  const surSaisie = (ev) => {
    const filtre = appel('filtrer_pin', { saisie: ev.currentTarget.value });
    // Le champ peut déjà montrer la frappe refusée : on le remet d'accord avec l'état.
    ev.currentTarget.value = filtre;
    onSaisie(filtre);
  };
  return html`
    <input id=${id} class=${`champ champ-pin${erreur ? ' en-erreur' : ''}`} type="password" inputmode="numeric"
      pattern="[0-9]*" maxlength="6" autocomplete=${autocomplete} placeholder=${placeholder} value=${valeur}
      disabled=${desactive} aria-invalid=${erreur ? 'true' : undefined} onInput=${surSaisie} />`;
}
