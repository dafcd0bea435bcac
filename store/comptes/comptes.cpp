/*
 * Creates the owner account, checks PIN codes and decides which account is current when the
 * application starts. Accounts are JSON documents in the "comptes" table, holding a salt and a PIN
 * hash; the session holds just an account id. creerProprietaire and deverrouiller open the session
 * as their last step before returning, and both answer through vuePublique, which strips the
 * secrets. etatSession and compteConnecte resolve the id against the stored accounts on each call.
 */
#include "store/comptes/comptes.h"

#include "core/lecture/membres.h"
#include "core/navigation/saisie.h"
#include "core/navigation/verrouillage.h"
#include "core/structure/structure.h"
#include "core/texte/secrets.h"
#include "crypto/aleatoire.h"
#include "crypto/derivation.h"

namespace natavia::comptes {

namespace {

using lecture::texteDe;
using navigation::estActif;

// Keeps a failed read apart from an empty table, so that a storage error is never taken for a
// first start.
Resultat<bool> aucunCompte(Magasin& magasin) {
  auto comptes = magasin.lireTable("comptes");
  if (!comptes) return comptes.echec();
  return comptes->empty();
}

constexpr const char* kProprietaireExistant =
    "Un compte Propriétaire existe déjà sur cet appareil : déverrouillez l'application avec votre code PIN.";

}  // namespace

// Works on a copy, so the caller's account keeps its secrets; a value that is not an object comes
// back unchanged.
json vuePublique(const json& compte) {
  json vue = compte;
  if (vue.is_object()) {
    for (const char* secret : {"sel_hex", "pin_hash_hex", "mot_de_passe_hash_hex"}) vue.erase(secret);
  }
  return vue;
}

json vuesPubliques(const json& comptes) {
  json vues = json::array();
  for (const auto& compte : comptes) vues.push_back(vuePublique(compte));
  return vues;
}

// Three outcomes. Without accounts, the state keeps its default values; a session id that matches
// an active account makes it current without locking; otherwise the first account is shown,
// locked, with kRaisonDemarrage. The accounts are placed in the state whole, salt and hashes
// included.
EtatSession deciderDemarrage(const json& comptes, const std::optional<std::string>& idSession) {
  EtatSession etat;
  etat.comptes = comptes.is_array() ? comptes : json::array();
  if (etat.comptes.empty()) return etat;
  if (idSession) {
    for (const auto& compte : etat.comptes) {
      if (texteDe(compte, "id") == *idSession && estActif(compte)) {
        etat.compteCourant = compte;
        return etat;
      }
    }
  }
  etat.compteCourant = etat.comptes.front();
  etat.verrouille = true;
  etat.raison = kRaisonDemarrage;
  return etat;
}

Resultat<EtatSession> etatSession(Magasin& magasin, const Session& session) {
  auto comptes = magasin.lireTable("comptes");
  if (!comptes) return comptes.echec();
  return deciderDemarrage(*comptes, session.idCompte());
}

// A failure means the read went wrong; an empty optional means no session, a deleted account or an
// inactive one. As the document is read again on each call, deactivating an account takes effect
// at the next one.
Resultat<std::optional<json>> compteConnecte(Magasin& magasin, const Session& session) {
  auto id = session.idCompte();
  if (!id) return std::optional<json>{};
  auto compte = magasin.lireDocument("comptes", *id);
  if (!compte) return compte.echec();
  if (!*compte || !estActif(**compte)) return std::optional<json>{};
  return compte;
}

// Cheap checks come first, then the key derivation, then the writes. The derivation stays outside
// the transaction so that its duration does not hold it open.
Resultat<json> creerProprietaire(Magasin& magasin, Session& session, const std::string& identifiantSaisi,
                                 const std::string& pin, const json& structure) {
  const std::string identifiant = navigation::rogner(identifiantSaisi);
  if (identifiant.empty()) return Echec{Genre::ArgumentInvalide, "L'identifiant Propriétaire est obligatoire."};
  if (!navigation::estPinComplet(pin))
    return Echec{Genre::ArgumentInvalide, "Le code PIN doit comporter exactement 6 chiffres."};
  if (!structure.is_object()) return Echec{Genre::ArgumentInvalide, "L'identité de l'organisation doit être un objet."};
  // Contrôle avant la dérivation (longue), puis de nouveau dans la transaction.
  auto vide = aucunCompte(magasin);
  if (!vide) return vide.echec();
  if (!*vide) return Echec{Genre::Conflit, kProprietaireExistant};

  auto sel = crypto::genererSelHex();
  auto id = magasin.nouvelUuid();
  if (!sel || !id) return Echec{Genre::Interne, "Source aléatoire du système indisponible : compte non créé."};
  auto empreinte = crypto::deriverEmpreinte(pin, *sel);
  if (!empreinte) return Echec{Genre::Interne, "Dérivation du code PIN impossible : compte non créé."};

  // The signatory's name serves as full name when there is one, otherwise the identifier does.
  const std::string signataire = texteDe(structure, "signataireNom");
  json compte = {{"id", *id},
                 {"identifiant", identifiant},
                 {"nom_affiche", identifiant},
                 {"nom_complet", signataire.empty() ? identifiant : signataire},
                 {"role", "proprietaire"},
                 {"sel_hex", *sel},
                 {"pin_hash_hex", *empreinte},
                 {"actif", true},
                 {"cree_le", magasin.maintenantIso()}};
  // The journal takes the name from the merged structure, while the structure is stored below as
  // it was received.
  const std::string nomOrganisme = texteDe(structure::fusionnerStructure(structure), "nomOrganisme");

  // Account, structure and journal entry are written in one transaction. The table is checked
  // again inside it, because another call may have created an owner during the derivation; that
  // case ends in the same Conflit as above.
  auto creation = magasin.enTransaction([&]() -> Resultat<json> {
    auto encoreVide = aucunCompte(magasin);
    if (!encoreVide) return encoreVide.echec();
    if (!*encoreVide) return Echec{Genre::Conflit, kProprietaireExistant};
    if (auto r = magasin.ecrireDocument("comptes", compte); !r) return r.echec();
    if (auto r = magasin.ecrireParametre("structure", structure); !r) return r.echec();
    auto entree = magasin.ajouterEntreeJournal(identifiant, "INITIALISATION", "appareil_maitre", nomOrganisme);
    if (!entree) return entree.echec();
    return compte;
  });
  if (!creation) return creation.echec();
  // Reached only after the transaction has succeeded, so the session cannot name an account that
  // was not written.
  session.ouvrir(*id);
  return vuePublique(compte);
}

// Returns the complete account, secrets included; deverrouiller filters it before handing it on.
Resultat<json> verifierPin(const json& comptes, const std::string& identifiant, const std::string& pin) {
  // Mêmes contrôles, dans le même ordre, que ceux que l'écran fait avant de dériver.
  const auto controle = navigation::controlerSaisie(comptes, identifiant, pin);
  if (!controle.message.empty()) return Echec{controle.genre, controle.message};
  auto empreinte = crypto::deriverEmpreinte(pin, texteDe(controle.compte, "sel_hex"));
  // A failed derivation and a wrong PIN give the same refusal. The comparison takes constant time,
  // so its duration does not tell how much of the hash matched.
  if (!empreinte || !texte::egauxEnTempsConstant(*empreinte, texteDe(controle.compte, "pin_hash_hex"))) {
    return Echec{Genre::IdentificationRefusee, navigation::kMessagePinIncorrect};
  }
  return controle.compte;
}

Resultat<json> deverrouiller(Magasin& magasin, Session& session, const std::string& identifiant,
                             const std::string& pin) {
  auto comptes = magasin.lireTable("comptes");
  if (!comptes) return comptes.echec();
  auto compte = verifierPin(*comptes, identifiant, pin);
  if (!compte) return compte;
  // The id comes from the account that passed the check, not from the identifier typed in.
  session.ouvrir(texteDe(*compte, "id"));
  return vuePublique(*compte);
}

}  // namespace natavia::comptes
