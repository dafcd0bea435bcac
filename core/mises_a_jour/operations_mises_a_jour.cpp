#include "core/mises_a_jour/operations_mises_a_jour.h"

#include "core/api/arguments.h"
#include "core/mises_a_jour/manifeste.h"
#include "core/mises_a_jour/nouveautes.h"
#include "core/mises_a_jour/rappel.h"
#include "core/mises_a_jour/versions.h"
#include "core/produit/constantes.h"

namespace natavia::maj {

namespace {

using json = nlohmann::json;
namespace arg = noyau::arguments;

json enJson(const Lecture& l) { return {{"valeur", l.valeur}, {"ecritures", l.ecritures}}; }

std::string slug() { return slugProduit(produit::kIdentifiantPaquet, produit::kPrefixeEditeur); }

json opAdressesManifeste(const json& a) { return adressesManifeste(arg::texte(a, "site"), slug(), produit::kVersion); }

// Un manifeste lu date la dernière vérification ; sinon la cause de l'échec est dite.
json opLireManifeste(const json& a) {
  const int status = static_cast<int>(arg::nombre(a, "status"));
  auto m = lireManifeste(status, arg::texte(a, "body"));
  if (!m)
    return {{"manifeste", nullptr},
            {"cause", causeSansManifeste(status, arg::texte(a, "body"), arg::texte(a, "error"))},
            {"ecritures", json::object()}};
  return {{"manifeste", std::move(*m)},
          {"ecritures", {{kCleDerniereVerification, std::to_string(arg::instant(a, "maintenantMs"))}}}};
}

json opBilanVerification(const json& a) {
  return bilanVerification(arg::membre(a, "manifeste"), arg::membre(a, "controle"), produit::kVersion,
                           arg::texte(a, "cause"));
}

json opPreparationInstallation(const json& a) {
  json p = preparationInstallation(arg::membre(a, "manifeste"), slug());
  p["etapes"] = {{"copie", "Copie de sauvegarde locale préventive de toutes vos données…"},
                 {"telechargement", "Téléchargement sécurisé de la mise à jour…"},
                 {"enCours", "Téléchargement en cours ({p} %)…"},
                 {"signatureInvalide", "Signature du manifeste invalide."},
                 {"echec", "Échec de la mise à jour Windows : "},
                 {"verification", "Vérification ponctuelle auprès de ORVANE en cours…"}};
  return p;
}

json opRappelMiseAJour(const json& a) {
  const json& preferences = arg::membre(a, "preferences");
  json r = enJson(rappelMiseAJourDu(preferences, arg::instant(a, "maintenantMs")));
  r["dateDerniereVerification"] = dateDerniereVerification(preferences, arg::decalageMinutes(a));
  return r;
}

json opNouvelleVersion(const json& a) {
  return enJson(versionNouvellementInstallee(arg::membre(a, "preferences"), produit::kVersion));
}

json opAcquitterNouvelleVersion(const json&) { return acquitterNouvelleVersion(produit::kVersion); }

json opJournalNouveautes(const json& a) { return journalNouveautes(arg::texte(a, "filtre", "Tout")); }

}  // namespace

// Opérations des mises à jour, réunies aux autres par core/api/operations.cpp (lecture des
// arguments et refus communs décrits là).
//
// | Opération          | Arguments | Résultat                                               |
// |--------------------|-----------|--------------------------------------------------------|
// | adresses_manifeste | {site}    | les deux adresses du manifeste |
// | lire_manifeste     | {status, body, error?, maintenantMs} | {manifeste (objet), ecritures : date de la dernière vérification} ou {manifeste:null, cause (certificat, réseau, taille, statut HTTP, corps illisible), ecritures:{}} |
// | bilan_verification | {manifeste|null, controle?:{valide, raison}, cause?} | {aControler:true} ou {ok, miseAJourDisponible, versionActuelle, derniereVersion?, manifeste?, message} |
// | preparation_installation | {manifeste} | {empreinte, nomFichier, url, version, libelleVersion ("v2.10.0"), etapes: textes de progression} |
// | rappel_mise_a_jour | {preferences, maintenantMs, decalageMinutes?} | {valeur: rappel dû, ecritures, dateDerniereVerification|null} |
// | nouvelle_version   | {preferences} | {valeur: version à saluer|null, ecritures} |
// | acquitter_nouvelle_version | — | écritures des préférences |
// | journal_nouveautes | {filtre?} | {garantie, filtres, filtre, versions:[{version, titre, ouvert, badge, resume, changements}]} |
const noyau::TableOperations& operationsMisesAJour() {
  static const noyau::TableOperations table = {
      {"adresses_manifeste", opAdressesManifeste},
      {"lire_manifeste", opLireManifeste},
      {"bilan_verification", opBilanVerification},
      {"preparation_installation", opPreparationInstallation},
      {"rappel_mise_a_jour", opRappelMiseAJour},
      {"nouvelle_version", opNouvelleVersion},
      {"acquitter_nouvelle_version", opAcquitterNouvelleVersion},
      {"journal_nouveautes", opJournalNouveautes},
  };
  return table;
}

}  // namespace natavia::maj
