// Registre d'un module vu par fenêtre, à 10 000, 50 000 et 100 000 consultations (cinq ans
// d'une maternité chargée vers 50 000) : commandes du pont exécutées par l'hôte sur le magasin,
// comme la page les demande. Ouverture (registre lu du magasin et première page), première
// page d'un registre déjà tenu, frappe dans la recherche, tri changé (premier tri d'une
// colonne et retour à un tri déjà calculé), enregistrement d'une fiche jusqu'à la page
// redessinée, et mémoire du registre tenu. Référence de la même exécution : la lecture seule
// de la table par le magasin (ce que la page recevait avant à chaque chargement).
// bench/registre_navigateur.mjs mesure les mêmes gestes tels que la page les voit, par le pont.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "host/commandes_donnees/commandes_donnees.h"
#include "host/contexte.h"
#include "host/pont/commandes.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr const char* kTable = "consultations_prenatales";

std::string deuxChiffres(int n) {
  char texte[8];
  std::snprintf(texte, sizeof texte, "%02d", n % 100);
  return texte;
}

// Même fabrique que bench/registre_navigateur.mjs (et l'import CSV de la mesure dans la page).
json fiche(int i) {
  const std::array<const char*, 4> rangs = {"CPN 1", "CPN 2", "CPN 3", "CPN 4+"};
  const std::array<const char*, 4> statuts = {"Grossesse normale", "Grossesse à risque", "Proche terme", "Référée CHU"};
  const int verse = (i % 3) * 2500;
  char code[32];
  std::snprintf(code, sizeof code, "CON-2026-%05d", i);
  return {{"id", "fiche-" + std::to_string(i)},
          {"op_uuid", "op-" + std::to_string(i)},
          {"version_enregistrement", 1},
          {"cree_le", "2026-11-28T10:11:12.123Z"},
          {"modifie_le", "2026-11-28T10:11:12." + std::to_string(100 + i % 900) + "Z"},
          {"est_exemple", false},
          {"est_formation", false},
          {"code_cpn", code},
          {"date_cpn", deuxChiffres(1 + i % 28) + "/" + deuxChiffres(1 + i % 12) + "/2026"},
          {"patiente_nom", "Patiente Nombreuse " + std::to_string(i)},
          {"telephone_patiente", "+242 06 " + std::to_string(i)},
          {"rang_cpn", rangs[i % 4]},
          {"terme_semaines", 10 + i % 30},
          {"montant_attendu", 5000},
          {"montant_verse", verse},
          {"reste_a_payer", 5000 - verse},
          {"statut", statuts[i % 4]},
          {"observations", "TA 110/70 poids " + std::to_string(50 + i % 30) + " kg"}};
}

void exiger(bool ok, const char* etape) {
  if (ok) return;
  std::fprintf(stderr, "Mesure impossible : %s.\n", etape);
  std::exit(1);
}

// Octets alloués et encore tenus (glibc).
long allouee() { return static_cast<long>(mallinfo2().uordblks); }

// Magasin de `nombre` consultations et session ouverte, construits une fois par taille.
struct Installation {
  fs::path dossier;
  natavia::hote::Contexte contexte;

  explicit Installation(int nombre) {
    std::string modele = (fs::temp_directory_path() / "natavia-bench-registre-XXXXXX").string();
    dossier = mkdtemp(modele.data());
    contexte.dossiers.donnees = dossier;
    exiger(natavia::hote::ouvrirMagasin(contexte).ok(), "ouverture du magasin");
    for (int debut = 0; debut < nombre; debut += 5000) {
      json lot = json::array();
      for (int i = debut; i < std::min(nombre, debut + 5000); ++i) lot.push_back(fiche(i));
      exiger(static_cast<bool>(contexte.magasin->ecrireDocuments(kTable, lot)), "écriture des fiches");
    }
    exiger(static_cast<bool>(contexte.magasin->ecrireDocument(
               "comptes", {{"id", "p"}, {"identifiant", "p"}, {"role", "proprietaire"}, {"actif", true}})),
           "écriture du compte");
    contexte.session.ouvrir("p");
  }
  ~Installation() { fs::remove_all(dossier); }
};

Installation& installation(int nombre) {
  static std::map<int, std::unique_ptr<Installation>> installations;
  auto& i = installations[nombre];
  if (!i) i = std::make_unique<Installation>(nombre);
  return *i;
}

