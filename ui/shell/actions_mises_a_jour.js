// Rappel de mise à jour et annonce d'une nouvelle version, sur l'appareil principal
// seulement : le noyau décide et dit quelles préférences réécrire.
import { appel } from '../services/noyau.js';

export function ajouterActionsMisesAJour(actions, lire, maj) {
  function ecrireDemandees(ecritures) {
    if (Object.keys(ecritures).length > 0) actions.ecrirePreferences(ecritures);
  }

  actions.evaluerRappelMaj = () => {
    const etat = lire();
    if (etat.secondaire) return;
    const rappel = appel('rappel_mise_a_jour', {
      preferences: etat.preferences, maintenantMs: Date.now(), decalageMinutes: -new Date().getTimezoneOffset(),
    });
    maj({ rappelMaj: rappel.valeur });
    ecrireDemandees(rappel.ecritures);
  };

  actions.acquitterRappelMaj = () => maj({ rappelMaj: false });

  actions.mesurerNouvelleVersion = () => {
    const etat = lire();
    if (etat.secondaire) return;
    const annonce = appel('nouvelle_version', { preferences: etat.preferences });
    maj({ versionNouvelle: annonce.valeur });
    ecrireDemandees(annonce.ecritures);
  };

  actions.acquitterNouvelleVersion = () => {
    maj({ versionNouvelle: null });
    actions.ecrirePreferences(appel('acquitter_nouvelle_version'));
  };
}
