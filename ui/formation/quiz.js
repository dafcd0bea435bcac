// Carte du quiz d'un module : une question par groupe, une réponse par question.
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';

export function Quiz({ quiz, onChoisir, onSujet, onAnnuler, onCorriger }) {
  const carte = appel('quiz_module', { moduleId: quiz.moduleId });
  return html`
    <article class="carte-formation carte-quiz" data-test="quiz">
      <header>
        <h3>${carte.titre}</h3>
        <button type="button" class="bouton secondaire" onClick=${onSujet}>Sujet PDF / Imprimer</button>
      </header>
      ${carte.questions.map((q, i) => html`
        <fieldset class="question-quiz">
          <legend>${q.legende}</legend>
          ${q.options.map((option, o) => html`
            <label class="option-quiz">
              <input type="radio" name=${`${quiz.moduleId}-${q.id}`} checked=${quiz.reponses[i] === o}
                onChange=${() => onChoisir(i, o)} />
              <span>${option}</span>
            </label>`)}
        </fieldset>`)}
      <div class="boutons-formation">
        <button type="button" class="bouton secondaire" onClick=${onAnnuler}>Annuler</button>
        <button type="button" class="bouton principal" onClick=${onCorriger}>Corriger et noter (/20)</button>
      </div>
    </article>`;
}
