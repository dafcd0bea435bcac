/*
 * Writes records and deletions to a JSON package, reads one back and sorts its records against the
 * local ones. lirePaquet comes first on import and yields either the checked lists or a refusal
 * message, so the caller must test the variant before using it. comparerLignes then takes one
 * table at a time and only classifies, leaving both inputs unchanged. The conflicts it builds have
 * the members that reglerConflit expects.
 */
#include "core/synchronisation/paquet.h"

#include <unordered_map>

#include "core/fiches/fiche.h"
#include "core/lecture/membres.h"
#include "core/modules/modules.h"
#include "core/produit/dossier.h"

namespace natavia::synchronisation {

namespace {

// Version d'une fiche : absente (ou non numérique) n'est comparable qu'à une absente.
std::optional<double> versionDe(const json& fiche) {
  auto it = fiche.find("version_enregistrement");
  if (it == fiche.end() || !it->is_number()) return std::nullopt;
  // Read as double so that integer and decimal versions compare on one scale.
  return it->get<double>();
}

bool memeContenu(const json& a, const json& b) {
  for (const auto& [cle, valeur] : a.items()) {
    if (cle == "modifie_le" || cle == "op_uuid") continue;
    auto autre = b.find(cle);
    if (autre == b.end() || *autre != valeur) return false;
  }
  // Shared keys have been compared above; this pass only has to find keys that exist in b alone.
  for (const auto& [cle, valeur] : b.items()) {
    if (cle == "modifie_le" || cle == "op_uuid") continue;
    if (!a.contains(cle)) return false;
  }
  return true;
}

}  // namespace

std::string textePaquet(const std::string& appareil, const std::string& genereLe,
                        const std::vector<std::pair<std::string, json>>& tables, const json& tombstones,
                        const fiches::TeteJournal& tete) {
  json listes = json::object();
  for (const auto& [nom, fiches] : tables) {
    json gardees = json::array();
    for (const auto& fiche : fiches) {
      // Entries that are not objects are dropped along with the training records. A table left
      // with no record still appears in the package, as an empty list.
      if (fiche.is_object() && !lecture::vraiDe(fiche, "est_formation")) gardees.push_back(fiche);
    }
    listes[nom] = std::move(gardees);
  }
  json paquet = {{"version_format", 1},      {"appareil_emetteur", appareil},
                 {"genere_le", genereLe},    {"tables", std::move(listes)},
                 {"tombstones", tombstones}, {"tete_journal", fiches::teteEnJson(tete)}};
  return paquet.dump(2, ' ', false, json::error_handler_t::replace);
}

std::string nomFichierPaquet(std::int64_t ms) {
  return "sync-" + produit::prefixeFichiers() + "-" + std::to_string(ms) + ".json";
}

std::string messageExport(std::size_t tombstones) {
  return "Paquet de synchronisation exporté (incluant " + std::to_string(tombstones) + " suppression(s)). ";
}

std::variant<PaquetLu, std::string> lirePaquet(json paquet) {
  const std::string invalide = kPaquetInvalide;
  if (!paquet.is_object()) return invalide;
  PaquetLu lu;
  auto tables = paquet.find("tables");
  if (tables != paquet.end() && !tables->is_null()) {
    if (!tables->is_object()) return invalide + " « tables » doit être un objet.";
    // Walking the known modules instead of the package's keys gives the module order and passes
    // over unknown tables. A table that is missing or not a list is skipped without refusing the
    // package.
    for (const auto& module : modules::definitionsModules()) {
      auto liste = tables->find(module.table);
      if (liste == tables->end() || !liste->is_array()) continue;
      // The whole list is checked before it is moved, and one bad record refuses the entire
      // package. Messages count from 1: index 0 is reported as n° 1.
      for (std::size_t i = 0; i < liste->size(); ++i) {
        if (!fiches::texteNonVide((*liste)[i], "id"))
          return invalide + " Fiche n° " + std::to_string(i + 1) + " de « " + module.table + " » sans identifiant.";
      }
      // paquet was taken by value, so its lists can be moved out without touching the caller's
      // data.
      lu.tables.emplace_back(module.table, std::move(*liste));
    }
  }
  auto tombstones = paquet.find("tombstones");
  if (tombstones != paquet.end() && !tombstones->is_null()) {
    if (!tombstones->is_array()) return invalide + " « tombstones » doit être une liste.";
    for (std::size_t i = 0; i < tombstones->size(); ++i) {
      const json& t = (*tombstones)[i];
      // The order of the tests matters: t must be an object and hold the key before the const
      // operator[] may read it.
      if (!t.is_object() || !t.contains("table") || !t["table"].is_string() || !t.contains("id") ||
          !t["id"].is_string()) {
        return invalide + " Suppression n° " + std::to_string(i + 1) + " sans table ni identifiant.";
      }
    }
    lu.tombstones = std::move(*tombstones);
  }
  return lu;
}

Comparaison comparerLignes(const json& locales, const json& entrantes, const std::string& table) {
  std::unordered_map<std::string, const json*> index;
  if (locales.is_array()) {
    index.reserve(locales.size());
    for (const auto& fiche : locales) {
      // The index points into locales, which must stay in place and unchanged while it is used.
      // When an id appears twice, the last record is the one compared.
      if (auto id = fiches::texteNonVide(fiche, "id")) index.insert_or_assign(std::move(*id), &fiche);
    }
  }
  Comparaison resultat;
  if (!entrantes.is_array()) return resultat;
  for (const auto& entrante : entrantes) {
    const auto id = fiches::texteNonVide(entrante, "id");
    if (!id) continue;
    auto trouvee = index.find(*id);
    if (trouvee == index.end()) {
      resultat.ajoutes.push_back(entrante);
      continue;
    }
    const json& locale = *trouvee->second;
    const auto vLocale = versionDe(locale);
    const auto vEntrante = versionDe(entrante);
    // Local 3 and received 5 is a replacement, 5 and 3 is ignored, and 4 and 4 is a conflict if
    // the contents differ. Two records without a version are compared like equal versions. When
    // only one side has a version, neither branch applies and the local record stays.
    if (vLocale && vEntrante && *vEntrante > *vLocale) {
      resultat.remplaces.push_back(entrante);
    } else if (vLocale.has_value() == vEntrante.has_value() && (!vLocale || *vLocale == *vEntrante) &&
               !memeContenu(locale, entrante)) {
      resultat.conflits.push_back(
          {{"table", table}, {"id", *id}, {"local", locale}, {"distant", entrante}, {"source", "paquet"}});
    }
  }
  return resultat;
}

std::string messageImport(const Bilan& b) {
  return "Synchronisation : " + std::to_string(b.ajoutes) + " ajouté(s), " + std::to_string(b.remplaces) +
         " mis à jour, " + std::to_string(b.supprimes) + " supprimé(s), " + std::to_string(b.conflits) +
         " conflit(s) à arbitrer.";
}

}  // namespace natavia::synchronisation
