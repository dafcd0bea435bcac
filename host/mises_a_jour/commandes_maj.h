// Commandes du pont du service de mise à jour : manifeste lu par le client HTTP du système,
// signature vérifiée ici, copie préventive des données, téléchargement vérifié de l'installeur.
#pragma once

#include "host/pont/commandes.h"

namespace natavia::hote {

Reponse configurationMaj(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse verifierManifesteMajHttp(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse controlerManifesteMaj(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse sauvegardePreventiveMaj(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);
Reponse telechargerEtLancerMajExe(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);

}  // namespace natavia::hote
