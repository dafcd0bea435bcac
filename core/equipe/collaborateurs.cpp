/*
 * Checks the form for a new collaborator, builds the account to store, and turns the account list
 * into table rows. The form check has to come first and its normalised copy has to be passed on,
 * because the account builder tests nothing it receives. No state is kept here: the id, the hashes
 * and the creation date come from the caller.
 */
#include "core/equipe/collaborateurs.h"
#include "core/lecture/membres.h"

#include "core/equipe/roles.h"
#include "core/navigation/saisie.h"

namespace natavia::equipe {

namespace {

using lecture::texteDe;
using lecture::vraiDe;

using json = nlohmann::json;

json badge(const char* texte, const char* couleur) { return {{"texte", texte}, {"couleur", couleur}}; }

}  // namespace

ControleCollaborateur controlerCollaborateur(const SaisieCollaborateur& saisie, const json& comptes) {
  ControleCollaborateur controle;
  controle.normalisee = saisie;
  // Cleaning comes before the tests, so a name made only of spaces counts as empty, and " Awa " is
  // compared as "awa". The password and PIN stay exactly as typed.
  controle.normalisee.nomComplet = texte::rogner(saisie.nomComplet);
  controle.normalisee.identifiant = texte::enMinuscules(texte::rogner(saisie.identifiant));
  controle.normalisee.telephoneWhatsapp = texte::rogner(saisie.telephoneWhatsapp);
  if (controle.normalisee.nomComplet.empty() || controle.normalisee.identifiant.empty() ||
      texte::nombreCaracteres(saisie.motDePasse) < 6 || !navigation::estPinComplet(saisie.pin)) {
    controle.message = kMessageSaisieCollaborateur;
    return controle;
  }
  // The role is matched exactly, with no trimming or lowercasing: "Lecteur" is refused, and so is
  // "proprietaire".
  if (saisie.role != "gestionnaire" && saisie.role != "operateur" && saisie.role != "lecteur") {
    controle.message = "Rôle de collaborateur inconnu : choisissez Gestionnaire, Opérateur ou Lecteur.";
    return controle;
  }
  // Stored identifiers are lowercased as well, so an existing "Awa" blocks a new "awa". This
  // refusal alone switches the kind to Conflit; the earlier ones keep the default
  // ArgumentInvalide.
  if (comptes.is_array())
    for (const auto& compte : comptes)
      if (texte::enMinuscules(texteDe(compte, "identifiant")) == controle.normalisee.identifiant) {
        controle.message = kMessageIdentifiantExistant;
        controle.genre = Genre::Conflit;
        return controle;
      }
  return controle;
}

json compteCollaborateur(const SaisieCollaborateur& n, const std::string& id, const std::string& sel,
                         const std::string& empreintePin, const std::string& empreinteMotDePasse,
                         const std::string& creeLe) {
  // The plain password and PIN are present in `n` but stay out of the account, which holds only
  // their hashes. The display name starts as the identifier, not as the full name.
  return {{"id", id},
          {"identifiant", n.identifiant},
          {"nom_affiche", n.identifiant},
          {"nom_complet", n.nomComplet},
          {"role", n.role},
          {"sel_hex", sel},
          {"pin_hash_hex", empreintePin},
          {"mot_de_passe_hash_hex", empreinteMotDePasse},
          {"actif", true},
          {"premier_acces", true},
          {"telephone_whatsapp", n.telephoneWhatsapp},
          {"cree_le", creeLe}};
}

bool estProprietaire(const json& compte) { return texteDe(compte, "role") == "proprietaire"; }

json lignesComptes(const json& comptes) {
  json lignes = json::array();
  if (!comptes.is_array()) return lignes;
  for (const auto& compte : comptes) {
    const bool proprietaire = estProprietaire(compte);
    const bool actif = vraiDe(compte, "actif");
    json actions = json::array();
    // The owner's row keeps an empty action list, so the table never offers to revoke that
    // account. An active collaborator gets "inviter" then "revoquer"; a revoked one gets only
    // "reactiver".
    if (!proprietaire) {
      if (actif) actions.push_back("inviter");
      actions.push_back(actif ? "revoquer" : "reactiver");
    }
    lignes.push_back({{"id", texteDe(compte, "id")},
                      {"identifiant", texteDe(compte, "identifiant")},
                      {"nom", texteDe(compte, "nom_complet")},
                      {"role", libelleRole(texteDe(compte, "role"))},
                      {"premierAcces", proprietaire                      ? badge("—", "neutre")
                                       : vraiDe(compte, "premier_acces") ? badge("À personnaliser", "orange")
                                                                         : badge("Personnalisé", "vert")},
                      {"statut", actif ? badge("Actif", "vert") : badge("Révoqué", "rouge")},
                      {"proprietaire", proprietaire},
                      {"actions", std::move(actions)}});
  }
  return lignes;
}

}  // namespace natavia::equipe
