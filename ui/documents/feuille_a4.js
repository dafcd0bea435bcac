// Feuille A4 de l'aperçu : dessine la page que le noyau a composée (apercu_document).
import { html } from '../composants/html.js';
import { Graphique } from '../activite/graphique.js';

function styleCellule(c) {
  return { textAlign: c.h, verticalAlign: c.v, padding: c.pad };
}

function EnTete({ entete }) {
  return html`
    <header class="feuille-entete">
      <div class="feuille-organisme">
        <strong>${entete.nom}</strong>
        ${entete.niveaux.map((n) => html`<span>${n}</span>`)}
      </div>
      <div class="feuille-logo">${entete.logo && html`<img src=${entete.logo} alt="Logo" />`}</div>
      <div class="feuille-mentions">${entete.mentions.map((m) => html`<div>${m}</div>`)}</div>
    </header>`;
}

function Tableau({ tableau, derniere }) {
  return html`
    <table class="feuille-tableau">
      <thead><tr>${tableau.entetes.map((c) => html`<th style=${styleCellule(c)}>${c.texte}</th>`)}</tr></thead>
      <tbody>
        ${tableau.lignes.map((l) => html`
          <tr class=${l.rang % 2 === 1 ? 'paire' : ''}>
            ${l.cellules.map((c) => html`<td class=${c.coupe ? 'coupe' : undefined} style=${styleCellule(c)}>${c.texte}</td>`)}
          </tr>`)}
      </tbody>
      ${derniere && tableau.totaux && html`
        <tfoot><tr>${tableau.totaux.map((c) => html`<td style=${{ textAlign: c.h }}>${c.texte}</td>`)}</tr></tfoot>`}
    </table>`;
}

function Signature({ signature }) {
  const images = signature.signature || signature.cachet;
  return html`
    <div class="feuille-signature">
      <div class="feuille-fait">${signature.faitA}</div>
      <div class="feuille-fonction">${signature.fonction}</div>
      ${images ? html`
        <div class="feuille-images">
          ${signature.signature && html`<img class="sig" src=${signature.signature} alt="Signature" />`}
          ${signature.cachet && html`<img class="cachet" src=${signature.cachet} alt="Cachet" />`}
        </div>
        <div class="feuille-importee">Signature importée</div>`
        : html`<div class="feuille-vierge">Signature et cachet</div>`}
      ${signature.nom && html`<div class="feuille-nom">${signature.nom}</div>`}
    </div>`;
}

// Titre officiel : en-tête, attribution et signature de l'éditeur.
function EnTeteOfficiel({ officiel }) {
  return html`
    <header class="feuille-entete feuille-officiel-entete">
      <div>
        <div class="emetteur">${officiel.emetteur.nom}</div>
        <div class="slogan">${officiel.emetteur.slogan}</div>
        <div class="support">${officiel.emetteur.support}</div>
      </div>
      <div>${officiel.emetteur.logo && html`<img src=${officiel.emetteur.logo} alt="Logo" />`}</div>
      <div class="ref">
        <div><b>Réf. :</b> ${officiel.reference}</div>
        <div>Réussite : ${officiel.dateReussite}</div>
        <div>Délivré le : ${officiel.dateDelivrance}</div>
      </div>
    </header>`;
}

function SignatureOfficielle({ signature }) {
  return html`
    <div class="feuille-signature-officielle">
      <div>${signature.faitA}</div>
      <div class="pour">${signature.pour}</div>
      <div class="qualite">${signature.qualite}</div>
      ${signature.image && html`<img src=${signature.image} alt="Signature" style=${{ height: '70px' }} />`}
      ${signature.cachet && html`<img src=${signature.cachet} alt="Cachet" style=${{ width: '84px', height: '84px' }} />`}
      <div class="filet"></div>
      <div class="nom">${signature.nom}</div>
    </div>`;
}

export function FeuilleA4({ apercu, refFeuille }) {
  const derniere = apercu.page === apercu.nombrePages - 1;
  return html`
    <article ref=${refFeuille} class=${`feuille-a4 ${apercu.orientation}`} data-test="feuille-a4"
      style=${{ width: `${apercu.feuille.largeur}px`, minHeight: `${apercu.feuille.hauteur}px` }}>
      <div class="feuille-bande"></div>
      ${apercu.officiel ? html`<${EnTeteOfficiel} officiel=${apercu.officiel} />` : html`<${EnTete} entete=${apercu.entete} />`}
      <h2 class="feuille-titre">${apercu.titre}</h2>
      ${apercu.officiel ? html`
        <div class="feuille-decerne" data-test="decerne">
          <div class="decerne">Décerné à</div>
          <div class="apprenant">${apercu.officiel.apprenant}</div>
          <p class="enonce">${apercu.officiel.enonce}</p>
        </div>` : html`<p class="feuille-sous-titre">${apercu.sousTitre}</p>`}
      ${apercu.paires.length > 0 && html`
        <div class="feuille-paires" style=${{ gridTemplateColumns: `repeat(${apercu.colonnesPaires}, minmax(0, 1fr))` }}>
          ${apercu.paires.map((p) => html`
            <div class=${`feuille-paire${p.estMontant ? ' montant' : ''}${p.pleineLargeur ? ' pleine' : ''}`}>
              <span class="feuille-libelle">${p.libelle}</span>
              <span class="feuille-valeur">${p.valeur}</span>
            </div>`)}
        </div>`}
      ${apercu.graphiques.map((g) => html`
        <figure class="feuille-graphique">
          <figcaption>${g.titre}</figcaption>
          <${Graphique} geometrie=${g.geometrie} resume=${g.titre} aide=${false} />
        </figure>`)}
      ${apercu.tableau && html`<${Tableau} tableau=${apercu.tableau} derniere=${derniere} />`}
      ${apercu.tableaux.map((t) => html`
        <h3 class="feuille-titre-tableau">${t.titre}</h3>
        <${Tableau} tableau=${t.tableau} derniere=${true} />`)}
      ${apercu.sommeEnLettres && html`
        <p class="feuille-somme"><strong>Arrêté le présent document à la somme de :</strong> ${apercu.sommeEnLettres}.</p>`}
      ${apercu.sections.map((s) => html`
        <section class=${`feuille-section ${s.encadre}`}>
          <h3>${s.titre}</h3>
          ${s.paragraphes.map((p) => html`<p>${p}</p>`)}
          ${s.points.length > 0 && html`<ul>${s.points.map((p) => html`<li>${p}</li>`)}</ul>`}
        </section>`)}
      ${apercu.signature && html`<${Signature} signature=${apercu.signature} />`}
      ${apercu.officiel && html`<${SignatureOfficielle} signature=${apercu.officiel.signature} />`}
      <footer class="feuille-pied">
        <span>${apercu.pied.gauche}</span>
        <strong data-test="pied-feuille">${apercu.pied.droite}</strong>
      </footer>
    </article>`;
}
