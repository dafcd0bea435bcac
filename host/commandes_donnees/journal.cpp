// Commandes du journal d'audit (le pont les réserve aux rôles qui peuvent le consulter)
// et sa vérification en ligne de commande.
#include <iostream>

#include "host/commandes_donnees/commandes_donnees.h"
#include "host/contexte.h"
#include "host/plateforme.h"

namespace natavia::hote {

// Walks the chain stored in the open magasin without comparing it to a tête noted elsewhere; only
// the command-line check below can take one. A chain found broken still comes back as a normal
// response carrying the verification, while an Echec means the check itself could not run.
Reponse verifierJournal(Contexte& contexte, const json&, const Utilisateur&) {
  auto verification = contexte.magasin->verifierChaineJournal();
  if (!verification) return verification.echec();
  return json(fiches::verificationEnJson(*verification));
}

// An empty journal yields an empty JSON array rather than null, because the list starts as
// json::array().
Reponse lireJournalRecent(Contexte& contexte, const json& a, const Utilisateur&) {
  const auto limite = a.at("limite").get<std::int64_t>();
  // The sign must be tested before the cast to std::size_t: -1 would wrap to the largest unsigned
  // value and ask for the whole journal. Zero is accepted.
  if (limite < 0) {
    return Echec{Genre::ArgumentInvalide,
                 "Argument « limite » de la commande « lire_journal_recent » : entier positif attendu."};
  }
  auto entrees = contexte.magasin->lireJournalRecent(static_cast<std::size_t>(limite));
  if (!entrees) return entrees.echec();
  json liste = json::array();
  for (const auto& e : *entrees) liste.push_back(fiches::entreeEnJson(e));
  return json(std::move(liste));
}

Reponse teteJournal(Contexte& contexte, const json&, const Utilisateur&) {
  auto tete = contexte.magasin->teteJournal();
  if (!tete) return tete.echec();
  return json(fiches::teteEnJson(*tete));
}

// The exit code is the result for scripts: 0 for an intact chain, 1 for a chain that was read but
// is not intact, 2 for a bad argument, a store that cannot be opened or a failed read.
int verifierJournalEnLigneDeCommande(const std::optional<std::filesystem::path>& dossierDonnees,
                                     const std::vector<std::string>& arguments) {
  std::optional<fiches::TeteJournal> teteRelevee;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // `++i` consumes the value, so {"--tete", "12:…"} is handled in one turn. A final `--tete`
    // without a value falls to the usage message, as does `--donnees`, whose folder arrives
    // separately in dossierDonnees.
    if (arguments[i] == "--tete" && i + 1 < arguments.size()) {
      teteRelevee = fiches::teteDepuisTexte(arguments[++i]);
      if (!teteRelevee) {
        std::cerr << "Tête du journal illisible : « " << arguments[i]
                  << " » (attendu <total>:<empreinte de 64 caractères hexadécimaux>).\n";
        return 2;
      }
    } else {
      std::cerr << "Usage : natavia verifier-journal [--donnees DIR] [--tete <total>:<empreinte>]\n";
      return 2;
    }
  }
  const std::filesystem::path dossier = dossierDonnees ? *dossierDonnees : dossiersParDefaut().donnees;
  // En lecture seule : vérifier ne crée ni ne modifie aucune base.
  auto ouvert = magasin::Magasin::ouvrirEnLecture(dossier);
  if (!ouvert) {
    std::cerr << ouvert.erreur() << "\n";
    return 2;
  }
  auto verification = (*ouvert)->verifierChaineJournal(teteRelevee);
  auto tete = (*ouvert)->teteGardee();
  if (!verification || !tete) {
    std::cerr << (verification ? tete.erreur() : verification.erreur()) << "\n";
    return 2;
  }
  std::cout << fiches::messageVerification(*verification) << "\n";
  // Two levels: the Resultat was checked above, and the optional inside it may still be empty. An
  // absent tête is only reported and leaves the exit code unchanged.
  if (*tete)
    std::cout << "Tête du journal : " << (*tete)->total << ":" << (*tete)->hash << "\n";
  else
    std::cout << "Tête du journal : absente ou illisible\n";
  return verification->intact ? 0 : 1;
}

}  // namespace natavia::hote
