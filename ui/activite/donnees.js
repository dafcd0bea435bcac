// Activité mensuelle : sur l'appareil principal, l'hôte la calcule à côté du magasin et
// n'envoie que le résultat ; sur un appareil secondaire, le noyau de la page la calcule
// sur l'instantané, réduit aux seules clés que lisent les indicateurs.
import { appel } from '../services/noyau.js';
import { hoteDisponible, invoquer } from '../services/hote.js';
import { fichesWifi } from '../wifi/session.js';

// demande : {fin "AAAA-MM", nombreMois, jour?} ; modules : {id, table} des définitions.
export async function chargerActivite(demande, modules) {
  if (hoteDisponible()) return invoquer('activite_mensuelle', demande);
  const cles = appel('cles_activite');
  const tables = {};
  for (const m of modules) {
    const c = cles[m.id];
    tables[m.id] = { cles: c, lignes: fichesWifi(m.table).map((f) => c.map((cle) => f[cle] ?? null)) };
  }
  return appel('activite_mensuelle', { ...demande, tables });
}
