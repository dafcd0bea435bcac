// Calendrier d'un champ date : mois, années 1920–2050, sauts de dix ans, jours
// de la semaine dès le lundi, « Aujourd'hui », sélecteur du système et « Fermer ».
import { useEffect, useRef, useState } from 'preact/hooks';
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';
import { dateDuJour, maintenant } from './donnees.js';

export function Calendrier({ valeur, onChoisir, onFermer }) {
  const [grille, setGrille] = useState(() => {
    const m = maintenant();
    return appel('calendrier', { annee: m.annee, mois: m.mois, valeur, ouvrir: true });
  });
  const systeme = useRef(null);
  const aller = (annee, mois, decalageAnnees) => setGrille(appel('calendrier', { annee, mois, valeur, decalageAnnees }));

  useEffect(() => {
    const surRetour = (ev) => {
      ev.preventDefault();
      onFermer();
    };
    window.addEventListener('orvane-back-cal', surRetour);
    return () => window.removeEventListener('orvane-back-cal', surRetour);
  }, []);

  const ouvrirSysteme = () => {
    const champ = systeme.current;
    if (typeof champ.showPicker === 'function') champ.showPicker();
    else champ.click();
  };

  return html`
    <div class="calendrier" role="dialog" aria-label="Calendrier" data-test="calendrier">
      <div class="calendrier-haut">
        <button type="button" class="bouton-choix" title="Reculer de 10 ans"
          onClick=${() => aller(grille.annee, grille.mois, -10)}>-10a</button>
        <select class="champ" aria-label="Mois" value=${grille.mois}
          onChange=${(ev) => aller(grille.annee, Number(ev.currentTarget.value))}>
          ${grille.nomsMois.map((nom, i) => html`<option value=${i + 1}>${nom}</option>`)}
        </select>
        <select class="champ" aria-label="Année" value=${grille.annee}
          onChange=${(ev) => aller(Number(ev.currentTarget.value), grille.mois)}>
          ${grille.annees.map((a) => html`<option value=${a}>${a}</option>`)}
        </select>
        <button type="button" class="bouton-choix" title="Avancer de 10 ans"
          onClick=${() => aller(grille.annee, grille.mois, 10)}>+10a</button>
      </div>
      <div class="calendrier-grille">
        ${grille.entetes.map((j) => html`<span class="calendrier-entete">${j}</span>`)}
        ${Array.from({ length: grille.casesVides }, () => html`<span></span>`)}
        ${grille.dates.map((d, i) => html`
          <button type="button" class=${`calendrier-jour${i + 1 === grille.jourMarque ? ' marque' : ''}`}
            aria-label=${d} onClick=${() => onChoisir(d)}>${i + 1}</button>`)}
      </div>
      <div class="calendrier-pied">
        <button type="button" class="bouton discret" onClick=${() => onChoisir(dateDuJour())}>Aujourd'hui</button>
        <button type="button" class="bouton discret" title="Sélecteur système" onClick=${ouvrirSysteme}>Système</button>
        <button type="button" class="bouton discret" onClick=${onFermer}>Fermer</button>
        <input type="date" class="invisible" tabindex="-1" aria-hidden="true" ref=${systeme}
          onChange=${(ev) => ev.currentTarget.value && onChoisir(appel('iso_vers_date', { texte: ev.currentTarget.value }))} />
      </div>
    </div>`;
}
