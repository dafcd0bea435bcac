// Veille d'inactivité : les appuis du pointeur, les touches et un import en cours
// comptent comme activité ; l'horloge part du démarrage de l'interface et repart à chaque connexion.
import { useEffect, useRef } from 'preact/hooks';
import { appel } from '../services/noyau.js';

let derniereActivite = Date.now();

export function reinitialiserActivite() {
  derniereActivite = Date.now();
}

let travauxEnCours = 0;

// Un long travail demandé par l'utilisateur (import) compte comme activité jusqu'à sa fin.
export async function pendantActivite(promesse) {
  travauxEnCours += 1;
  try {
    return await promesse;
  } finally {
    travauxEnCours -= 1;
    reinitialiserActivite();
  }
}

const referenceActivite = () => (travauxEnCours > 0 ? Date.now() : derniereActivite);

window.addEventListener('pointerdown', reinitialiserActivite, true);
window.addEventListener('keydown', reinitialiserActivite, true);

// Armée tant que `armee` est vrai ; onExpire(raison) met fin à la session.
export function useVeille(armee, secondaire, onExpire) {
  const rappel = useRef(onExpire);
  rappel.current = onExpire;

  useEffect(() => {
    if (!armee) return undefined;
    const { periodeMs } = appel('regles_veille', { secondaire });
    let debutArrierePlan = null;
    const expiree = (controle, reference) => {
      const r = appel('controler_veille', { secondaire, controle, maintenant: Date.now(), reference });
      if (r.expire) rappel.current(r.raison);
      return r.expire;
    };
    const minuterie = setInterval(() => expiree('minuterie', referenceActivite()), periodeMs);
    const visibilite = () => {
      if (document.visibilityState === 'hidden') {
        debutArrierePlan = Date.now();
        return;
      }
      if (debutArrierePlan !== null && expiree('premier_plan', debutArrierePlan)) return;
      debutArrierePlan = null;
    };
    document.addEventListener('visibilitychange', visibilite);
    return () => {
      clearInterval(minuterie);
      document.removeEventListener('visibilitychange', visibilite);
    };
  }, [armee, secondaire]);
}
