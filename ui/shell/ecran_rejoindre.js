// Face d'un appareil secondaire sans compte connecté : rejoindre l'équipe par le code
// d'invitation, puis se connecter (premier accès : mot de passe et PIN personnels).
// Reçoit detection (résultat de detecterModeSecondaire), erreur (texte gardé du démarrage
// ou de la fin de session) et onConnecte({jeton, compte, structure}).
import { useMemo, useRef, useState } from 'preact/hooks';
import { Champ } from '../composants/champ.js';
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';
import { ChampPin } from '../security/champ_pin.js';
import { connecterCollaborateur, lireSelCollaborateur, rejoindreParCode } from '../wifi/client.js';
import { deriverEmpreinte, genererSelHex } from '../wifi/derivation.js';

const ETAT_CONNEXION = {
  identifiant: '', nomComplet: '', sel: '', aMotDePasse: true, premierAcces: false, codeValide: '',
  motDePasse: '', pin: '', nouveauMdp: '', confirmationMdp: '', nouveauPin: '', confirmationPin: '',
};

function ChampTexte({ id, libelle, type = 'text', valeur, onSaisie, lectureSeule = false, autocomplete }) {
  return html`
    <${Champ} id=${id} libelle=${libelle}>
      <input id=${id} class="champ" type=${type} value=${valeur} readOnly=${lectureSeule} autocomplete=${autocomplete}
        onInput=${(ev) => onSaisie(ev.currentTarget.value)} />
    <//>`;
}

function ChampChiffres({ id, libelle, valeur, onSaisie }) {
  return html`
    <${Champ} id=${id} libelle=${libelle}>
      <${ChampPin} id=${id} valeur=${valeur} onSaisie=${onSaisie} placeholder="••••••" autocomplete="off" />
    <//>`;
}

// Le message à montrer quand la réponse ne sert pas : appareil maître injoignable (null),
// refus, ou champ attendu absent ; '' si elle sert.
function messageEchec(r, injoignable, refuse, attendus) {
  if (r === null) return injoignable;
  return r.ok && attendus.every((cle) => r[cle]) ? '' : r.erreur || refuse;
}

