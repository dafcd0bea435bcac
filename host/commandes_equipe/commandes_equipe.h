// Commandes du pont pour l'équipe et le partage Wi-Fi. Les commandes d'équipe
// exigent un compte connecté qui gère l'équipe ; chacune journalise son action et,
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

Reponse creerCollaborateur(Contexte& contexte, const json& arguments);
Reponse inviterCollaborateur(Contexte& contexte, const json& arguments);
Reponse basculerCollaborateur(Contexte& contexte, const json& arguments);
Reponse validerInvitation(Contexte& contexte, const json& arguments);
Reponse lireEquipe(Contexte& contexte, const json& arguments);

Reponse demarrerServeurWifi(Contexte& contexte, const json& arguments);
Reponse arreterServeurWifi(Contexte& contexte, const json& arguments);
Reponse etatServeurWifi(Contexte& contexte, const json& arguments);
Reponse majSnapshotWifi(Contexte& contexte, const json& arguments);
Reponse revoquerSessionWifi(Contexte& contexte, const json& arguments);

}  // namespace natavia::hote
