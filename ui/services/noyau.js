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

function versMemoire(texte) {
  const taille = module.lengthBytesUTF8(texte) + 1;
  const pointeur = module._malloc(taille);
  module.stringToUTF8(texte, pointeur, taille);
  return pointeur;
}

// Enveloppe brute du noyau : {ok, resultat} ou {ok:false, erreur, genre, cause?}.
export function appelBrut(operation, argumentsOperation = {}) {
  if (!module) return { ok: false, erreur: 'Le noyau de calcul n\'est pas encore chargé.', genre: 'interne' };
  const pOperation = versMemoire(operation);
  const pArguments = versMemoire(JSON.stringify(argumentsOperation ?? null));
  try {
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
