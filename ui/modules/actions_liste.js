// Actions de la liste d'un module : recherche, filtre, tri, sélection, fenêtre
// visible, suppression et CSV. Les décisions (tri suivant, droits) viennent du noyau.
import { appel } from '../services/noyau.js';
import { exporterCsv, importerCsv } from './csv.js';
import { supprimerFiches } from './donnees.js';
import { memoriserVue } from './memoire_vues.js';

export function actionsListe(ecran) {
  const { definition, envoyer, lire } = ecran;

  function changerControles(controles) {
    ecran.defilement.current = 0;
    envoyer({ type: 'controles', controles });
    ecran.retenirVue(controles);
  }

  function demanderSuppression(ids, libelle) {
    envoyer({ type: 'fermerDialogue', nom: 'ligneActions' });
    if (ecran.refuse('supprimer')) return;
    envoyer({ type: 'poser', valeurs: { suppression: { ids, libelle } } });
  }

  return {
    basculerOutils: () => envoyer({ type: 'poser', valeurs: { outils: !lire().outils } }),
    rechercher: (recherche) => changerControles({ recherche }),
    filtrer: (filtre) => changerControles({ filtre }),
    effacerFiltres: () => changerControles({ recherche: '', filtre: 'TOUS' }),
    trier: (colonne) => changerControles({ tri: appel('tri_suivant', { tri: lire().tri, colonne }) }),
    ouvrir(ligne) {
      ecran.retenirVue({});
      envoyer({ type: 'poser', valeurs: { courante: ligne.fiche, ligneActions: null, ecran: 'fiche' } });
      ecran.signalerVue('fiche', false);
    },
    modifier: (ligne) => {
      envoyer({ type: 'fermerDialogue', nom: 'ligneActions' });
      ecran.formulaire.modifier(ligne.fiche);
    },
    basculerSelection: (id) => envoyer({ type: 'selection', id }),
    // Toutes les fiches montrées, pas seulement la fenêtre dessinée.
    async toutSelectionner(tout) {
      if (!tout) {
        envoyer({ type: 'selection', ids: [] });
        return;
      }
      try {
        envoyer({ type: 'selection', ids: await ecran.idsMontres() });
      } catch (e) {
        ecran.afficher(e.message);
      }
    },
    supprimerSelection: () => {
      const { selection } = lire();
      demanderSuppression([...selection], `${selection.size} élément(s) sélectionné(s)`);
    },
    supprimerLigne: (ligne) => demanderSuppression([ligne.id], ligne.libelle),
    demanderSuppression,
    async confirmerSuppression() {
      const { ids } = lire().suppression;
      envoyer({ type: 'fermerDialogue', nom: 'suppression' });
      try {
        await supprimerFiches(definition.table, ids, ecran.formation);
        ecran.afficher(`${ids.length} élément(s) supprimé(s) définitivement.`);
        envoyer({ type: 'retirerSelection', ids });
        const { ecran: vueCourante, courante } = lire();
        if (vueCourante === 'fiche' && ids.includes(courante?.id)) ecran.allerA('liste');
        await ecran.actualiser({ tables: { [definition.table]: ids } });
        ecran.donneesModifiees();
      } catch (e) {
        ecran.afficher(e.message);
      }
    },
    menuLigne: (ligne) => envoyer({ type: 'poser', valeurs: { ligneActions: ligne } }),
    fenetre: (fenetre) => envoyer({ type: 'poser', valeurs: { fenetre } }),
    defilement: (y) => {
      ecran.defilement.current = y;
      memoriserVue(definition.id, { defilement: y });
    },
    async exporterCsv() {
      envoyer({ type: 'poser', valeurs: { outils: false } });
      try {
        ecran.afficher(await exporterCsv(definition, await ecran.fichesMontrees()));
      } catch (e) {
        ecran.afficher(e.message);
      }
    },
    choisirCsv: (champ) => {
      if (!ecran.refuse('importer_csv')) champ.click();
    },
    async importerCsv(champ) {
      const fichier = champ.files?.[0];
      champ.value = '';
      if (!fichier) return;
      envoyer({ type: 'poser', valeurs: { outils: false, importEnCours: true } });
      const fin = await importerCsv({ definition, fichier, role: ecran.role, formation: ecran.formation });
      envoyer({ type: 'poser', valeurs: { importEnCours: false } });
      await ecran.actualiser();
      ecran.donneesModifiees();
      ecran.afficher(fin);
    },
  };
}
