// Entrées des menus de l'écran d'un module, réunies ici pour qu'une action
// nouvelle (documents, impression, partage) s'ajoute sans toucher aux composants :
// tiroir d'outils, barre de sélection, actions de la fiche, feuille d'actions du
// téléphone. Entrée : {libelle, icone?, danger?, desactive?, titre?, onClick}.
import { html } from '../composants/html.js';
import { Icone } from '../composants/icone.js';

export function entreesOutils({ vue, actions }) {
  return [{ libelle: 'CSV', icone: 'exporter', desactive: vue.nombre === 0, onClick: actions.exporterCsv }];
}

export function entreesSelection({ selection, droits, actions }) {
  const n = selection.size;
  return [
    ...(droits.peutSupprimer ? [{ libelle: `Supprimer (${n})`, icone: 'corbeille', danger: true, onClick: actions.supprimerSelection }] : []),
  ];
}

export function entreesFiche({ droits, actions }) {
  return [
    ...(droits.peutSupprimer ? [{ libelle: 'Supprimer', icone: 'corbeille', danger: true, onClick: actions.supprimer }] : []),
    ...(droits.peutEcrire ? [{ libelle: 'Modifier', icone: 'crayon', onClick: actions.modifier }] : []),
  ];
}

export function entreesLigne({ ligne, droits, actions }) {
  return [
    { libelle: 'Ouvrir la fiche détaillée', onClick: () => actions.ouvrir(ligne.index) },
    ...(droits.peutEcrire ? [{ libelle: "Modifier l'enregistrement", onClick: () => actions.modifier(ligne.index) }] : []),
    ...(droits.peutSupprimer ? [{ libelle: 'Supprimer', danger: true, onClick: () => actions.supprimerLigne(ligne) }] : []),
  ];
}

// Boutons d'une liste d'entrées ; `classe` donne leur style par défaut.
export function BoutonsEntrees({ entrees, classe }) {
  return entrees.map((e) => html`
    <button type="button" class=${e.danger ? 'bouton danger' : classe} disabled=${e.desactive} title=${e.titre}
      onClick=${e.onClick}>${e.icone && html`<${Icone} nom=${e.icone} />`}${e.libelle}</button>`);
}
