/*
 * Describes family planning files as data: the chosen method, the session date, the next
 * appointment, the contribution paid and the follow-up status. The definition is returned whole
 * and its strings serve as links: field keys tie the parts together, and the id and table names
 * are what the lookup functions in modules.cpp compare.
 */
#include "core/modules/catalogue.h"
#include "core/modules/fabrique.h"

namespace natavia::modules::catalogue {

using namespace fabrique;

DefinitionModule modulePlanification() {
  DefinitionModule m;
  m.id = "module4";
  m.nom = "Planification familiale & Espacement";
  m.nomCourt = "Planification";
  m.icone = "client";
  // trouverModuleParTable returns the first module whose table equals the text it is given, so
  // this name must differ from those of the other modules or one of them becomes unreachable.
  m.table = "planification_familiale";
  m.objetCentral = "Dossier PF";
  // date_prochain_rdv is declared with the same helper as date_consultation, so both dates start
  // by the same rule in a new record.
  m.champs = {
      code("code_pf", "N° carte PF", "PLA"),
      datePreremplie("date_consultation", "Date séance"),
      champ("beneficiaire_nom", "Nom de la patiente", TypeChamp::Texte, true, false),
      choix("methode_choisie", "Méthode",
            {"Implant sous-cutané", "Injectable 3 mois", "DIU / Stérilet", "Pilule microprogestative",
             "Conseil naturel MAMA"}),
      datePreremplie("date_prochain_rdv", "Prochain RDV"),
      champ("montant_verse", "Participation", TypeChamp::Montant, true, true),
      statut({"Adhésion active", "Renouvellement", "Contrôle tolérance", "Retrait programmé"}),
      observations("Entretien éclairé & lot"),
  };
  m.colonnes = {"code_pf", "date_consultation", "beneficiaire_nom", "methode_choisie", "date_prochain_rdv", "statut"};
  m.triDefaut = {"date_consultation", "desc"};
  // The sum over the examples is 5000 + 2500 = 7500. Only the first is at Adhésion active, so that
  // count is 1 while the total is 2.
  m.indicateurs = {
      sommeNonAnnulees("Total encaissé", "montant_verse"),
      nombreAuStatut("Planification (Adhésion active)", "Adhésion active"),
      nombreTotal("Total planification"),
  };
  m.documents = {documentA4("carte-suivi-pf-a4", "Fiche individuelle de planification familiale A4")};
  // Dates are written day first, as on screen: 28/02/2027 is 28 February 2027. In this form text
  // order is not date order.
  m.exemples = nlohmann::json::array({
      {{"code_pf", "PF-NVA-01"},
       {"date_consultation", "29/11/2026"},
       {"beneficiaire_nom", "Mboungou Clarisse"},
       {"methode_choisie", "Implant sous-cutané"},
       {"date_prochain_rdv", "28/02/2027"},
       {"montant_verse", 5000},
       {"statut", "Adhésion active"},
       {"observations", "Entretien éclairé complet · Consentement signé · Lot IMP-2026-118."}},
      {{"code_pf", "PF-NVA-02"},
       {"date_consultation", "30/11/2026"},
       {"beneficiaire_nom", "Ibara Nadège"},
       {"methode_choisie", "Injectable 3 mois"},
       {"date_prochain_rdv", "28/02/2027"},
       {"montant_verse", 2500},
       {"statut", "Renouvellement"},
       {"observations", "Bonne tolérance · Injection bras gauche · Lot INJ-2026-042."}},
  });
  return m;
}

}  // namespace natavia::modules::catalogue
