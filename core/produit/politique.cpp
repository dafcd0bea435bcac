/*
 * Assembles the Content-Security-Policy text, in which images, fonts and connections have their
 * own source lists and other resource types fall back on default-src.
 */
#include "core/produit/politique.h"

#include "core/produit/constantes.h"

namespace natavia::produit {

std::string politiqueSecurite(bool pourPage) {
  const std::string site = kHoteSiteEditeur;
  std::string connect = "'self' https://" + site + " https://www." + site +
                        " ipc: http://ipc.localhost https://ipc.localhost"
                        " http://app.localhost https://app.localhost"
                        " http://127.0.0.1:* http://localhost:*";
  // This works because connect-src is the last directive, so whatever is appended extends its
  // list.
  if (pourPage) connect += " ws://127.0.0.1:* ws://localhost:*";
  return "default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:; "
         "img-src 'self' data: blob:; font-src 'self' data:; connect-src " +
         connect;
}

}  // namespace natavia::produit
