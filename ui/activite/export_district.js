// « Exporter pour le district » : les valeurs d'un mois en ensemble de données JSON et en
// CSV d'import, composés par le noyau d'après la correspondance enregistrée dans les
// paramètres, puis enregistrés comme tout fichier produit par l'application.
import { appel } from '../services/noyau.js';
import { enregistrerFichier } from '../services/fichiers.js';
import { chargerActivite } from './donnees.js';

// Rend {message, nonTransmis:[{code, libelle, rubrique}]} ; un refus du noyau (correspondance
// incomplète) arrive en EchecAppel.
export async function exporterPourLeDistrict(cleMois, structure, modules) {
  const activite = await chargerActivite({ fin: cleMois, nombreMois: 1 }, modules);
  const r = appel('export_district', { activite, district: structure.district ?? {} });
  const messages = [r.message];
  for (const f of r.fichiers) {
    const enregistre = await enregistrerFichier(f.nomFichier, f.typeMime, f.contenuBase64, false);
    messages.push(enregistre.message);
    if (!enregistre.ok) break;
  }
  return { message: messages.join(' '), nonTransmis: r.nonTransmis };
}
