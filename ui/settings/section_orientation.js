// Rubrique « Orientation » : orientation mémorisée des fiches, des états et des fiches vierges.
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';
import { CLE_ORIENTATION } from '../modules/donnees.js';
import { SelecteurOrientation } from '../modules/selecteur_orientation.js';

export function SectionOrientation({ etat, actions }) {
  const stocke = etat.preferences[CLE_ORIENTATION] ?? null;
  const bloc = appel('bloc_orientations', { stocke });
  const orienter = (genre, orientation) => {
    const r = appel('memoriser_orientation', { stocke, genre, orientation });
    actions.ecrirePreferences({ [CLE_ORIENTATION]: r.texte });
    actions.messageParametres(r.message);
  };
  const retablir = () => {
    actions.ecrirePreferences({ [CLE_ORIENTATION]: null });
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
