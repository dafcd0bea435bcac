// Rubrique « Affichage » : densité des formulaires du compte (appliquée aussitôt
// partout), écran des mises à jour, sauvegarde chiffrée et fiches d'exemple.
import { useState } from 'preact/hooks';
import { BoutonAction } from '../composants/bouton_action.js';
import { Champ } from '../composants/champ.js';
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';
import { invoquer } from '../services/hote.js';
import { BoutonsSauvegarde } from '../security/boutons_sauvegarde.js';

function Curseur({ libelle, valeur, bornes, onChange }) {
  return html`
    <label class="curseur-parametre">
      <span>${libelle}</span>
      <input type="range" min=${bornes[0]} max=${bornes[1]} step="1" value=${valeur}
        onInput=${(ev) => onChange(Number(ev.currentTarget.value))} />
    </label>`;
}

export function SectionAffichage({ etat, actions }) {
  const telephone = etat.disposition === 'telephone';
  const compteId = etat.compte?.id ?? '';
  const section = appel('section_affichage', { preferences: etat.preferences, compteId, telephone });
  const [enCours, setEnCours] = useState(false);

  const densite = (changement) => actions.ecrirePreferences(appel('modifier_densite', {
    compteId,
    telephone,
    hauteurChampPx: section.hauteurChampPx,
    espacementLibellePx: section.espacementLibellePx,
    ...changement,
  }));

  // Un double appui ne lance qu'une opération.
  const exemples = async (commande, message) => {
    if (enCours) return;
    setEnCours(true);
    try {
      actions.messageParametres(message(await invoquer(commande)));
    } catch (e) {
      actions.messageParametres(e.message);
    }
    await actions.actualiserCompteurs();
    setEnCours(false);
  };

  return html`
    <div class="carte-parametres">
      <h2 class="titre-section">${section.titre}</h2>
      <${Curseur} libelle=${section.libelleHauteur} valeur=${section.hauteurChampPx} bornes=${section.bornes.hauteur}
        onChange=${(v) => densite({ hauteurChampPx: v })} />
      <${Curseur} libelle=${section.libelleEcart} valeur=${section.espacementLibellePx} bornes=${section.bornes.ecart}
        onChange=${(v) => densite({ espacementLibellePx: v })} />
      <div class="apercu-densite">
        <h3>${section.titreApercu}</h3>
        <${Champ} id="exemple-densite" libelle=${section.libelleExemple}>
          <input id="exemple-densite" class="champ" readonly value=${section.exemple} />
        <//>
      </div>
      <div class="boutons-parametres">
        <button type="button" class="bouton secondaire" onClick=${() => densite({ retablir: true })}>${section.retablir}</button>
        <${BoutonAction} bouton=${section.misesAJour} onAction=${actions.executer} classe="bouton secondaire"
          rappelMaj=${etat.rappelMaj} titreRappel=${section.titreRappelMaj} />
        <${BoutonsSauvegarde} actions=${actions} />
        <button type="button" class="bouton secondaire" disabled=${enCours}
          onClick=${() => exemples('generer_exemples', (n) => `${n} exemples créés.`)}>Générer des exemples</button>
        <button type="button" class="bouton danger" disabled=${enCours}
          onClick=${() => exemples('effacer_exemples', (n) => `${n} exemples supprimés (vos fiches réelles sont préservées).`)}>
          Effacer les exemples</button>
      </div>
    </div>`;
}
