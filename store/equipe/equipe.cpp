/*
 * Manages collaborator accounts and their invitations, and prepares the data the Wi-Fi server
 * works from. The account operations check, write and journal inside one transaction, and return a
 * message with the new state for display. Invitations live as one list under a single meta key, so
 * each change reads the list and rewrites it whole. For the server, construireInstantane gives the
 * full state and changementsPourServeur only what moved since a revision, falling back to the full
 * state when that revision cannot be used. Both read under enLecture, so the revision they report
 * matches the content beside it.
 */
#include "store/equipe/equipe.h"
#include "core/lecture/membres.h"

#include "core/equipe/invitations.h"
#include "core/modules/modules.h"
#include "core/produit/constantes.h"
#include "core/structure/structure.h"
#include "core/temps/instants.h"
#include "core/wifi/etat_serveur.h"
#include "crypto/aleatoire.h"
#include "crypto/derivation.h"
#include "store/comptes/comptes.h"
#include "store/schema.h"

namespace natavia::equipe_magasin {

namespace {

using lecture::texteDe;
using lecture::vraiDe;

// Invitation neuve en tête de la liste stockée, coupée à 30.
Resultat<json> ajouterInvitationStockee(Magasin& magasin, const json& compte, const std::string& base) {
  // Must run inside the caller's transaction: the list is read, extended and written back, and a
  // write in between would be lost.
  const auto aleatoire = crypto::entierAleatoire32();
  if (!aleatoire) return Echec{Genre::Interne, "Source aléatoire du système indisponible : invitation non créée."};
  const json invitation =
      equipe::creerInvitation(compte, base, equipe::codeInvitation(*aleatoire), magasin.maintenantMs());
  auto liste = lireInvitations(magasin);
  if (!liste) return liste.echec();
  const json nouvelle = equipe::ajouterInvitation(*liste, invitation);
  // The stored value is replaced whole, so invitations cut from the list disappear here.
  if (auto r = magasin.ecrireMeta(kCleInvitations, nouvelle); !r) return r.echec();
  return json{{"invitation", invitation}, {"invitations", nouvelle}};
}

// A missing parameter goes into the merge as JSON null, so callers get a merged structure in that
// case too; only a failed read is an error.
Resultat<json> lireStructure(Magasin& magasin) {
  auto structure = magasin.lireParametre("structure");
  if (!structure) return structure.echec();
  return structure::fusionnerStructure(structure->value_or(json()));
}

// Les invitations stockées, chacune avec `expire_le_ms` tiré de `expire_le` s'il manque.
Resultat<json> invitationsPourServeur(Magasin& magasin) {
  // Only the returned copy is completed, nothing is written back. If expire_le cannot be parsed,
  // the invitation goes out without expire_le_ms.
  auto invitations = lireInvitations(magasin);
  if (!invitations) return invitations.echec();
  for (auto& invitation : *invitations)
    if (invitation.is_object() && !invitation.contains("expire_le_ms"))
      if (auto ms = temps::msDepuisIso(texteDe(invitation, "expire_le"))) invitation["expire_le_ms"] = *ms;
  return invitations;
}

}  // namespace

// An absent value, or one that is not an array, counts as an empty list; a failed read is still
// reported as an error.
Resultat<json> lireInvitations(Magasin& magasin) {
  auto valeur = magasin.lireMeta(kCleInvitations);
  if (!valeur) return valeur.echec();
  return (*valeur && (*valeur)->is_array()) ? **valeur : json::array();
}

Resultat<json> creerCollaborateur(Magasin& magasin, const equipe::SaisieCollaborateur& saisie, const std::string& base,
                                  const std::string& auteur) {
  auto comptes = magasin.lireTable("comptes");
  if (!comptes) return comptes.echec();
  // First check, before the slow derivations, so that a bad form is refused at once. It also
  // yields the normalised fields used from here on.
  const auto controle = equipe::controlerCollaborateur(saisie, *comptes);
  if (!controle.message.empty()) return Echec{controle.genre, controle.message};
  const auto& n = controle.normalisee;
  // Les deux dérivations (longues) avant la transaction, qui reste brève.
  const auto sel = crypto::genererSelHex();
  // The salt and id are drawn together, so a failing random source stops the creation before any
  // derivation or write.
  const auto id = magasin.nouvelUuid();
  if (!sel || !id) return Echec{Genre::Interne, "Source aléatoire du système indisponible : collaborateur non créé."};
  // The PIN and the password share this one salt, and the account receives only that one: checking
  // either later means deriving with it again.
  const auto empreintePin = crypto::deriverEmpreinte(n.pin, *sel);
  const auto empreinteMdp = crypto::deriverEmpreinte(n.motDePasse, *sel);
  if (!empreintePin || !empreinteMdp)
    return Echec{Genre::Interne, "Dérivation du PIN ou du mot de passe impossible : collaborateur non créé."};
  const json compte = equipe::compteCollaborateur(n, *id, *sel, *empreintePin, *empreinteMdp, magasin.maintenantIso());

  return magasin.enTransaction([&]() -> Resultat<json> {
    // The accounts are read and checked again because another one may have been created during the
    // derivations, for instance with the same identifier. The first check alone would not see it.
    auto actuels = magasin.lireTable("comptes");
    if (!actuels) return actuels.echec();
    const auto encore = equipe::controlerCollaborateur(saisie, *actuels);
    if (!encore.message.empty()) return Echec{encore.genre, encore.message};
    // Account, invitation and journal entry share this transaction; each failure is returned from
    // the lambda so that enTransaction learns of it.
    if (auto r = magasin.ecrireDocument("comptes", compte); !r) return r.echec();
    auto invitation = ajouterInvitationStockee(magasin, compte, base);
    if (!invitation) return invitation.echec();
    auto entree = magasin.ajouterEntreeJournal(auteur, "AJOUT_COLLABORATEUR", n.identifiant, n.role);
    if (!entree) return entree.echec();
    const std::string code = texteDe((*invitation)["invitation"], "code");
    return json{
        {"message", "Collaborateur créé (premier accès protégé). Invitation " + code + " valable 15 minutes prête."},
        {"compte", comptes::vuePublique(compte)},
        {"invitation", (*invitation)["invitation"]},
        {"invitations", (*invitation)["invitations"]}};
  });
}

Resultat<json> inviterCollaborateur(Magasin& magasin, const std::string& idCompte, const std::string& base) {
  return magasin.enTransaction([&]() -> Resultat<json> {
    auto compte = magasin.lireDocument("comptes", idCompte);
    if (!compte) return compte.echec();
    // An unknown id, the owner and a revoked account all get the same refusal. The null test must
    // come first, since the next two dereference the account.
    if (!*compte || equipe::estProprietaire(**compte) || !vraiDe(**compte, "actif"))
      return Echec{Genre::Conflit, "Ce collaborateur n'est pas actif : réactivez-le avant de l'inviter."};
    auto invitation = ajouterInvitationStockee(magasin, **compte, base);
    if (!invitation) return invitation.echec();
    (*invitation)["message"] = "Nouvelle invitation 15 minutes générée pour " + texteDe(**compte, "nom_complet") +
                               " : code " + texteDe((*invitation)["invitation"], "code") + ".";
    return invitation;
  });
}

// A toggle, not a setter: calling it twice restores the first state, so a caller must not repeat
// it blindly after a success.
Resultat<json> basculerCollaborateur(Magasin& magasin, const std::string& idCompte, const std::string& auteur) {
  return magasin.enTransaction([&]() -> Resultat<json> {
    auto compte = magasin.lireDocument("comptes", idCompte);
    if (!compte) return compte.echec();
    if (!*compte) return Echec{Genre::Introuvable, "Compte introuvable sur cet appareil."};
    json modifie = **compte;
    // The owner cannot be revoked. This is a success with an empty message, and nothing is written
    // or journaled: callers recognise "no change" by that empty message.
    if (equipe::estProprietaire(modifie)) return json{{"message", ""}, {"compte", comptes::vuePublique(modifie)}};
    // Holds the state before the change and drives everything below: an active account gives true,
    // so actif becomes false and REVOCATION_COLLAB is journaled.
    const bool revoquer = vraiDe(modifie, "actif");
    modifie["actif"] = !revoquer;
    if (auto r = magasin.ecrireDocument("comptes", modifie); !r) return r.echec();
    const std::string identifiant = texteDe(modifie, "identifiant");
    auto entree = magasin.ajouterEntreeJournal(auteur, revoquer ? "REVOCATION_COLLAB" : "REACTIVATION_COLLAB",
                                               identifiant, texteDe(modifie, "role"));
    if (!entree) return entree.echec();
    return json{{"message", revoquer ? "Accès de " + identifiant + " révoqué immédiatement."
                                     : "Compte " + identifiant + " réactivé."},
                {"compte", comptes::vuePublique(modifie)}};
  });
}

Resultat<json> validerInvitation(Magasin& magasin, const std::string& saisie) {
  return magasin.enTransaction([&]() -> Resultat<json> {
    auto liste = lireInvitations(magasin);
    if (!liste) return liste.echec();
    // validerCode works on the list just read and returns the list to store; reading and writing
    // in one transaction keeps two validations from working on the same old list.
    const auto validation = equipe::validerCode(*liste, saisie, magasin.maintenantMs());
    if (!validation.ok) return Echec{Genre::ArgumentInvalide, validation.message};
    if (auto r = magasin.ecrireMeta(kCleInvitations, validation.liste); !r) return r.echec();
    // No author is passed in, so the entry is signed with the identifier carried by the
    // invitation.
    auto entree = magasin.ajouterEntreeJournal(texteDe(validation.invitation, "identifiant"), "INVITATION_VALIDEE",
                                               texteDe(validation.invitation, "code"), "15min_ok");
    if (!entree) return entree.echec();
    return json{{"message", validation.message}, {"invitations", validation.liste}};
  });
}

Resultat<json> construireInstantane(Magasin& magasin) {
  return magasin.enLecture([&]() -> Resultat<json> {
    // Read before the rest, so the number can never be ahead of the data: a server that later asks
    // for changes from it may get a record again but will not miss one.
    auto revision = magasin.revision();
    if (!revision) return revision.echec();
    auto structure = lireStructure(magasin);
    if (!structure) return structure.echec();
    // Accounts are taken as stored, without vuePublique, salt and hashes included: this result is
    // for the server and must not be passed to the interface.
    auto comptes = magasin.lireTable("comptes");
    if (!comptes) return comptes.echec();
    auto invitations = invitationsPourServeur(magasin);
    if (!invitations) return invitations.echec();
    json tables = json::object();
    for (const auto& module : modules::definitionsModules()) {
      auto fiches = magasin.lireTable(module.table);
      if (!fiches) return fiches.echec();
      // Training records are left out. A module with no other record still gets its key, with an
      // empty array.
      json retenues = json::array();
      for (auto& fiche : *fiches)
        if (!vraiDe(fiche, "est_formation")) retenues.push_back(std::move(fiche));
      tables[module.table] = std::move(retenues);
    }
    auto tombstones = magasin.lireTombstones();
    if (!tombstones) return tombstones.echec();
    // Only the most recent operations are sent, oldest first, which bounds the size of the
    // snapshot however long the history is.
    auto appliquees = magasin.operationsAppliqueesRecentes(wifi::kOperationsAppliqueesMax);
    if (!appliquees) return appliquees.echec();
    return json{{"app_nom", produit::kNomAffiche},
                {"app_version", produit::kVersion},
                {"identifiant_paquet", produit::kIdentifiantPaquet},
                {"structure", std::move(*structure)},
                {"comptes", std::move(*comptes)},
                {"invitations", std::move(*invitations)},
                {"tables", std::move(tables)},
                {"tombstones", std::move(*tombstones)},
                {"applied_op_uuids", std::move(*appliquees)},
                {"revision_magasin", *revision}};
  });
}

// Without a starting revision the server has nothing yet and gets the full snapshot. The reply
// then has another shape, with "tables" instead of "fiches".
Resultat<json> changementsPourServeur(Magasin& magasin, std::optional<std::int64_t> depuis, const json& visees) {
  if (!depuis) return construireInstantane(magasin);
  // The fallback below calls construireInstantane, which opens its own enLecture: that function
  // must accept nesting.
  return magasin.enLecture([&]() -> Resultat<json> {
    auto revision = magasin.revision();
    if (!revision) return revision.echec();
    // Une révision que le magasin n'a jamais atteinte : tout est renvoyé.
    if (*depuis > *revision) return construireInstantane(magasin);
    // With depuis equal to the current revision this list is empty and, without visees, the reply
    // holds just the revision and an empty "fiches".
    auto changements = magasin.changementsDepuis(*depuis);
    if (!changements) return changements.echec();
    // Records named by the caller are added even if unchanged and follow the same branches as real
    // changes. One that also changed is sent twice.
    for (const auto& v : visees) changements->push_back({texteDe(v, "table"), texteDe(v, "id")});
    // The other keys appear only when a change calls for them, so an absent "comptes" or
    // "structure" means nothing to report, not an empty value.
    json resultat = {{"revision_magasin", *revision}, {"fiches", json::array()}};
    for (const auto& [table, id] : *changements) {
      if (table == "comptes") {
        auto compte = magasin.lireDocument(table, id);
        if (!compte) return compte.echec();
        // An account that no longer exists adds nothing here. The first push_back turns the
        // missing key into an array.
        if (*compte) resultat["comptes"].push_back(std::move(**compte));
      } else if (table == "parametres") {
        // Whatever parameter changed, the whole structure is read again; several changes simply
        // overwrite the key with the same value.
        auto structure = lireStructure(magasin);
        if (!structure) return structure.echec();
        resultat["structure"] = std::move(*structure);
      } else if (table == "meta" && id == kCleInvitations) {
        auto invitations = invitationsPourServeur(magasin);
        if (!invitations) return invitations.echec();
        resultat["invitations"] = std::move(*invitations);
      } else if (table == "meta") {
        // Every meta key other than the invitations leads here, and the full tombstone list is
        // sent rather than a difference.
        auto tombstones = magasin.lireTombstones();
        if (!tombstones) return tombstones.echec();
        resultat["tombstones"] = std::move(*tombstones);
      } else if (magasin::estTableModule(table)) {
        // Reads the present state, not the one at the time of the change: a record created and
        // then deleted gives entries that both lack "record".
        auto fiche = magasin.lireDocument(table, id);
        if (!fiche) return fiche.echec();
        json entree = {{"table", table}, {"id", id}};
        // Une fiche d'entraînement ne sort pas de l'appareil principal : absente pour le serveur.
        if (*fiche && !vraiDe(**fiche, "est_formation")) entree["record"] = std::move(**fiche);
        // The entry is sent even without "record"; that absence is how the server learns that the
        // record is gone or must not be shown.
        resultat["fiches"].push_back(std::move(entree));
      }
    }
    return resultat;
  });
}

}  // namespace natavia::equipe_magasin
