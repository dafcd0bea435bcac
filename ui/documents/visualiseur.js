// Visualiseur A4 modal : aperçu paginé et zoomé de la page que le noyau compose,
// orientation, impression, enregistrement, partage et menu des autres options.
// Seule la page courante est dessinée, même pour un registre de mille lignes.
import { useEffect, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import { html } from '../composants/html.js';
import { Icone } from '../composants/icone.js';
import { appel } from '../services/noyau.js';
import { FeuilleA4 } from './feuille_a4.js';

const LARGEUR_TELEPHONE = 640;

function useEchap(menuOuvert, setMenu, onFermer) {
  const etat = useRef({});
  etat.current = { menuOuvert, onFermer };
  useEffect(() => {
    // Le menu d'abord, sinon le visualiseur.
    const fermer = () => {
      if (etat.current.menuOuvert) setMenu(false);
      else etat.current.onFermer();
    };
    // Échap : la touche n'atteint pas les écrans dessous.
    const surTouche = (ev) => {
      if (ev.key !== 'Escape') return;
      ev.preventDefault();
      ev.stopPropagation();
      fermer();
    };
    // Geste « retour » de l'application : même règle, geste marqué comme consommé.
    const surRetour = (ev) => {
      ev.preventDefault();
      fermer();
    };
    window.addEventListener('keydown', surTouche, true);
    window.addEventListener('orvane-back-viewer', surRetour);
    return () => {
      window.removeEventListener('keydown', surTouche, true);
      window.removeEventListener('orvane-back-viewer', surRetour);
    };
  }, []);
}

// Hauteur réelle de la feuille (elle grandit avec son contenu) et ajustement du zoom à la
// scène, recalculés quand la scène, la page, le plein écran ou le contenu change.
function useAjustement(scene, feuille, zoom, setZoom, dependances) {
  const [hauteur, setHauteur] = useState(0);
  useLayoutEffect(() => {
    if (!scene.current || !feuille.current) return undefined;
    const ajuster = () => {
      setHauteur(feuille.current.offsetHeight);
      if (zoom.mode === 'manual') return;
      const r = appel('zoom_apercu', {
        mode: zoom.mode,
        facteur: zoom.facteur,
        largeurScene: scene.current.clientWidth,
        hauteurScene: scene.current.clientHeight,
        largeurFeuille: feuille.current.offsetWidth,
        hauteurFeuille: feuille.current.offsetHeight,
      });
      if (r.facteur !== zoom.facteur) setZoom({ ...zoom, facteur: r.facteur });
    };
    ajuster();
    const observateur = new ResizeObserver(ajuster);
    observateur.observe(scene.current);
    window.addEventListener('resize', ajuster);
    return () => {
      observateur.disconnect();
      window.removeEventListener('resize', ajuster);
    };
  }, [zoom.mode, zoom.facteur, ...dependances]);
  return hauteur;
}

export function VisualiseurA4({
  options, onChangerOrientation, onImprimer, onTelechargerPdf, onOuvrirExterne, onPartager, onFermer, statutOperation,
}) {
  const [zoom, setZoom] = useState({ facteur: 1, mode: 'width' });
  const [pleinEcran, setPleinEcran] = useState(false);
  const [position, setPosition] = useState({ cle: '', page: 0 });
  const [menu, setMenu] = useState(false);
  const [progression, setProgression] = useState('');
  const scene = useRef(null);
  const feuille = useRef(null);
  const orientation = options.orientation === 'landscape' ? 'landscape' : 'portrait';
  const format = orientation === 'landscape' ? 'A4 Paysage' : 'A4 Portrait';

  // Nouvelle orientation ou nouveau titre : retour à la page 1 dès ce rendu (la page
  // retenue appartient à l'ancien document), puis ajustement à la largeur.
  const cle = `${orientation}\u0000${options.titre}`;
  const page = position.cle === cle ? position.page : 0;
  const setPage = (p) => setPosition({ cle, page: p });
  useEffect(() => {
    setZoom({ facteur: 1, mode: 'width' });
  }, [cle]);

  const apercu = useMemo(() => appel('apercu_document', { options, page }), [options, page]);

  useEchap(menu, setMenu, onFermer);
  const hauteurFeuille = useAjustement(scene, feuille, zoom, setZoom, [apercu, pleinEcran]);

  const agir = async (texte, action) => {
    setMenu(false);
    setProgression(texte);
    try {
      await action();
    } finally {
      setProgression('');
    }
  };
  const pas = (sens) => setZoom({ facteur: appel('pas_zoom', { facteur: zoom.facteur, sens }).facteur, mode: 'manual' });
  const partager = () => {
    setMenu(false);
    onPartager();
  };
  const statut = progression || statutOperation;
  const etroit = window.innerWidth < LARGEUR_TELEPHONE;

  return html`
    <div class="voile voile-visualiseur">
      <div class=${`visualiseur${pleinEcran || etroit ? ' plein-ecran' : ''}`} role="dialog" aria-modal="true"
        aria-label=${`Visualiseur PDF A4 : ${options.titre ?? ''}`} data-test="visualiseur">
        <header class="visualiseur-entete">
          <button type="button" class="bouton discret" title="Retour à l'écran précédent" onClick=${onFermer}>
            <${Icone} nom="chevron-gauche" />Retour</button>
          <h2 class="visualiseur-titre">${options.titre}</h2>
          <button type="button" class="bouton discret" title="Fermer le visualiseur documentaire" onClick=${onFermer}>
            <${Icone} nom="fermer" />Fermer</button>
        </header>
        <div class="visualiseur-outils">
          <div class="groupe-choix" role="radiogroup" aria-label="Orientation">
            ${[['portrait', 'Portrait'], ['landscape', 'Paysage']].map(([valeur, texte]) => html`
              <button type="button" role="radio" aria-checked=${orientation === valeur}
                class=${`bouton-choix${orientation === valeur ? ' actif' : ''}`}
                onClick=${() => orientation !== valeur && onChangerOrientation(valeur)}>${texte}</button>`)}
          </div>
          <div class="groupe-choix">
            <button type="button" class="bouton-choix" title="Zoom arrière" aria-label="Zoom arrière" onClick=${() => pas(-1)}>−</button>
            <span class="zoom-valeur" data-test="zoom">${appel('pas_zoom', { facteur: zoom.facteur, sens: 0 }).libelle}</span>
            <button type="button" class="bouton-choix" title="Zoom avant" aria-label="Zoom avant" onClick=${() => pas(1)}>+</button>
            <button type="button" class=${`bouton-choix${zoom.mode === 'width' ? ' actif' : ''}`} title="Ajuster à la largeur"
              onClick=${() => setZoom({ ...zoom, mode: 'width' })}>Largeur</button>
            <button type="button" class=${`bouton-choix${zoom.mode === 'page' ? ' actif' : ''}`} title="Ajuster à la page entière"
              onClick=${() => setZoom({ ...zoom, mode: 'page' })}>Page</button>
            <button type="button" class="bouton-choix" onClick=${() => setPleinEcran(!pleinEcran)}>
              ${pleinEcran ? 'Réduire' : 'Plein écran'}</button>
          </div>
          <div class="groupe-choix">
            <button type="button" class="bouton-choix" disabled=${apercu.page === 0} onClick=${() => setPage(apercu.page - 1)}>Préc.</button>
            <span class="page-valeur" data-test="page">${apercu.libellePage}</span>
            <button type="button" class="bouton-choix" disabled=${apercu.page >= apercu.nombrePages - 1}
              onClick=${() => setPage(apercu.page + 1)}>Suiv.</button>
          </div>
        </div>
        <div class="visualiseur-scene zone-defilante" ref=${scene} tabindex="0" role="region" aria-label="Feuille A4">
          <div class="cadre-feuille" style=${{
            width: `${apercu.feuille.largeur * zoom.facteur}px`,
            height: `${(hauteurFeuille || apercu.feuille.hauteur) * zoom.facteur}px`,
          }}>
            <div class="echelle-feuille" style=${{ transform: `scale(${zoom.facteur})` }}>
              <${FeuilleA4} apercu=${apercu} refFeuille=${feuille} />
            </div>
          </div>
        </div>
        <footer class="visualiseur-bas">
          ${statut && html`<p class="visualiseur-statut" role="status" data-test="statut-visualiseur">${statut}</p>`}
          <div class="visualiseur-boutons">
            <button type="button" class="bouton secondaire"
              onClick=${() => agir(`Préparation de l'impression ${format}…`, onImprimer)}>
              <${Icone} nom="imprimer" />Imprimer</button>
            <button type="button" class="bouton principal"
              onClick=${() => agir(`Enregistrement du PDF ${format}…`, onTelechargerPdf)}>
              <${Icone} nom="exporter" />Enregistrer PDF</button>
            ${onPartager && html`
              <button type="button" class="bouton secondaire" onClick=${partager}><${Icone} nom="partage" />Partager</button>`}
            ${onOuvrirExterne && html`
              <div class="menu-autres">
                <button type="button" class="bouton secondaire" title="Autres options PDF" aria-label="Autres options PDF"
                  aria-expanded=${menu} onClick=${() => setMenu(!menu)}>⋯</button>
                ${menu && html`
                  <div class="menu-flottant" role="menu">
                    <button type="button" role="menuitem" class="bouton discret"
                      onClick=${() => { setMenu(false); onOuvrirExterne(); }}>Ouvrir dans lecteur externe</button>
                  </div>`}
              </div>`}
          </div>
        </footer>
      </div>
    </div>`;
}
