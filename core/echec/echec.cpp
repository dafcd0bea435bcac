/*
 * Turns a failure into the JSON envelope sent to the page, with the enum kind translated into a
 * stable text name.
 */
#include "core/echec/echec.h"

namespace natavia {

const char* nomGenre(Genre genre) {
  switch (genre) {
    case Genre::ArgumentInvalide: return "argument_invalide";
    case Genre::Introuvable: return "introuvable";
    case Genre::RefusRole: return "refus_role";
    case Genre::Verrouille: return "verrouille";
    case Genre::IdentificationRefusee: return "identification_refusee";
    case Genre::Conflit: return "conflit";
    case Genre::Magasin: return "magasin";
    case Genre::Disque: return "disque";
    case Genre::Reseau: return "reseau";
    case Genre::Interne: return "interne";
  }
  // Reached only by a value outside the enumerators; the switch has no default, so compilers can
  // warn when a new kind lacks a name.
  return "interne";
}

nlohmann::json enveloppeEchec(const Echec& echec) {
  nlohmann::json enveloppe = {{"ok", false}, {"erreur", echec.message}, {"genre", nomGenre(echec.genre)}};
  if (!echec.cause.empty()) enveloppe["cause"] = echec.cause;
  return enveloppe;
}

}  // namespace natavia
