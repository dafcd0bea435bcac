#include "core/formation/operations_formation.h"

#include "core/aide/aide.h"
#include "core/api/arguments.h"
#include "core/documents/titre_officiel.h"
#include "core/echec/echec.h"
#include "core/fiches/fiche.h"
#include "core/fiches/nom_magasin.h"
#include "core/formation/ecran_formation.h"
#include "core/formation/questions.h"
#include "core/formation/resultats.h"
#include "core/mises_a_jour/manifeste.h"
#include "core/mises_a_jour/nouveautes.h"
#include "core/mises_a_jour/rappel.h"
#include "core/mises_a_jour/versions.h"
#include "core/modules/modules.h"
#include "core/produit/constantes.h"
#include "core/temps/instants.h"

namespace natavia::formation {

namespace {

using json = nlohmann::json;
namespace arg = noyau::arguments;

std::string orientation(const json& a) {
  return arg::texte(a, "orientation") == "landscape" ? "landscape" : "portrait";
}

json enJson(const maj::Lecture& l) { return {{"valeur", l.valeur}, {"ecritures", l.ecritures}}; }

std::string slug() { return maj::slugProduit(produit::kIdentifiantPaquet, produit::kPrefixeEditeur); }

}  // namespace

json opEcranFormation(const json& a) {
  return ecranFormation(arg::texte(a, "apprenant"), arg::membre(a, "resultats"), arg::membre(a, "compteurs"));
}

json opQuizModule(const json& a) { return quizModule(arg::module(a)); }

json opQuestionsModule(const json& a) { return questionsEnJson(questionsModule(arg::module(a))); }

json opCorrigerEvaluation(const json& a) {
  const auto& m = arg::module(a);
  const auto maintenant = arg::maintenant(a);
  const std::string apprenant = arg::texte(a, "apprenant");
  const Correction c =
      corrigerEvaluation(m, arg::membre(a, "reponses"), resultatDe(arg::membre(a, "resultats"), apprenant, m.id),
                         apprenant, modules::dateDuJour(maintenant), maintenant.ms);
  return {{"complete", c.complete}, {"bonnes", c.bonnes}, {"note", c.note}, {"fiche", c.fiche}, {"message", c.message}};
}

// Magasin du navigateur d'un appareil secondaire : il ne garde que l'entraînement.
json opMagasinEntrainement(const json&) {
  json tables = json::array();
  for (const auto& m : modules::definitionsModules()) tables.push_back(m.table);
  tables.push_back("formation");
  return {{"nom", fiches::nomMagasin(produit::kIdentifiantPaquet)}, {"version", 1}, {"tables", std::move(tables)}};
}

// Fiche d'exercice à écrire dans ce magasin, aux règles de l'enregistrement natif (sans journal).
json opFicheEntrainement(const json& a) {
  const json& stockee = arg::membre(a, "stockee");
  const json& fiche = arg::objet(a, "fiche");
  const auto id = fiches::texteNonVide(fiche, "id");
  if (!id) throw Echec{Genre::ArgumentInvalide, "Argument « fiche » : identifiant attendu (id)."};
  const std::string op = fiches::texteNonVide(fiche, "op_uuid").value_or(arg::texte(a, "opNeuf"));
  if (op.empty()) throw Echec{Genre::ArgumentInvalide, "Argument « opNeuf » : identifiant d'opération attendu."};
  if (fiches::estRejeu(stockee, op)) return stockee;
  if (auto r = fiches::controlerMelangeFormation(stockee, true); !r) throw r.echec();
  return fiches::construireFiche(stockee, fiche, *id, op, temps::isoDepuisMs(arg::instant(a, "maintenant")), true);
}

json opDocumentEvaluation(const json& a) {
  return documentEvaluation(arg::module(a), arg::booleen(a, "corrige"), arg::texte(a, "apprenant"),
                            arg::membre(a, "resultats"), modules::dateDuJour(arg::maintenant(a)),
                            arg::membre(a, "structure"), orientation(a));
}

// Dates absentes : aujourd'hui. Diplôme : dates du jour et "DIPL-NVA-<4 chiffres>" à chaque ouverture.
json opOptionsTitre(const json& a) {
  json titre = arg::membre(a, "titre");
  if (!titre.is_object()) throw Echec{Genre::ArgumentInvalide, "Le titre doit être un objet (titre)."};
  const auto maintenant = arg::maintenant(a);
  const std::string aujourdhui = modules::dateDuJour(maintenant);
  const bool diplome = titre.value("typeTitre", "") == "diplome";
  for (const char* cle : {"dateReussite", "dateDelivrance"})
    if (diplome || !titre.contains(cle) || !titre[cle].is_string() || titre[cle].get<std::string>().empty())
      titre[cle] = aujourdhui;
  if (diplome) {
    titre["reference"] = std::string("DIPL-") + produit::kAbreviation + "-" + quatreDerniersChiffres(maintenant.ms);
  }
  titre["orientation"] = orientation(a);
  json options = documents::optionsTitre(titre);
  options["nomFichier"] =
      documents::nomFichierTitre(diplome ? "diplome" : "certificat", options["reference"].get<std::string>());
  return options;
}

json opEcranAide(const json& a) { return aide::ecranAide(!arg::booleen(a, "secondaire")); }

json opDocumentGuide(const json& a) {
  return aide::documentGuide(orientation(a), arg::membre(a, "structure"), modules::dateDuJour(arg::maintenant(a)));
}

json opComparerVersions(const json& a) { return maj::comparerVersions(arg::texte(a, "a"), arg::texte(a, "b")); }

json opAdressesManifeste(const json& a) {
  return maj::adressesManifeste(arg::texte(a, "site"), slug(), produit::kVersion);
}

// Un manifeste lu date la dernière vérification ; sinon la cause de l'échec est dite.
json opLireManifeste(const json& a) {
  const int status = static_cast<int>(arg::nombre(a, "status"));
  auto m = maj::lireManifeste(status, arg::texte(a, "body"));
  if (!m)
    return {{"manifeste", nullptr},
            {"cause", maj::causeSansManifeste(status, arg::texte(a, "body"), arg::texte(a, "error"))},
            {"ecritures", json::object()}};
  return {{"manifeste", std::move(*m)},
          {"ecritures", {{maj::kCleDerniereVerification, std::to_string(arg::instant(a, "maintenantMs"))}}}};
}

json opControlerManifeste(const json& a) {
  const auto c = maj::controlerManifeste(arg::membre(a, "manifeste"));
  if (!c.aVerifier) return {{"valide", false}, {"raison", c.raison}};
  return {{"valide", true}, {"texteSigne", c.aVerifier->texteSigne}, {"empreinte", c.aVerifier->empreinte}};
}

json opBilanVerification(const json& a) {
  return maj::bilanVerification(arg::membre(a, "manifeste"), arg::membre(a, "controle"), produit::kVersion,
                                arg::texte(a, "cause"));
}

json opPreparationInstallation(const json& a) {
  json p = maj::preparationInstallation(arg::membre(a, "manifeste"), slug());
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
  json r = enJson(maj::rappelMiseAJourDu(preferences, arg::instant(a, "maintenantMs")));
  r["dateDerniereVerification"] = maj::dateDerniereVerification(preferences, arg::decalageMinutes(a));
  return r;
}

json opNouvelleVersion(const json& a) {
  return enJson(maj::versionNouvellementInstallee(arg::membre(a, "preferences"), produit::kVersion));
}

json opAcquitterNouvelleVersion(const json&) { return maj::acquitterNouvelleVersion(produit::kVersion); }

json opJournalNouveautes(const json& a) { return maj::journalNouveautes(arg::texte(a, "filtre", "Tout")); }

json opAPropos(const json&) {
  std::string chiffres;
  for (char c : std::string(produit::kNumeroSupport))
    if (c >= '0' && c <= '9') chiffres += c;
  return {{"nom", produit::kNomAffiche},
          {"version", produit::kVersion},
          {"ligneVersion", std::string("Version ") + produit::kVersion},
          {"finalite", produit::kFinalite},
          {"editeur", produit::kEmetteurNom},
          {"slogan", produit::kEmetteurSlogan},
          {"support", produit::kNumeroSupport},
          {"whatsapp", "https://" + std::string(produit::kHoteWhatsApp) + "/" + chiffres},
          {"site", std::string("https://www.") + produit::kHoteSiteEditeur}};
}

}  // namespace natavia::formation
