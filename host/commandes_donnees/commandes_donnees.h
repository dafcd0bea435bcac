// Commandes du pont qui touchent aux données : comptes et session, fiches,
// journal d'audit, préférences. Les commandes de fiches prennent l'utilisateur
// dans la session ouverte et vérifient elles-mêmes les droits de son rôle.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host/pont/commandes.h"

namespace natavia::hote {

// Ouvre le magasin du dossier de données ; rend le message d'échec sinon.
std::optional<std::string> ouvrirMagasin(Contexte& contexte);

// `natavia verifier-journal [--donnees DIR]` : affiche le résultat, rend le code de sortie.
int verifierJournalEnLigneDeCommande(const std::optional<std::filesystem::path>& dossierDonnees);

// Comptes et session
Reponse etatDemarrage(Contexte& contexte, const json& arguments);
Reponse creerProprietaire(Contexte& contexte, const json& arguments);
Reponse deverrouiller(Contexte& contexte, const json& arguments);
Reponse verrouiller(Contexte& contexte, const json& arguments);

// Fiches
Reponse enregistrerFiche(Contexte& contexte, const json& arguments);
Reponse supprimerFiches(Contexte& contexte, const json& arguments);
Reponse genererExemples(Contexte& contexte, const json& arguments);
Reponse effacerExemples(Contexte& contexte, const json& arguments);
Reponse lireTable(Contexte& contexte, const json& arguments);
Reponse compterFiches(Contexte& contexte, const json& arguments);
Reponse lireTombstones(Contexte& contexte, const json& arguments);
Reponse importerCsv(Contexte& contexte, const json& arguments);

// Identité de l'organisation
Reponse lireStructure(Contexte& contexte, const json& arguments);
Reponse enregistrerStructure(Contexte& contexte, const json& arguments);

// Journal
Reponse verifierJournal(Contexte& contexte, const json& arguments);
Reponse lireJournalRecent(Contexte& contexte, const json& arguments);

// Préférences
Reponse lirePreferences(Contexte& contexte, const json& arguments);
Reponse ecrirePreference(Contexte& contexte, const json& arguments);

}  // namespace natavia::hote
