// Cadre de l'application : bannières, en-tête, barre latérale, barre contextuelle,
// écran courant, barre du bas et tiroirs, tels que le noyau les décrit.
import { useEffect } from 'preact/hooks';
import { html } from '../composants/html.js';
import { BoutonAction } from '../composants/bouton_action.js';
import { Icone } from '../composants/icone.js';
import { appel } from '../services/noyau.js';
import { EcranAide } from '../aide/ecran_aide.js';
import { EcranAPropos } from '../apropos/ecran_apropos.js';
import { EcranFormation } from '../formation/ecran_formation.js';
import { EcranMisesAJour } from '../mises_a_jour/ecran_mises_a_jour.js';
import { EcranModule } from '../modules/ecran.js';
import { EcranEquipe } from '../security/equipe.js';
import { EcranParametres } from '../settings/ecran_parametres.js';
import { BandeauWifi } from '../wifi/bandeau.js';
import { DialogueConflits } from '../security/dialogue_conflits.js';
import { DialogueSauvegarde } from '../security/dialogue_sauvegarde.js';
import { EcranJournal } from '../security/ecran_journal.js';
import { PaquetsSync } from '../security/paquets_sync.js';
import { Accueil } from './accueil.js';
import { DialogueModifications } from './dialogue_modifications.js';
import { DocumentCoquille } from './document_coquille.js';
import { EnTete } from './entete.js';
import { Tiroir } from './tiroir.js';

function Bannieres({ etat, actions }) {
  return html`
    ${etat.secondaire && etat.compte && html`<${BandeauWifi} enLigne=${etat.enLigne} compte=${etat.compte}
      enAttente=${etat.attenteWifi} onSynchroniser=${actions.synchroniserWifi} onDeconnecter=${actions.verrouiller} />`}
    ${etat.formation && html`
      <div class="banniere banniere-formation" role="status">
        <${Icone} nom="formation" />
        <span>Mode formation — Données fictives isolées</span>
        <button type="button" class="bouton discret" onClick=${() => actions.definirFormation(false)}>
          Revenir au mode opérationnel</button>
      </div>`}
    ${etat.message && html`
      <div class="banniere banniere-message" role="status">
        <${Icone} nom="info" />
        <span data-test="message">${etat.message}</span>
        <button type="button" class="bouton-icone" aria-label="Fermer" title="Fermer"
          onClick=${() => actions.afficherMessage('')}><${Icone} nom="fermer" /></button>
      </div>`}`;
}

function BarreLaterale({ entrees, repliee, onAction, rappelMaj, titreRappel }) {
  return html`
    <nav class=${`barre-laterale${repliee ? ' repliee' : ''}`} aria-label="Navigation principale">
      ${entrees.map((b) => html`<${BoutonAction} bouton=${b} onAction=${onAction} classe="entree-laterale"
        libelle=${repliee ? b.libelleCourt ?? b.libelle : b.libelle} rappelMaj=${rappelMaj} titreRappel=${titreRappel} />`)}
    </nav>`;
}

function BarreContextuelle({ barre, onAction }) {
  const [retour, ...autres] = barre.boutons;
  return html`
    <div class="barre-contextuelle">
      <${BoutonAction} bouton=${retour} onAction=${onAction} classe="bouton discret" />
      <h1 class="titre-contextuel">${barre.titre}</h1>
      ${autres.map((b) => html`<${BoutonAction} bouton=${b} onAction=${onAction} classe="bouton discret" />`)}
    </div>`;
}

function BarreInferieure({ entrees, plusOuvert, onAction }) {
  return html`
    <nav class="barre-inferieure" aria-label="Modules principaux">
      ${entrees.map((b) => html`<${BoutonAction} bouton=${b.id === 'plus' ? { ...b, actif: plusOuvert } : b}
        onAction=${onAction} classe="entree-inferieure" />`)}
    </nav>`;
}

