/*
 * Builds the constant description of the antenatal visit module: fields, list columns, default
 * sort, dashboard figures, A4 document and two example records. The function fills a local
 * DefinitionModule and returns it by value; definitionsModules keeps a copy for the life of the
 * program. The parts refer to one another by text keys such as date_cpn, so renaming a field means
 * changing the columns, the sort, the figures and the examples with it.
 */
#include "core/modules/catalogue.h"
#include "core/modules/fabrique.h"

namespace natavia::modules::catalogue {

using namespace fabrique;

DefinitionModule modulePrenatal() {
  DefinitionModule m;
  m.id = "module1";
  m.nom = "Consultations prénatales (CPN)";
  m.nomCourt = "CPN";
  m.icone = "dossier";
  m.table = "consultations_prenatales";
  m.objetCentral = "Consultation prénatale";
  // For a list of options, valeurInitiale takes the first one, so the order decides what a new
  // record starts with: here CPN 1 and Grossesse normale.
  m.champs = {
      code("code_cpn", "N° dossier CPN", "CON"),
      datePreremplie("date_cpn", "Date visite"),
      champ("patiente_nom", "Nom de la gestante", TypeChamp::Texte, true, false),
      champ("telephone_patiente", "Tél. WhatsApp", TypeChamp::Texte, true, true),
      choix("rang_cpn", "Visite CPN", {"CPN 1", "CPN 2", "CPN 3", "CPN 4+", "Urgence obstétricale"}),
      champ("terme_semaines", "Terme (SA)", TypeChamp::Entier, true, true),
      champ("montant_attendu", "Tarif CPN", TypeChamp::Montant, true, true),
      champ("montant_verse", "Montant réglé", TypeChamp::Montant, true, true),
      ecartPositif("reste_a_payer", "Reste à régler", "montant_attendu", "montant_verse"),
      statut({"Grossesse normale", "Grossesse à risque", "Proche terme", "Référée CHU"}),
      observations("Constantes TA, poids, TPI"),
  };
  m.colonnes = {"code_cpn", "date_cpn", "patiente_nom", "rang_cpn", "terme_semaines", "statut"};
  m.triDefaut = {"date_cpn", "desc"};
  // The status passed to nombreAuStatut must be spelled exactly as in the options above. On the
  // two examples, montant_verse adds up to 5000 + 5000 = 10000 and one record counts as Grossesse
  // normale.
  m.indicateurs = {
      sommeNonAnnulees("Total encaissé", "montant_verse"),
      sommeNonAnnulees("Reste à recouvrer", "reste_a_payer"),
      nombreAuStatut("CPN (Grossesse normale)", "Grossesse normale"),
      nombreTotal("Total cpn"),
  };
  m.documents = {documentA4("fiche-cpn-a4", "Fiche de suivi prénatal CPN A4")};
  // The records carry no reste_a_payer, since calculerChampsCalcules derives it: 5000 due and 5000
  // paid give max(0, 5000 - 5000) = 0.
  m.exemples = nlohmann::json::array({
      {{"code_cpn", "CPN-NVA-01"},
       {"date_cpn", "28/11/2026"},
       {"patiente_nom", "Mavoungou Grâce"},
       {"telephone_patiente", "+242 06 512 34 87"},
       {"rang_cpn", "CPN 2"},
       {"terme_semaines", 20},
       {"montant_attendu", 5000},
       {"montant_verse", 5000},
       {"statut", "Grossesse normale"},
       {"observations", "TA 110/70 · Poids 62 kg · TPI 1 administré · Hauteur utérine conforme au terme."}},
      {{"code_cpn", "CPN-NVA-02"},
       {"date_cpn", "29/11/2026"},
       {"patiente_nom", "Okemba Sandrine"},
       {"telephone_patiente", "+242 05 347 21 60"},
       {"rang_cpn", "CPN 4+"},
       {"terme_semaines", 36},
       {"montant_attendu", 5000},
       {"montant_verse", 5000},
       {"statut", "Proche terme"},
       {"observations", "TA 120/80 · Poids 71 kg · Présentation céphalique · TPI 3 à jour."}},
  });
  return m;
}

}  // namespace natavia::modules::catalogue
