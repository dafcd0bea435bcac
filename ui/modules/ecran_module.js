// Écran d'un module métier : liste, formulaire et fiche détaillée. Reçoit de la
// coquille : definition, compte, droits, structure, formation, signalerVue(vue,
// modifie) et donneesModifiees(). Chaque texte, format et décision vient du noyau ;
// les écritures passent par les commandes de l'hôte, qui recontrôlent le rôle.
import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { html } from '../composants/html.js';
import { Icone } from '../composants/icone.js';
import { appel, appelBrut } from '../services/noyau.js';
import { exporterCsv, importerCsv } from './csv.js';
import {
  CLE_ALIGNEMENT, CLE_ORIENTATION, cleBrouillon, ecrirePreference, enregistrerFiche, lireFiches, lirePreferences,
  maintenant, supprimerFiches,
} from './donnees.js';
import { DialogueNonEnregistre, DialogueSuppression, FeuilleActions } from './dialogues.js';
import { FicheDetaillee } from './fiche.js';
import { Formulaire } from './formulaire.js';
import { VueListe } from './liste.js';
import { memoriserVue, vueMemorisee } from './memoire_vues.js';
import { enTable } from './table_fiches.js';

const LARGEUR_TELEPHONE = 640;
let versionsChargees = 0;

function useLargeur() {
  const [largeur, setLargeur] = useState(window.innerWidth);
  useEffect(() => {
    const mesurer = () => setLargeur(window.innerWidth);
    window.addEventListener('resize', mesurer);
    return () => window.removeEventListener('resize', mesurer);
  }, []);
  return largeur;
}

function lireJson(texte) {
  try {
    return texte ? JSON.parse(texte) : null;
  } catch {
    return null;
  }
}

// Vue de liste par le noyau : les fiches ne partent qu'une fois par chargement.
function useVueListe() {
  const envoyee = useRef('');
  return (demande, fiches) => {
    const cle = `${demande.moduleId}|${demande.versionFiches}|${demande.formation}`;
    if (envoyee.current === cle) {
      const reponse = appelBrut('vue_liste', demande);
      if (reponse.ok) return reponse.resultat;
    }
    const vue = appel('vue_liste', { ...demande, fiches: enTable(fiches) });
    envoyee.current = cle;
    return vue;
  };
}

function BarreContexte({ titre, fermeture, onRetour, onFermer }) {
  return html`
    <div class="barre-contextuelle barre-module">
      <button type="button" class="bouton discret" onClick=${onRetour}><${Icone} nom="chevron-gauche" />Retour</button>
      <h1 class="titre-contextuel">${titre}</h1>
      <button type="button" class="bouton discret" onClick=${onFermer}>${fermeture}</button>
    </div>`;
}

