// Heure et identifiants neufs, injectés dans le magasin pour que les tests
// soient reproductibles.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace natavia::magasin {

class Horloge {
 public:
  virtual ~Horloge() = default;
  virtual std::int64_t maintenantMs() = 0;  // millisecondes depuis l'époque Unix
};

class SourceIdentifiants {
 public:
  virtual ~SourceIdentifiants() = default;
  virtual std::optional<std::string> nouvelUuid() = 0;  // vide si la source aléatoire fait défaut
};

struct Services {
  std::shared_ptr<Horloge> horloge;
  std::shared_ptr<SourceIdentifiants> identifiants;
};

// Horloge du système et UUID v4 de la source aléatoire cryptographique.
Services servicesSysteme();

// "2026-11-30T08:15:02.123Z" : ISO 8601 en UTC avec millisecondes.
std::string isoDepuisMs(std::int64_t ms);

}  // namespace natavia::magasin
