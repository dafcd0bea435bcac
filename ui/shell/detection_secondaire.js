// L'interface tourne-t-elle sur un appareil secondaire (chargée depuis le serveur
// Wi-Fi de l'appareil principal) ? Première question du démarrage.
import { hoteDisponible } from '../services/hote.js';

export async function detecterModeSecondaire() {
  const adresse = new URL(window.location.href);
  const inviteParam = (adresse.searchParams.get('invite') ?? '').trim();
  const cheminRejoindre = adresse.pathname.includes('/rejoindre-equipe');
  const marqueur = document.querySelector('meta[name="orvane-wifi-host"]') !== null;
  const indice = cheminRejoindre || inviteParam !== '';
  const nonSecondaire = { estSecondaire: false, inviteParam };
  if (hoteDisponible() && !indice) return nonSecondaire;
  if (!marqueur && !indice) return nonSecondaire;
  try {
    const reponse = await fetch('/api/wifi/info', { headers: { Accept: 'application/json' }, cache: 'no-store' });
    if (!reponse.ok) return { estSecondaire: indice, inviteParam };
    if (!(reponse.headers.get('content-type') ?? '').includes('application/json')) return nonSecondaire;
    const info = await reponse.json();
    if (info?.mode_principal === true) {
      const { app_nom, app_version, structure_nom, revision } = info;
      return { estSecondaire: true, app_nom, app_version, structure_nom, revision, inviteParam };
    }
  } catch {
    // Serveur injoignable : seuls le chemin ou le code d'invitation décident.
  }
  return { estSecondaire: indice, inviteParam };
}
