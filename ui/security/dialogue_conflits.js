// Dialogue de résolution des conflits de synchronisation (paquet ou Wi-Fi) : le premier
// conflit de la file, côte à côte ; `onResoudre(conflit, choix)` applique le choix,
// `onFermer` (« Reporter ») vide la file sans rien écrire.
import { useState } from 'preact/hooks';
import { html } from '../composants/html.js';
import { Icone } from '../composants/icone.js';
import { TableauDefilant } from '../composants/tableau_defilant.js';
import { appel } from '../services/noyau.js';

export function DialogueConflits({ conflits, onResoudre, onFermer }) {
  const [enCours, setEnCours] = useState(false);
  const conflit = conflits[0];
  const vue = appel('vue_conflit', { conflit, restants: conflits.length });

  async function choisir(choix) {
    setEnCours(true);
    try {
      await onResoudre(conflit, choix);
    } finally {
      setEnCours(false);
    }
  }

  return html`
    <div class="voile voile-dialogue"></div>
    <div class="dialogue dialogue-conflit" role="dialog" aria-modal="true" aria-label=${vue.annonce} data-test="dialogue-conflit">
      <div class="entete-dialogue">
        <h2>${vue.titre}</h2>
        <button type="button" class="bouton discret" disabled=${enCours} onClick=${onFermer} data-test="conflit-reporter">
          <${Icone} nom="fermer" />${vue.reporter}</button>
      </div>
      <p class="ligne-conflit">${vue.module}${vue.fiche} <span class="badge badge-ambre">${vue.badge}</span></p>
      <p>${vue.texte}</p>
      <${TableauDefilant} libelle="Champs des deux versions">
        <table class="tableau-conflit">
          <thead><tr>${vue.colonnes.map((c) => html`<th>${c}</th>`)}</tr></thead>
          <tbody>
            ${vue.lignes.map((l) => html`<tr key=${l.cle} class=${l.differe ? 'differe' : ''} data-test="ligne-conflit">
              <td>${l.libelle}</td><td>${l.local}</td><td>${l.distant}</td></tr>`)}
          </tbody>
        </table>
      <//>
      <div class="dialogue-boutons">
        <button type="button" class="bouton" disabled=${enCours} onClick=${() => choisir('distant')}
          data-test="conflit-distant">${vue.prendreDistante}</button>
        <button type="button" class="bouton principal" disabled=${enCours} onClick=${() => choisir('local')}
          data-test="conflit-local">${vue.garderLocale}</button>
      </div>
    </div>`;
}
