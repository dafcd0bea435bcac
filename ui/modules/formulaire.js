// Formulaire d'un module : champs présentés et disposés par le noyau (lignes à
// pourcentages sur écran large, colonnes sur téléphone), erreurs sous chaque champ.
import { useState } from 'preact/hooks';
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';
import { ChampDate } from './champ_date.js';

const NOMBRES = new Set(['entier', 'montant', 'decimal']);

function Saisie({ champ, valeur, texte, invalide, idChamp, actions }) {
  const [focus, setFocus] = useState(false);
  const [frappe, setFrappe] = useState('');
  const classe = `champ${invalide ? ' en-erreur' : ''}${champ.prerempli ? ' prerempli' : ''}`;
  const commun = { id: idChamp, class: classe, 'aria-invalid': invalide, title: champ.infobulle };

  if (champ.type === 'date') {
    return html`<${ChampDate} champ=${champ} texte=${texte} invalide=${invalide} idChamp=${idChamp} classe=${classe}
      onSaisir=${(t) => actions.saisir(champ.cle, t)} onQuitter=${() => actions.quitter(champ.cle)} />`;
  }
  if (champ.type === 'select' || champ.type === 'statut') {
    return html`
      <select ...${commun} value=${texte} onChange=${(ev) => actions.saisir(champ.cle, ev.currentTarget.value)}>
        <option value="">Sélectionner...</option>
        ${champ.options.map((o) => html`<option value=${o}>${o}</option>`)}
      </select>`;
  }
  if (champ.type === 'textarea') {
    return html`<textarea ...${commun} class=${`${classe} zone-texte`} placeholder=${champ.placeholder} value=${texte}
      onInput=${(ev) => actions.saisir(champ.cle, ev.currentTarget.value)}></textarea>`;
  }
  if (champ.type === 'calcule') return html`<input ...${commun} type="text" readOnly value=${texte} />`;
  if (NOMBRES.has(champ.type)) {
    return html`<input ...${commun} type="text" inputMode=${champ.clavier} autoComplete="off"
      placeholder=${champ.placeholder} value=${focus ? frappe : texte}
      onFocus=${(ev) => {
        // Texte brut posé et tout sélectionné d'un coup : la frappe remplace, comme après Tab.
        const brut = appel('texte_nombre', { valeur, type: champ.type, focus: true });
        ev.currentTarget.value = brut;
        ev.currentTarget.select();
        setFrappe(brut);
        setFocus(true);
      }}
      onInput=${(ev) => { setFrappe(ev.currentTarget.value); actions.saisir(champ.cle, ev.currentTarget.value); }}
      onBlur=${() => { setFocus(false); actions.quitter(champ.cle); }} />`;
  }
  return html`<input ...${commun} type=${champ.clavier === 'tel' ? 'tel' : 'text'} inputMode=${champ.clavier}
    placeholder=${champ.placeholder} value=${texte} onInput=${(ev) => actions.saisir(champ.cle, ev.currentTarget.value)} />`;
}

function Champ({ champ, formulaire, style, actions }) {
  const idChamp = `champ-${champ.cle}`;
  const erreur = formulaire.messages[champ.cle] || formulaire.erreurs[champ.cle] || '';
  return html`
    <div class="groupe-champ champ-formulaire" style=${style} data-cle=${champ.cle}>
      <label for=${idChamp} title=${champ.infobulle}>${champ.libelle}${champ.obligatoire && html`<span class="obligatoire"> *</span>`}</label>
      <${Saisie} champ=${champ} valeur=${formulaire.valeurs[champ.cle]} texte=${formulaire.textes[champ.cle] ?? ''}
        invalide=${erreur !== ''} idChamp=${idChamp} actions=${actions} />
      <small class="aide" title=${champ.infobulle}>${champ.aide}</small>
      ${erreur && html`<small class="erreur-champ" role="alert">${erreur}</small>`}
    </div>`;
}

export function Formulaire({ modele, formulaire, large, actions }) {
  const champs = modele.champs;
  const titre = formulaire.idEdition ? modele.titreModification : modele.titreNouveau;
  const corps = large
    ? modele.lignes.map((ligne) => html`
        <div class="ligne-formulaire">
          ${ligne.map((i) => html`<${Champ} champ=${champs[i]} formulaire=${formulaire} actions=${actions}
            style=${{ flexBasis: `${champs[i].pourcentage}%`, maxWidth: `${champs[i].pourcentage}%` }} />`)}
        </div>`)
    : html`<div class="grille-telephone">
        ${champs.map((c) => html`<${Champ} champ=${c} formulaire=${formulaire} actions=${actions}
          style=${{ gridColumn: `span ${{ full: 6, half: 3, third: 2 }[c.colonneTelephone]}` }} />`)}
      </div>`;
  return html`
    <form class="formulaire-module" noValidate onSubmit=${(ev) => { ev.preventDefault(); actions.enregistrer(); }}>
      <h2 class="titre-formulaire">${titre}</h2>
      ${corps}
      <div class="boutons-module">
        <button type="button" class="bouton secondaire" onClick=${actions.annuler}>Annuler</button>
        <button type="submit" class="bouton principal" disabled=${formulaire.enCours}>
          ${formulaire.idEdition ? 'Mettre à jour' : 'Enregistrer'}</button>
      </div>
    </form>`;
}