json demande(const std::string& recherche = "", const std::string& colonne = "date_cpn",
             const std::string& sens = "desc") {
  return {{"recherche", recherche},
          {"filtre", "TOUS"},
          {"tri", {{"colonne", colonne}, {"sens", sens}}},
          {"compact", false},
          {"fenetre", {{"debut", 0}, {"nombre", 40}}}};
}

json vue(natavia::hote::Contexte& contexte, const json& d) {
  const json r = natavia::hote::enveloppe(natavia::hote::executerCommande(
      contexte, "vue_registre", {{"moduleId", "module1"}, {"formation", false}, {"demande", d}}));
  exiger(r["ok"].get<bool>(), "vue du registre");
  return r;
}

void BM_LectureTable(benchmark::State& etat) {
  auto& m = *installation(static_cast<int>(etat.range(0))).contexte.magasin;
  for (auto _ : etat) benchmark::DoNotOptimize(m.lireTable(kTable));
}
BENCHMARK(BM_LectureTable)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Registre lu du magasin puis première page : ce que coûte la première ouverture du module.
void BM_Ouverture(benchmark::State& etat) {
  auto& contexte = installation(static_cast<int>(etat.range(0))).contexte;
  long memoire = 0;
  for (auto _ : etat) {
    etat.PauseTiming();
    contexte.registres = natavia::hote::RegistresTenus{};
    const long avant = allouee();
    etat.ResumeTiming();
    benchmark::DoNotOptimize(vue(contexte, demande()));
    etat.PauseTiming();
    memoire = allouee() - avant;
    etat.ResumeTiming();
  }
  etat.counters["memoire_Mo"] = static_cast<double>(memoire) / 1e6;
}
BENCHMARK(BM_Ouverture)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PremierePage(benchmark::State& etat) {
  auto& contexte = installation(static_cast<int>(etat.range(0))).contexte;
  vue(contexte, demande());
  for (auto _ : etat) benchmark::DoNotOptimize(vue(contexte, demande()));
}
BENCHMARK(BM_PremierePage)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FrappeRecherche(benchmark::State& etat) {
  auto& contexte = installation(static_cast<int>(etat.range(0))).contexte;
  const std::array<json, 4> frappes = {demande("n"), demande("nombreuse 4"), demande("nombreuse 49"),
                                       demande("nombreuse 4999")};
  std::size_t k = 0;
  for (auto _ : etat) benchmark::DoNotOptimize(vue(contexte, frappes[k++ % frappes.size()]));
}
BENCHMARK(BM_FrappeRecherche)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Premier tri d'une colonne : le registre est relu entier hors du temps mesuré.
void BM_TriNouveau(benchmark::State& etat) {
  auto& contexte = installation(static_cast<int>(etat.range(0))).contexte;
  for (auto _ : etat) {
    etat.PauseTiming();
    contexte.registres = natavia::hote::RegistresTenus{};
    vue(contexte, demande());
    etat.ResumeTiming();
    benchmark::DoNotOptimize(vue(contexte, demande("", "patiente_nom", "asc")));
  }
}
BENCHMARK(BM_TriNouveau)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TriDejaCalcule(benchmark::State& etat) {
  auto& contexte = installation(static_cast<int>(etat.range(0))).contexte;
  const std::array<json, 2> tris = {demande("", "patiente_nom", "asc"), demande("", "date_cpn", "desc")};
  std::size_t k = 0;
  for (auto _ : etat) benchmark::DoNotOptimize(vue(contexte, tris[k++ % tris.size()]));
}
BENCHMARK(BM_TriDejaCalcule)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Une fiche modifiée et enregistrée (fsync réel), puis la page redemandée : le registre tenu
// reprend la seule fiche écrite.
void BM_EnregistrementVisible(benchmark::State& etat) {
  auto& contexte = installation(static_cast<int>(etat.range(0))).contexte;
  json f = vue(contexte, demande())["resultat"]["lignes"][0]["fiche"];
  int n = 0;
  for (auto _ : etat) {
    f["patiente_nom"] = "Patiente relue " + std::to_string(++n);
    exiger(static_cast<bool>(natavia::hote::executerCommande(contexte, "enregistrer_fiche",
                                                             {{"table", kTable}, {"fiche", f}, {"formation", false}})),
           "enregistrement");
    benchmark::DoNotOptimize(vue(contexte, demande()));
  }
}
BENCHMARK(BM_EnregistrementVisible)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
