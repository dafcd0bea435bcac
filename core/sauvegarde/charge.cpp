#include "core/sauvegarde/charge.h"

#include "core/api/arguments.h"
#include "core/fiches/fiche.h"
#include "core/modules/modules.h"
#include "core/produit/dossier.h"

namespace natavia::sauvegarde {

namespace {

std::string enJson(const json& valeur) { return valeur.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

bool phraseAcceptee(const std::string& phrase) {
  std::size_t unites = 0;
  for (unsigned char c : phrase) {
    // Un octet de tête de 4 octets donne une paire de substitution ; les octets de suite ne comptent pas.
    if ((c & 0xC0) != 0x80) unites += c >= 0xF0 ? 2 : 1;
  }
  return unites >= 6;
}

std::string texteCharge(const std::string& application, const std::string& exporteLe, const json& structure,
                        const std::vector<TableExportee>& tables, const fiches::TeteJournal& tete) {
  std::size_t taille = 256;
  for (const auto& t : tables) taille += t.nom.size() + t.listeJson.size() + 4;
  std::string texte;
  texte.reserve(taille);
  texte.append("{\"application\":").append(enJson(application));
  texte.append(",\"exporte_le\":").append(enJson(exporteLe));
  texte.append(",\"structure\":").append(enJson(structure));
  for (const auto& t : tables) texte.append(",").append(enJson(t.nom)).append(":").append(t.listeJson);
  texte.append(",\"tete_journal\":").append(enJson(fiches::teteEnJson(tete))).append("}");
  return texte;
}

std::optional<PlanRestauration> planRestauration(json charge) {
  if (!charge.is_object()) return std::nullopt;
  PlanRestauration plan;
  for (const auto& module : modules::definitionsModules()) {
    auto liste = charge.find(module.table);
    if (liste == charge.end() || !liste->is_array()) continue;
    for (const auto& fiche : *liste) {
      if (!fiches::texteNonVide(fiche, "id")) return std::nullopt;
    }
    plan.lignes += liste->size();
    plan.tables.emplace_back(module.table, std::move(*liste));
  }
  auto structure = charge.find("structure");
  if (structure != charge.end() && structure->is_object()) plan.structure = std::move(*structure);
  if (plan.tables.empty() && !plan.structure) return std::nullopt;
  return plan;
}

std::string nomFichierSauvegarde(std::int64_t ms) {
  return produit::prefixeFichiers() + "-sauvegarde-" + std::to_string(ms) + ".orvane.json";
}

std::string detailsRestauration(const PlanRestauration& plan) {
  return "tables=" + std::to_string(plan.tables.size()) + ";lignes=" + std::to_string(plan.lignes);
}

std::string messageRestauration(const PlanRestauration& plan) {
  return "Sauvegarde restaurée : " + std::to_string(plan.tables.size()) + " module(s), " + std::to_string(plan.lignes) +
         " fiche(s).";
}

std::string messageExport() { return "Sauvegarde chiffrée AES-256-GCM créée. "; }

json textesDialogue(const std::string& mode) {
  const bool restauration = mode == "restauration";
  return {{"annonce", "Sauvegarde chiffrée AES-256-GCM"},
          {"titre", restauration ? "Restaurer une sauvegarde chiffrée" : "Exporter une sauvegarde chiffrée"},
          {"texte",
           "Chiffrement local AES-256-GCM (PBKDF2 600 000 itérations). Conservez soigneusement cette phrase secrète."},
          {"libelle", "Phrase secrète *"},
          {"indication", "6 caractères minimum"},
          {"annuler", "Annuler"},
          {"valider", restauration ? "Déchiffrer et restaurer" : "Chiffrer et enregistrer"},
          {"phraseCourte", kPhraseCourte},
          {"echecExport", kEchecExport},
          {"restaurationRefusee", kRestaurationRefusee},
          {"tailleMaxFichier", kTailleMaxFichier}};
}

json opTextesSauvegarde(const json& arguments) {
  const bool restauration = noyau::arguments::texte(arguments, "mode") == "restauration";
  return textesDialogue(restauration ? "restauration" : "export");
}

}  // namespace natavia::sauvegarde
