// Seconde carte de l'écran d'équipe : formulaire de création, invitation affichée
// (code, lien, message, QR Code), vérification d'un code et tableau des comptes.
import { useState } from 'preact/hooks';
import { Champ } from '../composants/champ.js';
import { html } from '../composants/html.js';
import { TableauDefilant } from '../composants/tableau_defilant.js';
import { appel } from '../services/noyau.js';
import { invoquer } from '../services/hote.js';
import { partagerWhatsApp } from '../documents/sortie.js';
import { ChampPin } from './champ_pin.js';

const ROLES = [
  ['gestionnaire', 'Gestionnaire (écriture + suppression + audit)'],
  ['operateur', 'Opérateur (saisie, sans suppression)'],
  ['lecteur', 'Lecteur (consultation seule)'],
];

async function copier(texte) {
  try {
    await navigator.clipboard?.writeText(texte);
  } catch {
    // Sans presse-papiers, rien n'est copié ; la confirmation s'affiche quand même.
  }
}

function FormulaireCollaborateur({ valeurs, modifier, occupe, onCreer }) {
  const champ = (cle, props = {}) => html`<input id=${`equipe-${cle}`} class="champ" value=${valeurs[cle]}
    onInput=${(ev) => modifier(cle, ev.currentTarget.value)}
    ...${props.attributs ?? {}} />`;
  return html`
    <form class="formulaire-equipe" onSubmit=${(ev) => { ev.preventDefault(); onCreer(); }}>
      <${Champ} id="equipe-nomComplet" libelle="Nom complet *">${champ('nomComplet')}<//>
      <${Champ} id="equipe-identifiant" libelle="Identifiant *">${champ('identifiant', { attributs: { autocomplete: 'off' } })}<//>
      <${Champ} id="equipe-pin" libelle="PIN (6 chiffres) *"><${ChampPin} id="equipe-pin" valeur=${valeurs.pin}
        onSaisie=${(pin) => modifier('pin', pin)} autocomplete="off" /><//>
      <${Champ} id="equipe-motDePasse" libelle="Mot de passe *">${champ('motDePasse', {
        attributs: { type: 'password', placeholder: '6 caractères min.', autocomplete: 'new-password' } })}<//>
      <${Champ} id="equipe-telephone" libelle="N° WhatsApp">${champ('telephone', { attributs: { type: 'tel', inputmode: 'tel' } })}<//>
      <${Champ} id="equipe-role" libelle="Rôle">
        <select id="equipe-role" class="champ" value=${valeurs.role} onChange=${(ev) => modifier('role', ev.currentTarget.value)}>
          ${ROLES.map(([cle, libelle]) => html`<option value=${cle}>${libelle}</option>`)}
        </select><//>
      <${Champ} id="equipe-nomWifi" libelle="Nom Wi-Fi">${champ('nomWifi')}<//>
      <button type="submit" class="bouton principal" disabled=${occupe}>Créer collaborateur & invitation 15 min</button>
    </form>`;
}

function InvitationAffichee({ invitation, message, setMessage }) {
  const qr = appel('qr_code_svg', { texte: invitation.lien_local, taille: 200 });
  return html`
    <div class="invitation-affichee" data-test="invitation">
      <div class="invitation-textes">
        <p>Code d'invitation 15 minutes : <strong data-test="code-invitation">${invitation.code}</strong></p>
        <p>Lien exact : <span class="lien-invitation" data-test="lien-invitation">${invitation.lien_local}</span></p>
        <pre class="message-invitation zone-defilante" tabindex="0" aria-label="Message d'invitation">${message}</pre>
        <div class="boutons-invitation">
          <button type="button" class="bouton secondaire" onClick=${async () => {
            await copier(invitation.lien_local);
            setMessage('Lien d\'invitation exact copié dans le presse-papiers.');
          }}>Copier le lien</button>
          <button type="button" class="bouton secondaire" onClick=${async () => {
            await copier(message);
            setMessage('Message d\'invitation copié dans le presse-papiers.');
          }}>Copier l'invitation</button>
          <button type="button" class="bouton secondaire" onClick=${async () => {
            setMessage((await partagerWhatsApp(message, invitation.telephone_whatsapp ?? '')).message);
          }}>Envoyer sur WhatsApp</button>
        </div>
      </div>
      <figure class="qr-invitation">
        <img src=${qr} width="176" height="176" alt=${`QR Code invitation ${invitation.code}`} data-test="qr-invitation" />
        <figcaption>Scanner pour rejoindre</figcaption>
      </figure>
    </div>`;
}

