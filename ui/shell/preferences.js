// Magasin de préférences de l'utilisateur : celui de l'hôte sur l'appareil principal,
// le stockage du navigateur ailleurs. Les échecs (stockage refusé, hôte muet) sont
// ignorés : la lecture rend une table vide, l'écriture ne fait rien.
import { hoteDisponible, invoquer } from '../services/hote.js';

export async function lirePreferences() {
  if (hoteDisponible()) {
    try {
      const table = await invoquer('lire_preferences');
      return table && typeof table === 'object' ? table : {};
    } catch {
      return {};
    }
  }
  const table = {};
  try {
    for (let i = 0; i < localStorage.length; i += 1) {
      const cle = localStorage.key(i);
      if (cle.startsWith('orvane-')) table[cle] = localStorage.getItem(cle);
    }
  } catch {
    return {};
  }
  return table;
}

// valeur null : la clé est retirée.
export async function ecrirePreference(cle, valeur) {
  if (hoteDisponible()) {
    try {
      await invoquer('ecrire_preference', { cle, valeur });
    } catch {
      // Préférence perdue : l'écran garde sa valeur pour cette session.
    }
    return;
  }
  try {
    if (valeur === null) localStorage.removeItem(cle);
    else localStorage.setItem(cle, valeur);
  } catch {
    // Stockage refusé par le navigateur.
  }
}

export async function ecrirePreferences(ecritures) {
  await Promise.all(Object.entries(ecritures).map(([cle, valeur]) => ecrirePreference(cle, valeur)));
}
