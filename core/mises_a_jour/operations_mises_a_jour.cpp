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

}  // namespace

json opComparerVersions(const json& a) { return comparerVersions(arg::texte(a, "a"), arg::texte(a, "b")); }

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

json opControlerManifeste(const json& a) {
  const auto c = controlerManifeste(arg::membre(a, "manifeste"));
  if (!c.aVerifier) return {{"valide", false}, {"raison", c.raison}};
  return {{"valide", true}, {"texteSigne", c.aVerifier->texteSigne}, {"empreinte", c.aVerifier->empreinte}};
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

}  // namespace natavia::maj
