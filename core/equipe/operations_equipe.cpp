/*
 * Adapts the team functions to one common shape: a JSON argument object goes in, a JSON result
 * comes out. Each operation reads its named arguments through the shared argument helpers, hands
 * them to the function holding the rule, and wraps the answer. The list of connected devices is
 * the exception, being put together here from the raw sessions. No operation keeps state between
 * calls.
 */
#include "core/equipe/operations_equipe.h"

#include "core/api/arguments.h"
#include "core/api/operations.h"
#include "core/equipe/collaborateurs.h"
#include "core/equipe/invitations.h"
#include "core/equipe/rapport_equipe.h"
#include "core/equipe/roles.h"
#include "core/lecture/membres.h"
#include "core/produit/constantes.h"
#include "core/qr/qr.h"
#include "core/temps/instants.h"

namespace natavia::equipe {

namespace {

using json = nlohmann::json;
namespace arguments = noyau::arguments;

}  // namespace

// Un rôle absent est un rôle inconnu : les droits du Lecteur.
json opDroitsDuRole(const json& a) { return droitsEnJson(droitsDuRole(arguments::texte(a, "role"))); }

json opLibelleRole(const json& a) { return libelleRole(arguments::texte(a, "role")); }

json opVerifierInvitation(const json& a) {
  const auto v = verifierInvitation(arguments::objet(a, "invitation"), arguments::texte(a, "code"),
                                    arguments::instant(a, "maintenantMs"));
  // The reason is present only on a refusal, so a reader should test "valide" before looking for
  // "raison".
  return v.valide ? json{{"valide", true}} : json{{"valide", false}, {"raison", v.raison}};
}

json opMessageInvitation(const json& a) {
  return messageInvitation(produit::kNomAffiche, arguments::objet(a, "invitation"), arguments::texte(a, "nomWifi"),
                           arguments::texte(a, "inviteur"), arguments::decalageMinutes(a));
}

json opLienInvitation(const json& a) {
  return lienInvitation(arguments::texte(a, "base"), arguments::texte(a, "code"));
}

json opQrCodeSvg(const json& a) {
  // Without a usable size the code is drawn at 220 px. Both bounds are accepted, so 21 and 4096
  // pass while 20 and 4097 raise an Echec instead of returning a result.
  const int taille = arguments::entier(a, "taille").value_or(220);
  if (taille < 21 || taille > 4096)
    throw Echec{Genre::ArgumentInvalide, "Taille du code QR hors limites (21 à 4096 px)."};
  return qr::qrCodeSvg(arguments::texte(a, "texte"), taille);
}

json opLignesComptes(const json& a) { return lignesComptes(arguments::liste(a, "comptes")); }

json opAppareilsConnectes(const json& a) {
  const int minutes = arguments::decalageMinutes(a);
  json lignes = json::array();
  for (const auto& s : arguments::liste(a, "sessions")) {
    // Entries that are not objects are left out of the rows and therefore of the count in the
    // title: two sessions and a null give "(2)".
    if (!s.is_object()) continue;
    lignes.push_back(
        {{"token", lecture::texteDe(s, "token")},
         {"identifiant", lecture::texteDe(s, "identifiant")},
         {"appareil", lecture::texteDe(s, "device_label")},
         {"collaborateur", lecture::texteDe(s, "nom_complet") + " (" + lecture::texteDe(s, "identifiant") + ")"},
         {"role", libelleRole(lecture::texteDe(s, "role"))},
         {"derniereActivite",
          temps::heureMinutesSecondesLocales(lecture::entierDe(s, "derniere_activite_ms", 0), minutes)}});
  }
  // Elements inside braces are evaluated from left to right, so the title reads the number of rows
  // before the list is moved. Putting "lignes" first would put that order at risk.
  return {{"titre", "Appareils secondaires connectés (" + std::to_string(lignes.size()) + ")"},
          {"lignes", std::move(lignes)}};
}

json opRapportEquipe(const json& a) {
  return rapportEquipe(arguments::liste(a, "comptes"), arguments::objet(a, "etatWifi"),
                       arguments::objet(a, "structure"), arguments::texte(a, "date"),
                       arguments::texte(a, "orientation"));
}

}  // namespace natavia::equipe
