/*
 * Supplies the real clock and random identifiers behind the injected interfaces, and forwards ISO
 * formatting to the time module.
 */
#include "store/services.h"

#include <chrono>

#include "core/temps/instants.h"
#include "crypto/aleatoire.h"

namespace natavia::magasin {

namespace {

class HorlogeSysteme final : public Horloge {
 public:
  std::int64_t maintenantMs() override {
    using namespace std::chrono;
    // This is wall-clock time, so a later call can return a smaller value if the system clock is
    // set back.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
};

class UuidSysteme final : public SourceIdentifiants {
 public:
  std::optional<std::string> nouvelUuid() override { return crypto::uuidV4(); }
};

}  // namespace

Services servicesSysteme() { return {std::make_shared<HorlogeSysteme>(), std::make_shared<UuidSysteme>()}; }

std::string isoDepuisMs(std::int64_t ms) { return temps::isoDepuisMs(ms); }

}  // namespace natavia::magasin
