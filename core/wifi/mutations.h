// Échange des changements entre les appareils secondaires et l'appareil principal :
// une mutation reçue est contrôlée, appliquée à la copie du serveur et mise en file ;
// l'appareil principal relève la file, stocke chaque changement puis l'acquitte avec
// ses propres changements (core/wifi/copie.h). Une mutation ne quitte la file qu'à son
// acquittement : un relevé interrompu (arrêt brutal, magasin en échec) la rend de
// nouveau au relevé suivant, et le magasin reconnaît ce qu'il a déjà stocké.
#pragma once

#include <cstdint>
#include <string>

#include "core/wifi/acces.h"
#include "core/wifi/etat_serveur.h"

namespace natavia::wifi {

// Une route d'écriture demande un compte dont le rôle écrit (core/equipe/roles.h ; rôle
// absent ou inconnu : lecteur) ; sinon 403 avec ce texte, avant tout examen du corps.
inline constexpr const char* kRefusLectureSeule = "Rôle Lecteur : accès strictement en lecture seule.";
bool compteQuiEcrit(const json& compte);

// POST /api/wifi/mutate, une fois la session et le droit d'écrire contrôlés par la route :
// `compte` est le compte de la session, dont le rôle dit encore s'il peut supprimer.
// 200 (fiche tamponnée, suppression, rejeu idempotent), 400, 403 ou 409 avec `current`.
// `sauverEtat` est vrai quand la file a changé.
ReponseApi appliquerMutation(EtatServeur& etat, const json& compte, const json& corps, std::int64_t maintenantMs);

// Relevé de l'appareil principal : {mutations, operations_equipe, sessions, revision}.
// Les deux files restent en place jusqu'à leur acquittement.
json tirerMutations(const EtatServeur& etat, std::int64_t maintenantMs);

}  // namespace natavia::wifi
