#include "store/services.h"

#include <chrono>
#include <cstdio>

#include "crypto/aleatoire.h"

namespace natavia::magasin {

namespace {

class HorlogeSysteme final : public Horloge {
 public:
  std::int64_t maintenantMs() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
};

class UuidSysteme final : public SourceIdentifiants {
 public:
  std::optional<std::string> nouvelUuid() override { return crypto::uuidV4(); }
};

}  // namespace

Services servicesSysteme() { return {std::make_shared<HorlogeSysteme>(), std::make_shared<UuidSysteme>()}; }

std::string isoDepuisMs(std::int64_t ms) {
  using namespace std::chrono;
  const sys_time<milliseconds> instant{milliseconds{ms}};
  const auto jour = floor<days>(instant);
  const year_month_day date{jour};
  const hh_mm_ss heure{instant - jour};
  char texte[40];
  std::snprintf(texte, sizeof texte, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(heure.hours().count()), static_cast<int>(heure.minutes().count()),
                static_cast<int>(heure.seconds().count()), static_cast<int>(heure.subseconds().count()));
  return texte;
}

}  // namespace natavia::magasin
