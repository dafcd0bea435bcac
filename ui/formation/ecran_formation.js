// Écran de formation : progression, quiz d'un module, cartes des modules et diplôme.
// Les textes, les notes et les documents viennent du noyau ; la note est gardée pour
// l'apprenant de la session (donnees_formation.js).
import { useEffect, useState } from 'preact/hooks';
import { html } from '../composants/html.js';
import { Icone } from '../composants/icone.js';
import { appel } from '../services/noyau.js';
import { evaluerModule, lireFormation } from './donnees_formation.js';
import { DocumentFormation } from './document_formation.js';
import { Quiz } from './quiz.js';

function useDonneesFormation(modules) {
  const [donnees, setDonnees] = useState({ resultats: [], compteurs: {}, erreur: '' });
  const charger = async () => {
    try {
      setDonnees({ ...(await lireFormation(modules)), erreur: '' });
    } catch (e) {
      setDonnees((d) => ({ ...d, erreur: e.message }));
    }
  };
  useEffect(() => {
    charger();
  }, []);
  return [donnees, charger];
}

function CarteModule({ carte, actions }) {
  return html`
    <article class="carte-formation" data-module=${carte.moduleId}>
      <header>
        <h3><${Icone} nom=${carte.icone} /> ${carte.nom}</h3>
        <span class=${`badge badge-${carte.badge.couleur}`} data-test="badge-formation">${carte.badge.texte}</span>
      </header>
      <p class="ligne-formation">${carte.ligne}</p>
      <div class="boutons-formation">
        <button type="button" class="bouton principal" onClick=${() => actions.entrainer(carte.moduleId)}>
          <${Icone} nom="formation" />S'entraîner en mode formation</button>
        <button type="button" class="bouton secondaire" onClick=${() => actions.evaluer(carte.moduleId)}>
          Passer l'évaluation (/20)</button>
        <button type="button" class="bouton secondaire" onClick=${() => actions.document('sujet', carte.moduleId)}>
          <${Icone} nom="document" />Sujet PDF</button>
        ${carte.reussi && html`
          <button type="button" class="bouton secondaire" onClick=${() => actions.document('corrige', carte.moduleId)}>
            <${Icone} nom="document" />Corrigé PDF</button>
          <button type="button" class="bouton secondaire" onClick=${() => actions.titre(carte.certificat)}>
            <${Icone} nom="certificat" />Certificat officiel</button>`}
      </div>
    </article>`;
}

export function EcranFormation({ etat, actions: coquille }) {
  const apprenant = etat.compte?.nom_complet ?? '';
  const [donnees, recharger] = useDonneesFormation(etat.modules);
  const [quiz, setQuiz] = useState(null);
  const [message, setMessage] = useState('');
  const [documentOuvert, setDocument] = useState(null);
  const ecran = appel('ecran_formation', { apprenant, resultats: donnees.resultats, compteurs: donnees.compteurs });

  const actions = {
    entrainer: (moduleId) => coquille.demarrerEntrainement(moduleId),
    evaluer: (moduleId) => {
      setMessage('');
      setQuiz({ moduleId, reponses: [null, null, null, null, null] });
    },
    document: (genre, moduleId) => setDocument({ genre, moduleId, orientation: 'portrait' }),
    titre: (titre) => setDocument({ genre: 'titre', titre, orientation: 'portrait' }),
  };

  const corriger = async () => {
    try {
      const r = await evaluerModule(quiz.moduleId, quiz.reponses, apprenant);
      // Cartes relues avant le message : la note annoncée y figure déjà.
      if (r.complete) {
        setQuiz(null);
        await recharger();
      }
      setMessage(r.message);
    } catch (e) {
      setMessage(e.message);
    }
  };

  return html`
    <section class="ecran-formation">
      <h2 class="titre-ecran">${ecran.titre}</h2>
      <p class="ligne-progression" data-test="progression">${ecran.ligne}</p>
      ${donnees.erreur && html`<p class="bloc-erreur" role="alert">${donnees.erreur}</p>`}
      ${message && html`
        <div class="message-module" role="status" data-test="message-formation">
          <span>${message}</span>
          <button type="button" class="bouton discret" onClick=${() => setMessage('')}>Fermer</button>
        </div>`}
      ${quiz && html`<${Quiz} quiz=${quiz} onChoisir=${(i, o) => {
        const reponses = [...quiz.reponses];
        reponses[i] = o;
        setQuiz({ ...quiz, reponses });
      }} onSujet=${() => actions.document('sujet', quiz.moduleId)} onAnnuler=${() => setQuiz(null)}
        onCorriger=${corriger} />`}
      <div class="cartes-formation">
        ${ecran.cartes.map((c) => html`<${CarteModule} carte=${c} actions=${actions} />`)}
      </div>
      ${ecran.diplome && html`
        <article class="carte-formation carte-diplome" data-test="carte-diplome">
          <h3><${Icone} nom="diplome" /> ${ecran.diplome.titre}</h3>
          <p>${ecran.diplome.ligne}</p>
          <button type="button" class="bouton principal"
            onClick=${() => actions.titre({ typeTitre: 'diplome', apprenant })}>
            <${Icone} nom="diplome" />Ouvrir le diplôme officiel ORVANE</button>
        </article>`}
      ${documentOuvert && html`<${DocumentFormation} demande=${documentOuvert} apprenant=${apprenant}
        resultats=${donnees.resultats} structure=${etat.structure}
        onOrienter=${(orientation) => setDocument({ ...documentOuvert, orientation })}
        onFermer=${() => setDocument(null)} />`}
    </section>`;
}
