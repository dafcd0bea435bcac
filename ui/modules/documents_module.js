// Documents d'un module : fiche, registre (liste ou sélection) et fiche vierge,
// ouverts dans le visualiseur ou imprimés directement, partage WhatsApp d'une fiche.
// Le document est recomposé à chaque dessin depuis la demande : une orientation
// changée (ici ou dans le visualiseur) est mémorisée pour son genre et suivie aussitôt.
import { useMemo, useState } from 'preact/hooks';
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';
import { DocumentOuvert } from '../documents/document_ouvert.js';
import { imprimerDocument, partagerWhatsApp } from '../documents/sortie.js';
import { maintenant } from './donnees.js';

const PRODUCTEUR = { fiche: 'module', liste: 'module', vierge: 'vierge' };

// ecran : outils de l'écran (definition, afficher, lire, reglages) ; alignement :
// orientations mémorisées et `orienter(genre, orientation)`.
export function useDocumentsModule(ecran, alignement, structure) {
  const { definition } = ecran;
  const [demande, setDemande] = useState(null);
  const { orientations } = alignement;
  const reglages = ecran.lire().preferences[ecran.reglages.clesPreferences.alignement] ?? null;

  // demande : {genre: fiche|liste|vierge, fiches, titre}
  const composer = (d) => appel('options_module', {
    moduleId: definition.id,
    typeDocument: d.genre,
    fiches: d.fiches,
    titre: d.titre,
    orientation: orientations[d.genre],
    structure,
    alignement: reglages,
    maintenant: maintenant(),
  });
  const libelle = (genre) => appel('libelle_orientation', { orientation: orientations[genre] }).libelle;
  const avecOrientation = (genre) => (texte) => `${texte} (${libelle(genre)})`;

  const whatsapp = async (fiche) => {
    await partagerWhatsApp(appel('recapitulatif_whatsapp', { moduleId: definition.id, fiche, structure }));
    return 'WhatsApp ouvert avec le récapitulatif de la fiche.';
  };

  const genre = demande?.genre;
  const options = useMemo(() => demande && composer(demande), [demande, orientations[genre], structure, reglages]);

  const visualiseur = demande && html`<${DocumentOuvert} options=${options} formater=${avecOrientation(genre)}
    nomFichier=${(partage) => appel('nom_fichier_pdf', {
      producteur: PRODUCTEUR[genre], moduleId: definition.id, orientation: orientations[genre], ms: Date.now(), partage,
    })}
    onChangerOrientation=${(o) => alignement.orienter(genre, o)}
    onPartager=${genre !== 'vierge' && demande.fiches.length === 1 ? () => whatsapp(demande.fiches[0]) : null}
    onFermer=${() => setDemande(null)} />`;

  return {
    visualiseur,
    ouvrir: (genreDemande, fiches = [], titre = '') => setDemande({ genre: genreDemande, fiches, titre }),
    // Impression directe, sans visualiseur, dans l'orientation courante du genre.
    async imprimer(genreDemande, fiches, titre = '') {
      try {
        const r = await imprimerDocument(composer({ genre: genreDemande, fiches, titre }));
        ecran.afficher(avecOrientation(genreDemande)(r.message));
      } catch (e) {
        ecran.afficher(`Erreur impression : ${e.message ?? e}`);
      }
    },
    whatsapp: async (fiche) => ecran.afficher(await whatsapp(fiche)),
  };
}
