// Même appel du noyau qu'en natif (bench_noyau), mais à travers core.wasm dans node.
// Affiche le coût moyen par appel en microsecondes, au format lu par bench/lancer.sh.
import { appelBrut } from '../ui/services/noyau.js';
import { chargerNoyauConstruit } from './chrono.mjs';

await chargerNoyauConstruit();

const fiche = {
  moduleId: 'module1',
  fiche: { code_cpn: 'CON-2026-0001', patiente_nom: 'Awa K.', tarif_cpn: 25000, montant_paye: 10000 },
};

function mesurer(nom, operation, argumentsOperation) {
  for (let i = 0; i < 2000; i += 1) appelBrut(operation, argumentsOperation);
  const n = 20000;
  const debut = process.hrtime.bigint();
  for (let i = 0; i < n; i += 1) appelBrut(operation, argumentsOperation);
  const us = Number(process.hrtime.bigint() - debut) / 1000 / n;
  console.log(`${nom} ${us.toFixed(3)} us`);
}

mesurer('wasm_AppelConstantes', 'constantes_produit', {});
mesurer('wasm_AppelCalculerFiche', 'calculer_fiche', fiche);
