// « À propos » : nom, version, finalité du produit, contact de l'éditeur et lien vers les
// mises à jour (appareil principal).
import { html } from '../composants/html.js';
import { Icone } from '../composants/icone.js';
import { appel } from '../services/noyau.js';
import { ouvrirUrlExterne } from '../services/fichiers.js';

export function EcranAPropos({ etat, actions }) {
  const a = appel('a_propos');
  const ouvrirWhatsApp = async () => {
    if (!(await ouvrirUrlExterne(a.whatsapp))) window.open(a.whatsapp, '_blank', 'noopener,noreferrer');
  };
  return html`
    <section class="ecran-apropos">
      <h2 class="titre-ecran">${a.nom}</h2>
      <p class="ligne-version" data-test="version">${a.ligneVersion}</p>
      <p>${a.finalite}</p>
      <article class="carte-aide">
        <h3>${a.editeur}</h3>
        <p><em>${a.slogan}</em></p>
        <p>Assistance : <strong>${a.support}</strong></p>
        <button type="button" class="bouton secondaire" onClick=${ouvrirWhatsApp}>
          <${Icone} nom="partage" />Écrire sur WhatsApp</button>
      </article>
      ${!etat.secondaire && html`
        <button type="button" class="bouton principal" onClick=${() => actions.allerEcran('mises_a_jour')}>
          <${Icone} nom="rafraichir" />Mises à jour & Nouveautés</button>`}
    </section>`;
}
