// Échec d'une opération, partagé par le noyau, le magasin et l'hôte : un genre sur
// lequel l'appelant décide (la page ne compare jamais de textes), un message français
// montré tel quel et une cause technique gardée pour le journal, jamais affichée.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace natavia {

// Genres d'échec ; entre guillemets, le nom transmis à la page dans le champ "genre".
enum class Genre {
  ArgumentInvalide,       // "argument_invalide" : argument absent, mal typé ou hors de son domaine
  Introuvable,            // "introuvable" : opération, commande, table, module, champ ou compte inconnu
  RefusRole,              // "refus_role" : le rôle ou l'état du compte n'autorise pas l'action
  Verrouille,             // "verrouille" : aucune session ouverte
  IdentificationRefusee,  // "identification_refusee" : code PIN incorrect
  Conflit,                // "conflit" : l'état stocké contredit la demande (déjà créé, base plus récente)
  Magasin,                // "magasin" : la base locale a échoué (occupée, illisible, pleine)
  Disque,                 // "disque" : fichier ou dossier impossible à créer, lire ou écrire
  Reseau,                 // "reseau" : l'application native ou un appareil ne répond pas
  Interne,                // "interne" : défaut du programme ou du système ; la cause dit lequel
};

const char* nomGenre(Genre genre);

struct Echec {
  Genre genre = Genre::Interne;
  std::string message;     // français, pour l'utilisateur
  std::string cause = {};  // texte technique (bibliothèque, système), pour le journal seulement
};

// {"ok":false,"erreur":message,"genre":nom} et "cause" quand elle existe.
nlohmann::json enveloppeEchec(const Echec& echec);

}  // namespace natavia
