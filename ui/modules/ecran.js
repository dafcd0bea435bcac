// Écran d'un module : liste, formulaire et fiche détaillée. Reçoit de la coquille :
// definition, compte, droits, structure, formation, signalerVue(vue, modifie) et
// donneesModifiees(). Chaque texte, format et décision vient du noyau ; les
// écritures passent par les commandes de l'hôte, qui recontrôlent le rôle.
import { useEffect, useMemo, useRef } from 'preact/hooks';
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';
import { actionsAlignement } from './actions_alignement.js';
import { actionsFormulaire } from './actions_formulaire.js';
import { actionsListe } from './actions_liste.js';
import { useBrouillon } from './brouillon.js';
import { ecrirePreference, lirePreferences } from './donnees.js';
import { DialoguesEcran } from './dialogues_ecran.js';
import { useDocumentsModule } from './documents_module.js';
import { useEtatModule } from './etat_module.js';
import { vueMemorisee } from './memoire_vues.js';
import { outilsEcran, useLargeur } from './outils_ecran.js';
import { PageFiche } from './page_fiche.js';
import { PageFormulaire } from './page_formulaire.js';
import { PageListe } from './page_liste.js';
import { useRetourModule } from './retour_module.js';
import { ouvrirSource } from './source_registre.js';
import { useVueRegistre } from './vue_registre.js';

export function EcranModule(props) {
  const { definition, droits, formation, structure } = props;
  const memoire = useMemo(() => vueMemorisee(definition), [definition.id]);
  const etatModule = useEtatModule(memoire);
  const [etat, envoyer] = etatModule;
  const defilement = useRef(memoire.defilement);
  const reglages = useMemo(() => appel('ecran_module', { moduleId: definition.id, formation }), [definition.id, formation]);
  const source = useMemo(() => ouvrirSource(definition, formation), [definition.id, formation]);
  // La source remplacée ou l'écran quitté : sa liste n'est plus gardée.
  useEffect(() => () => source.fermer(), [source]);
  const ecran = outilsEcran(props, etatModule, defilement, reglages, source);
  ecran.brouillon = useBrouillon(reglages.clesPreferences.brouillon, ecrirePreference);
  const modele = useMemo(() => appel('formulaire_module', { moduleId: definition.id, devise: ecran.devise }),
    [definition.id, ecran.devise]);
  const disposition = appel('disposition_liste', { largeur: useLargeur(), modeAlignement: etat.alignementMode });
  const alignement = actionsAlignement(ecran);
  ecran.documents = useDocumentsModule(ecran, alignement, structure);
  const formulaire = actionsFormulaire(ecran, modele);
  ecran.formulaire = formulaire;
  useRetourModule(ecran, formulaire);

  useEffect(() => {
    envoyer({ type: 'reinitialiser' });
    lirePreferences().then((preferences) => envoyer({ type: 'poser', valeurs: { preferences } }));
  }, [definition.id, formation]);
  // Données changées par un autre appareil (relevé Wi-Fi, instantané relu) : la vue est redemandée.
  useEffect(() => {
    const relire = (evenement) => ecran.actualiser(evenement.detail);
    window.addEventListener('orvane-donnees-changees', relire);
    return () => window.removeEventListener('orvane-donnees-changees', relire);
  }, [source]);
  useVueRegistre(ecran, {
    recherche: etat.recherche, filtre: etat.filtre, tri: etat.tri, compact: disposition.compacte,
    fenetre: etat.fenetre, alignement: alignement.reglages, devise: ecran.devise, peutEcrire: droits.peutEcrire,
  }, etat.donnees);

  // Actions sans vue de liste : celles de la fiche et des dialogues.
  const actionsHorsListe = { formulaire, liste: actionsListe(ecran) };
  let contenu;
  if (!etat.vue) {
    contenu = html`<p class="chargement">Chargement des données locales...</p>`;
  } else if (etat.ecran === 'formulaire' && etat.form) {
    contenu = html`<${PageFormulaire} definition=${definition} modele=${modele} form=${etat.form}
      large=${disposition.formulaireLarge} message=${etat.message} onFermerMessage=${() => ecran.afficher('')}
      actions=${formulaire} />`;
  } else if (etat.ecran === 'fiche' && etat.courante) {
    contenu = html`<${PageFiche} ecran=${ecran} courante=${etat.courante} message=${etat.message} alignement=${alignement}
      actions=${actionsHorsListe} />`;
  } else {
    const { vue } = etat;
    contenu = html`<${PageListe} ecran=${ecran} etat=${etat} vue=${vue} compacte=${disposition.compacte}
      alignement=${alignement} actions=${{ ...actionsListe(ecran), nouveau: formulaire.nouveau }} />`;
  }

  const entrainement = etat.ecran === 'liste' && etat.vue && !formation && props.demarrerEntrainement;
  return html`
    <section class="ecran-module" data-module=${definition.id}>
      ${entrainement && html`
        <div class="barre-entrainement">
          <button type="button" class="bouton discret" onClick=${() => props.demarrerEntrainement(definition.id)}>
            S'entraîner sur ce formulaire</button>
        </div>`}
      ${contenu}
      <${DialoguesEcran} ecran=${ecran} etat=${etat} actions=${actionsHorsListe} />
      ${ecran.documents.visualiseur}
    </section>`;
}
