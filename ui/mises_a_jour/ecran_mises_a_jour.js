// Écran « Mises à jour & Nouveautés » : version installée, vérification ponctuelle,
// carte de la version trouvée, installation avec progression, journal des nouveautés.
import { useState } from 'preact/hooks';
import { BarreProgression } from '../composants/barre_progression.js';
import { html } from '../composants/html.js';
import { Icone } from '../composants/icone.js';
import { appel } from '../services/noyau.js';
import { installerMiseAJour, verifierMiseAJour } from './service.js';

function CarteVersion({ manifeste, installation, onInstaller }) {
  const v = manifeste.latest_version;
  const p = appel('preparation_installation', { manifeste });
  const taille = typeof manifeste.size_bytes === 'number'
    ? ` · Taille : ${(manifeste.size_bytes / 1048576).toLocaleString('fr-FR', { minimumFractionDigits: 1, maximumFractionDigits: 1 })} Mo`
    : '';
  return html`
    <article class="carte-maj" data-test="carte-maj">
      <h3>Nouvelle version ${v} prête à installer</h3>
      <p>Empreinte vérifiée : ${p.empreinte.slice(0, 16)}…${taille}</p>
      <button type="button" class="bouton principal" disabled=${installation !== null} onClick=${onInstaller}>
        <${Icone} nom="exporter" />${installation ? 'Téléchargement sécurisé…' : `Télécharger et installer ${p.libelleVersion}`}</button>
      ${installation && html`<${BarreProgression} pourcentage=${installation.pourcentage} test="progression-maj"
        texte=${`${installation.texte} ${installation.pourcentage} %`} />`}
    </article>`;
}

function JournalNouveautes() {
  const [filtre, setFiltre] = useState('Tout');
  const journal = appel('journal_nouveautes', { filtre });
  return html`
    <section class="journal-nouveautes">
      <h3>Journal des nouveautés (consultable sans Internet)</h3>
      <div class="groupe-choix">
        ${journal.filtres.map((f) => html`
          <button type="button" class=${f === journal.filtre ? 'bouton principal' : 'bouton secondaire'}
            onClick=${() => setFiltre(f)}>${f}</button>`)}
      </div>
      ${journal.versions.map((v) => html`
        <details class="version-maj" open=${v.ouvert}>
          <summary>${v.titre} <span class=${`badge badge-${v.badge.couleur}`}>${v.badge.texte}</span></summary>
          <p>${v.resume}</p>
          <ul>${v.changements.map((c) => html`
            <li><span class=${`badge badge-${c.couleur}`}>${c.categorie}</span> ${c.texte}</li>`)}</ul>
        </details>`)}
    </section>`;
}

export function EcranMisesAJour({ etat, actions }) {
  const [phase, setPhase] = useState('repos');
  const [statut, setStatut] = useState('');
  const [erreur, setErreur] = useState('');
  const [manifeste, setManifeste] = useState(null);
  const [installation, setInstallation] = useState(null);
  const rappel = appel('rappel_mise_a_jour', {
    preferences: etat.preferences, maintenantMs: Date.now(), decalageMinutes: -new Date().getTimezoneOffset(),
  });
  const garantie = appel('journal_nouveautes', {}).garantie;
  const occupe = phase !== 'repos';

  // Une nouvelle vérification oublie la version tenue par la précédente : rien ne
  // s'installe d'un manifeste qu'elle n'a pas elle-même contrôlé.
  const verifier = async () => {
    setPhase('verification');
    setErreur('');
    setManifeste(null);
    setStatut(appel('preparation_installation', { manifeste: {} }).etapes.verification);
    try {
      const r = await verifierMiseAJour(actions.ecrirePreferences);
      actions.acquitterRappelMaj();
      if (!r.ok) {
        setStatut('');
        setErreur(r.message);
      } else {
        setStatut(r.message);
        setManifeste(r.miseAJourDisponible ? r.manifeste : null);
      }
    } catch (e) {
      setStatut('');
      setErreur(e.message);
    } finally {
      setPhase('repos');
    }
  };

  const installer = async () => {
    setPhase('installation');
    setErreur('');
    setStatut('');
    setInstallation({ pourcentage: 2, texte: '' });
    const r = await installerMiseAJour(manifeste, (pourcentage, texte) => setInstallation({ pourcentage, texte }));
    setInstallation(null);
    setPhase('repos');
    if (r.ok) setStatut(r.message);
    else setErreur(r.message);
  };

  return html`
    <section class="ecran-maj">
      <h2 class="titre-ecran">Mises à jour & Nouveautés</h2>
      <p>Version installée : <strong>${etat.produit.version}</strong>${rappel.dateDerniereVerification
        ? ` · Dernière vérification : ${rappel.dateDerniereVerification}` : ' · 100 % hors ligne par défaut'}</p>
      <button type="button" class="bouton principal" disabled=${occupe} onClick=${verifier}>
        <${Icone} nom="rafraichir" />${phase === 'verification' ? 'Vérification…' : 'Vérifier les mises à jour'}</button>
      <p class="bloc-garantie">${garantie}</p>
      ${statut && html`<p class="ligne-statut" role="status" data-test="statut-maj">${statut}</p>`}
      ${erreur && html`
        <div class="bloc-erreur" role="alert" data-test="erreur-maj">
          <span>${erreur}</span>
          <button type="button" class="bouton secondaire" disabled=${occupe}
            onClick=${manifeste ? installer : verifier}>Réessayer</button>
        </div>`}
      ${manifeste && html`<${CarteVersion} manifeste=${manifeste} installation=${installation} onInstaller=${installer} />`}
      <${JournalNouveautes} />
    </section>`;
}
