// Limitation des essais de connexion et de jonction : un PIN ou un code à six
// chiffres se devine par le réseau sans elle.
//
// Les échecs se comptent par clé (`cleEssai` : adresse du client et identifiant visé),
// pour qu'un appareil du réseau ne bloque jamais que ses propres essais. Après 5 échecs
// d'une clé, chaque nouvel échec double l'attente (1 s, 2 s, 4 s… 15 min au plus) ; une
// réussite efface la clé ; une fois l'attente finie, le compte oublie un échec par minute
// sans nouvel échec. Pendant l'attente, l'essai n'est pas examiné.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace natavia::wifi {

class LimiteurEssais {
 public:
  static constexpr int kEchecsLibres = 5;
  static constexpr std::int64_t kPremiereAttenteMs = 1000;
  static constexpr std::int64_t kAttenteMaxMs = 15 * 60 * 1000;
  static constexpr std::int64_t kOubliMs = 60 * 1000;
  static constexpr std::size_t kClesMax = 10000;

  // Millisecondes à patienter avant qu'un essai de la clé soit examiné ; 0 s'il peut l'être.
  std::int64_t attente(const std::string& cle, std::int64_t maintenantMs) const;
  void echec(const std::string& cle, std::int64_t maintenantMs);
  void reussite(const std::string& cle);

 private:
  struct Compte {
    int echecs = 0;
    std::int64_t libreA = 0;       // fin de l'attente imposée
    std::int64_t calmeDepuis = 0;  // l'oubli compte à partir d'ici
  };
  static int echecsRestants(const Compte& compte, std::int64_t maintenantMs);
  void elaguer(std::int64_t maintenantMs);
  std::map<std::string, Compte> comptes_;
};

// Clé d'un essai : sa nature ("connexion", "jonction"), l'adresse du client et
// l'identifiant visé (vide pour une jonction : le code est le secret à deviner).
std::string cleEssai(std::string_view nature, std::string_view adresse, std::string_view identifiant);

// Attente en secondes entières, arrondie à la seconde supérieure (au moins 1).
std::int64_t secondesDAttente(std::int64_t attenteMs);
// "Trop de tentatives : réessayez dans <n> s.", n en secondes entières.
std::string messageTropDeTentatives(std::int64_t attenteMs);

}  // namespace natavia::wifi
