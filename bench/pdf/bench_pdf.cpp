// PDF natif : registre de caisse (module5) de 1 000 lignes en paysage et fiche d'une page.
// bench/pdf_cote_a_cote.sh construit le même registre et le fait imprimer par Chromium.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "core/documents/titre_officiel.h"
#include "pdf/pdf.h"

namespace {

using json = nlohmann::json;

// Shared letterhead of the register and the single form. The levels are an array with one entry
// per line, whereas the right-hand mentions are one string containing a line break.
json structure() {
  return {{"nomOrganisme", "Maternité Espoir de Bacongo"},
          {"niveaux", {"Ministère de la Santé et de la Population", "Direction départementale de Brazzaville"}},
          {"mentionsDroite", "République du Congo\nDevise : FCFA (XAF)"},
          {"villeSignature", "Brazzaville"},
          {"signataireFonction", "La Directrice"},
          {"signataireTitre", "Dr"},
          {"signataireNom", "Mavoungou Alice"}};
}

// Même fabrique que bench/pdf_cote_a_cote.sh, ligne pour ligne.
json registreCaisse(int nombre) {
  // The lists have 2, 5, 4, 3 and 6 entries and are all indexed by the row number, so the same
  // combination of labels returns every 60 rows.
  const std::array<const char*, 2> sens = {"Entrée (Recette patiente)", "Sortie (Achat kits / Garde)"};
  const std::array<const char*, 5> rubriques = {"Forfait accouchement", "Séjour chambre", "Consultation CPN / PF",
                                                "Achat kits stériles", "Indemnité garde sage-femme"};
  const std::array<const char*, 4> statuts = {"Encaissée", "Acompte séjour", "Réglée", "Annulée"};
  const std::array<const char*, 3> modes = {"Espèces", "Mobile Money", "Mutuelle / Bon"};
  const std::array<const char*, 6> tiers = {"Nkounkou Estelle", "Okemba Grâce", "Pharmacie du Plateau",
                                            "Diallo Awa",       "Ékomi Zoé",    "Mabiala Sandrine"};
  json lignes = json::array();
  for (int i = 0; i < nombre; ++i) {
    // Seventeen amounts, from 5000 to 45000 in steps of 2500.
    const int montant = 5000 + (i % 17) * 2500;
    // Each row is an array of eight cells, in the order of the headings below. For the amount,
    // adding 1000 to the remainder and dropping the first character keeps the leading zeros: 7500
    // gives "7" and "500", and 5000 gives "5" and "000".
    lignes.push_back({"QUI-NVA-" + std::to_string(1000 + i), std::to_string(1 + i % 28) + "/11/2026",
                      sens[static_cast<std::size_t>(i % 2)], rubriques[static_cast<std::size_t>(i % 5)],
                      std::to_string(montant / 1000) + " " + std::to_string(1000 + montant % 1000).substr(1) + " FCFA",
                      statuts[static_cast<std::size_t>(i % 4)], tiers[static_cast<std::size_t>(i % 6)],
                      modes[static_cast<std::size_t>(i % 3)]});
  }
  // Headings, alignments, rows and the totals line all have eight entries. A new column has to be
  // added to the four of them.
  return {{"titre", "État — Facturation séjours, Kits & Caisse"},
          {"dateDocument", "01/12/2026"},
          {"structure", structure()},
          {"orientation", "landscape"},
          {"entetes",
           {"N° quittance", "Date opération", "Sens", "Prestation / Charge", "Montant opération", "Statut",
            "Patiente / Fournisseur", "Règlement"}},
          {"alignements", {"center", "center", "left", "left", "right", "center", "left", "left"}},
          {"lignes", lignes},
          {"ligneTotaux", {"TOTAL (" + std::to_string(nombre) + ")", "", "", "", "—", "", "", ""}},
          {"densiteTableau", "normal"},
          {"signable", true}};
}

json ficheCaisse() {
  json paires = json::array();
  // The amount shown here is also spelled out by hand in mentionSommeEnLettres further down, so
  // the two must be changed together.
  const std::array<std::array<const char*, 2>, 8> champs = {{{"N° quittance", "QUI-NVA-01"},
                                                             {"Date opération", "30/11/2026"},
                                                             {"Sens", "Entrée (Recette patiente)"},
                                                             {"Prestation / Charge", "Forfait accouchement"},
                                                             {"Patiente / Fournisseur", "Nkounkou Estelle"},
                                                             {"Montant opération", "45 000 FCFA"},
                                                             {"Règlement", "Mobile Money"},
                                                             {"Statut", "Encaissée"}}};
  // Only the amount pair gets estMontant set to true. The label is wrapped in std::string so that
  // the text is compared and not the addresses of two literals.
  for (const auto& [libelle, valeur] : champs)
    paires.push_back(
        {{"libelle", libelle}, {"valeur", valeur}, {"estMontant", std::string(libelle) == "Montant opération"}});
  // This ninth pair is added apart from the loop because it takes the full width and carries no
  // estMontant key.
  paires.push_back({{"libelle", "Détails du reçu"},
                    {"valeur", "Forfait accouchement voie basse · Séjour 48 h en chambre commune inclus."},
                    {"pleineLargeur", true}});
  // The content travels in pairesFiche, so the list of headings is an explicitly empty array and
  // there are no rows.
  return {{"titre", "Opération caisse"},
          {"sousTitre", "Facturation séjours, Kits & Caisse — Document officiel Portrait (A4 vertical)"},
          {"reference", "QUI-NVA-01"},
          {"dateDocument", "01/12/2026"},
          {"structure", structure()},
          {"pairesFiche", paires},
          {"entetes", json::array()},
          {"mentionSommeEnLettres", "Quarante-cinq mille francs CFA"},
          {"signable", true}};
}

// The caller prepares the options before this function starts, so the loop times pdfDocument
// alone. The size kept is that of the last document produced, and the counter gives the weight of
// one PDF, not a total.
void mesurer(benchmark::State& etat, const json& options) {
  std::size_t taille = 0;
  for (auto _ : etat) {
    const std::string pdf = natavia::pdf::pdfDocument(options);
    taille = pdf.size();
    benchmark::DoNotOptimize(pdf.data());
  }
  etat.counters["octets"] = static_cast<double>(taille);
}

// The thousand rows are built once, as the argument of the call, and do not weigh on the
// iterations.
void BM_RegistreCaisse1000Paysage(benchmark::State& etat) { mesurer(etat, registreCaisse(1000)); }
BENCHMARK(BM_RegistreCaisse1000Paysage)->Unit(benchmark::kMillisecond);

void BM_FicheCaisseUnePage(benchmark::State& etat) { mesurer(etat, ficheCaisse()); }
BENCHMARK(BM_FicheCaisseUnePage)->Unit(benchmark::kMillisecond);

// Certificat de module : mise en page fixe, une page, attendu sous 20 ms.
void BM_CertificatModule(benchmark::State& etat) {
  // Unlike the two cases above, these fields are not yet PDF options: optionsTitre converts them
  // first, outside the timed loop.
  const json titre = {{"typeTitre", "certificat"},
                      {"apprenant", "Awa Mbemba"},
                      {"moduleNom", "Consultations prénatales (CPN)"},
                      {"note", 20},
                      {"dateReussite", "12/12/2026"},
                      {"dateDelivrance", "12/12/2026"},
                      {"reference", "CERT-NVA-MODULE1-0042"}};
  mesurer(etat, natavia::documents::optionsTitre(titre));
}
BENCHMARK(BM_CertificatModule)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
