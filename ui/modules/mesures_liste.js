// Mesures de la liste après son dessin : les colonnes de codes et de statuts de la liste
// large prennent la largeur de leur plus longue valeur (la table à largeur fixe ne la
// déduit pas de son contenu), et une valeur coupée devient atteignable au clavier, son
// focus la montrant en entier.
import { useEffect, useLayoutEffect, useState } from 'preact/hooks';

function margesHorizontales(el) {
  const style = getComputedStyle(el);
  return parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
}

// Largeur qu'il faut à une colonne : sa plus longue valeur dans toute la liste (mesurée
// dans l'en-tête), les valeurs et étiquettes dessinées, et les marges de ses cellules.
function largeurNecessaire(table, cle) {
  const entete = table.querySelector(`thead th[data-cle="${cle}"]`);
  const cellules = [...table.querySelectorAll(`tbody td[data-cle="${cle}"]`)];
  let contenu = entete?.querySelector('.mesure-largeur')?.getBoundingClientRect().width ?? 0;
  let marges = entete ? margesHorizontales(entete) : 0;
  for (const td of cellules) {
    marges = Math.max(marges, margesHorizontales(td));
    for (const el of td.querySelectorAll('.texte-cellule, .pastille, .etiquette-exemple')) {
      contenu = Math.max(contenu, el.scrollWidth);
    }
  }
  return Math.ceil(contenu + marges) + 1;
}

// Largeurs en pixels des colonnes dont le noyau donne la plus longue valeur (plusLong),
// qui ne font que grandir pour ne pas trembler au défilement ; la table les reprend dans
// le style de leurs en-têtes.
export function useLargeursMesurees(table, colonnes) {
  const [largeurs, setLargeurs] = useState({});
  useLayoutEffect(() => {
    if (!table.current) return;
    const suivantes = { ...largeurs };
    let change = false;
    for (const c of colonnes) {
      if (c.plusLong === undefined) continue;
      const largeur = largeurNecessaire(table.current, c.cle);
      if (largeur > (suivantes[c.cle] ?? 0)) {
        suivantes[c.cle] = largeur;
        change = true;
      }
    }
    if (change) setLargeurs(suivantes);
  });
  return largeurs;
}

function marquerCoupures(racine) {
  for (const el of racine.querySelectorAll('.texte-cellule')) {
    if (el === document.activeElement) continue;
    const coupee = el.scrollWidth > el.clientWidth + 1 || el.scrollHeight > el.clientHeight + 1;
    if (coupee) {
      el.tabIndex = 0;
      el.dataset.coupee = '';
    } else {
      el.removeAttribute('tabindex');
      delete el.dataset.coupee;
    }
  }
}

// Repère les valeurs coupées après chaque dessin et à chaque changement de largeur.
export function useCoupures(racine) {
  useLayoutEffect(() => {
    if (racine.current) marquerCoupures(racine.current);
  });
  useEffect(() => {
    const el = racine.current;
    if (!el) return undefined;
    const observateur = new ResizeObserver(() => marquerCoupures(el));
    observateur.observe(el);
    return () => observateur.disconnect();
  }, []);
}