function TableauComptes({ comptes, onAction }) {
  const lignes = appel('lignes_comptes', { comptes });
  const libelles = { inviter: 'Inviter (15 min)', revoquer: 'Révoquer', reactiver: 'Réactiver' };
  return html`
    <${TableauDefilant} libelle="Comptes de l'équipe"><table class="tableau-liste" data-test="comptes">
      <thead><tr><th>Identifiant</th><th>Nom</th><th>Rôle</th><th>Premier accès</th><th>Statut</th><th>Actions</th></tr></thead>
      <tbody>${lignes.map((l) => html`
        <tr data-identifiant=${l.identifiant}>
          <td>${l.identifiant}</td><td>${l.nom}</td><td>${l.role}</td>
          <td>${l.proprietaire ? '—' : html`<span class=${`pastille pastille-${l.premierAcces.couleur}`}>${l.premierAcces.texte}</span>`}</td>
          <td><span class=${`pastille pastille-${l.statut.couleur}`}>${l.statut.texte}</span></td>
          <td class="actions-compte">${l.proprietaire ? html`<span class="texte-discret">Maître</span>`
            : l.actions.map((a) => html`<button type="button" class=${`bouton petit ${a === 'revoquer' ? 'danger' : 'secondaire'}`}
                onClick=${() => onAction(a, l)}>${libelles[a]}</button>`)}</td>
        </tr>`)}
      </tbody></table><//>`;
}

export function CarteCollaborateurs({ equipe, compte, structure, affichee, setAffichee, setMessage, recharger,
  decalageMinutes }) {
  const indicatif = appel('pays_du_code', { code: structure?.paysCode ?? '' }).indicatif ?? '+242';
  const [valeurs, setValeurs] = useState({
    nomComplet: '', identifiant: '', pin: '', motDePasse: '', telephone: `${indicatif} `, role: 'operateur',
    nomWifi: 'Wi-Fi Équipe',
  });
  const [code, setCode] = useState('');
  const [occupe, setOccupe] = useState(false);
  const modifier = (cle, valeur) => setValeurs((v) => ({ ...v, [cle]: valeur }));
  const base = window.location.origin;

  const executer = async (travail) => {
    setOccupe(true);
    try {
      await travail();
    } catch (e) {
      setMessage(e.message);
    } finally {
      setOccupe(false);
    }
  };

  const creer = () => executer(async () => {
    const r = await invoquer('creer_collaborateur', {
      nomComplet: valeurs.nomComplet, identifiant: valeurs.identifiant, motDePasse: valeurs.motDePasse,
      pin: valeurs.pin, role: valeurs.role, telephoneWhatsapp: valeurs.telephone, base,
    });
    setValeurs((v) => ({ ...v, nomComplet: '', identifiant: '', pin: '', motDePasse: '' }));
    setAffichee(r.invitation);
    setMessage(r.message);
    await recharger();
  });

  const agir = (action, ligne) => executer(async () => {
    const r = action === 'inviter'
      ? await invoquer('inviter_collaborateur', { id: ligne.id, base })
      : await invoquer('basculer_collaborateur', { id: ligne.id });
    if (r.invitation) setAffichee(r.invitation);
    setMessage(r.message);
    await recharger();
  });

  const valider = () => executer(async () => {
    const r = await invoquer('valider_invitation', { code });
    setCode('');
    setMessage(r.message);
    await recharger();
  });

  const message = affichee && appel('message_invitation', {
    invitation: affichee, nomWifi: valeurs.nomWifi, inviteur: compte?.nom_complet ?? '', decalageMinutes,
  });
  return html`
    <section class="carte-equipe" data-test="carte-collaborateurs">
      <h2>Créer un collaborateur & générer son invitation (15 min)</h2>
      <${FormulaireCollaborateur} valeurs=${valeurs} modifier=${modifier} occupe=${occupe} onCreer=${creer} />
      ${affichee && html`<${InvitationAffichee} invitation=${affichee} message=${message} setMessage=${setMessage} />`}
      <form class="verification-code" onSubmit=${(ev) => { ev.preventDefault(); valider(); }}>
        <h3>Vérifier un code d'invitation (15 minutes)</h3>
        <div class="ligne-verification">
          <input class="champ" placeholder="Code à 6 chiffres" inputmode="numeric" maxlength="6" value=${code}
            aria-label="Code d'invitation" onInput=${(ev) => setCode(appel('filtrer_pin', { saisie: ev.currentTarget.value }))} />
          <button type="submit" class="bouton secondaire" disabled=${occupe}>Valider l'invitation</button>
        </div>
      </form>
      <${TableauComptes} comptes=${equipe.comptes} onAction=${agir} />
    </section>`;
}
