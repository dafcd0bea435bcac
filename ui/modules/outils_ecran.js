// Outils de l'écran d'un module partagés par ses actions : messages, navigation
// entre vues, droits, mémoire de vue, préférences et fiches du registre (sa source).
import { useEffect, useState } from 'preact/hooks';
import { appel } from '../services/noyau.js';
import { reecrirePreference } from './donnees.js';
import { memoriserVue } from './memoire_vues.js';

export function useLargeur() {
  const [largeur, setLargeur] = useState(window.innerWidth);
  useEffect(() => {
    const mesurer = () => setLargeur(window.innerWidth);
    window.addEventListener('resize', mesurer);
    return () => window.removeEventListener('resize', mesurer);
  }, []);
  return largeur;
}

// Outils partagés par les actions de l'écran, recréés à chaque rendu.
export function outilsEcran(props, etatModule, defilement, reglages, source) {
  const { definition, compte, droits, structure, formation, signalerVue, donneesModifiees } = props;
  const [, envoyer, lire] = etatModule;
  const ecran = {
    definition, droits, formation, reglages, envoyer, lire, defilement, signalerVue, donneesModifiees, source,
    devise: structure?.devise || 'FCFA',
    role: compte?.role ?? '',
    afficher: (message) => envoyer({ type: 'poser', valeurs: { message } }),
    allerA(vue) {
      envoyer({ type: 'poser', valeurs: { ecran: vue } });
      signalerVue(vue, false);
    },
    refuse(action) {
      const droit = appel('droit_action', { action, role: ecran.role });
      if (!droit.autorise) ecran.afficher(droit.message);
      return !droit.autorise;
    },
    retenirVue(partiel) {
      const { recherche, filtre, tri } = lire();
      memoriserVue(definition.id, { recherche, filtre, tri, defilement: defilement.current, ...partiel });
    },
    // À l'écran seulement : le brouillon l'écrit ensuite, différé (brouillon.js).
    montrerPreference(cle, valeur) {
      envoyer({ type: 'poser', valeurs: { preferences: { ...lire().preferences, [cle]: valeur } } });
    },
    // Affichage aussitôt, puis carte relue et écrite par l'hôte.
    async reecrirePreference(cle, calculer) {
      const actuelles = lire().preferences;
      envoyer({ type: 'poser', valeurs: { preferences: { ...actuelles, [cle]: calculer(actuelles[cle] ?? null) } } });
      const ecrites = await reecrirePreference(cle, calculer);
      envoyer({ type: 'poser', valeurs: { preferences: ecrites } });
    },
    // Fiches changées (ici ou ailleurs) : la source les reprend, la vue est redemandée.
    async actualiser(changements) {
      try {
        await source.changer(changements);
      } catch (e) {
        ecran.afficher(e.message);
      }
      envoyer({ type: 'donneesChangees' });
    },
    // Ids des fiches montrées par la liste (recherche, filtre, tri), dans son ordre.
    idsMontres() {
      const { recherche, filtre, tri } = lire();
      return source.ids({ recherche, filtre, tri });
    },
    // Fiches montrées par la liste, ou celles de la sélection qui y sont.
    async fichesMontrees(selection = null) {
      const ids = await ecran.idsMontres();
      return source.fiches(selection ? ids.filter((id) => selection.has(id)) : ids);
    },
  };
  return ecran;
}
