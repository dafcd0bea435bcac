// Vérification et installation d'une mise à jour : le noyau décide, l'hôte va chercher,
// vérifie la signature, copie les données et télécharge.
import { appel } from '../services/noyau.js';
import { invoquer } from '../services/hote.js';

// Sans manifeste, le bilan dit la cause du dernier échec (certificat, réseau, taille…).
export async function verifierMiseAJour(ecrirePreferences) {
  const { site } = await invoquer('configuration_maj');
  let cause = '';
  for (const url of appel('adresses_manifeste', { site })) {
    let reponse;
    try {
      reponse = await invoquer('verifier_manifeste_maj_http', { url });
    } catch (e) {
      cause = e.message;
      continue;
    }
    const lu = appel('lire_manifeste',
      { status: reponse.status, body: reponse.body, error: reponse.error, maintenantMs: Date.now() });
    if (!lu.manifeste) {
      cause = lu.cause;
      continue;
    }
    await ecrirePreferences(lu.ecritures);
    const bilan = appel('bilan_verification', { manifeste: lu.manifeste });
    if (!bilan.aControler) return bilan;
    const controle = await invoquer('controler_manifeste_maj', { manifeste: lu.manifeste });
    return appel('bilan_verification', { manifeste: lu.manifeste, controle });
  }
  return appel('bilan_verification', { manifeste: null, cause });
}

// progression(pourcentage, texte) ; rend {ok, cheminLocal, message}.
export async function installerMiseAJour(manifeste, progression) {
  const p = appel('preparation_installation', { manifeste });
  try {
    const controle = await invoquer('controler_manifeste_maj', { manifeste });
    if (!controle.valide) return { ok: false, message: controle.raison || p.etapes.signatureInvalide };
    progression(2, p.etapes.copie);
    await invoquer('sauvegarde_preventive_maj');
    progression(5, p.etapes.telechargement);
    progression(20, p.etapes.enCours.replace('{p}', '20'));
    const r = await invoquer('telecharger_et_lancer_maj_exe', { url: p.url, nomFichier: p.nomFichier, sha256Attendu: p.empreinte });
    progression(100, p.etapes.enCours.replace('{p}', '100'));
    return { ok: true, cheminLocal: r.path, message: r.message };
  } catch (e) {
    return { ok: false, message: `${p.etapes.echec}${e.message}` };
  }
}
