// Export CSV des fiches montrées par l'enregistrement de fichiers de l'hôte, et
// import d'un fichier choisi, ligne par ligne, par le même chemin que le formulaire.
import { appel, appelBrut } from '../services/noyau.js';
import { enregistrerFichier } from '../services/fichiers.js';
import { dateDuJour, enregistrerFiche, maintenant } from './donnees.js';

export async function exporterCsv(definition, fichesMontrees) {
  const fichier = appel('exporter_csv', { moduleId: definition.id, fiches: fichesMontrees, date: dateDuJour() });
  const resultat = await enregistrerFichier(fichier.nomFichier, fichier.typeMime, fichier.contenuBase64, false);
  return resultat.ok ? `${fichier.nombre} ligne(s) CSV exportée(s). ${resultat.message}` : resultat.message;
}

async function lireTexte(fichier) {
  try {
    return await fichier.text();
  } catch {
    return null;
  }
}

// Rend le message de fin ; onProgression(fait, total) suit l'enregistrement des lignes.
export async function importerCsv({ definition, fichier, role, formation, onProgression }) {
  const droit = appel('droit_action', { action: 'importer_csv', role });
  if (!droit.autorise) return droit.message;
  const lecture = appelBrut('importer_csv', { moduleId: definition.id, texte: await lireTexte(fichier), maintenant: maintenant() });
  if (!lecture.ok) return lecture.erreur;
  const { fiches } = lecture.resultat;
  let importees = 0;
  for (let i = 0; i < fiches.length; i += 1) {
    try {
      await enregistrerFiche(definition.table, fiches[i], formation);
      importees += 1;
    } catch {
      // Ligne refusée par le magasin : elle est sautée, les autres continuent.
    }
    onProgression(i + 1, fiches.length);
  }
  return `${importees} ligne(s) importée(s) depuis le fichier CSV.`;
}
