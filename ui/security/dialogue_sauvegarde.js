// Dialogue de la sauvegarde chiffrée, en export ou en restauration. La phrase secrète ne
// vit que dans ce dialogue : elle part vers l'hôte à la validation et n'est gardée nulle part.
import { useEffect, useRef, useState } from 'preact/hooks';
import { Champ } from '../composants/champ.js';
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';
import { invoquer } from '../services/hote.js';

export function DialogueSauvegarde({ dialogue, structure, onTermine, onAnnuler }) {
  const textes = appel('textes_sauvegarde', { mode: dialogue.mode });
  const [phrase, setPhrase] = useState('');
  const [erreur, setErreur] = useState('');
  const champ = useRef(null);
  useEffect(() => champ.current?.focus(), []);

  async function valider(ev) {
    ev.preventDefault();
    const restauration = dialogue.mode === 'restauration';
    if (restauration && !dialogue.contenu) return;
    try {
      const r = restauration
        ? await invoquer('restaurer_sauvegarde', { contenu: dialogue.contenu, phrase })
        : await invoquer('exporter_sauvegarde', { phrase, structure });
      onTermine(r);
    } catch (e) {
      setErreur(e.message || (restauration ? textes.restaurationRefusee : textes.echecExport));
    }
  }

  return html`
    <div class="voile voile-dialogue"></div>
    <form class="dialogue dialogue-sauvegarde" role="dialog" aria-modal="true" aria-label=${textes.annonce}
      data-test="dialogue-sauvegarde" onSubmit=${valider}>
      <h2>${textes.titre}</h2>
      <p>${textes.texte}</p>
      <${Champ} id="phrase-sauvegarde" libelle=${textes.libelle}>
        <input id="phrase-sauvegarde" class=${`champ${erreur ? ' en-erreur' : ''}`} type="password" ref=${champ}
          placeholder=${textes.indication} value=${phrase} autocomplete="off" data-test="phrase-secrete"
          onInput=${(ev) => { setPhrase(ev.target.value); setErreur(''); }} />
      <//>
      ${erreur && html`<p class="ligne-erreur" role="alert" data-test="erreur-sauvegarde">${erreur}</p>`}
      <div class="dialogue-boutons">
        <button type="button" class="bouton" onClick=${onAnnuler}>${textes.annuler}</button>
        <button type="submit" class="bouton principal" data-test="valider-sauvegarde">${textes.valider}</button>
      </div>
    </form>`;
}
