// Champ date "JJ/MM/AAAA" : frappe masquée, sélection du jour, du mois ou de
// l'année au double appui, et calendrier.
import { useEffect, useRef, useState } from 'preact/hooks';
import { html } from '../composants/html.js';
import { Icone } from '../composants/icone.js';
import { Calendrier } from './calendrier.js';

const DOUBLE_APPUI_MS = 320;

function selectionnerSegment(champ) {
  const position = champ.selectionStart ?? 0;
  if (position <= 2) champ.setSelectionRange(0, 2);
  else if (position <= 5) champ.setSelectionRange(3, 5);
  else champ.setSelectionRange(6, 10);
}

export function ChampDate({ champ, texte, invalide, idChamp, classe, onSaisir, onQuitter }) {
  const [calendrierOuvert, setCalendrierOuvert] = useState(false);
  const boite = useRef(null);
  const dernierAppui = useRef(0);

  useEffect(() => {
    if (!calendrierOuvert) return undefined;
    const dehors = (ev) => {
      if (boite.current && !boite.current.contains(ev.target)) setCalendrierOuvert(false);
    };
    document.addEventListener('pointerdown', dehors);
    return () => document.removeEventListener('pointerdown', dehors);
  }, [calendrierOuvert]);

  const surAppui = (ev) => {
    if (ev.pointerType === 'mouse') return;
    const instant = Date.now();
    if (instant - dernierAppui.current <= DOUBLE_APPUI_MS) {
      const champSaisie = ev.currentTarget;
      setTimeout(() => selectionnerSegment(champSaisie), 0);
    }
    dernierAppui.current = instant;
  };

  const choisir = (date) => {
    onSaisir(date);
    setCalendrierOuvert(false);
  };

  return html`
    <div class="champ-date" ref=${boite}>
      <input id=${idChamp} type="text" class=${classe} value=${texte}
        maxLength="10" inputMode="numeric" autoComplete="off" placeholder="JJ/MM/AAAA"
        aria-invalid=${invalide}
        onInput=${(ev) => onSaisir(ev.currentTarget.value)} onBlur=${onQuitter}
        onDblClick=${(ev) => { ev.preventDefault(); selectionnerSegment(ev.currentTarget); }}
        onPointerUp=${surAppui} />
      <button type="button" class="bouton-icone bouton-calendrier"
        title="Choisir dans le calendrier (sélection directe année / décennie)"
        aria-label=${`Ouvrir le calendrier pour ${champ.libelleComplet}`}
        onClick=${() => setCalendrierOuvert(!calendrierOuvert)}><${Icone} nom="calendrier" /></button>
      ${calendrierOuvert && html`<${Calendrier} valeur=${texte} onChoisir=${choisir}
        onFermer=${() => setCalendrierOuvert(false)} />`}
    </div>`;
}
