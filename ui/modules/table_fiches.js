// Forme table {cles, lignes} des fiches : deux fois plus courte à lire pour le
// noyau que la liste d'objets ; une clé absente d'une fiche y vaut null.
export function enTable(fiches) {
  const cles = [];
  const vues = new Set();
  for (const fiche of fiches) {
    for (const cle of Object.keys(fiche)) {
      if (!vues.has(cle)) {
        vues.add(cle);
        cles.push(cle);
      }
    }
  }
  return { cles, lignes: fiches.map((f) => cles.map((c) => (c in f ? f[c] : null))) };
}
