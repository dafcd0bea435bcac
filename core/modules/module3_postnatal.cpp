/*
 * Describes postnatal visits of a mother and her newborn as data for the generic module code. The
 * field list is the reference: columns, sort, figures and examples all name its keys as plain
 * strings, which the compiler does not check against each other. A mistyped key therefore shows up
 * only when the program runs.
 */
#include "core/modules/catalogue.h"
#include "core/modules/fabrique.h"

namespace natavia::modules::catalogue {

using namespace fabrique;

DefinitionModule modulePostnatal() {
  DefinitionModule m;
  m.id = "module3";
  m.nom = "Soins postnataux & Nouveau-nés";
  m.nomCourt = "Postnatal";
  m.icone = "calendrier";
  m.table = "soins_postnataux";
  m.objetCentral = "Visite postnatale";
  // mere_enfant holds both people in one text, such as a mother's name followed by the baby's, so
  // they cannot be sorted or searched as separate fields. montant_verse is the sole amount, and no
  // balance is derived from it.
  m.champs = {
      code("code_cpon", "Réf. CPoN", "SOI"),
      datePreremplie("date_visite", "Date contrôle"),
      champ("mere_enfant", "Mère & Nouveau-né", TypeChamp::Texte, true, false),
      choix("delai_postnatal", "Étape CPoN",
            {"J6 (6e jour)", "J14 (Cordon & poids)", "Semaine 6 (J42)", "Vaccin BCG / Polio 0"}),
      champ("poids_controle_g", "Poids bébé (g)", TypeChamp::Entier, true, true),
      champ("montant_verse", "Tarif visite", TypeChamp::Montant, true, true),
      statut({"Évolution favorable", "Allaitement conseillé", "À revoir J14", "Alerte pédiatrique"}),
      observations("Cicatrisation, allaitement"),
  };
  m.colonnes = {"code_cpon", "date_visite", "mere_enfant", "delai_postnatal", "poids_controle_g", "statut"};
  m.triDefaut = {"date_visite", "desc"};
  // On the two examples the sum is 3000 + 3000 = 6000, and both records are at Évolution
  // favorable, so the two counts are equal at 2.
  m.indicateurs = {
      sommeNonAnnulees("Total encaissé", "montant_verse"),
      nombreAuStatut("Postnatal (Évolution favorable)", "Évolution favorable"),
      nombreTotal("Total postnatal"),
  };
  m.documents = {documentA4("fiche-postnatale-a4", "Fiche de suivi postnatal mère-enfant A4")};
  // nlohmann::json turns a braced list into an object only when every entry is a pair starting
  // with a string. One entry of another shape would make that record an array and its fields could
  // no longer be found by key.
  m.exemples = nlohmann::json::array({
      {{"code_cpon", "CPON-001"},
       {"date_visite", "28/11/2026"},
       {"mere_enfant", "Bakala Judith & bébé Nathan"},
       {"delai_postnatal", "J6 (6e jour)"},
       {"poids_controle_g", 3340},
       {"montant_verse", 3000},
       {"statut", "Évolution favorable"},
       {"observations", "Ombilic propre et sec · Bonne prise de poids sous allaitement maternel exclusif."}},
      {{"code_cpon", "CPON-002"},
       {"date_visite", "30/11/2026"},
       {"mere_enfant", "Loemba Ruth & bébé Maëlle"},
       {"delai_postnatal", "Semaine 6 (J42)"},
       {"poids_controle_g", 4650},
       {"montant_verse", 3000},
       {"statut", "Évolution favorable"},
       {"observations", "Cicatrice périnéale saine · BCG et Polio 0 à jour · Allaitement bien conduit."}},
  });
  return m;
}

}  // namespace natavia::modules::catalogue
