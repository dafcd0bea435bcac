// Vue de liste d'un registre de 10 000 consultations par le point d'entrée texte
// du noyau, comme depuis la page : préparation de la liste reçue en table
// {cles, lignes} (rechargement), puis recherche + filtre + tri + indicateurs +
// fenêtre formatée (chaque frappe).
// bench/liste_wasm.mjs construit les mêmes fiches et mesure les mêmes appels dans core.wasm.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/api/appel.h"

namespace {

using json = nlohmann::json;

constexpr int kNombreFiches = 10000;

std::string deuxChiffres(int n) {
  char texte[8];
  std::snprintf(texte, sizeof texte, "%02d", n % 100);
  return texte;
}

// Même fabrique que bench/liste_wasm.mjs, fiche pour fiche.
json registre() {
  const std::array<const char*, 8> noms = {"Mavoungou", "Okemba",  "Ngoma",  "Mabiala",
                                           "Diallo",    "Kouassi", "Traoré", "Ékomi"};
  const std::array<const char*, 8> prenoms = {"Grâce", "Sandrine", "Awa", "Émilie", "Fatou", "Aïcha", "Bintou", "Zoé"};
  const std::array<const char*, 5> rangs = {"CPN 1", "CPN 2", "CPN 3", "CPN 4+", "Urgence obstétricale"};
  const std::array<const char*, 4> statuts = {"Grossesse normale", "Grossesse à risque", "Proche terme", "Référée CHU"};
  json fiches = json::array();
  for (int i = 0; i < kNombreFiches; ++i) {
    const int attendu = 5000 + (i % 5) * 1000;
    const int verse = (i % 3) * 2500;
    fiches.push_back(
        {{"id", "fiche-" + std::to_string(i)},
         {"op_uuid", "op-" + std::to_string(i)},
         {"version_enregistrement", 1 + i % 3},
         {"cree_le", "2026-11-28T10:11:12.123Z"},
         {"modifie_le", "2026-11-28T10:11:12.123Z"},
         {"est_exemple", i < 2},
         {"est_formation", false},
         {"code_cpn", "CON-2026-" + deuxChiffres(i / 100) + deuxChiffres(i)},
         {"date_cpn",
          deuxChiffres(1 + i % 28) + "/" + deuxChiffres(1 + (i / 28) % 12) + "/" + std::to_string(2024 + i % 3)},
         {"patiente_nom", std::string(noms[i % 8]) + " " + prenoms[(i / 8) % 8]},
         {"telephone_patiente", "+242 06 " + deuxChiffres(i) + " " + deuxChiffres(i / 100)},
         {"rang_cpn", rangs[i % 5]},
         {"terme_semaines", 4 + i % 38},
         {"montant_attendu", attendu},
         {"montant_verse", verse},
         {"reste_a_payer", attendu > verse ? attendu - verse : 0},
         {"statut", statuts[i % 4]},
         {"observations", "TA 110/70 · Poids " + std::to_string(50 + i % 30) + " kg · Évolution favorable"}});
  }
  return fiches;
}

// Forme table {cles, lignes} que la page envoie (ui/modules/table_fiches.js).
json enTable(const json& fiches) {
  json cles = json::array();
  for (const auto& element : fiches.front().items()) cles.push_back(element.key());
  json lignes = json::array();
  for (const auto& fiche : fiches) {
    json ligne = json::array();
    for (const auto& cle : cles) ligne.push_back(fiche.value(cle.get<std::string>(), json(nullptr)));
    lignes.push_back(std::move(ligne));
  }
  return {{"cles", cles}, {"lignes", lignes}};
}

json demande(const char* recherche, std::int64_t liste) {
  return {{"liste", liste},
          {"recherche", recherche},
          {"filtre", "TOUS"},
          {"tri", {{"colonne", "date_cpn"}, {"sens", "desc"}}},
          {"peutEcrire", true},
          {"compact", false},
          {"fenetre", {{"debut", 0}, {"nombre", 40}}}};
}

// Textes d'appel de chaque frappe : recherches successives, jamais deux fois la même
// d'affilée, pour que la vue soit recalculée à chaque appel.
std::array<std::string, 4> frappes(std::int64_t liste) {
  return {demande("awa", liste).dump(), demande("evolution", liste).dump(), demande("", liste).dump(),
          demande("grossesse a risque", liste).dump()};
}

std::string textePreparation() { return json{{"moduleId", "module1"}, {"fiches", enTable(registre())}}.dump(); }

std::int64_t preparer(const std::string& texte) {
  return json::parse(natavia::noyau::appelTexte("preparer_liste", texte))["resultat"]["liste"].get<std::int64_t>();
}

// Comme la page à l'ouverture : préparation, première vue, libération de l'ancienne.
void BM_ListeChargement(benchmark::State& etat) {
  const std::string texte = textePreparation();
  for (auto _ : etat) {
    const std::int64_t liste = preparer(texte);
    benchmark::DoNotOptimize(natavia::noyau::appelTexte("vue_liste", demande("", liste).dump()));
    natavia::noyau::appelTexte("liberer_liste", json{{"liste", liste}}.dump());
  }
  etat.counters["octets"] = static_cast<double>(texte.size());
}
BENCHMARK(BM_ListeChargement)->Unit(benchmark::kMillisecond);

void BM_ListeFrappe(benchmark::State& etat) {
  const std::int64_t liste = preparer(textePreparation());
  const auto textes = frappes(liste);
  std::size_t i = 0;
  for (auto _ : etat) benchmark::DoNotOptimize(natavia::noyau::appelTexte("vue_liste", textes[i++ % textes.size()]));
  natavia::noyau::appelTexte("liberer_liste", json{{"liste", liste}}.dump());
}
BENCHMARK(BM_ListeFrappe)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
