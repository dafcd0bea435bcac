// Restauration d'une sauvegarde : le fichier choisi part vers l'hôte par morceaux lus un à
// un (la page n'en garde jamais plus d'un), puis l'hôte le relit lui-même en flux. Ses deux
// passes, examen puis écriture, tournent sur un fil de l'hôte ; la page suit leur progression.
import { EchecAppel } from '../services/echec.js';
import { invoquer } from '../services/hote.js';

const MORCEAU = 2 * 1024 * 1024;
const INTERVALLE_SUIVI_MS = 200;

function base64DuMorceau(morceau) {
  return new Promise((resoudre, rejeter) => {
    const lecteur = new FileReader();
    lecteur.onload = () => resoudre(lecteur.result.slice(lecteur.result.indexOf(',') + 1));
    lecteur.onerror = () => rejeter(lecteur.error);
    lecteur.readAsDataURL(morceau);
  });
}

// progression(fraction de 0 à 1) ; rend faux quand `abandonne()` a arrêté l'envoi.
export async function deposerFichier(fichier, progression, abandonne) {
  for (let position = 0; position < fichier.size; position += MORCEAU) {
    if (abandonne()) return false;
    const contenuBase64 = await base64DuMorceau(fichier.slice(position, position + MORCEAU));
    await invoquer('deposer_sauvegarde', { position, contenuBase64 });
    progression(Math.min(fichier.size, position + MORCEAU) / fichier.size);
  }
  return true;
}

// Lance une passe (`examiner_sauvegarde` ou `restaurer_sauvegarde`) et attend sa fin : rend
// son résultat, ou lève son refus.
export async function passe(commande, phrase, progression) {
  await invoquer(commande, { phrase });
  for (;;) {
    const etat = await invoquer('etat_restauration');
    progression(etat.total > 0 ? etat.lus / etat.total : 0);
    if (!etat.enCours) {
      if (etat.fin?.ok) return etat.fin.resultat;
      throw new EchecAppel(etat.fin ?? { erreur: '' });
    }
    await new Promise((resoudre) => setTimeout(resoudre, INTERVALLE_SUIVI_MS));
  }
}
