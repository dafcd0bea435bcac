// Sauvegarde chiffrée et restauration, réservées aux rôles qui gèrent les paramètres.
// La phrase secrète ne sort jamais d'ici : ni journal, ni stockage, ni réponse.
#include "core/produit/constantes.h"
#include "core/produit/dossier.h"
#include "core/sauvegarde/charge.h"
#include "host/commandes_donnees/acces.h"
#include "host/commandes_donnees/commandes_donnees.h"
#include "host/fichiers/enregistrement.h"
#include "host/plateforme.h"
#include "store/chiffrement_sauvegarde.h"

namespace natavia::hote {

namespace {

Resultat<Utilisateur> gestionnaireParametres(Contexte& contexte) {
  auto u = utilisateurConnecte(contexte);
  if (!u) return u.echec();
  if (auto refus = equipe::refusDuRole(u->droits, equipe::Action::modifierParametres)) return *refus;
  return u;
}

}  // namespace

json resultatEnregistrement(const Resultat<std::filesystem::path>& fichier, const std::string& messageSucces) {
  if (!fichier) return {{"enregistre", false}, {"message", "Échec d'enregistrement Windows : " + fichier.erreur()}};
  const std::string chemin = texteUtf8(*fichier);
  return {{"enregistre", true}, {"chemin", chemin}, {"message", messageSucces + "Fichier enregistré dans : " + chemin}};
}

Reponse exporterSauvegarde(Contexte& contexte, const json& a) {
  const std::string& phrase = a.at("phrase").get_ref<const std::string&>();
  if (!sauvegarde::phraseAcceptee(phrase)) return Echec{Genre::ArgumentInvalide, sauvegarde::kPhraseCourte};
  auto u = gestionnaireParametres(contexte);
  if (!u) return u.echec();
  auto& magasin = *contexte.magasin;
  auto instantane = magasin.instantaneSauvegarde();
  if (!instantane) return instantane.echec();
  const std::int64_t ms = magasin.maintenantMs();
  const std::string charge = sauvegarde::texteCharge(produit::kIdentifiantPaquet, magasin::isoDepuisMs(ms),
                                                     a.at("structure"), instantane->tables, instantane->tete);
  auto enveloppe = magasin::chiffrerSauvegarde(charge, phrase);
  if (!enveloppe) return Echec{Genre::Interne, sauvegarde::kEchecExport};
  const auto fichier =
      enregistrerOctets(contexte.dossiers.documents, produit::nomDossierApplication(produit::kNomAffiche),
                        sauvegarde::nomFichierSauvegarde(ms), *enveloppe, false);
  return resultatEnregistrement(fichier, sauvegarde::messageExport());
}

Reponse restaurerSauvegarde(Contexte& contexte, const json& a) {
  const std::string& phrase = a.at("phrase").get_ref<const std::string&>();
  if (!sauvegarde::phraseAcceptee(phrase)) return Echec{Genre::ArgumentInvalide, sauvegarde::kPhraseCourte};
  auto u = gestionnaireParametres(contexte);
  if (!u) return u.echec();
  // Tout est déchiffré et contrôlé avant la première écriture.
  auto charge = magasin::dechiffrerSauvegarde(a.at("contenu").get_ref<const std::string&>(), phrase);
  if (!charge) return Echec{Genre::ArgumentInvalide, sauvegarde::kRestaurationRefusee};
  auto plan = sauvegarde::planRestauration(std::move(*charge));
  if (!plan) return Echec{Genre::ArgumentInvalide, sauvegarde::kRestaurationRefusee};
  auto restauree = contexte.magasin->restaurerSauvegarde(*plan, u->identifiant);
  if (!restauree) return Echec{restauree.echec().genre, sauvegarde::kRestaurationRefusee, restauree.echec().cause};
  json resultat = std::move(*restauree);
  resultat["message"] = sauvegarde::messageRestauration(*plan);
  return resultat;
}

}  // namespace natavia::hote
