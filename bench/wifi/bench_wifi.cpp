// Coût d'une réponse du serveur Wi-Fi sans le réseau : instantané complet de 10 000
// fiches contre la réponse 304 d'un appareil déjà à jour.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/wifi/instantane_essai.h"
#include "lan/wifi/serveur_wifi.h"

namespace {

using namespace natavia;

// Building this struct does all the preparation: publish the snapshot, log a device in, keep its
// token. Requests are handed straight to traiter, so no port is opened.
struct Serveur {
  lan::PartageWifi partage;
  std::string jeton;

  Serveur() : partage(services()) {
    (void)partage.majInstantane(mesures::instantaneEssai(10000).dump());
    // The login follows majInstantane because the account it names is part of that snapshot.
    lan::RequeteHttp login;
    login.methode = "POST";
    login.chemin = "/api/wifi/login";
    login.corps = mesures::kConnexionEssai.dump();
    login.adresseDistante = "127.0.0.1";
    // A reply without a token would make the conversion of null to a string throw, so no measure
    // starts without a session.
    jeton = nlohmann::json::parse(partage.traiter(login).corps)["token"];
  }

  static lan::ServicesWifi services() {
    lan::ServicesWifi s;
    s.maintenantMs = [] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
    };
    s.nouveauJeton = [] { return std::optional<std::string>(std::string(64, 'a')); };
    return s;
  }

  lan::RequeteHttp instantane(bool aJour) {
    lan::RequeteHttp r;
    r.methode = "GET";
    r.chemin = "/api/wifi/snapshot";
    r.entetes["authorization"] = "Bearer " + jeton;
    // The revision goes between double quotes, the form of an HTTP entity tag: revision 1 is sent
    // as "1", quotes included.
    if (aJour) r.entetes["if-none-match"] = "\"" + std::to_string(partage.etat()["revision"].get<int>()) + "\"";
    return r;
  }
};

// The static is built at the first call. Both benchmarks make that call before their loop, so the
// setup stays out of the timing.
Serveur& serveur() {
  static Serveur s;
  return s;
}

void BM_InstantaneComplet(benchmark::State& state) {
  auto requete = serveur().instantane(false);
  std::size_t octets = 0;
  for (auto _ : state) {
    auto r = serveur().partage.traiter(requete);
    octets += r.corps.size();
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(octets));
}
BENCHMARK(BM_InstantaneComplet)->Unit(benchmark::kMicrosecond);

void BM_Instantane304(benchmark::State& state) {
  auto requete = serveur().instantane(true);
  for (auto _ : state) {
    auto r = serveur().partage.traiter(requete);
    // Any other status would mean timing a different reply, so the benchmark is marked as failed.
    if (r.statut != 304) state.SkipWithError("304 attendu");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Instantane304)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
