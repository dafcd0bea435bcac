// Racine de l'interface : le texte de chargement tant que le démarrage court, puis la coquille.
import { useEffect, useState } from 'preact/hooks';
import { html } from '../composants/html.js';
import { demarrer } from './demarrage.js';
import { Coquille } from './coquille.js';

export function Application() {
  const [phase, setPhase] = useState({ nom: 'chargement' });

  useEffect(() => {
    demarrer().then(
      (donnees) => setPhase({ nom: 'pret', donnees }),
      (e) => setPhase({ nom: 'erreur', message: e.message ?? String(e) }),
    );
  }, []);

  if (phase.nom === 'chargement') return html`<p class="chargement">Chargement de ORVANE Natavia...</p>`;
  if (phase.nom === 'erreur') {
    return html`
      <main class="echec-demarrage" role="alert">
        <p>${phase.message}</p>
        <button type="button" class="bouton principal" onClick=${() => window.location.reload()}>Réessayer</button>
      </main>`;
  }
  return html`<${Coquille} initial=${phase.donnees} />`;
}
