#include "crypto/bibliotheque.h"

#include <gcrypt.h>

#include <cstdarg>
#include <cstdio>

namespace natavia::crypto {

namespace {

// Ed25519 et la dérivation PBKDF2 publique sont sûres depuis cette version.
constexpr const char* kVersionMinimale = "1.8.0";

// Les messages d'information de libgcrypt n'ont rien à dire à l'utilisateur (sous Windows
// ils ouvriraient une console) ; seules les erreurs vont sur la sortie d'erreur.
void journalDesErreurs(void*, int niveau, const char* format, va_list arguments) {
  if (niveau < GCRY_LOG_ERROR) return;
  std::vfprintf(stderr, format, arguments);
}

bool initialiser() {
  if (gcry_check_version(kVersionMinimale) == nullptr) return false;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  gcry_set_log_handler(journalDesErreurs, nullptr);
#pragma GCC diagnostic pop
  // Aucune clé longue ne vit en mémoire : la mémoire sécurisée (verrouillée) n'apporte rien
  // et demanderait des droits que l'application n'a pas.
  gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
  gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
  return true;
}

}  // namespace

bool bibliothequePrete() {
  static const bool pret = initialiser();
  return pret;
}

}  // namespace natavia::crypto
