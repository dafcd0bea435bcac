// Accès au noyau C++ compilé en WebAssembly : appel(operation, arguments) -> résultat.
// Le même fichier sert la page et les scripts node (construction, tests).
import { EchecAppel } from './echec.js';

let module = null;

// options.wasmBinary : octets de core.wasm (node) ; la page le télécharge elle-même.
export async function chargerNoyau(urlChargeur, options = {}) {
  if (module) return module;
  const { default: fabrique } = await import(urlChargeur);
  module = await fabrique(options);
  return module;
}

const encodeur = new TextEncoder();

// Texte UTF-8 terminé par zéro dans la mémoire du noyau, écrit sur place par
// TextEncoder.encodeInto (les boucles JavaScript d'Emscripten, ou encode() et sa copie,
// coûtent cher quand les fiches d'un registre y passent d'un bloc). Un caractère UTF-16
// donne au plus trois octets.
function versMemoire(texte) {
  const pointeur = module._malloc(texte.length * 3 + 1);
  if (pointeur === 0) return 0;
  // Vue lue après malloc : la mémoire a pu grandir.
  const { written } = encodeur.encodeInto(texte, module.HEAPU8.subarray(pointeur, pointeur + texte.length * 3));
  module.HEAPU8[pointeur + written] = 0;
  return pointeur;
}

// Enveloppe brute du noyau : {ok, resultat} ou {ok:false, erreur, genre, cause?}.
export function appelBrut(operation, argumentsOperation = {}) {
  if (!module) return { ok: false, erreur: 'Le noyau de calcul n\'est pas encore chargé.', genre: 'interne' };
  const pOperation = versMemoire(operation);
  const pArguments = versMemoire(JSON.stringify(argumentsOperation ?? null));
  try {
    if (pOperation === 0 || pArguments === 0) {
      return { ok: false, erreur: 'Mémoire insuffisante pour le noyau de calcul.', genre: 'interne' };
    }
    const pResultat = module._natavia_appel(pOperation, pArguments);
    const texte = module.UTF8ToString(pResultat);
    module._natavia_liberer(pResultat);
    return JSON.parse(texte);
  } finally {
    module._free(pOperation);
    module._free(pArguments);
  }
}

// Résultat de l'opération ; un refus du noyau devient un EchecAppel (texte français et genre).
export function appel(operation, argumentsOperation = {}) {
  const reponse = appelBrut(operation, argumentsOperation);
  if (!reponse.ok) throw new EchecAppel(reponse);
  return reponse.resultat;
}

export function noyauPret() {
  return module !== null;
}
