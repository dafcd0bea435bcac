// Brouillon d'un nouveau formulaire : montré aussitôt à l'écran, mais écrit par l'hôte (qui
// synchronise chaque écriture sur le disque) au plus une fois toutes les 1,2 s pendant la
// frappe, et sans attendre quand le formulaire ou la page est quitté. Un arrêt brutal ne perd
// ainsi qu'au plus la dernière seconde de frappe.
import { useEffect, useMemo } from 'preact/hooks';

const CALME_MS = 400; // après la dernière frappe
const ATTENTE_MAX_MS = 1200; // pendant une frappe continue

export function brouillonDiffere(ecrire, horloge = Date.now) {
  let enAttente; // undefined : rien à écrire
  let depuis = 0;
  let minuterie = null;

  function vider() {
    clearTimeout(minuterie);
    minuterie = null;
    if (enAttente === undefined) return;
    const texte = enAttente;
    enAttente = undefined;
    ecrire(texte);
  }

  return {
    poser(texte) {
      if (enAttente === undefined) depuis = horloge();
      enAttente = texte;
      clearTimeout(minuterie);
      minuterie = setTimeout(vider, Math.max(0, Math.min(CALME_MS, depuis + ATTENTE_MAX_MS - horloge())));
    },
    vider,
    // Le brouillon effacé (fiche enregistrée) : une écriture encore en attente ne le ferait pas revenir.
    effacer() {
      clearTimeout(minuterie);
      minuterie = null;
      enAttente = undefined;
      ecrire(null);
    },
  };
}

// Un brouillon par clé, vidé quand la page est cachée ou quittée et quand l'écran disparaît.
export function useBrouillon(cle, ecrire) {
  const brouillon = useMemo(() => brouillonDiffere((texte) => ecrire(cle, texte)), [cle]);
  useEffect(() => {
    const surCachee = () => {
      if (document.visibilityState === 'hidden') brouillon.vider();
    };
    window.addEventListener('pagehide', brouillon.vider);
    document.addEventListener('visibilitychange', surCachee);
    return () => {
      window.removeEventListener('pagehide', brouillon.vider);
      document.removeEventListener('visibilitychange', surCachee);
      brouillon.vider();
    };
  }, [brouillon]);
  return brouillon;
}
