// Activité des douze derniers mois sur le tableau de bord : trois diagrammes (bébés nés,
// visites CPN, solde net de caisse), le mois en cours comparé à la même période de l'an
// dernier, le tableau des chiffres, puis le rapport mensuel et l'export du district.
import { useEffect, useMemo, useState } from 'preact/hooks';
import { html } from '../composants/html.js';
import { Icone } from '../composants/icone.js';
import { appel } from '../services/noyau.js';
import { maintenant } from '../modules/donnees.js';
import { chargerActivite } from './donnees.js';
import { exporterPourLeDistrict } from './export_district.js';
import { Graphique } from './graphique.js';

// Boîte des diagrammes, en pixels de l'écran : la largeur d'une carte de téléphone.
const CADRE = { largeur: 300, hauteur: 170, taillePolice: 11 };

function TableauChiffres({ tableau }) {
  return html`
    <details class="activite-chiffres">
      <summary>Tableau des chiffres</summary>
      <div class="defilement-chiffres">
        <table class="tableau-chiffres" data-test="tableau-activite">
          <caption>${tableau.legende}</caption>
          <thead><tr>${tableau.entetes.map((e) => html`<th scope="col">${e}</th>`)}</tr></thead>
          <tbody>
            ${tableau.lignes.map((l) => html`
              <tr><th scope="row">${l[0]}</th>${l.slice(1).map((c) => html`<td>${c}</td>`)}</tr>`)}
          </tbody>
        </table>
      </div>
    </details>`;
}

function BilanDistrict({ bilan, onFermer }) {
  return html`
    <div class="bilan-district" role="status" data-test="bilan-district">
      <p>${bilan.message}</p>
      ${bilan.nonTransmis.length > 0 && html`
        <details>
          <summary>Indicateurs non transmis (${bilan.nonTransmis.length})</summary>
          <ul>${bilan.nonTransmis.map((i) => html`<li>${i.rubrique} — ${i.libelle}</li>`)}</ul>
        </details>`}
      <button type="button" class="bouton discret" onClick=${onFermer}>Fermer</button>
    </div>`;
}

export function CarteActivite({ etat, actions }) {
  const calendrier = useMemo(() => appel('mois_rapport', { maintenant: maintenant() }), []);
  const [activite, setActivite] = useState(null);
  const [erreur, setErreur] = useState('');
  const [moisRapport, setMoisRapport] = useState(calendrier.defaut);
  const [bilan, setBilan] = useState(null);
  const [occupe, setOccupe] = useState(false);

  // Recalculée quand les compteurs changent : une fiche enregistrée, importée ou reçue.
  useEffect(() => {
    let actuel = true;
    chargerActivite({ fin: calendrier.courant, nombreMois: 12, jour: calendrier.jour }, etat.modules)
      .then((a) => { if (actuel) { setActivite(a); setErreur(''); } })
      .catch((e) => { if (actuel) setErreur(e.message); });
    return () => { actuel = false; };
  }, [etat.compteurs]);

  const vue = useMemo(
    () => activite && appel('graphiques_activite', { activite, devise: etat.structure.devise, cadre: CADRE }),
    [activite, etat.structure.devise],
  );

  const exporter = async () => {
    setOccupe(true);
    try {
      setBilan(await exporterPourLeDistrict(moisRapport, etat.structure, etat.modules));
    } catch (e) {
      setBilan({ message: e.message, nonTransmis: [] });
    }
    setOccupe(false);
  };

  return html`
    <section class="activite" aria-labelledby="titre-activite">
      <div class="activite-entete">
        <h2 class="titre-section" id="titre-activite">Activité des 12 derniers mois</h2>
        ${vue && html`<span class="activite-periode">${vue.periode}</span>`}
      </div>
      ${erreur && html`<p class="message-erreur" role="alert">${erreur}</p>`}
      ${!vue && !erreur && html`<p class="chargement">Calcul de l'activité…</p>`}
      ${vue && html`
        <div class="graphiques-activite">
          ${vue.graphiques.map((g) => html`
            <figure class="carte-graphique" data-code=${g.code}>
              <figcaption>${g.titre}</figcaption>
              <${Graphique} geometrie=${g.geometrie} resume=${g.resume} />
              ${g.comparaison && html`
                <p class=${`comparaison ${g.comparaison.sens}`} data-test="comparaison">${g.comparaison.texte}</p>`}
            </figure>`)}
        </div>
        <${TableauChiffres} tableau=${vue.tableau} />`}
      <div class="activite-rapport">
        <div class="groupe-champ">
          <label for="mois-rapport">Mois du rapport</label>
          <select id="mois-rapport" class="champ" value=${moisRapport}
            onChange=${(ev) => setMoisRapport(ev.currentTarget.value)}>
            ${calendrier.mois.map((m) => html`<option value=${m.cle}>${m.libelle}</option>`)}
          </select>
        </div>
        <button type="button" class="bouton secondaire" onClick=${() => actions.ouvrirRapportMensuel(moisRapport)}>
          <${Icone} nom="imprimer" /><span>Rapport mensuel d'activités</span>
        </button>
        <button type="button" class="bouton secondaire" disabled=${occupe} onClick=${exporter}>
          <${Icone} nom="exporter" /><span>Exporter pour le district</span>
        </button>
      </div>
      ${bilan && html`<${BilanDistrict} bilan=${bilan} onFermer=${() => setBilan(null)} />`}
    </section>`;
}
