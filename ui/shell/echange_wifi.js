// Minuteries de l'échange Wi-Fi tenues par la coquille. Appareil secondaire : toutes les
// 4 s, la file hors ligne est remise, sinon l'instantané relu. Appareil principal : l'hôte
// relève lui-même les changements ; la page lit toutes les 2 s l'état du partage et,
// quand un relevé a changé le magasin, recharge l'écran et les compteurs.
import { useEffect } from 'preact/hooks';
import { appel } from '../services/noyau.js';
import { etatServeurWifi, hoteDisponible } from '../services/hote.js';
import { signalerDonneesChangees, suivreSessionWifi, synchroniser } from '../wifi/session.js';

const PERIODE_PRINCIPAL_MS = 2000;

// Un passage à la fois : des minuteries en retard (onglet en veille) n'empilent pas de requêtes.
// Rend l'arrêt de la minuterie.
function repeter(travail, periodeMs) {
  let enCours = false;
  const minuterie = setInterval(async () => {
    if (enCours) return;
    enCours = true;
    try {
      await travail();
    } finally {
      enCours = false;
    }
  }, periodeMs);
  return () => clearInterval(minuterie);
}

export function useEchangeWifi(etat, actions) {
  const secondaireConnecte = etat.secondaire && etat.compte !== null;
  const principalOuvert = !etat.secondaire && hoteDisponible() && etat.compte !== null && !etat.verrouille;

  useEffect(() => {
    if (!etat.secondaire) return;
    suivreSessionWifi({
      surEtat: actions.majSessionWifi, surFin: actions.finSessionWifi, surConflit: actions.ajouterConflit,
    });
    // Session reprise au démarrage : compteurs et file gardée montrés d'emblée.
    if (etat.compte) actions.sessionWifiOuverte();
  }, []);

  useEffect(() => {
    if (!secondaireConnecte) return undefined;
    return repeter(synchroniser, appel('wifi_constantes').periodeMs);
  }, [secondaireConnecte]);

  useEffect(() => {
    if (!principalOuvert) return undefined;
    let vus = null;
    return repeter(async () => {
      const wifi = await etatServeurWifi();
      if (vus !== null && wifi.changements !== undefined && wifi.changements !== vus) {
        signalerDonneesChangees();
        actions.actualiserCompteurs();
      }
      vus = wifi.changements ?? vus;
    }, PERIODE_PRINCIPAL_MS);
  }, [principalOuvert]);
}