export function EcranModule({ definition, compte, droits, structure, formation, signalerVue, donneesModifiees }) {
  const devise = structure?.devise || 'FCFA';
  const role = compte?.role ?? '';
  const memoire = vueMemorisee(definition);
  const largeur = useLargeur();
  const calculerVue = useVueListe();

  const [chargement, setChargement] = useState(true);
  const [fiches, setFiches] = useState([]);
  const [version, setVersion] = useState(0);
  const [ecran, setEcran] = useState('liste');
  const [recherche, setRecherche] = useState(memoire.recherche);
  const [filtre, setFiltre] = useState(memoire.filtre);
  const [tri, setTri] = useState(memoire.tri);
  const [fenetre, setFenetre] = useState({ debut: 0, nombre: 40 });
  const [selection, setSelection] = useState(new Set());
  const [courante, setCourante] = useState(null);
  const [form, setForm] = useState(null);
  const [message, setMessage] = useState('');
  const [suppression, setSuppression] = useState(null);
  const [quitter, setQuitter] = useState(false);
  const [ligneActions, setLigneActions] = useState(null);
  const [outils, setOutils] = useState(false);
  const [preferences, setPreferences] = useState({});
  const [alignementMode, setAlignementMode] = useState(false);
  const [cible, setCible] = useState(null);
  const [progression, setProgression] = useState(null);
  const defilement = useRef(memoire.defilement);
  const etat = useRef({});

  const modele = useMemo(() => appel('formulaire_module', { moduleId: definition.id, devise }), [definition.id, devise]);
  const alignement = appel('alignement_module', { moduleId: definition.id, stocke: preferences[CLE_ALIGNEMENT] ?? null });
  const orientations = appel('lire_orientations', { stocke: preferences[CLE_ORIENTATION] ?? null });
  const compact = largeur < LARGEUR_TELEPHONE && !alignementMode;

  async function charger() {
    setChargement(true);
    try {
      const lues = await lireFiches(definition.table);
      versionsChargees += 1;
      setFiches(lues);
      setVersion(versionsChargees);
    } catch (e) {
      setMessage(e.message);
    }
    setChargement(false);
  }

  useEffect(() => {
    setEcran('liste');
    setSelection(new Set());
    setSuppression(null);
    setQuitter(false);
    setLigneActions(null);
    setOutils(false);
    setMessage('');
    lirePreferences().then(setPreferences);
    charger();
  }, [definition.id, formation]);

  const ecrirePref = (cle, valeur) => {
    setPreferences((p) => ({ ...p, [cle]: valeur }));
    ecrirePreference(cle, valeur);
  };

  let affichage = 'liste';
  if (chargement) affichage = 'chargement';
  else if (ecran === 'formulaire' && form) affichage = 'formulaire';
  else if (ecran === 'fiche' && courante) affichage = 'fiche';
  const vue = affichage === 'liste'
    ? calculerVue({
      moduleId: definition.id, versionFiches: version, formation, recherche, filtre, tri, peutEcrire: droits.peutEcrire,
      compact, fenetre, alignement: alignement.reglages, devise,
    }, fiches)
    : null;

  // Nouvelle recherche, filtre ou tri : la liste repart du haut.
  function repartirDuHaut() {
    defilement.current = 0;
    setFenetre((f) => ({ debut: 0, nombre: f.nombre }));
  }

  function retenirVue(partiel) {
    memoriserVue(definition.id, { recherche, filtre, tri, defilement: defilement.current, ...partiel });
  }

  function allerA(nouvelEcran, modifie = false) {
    setEcran(nouvelEcran);
    signalerVue(nouvelEcran, modifie);
  }

  function refuse(action) {
    const droit = appel('droit_action', { action, role });
    if (!droit.autorise) setMessage(droit.message);
    return !droit.autorise;
  }

  // --- Formulaire -----------------------------------------------------------
  function ouvrirFormulaire(ouvert) {
    retenirVue({});
    setForm({ ...ouvert, erreurs: {}, messages: {}, modifie: false, enCours: false });
    allerA('formulaire');
  }

  function nouveau() {
    if (refuse('creer')) return;
    const brouillon = lireJson(preferences[cleBrouillon(definition.id, formation)]);
    const ouvert = appel('nouveau_formulaire', { moduleId: definition.id, brouillon, maintenant: maintenant(), devise });
    ouvrirFormulaire({ ...ouvert, idEdition: null, versionBase: null });
  }

  function modifier(fiche) {
    if (refuse('modifier')) return;
    ouvrirFormulaire(appel('formulaire_modification', { moduleId: definition.id, fiche, devise }));
  }

  function saisir(cle, texte) {
    const f = etat.current.form;
    const s = appel('saisir_champ', { moduleId: definition.id, valeurs: f.valeurs, cle, texte, devise });
    const champ = modele.champs.find((c) => c.cle === cle);
    setForm({
      ...f,
      valeurs: s.valeurs,
      textes: s.textes,
      messages: { ...f.messages, [cle]: champ?.type === 'date' ? s.message ?? '' : '' },
      erreurs: { ...f.erreurs, [cle]: '' },
      modifie: true,
    });
    if (!f.modifie) signalerVue('formulaire', true);
    if (!f.idEdition) ecrirePref(cleBrouillon(definition.id, formation), JSON.stringify(s.valeurs));
  }

  function quitterChamp(cle) {
    const f = etat.current.form;
    if (!f) return;
    const q = appel('quitter_champ', { moduleId: definition.id, valeurs: f.valeurs, cle, devise });
    setForm({ ...f, textes: { ...f.textes, [cle]: q.texte }, messages: { ...f.messages, [cle]: q.message ?? '' } });
  }

  function revenirALaListe() {
    setForm(null);
    setQuitter(false);
    allerA('liste');
  }

  async function enregistrer() {
    setQuitter(false);
    if (refuse('enregistrer')) return;
    const f = etat.current.form;
    const controle = appel('valider_formulaire', { moduleId: definition.id, valeurs: f.valeurs, idEdition: f.idEdition });
    if (!controle.valide) {
      setForm({ ...f, erreurs: controle.erreurs });
      return;
    }
    setForm({ ...f, enCours: true });
    try {
      const stockee = await enregistrerFiche(definition.table, controle.fiche, formation);
      if (!f.idEdition) ecrirePref(cleBrouillon(definition.id, formation), null);
      setMessage(f.idEdition ? 'Modifications enregistrées.' : 'Enregistrement créé avec succès.');
      setCourante(stockee);
      revenirALaListe();
      await charger();
      donneesModifiees();
    } catch (e) {
      setForm({ ...f, enCours: false });
      setMessage(e.message || 'Enregistrement non appliqué.');
    }
  }

  function annulerFormulaire() {
    if (etat.current.form?.modifie) setQuitter(true);
    else revenirALaListe();
  }

  // --- Fiche et suppression ---------------------------------------------------
  function ouvrirFiche(index) {
    retenirVue({});
    setCourante(fiches[index]);
    setLigneActions(null);
    allerA('fiche');
  }

  function demanderSuppression(ids, libelle) {
    setLigneActions(null);
    if (refuse('supprimer')) return;
    setSuppression({ ids, libelle });
  }

  async function confirmerSuppression() {
    const { ids } = suppression;
    setSuppression(null);
    try {
      await supprimerFiches(definition.table, ids);
      setMessage(`${ids.length} élément(s) supprimé(s) définitivement.`);
      setSelection((s) => new Set([...s].filter((id) => !ids.includes(id))));
      if (etat.current.ecran === 'fiche' && ids.includes(etat.current.courante?.id)) allerA('liste');
      await charger();
      donneesModifiees();
    } catch (e) {
      setMessage(e.message);
    }
  }

  // --- Alignement et orientation -------------------------------------------
  function modifierAlignement(modification) {
    const nouvel = appel('modifier_alignement', {
      moduleId: definition.id, stocke: preferences[CLE_ALIGNEMENT] ?? null, modification,
    });
    ecrirePref(CLE_ALIGNEMENT, nouvel.texte);
  }

  function basculerAlignement() {
    const active = !alignementMode;
    setAlignementMode(active);
    setOutils(false);
    if (active && !cible && vue?.lignes.length && vue.colonnes.length) {
      setCible({ ligne: vue.lignes[0].id, cle: vue.colonnes[0].cle, rang: vue.lignes[0].rang + 1, portee: 'cellule' });
    }
  }

  const colonneCible = cible && definition.champs.find((c) => c.cle === cible.cle);
  const barreAlignement = {
    cible,
    libelleColonne: colonneCible?.libelle ?? '',
    resolu: cible
      ? appel('resoudre_alignement', { reglages: alignement.reglages, ligne: cible.ligne, cle: cible.cle, type: colonneCible?.type ?? '' })
      : { h: 'left', v: 'middle', pad: alignement.reglages.densiteGlobale },
    onPortee: (portee) => setCible({ ...cible, portee }),
    onAppliquer: (membre, valeur) => {
      if (!cible) modifierAlignement({ portee: 'densite', pad: valeur });
      else if (cible.portee === 'colonne') modifierAlignement({ portee: 'colonne', cle: cible.cle, [membre]: valeur });
      else modifierAlignement({ portee: 'cellule', ligne: cible.ligne, cle: cible.cle, [membre]: valeur });
    },
    onReinitialiser: () => modifierAlignement({ portee: 'reinitialiser' }),
  };

  function orienter(genre, orientation) {
    const r = appel('memoriser_orientation', { stocke: preferences[CLE_ORIENTATION] ?? null, genre, orientation });
    ecrirePref(CLE_ORIENTATION, r.texte);
  }

  // --- Retour (geste, Échap, bouton de la coquille) --------------------------
  etat.current = { form, ecran, courante, ligneActions, quitter, outils, suppression };
  useEffect(() => {
    const surRetour = (ev) => {
      const e = etat.current;
      const fermer = [[e.ligneActions, setLigneActions, null], [e.quitter, setQuitter, false], [e.outils, setOutils, false],
        [e.suppression, setSuppression, null]].find(([ouvert]) => ouvert);
      if (fermer) fermer[1](fermer[2]);
      else if (e.ecran === 'formulaire') annulerFormulaire();
      else if (e.ecran === 'fiche') allerA('liste');
      else return;
      ev.preventDefault();
    };
    window.addEventListener('orvane-back-module', surRetour);
    return () => window.removeEventListener('orvane-back-module', surRetour);
  }, []);

  // --- Actions de la liste --------------------------------------------------
  const actionsListe = {
    basculerOutils: () => setOutils(!outils),
    rechercher: (texte) => { repartirDuHaut(); setRecherche(texte); retenirVue({ recherche: texte }); },
    filtrer: (valeur) => { repartirDuHaut(); setFiltre(valeur); retenirVue({ filtre: valeur }); },
    effacerFiltres: () => {
      repartirDuHaut();
      setRecherche('');
      setFiltre('TOUS');
      retenirVue({ recherche: '', filtre: 'TOUS' });
    },
    trier: (cle) => {
      const suivant = tri.colonne === cle ? { colonne: cle, sens: tri.sens === 'asc' ? 'desc' : 'asc' } : { colonne: cle, sens: 'asc' };
      repartirDuHaut();
      setTri(suivant);
      retenirVue({ tri: suivant });
    },
    nouveau,
    ouvrir: ouvrirFiche,
    modifier: (index) => modifier(fiches[index]),
    idDe: (index) => fiches[index]?.id,
    basculerSelection: (id) => setSelection((s) => {
      const n = new Set(s);
      if (n.has(id)) n.delete(id);
      else n.add(id);
      return n;
    }),
    toutSelectionner: (tout) => setSelection(tout ? new Set(vue.ordre.map((i) => fiches[i].id)) : new Set()),
    supprimerSelection: () => demanderSuppression([...selection], `${selection.size} élément(s) sélectionné(s)`),
    menuLigne: (ligne) => setLigneActions(ligne),
    fenetre: (f) => setFenetre(f),
    defilement: (y) => { defilement.current = y; memoriserVue(definition.id, { defilement: y }); },
    exporterCsv: async () => {
      setOutils(false);
      setMessage(await exporterCsv(definition, vue.ordre.map((i) => fiches[i])));
    },
    choisirCsv: (champ) => {
      if (!refuse('importer_csv')) champ.click();
    },
    importerCsv: async (champ) => {
      const fichier = champ.files?.[0];
      champ.value = '';
      if (!fichier) return;
      setOutils(false);
      setProgression({ fait: 0, total: 0 });
      const fin = await importerCsv({
        definition, fichier, role, formation, onProgression: (fait, total) => setProgression({ fait, total }),
      });
      setProgression(null);
      await charger();
      donneesModifiees();
      setMessage(fin);
    },
    orienter,
    basculerAlignement,
    ciblerAlignement: (nouvelle, activer = false) => {
      setCible(nouvelle);
      if (activer) setAlignementMode(true);
    },
  };

  // --- Rendu ----------------------------------------------------------------
  const ligneMessage = message && html`
    <div class="message-module" role="status" data-test="message-module">
      <span>${message}</span>
      <button type="button" class="bouton discret" onClick=${() => setMessage('')}>Fermer</button>
    </div>`;
  const suiviImport = progression && html`
    <div class="message-module" role="status" data-test="progression-import">
      Import CSV : ${progression.fait} / ${progression.total || '…'}
    </div>`;

  let contenu;
  if (affichage === 'chargement') {
    contenu = html`<p class="chargement">Chargement des données locales...</p>`;
  } else if (affichage === 'formulaire') {
    contenu = html`
      <${BarreContexte} titre=${`${form.idEdition ? 'Modifier' : 'Nouveau'} · ${definition.objetCentral}`} fermeture="Annuler"
        onRetour=${annulerFormulaire} onFermer=${annulerFormulaire} />
      ${ligneMessage}
      <${Formulaire} modele=${modele} formulaire=${form} large=${largeur >= LARGEUR_TELEPHONE}
        actions=${{ saisir, quitter: quitterChamp, annuler: annulerFormulaire, enregistrer }} />`;
  } else if (affichage === 'fiche') {
    const fiche = appel('fiche_detaillee', { moduleId: definition.id, fiche: courante, devise });
    contenu = html`
      <${BarreContexte} titre=${`Fiche · ${definition.objetCentral}`} fermeture="Fermer"
        onRetour=${() => allerA('liste')} onFermer=${() => allerA('liste')} />
      ${ligneMessage}
      <${FicheDetaillee} fiche=${fiche} droits=${droits} orientation=${orientations.fiche} actions=${{
        supprimer: () => demanderSuppression([courante.id], `cette fiche (${definition.objetCentral})`),
        modifier: () => modifier(courante),
        orienter,
      }} />`;
  } else {
    contenu = html`
      ${ligneMessage}${suiviImport}
      <${VueListe} cleTableau=${`${recherche}|${filtre}|${tri.colonne}|${tri.sens}|${compact}`} definition=${definition} vue=${vue} droits=${droits} compact=${compact}
        orientation=${orientations.liste}
        etat=${{ recherche, filtre, selection, outils, defilement: defilement.current }}
        alignement=${{ mode: alignementMode, nombre: alignement.nombre, cible, barre: barreAlignement }}
        actions=${actionsListe} />`;
  }

  return html`
    <section class="ecran-module" data-module=${definition.id}>
      ${contenu}
      ${suppression && html`<${DialogueSuppression} libelle=${suppression.libelle}
        onAnnuler=${() => setSuppression(null)} onConfirmer=${confirmerSuppression} />`}
      ${quitter && html`<${DialogueNonEnregistre} onContinuer=${() => setQuitter(false)}
        onAbandonner=${revenirALaListe} onEnregistrer=${enregistrer} />`}
      ${ligneActions && html`<${FeuilleActions} titre=${ligneActions.libelle} onFermer=${() => setLigneActions(null)}
        actions=${[
          { libelle: 'Ouvrir la fiche détaillée', onClick: () => ouvrirFiche(ligneActions.index) },
          ...(droits.peutEcrire ? [{ libelle: "Modifier l'enregistrement", onClick: () => { setLigneActions(null); modifier(fiches[ligneActions.index]); } }] : []),
          ...(droits.peutSupprimer ? [{ libelle: 'Supprimer', danger: true, onClick: () => demanderSuppression([ligneActions.id], ligneActions.libelle) }] : []),
        ]} />`}
    </section>`;
}
