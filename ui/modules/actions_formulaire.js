// Actions du formulaire d'un module : ouverture (nouveau ou modification),
// frappe et sortie de champ, enregistrement, abandon. Tout contrôle et tout
// calcul vient du noyau ; l'écriture passe par l'hôte.
import { appel } from '../services/noyau.js';
import { enregistrerFiche, maintenant } from './donnees.js';

function lireJson(texte) {
  try {
    return texte ? JSON.parse(texte) : null;
  } catch {
    return null;
  }
}

export function actionsFormulaire(ecran, modele) {
  const { definition, formation, devise, envoyer, lire } = ecran;
  const moduleId = definition.id;
  const cleBrouillon = ecran.reglages.clesPreferences.brouillon;

  function ouvrir(form) {
    ecran.retenirVue({});
    envoyer({ type: 'ouvrirFormulaire', form });
    ecran.signalerVue('formulaire', false);
  }

  // Afficher et garder le brouillon d'un nouveau formulaire (voir brouillon.js).
  function garderBrouillon(texte) {
    ecran.montrerPreference(cleBrouillon, texte);
    ecran.brouillon.poser(texte);
  }

  function revenirALaListe() {
    ecran.brouillon.vider();
    envoyer({ type: 'quitterFormulaire' });
    ecran.signalerVue('liste', false);
  }

  function annuler() {
    if (lire().form?.modifie) envoyer({ type: 'poser', valeurs: { quitter: true } });
    else revenirALaListe();
  }

  return {
    nouveau() {
      if (ecran.refuse('creer')) return;
      const brouillon = lireJson(lire().preferences[cleBrouillon]);
      const ouvert = appel('nouveau_formulaire', { moduleId, brouillon, maintenant: maintenant(), devise });
      ouvrir({ ...ouvert, idEdition: null, versionBase: null });
    },

    modifier(fiche) {
      if (ecran.refuse('modifier')) return;
      ouvrir(appel('formulaire_modification', { moduleId, fiche, devise }));
    },

    saisir(cle, texte) {
      const f = lire().form;
      const s = appel('saisir_champ', { moduleId, valeurs: f.valeurs, cle, texte, devise });
      const champ = modele.champs.find((c) => c.cle === cle);
      envoyer({
        type: 'formulaire',
        changements: {
          valeurs: s.valeurs,
          textes: s.textes,
          messages: { ...f.messages, [cle]: champ?.type === 'date' ? s.message ?? '' : '' },
          erreurs: { ...f.erreurs, [cle]: '' },
          modifie: true,
        },
      });
      if (!f.modifie) ecran.signalerVue('formulaire', true);
      if (!f.idEdition) garderBrouillon(JSON.stringify(s.valeurs));
    },

    quitterChamp(cle) {
      const f = lire().form;
      if (!f) return;
      const q = appel('quitter_champ', { moduleId, valeurs: f.valeurs, cle, devise });
      envoyer({
        type: 'formulaire',
        changements: { textes: { ...f.textes, [cle]: q.texte }, messages: { ...f.messages, [cle]: q.message ?? '' } },
      });
    },

    async enregistrer() {
      envoyer({ type: 'poser', valeurs: { quitter: false } });
      if (ecran.refuse('enregistrer')) return;
      const f = lire().form;
      const controle = appel('valider_formulaire', { moduleId, valeurs: f.valeurs, idEdition: f.idEdition });
      if (!controle.valide) {
        envoyer({ type: 'formulaire', changements: { erreurs: controle.erreurs } });
        return;
      }
      envoyer({ type: 'formulaire', changements: { enCours: true } });
      try {
        const { fiche: stockee, message } =
          await enregistrerFiche(definition.table, controle.fiche, formation, f.versionBase ?? null);
        if (!f.idEdition) {
          ecran.montrerPreference(cleBrouillon, null);
          ecran.brouillon.effacer();
        }
        ecran.afficher(message ?? (f.idEdition ? 'Modifications enregistrées.' : 'Enregistrement créé avec succès.'));
        envoyer({ type: 'poser', valeurs: { courante: stockee } });
        revenirALaListe();
        await ecran.actualiser({ tables: { [definition.table]: [stockee.id] } });
        ecran.donneesModifiees();
      } catch (e) {
        envoyer({ type: 'formulaire', changements: { enCours: false } });
        // Un conflit ne se règle pas dans ce formulaire, parti d'une version dépassée : le
        // dialogue de conflit tranche, la liste revient.
        if (e.genre === 'conflit') revenirALaListe();
        ecran.afficher(e.message || 'Enregistrement non appliqué.');
      }
    },

    annuler,
    revenirALaListe,
  };
}
