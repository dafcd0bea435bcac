// Mesures de la fenêtre : disposition (téléphone, tablette, bureau), clavier virtuel
// ouvert, titre de l'en-tête ajusté sur téléphone. Les seuils viennent du noyau.
import { useEffect, useRef } from 'preact/hooks';
import { appel } from '../services/noyau.js';

const racine = document.documentElement;

export function mesurerDisposition() {
  const r = appel('disposition_ecran', {
    largeur: window.innerWidth,
    hauteur: window.innerHeight,
    pointeurGrossier: window.matchMedia('(pointer: coarse)').matches,
  });
  racine.classList.toggle(r.classeTelephone, r.telephone);
  return r.disposition;
}

function evaluerClavier() {
  const focus = document.activeElement;
  const balise = focus?.tagName?.toLowerCase() ?? '';
  const r = appel('clavier_ouvert', {
    largeur: window.innerWidth,
    hauteur: window.innerHeight,
    hauteurVisible: window.visualViewport?.height ?? window.innerHeight,
    focus: { balise, type: balise === 'input' ? String(focus.type).toLowerCase() : '' },
  });
  racine.classList.toggle(r.classe, r.ouvert);
}

// onChangement(disposition) à chaque changement de disposition.
export function useDisposition(onChangement) {
  const rappel = useRef(onChangement);
  rappel.current = onChangement;

  useEffect(() => {
    let actuelle = mesurerDisposition();
    const remesurer = () => {
      const nouvelle = mesurerDisposition();
      evaluerClavier();
      if (nouvelle === actuelle) return;
      actuelle = nouvelle;
      rappel.current(nouvelle);
    };
    // Une perte de focus suivie d'un focus ailleurs ne doit pas faire clignoter la classe.
    const apresPerteFocus = () => setTimeout(evaluerClavier, 40);
    window.addEventListener('resize', remesurer);
    window.addEventListener('orientationchange', remesurer);
    window.visualViewport?.addEventListener('resize', evaluerClavier);
    document.addEventListener('focusin', evaluerClavier);
    document.addEventListener('focusout', apresPerteFocus);
    return () => {
      window.removeEventListener('resize', remesurer);
      window.removeEventListener('orientationchange', remesurer);
      window.visualViewport?.removeEventListener('resize', evaluerClavier);
      document.removeEventListener('focusin', evaluerClavier);
      document.removeEventListener('focusout', apresPerteFocus);
    };
  }, []);
}

let reglagesTitre = null;

// Essaie les réglages du noyau dans l'ordre jusqu'à ce que le titre tienne sur sa largeur.
export function ajusterTitre(element) {
  reglagesTitre ??= appel('reglages_titre');
  for (const r of reglagesTitre) {
    element.style.fontSize = `${r.taillePx}px`;
    element.style.letterSpacing = `${r.espacementEm}em`;
    if (element.scrollWidth <= element.clientWidth) return;
  }
}

export function libererTitre(element) {
  element.style.fontSize = '';
  element.style.letterSpacing = '';
}
