// La coquille : état partagé par les écrans et choix de la face (rejoindre l'équipe,
// initialisation, verrouillage ou cadre de l'application).
import { useEffect, useLayoutEffect, useMemo, useReducer, useRef } from 'preact/hooks';
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';
import { EcranInstallation } from '../security/installation.js';
import { EcranVerrouillage } from '../security/verrouillage.js';
import { creerActions } from './actions.js';
import { Cadre } from './cadre.js';
import { mesurerDisposition, useDisposition } from './disposition.js';
import { EcranRejoindre } from './ecran_rejoindre.js';
import { useEchangeWifi } from './echange_wifi.js';
import { EnTeteSimple } from './entete.js';
import { useGardeHistorique } from './historique.js';
import { useVeille } from './veille.js';
import { useRappelMiseAJour } from '../mises_a_jour/rappel.js';

function etatInitial(donnees) {
  return {
    ...donnees,
    ecran: 'accueil',
    moduleId: donnees.modules[0]?.id ?? 'module1',
    sousRubrique: undefined,
    pile: [],
    tiroirModules: false,
    tiroirPlus: false,
    barreLateraleRepliee: false,
    vueModule: 'liste',
    moduleModifie: false,
    navigationEnAttente: null,
    formation: false,
    message: '',
    documentCoquille: null,
    rubriqueParametres: 'tous',
    messageParametres: '',
    dialogueSauvegarde: null,
    conflits: [],
    journal: [],
    verificationJournal: null,
    enLigne: true,
    attenteWifi: 0,
    rappelMaj: false,
    versionNouvelle: null,
    theme: appel('theme_lu', { preferences: donnees.preferences, compteId: donnees.compte?.id ?? '' }),
    disposition: mesurerDisposition(),
  };
}

// L'état vit dans une référence lue à jour par les actions asynchrones ; chaque
// mise à jour redessine.
function useEtatCoquille(donnees) {
  const etat = useRef(null);
  if (etat.current === null) etat.current = etatInitial(donnees);
  const [, redessiner] = useReducer((n) => n + 1, 0);
  const actions = useMemo(() => creerActions(() => etat.current, (partiel) => {
    etat.current = { ...etat.current, ...partiel };
    redessiner();
  }), []);
  return [etat.current, actions];
}

function faceCourante(etat) {
  if (etat.secondaire && !etat.compte) return 'rejoindre';
  if (!etat.secondaire && etat.comptes.length === 0) return 'installation';
  if (!etat.secondaire && etat.verrouille) return 'verrouillage';
  return 'cadre';
}

export function Coquille({ initial }) {
  const [etat, actions] = useEtatCoquille(initial);
  const face = faceCourante(etat);

  // Avant que l'écran ne soit peint : jamais une image dans l'ancien thème.
  useLayoutEffect(() => {
    document.documentElement.dataset.theme = etat.theme;
  }, [etat.theme]);
  useEffect(() => actions.appliquerDensite(), []);
  useDisposition(actions.changerDisposition);
  useGardeHistorique(() => {
    if (faceCourante(etat) === 'cadre') actions.retour();
  });
  useVeille(etat.compte !== null && !etat.verrouille, etat.secondaire, actions.expirerSession);
  useEchangeWifi(etat, actions);
  useRappelMiseAJour(etat.secondaire, actions);

  if (face === 'cadre') return html`<${Cadre} etat=${etat} actions=${actions} />`;
  let contenu;
  if (face === 'rejoindre') {
    contenu = html`<${EcranRejoindre} key=${etat.raison} detection=${etat.detection} erreur=${etat.raison}
      onConnecte=${actions.connecteWifi} />`;
  }
  else if (face === 'installation') {
    contenu = html`<${EcranInstallation} preferences=${etat.preferences} onTerminer=${actions.creerProprietaire} />`;
  } else {
    contenu = html`<${EcranVerrouillage} comptes=${etat.comptes} raison=${etat.raison} onConnecte=${actions.deverrouille} />`;
  }
  return html`<div class="face-session"><${EnTeteSimple} produit=${etat.produit}
    telephone=${etat.disposition === 'telephone'} />${contenu}</div>`;
}
