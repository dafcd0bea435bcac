// Magasin du navigateur d'un appareil secondaire (IndexedDB) : il ne garde que
// l'entraînement, fiches d'exercice des modules et résultats de la formation. Rien n'en
// part vers l'appareil maître : ni registre, ni journal, ni mutation. Nom, tables et
// règles d'enregistrement viennent du noyau.
import { appel } from '../services/noyau.js';
import { EchecAppel } from '../services/echec.js';
import { nouvelUuid } from '../wifi/derivation.js';

const INDISPONIBLE = 'Stockage d\'entraînement indisponible dans ce navigateur.';

let base = null;

function echec(cause) {
  return new EchecAppel({ erreur: INDISPONIBLE, genre: 'magasin', cause });
}

function ouvrir() {
  if (base) return base;
  const { nom, version, tables } = appel('magasin_entrainement');
  base = new Promise((resoudre, rejeter) => {
    let demande;
    try {
      demande = indexedDB.open(nom, version);
    } catch (e) {
      rejeter(echec(e));
      return;
    }
    demande.onupgradeneeded = () => {
      const bd = demande.result;
      for (const table of tables) if (!bd.objectStoreNames.contains(table)) bd.createObjectStore(table, { keyPath: 'id' });
    };
    demande.onsuccess = () => resoudre(demande.result);
    demande.onerror = () => rejeter(echec(demande.error));
  });
  // Un échec d'ouverture se retente au prochain appel.
  base.catch(() => {
    base = null;
  });
  return base;
}

// `travail(magasin)` pose ses requêtes dans une transaction ; rend ce qu'il a rendu une
// fois la transaction validée. Une exception du travail annule la transaction.
async function transaction(table, mode, travail) {
  const bd = await ouvrir();
  return new Promise((resoudre, rejeter) => {
    const t = bd.transaction(table, mode);
    let resultat;
    let refus = null;
    t.oncomplete = () => resoudre(resultat);
    t.onabort = () => rejeter(refus ?? echec(t.error));
    try {
      resultat = travail(t.objectStore(table), (e) => {
        refus = e;
        t.abort();
      });
    } catch (e) {
      refus = e;
      t.abort();
    }
  });
}

export async function lireTableEntrainement(table) {
  let demande;
  await transaction(table, 'readonly', (magasin) => {
    demande = magasin.getAll();
  });
  return demande.result;
}

// Enregistrement d'une fiche d'exercice : rend la fiche telle que stockée.
export function enregistrerFicheEntrainement(table, fiche) {
  const complete = fiche.id ? fiche : { ...fiche, id: nouvelUuid() };
  let ecrite;
  return transaction(table, 'readwrite', (magasin, refuser) => {
    const lecture = magasin.get(complete.id);
    lecture.onsuccess = () => {
      try {
        ecrite = appel('fiche_entrainement', {
          fiche: complete, stockee: lecture.result ?? null, opNeuf: nouvelUuid(), maintenant: Date.now(),
        });
        magasin.put(ecrite);
      } catch (e) {
        refuser(e);
      }
    };
  }).then(() => ecrite);
}

export function ecrireDocumentEntrainement(table, document) {
  return transaction(table, 'readwrite', (magasin) => {
    magasin.put(document);
  });
}

export function supprimerFichesEntrainement(table, ids) {
  return transaction(table, 'readwrite', (magasin) => {
    for (const id of ids) magasin.delete(id);
  });
}
