// État du partage Wi-Fi utilisé quand l'hôte ne peut pas en donner un.
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::wifi {

inline constexpr int kPortParDefaut = 47820;

// {actif:false, ip:"127.0.0.1", port:47820, url_base:"", sessions:[], revision:0}
nlohmann::json etatWifiParDefaut();

}  // namespace natavia::wifi
