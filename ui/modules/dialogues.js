// Dialogues de l'écran de module : confirmation de suppression, modifications
// non enregistrées et feuille d'actions d'une ligne (téléphone).
import { useEffect, useRef } from 'preact/hooks';
import { html } from '../composants/html.js';

function Dialogue({ titre, children, role = 'alertdialog', classe = '' }) {
  const boite = useRef(null);
  useEffect(() => boite.current?.querySelector('button')?.focus(), []);
  return html`
    <div class="voile voile-dialogue"></div>
    <div class=${`dialogue ${classe}`} role=${role} aria-modal="true" aria-label=${titre} ref=${boite}>
      <h2>${titre}</h2>
      ${children}
    </div>`;
}

export function DialogueSuppression({ libelle, onAnnuler, onConfirmer }) {
  return html`
    <${Dialogue} titre="Confirmer la suppression">
      <p>Voulez-vous supprimer définitivement ${libelle} ? Cette opération est enregistrée dans le journal d'audit SHA-256.</p>
      <div class="dialogue-boutons">
        <button type="button" class="bouton secondaire" onClick=${onAnnuler}>Annuler</button>
        <button type="button" class="bouton danger" onClick=${onConfirmer}>Confirmer la suppression</button>
      </div>
    <//>`;
}

export function DialogueNonEnregistre({ onContinuer, onAbandonner, onEnregistrer }) {
  return html`
    <${Dialogue} titre="Modifications non enregistrées">
      <p>Vous avez commencé à renseigner ce formulaire. Souhaitez-vous enregistrer avant de quitter ou abandonner vos modifications ?</p>
      <div class="dialogue-boutons">
        <button type="button" class="bouton secondaire" onClick=${onContinuer}>Continuer la saisie</button>
        <button type="button" class="bouton danger" onClick=${onAbandonner}>Abandonner</button>
        <button type="button" class="bouton principal" onClick=${onEnregistrer}>Enregistrer</button>
      </div>
    <//>`;
}

// actions : [{libelle, onClick, danger?}]
export function FeuilleActions({ titre, actions, onFermer }) {
  return html`
    <div class="voile voile-dialogue" onClick=${onFermer}></div>
    <div class="feuille-actions" role="dialog" aria-modal="true" aria-label=${titre}>
      <h2 class="feuille-titre">${titre}</h2>
      ${actions.map((a) => html`<button type="button" class=${`feuille-bouton${a.danger ? ' danger' : ''}`}
        onClick=${a.onClick}>${a.libelle}</button>`)}
      <div class="feuille-pied">
        <button type="button" class="bouton secondaire" onClick=${onFermer}>Retour</button>
        <button type="button" class="bouton discret" onClick=${onFermer}>Fermer</button>
      </div>
    </div>`;
}
