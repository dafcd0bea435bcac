// Compteurs de fiches par module montrés par la coquille, et fiches d'exemple qui les changent.
import { invoquer } from '../services/hote.js';
import { fichesWifi } from '../wifi/session.js';

// Sur un appareil secondaire, les fiches de l'instantané hors formation.
export function compteursWifi(modules) {
  return Object.fromEntries(modules.map((definition) => [
    definition.id, fichesWifi(definition.table).filter((fiche) => fiche.est_formation !== true).length]));
}

export function ajouterActionsCompteurs(actions, lire, maj) {
  actions.actualiserCompteurs = async () => {
    if (lire().secondaire) {
      maj({ compteurs: compteursWifi(lire().modules) });
      return;
    }
    try {
      maj({ compteurs: await invoquer('compter_fiches') });
    } catch (erreur) {
      actions.afficherMessage(erreur.message);
    }
  };

  actions.chargerExemples = async () => {
    try {
      await invoquer('generer_exemples');
    } catch (erreur) {
      actions.afficherMessage(erreur.message);
    }
    await actions.actualiserCompteurs();
  };
}
