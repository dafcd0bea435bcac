// Vue de la liste demandée à la source du registre à chaque changement de la demande
// (recherche, filtre, tri, fenêtre, disposition, alignement) ou des fiches ; seule la
// réponse à la dernière demande est gardée, la précédente reste affichée en attendant.
import { useEffect } from 'preact/hooks';
import { preparerListe, libererListe, vueDeListe } from './liste_preparee.js';

// Vue d'une liste sans fiche, montrée quand la source ne répond pas au premier chargement.
function vueVide(definition, formation, demande) {
  const liste = preparerListe(definition.id, formation, []);
  try {
    return vueDeListe(liste, demande);
  } finally {
    libererListe(liste);
  }
}

// `donnees` : compteur des changements de fiches, qui redemande la même vue.
export function useVueRegistre(ecran, demande, donnees) {
  const { source, envoyer } = ecran;
  const cle = `${JSON.stringify(demande)}|${donnees}`;
  useEffect(() => {
    let remplacee = false;
    source.vue(demande)
      .then((vue) => {
        if (!remplacee) envoyer({ type: 'vue', vue });
      })
      .catch((e) => {
        if (!remplacee) {
          envoyer({ type: 'echecChargement', message: e.message, vue: vueVide(ecran.definition, ecran.formation, demande) });
        }
      });
    return () => {
      remplacee = true;
    };
  }, [source, cle]);
}
