// Navigation gardée entre écrans et modules : le noyau décide de la destination, de la
// pile et de la garde « Modifications non enregistrées ».
import { appel } from '../services/noyau.js';
import { invoquer } from '../services/hote.js';
import { lirePreferences } from './preferences.js';

function entreeCourante(etat) {
  return { ecran: etat.ecran, moduleId: etat.moduleId, sousRubrique: etat.sousRubrique };
}

export function contexteNavigation(etat) {
  return { courante: entreeCourante(etat), pile: etat.pile, moduleModifie: etat.moduleModifie };
}

// Arrivée sur l'entrée `courante` : vue de liste, tiroirs fermés, page en haut.
export function arriver(lire, maj, courante, pile) {
  maj({
    ecran: courante.ecran,
    moduleId: courante.moduleId ?? lire().moduleId,
    sousRubrique: courante.sousRubrique,
    pile,
    vueModule: 'liste',
    moduleModifie: false,
    tiroirModules: false,
    tiroirPlus: false,
    ...(courante.ecran === 'parametres' ? { rubriqueParametres: 'tous' } : {}),
  });
  window.scrollTo(0, 0);
}

export function ajouterActionsNavigation(actions, lire, maj) {
  // Ce que l'écran d'arrivée montre, relu à l'arrivée.
  async function recharger(quoi, limiteJournal) {
    try {
      if (quoi === 'compteurs') await actions.actualiserCompteurs();
      else if (quoi === 'preferences_documents') maj({ preferences: await lirePreferences() });
      else if (quoi === 'comptes') maj({ comptes: (await invoquer('etat_demarrage')).comptes });
      else if (quoi === 'journal') maj({ journal: await invoquer('lire_journal_recent', { limite: limiteJournal }) });
    } catch (erreur) {
      actions.afficherMessage(erreur.message);
    }
  }

  function retenir(navigation) {
    maj({ tiroirModules: false, tiroirPlus: false, navigationEnAttente: navigation });
  }

  actions.ouvrirModule = (moduleId) => {
    const decision = appel('ouvrir_module', { ...contexteNavigation(lire()), moduleId });
    if (decision.ignore) return;
    if (decision.garde) {
      retenir(() => actions.ouvrirModule(moduleId));
      return;
    }
    arriver(lire, maj, decision.courante, decision.pile);
  };

  actions.allerEcran = (cible, reinitialiser = false) => {
    const etat = lire();
    const decision = appel('aller_ecran', {
      ...contexteNavigation(etat), cible, reinitialiser, role: etat.compte?.role ?? '', secondaire: etat.secondaire,
      moduleId: etat.moduleId,
    });
    if (decision.ignore) return;
    if (decision.garde) {
      retenir(() => actions.allerEcran(cible, reinitialiser));
      return;
    }
    arriver(lire, maj, decision.courante, decision.pile);
    if (decision.rechargement) recharger(decision.rechargement, decision.limiteJournal);
  };

  actions.continuerSaisie = () => maj({ navigationEnAttente: null });

  actions.quitterSansEnregistrer = () => {
    const navigation = lire().navigationEnAttente;
    maj({ navigationEnAttente: null, moduleModifie: false });
    navigation?.();
  };

  actions.signalerVueModule = (vue, modifie) => maj({ vueModule: vue, moduleModifie: modifie });
}
