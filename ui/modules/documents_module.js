// Documents d'un module : fiche, registre (liste ou sélection) et fiche vierge,
// ouverts dans le visualiseur ou imprimés directement, partage WhatsApp d'une fiche.
// Le document est recomposé à chaque dessin depuis la demande : une orientation
// changée (ici ou dans le visualiseur) est mémorisée pour son genre et suivie aussitôt.
import { useMemo, useState } from 'preact/hooks';
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';
import { DocumentOuvert } from '../documents/document_ouvert.js';
import { imprimerDocument, partagerWhatsApp } from '../documents/sortie.js';
import { CLE_ALIGNEMENT, maintenant } from './donnees.js';

const PRODUCTEUR = { fiche: 'module', liste: 'module', vierge: 'vierge' };

// demande : {genre: fiche|liste|vierge, fiches, titre}
function composer(definition, demande, orientation, structure, preferences) {
  return appel('options_module', {
    moduleId: definition.id,
    typeDocument: demande.genre,
    fiches: demande.fiches,
    titre: demande.titre,
    orientation,
    structure,
    alignement: preferences[CLE_ALIGNEMENT] ?? null,
    maintenant: maintenant(),
  });
}

export function useDocumentsModule({ definition, structure, preferences, orientations, orienter, afficherMessage }) {
  const [demande, setDemande] = useState(null);
  const libelle = (genre) => appel('libelle_orientation', { orientation: orientations[genre] }).libelle;
  const avecOrientation = (genre) => (texte) => `${texte} (${libelle(genre)})`;

  const resume = (fiche) => appel('recapitulatif_whatsapp', { moduleId: definition.id, fiche, structure });

  const whatsapp = async (fiche) => {
    await partagerWhatsApp(resume(fiche));
    return 'WhatsApp ouvert avec le récapitulatif de la fiche.';
  };

  const imprimer = async (genre, fiches, titre) => {
    try {
      const r = await imprimerDocument(composer(definition, { genre, fiches, titre }, orientations[genre], structure, preferences));
      afficherMessage(avecOrientation(genre)(r.message));
    } catch (e) {
      afficherMessage(`Erreur impression : ${e.message ?? e}`);
    }
  };

  const options = useMemo(
    () => demande && composer(definition, demande, orientations[demande.genre], structure, preferences),
    [demande, orientations[demande?.genre], structure, preferences[CLE_ALIGNEMENT]],
  );

  const visualiseur = demande && html`<${DocumentOuvert} options=${options}
    formater=${avecOrientation(demande.genre)}
    nomFichier=${(partage) => appel('nom_fichier_pdf', {
      producteur: PRODUCTEUR[demande.genre], moduleId: definition.id, orientation: orientations[demande.genre],
      ms: Date.now(), partage,
    })}
    onChangerOrientation=${(o) => orienter(demande.genre, o)}
    onPartager=${demande.genre !== 'vierge' && demande.fiches.length === 1 ? () => whatsapp(demande.fiches[0]) : null}
    onFermer=${() => setDemande(null)} />`;

  return {
    ouvert: demande !== null,
    visualiseur,
    fermer: () => setDemande(null),
    ouvrir: (genre, fiches = [], titre = '') => setDemande({ genre, fiches, titre }),
    imprimer,
    whatsapp: async (fiche) => afficherMessage(await whatsapp(fiche)),
  };
}
