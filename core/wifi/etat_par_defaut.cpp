/*
 * Builds a new JSON object on each call, describing a stopped share with no session and revision
 * 0.
 */
#include "core/wifi/etat_par_defaut.h"

namespace natavia::wifi {

nlohmann::json etatWifiParDefaut() {
  return {{"actif", false},
          {"ip", "127.0.0.1"},
          {"port", kPortParDefaut},
          {"url_base", ""},
          {"sessions", nlohmann::json::array()},
          {"revision", 0}};
}

}  // namespace natavia::wifi
