// Vue « liste » de l'écran d'un module : message, suivi d'import et liste dessinée
// d'après la vue que le noyau calcule sur la liste préparée.
import { html } from '../composants/html.js';
import { LigneMessage } from './barre_contexte.js';
import { VueListe } from './liste.js';

export function PageListe({ ecran, etat, vue, compacte, alignement, actions }) {
  const { recherche, filtre, tri } = etat;
  return html`
    <${LigneMessage} message=${etat.message} onFermer=${() => ecran.afficher('')} />
    ${etat.importEnCours && html`
      <div class="message-module" role="status" data-test="import-en-cours">Import CSV en cours…</div>`}
    <${VueListe} cleTableau=${`${recherche}|${filtre}|${tri.colonne}|${tri.sens}|${compacte}`} ecran=${ecran} vue=${vue}
      compact=${compacte} orientation=${alignement.orientations.liste}
      etat=${{ recherche, filtre, selection: etat.selection, toutSelectionne: etat.toutSelectionne, outils: etat.outils, defilement: ecran.defilement.current }}
      alignement=${alignement}
      actions=${{
        ...actions,
        orienter: alignement.orienter,
        basculerAlignement: () => alignement.basculer(vue),
        ciblerAlignement: alignement.cibler,
      }} />`;
}
