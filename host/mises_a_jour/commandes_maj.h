// Commandes du pont du service de mise à jour : manifeste lu par le client HTTP du système,
// signature vérifiée ici, copie préventive des données, téléchargement vérifié de l'installeur.
#pragma once

#include "host/pont/commandes.h"

namespace natavia::hote {

Reponse configurationMaj(Contexte& contexte, const json& arguments);
Reponse verifierManifesteMajHttp(Contexte& contexte, const json& arguments);
Reponse controlerManifesteMaj(Contexte& contexte, const json& arguments);
Reponse sauvegardePreventiveMaj(Contexte& contexte, const json& arguments);
Reponse telechargerEtLancerMajExe(Contexte& contexte, const json& arguments);

}  // namespace natavia::hote
