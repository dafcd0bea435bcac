// Entrées des menus de l'écran d'un module, réunies ici pour qu'une action
// nouvelle (documents, impression, partage) s'ajoute sans toucher aux composants :
// tiroir d'outils, barre de sélection, actions de la fiche, feuille d'actions du
// téléphone. Entrée : {libelle, icone?, danger?, desactive?, titre?, onClick}.
import { html } from '../composants/html.js';
import { Icone } from '../composants/icone.js';

// Un document s'ouvre tiroir d'outils fermé ; un titre vide prend celui du genre.
function ouvrirDocument(ecran, genre, fiches = [], titre = '') {
  ecran.envoyer({ type: 'poser', valeurs: { outils: false } });
  ecran.documents.ouvrir(genre, fiches, titre);
}

// Document des fiches de la liste telles qu'affichées (recherche, filtre, tri), ou de celles de la sélection.
async function documentDesFichesMontrees(ecran, sortie, selection = null, titre = '') {
  try {
    const fiches = await ecran.fichesMontrees(selection);
    if (sortie === 'imprimer') await ecran.documents.imprimer('liste', fiches, titre);
    else ouvrirDocument(ecran, 'liste', fiches, titre);
  } catch (e) {
    ecran.afficher(e.message);
  }
}

export function entreesOutils({ vue, actions }) {
  return [{ libelle: 'CSV', icone: 'exporter', desactive: vue.nombre === 0, onClick: actions.exporterCsv }];
}

// Après l'orientation et l'alignement, dans le tiroir d'outils.
export function entreesDocuments({ ecran, vue }) {
  return [
    { libelle: 'PDF / Imprimer la liste', icone: 'imprimer', desactive: vue.nombre === 0,
      onClick: () => documentDesFichesMontrees(ecran, 'ouvrir') },
    { libelle: 'Fiche vierge papier', icone: 'document', onClick: () => ouvrirDocument(ecran, 'vierge') },
  ];
}

// Aperçu de la liste sur téléphone, à côté des outils.
export function entreesTelephone({ ecran, vue }) {
  return [{ libelle: 'PDF', icone: 'document', desactive: vue.nombre === 0,
    onClick: () => documentDesFichesMontrees(ecran, 'ouvrir') }];
}

export function entreesSelection({ ecran, selection, droits, actions }) {
  const n = selection.size;
  const titre = `${ecran.definition.nom} — Sélection (${n})`;
  return [
    ...(droits.peutSupprimer ? [{ libelle: `Supprimer (${n})`, icone: 'corbeille', danger: true, onClick: actions.supprimerSelection }] : []),
    { libelle: `PDF / Imprimer la sélection (${n})`, icone: 'document',
      onClick: () => documentDesFichesMontrees(ecran, 'ouvrir', selection, titre) },
    { libelle: 'Imprimer', icone: 'imprimer', onClick: () => documentDesFichesMontrees(ecran, 'imprimer', selection, titre) },
  ];
}

export function entreesFiche({ ecran, courante, droits, actions }) {
  const d = ecran.documents;
  return [
    ...(droits.peutSupprimer ? [{ libelle: 'Supprimer', icone: 'corbeille', danger: true, onClick: actions.supprimer }] : []),
    ...(droits.peutEcrire ? [{ libelle: 'Modifier', icone: 'crayon', onClick: actions.modifier }] : []),
    { libelle: 'WhatsApp', icone: 'partage', onClick: () => d.whatsapp(courante) },
    { libelle: 'Imprimer', icone: 'imprimer', onClick: () => d.imprimer('fiche', [courante]) },
    { libelle: 'Aperçu & PDF A4', icone: 'apercu', onClick: () => d.ouvrir('fiche', [courante]) },
  ];
}

export function entreesLigne({ ecran, ligne, droits, actions }) {
  const fiche = () => {
    ecran.envoyer({ type: 'fermerDialogue', nom: 'ligneActions' });
    return [ligne.fiche];
  };
  return [
    { libelle: 'Ouvrir la fiche détaillée', onClick: () => actions.ouvrir(ligne) },
    ...(droits.peutEcrire ? [{ libelle: "Modifier l'enregistrement", onClick: () => actions.modifier(ligne) }] : []),
    { libelle: 'Aperçu & PDF A4', onClick: () => ouvrirDocument(ecran, 'fiche', fiche()) },
    { libelle: 'Imprimer A4', onClick: () => ecran.documents.imprimer('fiche', fiche()) },
    ...(droits.peutSupprimer ? [{ libelle: 'Supprimer', danger: true, onClick: () => actions.supprimerLigne(ligne) }] : []),
  ];
}

// Boutons d'une liste d'entrées ; `classe` donne leur style par défaut.
export function BoutonsEntrees({ entrees, classe }) {
  return entrees.map((e) => html`
    <button type="button" class=${e.danger ? 'bouton danger' : classe} disabled=${e.desactive} title=${e.titre}
      onClick=${e.onClick}>${e.icone && html`<${Icone} nom=${e.icone} />`}${e.libelle}</button>`);
}
