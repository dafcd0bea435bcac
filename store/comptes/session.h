// Session de l'appareil principal, propre au processus : elle survit au
// rechargement de la page et disparaît au redémarrage de l'application.
#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace natavia::comptes {

inline constexpr const char* kRaisonDemarrage =
    "Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.";
inline constexpr const char* kMessageSessionVerrouillee =
    "Session verrouillée : déverrouillez l'application avec votre code PIN.";

class Session {
 public:
  // id du compte connecté, vide quand l'application est verrouillée.
  std::optional<std::string> idCompte() const;
  void ouvrir(std::string idCompte);
  void fermer();

 private:
  mutable std::mutex verrou_;
  std::optional<std::string> idCompte_;
};

}  // namespace natavia::comptes
