// Écriture durable par WriteFile/FlushFileBuffers et MoveFileExW en écriture immédiate.
#include <windows.h>

#include "lan/wifi/ecriture_disque.h"

namespace natavia::lan {

namespace {

// Owns one file handle and closes it on every exit path. INVALID_HANDLE_VALUE, which CreateFileW
// returns on failure, also marks a handle already given up. Copying is forbidden because two
// owners would close the same handle twice.
class Poignee {
 public:
  explicit Poignee(HANDLE poignee) : poignee_(poignee) {}
  ~Poignee() {
    if (valide()) CloseHandle(poignee_);
  }
  Poignee(const Poignee&) = delete;
  Poignee& operator=(const Poignee&) = delete;

  HANDLE get() const { return poignee_; }
  bool valide() const { return poignee_ != INVALID_HANDLE_VALUE; }

  // The member is cleared before the close, so the destructor won't close the handle again, even
  // when CloseHandle reports a failure.
  bool fermer() {
    const HANDLE poignee = poignee_;
    poignee_ = INVALID_HANDLE_VALUE;
    return CloseHandle(poignee) != 0;
  }

 private:
  HANDLE poignee_;
};

}  // namespace

bool ecrireSurDisque(const std::filesystem::path& chemin, std::string_view contenu) {
  Poignee fichier(
      CreateFileW(chemin.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!fichier.valide()) return false;
  while (!contenu.empty()) {
    // WriteFile takes a 32-bit length, so each pass is capped at 1 GiB: 2.5 GiB goes out as 1, 1
    // and 0.5.
    const DWORD parPassage = contenu.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(contenu.size());
    DWORD ecrits = 0;
    // Zero bytes written counts as a failure, otherwise the loop could spin forever.
    if (!WriteFile(fichier.get(), contenu.data(), parPassage, &ecrits, nullptr) || ecrits == 0) return false;
    contenu.remove_prefix(ecrits);
  }
  return FlushFileBuffers(fichier.get()) != 0 && fichier.fermer();
}

bool remplacerSurDisque(const std::filesystem::path& source, const std::filesystem::path& destination) {
  // MOVEFILE_WRITE_THROUGH : le renommage est sur le disque quand l'appel rend la main.
  return MoveFileExW(source.c_str(), destination.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace natavia::lan
