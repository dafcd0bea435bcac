// Commandes du journal d'audit, réservées aux rôles qui peuvent le consulter,
// et sa vérification en ligne de commande.
#include <iostream>

#include "host/commandes_donnees/acces.h"
#include "host/commandes_donnees/commandes_donnees.h"
#include "host/plateforme.h"

namespace natavia::hote {

namespace {

Resultat<magasin::Magasin*> magasinPourAudit(Contexte& contexte) {
  auto u = utilisateurConnecte(contexte);
  if (!u) return u.echec();
  if (auto refus = equipe::refusDuRole(u->droits, equipe::Action::consulterJournal)) return *refus;
  return contexte.magasin.get();
}

}  // namespace

Reponse verifierJournal(Contexte& contexte, const json&) {
  auto m = magasinPourAudit(contexte);
  if (!m) return m.echec();
  auto verification = (*m)->verifierChaineJournal();
  if (!verification) return verification.echec();
  return json(fiches::verificationEnJson(*verification));
}

Reponse lireJournalRecent(Contexte& contexte, const json& a) {
  const auto limite = a.at("limite").get<std::int64_t>();
  if (limite < 0) {
    return Echec{Genre::ArgumentInvalide,
                 "Argument « limite » de la commande « lire_journal_recent » : entier positif attendu."};
  }
  auto m = magasinPourAudit(contexte);
  if (!m) return m.echec();
  auto entrees = (*m)->lireJournalRecent(static_cast<std::size_t>(limite));
  if (!entrees) return entrees.echec();
  json liste = json::array();
  for (const auto& e : *entrees) liste.push_back(fiches::entreeEnJson(e));
  return json(std::move(liste));
}

int verifierJournalEnLigneDeCommande(const std::optional<std::filesystem::path>& dossierDonnees) {
  const std::filesystem::path dossier = dossierDonnees ? *dossierDonnees : dossiersParDefaut().donnees;
  auto ouvert = magasin::Magasin::ouvrir(dossier);
  if (!ouvert) {
    std::cerr << ouvert.erreur() << "\n";
    return 2;
  }
  auto verification = (*ouvert)->verifierChaineJournal();
  if (!verification) {
    std::cerr << verification.erreur() << "\n";
    return 2;
  }
  if (!verification->intact) {
    std::cout << "Anomalie détectée à l'index " << *verification->anomalieIndex << ".\n";
    return 1;
  }
  std::cout << "Chaîne SHA-256 intacte (" << verification->total << " entrées).\n";
  return 0;
}

}  // namespace natavia::hote
