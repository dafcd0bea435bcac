// Lecture d'une image choisie : décodée par la page, réduite à la taille de stockage que
// fixe le noyau, réécrite en PNG ou JPEG. Un fichier illisible rend null.
import { decoderImage, redessiner } from '../services/visuels.js';

export async function lireVisuel(fichier) {
  const adresse = URL.createObjectURL(fichier);
  try {
    return redessiner(await decoderImage(adresse), fichier.type);
  } catch {
    return null;
  } finally {
    URL.revokeObjectURL(adresse);
  }
}
