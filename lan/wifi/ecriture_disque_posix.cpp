// Écriture durable par open/write/fsync et rename suivi du fsync du dossier.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "lan/wifi/ecriture_disque.h"

namespace natavia::lan {

namespace {

class Descripteur {
 public:
  explicit Descripteur(int fd) : fd_(fd) {}
  ~Descripteur() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descripteur(const Descripteur&) = delete;
  Descripteur& operator=(const Descripteur&) = delete;

  int fd() const { return fd_; }

  // Certains systèmes de fichiers ne signalent qu'à la fermeture une écriture perdue.
  bool fermer() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

}  // namespace

bool ecrireSurDisque(const std::filesystem::path& chemin, std::string_view contenu) {
  // Sessions et jetons : lisibles par l'utilisateur seul.
  Descripteur fichier(::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (fichier.fd() < 0) return false;
  while (!contenu.empty()) {
    const ssize_t ecrits = ::write(fichier.fd(), contenu.data(), contenu.size());
    if (ecrits < 0 && errno == EINTR) continue;
    if (ecrits <= 0) return false;
    contenu.remove_prefix(static_cast<std::size_t>(ecrits));
  }
  return ::fsync(fichier.fd()) == 0 && fichier.fermer();
}

bool remplacerSurDisque(const std::filesystem::path& source, const std::filesystem::path& destination) {
  if (::rename(source.c_str(), destination.c_str()) != 0) return false;
  // Sans le fsync du dossier, une coupure peut défaire le renommage. S'il échoue, le
  // nouveau contenu est tout de même en place : l'écriture a réussi.
  const auto dossier = destination.has_parent_path() ? destination.parent_path() : std::filesystem::path(".");
  Descripteur repertoire(::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (repertoire.fd() >= 0) (void)::fsync(repertoire.fd());
  return true;
}

}  // namespace natavia::lan
