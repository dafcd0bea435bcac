// Écran « Équipe & Wi-Fi » de l'appareil principal : partage Wi-Fi et appareils
// connectés, création des collaborateurs, invitation affichée, vérification d'un code
// et tableau des comptes. L'hôte enregistre, journalise et renseigne le serveur.
import { useEffect, useState } from 'preact/hooks';
import { html } from '../composants/html.js';
import { TableauDefilant } from '../composants/tableau_defilant.js';
import { appel } from '../services/noyau.js';
import {
  arreterServeurWifi, demarrerServeurWifi, etatServeurWifi, hoteDisponible, invoquer, revoquerSessionWifi,
} from '../services/hote.js';
import { DocumentOuvert } from '../documents/document_ouvert.js';
import { imprimerDocument } from '../documents/sortie.js';
import { dateDuJour } from '../modules/donnees.js';
import { CarteCollaborateurs } from './equipe_collaborateurs.js';

const SANS_HOTE = 'Le serveur Wi-Fi local intégré s\'exécute nativement sur l\'application Windows (.exe) et '
  + 'Android (.apk). En aperçu navigateur, utilisez les paquets de synchronisation (.json) ou lancez '
  + 'l\'application installée.';
const RAFRAICHISSEMENT_MS = 2000;

function decalageMinutes() {
  return -new Date().getTimezoneOffset();
}

function AppareilsConnectes({ wifi, onRevoquer }) {
  const appareils = appel('appareils_connectes', { sessions: wifi.sessions ?? [], decalageMinutes: decalageMinutes() });
  return html`
    <div class="panneau-appareils" data-test="appareils">
      <h3>${appareils.titre}</h3>
      ${appareils.lignes.length === 0
        ? html`<p class="texte-discret">Aucun collaborateur connecté pour le moment. Créez un collaborateur ci-dessous
            et partagez-lui son QR Code ou son lien d'invitation (15 min).</p>`
        : html`
          <${TableauDefilant} libelle=${appareils.titre}><table class="tableau-liste">
            <thead><tr><th>Collaborateur</th><th>Rôle</th><th>Appareil</th><th>Dernière activité</th><th>Action</th></tr></thead>
            <tbody>${appareils.lignes.map((a) => html`
              <tr><td>${a.collaborateur}</td><td>${a.role}</td><td>${a.appareil}</td><td>${a.derniereActivite}</td>
                <td><button type="button" class="bouton danger petit" onClick=${() => onRevoquer(a)}>
                  Révoquer cet appareil</button></td></tr>`)}
            </tbody></table><//>`}
    </div>`;
}

function CartePartage({ wifi, message, occupe, onBasculer, onRevoquer, onApercu, onImprimer }) {
  return html`
    <section class="carte-equipe" data-test="carte-partage">
      <h2>Partage Wi-Fi local multi-appareils</h2>
      <p class="texte-discret">Transformez cet appareil maître en serveur Wi-Fi local (zéro cloud). Vos collaborateurs
        se connectent via leur navigateur ou QR Code sur le même réseau Wi-Fi.</p>
      <div class="ligne-partage">
        <button type="button" class="bouton secondaire" onClick=${onApercu}>Aperçu & PDF A4</button>
        <button type="button" class="bouton secondaire" onClick=${onImprimer}>Imprimer</button>
        <span class=${`pastille ${wifi.actif ? 'pastille-vert' : 'pastille-gris'}`} data-test="etat-wifi">
          ${wifi.actif ? `Actif · ${wifi.url_base}` : 'Serveur Wi-Fi arrêté'}</span>
        <button type="button" class=${`bouton ${wifi.actif ? 'danger' : 'principal'}`} disabled=${occupe}
          onClick=${onBasculer}>${wifi.actif ? 'Arrêter le partage Wi-Fi' : 'Activer le partage Wi-Fi local'}</button>
      </div>
      ${message && html`<p class="boite-info" role="status" data-test="message-equipe">${message}</p>`}
      ${wifi.actif && html`<${AppareilsConnectes} wifi=${wifi} onRevoquer=${onRevoquer} />`}
    </section>`;
}

export function EcranEquipe({ compte, structure }) {
  const [equipe, setEquipe] = useState(null);
  const [wifi, setWifi] = useState(() => appel('etat_wifi_par_defaut'));
  const [message, setMessage] = useState('');
  const [occupe, setOccupe] = useState(false);
  const [affichee, setAffichee] = useState(null);
  const [orientationRapport, setOrientationRapport] = useState(null);

  const recharger = async () => {
    try {
      const lu = await invoquer('lire_equipe');
      setEquipe(lu);
      setWifi(lu.etatWifi);
    } catch (e) {
      setMessage(e.message);
    }
  };
  useEffect(() => {
    recharger();
  }, []);
  // Appareils connectés : relus tant que le partage est actif.
  useEffect(() => {
    if (!wifi.actif) return undefined;
    const minuterie = setInterval(async () => setWifi(await etatServeurWifi()), RAFRAICHISSEMENT_MS);
    return () => clearInterval(minuterie);
  }, [wifi.actif]);

  const basculer = async () => {
    if (!hoteDisponible()) {
      setMessage(SANS_HOTE);
      return;
    }
    setOccupe(true);
    try {
      if (wifi.actif) {
        const r = await arreterServeurWifi();
        setWifi(appel('etat_wifi_par_defaut'));
        setMessage(r.message);
      } else {
        const etat = await demarrerServeurWifi();
        setWifi(etat);
        if (affichee) setAffichee({ ...affichee, lien_local: appel('lien_invitation', { base: etat.url_base, code: affichee.code }) });
        setMessage(etat.message);
      }
    } catch (e) {
      setMessage(`Impossible de basculer le serveur Wi-Fi local : ${e.message}`);
    } finally {
      setOccupe(false);
    }
  };

  const revoquerAppareil = async (appareil) => {
    try {
      const r = await revoquerSessionWifi(appareil.token);
      setWifi({ ...wifi, sessions: (wifi.sessions ?? []).filter((s) => s.token !== appareil.token) });
      setMessage(r.message);
    } catch (e) {
      setMessage(e.message);
    }
  };

  // Rapport des accès composé par le noyau à chaque ouverture : comptes et partage du moment.
  const rapport = (orientation) => appel('rapport_equipe', {
    comptes: equipe?.comptes ?? [], etatWifi: wifi, structure, date: dateDuJour(), orientation,
  });
  const imprimerRapport = async () => setMessage((await imprimerDocument(rapport('portrait'))).message);

  return html`
    <section class="ecran-equipe">
      <${CartePartage} wifi=${wifi} message=${message} occupe=${occupe} onBasculer=${basculer}
        onRevoquer=${revoquerAppareil} onApercu=${() => setOrientationRapport('portrait')}
        onImprimer=${imprimerRapport} />
      ${orientationRapport && html`<${DocumentOuvert} options=${rapport(orientationRapport)}
        nomFichier=${() => appel('nom_fichier_pdf', { producteur: 'equipe', orientation: orientationRapport })}
        onChangerOrientation=${setOrientationRapport} onFermer=${() => setOrientationRapport(null)} />`}
      ${equipe && html`<${CarteCollaborateurs} equipe=${equipe} compte=${compte} structure=${structure}
        affichee=${affichee} setAffichee=${setAffichee} setMessage=${setMessage} recharger=${recharger}
        decalageMinutes=${decalageMinutes()} />`}
    </section>`;
}
