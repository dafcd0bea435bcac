// Commandes du pont pour l'équipe et le partage Wi-Fi. Le pont réserve les commandes
// d'équipe à un compte connecté qui gère l'équipe ; chacune journalise son action et,
// quand le partage est actif, envoie aussitôt son changement au serveur.
#pragma once

#include "host/pont/commandes.h"

namespace natavia::lan {
class PartageWifi;
}

namespace natavia::hote {

// Le partage Wi-Fi du processus, créé au premier usage (fichier d'état dans le dossier de données).
lan::PartageWifi& partageWifi(Contexte& contexte);
// Lance le fil du relevé Wi-Fi (au démarrage de l'application, magasin ouvert).
void demarrerReleveWifi(Contexte& contexte);

Reponse creerCollaborateur(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse inviterCollaborateur(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse basculerCollaborateur(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse validerInvitation(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse lireEquipe(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);

Reponse demarrerServeurWifi(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse arreterServeurWifi(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse etatServeurWifi(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse majSnapshotWifi(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse revoquerSessionWifi(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);

}  // namespace natavia::hote
