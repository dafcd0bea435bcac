// Clés publiques Ed25519 de publication compilées dans le programme, au format PEM :
// le fichier du dépôt (host/mises_a_jour/cles_publication.pem) ou celui que la construction
// nomme (-DNATAVIA_CLES_PUBLICATION=…). Définies par la cible CMake liée au programme.
#pragma once

#include <string_view>

namespace natavia::hote {

std::string_view clesPublicationPem();

}  // namespace natavia::hote
