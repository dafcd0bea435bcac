// Table des opérations du noyau (appel(operation, json) -> json).
//
// | Opération          | Arguments | Résultat                                               |
// |--------------------|-----------|--------------------------------------------------------|
// | constantes_produit | —         | {nom, version, identifiantPaquet, abreviation, finalite, titrePage, dossierApp} |
// | operations         | —         | liste des noms d'opérations                            |
// | politique_securite | {pourPage: bool} | texte de la politique de sécurité du contenu     |
// | etat_wifi_par_defaut | —       | {actif, ip, port, url_base, sessions, revision}        |
// | definitions_modules | —        | les cinq définitions de modules (champs, colonnes, triDefaut, indicateurs, documents, parametres, exemples) ; règles en descripteurs |
// | nouvelle_fiche     | {moduleId, maintenant:{ms, annee, mois, jour}} | valeurs initiales d'une nouvelle fiche (règles auto, date du jour, première option) |
// | calculer_fiche     | {moduleId, fiche} | la fiche avec chaque champ "calcule" recalculé |
// | indicateurs        | {moduleId, fiches, devise?} | [{libelle, estMontant, valeur, texte}] sur les fiches hors exemples s'il y en a, sinon toutes |
// | formater_montant   | {valeur, devise?} | "45 000 FCFA" (devise par défaut "FCFA")             |
// | montant_en_lettres | {valeur, devise?} | "Quarante-cinq mille francs CFA"                     |
// | pays               | —         | [{nom, code, indicatif, devise, deviseAffichee, libelleChoix}] |
// | pays_du_code       | {code}    | la ligne du pays ; code inconnu : République du Congo  |
// | appliquer_pays     | {code, structure} | structure avec paysCode, devise et mentionsDroite du pays |
// | droits_du_role     | {role}    | {peutEcrire, peutSupprimer, peutGererEquipe, peutGererParametres, peutVoirAudit} |
// | libelle_role       | {role}    | "Propriétaire", "Gestionnaire", "Opérateur" ou "Lecteur" |
// | structure_par_defaut | —       | réglages de l'organisation par défaut                  |
// | fusionner_structure | {structure} | la structure stockée fusionnée sur les défauts (non objet : les défauts) |
//
// Erreurs : "Identifiant de module attendu (moduleId)." ; "Module inconnu : « <id> »." ;
// "La fiche doit être un objet." ; "Les fiches doivent former une liste." ; "La devise doit être un texte." ;
// "Instant « maintenant » invalide : {ms, annee, mois, jour} entiers attendus."
//
// Erreurs communes : "Opération inconnue du noyau : « <nom> »." ; un argument
// mal formé donne "Argument invalide pour l'opération « <nom> » : <détail>".
#include "core/api/operations.h"

#include "core/api/appel.h"
#include "core/format/operations_format.h"
#include "core/modules/operations_modules.h"
#include "core/structure/operations_structure.h"
#include "core/team/operations_equipe.h"
#include "core/produit/constantes.h"
#include "core/produit/dossier.h"
#include "core/produit/politique.h"
#include "core/wifi/etat_par_defaut.h"

namespace natavia::noyau {

namespace {

nlohmann::json constantesProduit(const nlohmann::json&) {
  return {{"nom", produit::kNomAffiche},
          {"version", produit::kVersion},
          {"identifiantPaquet", produit::kIdentifiantPaquet},
          {"abreviation", produit::kAbreviation},
          {"finalite", produit::kFinalite},
          {"titrePage", produit::kTitrePage},
          {"dossierApp", produit::nomDossierApplication(produit::kNomAffiche)}};
}

nlohmann::json listeOperations(const nlohmann::json&) { return operationsConnues(); }

nlohmann::json politique(const nlohmann::json& arguments) {
  return produit::politiqueSecurite(arguments.is_object() && arguments.value("pourPage", false));
}

}  // namespace

const std::vector<EntreeOperation>& tableOperations() {
  static const std::vector<EntreeOperation> table = {
      {"constantes_produit", constantesProduit},
      {"operations", listeOperations},
      {"definitions_modules", modules::opDefinitionsModules},
      {"nouvelle_fiche", modules::opNouvelleFiche},
      {"calculer_fiche", modules::opCalculerFiche},
      {"indicateurs", modules::opIndicateurs},
      {"formater_montant", format::opFormaterMontant},
      {"montant_en_lettres", format::opMontantEnLettres},
      {"pays", format::opPays},
      {"pays_du_code", format::opPaysDuCode},
      {"appliquer_pays", format::opAppliquerPays},
      {"droits_du_role", equipe::opDroitsDuRole},
      {"libelle_role", equipe::opLibelleRole},
      {"structure_par_defaut", structure::opStructureParDefaut},
      {"fusionner_structure", structure::opFusionnerStructure},
      {"politique_securite", politique},
      {"etat_wifi_par_defaut", [](const nlohmann::json&) { return wifi::etatWifiParDefaut(); }},
  };
  return table;
}

}  // namespace natavia::noyau