export function EcranRejoindre({ detection, erreur, onConnecte }) {
  const produit = useMemo(() => appel('constantes_produit'), []);
  const libelleAppareil = useMemo(() => appel('wifi_libelle_appareil', { userAgent: navigator.userAgent }), []);
  const [onglet, setOnglet] = useState('code');
  const [code, setCode] = useState(appel('filtrer_pin', { saisie: detection.inviteParam ?? '' }));
  const [c, setC] = useState(ETAT_CONNEXION);
  const [info, setInfo] = useState('');
  const [message, setMessage] = useState(erreur ?? '');
  const [attente, setAttente] = useState(false);
  const enCours = useRef(false);
  const poser = (partiel) => setC((avant) => ({ ...avant, ...partiel }));

  const choisirOnglet = (nouvel) => {
    setOnglet(nouvel);
    setMessage('');
    if (nouvel === 'connexion') poser({ sel: '', codeValide: '', premierAcces: false, aMotDePasse: true });
  };

  const pendant = async (travail) => {
    if (enCours.current) return;
    enCours.current = true;
    setAttente(true);
    try {
      await travail();
    } finally {
      enCours.current = false;
      setAttente(false);
    }
  };

  const validerCode = (ev) => {
    ev.preventDefault();
    setInfo('');
    setMessage('');
    const controle = appel('wifi_controle_code', { code });
    if (!controle.valide) {
      setMessage(controle.message);
      return;
    }
    pendant(async () => {
      const r = await rejoindreParCode(code, libelleAppareil);
      const echec = messageEchec(r, 'Impossible de joindre l\'appareil maître sur le réseau Wi-Fi local.',
        'Code d\'invitation refusé par l\'appareil maître.', ['identifiant', 'sel_hex']);
      if (echec) {
        setMessage(echec);
        return;
      }
      const nom = r.nom_complet || r.identifiant;
      poser({
        identifiant: r.identifiant, nomComplet: nom, sel: r.sel_hex, aMotDePasse: r.a_mot_de_passe === true,
        premierAcces: r.premier_acces === true, codeValide: code,
      });
      setInfo(r.premier_acces === true
        ? `Invitation validée pour ${nom}. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.`
        : `Invitation validée pour ${nom}. Saisissez vos identifiants.`);
      setOnglet('connexion');
    });
  };

  const seConnecter = (ev) => {
    ev.preventDefault();
    pendant(async () => {
      let saisie = { ...c, selConnu: c.sel !== '' };
      let controle = appel('wifi_controle_connexion', saisie);
      if (controle.etape === 'sel') {
        const r = await lireSelCollaborateur(controle.identifiant);
        const introuvable = 'Compte collaborateur introuvable sur l\'appareil maître.';
        const echec = messageEchec(r, introuvable, introuvable, ['sel_hex']);
        if (echec) {
          setMessage(echec);
          return;
        }
        const connu = { sel: r.sel_hex, aMotDePasse: r.a_mot_de_passe === true, premierAcces: r.premier_acces === true };
        poser(connu);
        saisie = { ...saisie, ...connu, selConnu: true, selVientDEtreLu: true };
        controle = appel('wifi_controle_connexion', saisie);
      }
      if (controle.etape === 'erreur') {
        setMessage(controle.message);
        return;
      }
      setMessage('');
      const premier = saisie.premierAcces && saisie.nouveauPin.length === 6;
      const nouveauSel = premier ? genererSelHex() : '';
      const requete = {
        identifiant: controle.identifiant,
        pin_hash_hex: await deriverEmpreinte(saisie.pin, saisie.sel),
        mot_de_passe_hash_hex: saisie.aMotDePasse ? await deriverEmpreinte(saisie.motDePasse, saisie.sel) : '',
        code_invite: saisie.codeValide,
        nouveau_sel_hex: nouveauSel,
        nouveau_pin_hash_hex: premier ? await deriverEmpreinte(saisie.nouveauPin, nouveauSel) : '',
        nouveau_mdp_hash_hex: premier && saisie.nouveauMdp.length >= 6
          ? await deriverEmpreinte(saisie.nouveauMdp, nouveauSel) : '',
        device_label: libelleAppareil,
      };
      const r = await connecterCollaborateur(requete);
      const echec = messageEchec(r, 'Erreur de communication avec l\'appareil maître sur le Wi-Fi local.',
        'Connexion refusée par l\'appareil maître.', ['token', 'compte']);
      if (echec) {
        setMessage(echec);
        return;
      }
      onConnecte({ jeton: r.token, compte: r.compte, structure: r.structure });
    });
  };

  const premier = c.premierAcces;
  return html`
    <main class="carte-session carte-rejoindre">
      <div class="logos-rejoindre">
        <img class="carte-logo" src="./medias/logos/logo-natavia-hdr.svg" alt="" width="56" height="56" />
      </div>
      <h1>${onglet === 'code' ? 'Rejoindre l\'équipe' : 'Connexion collaborateur'}</h1>
      <p class="sous-titre">${produit.nom} · ${detection.structure_nom || 'Réseau Wi-Fi local de l\'équipe'}</p>
      <div class="onglets-rejoindre" role="tablist">
        <button type="button" role="tab" aria-selected=${onglet === 'code'}
          class=${`bouton ${onglet === 'code' ? 'principal' : 'secondaire'}`}
          onClick=${() => choisirOnglet('code')}>Code d'invitation (15 min)</button>
        <button type="button" role="tab" aria-selected=${onglet === 'connexion'}
          class=${`bouton ${onglet === 'connexion' ? 'principal' : 'secondaire'}`}
          onClick=${() => choisirOnglet('connexion')}>Connexion directe</button>
      </div>
      ${info && html`<p class="message-info" data-test="info-rejoindre">${info}</p>`}
      ${message && html`<p class="message-erreur" role="alert" data-test="erreur-rejoindre">${message}</p>`}
      ${onglet === 'code' ? html`
        <form onSubmit=${validerCode} novalidate>
          <p>Saisissez le code d'invitation à 6 chiffres (valable 15 minutes) communiqué par le Propriétaire de
            l'appareil maître.</p>
          <${Champ} id="rejoindre-code" libelle="Code d'invitation à 6 chiffres *">
            <input id="rejoindre-code" class="champ" inputmode="numeric" maxlength="6" placeholder="000000"
              value=${code} onInput=${(ev) => {
                const filtre = appel('filtrer_pin', { saisie: ev.currentTarget.value });
                ev.currentTarget.value = filtre;
                setCode(filtre);
              }} />
          <//>
          <button type="submit" class="bouton principal large" disabled=${attente}>
            ${attente ? 'Vérification en cours...' : 'Valider le code d\'invitation'}</button>
        </form>` : html`
        <form onSubmit=${seConnecter} novalidate>
          ${c.nomComplet && html`<p>Collaborateur : <strong>${c.nomComplet}</strong></p>`}
          <${ChampTexte} id="rejoindre-identifiant" libelle="Identifiant collaborateur *" valeur=${c.identifiant}
            lectureSeule=${c.codeValide !== ''} autocomplete="username"
            onSaisie=${(v) => poser(c.codeValide ? { identifiant: v } : { identifiant: v, sel: '' })} />
          ${c.aMotDePasse && html`<${ChampTexte} id="rejoindre-mdp" type="password" valeur=${c.motDePasse}
            libelle=${premier ? 'Mot de passe initial (remis par le Propriétaire) *' : 'Mot de passe personnel *'}
            autocomplete="current-password" onSaisie=${(v) => poser({ motDePasse: v })} />`}
          <${ChampChiffres} id="rejoindre-pin" valeur=${c.pin} onSaisie=${(v) => poser({ pin: v })}
            libelle=${premier ? 'Code PIN initial à 6 chiffres *' : 'Code PIN personnel à 6 chiffres *'} />
          ${premier && html`
            <fieldset class="bloc-premier-acces">
              <legend>Premier accès — Personnalisation obligatoire</legend>
              <${ChampTexte} id="rejoindre-nouveau-mdp" type="password" libelle="Nouveau mot de passe personnel (6+ car.) *"
                valeur=${c.nouveauMdp} autocomplete="new-password" onSaisie=${(v) => poser({ nouveauMdp: v })} />
              <${ChampTexte} id="rejoindre-confirmation-mdp" type="password" libelle="Confirmer le nouveau mot de passe *"
                valeur=${c.confirmationMdp} autocomplete="new-password"
                onSaisie=${(v) => poser({ confirmationMdp: v })} />
              <${ChampChiffres} id="rejoindre-nouveau-pin" libelle="Nouveau PIN (6 chiffres) *" valeur=${c.nouveauPin}
                onSaisie=${(v) => poser({ nouveauPin: v })} />
              <${ChampChiffres} id="rejoindre-confirmation-pin" libelle="Confirmer le nouveau PIN *"
                valeur=${c.confirmationPin} onSaisie=${(v) => poser({ confirmationPin: v })} />
            </fieldset>`}
          <button type="submit" class="bouton principal large" disabled=${attente}>
            ${attente ? 'Authentification sécurisée...'
              : premier ? 'Enregistrer mes accès et ouvrir l\'application' : 'Se connecter à l\'équipe'}</button>
        </form>`}
    </main>`;
}
