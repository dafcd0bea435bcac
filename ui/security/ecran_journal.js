// Écran du journal d'audit : les entrées chargées à l'ouverture, la vérification de toute
// la chaîne (message gardé pour la durée de la session), la copie d'une empreinte et le
// rapport A4 dans le visualiseur.
import { useState } from 'preact/hooks';
import { html } from '../composants/html.js';
import { Icone } from '../composants/icone.js';
import { TableauDefilant } from '../composants/tableau_defilant.js';
import { appel } from '../services/noyau.js';
import { invoquer } from '../services/hote.js';
import { DocumentOuvert } from '../documents/document_ouvert.js';
import { imprimerDocument } from '../documents/sortie.js';
import { dateDuJour } from '../modules/donnees.js';

function BoutonEmpreinte({ ligne, texteCopie, dureeMs }) {
  const [copie, setCopie] = useState(false);
  async function copier() {
    await navigator.clipboard.writeText(ligne.hash);
    setCopie(true);
    setTimeout(() => setCopie(false), dureeMs);
  }
  return html`<button type="button" class="bouton discret compact empreinte" title=${ligne.infobulle}
    data-test="empreinte" onClick=${copier}>
    <code>${ligne.empreinte}</code>${copie ? html`<span>${texteCopie}</span>` : html`<${Icone} nom="copier" />`}
  </button>`;
}

export function EcranJournal({ etat, actions }) {
  const vue = appel('vue_journal', { entrees: etat.journal });
  const verification = etat.verificationJournal;
  const [enCours, setEnCours] = useState(false);
  // Tête lue à l'ouverture du rapport, imprimée pour un contrôle ultérieur de la chaîne.
  const [rapport, setRapport] = useState(null);

  const documentJournal = (tete, orientation) => appel('document_journal', {
    entrees: etat.journal, verification: verification?.message ?? '', tete, structure: etat.structure,
    date: dateDuJour(), orientation,
  });

  async function ouvrirRapport(imprimer) {
    try {
      const tete = await invoquer('tete_journal');
      if (imprimer) actions.afficherMessage((await imprimerDocument(documentJournal(tete, 'landscape'))).message);
      else setRapport({ tete, orientation: 'landscape' });
    } catch (e) {
      actions.afficherMessage(e.message);
    }
  }

  async function verifier() {
    setEnCours(true);
    try {
      actions.retenirVerificationJournal(await invoquer('verifier_journal'));
    } catch (e) {
      actions.afficherMessage(e.message);
    } finally {
      setEnCours(false);
    }
  }

  return html`
    <section class="ecran-journal">
      <div class="entete-ecran">
        <h2 class="titre-ecran">${vue.titre}</h2>
        <div class="actions-ecran">
          <button type="button" class="bouton" disabled=${!vue.documentsActifs} data-test="journal-apercu"
            onClick=${() => ouvrirRapport(false)}><${Icone} nom="apercu" />${vue.apercu}</button>
          <button type="button" class="bouton" disabled=${!vue.documentsActifs} data-test="journal-imprimer"
            onClick=${() => ouvrirRapport(true)}><${Icone} nom="imprimer" />${vue.imprimer}</button>
          <button type="button" class="bouton principal" disabled=${enCours} data-test="journal-verifier"
            onClick=${verifier}><${Icone} nom="cle" />${vue.verifier}</button>
        </div>
      </div>
      ${verification && html`
        <div class=${verification.intact ? 'carte-info' : 'carte-info avertissement'}
          role=${verification.intact ? 'status' : 'alert'} data-test="journal-verification">
          <${Icone} nom=${verification.intact ? 'info' : 'alerte'} /><span>${verification.message}</span>
        </div>`}
      <${TableauDefilant} libelle="Entrées du journal">
        <table class="tableau-journal">
          <thead><tr>${vue.colonnes.map((c, i) => html`<th class=${i === 4 ? 'centre' : ''}>${c}</th>`)}</tr></thead>
          <tbody>
            ${vue.lignes.map((l) => html`<tr key=${l.id} data-test="ligne-journal">
              <td>${l.horodatage}</td><td>${l.utilisateur}</td><td>${l.action}</td><td>${l.cible}</td>
              <td class="centre"><${BoutonEmpreinte} ligne=${l} texteCopie=${vue.copie} dureeMs=${vue.dureeCopieMs} /></td>
            </tr>`)}
          </tbody>
        </table>
      <//>
      ${rapport && html`<${DocumentOuvert} options=${documentJournal(rapport.tete, rapport.orientation)}
        nomFichier=${() => appel('nom_fichier_pdf', { producteur: 'journal', orientation: rapport.orientation })}
        onChangerOrientation=${(orientation) => setRapport({ ...rapport, orientation })}
        onFermer=${() => setRapport(null)} />`}
    </section>`;
}
