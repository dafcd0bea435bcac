// Face d'un appareil secondaire sans compte connecté : l'écran pour rejoindre
// l'équipe par le Wi-Fi. Reçoit detection (résultat de detecterModeSecondaire),
// erreur (texte gardé du démarrage) et onConnecte({jeton, compte, structure, tables}).
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';

export function EcranRejoindre({ detection, erreur }) {
  const produit = appel('constantes_produit');
  return html`
    <main class="carte-session">
      <h1>Rejoindre l'équipe</h1>
      <p class="sous-titre">${produit.nom} · ${detection.structure_nom || 'Réseau Wi-Fi local de l\'équipe'}</p>
      ${erreur && html`<p class="message-erreur" role="alert">${erreur}</p>`}
    </main>`;
}
