// Source des fiches d'un registre pour l'écran d'un module. Sur l'appareil principal
// (formation comprise), l'hôte tient le registre près du magasin et ne rend que la vue
// demandée : fenêtre de lignes, compte et indicateurs. Ailleurs (appareil secondaire,
// son magasin d'entraînement), le noyau de la page tient une liste préparée à partir des
// fiches de la session, où un changement ne pose que les fiches changées.
// Chaque source rend : vue(demande) → vue dont chaque ligne porte sa `fiche` ;
// ids(controles) → ids des fiches montrées ; fiches(ids) → fiches ; changer(changements)
// après une écriture ; fermer().
import { hoteDisponible, invoquer } from '../services/hote.js';
import { lireFiches, lireFichesParId } from './donnees.js';
import { idsDeListe, libererListe, poserDansListe, preparerListe, vueDeListe } from './liste_preparee.js';

function sourceHote(definition, formation) {
  const moduleId = definition.id;
  return {
    vue: (demande) => invoquer('vue_registre', { moduleId, formation, demande }),
    ids: (controles) => invoquer('ids_registre', { moduleId, formation, demande: controles }),
    fiches: (ids) => invoquer('fiches_registre', { moduleId, ids }),
    // L'hôte rattrape son registre sur la révision du magasin à chaque vue.
    changer: async () => {},
    fermer() {},
  };
}

// `changements` (détail de l'événement « orvane-donnees-changees ») : {tables: {<table>: [ids]}}
// quand seules ces fiches ont changé ; absent, tout est relu.
function sourceLocale(definition, formation) {
  let liste = null;
  let parId = new Map();
  let prete = null;

  async function preparer() {
    const fiches = await lireFiches(definition.table, formation);
    const ancienne = liste;
    parId = new Map(fiches.map((f) => [f.id, f]));
    liste = preparerListe(definition.id, formation, fiches);
    libererListe(ancienne);
  }

  async function appliquer(ids) {
    const fiches = await lireFichesParId(definition.table, ids, formation);
    const posees = [];
    const retirees = [];
    ids.forEach((id, k) => {
      if (fiches[k]) {
        posees.push(fiches[k]);
        parId.set(id, fiches[k]);
      } else {
        retirees.push(id);
        parId.delete(id);
      }
    });
    poserDansListe(liste, posees, retirees);
  }

  const pret = () => {
    prete ??= preparer();
    return prete;
  };

  return {
    async vue(demande) {
      await pret();
      const vue = vueDeListe(liste, demande);
      return { ...vue, lignes: vue.lignes.map((l) => ({ ...l, fiche: parId.get(l.id) ?? null })) };
    },
    async ids(controles) {
      await pret();
      return idsDeListe(liste, controles);
    },
    async fiches(ids) {
      await pret();
      return ids.map((id) => parId.get(id)).filter(Boolean);
    },
    // Fiches relues après un changement venu d'ailleurs ou fait ici.
    changer(changements) {
      if (changements && !changements.tables?.[definition.table]) return prete ?? Promise.resolve();
      const ids = changements?.tables[definition.table];
      const suite = prete ? prete.then(() => (ids ? appliquer(ids) : preparer())) : pret();
      prete = suite.catch(() => {});
      return suite;
    },
    fermer: () => libererListe(liste),
  };
}

export function ouvrirSource(definition, formation) {
  return hoteDisponible() ? sourceHote(definition, formation) : sourceLocale(definition, formation);
}
