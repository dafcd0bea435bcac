/*
 * Builds the detail view in two passes. The first turns each field into a label and text pair
 * flagged as short or full width; the second packs the pairs into rows of one or two, in field
 * order. The title, version and status are then read from the same record.
 */
#include "core/liste/fiche_detaillee.h"

#include "core/formulaire/affichage.h"
#include "core/formulaire/nombres.h"
#include "core/formulaire/presentation.h"
#include "core/formulaire/validation.h"
#include "core/liste/textes.h"
#include "core/texte/casse.h"

namespace natavia::liste {

using modules::TypeChamp;

namespace {

using json = nlohmann::json;

// Returns a copy, with null for a missing member, so callers handle one empty case.
json valeurDe(const json& fiche, const std::string& cle) {
  if (!fiche.is_object()) return nullptr;
  const auto trouve = fiche.find(cle);
  return trouve == fiche.end() ? json(nullptr) : *trouve;
}

std::string designation(const modules::DefinitionModule& m, const json& fiche) {
  if (!m.colonnes.empty()) {
    const std::string premiere = texte::rogner(formulaire::valeurEnTexte(valeurDe(fiche, m.colonnes.front())));
    if (!premiere.empty()) return premiere;
  }
  // Reached when the first column is blank or none is configured. Cutting on code points rather
  // than bytes keeps a multi-byte character whole.
  const std::u32string id = texte::versPointsDeCode(formulaire::valeurEnTexte(valeurDe(fiche, "id")));
  return texte::versUtf8(id.substr(0, 8));
}

}  // namespace

json ficheDetaillee(const modules::DefinitionModule& m, const json& fiche, const std::string& devise) {
  // The loop reads presentations[i] beside m.champs[i], so it relies on one entry per field in the
  // same order.
  const auto presentations = formulaire::presenterChamps(m.champs, devise);
  json paires = json::array();
  for (std::size_t i = 0; i < m.champs.size(); ++i) {
    const auto& champ = m.champs[i];
    const json valeur = valeurDe(fiche, champ.cle);
    const std::string texte = formulaire::formaterPourAffichage(champ, valeur, devise);
    // A text of 26 characters can still share a row; 27 takes the full width.
    json paire = {{"cle", champ.cle},
                  {"libelle", presentations[i].libelle},
                  {"texte", texte},
                  {"pleineLargeur", champ.type == TypeChamp::TexteLong || texte::nombreCaracteres(texte) > 26}};
    if (champ.type == TypeChamp::Statut && !formulaire::estValeurVide(valeur))
      paire["badge"] = {{"couleur", couleurStatut(texte)}};
    paires.push_back(std::move(paire));
  }
  json lignes = json::array();
  json enAttente = nullptr;
  for (auto& paire : paires) {
    if (paire["pleineLargeur"].get<bool>()) {
      // A waiting short pair goes out alone before the wide one, which keeps field order: short A,
      // wide B, short C, short D give [A], [B], [C, D].
      if (!enAttente.is_null()) {
        enAttente["pleineLargeur"] = true;
        lignes.push_back(json::array({enAttente}));
        enAttente = nullptr;
      }
      lignes.push_back(json::array({paire}));
    } else if (enAttente.is_null()) {
      enAttente = paire;
    } else {
      lignes.push_back(json::array({enAttente, paire}));
      enAttente = nullptr;
    }
  }
  if (!enAttente.is_null()) {
    enAttente["pleineLargeur"] = true;
    lignes.push_back(json::array({enAttente}));
  }
  const json statut = valeurDe(fiche, "statut");
  // The module must declare the field too; a status found only in the record is not shown.
  const bool aStatut = modules::trouverChamp(m, "statut") && !formulaire::estValeurVide(statut);
  const std::string texteStatut = aStatut ? formulaire::valeurEnTexte(statut) : "";
  return {{"titre", "Fiche " + m.objetCentral + " — " + designation(m, fiche)},
          {"version", "Version " + std::to_string(formulaire::versionDeBase(fiche))},
          {"libelle", libelleFiche(fiche, &m)},
          {"statut", aStatut ? json{{"texte", texteStatut}, {"couleur", couleurStatut(texteStatut)}} : json(nullptr)},
          {"lignes", lignes}};
}

}  // namespace natavia::liste
