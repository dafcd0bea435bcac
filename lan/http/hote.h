// Contrôle de l'en-tête Host, commun aux serveurs de l'application : il ne nomme
// ce serveur que par une adresse IPv4 littérale suivie de son port.
//
// Une page d'un autre site dont le nom se met à désigner ce serveur (« DNS
// rebinding ») envoie ce nom dans Host : tout nom est donc refusé, « localhost »
// compris, et l'adresse littérale ne peut venir que de quelqu'un qui l'a tapée.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace natavia::lan {

// Vrai quand `host` vaut "<a.b.c.d>:<port>" (port omis seulement s'il vaut 80), l'adresse
// en forme décimale canonique et, si `adresses` n'est pas vide, l'une d'elles.
bool hoteAutorise(std::string_view host, std::uint16_t port, const std::vector<std::string>& adresses = {});

}  // namespace natavia::lan
