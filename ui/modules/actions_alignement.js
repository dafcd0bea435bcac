// Alignement des cellules et orientation des documents : réglages lus et modifiés
// par le noyau, écrits dans les préférences de l'appareil.
import { appel } from '../services/noyau.js';

export function actionsAlignement(ecran) {
  const { definition, envoyer, lire, reglages } = ecran;
  const cles = reglages.clesPreferences;
  const stocke = (cle) => lire().preferences[cle] ?? null;
  const alignement = appel('alignement_module', { moduleId: definition.id, stocke: stocke(cles.alignement) });
  const orientations = appel('lire_orientations', { stocke: stocke(cles.orientation) });

  // Partir de la carte relue : une autre fenêtre a pu la changer depuis l'ouverture.
  const modifierAlignement = (modification) => ecran.reecrirePreference(cles.alignement, (carte) => appel(
    'modifier_alignement', { moduleId: definition.id, stocke: carte, modification },
  ).texte);

  const { cible, alignementMode } = lire();
  const colonneCible = cible && definition.champs.find((c) => c.cle === cible.cle);
  const barre = {
    cible,
    libelleColonne: colonneCible?.libelle ?? '',
    resolu: cible
      ? appel('resoudre_alignement', { reglages: alignement.reglages, ligne: cible.ligne, cle: cible.cle, type: colonneCible?.type ?? '' })
      : { h: 'left', v: 'middle', pad: alignement.reglages.densiteGlobale },
    onPortee: (portee) => envoyer({ type: 'poser', valeurs: { cible: { ...cible, portee } } }),
    onAppliquer: (membre, valeur) => {
      if (!cible) modifierAlignement({ portee: 'densite', pad: valeur });
      else if (cible.portee === 'colonne') modifierAlignement({ portee: 'colonne', cle: cible.cle, [membre]: valeur });
      else modifierAlignement({ portee: 'cellule', ligne: cible.ligne, cle: cible.cle, [membre]: valeur });
    },
    onReinitialiser: () => modifierAlignement({ portee: 'reinitialiser' }),
  };

  return {
    reglages: alignement.reglages,
    nombre: alignement.nombre,
    mode: alignementMode,
    cible,
    barre,
    orientations,
    orienter: (genre, orientation) => ecran.reecrirePreference(cles.orientation, (carte) => appel(
      'memoriser_orientation', { stocke: carte, genre, orientation },
    ).texte),
    // Première cellule visée d'office quand le mode s'ouvre sur une liste non vide.
    basculer(vue) {
      const active = !alignementMode;
      const premiere = active && !cible && vue?.lignes.length && vue.colonnes.length
        ? { ligne: vue.lignes[0].id, cle: vue.colonnes[0].cle, rang: vue.lignes[0].rang + 1, portee: 'cellule' }
        : cible;
      envoyer({ type: 'poser', valeurs: { alignementMode: active, outils: false, cible: premiere } });
    },
    cibler: (nouvelle, activer = false) => envoyer({
      type: 'poser', valeurs: activer ? { cible: nouvelle, alignementMode: true } : { cible: nouvelle },
    }),
  };
}
