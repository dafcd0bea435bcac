// Registre de consultations prénatales d'une maternité chargée, importé comme une clinique le
// ferait (CSV de 5 000 lignes à la fois) : servi aux essais et aux mesures des grands registres.
// Même fabrique que bench/registre/bench_registre.cpp.
import assert from 'node:assert/strict';
import { appelerPont } from './outils.mjs';

const ENTETE = 'code_cpn;date_cpn;patiente_nom;telephone_patiente;rang_cpn;terme_semaines;montant_attendu;montant_verse;statut;observations';
const RANGS = ['CPN 1', 'CPN 2', 'CPN 3', 'CPN 4+'];
export const STATUTS = ['Grossesse normale', 'Grossesse à risque', 'Proche terme', 'Référée CHU'];

export const codeConsultation = (i) => `CON-2026-${String(i).padStart(5, '0')}`;
export const nomPatiente = (i) => `Patiente Nombreuse ${i}`;

export async function importerConsultations(application, nombre) {
  const deux = (n) => String(n).padStart(2, '0');
  for (let debut = 0; debut < nombre; debut += 5000) {
    const lignes = [ENTETE];
    for (let i = debut; i < Math.min(nombre, debut + 5000); i += 1) {
      lignes.push(`${codeConsultation(i)};${deux(1 + (i % 28))}/${deux(1 + (i % 12))}/2026;${nomPatiente(i)};+242 06 ${i};`
        + `${RANGS[i % 4]};${10 + (i % 30)};5000;${(i % 3) * 2500};${STATUTS[i % 4]};TA 110/70 poids ${50 + (i % 30)} kg`);
    }
    const r = await appelerPont(application, 'importer_csv', {
      moduleId: 'module1', texte: lignes.join('\r\n'), formation: false, maintenant: { ms: Date.now(), annee: 2026, mois: 12, jour: 1 },
    });
    assert.equal(r.corps.ok, true, JSON.stringify(r.corps));
  }
}
