// Le pont vers l'hôte natif. Trois transports : la fenêtre (canal WebKit « natavia »),
// le mode navigateur (POST /__hote/<commande> avec le jeton du lancement), ou aucun
// (appareil secondaire). Les écrans passent par les opérations de ce fichier.
import { appel } from './noyau.js';
import { EchecAppel } from './echec.js';

const CLE_JETON = 'natavia-jeton';
const CLE_PRESENCE = 'natavia-presence';
const INTERVALLE_PRESENCE_MS = 2000;

function canalFenetre() {
  return window.webkit?.messageHandlers?.natavia ?? null;
}

// Le jeton arrive dans le fragment de l'adresse ; on le garde pour la session de l'onglet
// et on le retire de la barre d'adresse.
function jetonNavigateur() {
  const fragment = new URLSearchParams(window.location.hash.slice(1));
  const jeton = fragment.get('jeton');
  if (jeton) {
    sessionStorage.setItem(CLE_JETON, jeton);
    if (fragment.get('presence') === '1') sessionStorage.setItem(CLE_PRESENCE, '1');
    history.replaceState(history.state, '', window.location.pathname + window.location.search);
  }
  return sessionStorage.getItem(CLE_JETON);
}

const transport = canalFenetre() ? 'fenetre' : jetonNavigateur() ? 'navigateur' : 'aucun';

// Fenêtre Windows (page ouverte par l'hôte dans Edge) : l'hôte s'arrête quand la page est
// partie. Elle signale sa présence, dit si elle est masquée (le navigateur y espace ses
// minuteries) et annonce son départ, fermeture comme rechargement.
function suivrePresence() {
  const envoyer = (chemin, corps, depart = false) =>
    fetch(chemin, {
      method: 'POST',
      keepalive: depart,
      headers: { 'Content-Type': 'application/json', 'X-Natavia-Jeton': sessionStorage.getItem(CLE_JETON) },
      body: JSON.stringify(corps),
    }).catch(() => {});
  // À la fermeture, « masquée » suit le départ : battre encore allongerait l'attente de l'hôte.
  let partie = false;
  const battre = () => {
    if (!partie) envoyer('/__fenetre/presence', { visible: document.visibilityState === 'visible' });
  };
  battre();
  setInterval(battre, INTERVALLE_PRESENCE_MS);
  document.addEventListener('visibilitychange', battre);
  window.addEventListener('pagehide', () => {
    partie = true;
    envoyer('/__fenetre/depart', {}, true);
  });
  window.addEventListener('pageshow', (evenement) => {
    if (!evenement.persisted) return;
    partie = false;
    battre();
  });
}

if (transport === 'navigateur' && sessionStorage.getItem(CLE_PRESENCE) === '1') suivrePresence();

export function hoteDisponible() {
  return transport !== 'aucun';
}

export function plateformeHote() {
  return hoteDisponible() ? 'windows' : 'web';
}

// Appelle une commande de l'hôte : résout avec son résultat, rejette avec un EchecAppel
// (texte français, genre sur lequel l'écran décide).
export async function invoquer(commande, argumentsCommande = {}) {
  let enveloppe;
  if (transport === 'fenetre') {
    const texte = await canalFenetre().postMessage(JSON.stringify({ commande, arguments: argumentsCommande }));
    enveloppe = JSON.parse(texte);
  } else if (transport === 'navigateur') {
    try {
      const reponse = await fetch(`/__hote/${encodeURIComponent(commande)}`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', 'X-Natavia-Jeton': sessionStorage.getItem(CLE_JETON) },
        body: JSON.stringify(argumentsCommande),
      });
      enveloppe = await reponse.json();
    } catch {
      // Processus arrêté ou réponse tronquée : l'écran reste utilisable.
      throw new EchecAppel({ erreur: 'L\'application native ne répond pas. Réessayez dans un instant.', genre: 'reseau' });
    }
  } else {
    throw new EchecAppel({ erreur: 'Support natif indisponible.', genre: 'reseau' });
  }
  if (!enveloppe.ok) throw new EchecAppel(enveloppe);
  return enveloppe.resultat;
}

export async function etatServeurWifi() {
  if (!hoteDisponible()) return appel('etat_wifi_par_defaut');
  try {
    return await invoquer('etat_serveur_wifi');
  } catch {
    return appel('etat_wifi_par_defaut');
  }
}

// Démarre le partage Wi-Fi (instantané construit par l'hôte depuis le magasin) ; l'échec
// est passé à l'appelant. Le port par défaut est celui du noyau.
export async function demarrerServeurWifi(port = appel('etat_wifi_par_defaut').port) {
  return invoquer('demarrer_serveur_wifi', { port, snapshotJson: null });
}

export async function arreterServeurWifi() {
  return invoquer('arreter_serveur_wifi');
}

export async function revoquerSessionWifi(token) {
  return invoquer('revoquer_session_wifi', { token });
}
