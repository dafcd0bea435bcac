// Démarrage de l'interface : noyau, détection de l'appareil secondaire, puis sur
// l'appareil principal les comptes et la session, l'identité de l'organisation, les
// invitations, l'état du partage Wi-Fi, les compteurs et les préférences.
import { appel, chargerNoyau } from '../services/noyau.js';
import { etatServeurWifi, invoquer } from '../services/hote.js';
import { restaurerSessionWifi } from '../wifi/session.js';
import { detecterModeSecondaire } from './detection_secondaire.js';
import { lirePreferences } from './preferences.js';

export async function demarrer() {
  await chargerNoyau(new URL('./core.js', import.meta.url).href);
  const produit = appel('constantes_produit');
  document.title = produit.titrePage;
  const commun = {
    produit,
    modules: appel('definitions_modules'),
    catalogue: appel('catalogue_navigation'),
    structure: appel('structure_par_defaut'),
    wifi: appel('etat_wifi_par_defaut'),
  };
  const detection = await detecterModeSecondaire();
  if (detection.estSecondaire) {
    const session = await restaurerSessionWifi();
    return { ...commun, detection, secondaire: true, comptes: session.compte ? [session.compte] : [],
      compte: session.compte ?? null, verrouille: false, raison: session.erreur ?? '',
      structure: appel('fusionner_structure', { structure: session.structure ?? {} }),
      invitations: [], compteurs: {}, preferences: await lirePreferences() };
  }
  const etat = await invoquer('etat_demarrage');
  const [wifi, preferences] = await Promise.all([etatServeurWifi(), lirePreferences()]);
  return {
    ...commun,
    detection,
    secondaire: false,
    comptes: etat.comptes,
    compte: etat.compteCourant,
    verrouille: etat.verrouille,
    raison: etat.raison ?? '',
    structure: appel('fusionner_structure', { structure: etat.structure }),
    invitations: etat.invitations ?? [],
    compteurs: etat.compteurs ?? {},
    wifi,
    preferences,
  };
}
