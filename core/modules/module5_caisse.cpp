/*
 * Describes the cash register of the maternity unit, where income and expenses share one table and
 * one amount field. The direction of an operation is not given by the sign of montant_mvt but by
 * the wording of type_mouvement, which the figures use to separate entries from exits. Cancelled
 * operations stay in the table and are left out of the sums through their status.
 */
#include "core/modules/catalogue.h"
#include "core/modules/fabrique.h"

namespace natavia::modules::catalogue {

using namespace fabrique;

DefinitionModule moduleCaisse() {
  using Mouvement = FormuleIndicateur::Mouvement;
  DefinitionModule m;
  m.id = "module5";
  m.nom = "Facturation séjours, Kits & Caisse";
  m.nomCourt = "Caisse";
  m.icone = "banque";
  m.table = "caisse_maternite";
  m.objetCentral = "Opération caisse";
  // An operation counts as income when type_mouvement contains "entr", ignoring case: "Entrée
  // (Recette patiente)" matches and "Sortie (Achat kits / Garde)" does not. Rewording these
  // options can therefore change the balance. The status Annulée must also keep its exact
  // spelling, as the sums compare it whole.
  m.champs = {
      code("numero_recu", "N° quittance", "REC"),
      datePreremplie("date_operation", "Date opération"),
      choix("type_mouvement", "Sens", {"Entrée (Recette patiente)", "Sortie (Achat kits / Garde)"}),
      choix("rubrique_maternite", "Prestation / Charge",
            {"Forfait accouchement", "Séjour chambre", "Consultation CPN / PF", "Achat kits stériles",
             "Indemnité garde sage-femme"}),
      champ("tiers_nom", "Patiente / Fournisseur", TypeChamp::Texte, true, false),
      champ("montant_mvt", "Montant opération", TypeChamp::Montant, true, true),
      choix("mode_paiement", "Règlement", {"Espèces", "Mobile Money", "Mutuelle / Bon"}),
      statut({"Encaissée", "Acompte séjour", "Réglée", "Annulée"}),
      observations("Détails du reçu"),
  };
  m.colonnes = {"numero_recu", "date_operation", "type_mouvement", "rubrique_maternite", "montant_mvt", "statut"};
  m.triDefaut = {"date_operation", "desc"};
  // The examples give 45000 in, 18000 out and a balance of 45000 - 18000 = 27000. The last figure
  // counts one record, since the expense is at Réglée and not Encaissée.
  m.indicateurs = {
      sommeNonAnnulees("Total entrées", "montant_mvt", Mouvement::entrees),
      sommeNonAnnulees("Total sorties", "montant_mvt", Mouvement::sorties),
      soldeNonAnnulees("Solde net", "montant_mvt"),
      nombreAuStatut("Caisse (Encaissée)", "Encaissée"),
  };
  m.documents = {documentA4("quittance-sejour-maternite-a4", "Quittance officielle de séjour maternité A4")};
  // Both amounts are positive, including the expense of 18000; a negative amount on an exit would
  // raise the balance instead of lowering it.
  m.exemples = nlohmann::json::array({
      {{"numero_recu", "QUI-NVA-01"},
       {"date_operation", "30/11/2026"},
       {"type_mouvement", "Entrée (Recette patiente)"},
       {"rubrique_maternite", "Forfait accouchement"},
       {"tiers_nom", "Nkounkou Estelle"},
       {"montant_mvt", 45000},
       {"mode_paiement", "Mobile Money"},
       {"statut", "Encaissée"},
       {"observations", "Forfait accouchement voie basse · Séjour 48 h en chambre commune inclus."}},
      {{"numero_recu", "QUI-NVA-02"},
       {"date_operation", "30/11/2026"},
       {"type_mouvement", "Sortie (Achat kits / Garde)"},
       {"rubrique_maternite", "Achat kits stériles"},
       {"tiers_nom", "Pharmacie du Plateau"},
       {"montant_mvt", 18000},
       {"mode_paiement", "Espèces"},
       {"statut", "Réglée"},
       {"observations", "Six kits d'accouchement stériles · Gants et compresses."}},
  });
  return m;
}

}  // namespace natavia::modules::catalogue
