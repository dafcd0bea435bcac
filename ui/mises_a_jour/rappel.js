// Sur l'appareil principal : version nouvellement installée mesurée au démarrage, point de
// rappel des mises à jour évalué au démarrage puis toutes les 60 s.
import { useEffect } from 'preact/hooks';

const PERIODE_RAPPEL_MS = 60000;

export function useRappelMiseAJour(secondaire, actions) {
  useEffect(() => {
    if (secondaire) return undefined;
    actions.mesurerNouvelleVersion();
    actions.evaluerRappelMaj();
    const minuterie = setInterval(actions.evaluerRappelMaj, PERIODE_RAPPEL_MS);
    return () => clearInterval(minuterie);
  }, [secondaire]);
}
