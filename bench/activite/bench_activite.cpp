// Activité mensuelle sur 50 000 fiches (10 000 par registre, sur cinq ans) : lecture des
// mêmes fiches par le magasin (référence), lecture des seules clés des indicateurs,
// calcul de douze mois par le noyau, commande complète de l'hôte, et PDF du rapport.
// bench/activite_wasm.mjs construit les mêmes fiches et mesure le calcul dans core.wasm.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/activite/activite.h"
#include "core/activite/indicateurs_mensuels.h"
#include "core/api/appel.h"
#include "core/modules/modules.h"
#include "host/commandes_donnees/commandes_donnees.h"
#include "host/contexte.h"
#include "host/pont/commandes.h"
#include "pdf/pdf.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using natavia::modules::TypeChamp;

// Times the monthly activity path at several depths: raw table reads, reads of chosen keys, the
// core calculation, the full host command and the PDF report. Records come from one deterministic
// factory, so each measure works on the same data. The measures that read the store or run the
// host command share one installation, built on first use, while the calculation and PDF measures
// work on in-memory tables and never open it. Setup runs before the timed loops.
constexpr int kParModule = 10000;

// Keeps the last two digits, zero-padded: 7 gives "07", 123 gives "23".
std::string deuxChiffres(int n) {
  char texte[8];
  std::snprintf(texte, sizeof texte, "%02d", n % 100);
  return texte;
}

// Même fabrique que bench/activite_wasm.mjs, fiche pour fiche : chaque champ d'après sa
// définition, les dates sur les soixante mois de 2022 à 2026.
json fiche(const natavia::modules::DefinitionModule& m, int i) {
  // The id joins the module id and the index, so records of different modules never share one,
  // whereas op_uuid repeats from one module to the next.
  json f = {{"id", m.id + "-" + std::to_string(i)},
            {"op_uuid", "op-" + std::to_string(i)},
            {"version_enregistrement", 1},
            {"cree_le", "2026-11-28T10:11:12.123Z"},
            {"modifie_le", "2026-11-28T10:11:12.123Z"},
            {"est_exemple", false},
            {"est_formation", i % 50 == 0}};
  // The month index cycles through 0 to 59, so 10,000 records put 167 in each of the first 40
  // months and 166 in each of the others. For i = 59, the date is 04/12/2026. Days stop at 28,
  // which keeps the date valid in February too.
  const int mois = i % 60;
  const std::string date =
      deuxChiffres(1 + i % 28) + "/" + deuxChiffres(1 + mois % 12) + "/" + std::to_string(2022 + mois / 12);
  for (const auto& c : m.champs) {
    switch (c.type) {
      case TypeChamp::Date: f[c.cle] = date; break;
      case TypeChamp::Choix:
      // Options are taken in rotation; the modulo requires at least one option in the definition.
      case TypeChamp::Statut: f[c.cle] = c.options[static_cast<std::size_t>(i) % c.options.size()]; break;
      case TypeChamp::Entier: f[c.cle] = (i * 37) % 4500; break;
      case TypeChamp::Montant:
      case TypeChamp::Calcule:
      // Seven amounts in rotation, from 2500 to 17500. Calculated fields get the same value
      // directly, with no formula applied.
      case TypeChamp::Decimal: f[c.cle] = 2500 * (1 + i % 7); break;
      case TypeChamp::TexteLong: f[c.cle] = "Constantes normales · Conseils donnés · Revoir dans un mois."; break;
      case TypeChamp::Texte: f[c.cle] = c.libelle + " " + std::to_string(i); break;
    }
  }
  return f;
}

// Keyed by module id, not by table name: the store setup looks records up by m.id and writes them
// under m.table.
json tables() {
  json t = json::object();
  for (const auto& m : natavia::modules::definitionsModules()) {
    json fiches = json::array();
    for (int i = 0; i < kParModule; ++i) fiches.push_back(fiche(m, i));
    t[m.id] = std::move(fiches);
  }
  return t;
}

// Ends in December 2026, the last month the factory fills, and matches the period given to the
// host command in BM_ActiviteHote.
const natavia::activite::DemandeActivite kDouzeMois{{2026, 12}, 12, std::nullopt};

