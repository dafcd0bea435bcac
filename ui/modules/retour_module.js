// Geste retour (geste, Échap, bouton de la coquille) sur l'écran d'un module : il
// ferme d'abord un dialogue, puis quitte le formulaire ou la fiche ; sur la liste,
// il laisse passer le retour de la coquille.
import { useEffect, useRef } from 'preact/hooks';
import { DIALOGUES_RETOUR } from './etat_module.js';

export function useRetourModule(ecran, formulaire) {
  const dernier = useRef({ ecran, formulaire });
  dernier.current = { ecran, formulaire };
  const nomEvenement = ecran.reglages.evenementRetour;
  useEffect(() => {
    const surRetour = (ev) => {
      const { ecran: e, formulaire: f } = dernier.current;
      const etat = e.lire();
      const ouvert = DIALOGUES_RETOUR.find((nom) => etat[nom]);
      if (ouvert) e.envoyer({ type: 'fermerDialogue', nom: ouvert });
      else if (etat.ecran === 'formulaire') f.annuler();
      else if (etat.ecran === 'fiche') e.allerA('liste');
      else return;
      ev.preventDefault();
    };
    window.addEventListener(nomEvenement, surRetour);
    return () => window.removeEventListener(nomEvenement, surRetour);
  }, [nomEvenement]);
}
