// Serveur Wi-Fi d'une mesure côte à côte : écoute sur 127.0.0.1 avec 10 000 fiches,
// connecte un appareil, écrit le corps exact de l'instantané dans le fichier donné et
// affiche « <port> <jeton> <révision> » ; s'arrête quand son entrée standard se ferme.
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>

#include "bench/wifi/instantane_essai.h"
#include "lan/wifi/serveur_wifi.h"

int main(int argc, char** argv) {
  using namespace natavia;
  if (argc != 2) {
    std::cerr << "Usage : serveur_instantane <fichier du corps>\n";
    return 2;
  }
  lan::ServicesWifi services;
  services.maintenantMs = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  services.nouveauJeton = [] { return std::optional<std::string>(std::string(64, 'b')); };
  services.adresseEcoute = "127.0.0.1";
  lan::PartageWifi partage(std::move(services));
  auto etat = partage.demarrer(0, mesures::instantaneEssai(10000).dump());
  if (!etat) {
    std::cerr << etat.erreur() << "\n";
    return 1;
  }
  lan::RequeteHttp login;
  login.methode = "POST";
  login.chemin = "/api/wifi/login";
  login.corps = mesures::kConnexionEssai.dump();
  const std::string jeton = nlohmann::json::parse(partage.traiter(login).corps)["token"];
  lan::RequeteHttp instantane;
  instantane.methode = "GET";
  instantane.chemin = "/api/wifi/snapshot";
  instantane.entetes["authorization"] = "Bearer " + jeton;
  std::ofstream(argv[1], std::ios::binary) << partage.traiter(instantane).corps;
  std::cout << (*etat)["port"] << " " << jeton << " " << partage.etat()["revision"] << std::endl;
  std::string ligne;
  while (std::getline(std::cin, ligne)) {
  }
  return 0;
}
