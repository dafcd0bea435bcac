// Document ouvert par la coquille (rapport de synthèse ou rapport mensuel du tableau de
// bord) : recomposé à chaque dessin, orientation changée sans être mémorisée.
import { useMemo } from 'preact/hooks';
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';
import { DocumentOuvert } from '../documents/document_ouvert.js';
import { maintenant } from '../modules/donnees.js';

// La demande porte les fiches (synthèse) ou l'activité des mois (rapport mensuel).
function composer(demande, etat) {
  const commun = { structure: etat.structure, orientation: demande.orientation, maintenant: maintenant() };
  if (demande.activite) return appel('rapport_mensuel', { ...commun, activite: demande.activite });
  return appel('rapport_synthese', { ...commun, tables: demande.tables, secondaire: etat.secondaire });
}

function nomFichier(demande) {
  const { orientation, activite } = demande;
  if (!activite) return appel('nom_fichier_pdf', { producteur: 'synthese', orientation });
  return appel('nom_fichier_pdf', { producteur: 'rapport_mensuel', periode: activite.mois.at(-1).periode, orientation });
}

export function DocumentCoquille({ etat, actions }) {
  const demande = etat.documentCoquille;
  const options = useMemo(() => composer(demande, etat), [demande, etat.structure]);
  return html`<${DocumentOuvert} options=${options} nomFichier=${() => nomFichier(demande)}
    onChangerOrientation=${actions.orienterDocumentCoquille} onFermer=${actions.fermerDocumentCoquille} />`;
}
