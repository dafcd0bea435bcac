/*
 * Describes the delivery register as data: what a record holds, which fields the list shows, how
 * it is sorted and what is counted. None of its fields is an amount, so its two figures are record
 * counts and no sum appears. Nothing is computed here; the returned definition is read by the
 * generic code that creates records, builds figures and chooses indexes.
 */
#include "core/modules/catalogue.h"
#include "core/modules/fabrique.h"

namespace natavia::modules::catalogue {

using namespace fabrique;

DefinitionModule moduleNaissances() {
  DefinitionModule m;
  m.id = "module2";
  m.nom = "Salle d'accouchement & Naissances";
  m.nomCourt = "Naissances";
  m.icone = "certificat";
  m.table = "registre_accouchements";
  m.objetCentral = "Accouchement";
  // Weight is a whole number of grams, so 3250 stands for 3.25 kg. Jumeaux is an option of both
  // voie_accouchement and sexe_enfant; the two fields are independent and nothing here keeps them
  // in step.
  m.champs = {
      code("code_naissance", "N° registre", "REG"),
      datePreremplie("date_accouchement", "Date naissance"),
      champ("mere_nom", "Nom de la mère", TypeChamp::Texte, true, false),
      champ("sage_femme", "Sage-femme", TypeChamp::Texte, true, true),
      choix("voie_accouchement", "Mode",
            {"Voie basse eutocique", "Voie basse assistée", "Jumeaux", "Référence césarienne"}),
      choix("sexe_enfant", "Sexe bébé", {"Fille", "Garçon", "Jumeaux"}),
      champ("poids_bebe_g", "Poids (grammes)", TypeChamp::Entier, true, true),
      champ("score_apgar", "Apgar /10", TypeChamp::Entier, true, true),
      statut({"Mère & bébé stables", "Surveillance salle", "Sortie autorisée", "Transfert néonat."}),
      observations("Heure naissance & soins"),
  };
  // indexDeTable takes the first four names as index candidates, here code_naissance to
  // voie_accouchement. Moving a column across that limit changes which indexes the table asks for.
  m.colonnes = {"code_naissance", "date_accouchement", "mere_nom", "voie_accouchement", "poids_bebe_g", "statut"};
  m.triDefaut = {"date_accouchement", "desc"};
  // With the two examples, the first figure is 1, because the other record is at Sortie autorisée,
  // and the total is 2.
  m.indicateurs = {
      nombreAuStatut("Naissances (Mère & bébé stables)", "Mère & bébé stables"),
      nombreTotal("Total naissances"),
  };
  m.documents = {documentA4("attestation-naissance-a4", "Attestation clinique de naissance A4")};
  // Mode, sex and status repeat one of the options above word for word; a status spelled otherwise
  // would be left out of the count by status.
  m.exemples = nlohmann::json::array({
      {{"code_naissance", "NAI-NVA-01"},
       {"date_accouchement", "28/11/2026"},
       {"mere_nom", "Nkounkou Estelle"},
       {"sage_femme", "Bouanga Rachel"},
       {"voie_accouchement", "Voie basse eutocique"},
       {"sexe_enfant", "Fille"},
       {"poids_bebe_g", 3250},
       {"score_apgar", 10},
       {"statut", "Sortie autorisée"},
       {"observations", "Née à 06 h 42 · Vitamine K et soins oculaires faits · Mise au sein dans l'heure."}},
      {{"code_naissance", "NAI-NVA-02"},
       {"date_accouchement", "30/11/2026"},
       {"mere_nom", "Moukala Prisca"},
       {"sage_femme", "Ngoma Célestine"},
       {"voie_accouchement", "Voie basse assistée"},
       {"sexe_enfant", "Garçon"},
       {"poids_bebe_g", 3480},
       {"score_apgar", 9},
       {"statut", "Mère & bébé stables"},
       {"observations", "Né à 14 h 15 · Peau à peau immédiat · Surveillance du saignement maternel 2 h."}},
  });
  return m;
}

}  // namespace natavia::modules::catalogue
