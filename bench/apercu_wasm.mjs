// Visualiseur d'un registre de 1 000 opérations de caisse en paysage, dans core.wasm
// comme la page l'appelle : composition du document, puis une page d'aperçu (ce que
// dessine le visualiseur à chaque changement de page), rapportées à la page
// d'impression du même document (tout le registre écrit d'un coup), même exécution.
import { appelBrut } from '../ui/services/noyau.js';
import { chargerNoyauConstruit, chronometrer } from './chrono.mjs';

await chargerNoyauConstruit();

const fiches = [];
for (let i = 0; i < 1000; i += 1) {
  fiches.push({
    id: `recu-${i}`,
    numero_recu: `REC-2026-${String(i).padStart(4, '0')}`,
    date_operation: `${String(1 + (i % 28)).padStart(2, '0')}/11/2026`,
    type_mouvement: i % 4 === 0 ? 'Sortie (Achat kits / Garde)' : 'Entrée (Recette patiente)',
    rubrique_maternite: 'Forfait accouchement',
    tiers_nom: `Patiente ${i}`,
    montant_mvt: 5000 + (i % 9) * 2500,
    mode_paiement: 'Mobile Money',
    statut: 'Encaissée',
  });
}
const maintenant = { ms: 1795000000000, annee: 2026, mois: 11, jour: 30 };

const composer = () => appelBrut('options_module', {
  moduleId: 'module5', typeDocument: 'liste', fiches, orientation: 'landscape', structure: {}, maintenant,
});
const options = composer().resultat;
const composition = chronometrer(15, composer);
const page = chronometrer(15, (i) => appelBrut('apercu_document', { options, page: i % 84 }));
const impression = chronometrer(15, () => appelBrut('page_impression', { options }));
console.log(`apercu_wasm composition 1000 lignes ${composition.toFixed(2)} ms`);
console.log(`apercu_wasm page d'aperçu (12 lignes) ${page.toFixed(2)} ms`);
console.log(`apercu_wasm page d'impression (1000 lignes) ${impression.toFixed(2)} ms`);
console.log(`Aperçu d'un registre de 1 000 lignes : composition ${composition.toFixed(1)} ms + page ${page.toFixed(1)} ms, `
  + `page d'impression entière ${impression.toFixed(1)} ms (rapport page/impression ${(page / impression).toFixed(2)})`);
