// Rubrique « District » : identifiants que donne le district (unité d'organisation,
// ensemble de données, élément de données et combinaison de catégories de chaque
// indicateur). Le noyau les contrôle ; la correspondance valide est enregistrée dans
// l'identité de l'organisation, qui voyage dans les sauvegardes.
import { useMemo, useState } from 'preact/hooks';
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';

const vide = { orgUnit: '', dataSet: '', elements: {} };

function Identifiant({ id, libelle, valeur, erreur, onSaisie, indication = '' }) {
  return html`
    <div class="groupe-champ">
      <label for=${id}>${libelle}</label>
      <input id=${id} class=${`champ identifiant${erreur ? ' en-erreur' : ''}`} value=${valeur ?? ''} maxlength="40"
        placeholder=${indication} autocomplete="off" spellcheck="false" aria-invalid=${erreur ? 'true' : 'false'}
        onInput=${(ev) => onSaisie(ev.currentTarget.value)} />
      ${erreur && html`<small class="erreur-champ" role="alert">${erreur}</small>`}
    </div>`;
}

export function SectionDistrict({ etat, actions }) {
  const rubriques = useMemo(() => appel('indicateurs_mensuels'), []);
  const [brouillon, setBrouillon] = useState(() => ({ ...vide, ...(etat.structure.district ?? {}) }));
  const [erreurs, setErreurs] = useState({});

  const element = (code) => brouillon.elements?.[code] ?? {};
  const modifierElement = (code, cle, valeur) => setBrouillon({
    ...brouillon, elements: { ...brouillon.elements, [code]: { ...element(code), [cle]: valeur } },
  });
  const erreurElement = (code, cle) => erreurs.elements?.[code]?.[cle];

  const soumettre = async (ev) => {
    ev.preventDefault();
    const controle = appel('controler_district', { district: brouillon });
    setErreurs(controle.erreurs);
    if (!controle.valide) {
      actions.messageParametres('Correspondance non enregistrée : corrigez les identifiants signalés.');
      return;
    }
    const structure = { ...etat.structure, district: controle.district };
    if (await actions.enregistrerStructure(structure, 'Correspondance du district enregistrée.')) {
      setBrouillon(controle.district);
    }
  };

  return html`
    <form class="carte-parametres section-district" onSubmit=${soumettre} noValidate>
      <h2 class="titre-section">Transmission au district (DHIS2)</h2>
      <p class="texte-parametres">
        Saisissez les identifiants donnés par le district\u00a0: 11\u00a0caractères, une lettre puis des lettres ou
        des chiffres. Un indicateur sans élément de données n'est pas transmis\u00a0; l'export le signale.
      </p>
      <div class="grille-parametres grille-district">
        <${Identifiant} id="district-orgUnit" libelle="Unité d'organisation (orgUnit)" valeur=${brouillon.orgUnit}
          erreur=${erreurs.orgUnit} onSaisie=${(v) => setBrouillon({ ...brouillon, orgUnit: v })} />
        <${Identifiant} id="district-dataSet" libelle="Ensemble de données (dataSet)" valeur=${brouillon.dataSet}
          erreur=${erreurs.dataSet} onSaisie=${(v) => setBrouillon({ ...brouillon, dataSet: v })} />
      </div>
      ${rubriques.map((r) => html`
        <fieldset class="rubrique-district">
          <legend>${r.rubrique}</legend>
          ${r.indicateurs.map((i) => html`
            <div class="ligne-district" data-code=${i.code}>
              <div class="indicateur-district">
                <strong>${i.libelle}</strong>
                <span>${i.definition}</span>
              </div>
              <${Identifiant} id=${`district-${i.code}-de`} libelle="Élément de données"
                valeur=${element(i.code).dataElement} erreur=${erreurElement(i.code, 'dataElement')}
                onSaisie=${(v) => modifierElement(i.code, 'dataElement', v)} />
              <${Identifiant} id=${`district-${i.code}-coc`} libelle="Combinaison de catégories" indication="Facultative"
                valeur=${element(i.code).categoryOptionCombo} erreur=${erreurElement(i.code, 'categoryOptionCombo')}
                onSaisie=${(v) => modifierElement(i.code, 'categoryOptionCombo', v)} />
            </div>`)}
        </fieldset>`)}
      <button type="submit" class="bouton principal">Enregistrer la correspondance</button>
    </form>`;
}
