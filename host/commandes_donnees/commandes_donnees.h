// Commandes du pont qui touchent aux données : comptes et session, fiches,
// journal d'audit, préférences. Le pont vérifie le droit de chacune avant de l'appeler
// (host/pont/commandes.cpp) et lui passe le compte connecté quand ce droit en demande un.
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
Reponse etatDemarrage(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse creerProprietaire(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse deverrouiller(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse verrouiller(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);

// Fiches
Reponse enregistrerFiche(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse supprimerFiches(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse genererExemples(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse effacerExemples(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse lireTable(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse compterFiches(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse lireTombstones(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse importerCsv(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);

// Registres vus par fenêtre (tenus près du magasin)
Reponse vueRegistre(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse idsRegistre(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse fichesRegistre(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);

// Activité mensuelle des cinq registres (indicateurs calculés ici)
Reponse activiteMensuelle(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);

// Formation
Reponse evaluerModule(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse compterFichesFormation(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);

// Identité de l'organisation
Reponse lireStructure(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse enregistrerStructure(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);

// Journal
Reponse verifierJournal(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse lireJournalRecent(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse teteJournal(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);

// Sauvegarde chiffrée
Reponse exporterSauvegarde(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse deposerSauvegarde(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse examinerSauvegarde(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse restaurerSauvegarde(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse etatRestauration(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse abandonnerRestauration(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);

// Paquets de synchronisation
Reponse exporterPaquetSync(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse importerPaquetSync(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse reglerConflit(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);

// {enregistre, chemin?, message} d'un fichier écrit pour l'utilisateur : le message
// de succès précède "Fichier enregistré dans : <chemin>".
json resultatEnregistrement(const Resultat<std::filesystem::path>& fichier, const std::string& messageSucces);

// Préférences
Reponse lirePreferences(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse ecrirePreference(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);

}  // namespace natavia::hote
