// Appareil secondaire : état de la session Wi-Fi reflété par la coquille, conflits
// reçus de l'appareil maître, synchronisation demandée.
import { appel } from '../services/noyau.js';
import { sessionWifi, synchroniserTout } from '../wifi/session.js';
import { compteursWifi } from './actions_compteurs.js';

export function ajouterActionsSecondaire(actions, lire, maj) {
  // Les changements d'un autre collaborateur restés sur cet appareil ne partent pas sous
  // cette session : elle en est prévenue à l'ouverture.
  actions.sessionWifiOuverte = () => {
    const session = sessionWifi();
    actions.majSessionWifi(session);
    if (session.autres) actions.afficherMessage(session.autres);
  };

  actions.majSessionWifi = (session) => {
    maj({
      enLigne: session.enLigne,
      attenteWifi: session.enAttente,
      compteurs: compteursWifi(lire().modules),
      ...(session.compte ? { compte: session.compte } : {}),
      ...(session.structure ? { structure: appel('fusionner_structure', { structure: session.structure }) } : {}),
    });
  };

  // Session terminée (déconnexion, veille, révocation) : retour à l'écran « Rejoindre l'équipe ».
  actions.finSessionWifi = (message) => maj({
    compte: null, comptes: [], raison: message ?? '', compteurs: {}, attenteWifi: 0, conflits: [],
    tiroirModules: false, tiroirPlus: false, navigationEnAttente: null, documentCoquille: null,
  });

  actions.ajouterConflit = (conflit) => maj({ conflits: [...lire().conflits, conflit] });

  actions.synchroniserWifi = () => synchroniserTout();
}
