// Table des opérations des documents A4 (mise en page, producteurs, aperçu, impression,
// partage), réunie aux autres par core/api/operations.cpp (lecture des arguments et refus
// communs décrits là). Propre aux documents : "Le document doit être un objet (options).".
//
// | Opération          | Arguments | Résultat                                               |
// |--------------------|-----------|--------------------------------------------------------|
// | gabarit_page       | {orientation} | {orientation, largeurPt, hauteurPt, largeurUtilePt, margePt, margeBasPt, margeCssMm, maxColonnes, maxChampsVierge, taillePolicePt, boitesParLigne, lignesVierge, libelleFormat} ; inconnue : portrait |
// | definition_pdf     | {options: OptionsDocument} | {page:{largeur, hauteur, marges}, titre, contenu:[blocs texte|image|formes|colonnes|cadre|siImages|tableau avec avant, apres, insecable], pied:{modele "A4 Portrait · Page {n} sur {N}", …}} |
// | options_module     | {moduleId, typeDocument: fiche|liste|vierge, fiches, titre?, orientation? (sinon celle mémorisée du genre, `orientations` : la préférence), structure, alignement? (préférence), maintenant} | OptionsDocument |
// | options_fiche_vierge | {moduleId, structure, orientation? ou orientations?, maintenant} | OptionsDocument de la fiche vierge papier |
// | rapport_synthese   | {tables: {moduleId: fiches}, secondaire?, structure, orientation?, maintenant} | OptionsDocument du rapport de synthèse |
// | page_impression    | {options} | page HTML autonome d'impression, textes échappés |
// | apercu_document    | {options, page} | page d'aperçu à dessiner (en-tête, titre, paires, lignes de la page, totaux, somme, signature, pied) |
// | zoom_apercu        | {mode: width|page, facteur, largeurScene, hauteurScene, largeurFeuille, hauteurFeuille} | {facteur, libelle "100 %"} |
// | pas_zoom           | {facteur, sens: -1|0|1} | {facteur, libelle} (sens 0 : libellé du facteur) |
// | recapitulatif_whatsapp | {moduleId, fiche, structure} | texte du message WhatsApp d'une fiche |
// | adresse_whatsapp   | {message, numero?} | "https://wa.me/<chiffres>?text=<message encodé>" |
// | nom_fichier_pdf    | {producteur: module|vierge|synthese|rapport_mensuel|equipe|journal|sujet|corrige|guide, moduleId?, periode? (AAAAMM), orientation, ms?, partage?} | nom du fichier PDF |
#include "core/documents/operations_documents.h"
#include "core/documents/operations_producteurs.h"

namespace natavia::documents {

const noyau::TableOperations& operationsDocuments() {
  static const noyau::TableOperations table = {
      {"gabarit_page", opGabaritPage},
      {"definition_pdf", opDefinitionPdf},
      {"options_module", opOptionsModule},
      {"options_fiche_vierge", opOptionsFicheVierge},
      {"rapport_synthese", opRapportSynthese},
      {"page_impression", opPageImpression},
      {"apercu_document", opApercuDocument},
      {"zoom_apercu", opZoomApercu},
      {"pas_zoom", opPasZoom},
      {"recapitulatif_whatsapp", opRecapitulatifWhatsApp},
      {"adresse_whatsapp", opAdresseWhatsApp},
      {"nom_fichier_pdf", opNomFichierPdf},
  };
  return table;
}

}  // namespace natavia::documents
