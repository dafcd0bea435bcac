// Échec d'un appel au noyau ou à l'hôte : le message français s'affiche tel quel, l'écran
// décide sur le genre (noms décrits dans core/echec/echec.h), la cause technique ne sert
// qu'à la console.
export class EchecAppel extends Error {
  constructor({ erreur, genre = 'interne', cause }) {
    super(erreur, cause === undefined ? undefined : { cause });
    this.name = 'EchecAppel';
    this.genre = genre;
  }
}
