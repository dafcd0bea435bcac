// Couture Linux : dossiers XDG et ouverture par xdg-open, sans interpréteur de commandes.
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "core/produit/constantes.h"
#include "host/plateforme.h"

extern char** environ;

namespace natavia::hote {

namespace {

std::string variable(const char* nom) {
  const char* valeur = std::getenv(nom);
  return valeur ? std::string(valeur) : std::string();
}

// XDG_DOCUMENTS_DIR de ~/.config/user-dirs.dirs, avec $HOME remplacé.
std::filesystem::path dossierDocumentsXdg(const std::string& maison) {
  std::string config = variable("XDG_CONFIG_HOME");
  if (config.empty() && !maison.empty()) config = maison + "/.config";
  std::ifstream fichier(config + "/user-dirs.dirs");
  std::string ligne;
  const std::string cle = "XDG_DOCUMENTS_DIR=\"";
  while (std::getline(fichier, ligne)) {
    if (ligne.rfind(cle, 0) != 0) continue;
    std::string valeur = ligne.substr(cle.size());
    if (!valeur.empty() && valeur.back() == '"') valeur.pop_back();
    if (valeur.rfind("$HOME", 0) == 0) valeur = maison + valeur.substr(5);
    return valeur;
  }
  return {};
}

}  // namespace

void relierConsole() {}

std::vector<std::string> argumentsUtf8(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

Dossiers dossiersParDefaut() {
  const std::string maison = variable("HOME");
  Dossiers d;
  std::string donnees = variable("XDG_DATA_HOME");
  if (donnees.empty())
    donnees = maison.empty() ? std::filesystem::temp_directory_path().string() : maison + "/.local/share";
  d.donnees = std::filesystem::path(donnees) / "ORVANE" / produit::kIdentifiantPaquet;
  d.documents = dossierDocumentsXdg(maison);
  if (d.documents.empty())
    d.documents = maison.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(maison) / "Documents";
  if (const auto v = variable("NATAVIA_DONNEES"); !v.empty()) d.donnees = v;
  if (const auto v = variable("NATAVIA_DOCUMENTS"); !v.empty()) d.documents = v;
  return d;
}

std::optional<std::string> ouvrirAvecLeSysteme(const std::string& cibleOuAdresse) {
  std::string programme = "xdg-open";
  std::string cible = cibleOuAdresse;
  char* argv[] = {programme.data(), cible.data(), nullptr};
  pid_t pid = 0;
  const int code = posix_spawnp(&pid, programme.c_str(), nullptr, nullptr, argv, environ);
  if (code != 0) return std::string(std::strerror(code));
  // On n'attend pas l'ouverture, mais on récupère le processus pour ne pas laisser de zombie.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return std::nullopt;
}

// Les droits POSIX (700, fichiers 600) suffisent et le magasin les pose lui-même.
void rendrePrive(const std::filesystem::path&) {}

namespace {

sigset_t signauxDArret() {
  sigset_t signaux;
  sigemptyset(&signaux);
  sigaddset(&signaux, SIGINT);
  sigaddset(&signaux, SIGTERM);
  return signaux;
}

}  // namespace

// Bloqués avant tout fil (les fils héritent du masque) : seul sigwait les reçoit.
void preparerArret() {
  const sigset_t signaux = signauxDArret();
  pthread_sigmask(SIG_BLOCK, &signaux, nullptr);
}

void attendreArret() {
  const sigset_t signaux = signauxDArret();
  int signal = 0;
  sigwait(&signaux, &signal);
}

bool affichageDisponible() { return !variable("DISPLAY").empty() || !variable("WAYLAND_DISPLAY").empty(); }

}  // namespace natavia::hote
