// Diagramme en barres dessiné d'après la géométrie que calcule le noyau : la valeur d'un
// mois se lit au survol, au toucher ou au clavier, sous le diagramme ; le résumé sert
// aux lecteurs d'écran.
import { useState } from 'preact/hooks';
import { html } from '../composants/html.js';

// `aide` : l'invite à toucher une barre tant qu'aucune n'est lue (pas sur une feuille A4).
export function Graphique({ geometrie: g, resume, aide = true }) {
  const [choisie, setChoisie] = useState(null);
  const t = g.taillePolice;
  const lue = choisie === null ? null : g.barres[choisie];
  const texte = (x, y, ancre, contenu, classe = 'graphique-texte') => html`
    <text class=${classe} x=${x} y=${y} text-anchor=${ancre} font-size=${t}>${contenu}</text>`;
  return html`
    <div class="graphique">
      <svg class="graphique-svg" viewBox=${`0 0 ${g.largeur} ${g.hauteur}`} role="group" aria-label=${resume}
        onMouseLeave=${() => setChoisie(null)}>
        ${g.graduations.map((gr) => html`
          <line class=${gr.zero ? 'graduation zero' : 'graduation'} x1=${g.gauche} x2=${g.droite} y1=${gr.y} y2=${gr.y} />
          ${texte(g.gauche - t * 0.4, gr.y + t * 0.35, 'end', gr.texte)}`)}
        ${g.barres.map((b, i) => html`
          <g class=${`barre${b.negative ? ' negative' : ''}${b.marquee ? ' marquee' : ''}${choisie === i ? ' choisie' : ''}`}
            tabindex="0" role="button" aria-label=${`${b.libelleLong} : ${b.texte}`} data-mois=${b.libelleLong}
            onMouseEnter=${() => setChoisie(i)} onFocus=${() => setChoisie(i)} onClick=${() => setChoisie(i)}>
            <rect class="zone" x=${b.colonneX} y="0" width=${b.colonneL} height=${g.hauteur} />
            <rect class="corps" x=${b.x} y=${b.y} width=${b.l} height=${b.h} rx="1.5" />
            ${b.texteBref && texte(b.centre, b.yValeur, 'middle', b.texteBref)}
            ${texte(b.centre, g.yLibelles, 'middle', b.libelle, 'graphique-texte mois')}
          </g>`)}
      </svg>
      <p class="graphique-lecture" aria-live="polite">
        ${lue ? html`<strong>${lue.libelleLong}</strong> : ${lue.texte}` : aide && 'Survolez ou touchez une barre pour lire sa valeur.'}
      </p>
    </div>`;
}
