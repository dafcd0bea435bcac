// Commandes de l'écran « Équipe & Wi-Fi » : collaborateurs et invitations.
#include "store/equipe/equipe.h"
#include "core/equipe/collaborateurs.h"
#include "host/commandes_equipe/commandes_equipe.h"
#include "host/commandes_equipe/gestion.h"
#include "store/comptes/comptes.h"

namespace natavia::hote {

namespace {

// Strict reading: a missing key or a value that is not a string throws instead of giving an empty
// text. Callers read their arguments before calling the store, so a malformed request stops before
// any change.
std::string texte(const json& a, const char* cle) { return a.at(cle).get<std::string>(); }

}  // namespace

// Accounts pass through vuesPubliques before leaving for the page; raw rows of the `comptes` table
// must not be returned directly. Asking for the Wi-Fi state creates the sharing object if it does
// not exist yet, without starting the server.
Reponse lireEquipe(Contexte& contexte, const json&, const Utilisateur&) {
  auto comptes = contexte.magasin->lireTable("comptes");
  if (!comptes) return comptes.echec();
  auto invitations = equipe_magasin::lireInvitations(*contexte.magasin);
  if (!invitations) return invitations.echec();
  return json{{"comptes", comptes::vuesPubliques(*comptes)},
              {"invitations", *invitations},
              {"etatWifi", partageWifi(contexte).etat()}};
}

// Same pattern as the other changing commands here: store first, return on failure, push to the
// server, then answer. A refused creation therefore pushes nothing.
Reponse creerCollaborateur(Contexte& contexte, const json& a, const Utilisateur& u) {
  const equipe::SaisieCollaborateur saisie{texte(a, "nomComplet"), texte(a, "identifiant"),
                                           texte(a, "motDePasse"), texte(a, "pin"),
                                           texte(a, "role"),       texte(a, "telephoneWhatsapp")};
  // The link base is settled before the account is created: the server address if sharing is
  // active, otherwise the `base` sent by the page.
  auto cree = equipe_magasin::creerCollaborateur(*contexte.magasin, saisie, baseDesLiens(contexte, texte(a, "base")),
                                                 u.identifiant);
  if (!cree) return cree.echec();
  pousserChangements(contexte);
  return json(*cree);
}

Reponse inviterCollaborateur(Contexte& contexte, const json& a, const Utilisateur&) {
  auto invitation =
      equipe_magasin::inviterCollaborateur(*contexte.magasin, texte(a, "id"), baseDesLiens(contexte, texte(a, "base")));
  if (!invitation) return invitation.echec();
  pousserChangements(contexte);
  return json(*invitation);
}

// The session user's identifier goes to the store along with the target `id`; the two must not be
// swapped, as both are plain strings.
Reponse basculerCollaborateur(Contexte& contexte, const json& a, const Utilisateur& u) {
  auto bascule = equipe_magasin::basculerCollaborateur(*contexte.magasin, texte(a, "id"), u.identifiant);
  if (!bascule) return bascule.echec();
  // Le serveur refuse le compte révoqué avant la réponse (ses sessions sont révoquées).
  pousserChangements(contexte);
  return json(*bascule);
}

Reponse validerInvitation(Contexte& contexte, const json& a, const Utilisateur&) {
  auto validation = equipe_magasin::validerInvitation(*contexte.magasin, texte(a, "code"));
  if (!validation) return validation.echec();
  // pousserChangements returns nothing, so the outcome of the push does not alter the answer: the
  // validation is already in the store.
  pousserChangements(contexte);
  return json(*validation);
}

}  // namespace natavia::hote
