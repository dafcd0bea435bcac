// Export CSV des fiches montrées par l'enregistrement de fichiers de l'hôte, et
// import d'un fichier choisi en une commande de l'hôte (lecture, contrôle et
// écriture par lots transactionnels).
import { invoquer } from '../services/hote.js';
import { appel, appelBrut } from '../services/noyau.js';
import { enregistrerFichier } from '../services/fichiers.js';
import { pendantActivite } from '../shell/veille.js';
import { dateDuJour, maintenant } from './donnees.js';

export async function exporterCsv(definition, fichesMontrees) {
  const fichier = appel('exporter_csv', { moduleId: definition.id, fiches: fichesMontrees, date: dateDuJour() });
  const resultat = await enregistrerFichier(fichier.nomFichier, fichier.typeMime, fichier.contenuBase64, false);
  return resultat.ok ? `${fichier.nombre} ligne(s) CSV exportée(s). ${resultat.message}` : resultat.message;
}

// Rend le message de fin (lignes importées, lignes refusées et leurs raisons).
export async function importerCsv({ definition, fichier, role, formation }) {
  const droit = appel('droit_action', { action: 'importer_csv', role });
  if (!droit.autorise) return droit.message;
  let texte;
  try {
    texte = await fichier.text();
  } catch {
    // Fichier illisible : le noyau en donne le message.
    return appelBrut('importer_csv', { moduleId: definition.id, texte: null, maintenant: maintenant() }).erreur;
  }
  // L'import en cours compte comme activité : le verrouillage automatique ne le coupe pas.
  try {
    const bilan = await pendantActivite(invoquer('importer_csv', {
      moduleId: definition.id, texte, formation, maintenant: maintenant(),
    }));
    return bilan.message;
  } catch (e) {
    return e.message;
  }
}
