// Fenêtre visible d'une longue liste : seules les lignes à l'écran (et une marge)
// sont dessinées ; des cales gardent la hauteur totale pour la barre de défilement.
import { useEffect, useLayoutEffect, useRef } from 'preact/hooks';

const MARGE = 8;

export function calculerFenetre(defilement, hauteurVisible, hauteurLigne) {
  const debut = Math.max(0, Math.floor(defilement / hauteurLigne) - MARGE);
  const nombre = Math.ceil(hauteurVisible / hauteurLigne) + 2 * MARGE;
  return { debut, nombre };
}

// Conteneur défilant : rapporte la fenêtre quand elle change, et reprend la
// position mémorisée à l'ouverture.
export function useDefilement({ hauteurLigne, defilementInitial, onFenetre, onDefilement }) {
  const conteneur = useRef(null);
  const derniere = useRef('');
  const signaler = () => {
    const el = conteneur.current;
    if (!el) return;
    const fenetre = calculerFenetre(el.scrollTop, el.clientHeight || 600, hauteurLigne);
    const cle = `${fenetre.debut}:${fenetre.nombre}`;
    if (cle !== derniere.current) {
      derniere.current = cle;
      onFenetre(fenetre);
    }
  };
  useLayoutEffect(() => {
    if (conteneur.current && defilementInitial) conteneur.current.scrollTop = defilementInitial;
    signaler();
  }, []);
  useEffect(() => {
    const el = conteneur.current;
    if (!el) return undefined;
    const surDefilement = () => {
      onDefilement(el.scrollTop);
      signaler();
    };
    el.addEventListener('scroll', surDefilement, { passive: true });
    window.addEventListener('resize', signaler);
    return () => {
      el.removeEventListener('scroll', surDefilement);
      window.removeEventListener('resize', signaler);
    };
  }, [hauteurLigne]);
  return conteneur;
}
