// Lecture d'une image choisie : décodée par la page, réduite à la taille de
// stockage que fixe le noyau, réécrite en PNG ou JPEG. Un fichier illisible rend null.
import { appel } from '../services/noyau.js';

async function decoder(fichier) {
  const adresse = URL.createObjectURL(fichier);
  try {
    const image = new Image();
    image.src = adresse;
    await image.decode();
    return image;
  } finally {
    URL.revokeObjectURL(adresse);
  }
}

export async function lireVisuel(fichier) {
  try {
    const image = await decoder(fichier);
    const cible = appel('dimensions_visuel', { largeur: image.naturalWidth, hauteur: image.naturalHeight, type: fichier.type });
    const toile = document.createElement('canvas');
    toile.width = cible.largeur;
    toile.height = cible.hauteur;
    const contexte = toile.getContext('2d');
    contexte.imageSmoothingQuality = 'high';
    contexte.drawImage(image, 0, 0, cible.largeur, cible.hauteur);
    const donnees = toile.toDataURL(cible.type, 0.9);
    return donnees.startsWith(`data:${cible.type};base64,`) ? donnees : null;
  } catch {
    return null;
  }
}
