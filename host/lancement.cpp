/*
 * Reads the command line from left to right into OptionsLancement and stops at the first error.
 * Known options are recognised anywhere, even after a subcommand; what remains forms the
 * subcommand and its arguments. A repeated option keeps its last value.
 */
#include "host/lancement.h"

#include <charconv>

#include "host/plateforme.h"

namespace natavia::hote {

Resultat<OptionsLancement> lireOptions(const std::vector<std::string>& arguments) {
  const auto refus = [](std::string message) { return Echec{Genre::ArgumentInvalide, std::move(message)}; };
  OptionsLancement options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // Advances i, so the loop does not read the value again as an option. The value is taken as
    // is, even if it starts with a dash.
    auto valeurSuivante = [&](const char* option) -> Resultat<std::string> {
      if (i + 1 >= arguments.size()) return refus(std::string("L'option ") + option + " attend une valeur.");
      return arguments[++i];
    };
    if (a == "--version") {
      options.version = true;
    } else if (a == "--navigateur") {
      options.navigateur = true;
    } else if (a == "--port") {
      auto v = valeurSuivante("--port");
      if (!v) return v.echec();
      unsigned port = 0;
      const auto [fin, code] = std::from_chars(v->data(), v->data() + v->size(), port);
      // The whole text must be a number: "80x" stops early, "-1" and an empty value do not parse,
      // and 65536 is out of range.
      if (code != std::errc() || fin != v->data() + v->size() || port > 65535) return refus("Port invalide : " + *v);
      options.port = static_cast<std::uint16_t>(port);
    } else if (a == "--ecoute-wifi") {
      auto v = valeurSuivante("--ecoute-wifi");
      if (!v) return v.echec();
      options.ecouteWifi = *v;
    } else if (a == "--site-maj" || a == "--cles-maj") {
      auto v = valeurSuivante(a.c_str());
      if (!v) return v.echec();
      (a == "--site-maj" ? options.siteMaj : options.clesMaj) = *v;
    } else if (a == "--donnees" || a == "--documents") {
      auto v = valeurSuivante(a.c_str());
      if (!v) return v.echec();
      (a == "--donnees" ? options.donnees : options.documents) = cheminDepuisUtf8(*v);
    } else if (!a.empty() && a[0] == '-' && options.sousCommande.empty()) {
      return refus("Option inconnue : " + a);
    } else {
      options.sousCommande.push_back(a);
    }
  }
  return options;
}

}  // namespace natavia::hote
