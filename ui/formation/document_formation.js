// Sujet, corrigé, certificat ou diplôme dans le visualiseur ; l'orientation choisie
// recompose le document sans être mémorisée.
import { useMemo } from 'preact/hooks';
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';
import { DocumentOuvert } from '../documents/document_ouvert.js';
import { maintenant } from '../modules/donnees.js';

function composer(demande, apprenant, resultats, structure) {
  if (demande.genre === 'titre') {
    return appel('options_titre', { titre: demande.titre, orientation: demande.orientation, maintenant: maintenant() });
  }
  return appel('document_evaluation', {
    moduleId: demande.moduleId, corrige: demande.genre === 'corrige', apprenant, resultats, structure,
    orientation: demande.orientation, maintenant: maintenant(),
  });
}

export function DocumentFormation({ demande, apprenant, resultats, structure, onOrienter, onFermer }) {
  // Le diplôme tire sa référence à l'ouverture : une orientation nouvelle garde la même.
  const base = useMemo(() => composer({ ...demande, orientation: 'portrait' }, apprenant, resultats, structure),
    [demande.genre, demande.moduleId, demande.titre]);
  const options = demande.genre === 'titre'
    ? { ...base, orientation: demande.orientation }
    : composer(demande, apprenant, resultats, structure);
  const nomFichier = () => (demande.genre === 'titre'
    ? base.nomFichier
    : appel('nom_fichier_pdf', { producteur: demande.genre, moduleId: demande.moduleId, orientation: demande.orientation }));
  return html`<${DocumentOuvert} options=${options} nomFichier=${nomFichier} onChangerOrientation=${onOrienter}
    onFermer=${onFermer} />`;
}
