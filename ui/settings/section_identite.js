// Rubrique « Identité » : chaque frappe change l'identité en mémoire ; le bouton l'enregistre.
import { useMemo } from 'preact/hooks';
import { Champ } from '../composants/champ.js';
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';

export function SectionIdentite({ etat, actions }) {
  const s = etat.structure;
  const pays = useMemo(() => appel('pays'), []);
  const texte = (cle, libelle) => html`
    <${Champ} libelle=${libelle} id=${`param-${cle}`}>
      <input id=${`param-${cle}`} class="champ" value=${s[cle] ?? ''}
        onInput=${(ev) => actions.modifierStructure({ [cle]: ev.currentTarget.value })} />
    <//>`;
  const soumettre = (ev) => {
    ev.preventDefault();
    actions.enregistrerStructure(etat.structure);
  };
  return html`
    <form class="carte-parametres" onSubmit=${soumettre}>
      <h2 class="titre-section">Identité de votre entreprise et documents A4</h2>
      <div class="grille-parametres">
        ${texte('nomOrganisme', 'Entreprise *')}
        <${Champ} libelle="Pays & devise" id="param-paysCode">
          <select id="param-paysCode" class="champ" value=${s.paysCode}
            onChange=${(ev) => actions.modifierStructure(appel('appliquer_pays', { code: ev.currentTarget.value, structure: s }))}>
            ${pays.map((p) => html`<option value=${p.code}>${p.libelleChoix}</option>`)}
          </select>
        <//>
        ${texte('villeSignature', 'Ville signature')}
        ${texte('signataireFonction', 'Fonction')}
        ${texte('signataireNom', 'Signataire')}
        <${Champ} libelle="Mentions en-tête A4" id="param-mentionsDroite">
          <textarea id="param-mentionsDroite" class="champ zone-texte" rows="3" value=${s.mentionsDroite ?? ''}
            onInput=${(ev) => actions.modifierStructure({ mentionsDroite: ev.currentTarget.value })} />
        <//>
      </div>
      <button type="submit" class="bouton principal">Enregistrer l'identité</button>
    </form>`;
}
