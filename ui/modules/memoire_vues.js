// Mémoire de la vue de chaque module pour la durée de l'interface : recherche,
// filtre, tri et défilement retrouvés quand on revient au module.
const memoire = new Map();

export function vueMemorisee(definition) {
  const m = memoire.get(definition.id) ?? {};
  return {
    recherche: m.recherche ?? '',
    filtre: m.filtre ?? 'TOUS',
    tri: m.tri ?? { colonne: definition.triDefaut?.colonne ?? '', sens: definition.triDefaut?.sens ?? 'desc' },
    defilement: m.defilement ?? 0,
  };
}

export function memoriserVue(moduleId, partiel) {
  memoire.set(moduleId, { ...(memoire.get(moduleId) ?? {}), ...partiel });
}
