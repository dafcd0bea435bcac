#include "core/activite/operations_activite.h"

#include "core/activite/activite.h"
#include "core/activite/district.h"
#include "core/activite/graphiques_activite.h"
#include "core/activite/indicateurs_mensuels.h"
#include "core/activite/rapport_mensuel.h"
#include "core/api/arguments.h"
#include "core/csv/base64.h"
#include "core/echec/echec.h"
#include "core/modules/modules.h"
#include "core/modules/regles_auto.h"

namespace natavia::activite {

namespace {

using json = nlohmann::json;
namespace arg = noyau::arguments;

// The current month and the 23 before it.
constexpr int kMoisProposes = 24;

// The content travels inside the JSON reply, and base64 lets it pass whatever bytes it holds.
json fichier(const std::string& nom, const char* type, const std::string& contenu) {
  return {{"nomFichier", nom}, {"typeMime", type}, {"contenuBase64", csv::versBase64(contenu)}};
}

json opActiviteMensuelle(const json& a) {
  const json& tables = arg::objet(a, "tables");
  // The request is read from the whole argument object, beside the tables and not inside them.
  return activiteMensuelle(tables, lireDemandeActivite(a));
}

json opClesActivite(const json&) {
  json cles = json::object();
  // Same function as the one used by the count, so the keys announced here are those it will read.
  for (const auto& m : modules::definitionsModules()) cles[m.id] = clesActivite(m.id);
  return cles;
}

json opIndicateursMensuels(const json&) {
  json rubriques = json::array();
  // Grouped by module, in catalogue order within each; a module without indicators would still
  // appear, with an empty list.
  for (const auto& m : modules::definitionsModules()) {
    json indicateurs = json::array();
    for (const auto& i : indicateursMensuels())
      if (i.moduleId == m.id)
        indicateurs.push_back(
            {{"code", i.code}, {"libelle", i.libelle}, {"definition", i.definition}, {"estMontant", i.estMontant}});
    rubriques.push_back({{"moduleId", m.id}, {"rubrique", m.nom}, {"indicateurs", std::move(indicateurs)}});
  }
  return rubriques;
}

// Les derniers mois, du plus récent au plus ancien ; le mois écoulé proposé d'abord.
json opMoisRapport(const json& a) {
  const modules::Maintenant maintenant = arg::maintenant(a);
  const Mois courant{maintenant.annee, maintenant.mois};
  json mois = json::array();
  // From January 2026, k = 0 gives 2026-01 marked as in progress, k = 1 gives 2025-12, and k = 23
  // ends at 2024-02. The default below is then 2025-12, the last complete month.
  for (int k = 0; k < kMoisProposes; ++k) {
    const Mois m = moisDecale(courant, -k);
    mois.push_back({{"cle", cleMois(m)}, {"libelle", libelleMois(m) + (k == 0 ? " (en cours)" : "")}});
  }
  return {{"mois", std::move(mois)},
          {"courant", cleMois(courant)},
          {"jour", maintenant.jour},
          {"defaut", cleMois(moisDecale(courant, -1))}};
}

json opGraphiquesActivite(const json& a) {
  documents::CadreGraphique cadre;
  const json& c = arg::objet(a, "cadre");
  // The structure's own values serve as fallback, so a caller may give only some of the
  // dimensions.
  cadre.largeur = arg::nombre(c, "largeur", cadre.largeur);
  cadre.hauteur = arg::nombre(c, "hauteur", cadre.hauteur);
  cadre.taillePolice = arg::nombre(c, "taillePolice", cadre.taillePolice);
  // The limits themselves are accepted. Checking here stops an unusable box before any geometry is
  // computed.
  if (cadre.largeur < 120 || cadre.largeur > 4000 || cadre.hauteur < 60 || cadre.hauteur > 4000 ||
      cadre.taillePolice < 4 || cadre.taillePolice > 40)
    throw Echec{Genre::ArgumentInvalide, "Cadre du diagramme hors limites (cadre)."};
  return graphiquesAccueil(lireActivite(arg::objet(a, "activite")), arg::devise(a), cadre);
}

json opRapportMensuel(const json& a) {
  const std::string orientation = arg::texte(a, "orientation");
  // Any orientation other than exactly "landscape" becomes portrait, without an error.
  const documents::EnTeteDocument entete{arg::membre(a, "structure"), modules::dateDuJour(arg::maintenant(a)),
                                         orientation == "landscape" ? "landscape" : "portrait"};
  return rapportMensuel(lireActivite(arg::objet(a, "activite")), entete);
}

json opControlerDistrict(const json& a) {
  // An invalid mapping is a normal reply: valide is false, the errors are listed, and the mapping
  // as it was read is returned with them.
  const ControleDistrict c = controlerDistrict(arg::objet(a, "district"));
  return {{"valide", c.valide()}, {"erreurs", c.erreurs}, {"district", districtEnJson(c.correspondance)}};
}

// Le dernier mois de l'activité, tel que le district l'importe.
json opExportDistrict(const json& a) {
  const ActiviteLue activite = lireActivite(arg::objet(a, "activite"));
  const ControleDistrict controle = controlerDistrict(arg::objet(a, "district"));
  // Needs at least one month in the activity. The values below are taken at the index of this same
  // last month.
  const Mois mois = activite.mois.back();
  std::vector<ValeurDistrict> valeurs;
  // The whole catalogue is submitted, zeros included, so that the export can also report the
  // indicators with no district element.
  for (const auto& i : indicateursMensuels())
    valeurs.push_back({i.code, activite.valeur(i.code, activite.mois.size() - 1)});
  const std::string periode = periodeDistrict(mois);
  const ExportDistrict e = exporterDistrict(controle.correspondance, periode, valeurs);

  json nonTransmis = json::array();
  for (const auto& code : e.nonTransmis) {
    // Dereferenced without a test: the codes must be among those submitted above, which come from
    // the catalogue.
    const IndicateurMensuel* i = trouverIndicateurMensuel(code);
    nonTransmis.push_back(
        {{"code", code}, {"libelle", i->libelle}, {"rubrique", modules::trouverModuleParId(i->moduleId)->nom}});
  }
  // Shared by both files: for November 2026, district-dhis2-202611.json and
  // district-dhis2-202611.csv.
  const std::string base = "district-dhis2-" + periode;
  std::string message = std::to_string(e.nombreValeurs) + " valeur(s) de " + libelleMois(mois) +
                        " prête(s) pour le district (période " + periode + ").";
  if (!e.nonTransmis.empty())
    message += " " + std::to_string(e.nonTransmis.size()) +
               " indicateur(s) sans élément de données du district ne sont pas transmis.";
  return {{"periode", periode},
          {"nombreValeurs", e.nombreValeurs},
          {"nonTransmis", std::move(nonTransmis)},
          {"message", message},
          {"fichiers", json::array({fichier(base + ".json", "application/json", e.json),
                                    fichier(base + ".csv", "text/csv", e.csv)})}};
}

}  // namespace

// Opérations de l'activité mensuelle, réunies aux autres par core/api/operations.cpp (lecture des
// arguments et refus communs décrits là).
//
// | Opération          | Arguments | Résultat                                               |
// |--------------------|-----------|--------------------------------------------------------|
// | activite_mensuelle | {tables: {moduleId: fiches (objets ou table {cles, lignes})}, fin "AAAA-MM", nombreMois? (1–36, 12), jour?} | {mois, indicateurs:[{code, moduleId, rubrique, libelle, definition, estMontant, valeurs, enCours?, anDernier?}], comparaison} ; fiches d'exemple et de formation exclues |
// | cles_activite      | —         | {moduleId: clés lues par les indicateurs mensuels}     |
// | indicateurs_mensuels | —       | [{moduleId, rubrique, indicateurs:[{code, libelle, definition, estMontant}]}] |
// | mois_rapport       | {maintenant} | {mois:[{cle, libelle}] (24, le plus récent d'abord), courant, jour, defaut (mois écoulé)} |
// | graphiques_activite | {activite, devise?, cadre?:{largeur, hauteur, taillePolice}} | {periode, graphiques:[{code, titre, resume, geometrie, comparaison}], tableau:{legende, entetes, lignes}} |
// | rapport_mensuel    | {activite, structure, orientation?, maintenant} | OptionsDocument du dernier mois de l'activité (diagrammes, tableaux par registre) |
// | controler_district | {district} | {valide, erreurs:{orgUnit?, dataSet?, elements:{code:{dataElement?, categoryOptionCombo?}}}, district normalisé} |
// | export_district    | {activite, district} | {periode, nombreValeurs, nonTransmis:[{code, libelle, rubrique}], message, fichiers:[{nomFichier, typeMime, contenuBase64}] (JSON puis CSV)} ; correspondance incomplète ou invalide : argument_invalide |
const noyau::TableOperations& operationsActivite() {
  static const noyau::TableOperations table = {
      {"activite_mensuelle", opActiviteMensuelle},     {"cles_activite", opClesActivite},
      {"indicateurs_mensuels", opIndicateursMensuels}, {"mois_rapport", opMoisRapport},
      {"graphiques_activite", opGraphiquesActivite},   {"rapport_mensuel", opRapportMensuel},
      {"controler_district", opControlerDistrict},     {"export_district", opExportDistrict},
  };
  return table;
}

}  // namespace natavia::activite
