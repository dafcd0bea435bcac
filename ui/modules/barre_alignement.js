// Barre du mode alignement : cible choisie, portée, alignements, marges et réinitialisation.
import { html } from '../composants/html.js';

const GROUPES = [
  { nom: 'Horizontal', membre: 'h', choix: [['left', 'Gauche'], ['center', 'Centré'], ['right', 'Droite']] },
  { nom: 'Vertical', membre: 'v', choix: [['top', 'Haut'], ['middle', 'Milieu'], ['bottom', 'Bas']] },
  { nom: 'Marges', membre: 'pad', choix: [['compact', 'Compact'], ['normal', 'Normal'], ['confort', 'Confort']] },
];

// cible : {ligne, cle, rang, portee} ou null ; resolu : {h, v, pad} de la cible.
export function BarreAlignement({ cible, libelleColonne, resolu, onPortee, onAppliquer, onReinitialiser }) {
  let texte = 'Cliquez sur une cellule du tableau';
  if (cible) texte = cible.ligne === '__header__' ? `En-tête · ${libelleColonne}` : `Ligne ${cible.rang} · ${libelleColonne}`;
  const bouton = (actif, libelle, onClick, desactive = false) => html`
    <button type="button" class=${`bouton-choix${actif ? ' actif' : ''}`} aria-pressed=${actif} disabled=${desactive}
      onClick=${onClick}>${libelle}</button>`;
  return html`
    <div class="barre-alignement" role="toolbar" aria-label="Alignement des cellules" data-test="barre-alignement">
      <span class="cible-texte" data-test="cible-alignement">${texte}</span>
      <div class="groupe-choix" role="group" aria-label="Portée">
        <span class="groupe-nom">Portée</span>
        ${bouton(cible?.portee === 'cellule', 'Cellule', () => onPortee('cellule'), !cible)}
        ${bouton(cible?.portee === 'colonne', 'Colonne', () => onPortee('colonne'), !cible)}
      </div>
      ${GROUPES.map((g) => html`
        <div class="groupe-choix" role="group" aria-label=${g.nom}>
          <span class="groupe-nom">${g.nom}</span>
          ${g.choix.map(([valeur, libelle]) => bouton(resolu[g.membre] === valeur, libelle,
            () => onAppliquer(g.membre, valeur), !cible && g.membre !== 'pad'))}
        </div>`)}
      <button type="button" class="bouton discret" onClick=${onReinitialiser}>Réinitialiser</button>
    </div>`;
}
