// Opérations de la coquille offertes aux écrans : navigation gardée, retour, session,
// thème, densité, compteurs et messages. `lire()` rend l'état courant, `maj(partiel)`
// le met à jour ; toutes les règles viennent du noyau.
import { appel } from '../services/noyau.js';
import { invoquer } from '../services/hote.js';
import { lireFiches } from '../modules/donnees.js';
import { chargerActivite } from '../activite/donnees.js';
import {
  deconnecterSessionWifi, ouvrirSessionWifi, rafraichirDepuisServeur, sessionWifi, synchroniserTout, tablesWifi,
} from '../wifi/session.js';
import { ajouterActionsSecurite } from '../security/actions_securite.js';
import { ecrirePreferences, lirePreferences } from './preferences.js';
import { reinitialiserActivite } from './veille.js';

function entreeCourante(e) {
  return { ecran: e.ecran, moduleId: e.moduleId, sousRubrique: e.sousRubrique };
}

function contexteNavigation(e) {
  return { courante: entreeCourante(e), pile: e.pile, moduleModifie: e.moduleModifie };
}

export function creerActions(lire, maj) {
  const a = {};

  a.afficherMessage = (texte) => maj({ message: texte });

  // Sur un appareil secondaire, les fiches de l'instantané hors formation.
  function compteursWifi() {
    const tables = tablesWifi();
    return Object.fromEntries(lire().modules.map((m) => [
      m.id, (tables[m.table] ?? []).filter((f) => f.est_formation !== true).length]));
  }

  a.actualiserCompteurs = async () => {
    if (lire().secondaire) {
      maj({ compteurs: compteursWifi() });
      return;
    }
    try {
      maj({ compteurs: await invoquer('compter_fiches') });
    } catch (e) {
      a.afficherMessage(e.message);
    }
  };

  async function recharger(quoi, limiteJournal) {
    try {
      if (quoi === 'compteurs') await a.actualiserCompteurs();
      else if (quoi === 'preferences_documents') maj({ preferences: await lirePreferences() });
      else if (quoi === 'comptes') maj({ comptes: (await invoquer('etat_demarrage')).comptes });
      else if (quoi === 'journal') maj({ journal: await invoquer('lire_journal_recent', { limite: limiteJournal }) });
    } catch (e) {
      a.afficherMessage(e.message);
    }
  }

  function arriver(courante, pile) {
    const e = lire();
    maj({
      ecran: courante.ecran,
      moduleId: courante.moduleId ?? e.moduleId,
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

  function retenir(navigation) {
    maj({ tiroirModules: false, tiroirPlus: false, navigationEnAttente: navigation });
  }

  a.ouvrirModule = (moduleId) => {
    const r = appel('ouvrir_module', { ...contexteNavigation(lire()), moduleId });
    if (r.ignore) return;
    if (r.garde) {
      retenir(() => a.ouvrirModule(moduleId));
      return;
    }
    arriver(r.courante, r.pile);
  };

  a.allerEcran = (cible, reinitialiser = false) => {
    const e = lire();
    const r = appel('aller_ecran', {
      ...contexteNavigation(e), cible, reinitialiser, role: e.compte?.role ?? '', secondaire: e.secondaire, moduleId: e.moduleId,
    });
    if (r.ignore) return;
    if (r.garde) {
      retenir(() => a.allerEcran(cible, reinitialiser));
      return;
    }
    arriver(r.courante, r.pile);
    if (r.rechargement) recharger(r.rechargement, r.limiteJournal);
  };

  a.continuerSaisie = () => maj({ navigationEnAttente: null });

  a.quitterSansEnregistrer = () => {
    const navigation = lire().navigationEnAttente;
    maj({ navigationEnAttente: null, moduleModifie: false });
    navigation?.();
  };

  const etapesRetour = {
    effacer_message: () => maj({ message: '' }),
    fermer_document: () => maj({ documentCoquille: null }),
    fermer_dialogue_modifications: () => maj({ navigationEnAttente: null }),
    fermer_dialogue_sauvegarde: () => a.fermerSauvegarde(),
    abandonner_conflits: () => maj({ conflits: [] }),
    fermer_tiroirs: () => maj({ tiroirModules: false, tiroirPlus: false }),
  };

  a.retour = () => {
    const e = lire();
    const plan = appel('plan_retour', {
      messageAffiche: e.message !== '',
      documentCoquilleOuvert: e.documentCoquille !== null,
      dialogueModificationsOuvert: e.navigationEnAttente !== null,
      dialogueSauvegardeOuvert: e.dialogueSauvegarde !== null,
      conflitsEnAttente: e.conflits.length > 0,
      tiroirOuvert: e.tiroirModules || e.tiroirPlus,
      ...contexteNavigation(e),
    });
    for (const etape of plan.etapes) {
      if (etape.evenement) {
        const evenement = new CustomEvent(etape.evenement, { cancelable: true });
        window.dispatchEvent(evenement);
        if (evenement.defaultPrevented) return;
      } else if (etape.action === 'depiler') {
        if (!plan.entree) return;
        arriver(plan.entree, plan.pile);
        if (plan.actualiserCompteurs) a.actualiserCompteurs();
        return;
      } else {
        etapesRetour[etape.action]();
        return;
      }
    }
  };

  a.signalerVueModule = (vue, modifie) => maj({ vueModule: vue, moduleModifie: modifie });

  a.definirFormation = (actif) => maj({ formation: actif });

  // Entraînement sur un module : mode formation, puis l'écran du module.
  a.demarrerEntrainement = (moduleId) => {
    maj({ formation: true });
    a.ouvrirModule(moduleId);
  };

  // --- Mises à jour -------------------------------------------------------------
  a.evaluerRappelMaj = () => {
    const e = lire();
    if (e.secondaire) return;
    const r = appel('rappel_mise_a_jour', {
      preferences: e.preferences, maintenantMs: Date.now(), decalageMinutes: -new Date().getTimezoneOffset(),
    });
    maj({ rappelMaj: r.valeur });
    if (Object.keys(r.ecritures).length > 0) a.ecrirePreferences(r.ecritures);
  };

  a.acquitterRappelMaj = () => maj({ rappelMaj: false });

  a.mesurerNouvelleVersion = () => {
    const e = lire();
    if (e.secondaire) return;
    const r = appel('nouvelle_version', { preferences: e.preferences });
    maj({ versionNouvelle: r.valeur });
    if (Object.keys(r.ecritures).length > 0) a.ecrirePreferences(r.ecritures);
  };

  a.acquitterNouvelleVersion = () => {
    maj({ versionNouvelle: null });
    a.ecrirePreferences(appel('acquitter_nouvelle_version'));
  };

  // Thème du compte courant : lu à chaque changement de compte, puis réécrit sous ses clés.
  function adopterCompte(compte) {
    const { preferences } = lire();
    const theme = appel('theme_lu', { preferences, compteId: compte.id });
    const ecritures = appel('ecritures_theme', { theme, compteId: compte.id });
    maj({ theme, preferences: { ...preferences, ...ecritures } });
    ecrirePreferences(ecritures);
    a.appliquerDensite();
  }

  a.basculerTheme = () => {
    const e = lire();
    const theme = e.theme === 'sombre' ? 'clair' : 'sombre';
    const ecritures = appel('ecritures_theme', { theme, compteId: e.compte?.id ?? '' });
    maj({ theme, tiroirPlus: false, preferences: { ...e.preferences, ...ecritures } });
    ecrirePreferences(ecritures);
  };

  a.appliquerDensite = () => {
    const e = lire();
    const d = appel('densite_formulaire', {
      preferences: e.preferences, compteId: e.compte?.id ?? '', telephone: e.disposition === 'telephone',
    });
    const style = document.documentElement.style;
    style.setProperty('--hauteur-champ', `${d.hauteurChampPx}px`);
    style.setProperty('--espacement-libelle', `${d.espacementLibellePx}px`);
    if (Object.keys(d.ecritures).length === 0) return;
    maj({ preferences: { ...e.preferences, ...d.ecritures } });
    ecrirePreferences(d.ecritures);
  };

  a.changerDisposition = (disposition) => {
    maj({ disposition });
    a.appliquerDensite();
  };

  function ouvrirSession(compte, changements = {}) {
    reinitialiserActivite();
    const { comptes } = lire();
    const connus = comptes.some((c) => c.id === compte.id);
    maj({
      comptes: connus ? comptes.map((c) => (c.id === compte.id ? compte : c)) : [compte],
      compte,
      verrouille: false,
      raison: '',
      moduleModifie: false,
      ...changements,
    });
    adopterCompte(compte);
    a.allerEcran('accueil', true);
  }

  // Création du Propriétaire : l'hôte refuse un second compte, même sur un double appui.
  a.creerProprietaire = async (identifiant, pin, structure) => {
    const compte = await invoquer('creer_proprietaire', { identifiant, pin, structure });
    ouvrirSession(compte, { comptes: [compte], structure: appel('fusionner_structure', { structure }) });
  };

  a.deverrouille = (compte) => ouvrirSession(compte);

  // Une navigation en attente (dialogue « Modifications non enregistrées ») ne survit
  // pas au verrouillage : elle partirait au déverrouillage vers un écran non choisi.
  function fermerSession(raison) {
    maj({ verrouille: true, raison, tiroirModules: false, tiroirPlus: false, navigationEnAttente: null });
    invoquer('verrouiller').catch(() => {});
  }

  a.verrouiller = () => {
    const e = lire();
    if (e.secondaire) {
      deconnecterSessionWifi('Vous avez été déconnecté de l\'équipe.');
      return;
    }
    if (e.compte) ecrirePreferences(appel('ecritures_theme', { theme: e.theme, compteId: e.compte.id }));
    fermerSession(appel('textes_session').raisonManuelle);
  };

  a.expirerSession = (raison) => {
    if (lire().secondaire) {
      deconnecterSessionWifi(raison);
      return;
    }
    fermerSession(raison);
  };

  // --- Appareil secondaire ------------------------------------------------------
  // Les changements d'un autre collaborateur restés sur cet appareil ne partent pas sous
  // cette session : elle en est prévenue à l'ouverture.
  a.sessionWifiOuverte = () => {
    const session = sessionWifi();
    a.majSessionWifi(session);
    if (session.autres) a.afficherMessage(session.autres);
  };

  a.connecteWifi = ({ jeton, compte, structure }) => {
    ouvrirSessionWifi(jeton, compte);
    ouvrirSession(compte, { comptes: [compte], structure: appel('fusionner_structure', { structure: structure ?? {} }) });
    a.sessionWifiOuverte();
    rafraichirDepuisServeur();
  };

  a.majSessionWifi = (session) => {
    maj({
      enLigne: session.enLigne,
      attenteWifi: session.enAttente,
      compteurs: compteursWifi(),
      ...(session.compte ? { compte: session.compte } : {}),
      ...(session.structure ? { structure: appel('fusionner_structure', { structure: session.structure }) } : {}),
    });
  };

  // Session terminée (déconnexion, veille, révocation) : retour à l'écran « Rejoindre l'équipe ».
  a.finSessionWifi = (message) => maj({
    compte: null, comptes: [], raison: message ?? '', compteurs: {}, attenteWifi: 0, conflits: [],
    tiroirModules: false, tiroirPlus: false, navigationEnAttente: null, documentCoquille: null,
  });

  a.ajouterConflit = (conflit) => maj({ conflits: [...lire().conflits, conflit] });

  a.synchroniserWifi = () => synchroniserTout();

  // --- Paramètres -------------------------------------------------------------
  a.structure = () => lire().structure;

  // Une frappe change l'identité en mémoire : les documents composés entre-temps la suivent.
  a.modifierStructure = (partiel) => maj({ structure: { ...lire().structure, ...partiel } });

  a.messageParametres = (texte) => maj({ messageParametres: texte });

  a.montrerRubriqueParametres = (rubrique) => maj({ rubriqueParametres: rubrique });

  a.enregistrerStructure = async (structure, message = 'Identité et préférences documentaires enregistrées.') => {
    maj({ structure });
    try {
      maj({ structure: await invoquer('enregistrer_structure', { structure }), messageParametres: message });
      return true;
    } catch (e) {
      maj({ messageParametres: `Enregistrement impossible : ${e.message}` });
      return false;
    }
  };

  // Préférences de l'appareil (orientation, densité) : appliquées aussitôt, écrites ensuite.
  a.ecrirePreferences = (ecritures) => {
    const preferences = { ...lire().preferences };
    for (const [cle, valeur] of Object.entries(ecritures)) {
      if (valeur === null) delete preferences[cle];
      else preferences[cle] = valeur;
    }
    maj({ preferences });
    a.appliquerDensite();
    return ecrirePreferences(ecritures);
  };

  // --- Rapport de synthèse ------------------------------------------------------
  a.ouvrirSynthese = async () => {
    try {
      const tables = {};
      for (const m of lire().modules) tables[m.id] = await lireFiches(m.table);
      maj({ documentCoquille: { tables, orientation: 'portrait' } });
    } catch (e) {
      a.afficherMessage(e.message);
    }
  };

  // Rapport mensuel : les douze mois qui finissent au mois choisi, pour ses diagrammes.
  a.ouvrirRapportMensuel = async (cleMois) => {
    try {
      const activite = await chargerActivite({ fin: cleMois, nombreMois: 12 }, lire().modules);
      maj({ documentCoquille: { activite, orientation: 'portrait' } });
    } catch (e) {
      a.afficherMessage(e.message);
    }
  };

  a.orienterDocumentCoquille = (orientation) => maj({ documentCoquille: { ...lire().documentCoquille, orientation } });

  a.fermerDocumentCoquille = () => maj({ documentCoquille: null });

  a.chargerExemples = async () => {
    try {
      await invoquer('generer_exemples');
    } catch (e) {
      a.afficherMessage(e.message);
    }
    await a.actualiserCompteurs();
  };

  // Actions des boutons décrits par le noyau (cadre_navigation).
  a.executer = (action) => {
    switch (action.type) {
      case 'ecran': a.allerEcran(action.ecran, action.reinitialiser === true); break;
      case 'module': a.ouvrirModule(action.moduleId); break;
      case 'theme': a.basculerTheme(); break;
      case 'verrouiller': a.verrouiller(); break;
      case 'retour': a.retour(); break;
      case 'tiroir_modules': maj({ tiroirModules: !lire().tiroirModules, tiroirPlus: false }); break;
      case 'tiroir_plus': maj({ tiroirPlus: !lire().tiroirPlus, tiroirModules: false }); break;
      case 'fermer_tiroirs': maj({ tiroirModules: false, tiroirPlus: false }); break;
      case 'basculer_barre_laterale': maj({ barreLateraleRepliee: !lire().barreLateraleRepliee }); break;
      default: break;
    }
  };

  ajouterActionsSecurite(a, lire, maj);
  return a;
}
