// Images redessinées par la page, qui décode tout ce qu'elle affiche : réduites à la taille
// de stockage que fixe le noyau et réécrites en PNG ou JPEG, les seuls formats que lit
// l'écrivain PDF.
import { appel } from './noyau.js';

export async function decoderImage(adresse) {
  const image = new Image();
  image.src = adresse;
  await image.decode();
  return image;
}

// Rend la data URL PNG ou JPEG de l'image décodée, ou null si la toile n'a pu l'écrire.
export function redessiner(image, typeSource) {
  const cible = appel('dimensions_visuel', { largeur: image.naturalWidth, hauteur: image.naturalHeight, type: typeSource });
  const toile = document.createElement('canvas');
  toile.width = cible.largeur;
  toile.height = cible.hauteur;
  const contexte = toile.getContext('2d');
  contexte.imageSmoothingQuality = 'high';
  contexte.drawImage(image, 0, 0, cible.largeur, cible.hauteur);
  const donnees = toile.toDataURL(cible.type, 0.9);
  return donnees.startsWith(`data:${cible.type};base64,`) ? donnees : null;
}

const AUTRE_FORMAT = /^data:image\/(?!png;|jpeg;)[\w+.-]+;base64,/;

// Visuels de l'organisation d'un document dans un autre format (un WebP venu d'une
// sauvegarde, d'un paquet ou d'une commande de l'hôte) : redessinés en PNG, pour qu'une
// image montrée dans l'aperçu le soit aussi dans le PDF. Illisible, il reste tel quel.
export async function visuelsPourPdf(options) {
  const structure = options?.structure;
  if (!structure || typeof structure !== 'object') return options;
  const cles = Object.keys(structure).filter((cle) => typeof structure[cle] === 'string' && AUTRE_FORMAT.test(structure[cle]));
  if (cles.length === 0) return options;
  const copie = { ...structure };
  for (const cle of cles) {
    try {
      copie[cle] = redessiner(await decoderImage(copie[cle]), 'image/png') ?? copie[cle];
    } catch {
      // Image abîmée : l'écrivain PDF l'omet, comme l'aperçu qui ne peut la montrer.
    }
  }
  return { ...options, structure: copie };
}
