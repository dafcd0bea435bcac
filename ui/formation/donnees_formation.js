// Données de l'écran de formation : par l'hôte sur l'appareil principal (apprenant de la
// session), par le magasin d'entraînement du navigateur sur un appareil secondaire, où
// la note est corrigée par le noyau et gardée sans jamais partir vers l'appareil maître.
import { appel } from '../services/noyau.js';
import { hoteDisponible, invoquer } from '../services/hote.js';
import { maintenant } from '../modules/donnees.js';
import { ecrireDocumentEntrainement, lireTableEntrainement } from './magasin_entrainement.js';

// {resultats (table formation), compteurs {moduleId: fiches d'entraînement}}.
export async function lireFormation(modules) {
  if (hoteDisponible()) {
    const [resultats, compteurs] = await Promise.all([
      invoquer('lire_table', { table: 'formation' }), invoquer('compter_fiches_formation'),
    ]);
    return { resultats, compteurs };
  }
  const [resultats, ...tables] = await Promise.all([
    lireTableEntrainement('formation'), ...modules.map((m) => lireTableEntrainement(m.table)),
  ]);
  const compteurs = Object.fromEntries(modules.map((m, i) => [m.id, tables[i].filter((f) => f.est_formation === true).length]));
  return { resultats, compteurs };
}

// Rend {complete, bonnes, note, message} ; la meilleure note reste gardée.
export async function evaluerModule(moduleId, reponses, apprenant) {
  if (hoteDisponible()) return invoquer('evaluer_module', { moduleId, reponses, maintenant: maintenant() });
  const resultats = await lireTableEntrainement('formation');
  const correction = appel('corriger_evaluation', { moduleId, reponses, apprenant, resultats, maintenant: maintenant() });
  if (correction.complete) await ecrireDocumentEntrainement('formation', correction.fiche);
  return correction;
}
