// État de l'écran d'un module, changé par un réducteur : chaque transition est
// nommée ici, les composants n'envoient que des actions.
import { useReducer, useRef } from 'preact/hooks';

const FENETRE_INITIALE = { debut: 0, nombre: 40 };

// Dialogues fermés un par un par le geste retour, dans cet ordre.
export const DIALOGUES_RETOUR = ['ligneActions', 'quitter', 'outils', 'suppression'];
const FERMES = { ligneActions: null, quitter: false, outils: false, suppression: null };

export function etatInitial(memoire) {
  return {
    vue: null, // dernière vue reçue de la source du registre ; null tant qu'elle se charge
    donnees: 0, // avance à chaque changement des fiches : la vue est redemandée
    ecran: 'liste',
    recherche: memoire.recherche,
    filtre: memoire.filtre,
    tri: memoire.tri,
    fenetre: FENETRE_INITIALE,
    selection: new Set(),
    toutSelectionne: false, // la sélection est celle de « Tout sélectionner » sur la liste montrée
    courante: null,
    form: null,
    message: '',
    ...FERMES,
    preferences: {},
    alignementMode: false,
    cible: null,
    importEnCours: false,
  };
}

function basculer(ensemble, id) {
  const nouvel = new Set(ensemble);
  if (nouvel.has(id)) nouvel.delete(id);
  else nouvel.add(id);
  return nouvel;
}

export function reduireModule(etat, action) {
  switch (action.type) {
    case 'reinitialiser':
      return {
        ...etat, ecran: 'liste', selection: new Set(), toutSelectionne: false, message: '', vue: null, ...FERMES,
      };
    case 'vue':
      return { ...etat, vue: action.vue };
    case 'echecChargement':
      return { ...etat, message: action.message, vue: etat.vue ?? action.vue };
    case 'donneesChangees':
      return { ...etat, donnees: etat.donnees + 1 };
    // Nouvelle recherche, filtre ou tri : la liste repart du haut.
    case 'controles':
      return { ...etat, ...action.controles, toutSelectionne: false, fenetre: { debut: 0, nombre: etat.fenetre.nombre } };
    case 'selection':
      return action.ids
        ? { ...etat, selection: new Set(action.ids), toutSelectionne: action.ids.length > 0 }
        : { ...etat, selection: basculer(etat.selection, action.id), toutSelectionne: false };
    case 'retirerSelection': {
      const retirees = new Set(action.ids);
      return { ...etat, selection: new Set([...etat.selection].filter((id) => !retirees.has(id))), toutSelectionne: false };
    }
    case 'fermerDialogue':
      return { ...etat, [action.nom]: FERMES[action.nom] };
    case 'ouvrirFormulaire':
      return { ...etat, form: { ...action.form, erreurs: {}, messages: {}, modifie: false, enCours: false }, ecran: 'formulaire' };
    case 'formulaire':
      return { ...etat, form: etat.form && { ...etat.form, ...action.changements } };
    case 'quitterFormulaire':
      return { ...etat, form: null, quitter: false, ecran: 'liste' };
    case 'poser':
      return { ...etat, ...action.valeurs };
    default:
      return etat;
  }
}

// [etat, envoyer, lire] : lire() rend l'état le plus récent, pour les suites
// asynchrones et les écouteurs posés une seule fois.
export function useEtatModule(memoire) {
  const [etat, envoyer] = useReducer(reduireModule, memoire, etatInitial);
  const dernier = useRef(etat);
  dernier.current = etat;
  return [etat, envoyer, () => dernier.current];
}
