// Commandes du pont qui touchent aux données : comptes et session, fiches,
// journal d'audit, préférences. Les commandes de fiches prennent l'utilisateur
// dans la session ouverte et vérifient elles-mêmes les droits de son rôle.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/fichiers/enregistrement.h"
#include "host/pont/commandes.h"

namespace natavia::hote {

// Ouvre le magasin du dossier de données ; sinon l'échec du magasin, son message précédé
// de « Ouverture du magasin local impossible : ».
Statut ouvrirMagasin(Contexte& contexte);

// `natavia verifier-journal [--donnees DIR] [--tete <total>:<empreinte>]` : affiche le
// résultat et la tête du journal ; sortie 0 intact, 1 anomalie, 2 base absente ou erreur.
int verifierJournalEnLigneDeCommande(const std::optional<std::filesystem::path>& dossierDonnees,
                                     const std::vector<std::string>& arguments);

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

// Registres vus par fenêtre (tenus près du magasin)
Reponse vueRegistre(Contexte& contexte, const json& arguments);
Reponse idsRegistre(Contexte& contexte, const json& arguments);
Reponse fichesRegistre(Contexte& contexte, const json& arguments);

// Activité mensuelle des cinq registres (indicateurs calculés ici)
Reponse activiteMensuelle(Contexte& contexte, const json& arguments);

// Formation
Reponse evaluerModule(Contexte& contexte, const json& arguments);
Reponse compterFichesFormation(Contexte& contexte, const json& arguments);

// Identité de l'organisation
Reponse lireStructure(Contexte& contexte, const json& arguments);
Reponse enregistrerStructure(Contexte& contexte, const json& arguments);

// Journal
Reponse verifierJournal(Contexte& contexte, const json& arguments);
Reponse lireJournalRecent(Contexte& contexte, const json& arguments);
Reponse teteJournal(Contexte& contexte, const json& arguments);

// Sauvegarde chiffrée
Reponse exporterSauvegarde(Contexte& contexte, const json& arguments);
Reponse deposerSauvegarde(Contexte& contexte, const json& arguments);
Reponse examinerSauvegarde(Contexte& contexte, const json& arguments);
Reponse restaurerSauvegarde(Contexte& contexte, const json& arguments);
Reponse etatRestauration(Contexte& contexte, const json& arguments);
Reponse abandonnerRestauration(Contexte& contexte, const json& arguments);

// Paquets de synchronisation
Reponse exporterPaquetSync(Contexte& contexte, const json& arguments);
Reponse importerPaquetSync(Contexte& contexte, const json& arguments);
Reponse reglerConflit(Contexte& contexte, const json& arguments);

// {enregistre, chemin?, message} d'un fichier écrit pour l'utilisateur : le message
// de succès précède "Fichier enregistré dans : <chemin>".
json resultatEnregistrement(const Resultat<std::filesystem::path>& fichier, const std::string& messageSucces);

// Préférences
Reponse lirePreferences(Contexte& contexte, const json& arguments);
Reponse ecrirePreference(Contexte& contexte, const json& arguments);

}  // namespace natavia::hote
