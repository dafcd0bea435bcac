// Bandeau d'état Wi-Fi d'un appareil secondaire, en tête de chaque écran : en ligne ou
// non, collaborateur et rôle, changements pas encore remis à l'appareil maître.
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';

export function BandeauWifi({ enLigne, compte, enAttente, onSynchroniser, onDeconnecter }) {
  const b = appel('wifi_bandeau', { enLigne, nomComplet: compte.nom_complet ?? '', role: compte.role ?? '', enAttente });
  return html`
    <div class="banniere banniere-wifi" role="status" style=${{ background: b.fond, color: '#fff' }}
      data-test="bandeau-wifi" data-en-ligne=${enLigne ? 'oui' : 'non'}>
      <span>${b.texte}${b.attente && html` <strong data-test="attente-wifi">${b.attente}</strong>`}</span>
      <button type="button" class="bouton discret" onClick=${onSynchroniser}>Synchroniser</button>
      <button type="button" class="bouton discret" onClick=${onDeconnecter}>Déconnexion</button>
    </div>`;
}
