// Couture Linux : dossiers XDG et ouverture par xdg-open, sans interpréteur de commandes.
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "core/produit/constantes.h"
#include "host/plateforme.h"

// Provides the host's system services on Linux through POSIX calls: default folders, opening a
// target, running a program with its output captured, and waiting for a stop request. Folders come
// from XDG settings first, then from HOME, then from the temporary directory, and the two NATAVIA_
// variables override the result. Child processes receive an argument vector built from local
// copies of the strings. preparerArret must run before attendreArret, since both rely on the same
// blocked signal set.
extern char** environ;

namespace natavia::hote {

namespace {

// An unset variable and one set to nothing both come back empty, so callers only need to test
// empty().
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
  // The first line starting exactly with the key wins, so commented lines are passed over. With
  // HOME at /home/a, the value $HOME/Docs" loses its closing quote, then becomes /home/a/Docs. If
  // the file cannot be opened the loop never runs, and the empty path sends the caller to its
  // fallback.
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
  // Skips the program name, so argc must be at least 1.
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
  // Applied last: an override replaces the whole path, and neither ORVANE nor the package
  // identifier is appended to it.
  if (const auto v = variable("NATAVIA_DONNEES"); !v.empty()) d.donnees = v;
  if (const auto v = variable("NATAVIA_DOCUMENTS"); !v.empty()) d.documents = v;
  return d;
}

namespace {

Echec echecSysteme(int code) { return Echec{Genre::Interne, std::strerror(code)}; }

}  // namespace

Statut ouvrirAvecLeSysteme(const std::string& cibleOuAdresse) {
  std::string programme = "xdg-open";
  std::string cible = cibleOuAdresse;
  char* argv[] = {programme.data(), cible.data(), nullptr};
  pid_t pid = 0;
  const int code = posix_spawnp(&pid, programme.c_str(), nullptr, nullptr, argv, environ);
  // posix_spawnp returns its error code instead of setting errno. Success here means that the
  // process was started, not that the target was opened.
  if (code != 0) return echecSysteme(code);
  // On n'attend pas l'ouverture, mais on récupère le processus pour ne pas laisser de zombie.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return {};
}

const char* const kProgrammeCurl = "curl";
const bool kInstalleurLancable = false;

namespace {

// Descripteur fermé à la sortie de la portée.
struct Descripteur {
  // -1 marks an empty holder. fermer() restores it so that the destructor cannot close the same
  // number again after the system has reused it.
  int fd = -1;
  ~Descripteur() {
    if (fd >= 0) close(fd);
  }
  void fermer() {
    if (fd >= 0) close(fd);
    fd = -1;
  }
};

}  // namespace

Resultat<SortieProgramme> executerProgramme(const std::string& programme, const std::vector<std::string>& arguments,
                                            std::size_t limite) {
  int tubeSortie[2], tubeErreurs[2];
  // O_CLOEXEC keeps these ends out of other children started meanwhile; a stray copy of a write
  // end would delay end of file. The dup2 copies on 1 and 2 do not carry the flag, so the intended
  // child keeps them.
  if (pipe2(tubeSortie, O_CLOEXEC) != 0) return echecSysteme(errno);
  Descripteur lectureSortie{tubeSortie[0]}, ecritureSortie{tubeSortie[1]};
  if (pipe2(tubeErreurs, O_CLOEXEC) != 0) return echecSysteme(errno);
  Descripteur lectureErreurs{tubeErreurs[0]}, ecritureErreurs{tubeErreurs[1]};

  std::vector<std::string> copies;
  copies.push_back(programme);
  copies.insert(copies.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // Pointers are taken only once copies is complete, because a later insertion could move the
  // strings.
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A program that reads its input gets end of file at once instead of waiting on the host's own
  // input.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, ecritureSortie.fd, 1);
  posix_spawn_file_actions_adddup2(&actions, ecritureErreurs.fd, 2);
  pid_t pid = 0;
  const int code = posix_spawnp(&pid, programme.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (code != 0) return echecSysteme(code);
  // The parent has to drop its write ends: read returns 0 only when no writer is left, and the
  // loop below would otherwise never finish.
  ecritureSortie.fermer();
  ecritureErreurs.fermer();

  SortieProgramme resultat;
  pollfd attente[2] = {{lectureSortie.fd, POLLIN, 0}, {lectureErreurs.fd, POLLIN, 0}};
  std::string* cibles[2] = {&resultat.sortie, &resultat.erreurs};
  int ouverts = 2;
  char tampon[65536];
  // Both pipes are drained in the same loop. Reading one to its end first could block forever if
  // the child filled the other and stopped there.
  while (ouverts > 0) {
    if (poll(attente, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (attente[i].fd < 0 || attente[i].revents == 0) continue;
      const ssize_t n = read(attente[i].fd, tampon, sizeof tampon);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // poll ignores a negative descriptor, so the finished pipe drops out while the other one
        // continues.
        attente[i].fd = -1;
        --ouverts;
        continue;
      }
      // Bytes past the limit are still read, so the child never stalls on a full pipe, but they
      // are dropped. With limite at 100, 90 bytes held and 30 read, place is 10: ten are appended
      // and tronquee is set.
      const std::size_t place = limite > cibles[i]->size() ? limite - cibles[i]->size() : 0;
      if (static_cast<std::size_t>(n) > place) resultat.tronquee = true;
      cibles[i]->append(tampon, std::min(place, static_cast<std::size_t>(n)));
    }
  }
  int etat = 0;
  while (waitpid(pid, &etat, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has no exit status, so 128 is reported in its place.
  resultat.code = WIFEXITED(etat) ? WEXITSTATUS(etat) : 128;
  return resultat;
}

Statut lancerInstalleur(const std::filesystem::path&) {
  return Echec{Genre::Interne, "un installeur Windows ne se lance pas sur ce système"};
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

// sigwait needs these signals blocked in the calling thread, which preparerArret arranges. Either
// signal ends the wait, and which one arrived is not reported.
void attendreArret() {
  const sigset_t signaux = signauxDArret();
  int signal = 0;
  sigwait(&signaux, &signal);
}

bool affichageDisponible() { return !variable("DISPLAY").empty() || !variable("WAYLAND_DISPLAY").empty(); }

}  // namespace natavia::hote
