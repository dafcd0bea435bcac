// Équipe de l'appareil principal : collaborateurs, invitations (sous la clé
// `invitations_equipe` de `meta`) et instantané envoyé au serveur Wi-Fi. Chaque
// action d'équipe est journalisée dans la même transaction que son écriture.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/echec/resultat.h"
#include "core/equipe/collaborateurs.h"
#include "store/magasin.h"

namespace natavia::equipe_magasin {

using json = nlohmann::json;
using magasin::Magasin;

inline constexpr const char* kCleInvitations = "invitations_equipe";

Resultat<json> lireInvitations(Magasin& magasin);

// Compte, liste d'invitations et entrée AJOUT_COLLABORATEUR en une seule transaction ;
// l'identifiant est contrôlé de nouveau dedans, contre un double appui.
// Rend {message, compte (vue publique), invitation, invitations}.
Resultat<json> creerCollaborateur(Magasin& magasin, const equipe::SaisieCollaborateur& saisie, const std::string& base,
                                  const std::string& auteur);

// Nouvelle invitation pour un collaborateur actif (non journalisée). Rend {message, invitation, invitations}.
Resultat<json> inviterCollaborateur(Magasin& magasin, const std::string& idCompte, const std::string& base);

// Révoque ou réactive (jamais le Propriétaire), avec REVOCATION_COLLAB ou REACTIVATION_COLLAB.
// Rend {message, compte (vue publique)}.
Resultat<json> basculerCollaborateur(Magasin& magasin, const std::string& idCompte, const std::string& auteur);

// « Valider l'invitation » : codes consommés et INVITATION_VALIDEE. Rend {message, invitations}.
Resultat<json> validerInvitation(Magasin& magasin, const std::string& saisie);

// Instantané complet pour le serveur Wi-Fi (comptes avec leurs empreintes, tables hors
// formation), lu dans un seul instantané du magasin avec sa révision (`revision_magasin`).
Resultat<json> construireInstantane(Magasin& magasin);

// Pour la copie du serveur (core/wifi/copie.h) : l'instantané complet quand `depuis` est
// absent, sinon ce qui a changé au magasin depuis cette révision — fiches (sans `record`
// quand elles n'y sont plus), comptes, identité, invitations, tombstones — plus les fiches
// `visees` ({table, id}), relues même inchangées.
Resultat<json> changementsPourServeur(Magasin& magasin, std::optional<std::int64_t> depuis, const json& visees);

}  // namespace natavia::equipe_magasin
