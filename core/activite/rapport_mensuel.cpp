/*
 * Builds the monthly activity report as one JSON document, from an activity already read and a
 * document header. The last month of the activity gives the figures, the dates of the subtitle and
 * the reference, while the charts get the whole activity. Modules drive the tables: for each one,
 * the indicators carrying its id become rows. The currency and the organisation name both come
 * from the merged structure, so that merge has to come first.
 */
#include "core/activite/rapport_mensuel.h"

#include "core/activite/graphiques_activite.h"
#include "core/activite/indicateurs_mensuels.h"
#include "core/format/argent.h"
#include "core/formulaire/nombres.h"
#include "core/lecture/membres.h"
#include "core/modules/modules.h"
#include "core/produit/constantes.h"
#include "core/structure/structure.h"
#include "core/texte/casse.h"

namespace natavia::activite {

namespace {

using json = nlohmann::json;

// Values arrive here as finished text, amounts included, so estMontant stays false.
json paire(const char* libelle, std::string valeur, bool pleineLargeur = false) {
  return {{"libelle", libelle}, {"valeur", std::move(valeur)}, {"estMontant", false}, {"pleineLargeur", pleineLargeur}};
}

}  // namespace

json rapportMensuel(const ActiviteLue& a, const documents::EnTeteDocument& entete) {
  const json structure = structure::fusionnerStructure(entete.structure);
  // An empty currency in the merged structure gives way to the default one; the table amounts and
  // the charts then share the same choice.
  const std::string devise =
      lecture::texteDe(structure, "devise").empty() ? format::kDeviseParDefaut : lecture::texteDe(structure, "devise");
  // Needs at least one month in the activity. With 12 months, dernier is 11, and this index
  // selects both the month and the value of each indicator.
  const std::size_t dernier = a.mois.size() - 1;
  const Mois mois = a.mois[dernier];
  const std::string nomMois = texte::premiereEnMajuscule(libelleMois(mois));
  const Periode periode = periodeDuMois(mois);

  json tableaux = json::array();
  for (const auto& m : modules::definitionsModules()) {
    json lignes = json::array();
    for (const auto& i : indicateursMensuels()) {
      if (i.moduleId != m.id) continue;
      const double v = a.valeur(i.code, dernier);
      lignes.push_back({i.libelle,
                        i.estMontant ? format::formaterMontant(v, devise) : formulaire::formaterNombreFrancais(v, 0),
                        i.definition});
    }
    // A module without indicators still gets its table, with headings and no rows. Rows, headings,
    // alignments and widths describe the same three columns, so a new column has to be added to
    // all four.
    tableaux.push_back({{"titre", m.nom},
                        {"entetes", {"Indicateur", nomMois, "Définition"}},
                        {"lignes", std::move(lignes)},
                        {"alignements", {"left", "right", "left"}},
                        {"largeurs", {3.6, 1.4, 5}}});
  }
  json graphiques = json::array();
  for (const auto& g : modelesGraphiques(a, devise)) graphiques.push_back(documents::graphiqueEnJson(g));

  return {{"titre", "Rapport mensuel d'activités"},
          {"sousTitre", nomMois + " — du " + texteJour(periode.debut) + " au " + texteJour(periode.fin)},
          {"reference", std::string("RMA-") + produit::kAbreviation + "-" + periodeDistrict(mois)},
          {"dateDocument", entete.dateDocument},
          {"structure", structure},
          {"orientation", entete.orientation == "landscape" ? "landscape" : "portrait"},
          {"pairesFiche",
           json::array({paire("Entreprise / Structure", lecture::texteDe(structure, "nomOrganisme")),
                        paire("Période", nomMois),
                        paire("Champ du rapport",
                              "Chaque fiche compte dans le mois de sa date (visite, accouchement, contrôle, séance ou "
                              "opération) ; fiches d'exemple et de formation exclues ; opérations de caisse annulées "
                              "exclues des montants.",
                              true)})},
          {"graphiques", std::move(graphiques)},
          {"entetes", json::array()},
          {"tableaux", std::move(tableaux)},
          {"signable", true}};
}

}  // namespace natavia::activite