// Ends the whole process on a failed setup step, so no figure is printed for an incomplete store.
void exiger(bool ok, const char* etape) {
  if (ok) return;
  std::fprintf(stderr, "Mesure impossible : %s.\n", etape);
  std::exit(1);
}

// Magasin de 50 000 fiches et session ouverte, construits une fois pour toutes les mesures.
struct Installation {
  fs::path dossier;
  natavia::hote::Contexte contexte;

  Installation() {
    // mkdtemp overwrites the six X's in place, so the template has to be a modifiable string.
    std::string modele = (fs::temp_directory_path() / "natavia-bench-activite-XXXXXX").string();
    dossier = mkdtemp(modele.data());
    contexte.dossiers.donnees = dossier;
    exiger(natavia::hote::ouvrirMagasin(contexte).ok(), "ouverture du magasin");
    const json t = tables();
    for (const auto& m : natavia::modules::definitionsModules())
      exiger(static_cast<bool>(contexte.magasin->ecrireDocuments(m.table, t[m.id])), "écriture des fiches");
    // The account has to exist under the id "p" before the session is opened with that same id.
    exiger(static_cast<bool>(contexte.magasin->ecrireDocument(
               "comptes", {{"id", "p"}, {"identifiant", "p"}, {"role", "proprietaire"}, {"actif", true}})),
           "écriture du compte");
    contexte.session.ouvrir("p");
  }
  ~Installation() { fs::remove_all(dossier); }
};

Installation& installation() {
  // Built on the first call, which each measure makes before its loop, so filling the store is not
  // timed.
  static Installation i;
  return i;
}

void BM_LectureFiches(benchmark::State& etat) {
  auto& m = *installation().contexte.magasin;
  for (auto _ : etat)
    for (const auto& module : natavia::modules::definitionsModules())
      benchmark::DoNotOptimize(m.lireTable(module.table));
}
BENCHMARK(BM_LectureFiches)->Unit(benchmark::kMillisecond);

void BM_LectureColonnes(benchmark::State& etat) {
  auto& m = *installation().contexte.magasin;
  // One iteration reads the tables of all modules, so the time is for the whole set, not per
  // table.
  for (auto _ : etat)
    for (const auto& module : natavia::modules::definitionsModules())
      benchmark::DoNotOptimize(m.lireColonnes(module.table, natavia::activite::clesActivite(module.id)));
}
BENCHMARK(BM_LectureColonnes)->Unit(benchmark::kMillisecond);

void BM_ActiviteDouzeMois(benchmark::State& etat) {
  const json t = tables();
  for (auto _ : etat) benchmark::DoNotOptimize(natavia::activite::activiteMensuelle(t, kDouzeMois));
}
BENCHMARK(BM_ActiviteDouzeMois)->Unit(benchmark::kMillisecond);

void BM_ActiviteHote(benchmark::State& etat) {
  auto& contexte = installation().contexte;
  for (auto _ : etat)
    benchmark::DoNotOptimize(
        natavia::hote::executerCommande(contexte, "activite_mensuelle", {{"fin", "2026-12"}, {"nombreMois", 12}}));
}
BENCHMARK(BM_ActiviteHote)->Unit(benchmark::kMillisecond);

void BM_RapportMensuelPdf(benchmark::State& etat) {
  // The activity is computed once, outside the loop: the timed part is the report's preparation by
  // the core plus the PDF rendering.
  const json activite = natavia::activite::activiteMensuelle(tables(), kDouzeMois);
  const json structure = {{"nomOrganisme", "Maternité Espoir de Bacongo"}, {"villeSignature", "Brazzaville"}};
  for (auto _ : etat) {
    // The current date is passed in as a fixed value, 5 January 2027, so the report does not
    // depend on the day of the run.
    const json options = natavia::noyau::appel(
        "rapport_mensuel", {{"activite", activite},
                            {"structure", structure},
                            {"maintenant", {{"ms", 0}, {"annee", 2027}, {"mois", 1}, {"jour", 5}}}});
    benchmark::DoNotOptimize(natavia::pdf::pdfDocument(options["resultat"]));
  }
}
BENCHMARK(BM_RapportMensuelPdf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
