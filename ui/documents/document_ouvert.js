// Un document ouvert dans le visualiseur avec les sorties communes : impression,
// enregistrement (ouvert ou non ensuite), partage du PDF ou partage propre au producteur.
// `nomFichier(partage)` rend le nom du fichier ; `formater(texte)` habille les messages.
import { useState } from 'preact/hooks';
import { html } from '../composants/html.js';
import { enregistrerPdf, imprimerDocument, partagerPdf } from './sortie.js';
import { VisualiseurA4 } from './visualiseur.js';

const telQuel = (texte) => texte;

export function DocumentOuvert({ options, nomFichier, onChangerOrientation, onPartager, onFermer, formater = telQuel }) {
  const [statut, setStatut] = useState('');

  const sortie = (erreur, action) => async () => {
    try {
      setStatut(formater((await action()).message));
    } catch (e) {
      setStatut(`${erreur} : ${e.message ?? e}`);
    }
  };
  const enregistrer = (ouvrirApres) => sortie('Erreur export PDF', () => enregistrerPdf(options, nomFichier(false), ouvrirApres));

  const partagerLePdf = async () => {
    setStatut('Préparation du partage PDF…');
    try {
      const r = await partagerPdf(options, nomFichier(true));
      if (!r.sansPdf) {
        setStatut(r.message);
        return;
      }
      setStatut('');
      await enregistrer(false)();
    } catch {
      setStatut('Partage PDF impossible.');
    }
  };

  const partager = onPartager ? async () => setStatut(await onPartager()) : partagerLePdf;

  return html`<${VisualiseurA4} options=${options} statutOperation=${statut} onFermer=${onFermer}
    onChangerOrientation=${onChangerOrientation}
    onImprimer=${sortie('Erreur impression', () => imprimerDocument(options))}
    onTelechargerPdf=${enregistrer(false)} onOuvrirExterne=${enregistrer(true)} onPartager=${partager} />`;
}
