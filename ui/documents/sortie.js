// Sorties d'un document A4 : PDF (demandé par une seule fonction, quel que soit
// le transport), enregistrement, impression par un cadre invisible, partage
// WhatsApp. Chaque opération rend {ok, message} (et `chemin` après un enregistrement).
import { appel } from '../services/noyau.js';
import { hoteDisponible, invoquer } from '../services/hote.js';
import { enregistrerFichier, enregistrerParHote, ouvrirUrlExterne } from '../services/fichiers.js';
import { visuelsPourPdf } from '../services/visuels.js';
import { pdfWifi } from '../wifi/session.js';

// Le PDF d'un document : l'hôte natif sur l'appareil principal ; sur un appareil
// secondaire, le serveur Wi-Fi de l'appareil maître, pour la session ouverte.
export async function obtenirPdf(options) {
  const lisibles = await visuelsPourPdf(options);
  if (!hoteDisponible()) return pdfWifi(lisibles);
  try {
    return { ok: true, base64: await invoquer('generer_pdf', { options: lisibles }) };
  } catch (e) {
    return { ok: false, message: e.message };
  }
}

// Sur l'appareil principal l'hôte compose, écrit et range le fichier lui-même ;
// ailleurs le navigateur le télécharge.
export async function enregistrerPdf(options, nomFichier, ouvrirApres = false) {
  if (hoteDisponible()) {
    return enregistrerParHote('enregistrer_pdf', { options: await visuelsPourPdf(options), nomFichier, ouvrirApres });
  }
  const pdf = await obtenirPdf(options);
  if (!pdf.ok) return { ok: false, message: `Échec du téléchargement : ${pdf.message}` };
  return enregistrerFichier(nomFichier, 'application/pdf', pdf.base64, ouvrirApres);
}

// Fichier prêt à envoyer : enregistré sans être ouvert. Sans PDF, l'appelant se rabat sur l'enregistrement.
export async function partagerPdf(options, nomFichier) {
  const pdf = await obtenirPdf(options);
  if (!pdf.ok) return { ok: false, sansPdf: true, message: '' };
  const r = await enregistrerFichier(nomFichier, 'application/pdf', pdf.base64, false);
  return r.ok ? { ...r, message: `Fichier prêt à partager : ${r.chemin}` } : r;
}

function imprimerFenetre() {
  window.print();
  return { ok: true, message: 'Fenêtre d\'impression ouverte.' };
}

// La page d'impression dans un cadre invisible, imprimée 180 ms plus tard ; à défaut la fenêtre entière.
export function imprimerDocument(options) {
  let cadre = null;
  try {
    const page = appel('page_impression', { options: { orientation: 'portrait', ...options } });
    cadre = document.createElement('iframe');
    cadre.setAttribute('aria-hidden', 'true');
    cadre.title = 'Impression';
    Object.assign(cadre.style, { position: 'fixed', right: '0', bottom: '0', width: '0', height: '0', border: '0' });
    document.body.appendChild(cadre);
    const doc = cadre.contentDocument;
    if (!doc) {
      cadre.remove();
      return Promise.resolve(imprimerFenetre());
    }
    doc.open();
    doc.write(page);
    doc.close();
  } catch {
    cadre?.remove();
    return Promise.resolve(imprimerFenetre());
  }
  return new Promise((resoudre) => {
    setTimeout(() => {
      try {
        cadre.contentWindow.focus();
        cadre.contentWindow.print();
        resoudre({ ok: true, message: 'Aperçu d\'impression A4 envoyé vers l\'imprimante.' });
      } catch {
        resoudre(imprimerFenetre());
      }
      setTimeout(() => cadre.remove(), 3000);
    }, 180);
  });
}

export async function partagerWhatsApp(message, numero = '') {
  const url = appel('adresse_whatsapp', { message, numero });
  if (!(await ouvrirUrlExterne(url))) window.open(url, '_blank', 'noopener,noreferrer');
  return { ok: true, url, message: 'WhatsApp s\'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp.' };
}
