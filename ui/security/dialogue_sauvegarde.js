// Dialogue de la sauvegarde chiffrée, en export ou en restauration. La phrase secrète ne
// vit que dans ce dialogue : elle part vers l'hôte à la validation et n'est gardée nulle part.
// En restauration, le fichier part vers l'hôte dès l'ouverture, la sauvegarde est vérifiée
// en entier, puis sa date et son nombre de fiches sont confirmés avant de rien remplacer.
import { useEffect, useRef, useState } from 'preact/hooks';
import { BarreProgression } from '../composants/barre_progression.js';
import { Champ } from '../composants/champ.js';
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';
import { invoquer } from '../services/hote.js';
import { deposerFichier, passe } from './restauration.js';

function Confirmation({ confirmation, onConfirmer, onAnnuler }) {
  return html`
    <div class="confirmation-restauration" data-test="confirmation-restauration">
      <h3>${confirmation.titre}</h3>
      <p>${confirmation.texte}</p>
      ${confirmation.avertissement && html`<p class="carte-info avertissement" role="alert">${confirmation.avertissement}</p>`}
      <div class="dialogue-boutons">
        <button type="button" class="bouton" onClick=${onAnnuler}>${confirmation.annuler}</button>
        <button type="button" class="bouton danger" data-test="confirmer-restauration" onClick=${onConfirmer}>
          ${confirmation.confirmer}</button>
      </div>
    </div>`;
}

export function DialogueSauvegarde({ dialogue, structure, onTermine, onAnnuler, onOccupe }) {
  const restauration = dialogue.mode === 'restauration';
  const textes = appel('textes_sauvegarde', { mode: dialogue.mode });
  const [phrase, setPhrase] = useState('');
  const [erreur, setErreur] = useState('');
  // export : saisie ; restauration : lecture → saisie → examen → confirmation → restauration.
  const [etape, setEtape] = useState(restauration ? 'lecture' : 'saisie');
  const [pourcentage, setPourcentage] = useState(0);
  const [confirmation, setConfirmation] = useState(null);
  const abandonne = useRef(false);
  const champ = useRef(null);
  const suivre = (fraction) => setPourcentage(Math.floor(fraction * 100));

  useEffect(() => {
    champ.current?.focus();
    if (!restauration) return undefined;
    deposerFichier(dialogue.fichier, suivre, () => abandonne.current)
      .then((complet) => { if (complet) setEtape('saisie'); })
      .catch((e) => setErreur(e.message));
    return () => {
      abandonne.current = true;
      invoquer('abandonner_restauration').catch(() => {});
    };
  }, []);

  const echouer = (e, repli) => {
    setErreur(e.message || repli);
    setEtape('saisie');
  };

  async function valider(ev) {
    ev.preventDefault();
    if (etape !== 'saisie') return;
    if (!restauration) {
      try {
        onTermine(await invoquer('exporter_sauvegarde', { phrase, structure }));
      } catch (e) {
        setErreur(e.message || textes.echecExport);
      }
      return;
    }
    setEtape('examen');
    setPourcentage(0);
    try {
      const resume = await passe('examiner_sauvegarde', phrase, suivre);
      setConfirmation(appel('confirmation_restauration', { resume, decalageMinutes: -new Date().getTimezoneOffset() }));
      setEtape('confirmation');
    } catch (e) {
      echouer(e, textes.restaurationRefusee);
    }
  }

  async function restaurer() {
    setEtape('restauration');
    setPourcentage(0);
    onOccupe(true);
    let resultat;
    try {
      resultat = await passe('restaurer_sauvegarde', phrase, suivre);
    } catch (e) {
      onOccupe(false);
      echouer(e, textes.restaurationRefusee);
      return;
    }
    onOccupe(false);
    onTermine(resultat);
  }

  const enCours = ['lecture', 'examen', 'restauration'].includes(etape) && !erreur;
  return html`
    <div class="voile voile-dialogue"></div>
    <form class="dialogue dialogue-sauvegarde" role="dialog" aria-modal="true" aria-label=${textes.annonce}
      data-test="dialogue-sauvegarde" onSubmit=${valider}>
      <h2>${textes.titre}</h2>
      <p>${textes.texte}</p>
      ${etape === 'confirmation'
        ? html`<${Confirmation} confirmation=${confirmation} onConfirmer=${restaurer} onAnnuler=${onAnnuler} />`
        : html`
          <${Champ} id="phrase-sauvegarde" libelle=${textes.libelle}>
            <input id="phrase-sauvegarde" class=${`champ${erreur ? ' en-erreur' : ''}`} type="password" ref=${champ}
              placeholder=${textes.indication} value=${phrase} autocomplete="off" data-test="phrase-secrete"
              disabled=${etape === 'examen' || etape === 'restauration'}
              onInput=${(ev) => { setPhrase(ev.target.value); setErreur(''); }} />
          <//>
          ${enCours && html`<${BarreProgression} pourcentage=${pourcentage} test="progression-sauvegarde"
            texte=${textes.etapes[etape].replace('{p}', String(pourcentage))} />`}
          ${erreur && html`<p class="ligne-erreur" role="alert" data-test="erreur-sauvegarde">${erreur}</p>`}
          <div class="dialogue-boutons">
            <button type="button" class="bouton" disabled=${etape === 'restauration'} onClick=${onAnnuler}>
              ${textes.annuler}</button>
            <button type="submit" class="bouton principal" data-test="valider-sauvegarde" disabled=${etape !== 'saisie'}>
              ${textes.valider}</button>
          </div>`}
    </form>`;
}
