// Rubrique « Orientation » : orientation mémorisée des fiches, des états et des fiches vierges.
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';
import { SelecteurOrientation } from '../modules/selecteur_orientation.js';

export function SectionOrientation({ etat, actions }) {
  const bloc = appel('bloc_orientations', { preferences: etat.preferences });
  const orienter = (genre, orientation) => {
    const r = appel('memoriser_orientation', { stocke: etat.preferences[bloc.cle] ?? null, genre, orientation });
    actions.ecrirePreferences({ [bloc.cle]: r.texte });
    actions.messageParametres(r.message);
  };
  const retablir = () => {
    actions.ecrirePreferences({ [bloc.cle]: null });
    actions.messageParametres(bloc.messageRetablies);
  };
  return html`
    <div class="carte-parametres">
      <h2 class="titre-section">${bloc.titre}</h2>
      <p class="texte-parametres">${bloc.texte}</p>
      ${bloc.lignes.map((l) => html`
        <div class="ligne-orientation" data-genre=${l.genre}>
          <span class="libelle-orientation">${l.libelle}</span>
          <${SelecteurOrientation} orientation=${l.orientation} genre=${l.genre} onChange=${(o) => orienter(l.genre, o)} />
        </div>`)}
      <div><button type="button" class="bouton discret" onClick=${retablir}>${bloc.retablir}</button></div>
    </div>`;
}
