// Écran de verrouillage de l'appareil principal : choix du compte, code PIN saisi au
// clavier ou sur le pavé, vérification par l'hôte (dérivation longue, un essai à la fois).
import { useMemo, useRef, useState } from 'preact/hooks';
import { html } from '../composants/html.js';
import { Icone } from '../composants/icone.js';
import { appel } from '../services/noyau.js';
import { invoquer } from '../services/hote.js';
import { ChampPin } from './champ_pin.js';

const TOUCHES = ['1', '2', '3', '4', '5', '6', '7', '8', '9', 'Effacer', '0', 'OK'];

function ChoixDuCompte({ choix, identifiant, onChange, desactive }) {
  if (choix.liste) {
    return html`
      <select id="verrou-compte" class="champ" value=${identifiant} disabled=${desactive}
        onChange=${(ev) => onChange(ev.currentTarget.value)}>
        ${choix.candidats.map((c) => html`<option value=${c.identifiant}>${c.libelle}</option>`)}
      </select>`;
  }
  return html`<input id="verrou-compte" class="champ" type="text" autocomplete="username" value=${identifiant}
    disabled=${desactive} onInput=${(ev) => onChange(ev.currentTarget.value)} />`;
}

// onConnecte(compte) : appelé avec la vue publique du compte une fois son PIN vérifié.
export function EcranVerrouillage({ comptes, raison, onConnecte }) {
  const textes = useMemo(() => appel('textes_session'), []);
  const produit = useMemo(() => appel('constantes_produit'), []);
  const choix = useMemo(() => appel('choix_compte', { comptes }), [comptes]);
  const [identifiant, setIdentifiant] = useState(choix.identifiantInitial);
  const [pin, setPin] = useState('');
  const [message, setMessage] = useState('');
  const [erreur, setErreur] = useState(false);
  const [verification, setVerification] = useState(false);
  const enCours = useRef(false);

  const effacerMessage = () => {
    setMessage('');
    setErreur(false);
  };
  const saisir = (nouveau) => {
    effacerMessage();
    setPin(nouveau);
  };

  const verifier = async () => {
    if (enCours.current) return;
    const controle = appel('controler_deverrouillage', { comptes, identifiant, pin });
    if (!controle.ok) {
      setErreur(false);
      setMessage(controle.message);
      return;
    }
    enCours.current = true;
    setVerification(true);
    try {
      const compte = await invoquer('deverrouiller', { identifiant, pin });
      effacerMessage();
      onConnecte(compte);
    } catch (e) {
      const incorrect = e.genre === 'identification_refusee';
      setErreur(incorrect);
      setMessage(e.message);
      if (incorrect) setPin('');
    } finally {
      enCours.current = false;
      setVerification(false);
    }
  };

  const toucher = (touche) => {
    if (enCours.current) return;
    effacerMessage();
    if (touche === 'Effacer') setPin(pin.slice(0, -1));
    else if (touche === 'OK') verifier();
    else setPin(appel('filtrer_pin', { saisie: pin + touche }));
  };

  const envoyer = (ev) => {
    ev.preventDefault();
    verifier();
  };

  return html`
    <main class="carte-session carte-verrouillage">
      <img class="carte-logo" src="./medias/logos/logo-natavia-hdr.svg" alt="" width="56" height="56" />
      <h1>${produit.nom}</h1>
      <p class="sous-titre" data-test="raison">${raison || textes.titreSansRaison}</p>
      <form onSubmit=${envoyer} novalidate>
        <div class="groupe-champ">
          <label for="verrou-compte">Compte *</label>
          <${ChoixDuCompte} choix=${choix} identifiant=${identifiant} desactive=${verification}
            onChange=${(v) => { effacerMessage(); setIdentifiant(v); }} />
        </div>
        <div class="groupe-champ">
          <label for="verrou-pin">Code PIN (6 chiffres) *</label>
          <${ChampPin} id="verrou-pin" valeur=${pin} onSaisie=${saisir} erreur=${erreur} autocomplete="current-password"
            placeholder="••••••" desactive=${verification} />
        </div>
        <div class=${`points-pin${erreur ? ' en-erreur' : ''}`} aria-hidden="true">
          ${[0, 1, 2, 3, 4, 5].map((i) => html`<span class=${i < pin.length ? 'plein' : ''}></span>`)}
        </div>
        <p class="etat-pin" aria-live="polite" data-test="etat-pin">
          ${appel('ligne_etat_pin', { verification, erreur, chiffres: pin.length })}</p>
        <div class="pave-pin" role="group" aria-label="Clavier numérique PIN">
          ${TOUCHES.map((t) => html`
            <button type="button" class=${`touche${t.length > 1 ? ' touche-action' : ''}`} data-touche=${t}
              disabled=${t === 'OK' && (verification || pin.length < 6)} onClick=${() => toucher(t)}>${t}</button>`)}
        </div>
        ${message && html`<p class="message-erreur" role="alert">${message}</p>`}
        <button type="submit" class="bouton principal large" disabled=${verification}>
          <${Icone} nom="cadenas" /><span>${verification ? 'Vérification...' : 'Déverrouiller l\'application'}</span>
        </button>
      </form>
    </main>`;
}
