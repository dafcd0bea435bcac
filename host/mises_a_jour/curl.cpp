/*
 * Builds the curl argument lists for the manifest and the installer, and decodes the manifest
 * output. The two sides must agree: the -w format adds a newline and the HTTP code after the body,
 * and lireSortieManifeste splits at that newline.
 */
#include "host/mises_a_jour/curl.h"

#include "core/texte/casse.h"

namespace natavia::hote {

namespace {

constexpr const char* kAgent = "ORVANE-App/2.1";

}  // namespace

std::vector<std::string> argumentsCurlManifeste(const std::string& adresse) {
  return {"--silent",
          "--show-error",
          "--location",
          "--max-time",
          "12",
          "--user-agent",
          kAgent,
          "-H",
          "Accept: application/json",
          "-w",
          "\n%{http_code}",
          "--proto",
          "=https",
          "--proto-redir",
          "=https",
          "--max-filesize",
          std::to_string(kLimiteManifeste),
          adresse};
}

// Unlike the manifest request, this one uses --fail, so an HTTP error page is reported through the
// exit code rather than kept as an installer.
std::vector<std::string> argumentsCurlInstalleur(const std::string& chemin, const std::string& adresse) {
  return {"--fail",
          "--silent",
          "--show-error",
          "--location",
          "--max-time",
          "180",
          "--user-agent",
          kAgent,
          "-o",
          chemin,
          "--proto",
          "=https",
          "--proto-redir",
          "=https",
          "--max-filesize",
          std::to_string(kLimiteInstalleur),
          adresse};
}

std::string texteRogne(std::string_view octets) {
  return texte::rogner(texte::versUtf8(texte::versPointsDeCode(octets)));
}

ReponseHttp lireSortieManifeste(std::string_view sortie) {
  ReponseHttp r;
  // The last newline is the one to split on, since the body may contain others.
  const std::size_t saut = sortie.rfind('\n');
  if (saut == std::string_view::npos) {
    r.corps = texteRogne(sortie);
    return r;
  }
  const std::string statut = texteRogne(sortie.substr(saut + 1));
  // A negative n marks an invalid status. "200" gives 200, while "70000" has five digits but
  // exceeds 65535 and gives 0.
  long n = statut.empty() || statut.size() > 5 ? -1 : 0;
  for (char c : statut) {
    if (c < '0' || c > '9') {
      n = -1;
      break;
    }
    n = n * 10 + (c - '0');
  }
  r.status = n >= 0 && n <= 65535 ? static_cast<int>(n) : 0;
  r.corps = texteRogne(sortie.substr(0, saut));
  return r;
}

}  // namespace natavia::hote
