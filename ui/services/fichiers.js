// Enregistrement des fichiers produits par l'interface et ouverture des liens externes.
import { appel } from './noyau.js';
import { hoteDisponible, invoquer } from './hote.js';

function telecharger(nomFichier, typeMime, contenuBase64) {
  try {
    const binaire = atob(contenuBase64);
    const octets = new Uint8Array(binaire.length);
    for (let i = 0; i < binaire.length; i += 1) octets[i] = binaire.charCodeAt(i);
    const adresse = URL.createObjectURL(new Blob([octets], { type: typeMime }));
    const lien = document.createElement('a');
    lien.href = adresse;
    lien.download = nomFichier;
    lien.style.display = 'none';
    document.body.appendChild(lien);
    lien.click();
    lien.remove();
    setTimeout(() => URL.revokeObjectURL(adresse), 1500);
    return { ok: true, chemin: nomFichier, message: `Fichier « ${nomFichier} » téléchargé.` };
  } catch (e) {
    return { ok: false, message: `Échec du téléchargement : ${e.message ?? e}` };
  }
}

// Fichier écrit par une commande de l'hôte qui rend son chemin : {ok, chemin?, message}.
export async function enregistrerParHote(commande, argumentsCommande) {
  try {
    const chemin = await invoquer(commande, argumentsCommande);
    return { ok: true, chemin, message: `Fichier enregistré dans : ${chemin}` };
  } catch (e) {
    return { ok: false, message: `Échec d'enregistrement Windows : ${e.message}` };
  }
}

export async function enregistrerFichier(nomFichier, typeMime, contenuBase64, ouvrirApres = false) {
  if (!hoteDisponible()) return telecharger(nomFichier, typeMime, contenuBase64);
  return enregistrerParHote('enregistrer_fichier_local', {
    dossierApp: appel('constantes_produit').dossierApp,
    nomFichier,
    contenuBase64,
    ouvrirApres,
  });
}

// Vrai si l'hôte a ouvert l'adresse ; sinon l'appelant choisit son repli.
export async function ouvrirUrlExterne(url) {
  if (!hoteDisponible()) return false;
  try {
    await invoquer('ouvrir_url_externe', { url });
    return true;
  } catch {
    return false;
  }
}
