// Actions de la coquille pour le journal, la sauvegarde chiffrée et les paquets de
// synchronisation : `lire()` rend l'état courant, `maj(partiel)` le met à jour.
import { appel } from '../services/noyau.js';
import { invoquer } from '../services/hote.js';
import { trancherConflitWifi } from '../wifi/session.js';

export function ajouterActionsSecurite(a, lire, maj) {
  // Le résultat de la dernière vérification ({intact, message, …}) reste affiché jusqu'à la suivante.
  a.retenirVerificationJournal = (verification) => maj({ verificationJournal: verification });

  // Sauvegarde : en restauration, le dialogue reçoit le fichier choisi (jamais lu en entier par la page).
  a.ouvrirSauvegarde = (mode, fichier = null) => maj({ dialogueSauvegarde: { mode, fichier } });
  // Pendant l'écriture d'une restauration, ni Retour ni Échap ne ferment le dialogue : la
  // restauration va jusqu'au bout et son message doit rester visible.
  a.sauvegardeOccupee = (occupee) => maj({ dialogueSauvegarde: { ...lire().dialogueSauvegarde, occupee } });
  a.fermerSauvegarde = () => {
    if (!lire().dialogueSauvegarde?.occupee) maj({ dialogueSauvegarde: null });
  };
  a.sauvegardeTerminee = (resultat) => {
    maj({ dialogueSauvegarde: null });
    if (resultat.structure) maj({ structure: appel('fusionner_structure', { structure: resultat.structure }) });
    a.messageParametres(resultat.message);
    if (resultat.lignesRestaurees !== undefined) a.actualiserCompteurs();
  };

  a.exporterPaquetSync = async () => {
    try {
      a.afficherMessage((await invoquer('exporter_paquet_sync')).message);
    } catch (err) {
      a.afficherMessage(err.message);
    }
  };

  a.importerPaquetSync = async (contenu) => {
    try {
      const r = await invoquer('importer_paquet_sync', { contenu });
      await a.actualiserCompteurs();
      if (r.conflits.length > 0) maj({ conflits: [...lire().conflits, ...r.conflits] });
      a.afficherMessage(r.message);
    } catch (err) {
      a.afficherMessage(err.message);
    }
  };

  // Un conflit de paquet est réglé par l'hôte de cet appareil, un conflit Wi-Fi par un envoi
  // à l'appareil maître ; le premier de la file sort ensuite.
  a.resoudreConflit = async (conflit, choix) => {
    try {
      if (conflit.source === 'wifi') {
        const message = await trancherConflitWifi(conflit, choix);
        if (message) a.afficherMessage(message);
      } else {
        const r = await invoquer('regler_conflit', { conflit, choix });
        await a.actualiserCompteurs();
        a.afficherMessage(r.message);
      }
    } catch (err) {
      a.afficherMessage(err.message);
    }
    maj({ conflits: lire().conflits.slice(1) });
  };
  a.reporterConflits = () => maj({ conflits: [] });
}
