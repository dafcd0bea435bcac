// Initialisation de l'appareil maître : création du compte Propriétaire et de la
// première identité de l'organisation, en deux étapes. Le brouillon garde la saisie
// (jamais le PIN) d'une ouverture à l'autre.
import { useMemo, useRef, useState } from 'preact/hooks';
import { Champ } from '../composants/champ.js';
import { html } from '../composants/html.js';
import { Icone } from '../composants/icone.js';
import { appel } from '../services/noyau.js';
import { ecrirePreference } from '../shell/preferences.js';
import { ChampPin } from './champ_pin.js';

// onTerminer(identifiant, pin, structure) : promesse rejetée avec un texte français en cas d'échec.
export function EcranInstallation({ preferences, onTerminer }) {
  const depart = useMemo(() => {
    const { valeurs, cleBrouillon } = appel('installation_initiale');
    const texte = preferences[cleBrouillon];
    return { cleBrouillon, valeurs: texte ? appel('lire_brouillon_installation', { texte }) : valeurs };
  }, []);
  const pays = useMemo(() => appel('pays'), []);
  const produit = useMemo(() => appel('constantes_produit'), []);
  const [valeurs, setValeurs] = useState(depart.valeurs);
  const [pin, setPin] = useState('');
  const [erreur, setErreur] = useState('');
  const [creation, setCreation] = useState(false);
  const enCours = useRef(false);

  const changer = (cle, valeur) => {
    const suivantes = { ...valeurs, [cle]: valeur };
    setValeurs(suivantes);
    ecrirePreference(depart.cleBrouillon, appel('brouillon_installation', { valeurs: suivantes }));
  };
  const texte = (cle) => (ev) => changer(cle, ev.currentTarget.value);

  const envoyer = async (ev) => {
    ev.preventDefault();
    if (enCours.current) return;
    const controle = appel('valider_installation', { ...valeurs, pin });
    if (!controle.ok) {
      setErreur(controle.erreur);
      return;
    }
    setErreur('');
    enCours.current = true;
    setCreation(true);
    try {
      await onTerminer(controle.identifiant, pin, controle.structure);
      ecrirePreference(depart.cleBrouillon, null);
    } catch (e) {
      setErreur(e.message);
      enCours.current = false;
      setCreation(false);
    }
  };

  const etape = valeurs.etape;
  return html`
    <main class="carte-session carte-installation">
      <img class="carte-logo" src="./medias/logos/logo-natavia-hdr.svg" alt="" width="64" height="64" />
      <h1>${produit.nom}</h1>
      <p class="sous-titre">Initialisation de l'appareil maître</p>
      <ol class="etapes" aria-label="Étapes">
        <li class=${etape === 1 ? 'active' : ''} aria-current=${etape === 1 ? 'step' : undefined}>1</li>
        <li class=${etape === 2 ? 'active' : ''} aria-current=${etape === 2 ? 'step' : undefined}>2</li>
      </ol>
      <form onSubmit=${envoyer} novalidate>
        ${etape === 1 ? html`
          <${Champ} id="inst-identifiant" libelle="Identifiant du Propriétaire *">
            <input id="inst-identifiant" class="champ" type="text" autocomplete="username" value=${valeurs.identifiant}
              onInput=${texte('identifiant')} />
          <//>
          <${Champ} id="inst-pin" libelle="Code PIN personnel (6 chiffres) *">
            <${ChampPin} id="inst-pin" valeur=${pin} onSaisie=${setPin} autocomplete="new-password" />
          <//>
          <${Champ} id="inst-pays" libelle="Pays et devise (CFA / RDC hors ligne) *">
            <select id="inst-pays" class="champ" value=${valeurs.paysCode} onChange=${texte('paysCode')}>
              ${pays.map((p) => html`<option value=${p.code}>${p.libelleChoix}</option>`)}
            </select>
          <//>` : html`
          <${Champ} id="inst-nom" libelle="Nom de votre structure">
            <input id="inst-nom" class="champ" type="text" value=${valeurs.nomOrganisme} onInput=${texte('nomOrganisme')} />
          <//>
          <${Champ} id="inst-ville" libelle="Ville de signature">
            <input id="inst-ville" class="champ" type="text" value=${valeurs.villeSignature} onInput=${texte('villeSignature')} />
          <//>
          <${Champ} id="inst-signataire" libelle="Nom complet du signataire">
            <input id="inst-signataire" class="champ" type="text" value=${valeurs.signataireNom}
              onInput=${texte('signataireNom')} />
          <//>
          <${Champ} id="inst-fonction" libelle="Fonction du signataire">
            <input id="inst-fonction" class="champ" type="text" value=${valeurs.signataireFonction}
              onInput=${texte('signataireFonction')} />
          <//>`}
        ${erreur && html`<p class="message-erreur" role="alert">${erreur}</p>`}
        <div class="boutons-formulaire">
          ${etape === 1
            ? html`<button type="button" class="bouton secondaire" onClick=${() => changer('etape', 2)}>
                Configurer ma structure<${Icone} nom="chevron-droite" /></button>`
            : html`<button type="button" class="bouton secondaire" onClick=${() => changer('etape', 1)}>
                <${Icone} nom="chevron-gauche" />Précédent</button>`}
          <button type="submit" class="bouton principal" disabled=${creation}>
            <${Icone} nom="check" /><span>Créer le compte et démarrer</span>
          </button>
        </div>
      </form>
    </main>`;
}