// Écrans que la coquille accueille ; ceux qui n'existent pas encore montrent leur titre.
function EcranCourant({ etat, actions, entree }) {
  if (etat.ecran === 'accueil') return html`<${Accueil} etat=${etat} actions=${actions} />`;
  if (etat.ecran === 'module') {
    const definition = etat.modules.find((m) => m.id === etat.moduleId);
    return html`<${EcranModule} key=${etat.moduleId} definition=${definition} compte=${etat.compte}
      droits=${appel('droits_du_role', { role: etat.compte?.role ?? '' })} structure=${etat.structure}
      formation=${etat.formation} signalerVue=${actions.signalerVueModule}
      donneesModifiees=${actions.actualiserCompteurs} demarrerEntrainement=${actions.demarrerEntrainement} />`;
  }
  if (etat.ecran === 'journal') return html`<${EcranJournal} etat=${etat} actions=${actions} />`;
  if (etat.ecran === 'formation') return html`<${EcranFormation} etat=${etat} actions=${actions} />`;
  if (etat.ecran === 'aide') return html`<${EcranAide} etat=${etat} actions=${actions} />`;
  if (etat.ecran === 'mises_a_jour' && !etat.secondaire) return html`<${EcranMisesAJour} etat=${etat} actions=${actions} />`;
  if (etat.ecran === 'apropos') return html`<${EcranAPropos} etat=${etat} actions=${actions} />`;
  if (etat.ecran === 'parametres') return html`<${EcranParametres} etat=${etat} actions=${actions} />`;
  if (etat.ecran === 'equipe') {
    return html`<${EcranEquipe} compte=${etat.compte} structure=${etat.structure} />
      <${PaquetsSync} actions=${actions} />`;
  }
  return html`<section class="ecran-a-venir"><h2 class="titre-ecran">${entree.titreDefaut}</h2></section>`;
}

export function Cadre({ etat, actions }) {
  const telephone = etat.disposition === 'telephone';
  const cadre = appel('cadre_navigation', {
    ecran: etat.ecran,
    moduleId: etat.moduleId,
    disposition: etat.disposition,
    secondaire: etat.secondaire,
    role: etat.compte?.role ?? '',
    theme: etat.theme,
    identifiant: etat.compte?.identifiant ?? '',
    vueModule: etat.vueModule,
    barreLateraleRepliee: etat.barreLateraleRepliee,
  });
  const entree = etat.catalogue.find((e) => e.ecran === etat.ecran);
  const rappel = { rappelMaj: etat.rappelMaj, titreRappel: cadre.titreRappelMaj };

  // Échap : le geste « retour » du clavier.
  useEffect(() => {
    const surTouche = (ev) => {
      if (ev.key === 'Escape') actions.retour();
    };
    window.addEventListener('keydown', surTouche);
    return () => window.removeEventListener('keydown', surTouche);
  }, []);

  return html`
    <div class=${`cadre disposition-${etat.disposition}${cadre.barreInferieure ? ' avec-barre-inferieure' : ''}`}>
      <${Bannieres} etat=${etat} actions=${actions} />
      <${EnTete} produit=${etat.produit} entete=${cadre.entete} telephone=${telephone} onAction=${actions.executer}
        ...${rappel} />
      <div class="corps">
        ${cadre.barreLaterale && html`<${BarreLaterale} entrees=${cadre.barreLaterale}
          repliee=${etat.barreLateraleRepliee} onAction=${actions.executer} ...${rappel} />`}
        <main class="contenu" data-ecran=${etat.ecran}>
          ${cadre.barreContextuelle && html`<${BarreContextuelle} barre=${cadre.barreContextuelle}
            onAction=${actions.executer} />`}
          <div class="ecran"><${EcranCourant} etat=${etat} actions=${actions} entree=${entree} /></div>
        </main>
      </div>
      ${cadre.barreInferieure && html`<${BarreInferieure} entrees=${cadre.barreInferieure}
        plusOuvert=${etat.tiroirPlus} onAction=${actions.executer} />`}
      <${Tiroir} tiroir=${cadre.tiroirModules} ouvert=${etat.tiroirModules} cote="gauche"
        onAction=${actions.executer} ...${rappel} />
      <${Tiroir} tiroir=${cadre.tiroirPlus} ouvert=${etat.tiroirPlus} cote="bas"
        onAction=${actions.executer} ...${rappel} />
      ${etat.documentCoquille && html`<${DocumentCoquille} etat=${etat} actions=${actions} />`}
      ${etat.dialogueSauvegarde && html`<${DialogueSauvegarde} dialogue=${etat.dialogueSauvegarde}
        structure=${etat.structure} onTermine=${actions.sauvegardeTerminee} onAnnuler=${actions.fermerSauvegarde}
        onOccupe=${actions.sauvegardeOccupee} />`}
      ${etat.conflits.length > 0 && html`<${DialogueConflits} conflits=${etat.conflits}
        onResoudre=${actions.resoudreConflit} onFermer=${actions.reporterConflits} />`}
      ${etat.navigationEnAttente && html`<${DialogueModifications} onContinuer=${actions.continuerSaisie}
        onQuitter=${actions.quitterSansEnregistrer} />`}
    </div>`;
}
