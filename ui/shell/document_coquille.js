// Document ouvert par la coquille (rapport de synthèse du tableau de bord) :
// recomposé à chaque dessin, orientation changée sans être mémorisée.
import { useMemo } from 'preact/hooks';
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';
import { DocumentOuvert } from '../documents/document_ouvert.js';
import { maintenant } from '../modules/donnees.js';

export function DocumentCoquille({ etat, actions }) {
  const demande = etat.documentCoquille;
  const options = useMemo(() => appel('rapport_synthese', {
    tables: demande.tables,
    secondaire: etat.secondaire,
    structure: etat.structure,
    orientation: demande.orientation,
    maintenant: maintenant(),
  }), [demande, etat.structure]);
  const nomFichier = () => appel('nom_fichier_pdf', { producteur: 'synthese', orientation: demande.orientation });
  return html`<${DocumentOuvert} options=${options} nomFichier=${nomFichier}
    onChangerOrientation=${actions.orienterDocumentCoquille} onFermer=${actions.fermerDocumentCoquille} />`;
}
