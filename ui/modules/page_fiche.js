// Vue « fiche » de l'écran d'un module : fiche détaillée mise en forme par le
// noyau, ses entrées d'actions et le choix d'orientation du document.
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';
import { BarreContexte, LigneMessage } from './barre_contexte.js';
import { entreesFiche } from './entrees.js';
import { FicheDetaillee } from './fiche.js';

export function PageFiche({ ecran, courante, message, alignement, actions }) {
  const { definition, droits, devise } = ecran;
  const fiche = appel('fiche_detaillee', { moduleId: definition.id, fiche: courante, devise });
  const entrees = entreesFiche({
    ecran, courante, droits,
    actions: {
      supprimer: () => actions.liste.demanderSuppression([courante.id], `cette fiche (${definition.objetCentral})`),
      modifier: () => actions.formulaire.modifier(courante),
    },
  });
  return html`
    <${BarreContexte} titre=${`Fiche · ${definition.objetCentral}`} fermeture="Fermer"
      onRetour=${() => ecran.allerA('liste')} onFermer=${() => ecran.allerA('liste')} />
    <${LigneMessage} message=${message} onFermer=${() => ecran.afficher('')} />
    <${FicheDetaillee} fiche=${fiche} entrees=${entrees} orientation=${alignement.orientations.fiche}
      onOrienter=${(o) => alignement.orienter('fiche', o)} />`;
}
