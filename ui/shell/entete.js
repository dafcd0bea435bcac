// En-têtes : la version simple (icône et nom) des faces de session, et celle du
// cadre avec les boutons que le noyau y place selon la disposition.
import { useLayoutEffect, useRef } from 'preact/hooks';
import { html } from '../composants/html.js';
import { BoutonAction } from '../composants/bouton_action.js';
import { ajusterTitre, libererTitre } from './disposition.js';

function Marque({ produit, telephone = false }) {
  const titre = useRef(null);
  useLayoutEffect(() => {
    if (telephone) ajusterTitre(titre.current);
    else libererTitre(titre.current);
  });
  return html`
    <div class="marque">
      <img class="marque-icone" src="./medias/logos/logo-natavia-hdr.svg" alt="" width="32" height="32" />
      <span class="marque-nom" ref=${titre}>${produit.nom}</span>
    </div>`;
}

export function EnTeteSimple({ produit, telephone }) {
  return html`<header class="entete"><${Marque} produit=${produit} telephone=${telephone} /></header>`;
}

// Les boutons de droite sont des icônes : leur libellé reste lu par les aides techniques.
const ICONES_SEULES = new Set(['theme', 'parametres', 'verrou']);

export function EnTete({ produit, entete, telephone, onAction, rappelMaj, titreRappel }) {
  const iconeSeule = (b) => telephone || ICONES_SEULES.has(b.id);
  const bouton = (b) => html`<${BoutonAction} bouton=${b} onAction=${onAction} classe="bouton-entete"
    iconeSeule=${iconeSeule(b)} rappelMaj=${rappelMaj} titreRappel=${titreRappel} />`;
  return html`
    <header class="entete">
      <div class="entete-gauche">${entete.gauche.map(bouton)}</div>
      <${Marque} produit=${produit} telephone=${telephone} />
      <div class="entete-droite">${entete.droite.map(bouton)}</div>
    </header>`;
}
