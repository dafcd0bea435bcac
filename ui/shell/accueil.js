// Tableau de bord : titre de l'organisation, session, exemples, indicateurs, activité
// des douze derniers mois et accès rapide aux modules, tels que le noyau les calcule.
import { useRef, useState } from 'preact/hooks';
import { html } from '../composants/html.js';
import { Icone } from '../composants/icone.js';
import { appel } from '../services/noyau.js';
import { CarteActivite } from '../activite/carte_activite.js';

export function Accueil({ etat, actions }) {
  const tableau = appel('tableau_de_bord', {
    structure: etat.structure,
    compte: etat.compte,
    compteurs: etat.compteurs,
    secondaire: etat.secondaire,
    enLigne: etat.enLigne,
  });
  const telephone = etat.disposition === 'telephone';
  const enCours = useRef(false);
  const [chargement, setChargement] = useState(false);

  // Un double appui ne lance qu'un chargement.
  const chargerExemples = async () => {
    if (enCours.current) return;
    enCours.current = true;
    setChargement(true);
    await actions.chargerExemples();
    enCours.current = false;
    setChargement(false);
  };

  return html`
    <section class="accueil">
      ${etat.versionNouvelle && html`
        <div class="carte-maj" data-test="carte-nouvelle-version">
          <strong>Version ${etat.versionNouvelle} installée</strong>
          <button type="button" class="bouton principal" onClick=${() => {
            actions.acquitterNouvelleVersion();
            actions.allerEcran('mises_a_jour');
          }}>Lire le journal des mises à jour</button>
          <button type="button" class="bouton discret" onClick=${actions.acquitterNouvelleVersion}>Fermer</button>
        </div>`}
      <header class="accueil-entete">
        <h1 class="titre-ecran" data-test="titre-accueil">${tableau.titre}</h1>
        ${telephone
          ? html`<div class="puces">${tableau.puces.map((p) => html`<span class="puce">${p}</span>`)}</div>`
          : html`<p class="ligne-session"><${Icone} nom="compte" /><span>${tableau.nomComplet}</span></p>`}
      </header>

      <div class="accueil-actions">
        ${tableau.afficherExemples && html`
          <button type="button" class="bouton principal" disabled=${chargement} onClick=${chargerExemples}>
            <${Icone} nom="importer" /><span>Charger des exemples (5 modules)</span>
          </button>`}
        <button type="button" class="bouton secondaire" onClick=${actions.ouvrirSynthese}>
          <${Icone} nom="imprimer" /><span>Rapport PDF / Imprimer la synthèse</span>
        </button>
        <button type="button" class="bouton secondaire" onClick=${() => actions.allerEcran('aide')}>
          <${Icone} nom="aide" /><span>Guide interactif</span>
        </button>
      </div>

      <div class="cartes-indicateurs">
        ${tableau.indicateurs.map((i) => html`
          <div class="carte-indicateur">
            <span class="indicateur-libelle">${i.libelle}</span>
            <strong class="indicateur-valeur" data-test=${i.libelle}>${i.valeur}</strong>
          </div>`)}
      </div>

      <${CarteActivite} etat=${etat} actions=${actions} />

      <h2 class="titre-section">Accès rapide aux cinq modules</h2>
      <div class="acces-rapide">
        ${tableau.accesRapide.map((m) => html`
          <button type="button" class="carte-module" data-module=${m.moduleId} onClick=${() => actions.ouvrirModule(m.moduleId)}>
            <span class="carte-module-icone"><${Icone} nom=${m.icone} /></span>
            <span class="carte-module-nom">${telephone ? m.nomCourt : m.nom}</span>
            <span class="badge">${m.nombre}</span>
          </button>`)}
      </div>
    </section>`;
}
