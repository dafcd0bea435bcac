// Écran « Paramètres » : rubriques Identité, Visuels A4, Orientation, Affichage et District,
// carte de message partagée. L'identité modifiée vit dans la coquille avant tout
// enregistrement ; les écritures passent par l'hôte, qui recontrôle le rôle.
import { html } from '../composants/html.js';
import { LigneMessage } from '../modules/barre_contexte.js';
import { SectionAffichage } from './section_affichage.js';
import { SectionDistrict } from './section_district.js';
import { SectionIdentite } from './section_identite.js';
import { SectionOrientation } from './section_orientation.js';
import { SectionVisuels } from './section_visuels.js';

const RUBRIQUES = [
  ['identite', 'Identité', SectionIdentite],
  ['visuels', 'Visuels A4', SectionVisuels],
  ['orientation', 'Orientation', SectionOrientation],
  ['affichage', 'Affichage', SectionAffichage],
  ['district', 'District', SectionDistrict],
];

export function EcranParametres({ etat, actions }) {
  const montree = etat.rubriqueParametres ?? 'tous';
  const choisir = (rubrique) => actions.montrerRubriqueParametres(montree === rubrique ? 'tous' : rubrique);
  return html`
    <section class="ecran-parametres">
      <div class="barre-rubriques">
        <div class="onglets" role="tablist" aria-label="Rubriques des paramètres">
          ${RUBRIQUES.map(([cle, libelle]) => html`
            <button type="button" role="tab" aria-selected=${montree === cle}
              class=${`bouton-choix${montree === cle ? ' actif' : ''}`} onClick=${() => choisir(cle)}>${libelle}</button>`)}
        </div>
        ${montree !== 'tous' && html`<button type="button" class="bouton discret"
          onClick=${() => actions.montrerRubriqueParametres('tous')}>Tout afficher</button>`}
      </div>
      <${LigneMessage} message=${etat.messageParametres} test="message-parametres"
        onFermer=${() => actions.messageParametres('')} />
      ${RUBRIQUES.filter(([cle]) => montree === 'tous' || montree === cle)
        .map(([cle, , Section]) => html`<${Section} key=${cle} etat=${etat} actions=${actions} />`)}
    </section>`;
}
