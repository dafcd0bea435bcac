// Préférences de l'appareil et du compte : thème, densité des formulaires selon la
// disposition, écritures demandées par le noyau.
import { appel } from '../services/noyau.js';
import { ecrirePreferences } from './preferences.js';

export function ajouterActionsPreferences(actions, lire, maj) {
  actions.basculerTheme = () => {
    const etat = lire();
    const theme = etat.theme === 'sombre' ? 'clair' : 'sombre';
    const ecritures = appel('ecritures_theme', { theme, compteId: etat.compte?.id ?? '' });
    maj({ theme, tiroirPlus: false, preferences: { ...etat.preferences, ...ecritures } });
    ecrirePreferences(ecritures);
  };

  actions.appliquerDensite = () => {
    const etat = lire();
    const densite = appel('densite_formulaire', {
      preferences: etat.preferences, compteId: etat.compte?.id ?? '', telephone: etat.disposition === 'telephone',
    });
    const style = document.documentElement.style;
    style.setProperty('--hauteur-champ', `${densite.hauteurChampPx}px`);
    style.setProperty('--espacement-libelle', `${densite.espacementLibellePx}px`);
    if (Object.keys(densite.ecritures).length === 0) return;
    maj({ preferences: { ...etat.preferences, ...densite.ecritures } });
    ecrirePreferences(densite.ecritures);
  };

  actions.changerDisposition = (disposition) => {
    maj({ disposition });
    actions.appliquerDensite();
  };

  // Préférences de l'appareil (orientation, densité) : appliquées aussitôt, écrites ensuite.
  actions.ecrirePreferences = (ecritures) => {
    const preferences = { ...lire().preferences };
    for (const [cle, valeur] of Object.entries(ecritures)) {
      if (valeur === null) delete preferences[cle];
      else preferences[cle] = valeur;
    }
    maj({ preferences });
    actions.appliquerDensite();
    return ecrirePreferences(ecritures);
  };
}
