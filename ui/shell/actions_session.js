// Ouverture et fermeture de la session : création du Propriétaire, déverrouillage,
// connexion d'un appareil secondaire, verrouillage et expiration.
import { appel } from '../services/noyau.js';
import { invoquer } from '../services/hote.js';
import { deconnecterSessionWifi, ouvrirSessionWifi, rafraichirDepuisServeur } from '../wifi/session.js';
import { ecrirePreferences } from './preferences.js';
import { reinitialiserActivite } from './veille.js';

export function ajouterActionsSession(actions, lire, maj) {
  // Thème du compte courant : lu à chaque changement de compte, puis réécrit sous ses clés.
  function adopterCompte(compte) {
    const { preferences } = lire();
    const theme = appel('theme_lu', { preferences, compteId: compte.id });
    const ecritures = appel('ecritures_theme', { theme, compteId: compte.id });
    maj({ theme, preferences: { ...preferences, ...ecritures } });
    ecrirePreferences(ecritures);
    actions.appliquerDensite();
  }

  function ouvrirSession(compte, changements = {}) {
    reinitialiserActivite();
    const { comptes } = lire();
    const connu = comptes.some((autre) => autre.id === compte.id);
    maj({
      comptes: connu ? comptes.map((autre) => (autre.id === compte.id ? compte : autre)) : [compte],
      compte,
      verrouille: false,
      raison: '',
      moduleModifie: false,
      ...changements,
    });
    adopterCompte(compte);
    actions.allerEcran('accueil', true);
  }

  // Création du Propriétaire : l'hôte refuse un second compte, même sur un double appui.
  actions.creerProprietaire = async (identifiant, pin, structure) => {
    const compte = await invoquer('creer_proprietaire', { identifiant, pin, structure });
    ouvrirSession(compte, { comptes: [compte], structure: appel('fusionner_structure', { structure }) });
  };

  actions.deverrouille = (compte) => ouvrirSession(compte);

  actions.connecteWifi = ({ jeton, compte, structure }) => {
    ouvrirSessionWifi(jeton, compte);
    ouvrirSession(compte, { comptes: [compte], structure: appel('fusionner_structure', { structure: structure ?? {} }) });
    actions.sessionWifiOuverte();
    rafraichirDepuisServeur();
  };

  // Une navigation en attente (dialogue « Modifications non enregistrées ») ne survit
  // pas au verrouillage : elle partirait au déverrouillage vers un écran non choisi.
  function fermerSession(raison) {
    maj({ verrouille: true, raison, tiroirModules: false, tiroirPlus: false, navigationEnAttente: null });
    invoquer('verrouiller').catch(() => {});
  }

  actions.verrouiller = () => {
    const etat = lire();
    if (etat.secondaire) {
      deconnecterSessionWifi('Vous avez été déconnecté de l\'équipe.');
      return;
    }
    if (etat.compte) ecrirePreferences(appel('ecritures_theme', { theme: etat.theme, compteId: etat.compte.id }));
    fermerSession(appel('textes_session').raisonManuelle);
  };

  actions.expirerSession = (raison) => {
    if (lire().secondaire) {
      deconnecterSessionWifi(raison);
      return;
    }
    fermerSession(raison);
  };
}
