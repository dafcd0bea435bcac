// Limitation des essais de connexion et de jonction : un PIN ou un code à six
// chiffres se devine par le réseau sans elle. Après 5 échecs d'une même clé
// (identifiant ou adresse du client), chaque nouvel échec double l'attente imposée.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace natavia::wifi {

class LimiteurEssais {
 public:
  static constexpr int kEchecsLibres = 5;
  static constexpr std::int64_t kPremiereAttenteMs = 1000;
  static constexpr std::int64_t kAttenteMaxMs = 15 * 60 * 1000;
  static constexpr std::size_t kClesMax = 10000;

  // Vrai tant que la clé doit attendre : l'essai n'est alors pas examiné.
  bool bloque(const std::string& cle, std::int64_t maintenantMs) const;
  void echec(const std::string& cle, std::int64_t maintenantMs);
  void reussite(const std::string& cle);

 private:
  struct Compte {
    int echecs = 0;
    std::int64_t libreA = 0;
    std::int64_t dernierEchec = 0;
  };
  void elaguer(std::int64_t maintenantMs);
  std::map<std::string, Compte> comptes_;
};

}  // namespace natavia::wifi
