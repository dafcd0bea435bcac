// Écran d'un module métier. Reçoit de la coquille : definition (la définition du
// module), compte, droits, structure, formation, signalerVue(vue, modifie) et
// donneesModifiees() pour que la coquille recompte les fiches.
import { html } from '../composants/html.js';

export function EcranModule({ definition }) {
  return html`<section class="ecran-module"><h1 class="titre-ecran">${definition.nom}</h1></section>`;
}
