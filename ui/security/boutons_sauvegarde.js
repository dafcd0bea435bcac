// Boutons de la sauvegarde chiffrée (rubrique « Affichage » des paramètres) : export, ou
// restauration d'un fichier lu en texte avant l'ouverture du dialogue. Les refus vont
// dans la carte de message des paramètres.
import { useRef } from 'preact/hooks';
import { html } from '../composants/html.js';
import { Icone } from '../composants/icone.js';
import { appel } from '../services/noyau.js';

export function BoutonsSauvegarde({ actions }) {
  const fichier = useRef(null);
  async function choisi(ev) {
    const f = ev.target.files[0];
    ev.target.value = '';
    if (!f) return;
    // Un fichier démesuré n'est pas lu : ce ne peut pas être une sauvegarde.
    const textes = appel('textes_sauvegarde', { mode: 'restauration' });
    if (f.size > textes.tailleMaxFichier) {
      actions.messageParametres(textes.restaurationRefusee);
      return;
    }
    actions.ouvrirSauvegarde('restauration', await f.text());
  }
  return html`
    <button type="button" class="bouton principal" data-test="exporter-sauvegarde"
      onClick=${() => actions.ouvrirSauvegarde('export')}><${Icone} nom="cadenas" />Exporter sauvegarde AES-256-GCM</button>
    <button type="button" class="bouton" data-test="restaurer-sauvegarde" onClick=${() => fichier.current.click()}>
      <${Icone} nom="importer" />Restaurer sauvegarde</button>
    <input type="file" accept="application/json,.json" class="invisible" ref=${fichier} data-test="fichier-sauvegarde"
      onChange=${choisi} />`;
}
