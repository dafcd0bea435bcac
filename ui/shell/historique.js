// Garde de l'historique du navigateur : chaque retour du navigateur ou du système
// passe par l'algorithme de retour de la coquille et ne quitte jamais l'application.
import { useEffect, useRef } from 'preact/hooks';

const GARDE = { orvaneGuard: 1 };

function poserGarde(remplacer) {
  try {
    if (remplacer) window.history.replaceState(GARDE, '');
    else window.history.pushState(GARDE, '');
  } catch {
    // Historique indisponible : les boutons « Retour » de l'application suffisent.
  }
}

export function useGardeHistorique(onRetour) {
  const rappel = useRef(onRetour);
  rappel.current = onRetour;

  useEffect(() => {
    if (window.location.href.includes('rejoindre-equipe')) return undefined;
    poserGarde(true);
    poserGarde(false);
    const surRetour = () => {
      rappel.current();
      poserGarde(false);
    };
    window.addEventListener('popstate', surRetour);
    return () => window.removeEventListener('popstate', surRetour);
  }, []);
}
