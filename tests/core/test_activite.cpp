/*
 * Checks the monthly activity figures, from single records up to the reply of the
 * activite_mensuelle operation. The records built by tables() feed the indicator tests both as
 * lists of objects and, through enTables, as key and row tables, and both layouts must give the
 * same numbers. calculerIndicateursMensuels returns one flat vector, grouped by indicator in
 * catalogue order with one value per period, so a figure is found through its position in the
 * catalogue. The expected values are counted by hand from that shared fixture, so changing one
 * record can shift several of them at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/activite/activite.h"
#include "core/activite/indicateurs_mensuels.h"
#include "core/activite/periodes.h"
#include "core/api/appel.h"
#include "core/modules/modules.h"

namespace {

using namespace natavia::activite;
using json = nlohmann::json;

// Trois mois de 2028 (année bissextile) : janvier, février, mars.
const std::vector<Periode> kTroisMois = {periodeDuMois({2028, 1}), periodeDuMois({2028, 2}), periodeDuMois({2028, 3})};

// poids and apgar are json rather than numbers so that a record can carry an empty string, as the
// one dated 29/02/2028 does for a field left blank.
json naissance(const char* date, const char* voie, const char* sexe, json poids, json apgar, const char* statut) {
  return {{"date_accouchement", date}, {"voie_accouchement", voie}, {"sexe_enfant", sexe},
          {"poids_bebe_g", poids},     {"score_apgar", apgar},      {"statut", statut}};
}

// The amount stays positive for money going out as well; the direction is carried by
// type_mouvement alone.
json operation(const char* date, const char* sens, const char* rubrique, double montant, const char* mode,
               const char* statut) {
  return {{"date_operation", date}, {"type_mouvement", sens}, {"rubrique_maternite", rubrique},
          {"montant_mvt", montant}, {"mode_paiement", mode},  {"statut", statut}};
}

// Works on a copy and returns it, so the call can wrap a record inside the initializer. It is the
// value true that excludes a record, not the presence of the key: the 01/02/2028 record of module1
// has est_exemple at false and is counted.
json marque(json fiche, const char* drapeau) {
  fiche[drapeau] = true;
  return fiche;
}

// Petit jeu de fiches : jumeaux, poids 2 499 / 2 500, Apgar 6 / 7, caisse annulée, fiches
// d'exemple et de formation, dates au 1er et au 31, 29 février, date ISO, date impossible.
json tables() {
  const char* entree = "Entrée (Recette patiente)";
  const char* sortie = "Sortie (Achat kits / Garde)";
  // module3 holds a single record and its extra pair of braces matters. They make an array of one
  // object, where nlohmann::json would otherwise build a bare object from the key and value pairs.
  return {
      {"module1",
       {{{"date_cpn", "01/01/2028"}, {"rang_cpn", "CPN 1"}, {"statut", "Grossesse à risque"}},
        {{"date_cpn", "31/01/2028"}, {"rang_cpn", "CPN 4+"}, {"statut", "Référée CHU"}},
        {{"date_cpn", "01/02/2028"}, {"rang_cpn", "CPN 2"}, {"statut", "Grossesse normale"}, {"est_exemple", false}},
        marque({{"date_cpn", "15/01/2028"}, {"rang_cpn", "CPN 1"}, {"statut", "Grossesse à risque"}}, "est_exemple")}},
      {"module2",
       {naissance("31/01/2028", "Voie basse eutocique", "Fille", 2499, 9, "Mère & bébé stables"),
        naissance("01/02/2028", "Jumeaux", "Garçon", 2500, 6, "Transfert néonat."),
        naissance("29/02/2028", "Référence césarienne", "Jumeaux", "", "", "Surveillance salle"),
        naissance("30/02/2028", "Voie basse eutocique", "Fille", 3000, 9, "Sortie autorisée"),
        naissance("2028-03-15", "Voie basse assistée", "Fille", 1800, 0, "Surveillance salle"),
        naissance("31/03/2028", "Voie basse eutocique", "Garçon", 3100, 7, "Sortie autorisée"),
        marque(naissance("01/03/2028", "Jumeaux", "Jumeaux", 1500, 3, "Transfert néonat."), "est_formation"),
        marque(naissance("31/03/2028", "Jumeaux", "Fille", 1500, 3, "Transfert néonat."), "est_exemple")}},
      {"module3",
       {{{"date_visite", "29/02/2028"}, {"delai_postnatal", "J6 (6e jour)"}, {"statut", "Alerte pédiatrique"}}}},
      {"module4",
       {{{"date_consultation", "10/01/2028"},
         {"methode_choisie", "Implant sous-cutané"},
         {"statut", "Adhésion active"}},
        {{"date_consultation", "10/01/2028"}, {"methode_choisie", "Implant sous-cutané"}, {"statut", "Renouvellement"}},
        {{"date_consultation", "01/03/2028"}, {"methode_choisie", "DIU / Stérilet"}, {"statut", "Retrait programmé"}}}},
      {"module5",
       {operation("31/03/2028", entree, "Forfait accouchement", 45000, "Mobile Money", "Encaissée"),
        operation("01/03/2028", entree, "Séjour chambre", 20000, "Espèces", "Annulée"),
        operation("15/03/2028", sortie, "Achat kits stériles", 18000, "Espèces", "Réglée"),
        operation("29/02/2028", sortie, "Indemnité garde sage-femme", 5000, "Espèces", "Annulée"),
        marque(operation("31/03/2028", entree, "Séjour chambre", 99000, "Espèces", "Encaissée"), "est_formation")}},
  };
}

// Même fiches en table {cles, lignes}, comme les envoient l'hôte et la page.
json enTables(const json& parModule) {
  // Gathers the union of the keys in order of first appearance, since records of one module do not
  // all have the same ones. For module1 the header becomes date_cpn, rang_cpn, statut,
  // est_exemple. The last key comes from the third record, so the first row ends with null, the
  // third with false and the fourth with true.
  json sortie = json::object();
  for (const auto& [module, fiches] : parModule.items()) {
    json cles = json::array();
    for (const auto& fiche : fiches)
      for (const auto& [cle, _] : fiche.items())
        if (std::find(cles.begin(), cles.end(), cle) == cles.end()) cles.push_back(cle);
    json lignes = json::array();
    for (const auto& fiche : fiches) {
      json ligne = json::array();
      // A cell is identified by its position alone, so each row needs one cell per key, in header
      // order. A key the record lacks becomes null, which lets the table run check that a null
      // flag counts like an absent one.
      for (const auto& cle : cles) ligne.push_back(fiche.value(cle.get<std::string>(), json(nullptr)));
      lignes.push_back(ligne);
    }
    sortie[module] = {{"cles", cles}, {"lignes", lignes}};
  }
  return sortie;
}

// Fits only a vector computed for exactly three periods, such as kTroisMois, because the stride of
// 3 is fixed here.
std::vector<double> valeursDe(const std::vector<double>& toutes, const std::string& code) {
  const auto& catalogue = indicateursMensuels();
  // The indicator at index i owns the slots i*3 to i*3+2, so index 2 reads slots 6, 7 and 8.
  for (std::size_t i = 0; i < catalogue.size(); ++i)
    if (catalogue[i].code == code) return {toutes.begin() + i * 3, toutes.begin() + i * 3 + 3};
  // ADD_FAILURE does not stop the test. The empty vector returned next also fails the caller's
  // comparison, and the remaining cases still run.
  ADD_FAILURE() << "indicateur inconnu : " << code;
  return {};
}

TEST(IndicateursMensuels, TableDesCasSurTroisMois) {
  struct Cas {
    const char* code;
    std::vector<double> attendu;  // janvier, février, mars
  };
  // The units differ between indicators. The twin birth of 01/02/2028 counts as one delivery and
  // one transfer, but as two babies, two boys and two low Apgar scores. February has 4 babies, 2
  // from that record and 2 from the one of 29/02/2028. For the cash desk, March keeps one entry of
  // 45000 and one outgoing operation of 18000, hence 2 operations and a balance of 27000, while
  // the cancelled entry appears only under caisse.annulees.
  const std::vector<Cas> cas = {
      {"cpn.visites", {2, 1, 0}},  // l'exemple du 15/01 ne compte pas
      {"cpn.rang.cpn_1", {1, 0, 0}},
      {"cpn.rang.cpn_4", {1, 0, 0}},
      {"cpn.risque", {1, 0, 0}},
      {"cpn.chu", {1, 0, 0}},
      {"naissances.accouchements", {1, 2, 2}},  // 30/02 n'existe pas ; ISO lu ; formation et exemple exclus
      {"naissances.mode.jumeaux", {0, 1, 0}},
      {"naissances.bebes", {1, 4, 2}},  // mode « Jumeaux » puis sexe « Jumeaux » : deux bébés chacun
      {"naissances.sexe.garcon", {0, 2, 1}},
      {"naissances.sexe.jumeaux", {0, 2, 0}},
      {"naissances.faible_poids", {1, 0, 1}},  // 2 499 oui, 2 500 non, poids vide non
      {"naissances.apgar_bas", {0, 2, 1}},     // 6 oui (jumeaux), 7 non, vide non, 0 oui
      {"naissances.transfert", {0, 1, 0}},
      {"postnatal.visites", {0, 1, 0}},
      {"postnatal.etape.j6_6e_jour", {0, 1, 0}},
      {"postnatal.alerte", {0, 1, 0}},
      {"pf.seances", {2, 0, 1}},
      {"pf.nouvelles", {1, 0, 0}},
      {"pf.continues", {1, 0, 1}},
      {"pf.nouvelles.implant_sous_cutane", {1, 0, 0}},
      {"pf.continues.implant_sous_cutane", {1, 0, 0}},
      {"pf.continues.diu_sterilet", {0, 0, 1}},
      {"caisse.entrees", {0, 0, 45000}},  // l'entrée annulée du 01/03 et la fiche de formation hors somme
      {"caisse.sorties", {0, 0, 18000}},  // la sortie annulée du 29/02 hors somme
      {"caisse.solde", {0, 0, 27000}},
      {"caisse.entrees.rubrique.sejour_chambre", {0, 0, 0}},
      {"caisse.entrees.reglement.mobile_money", {0, 0, 45000}},
      {"caisse.sorties.reglement.especes", {0, 0, 18000}},
      {"caisse.operations", {0, 0, 2}},
      {"caisse.annulees", {0, 1, 1}},
  };
  const json fiches = tables();
  const auto objets = calculerIndicateursMensuels(fiches, kTroisMois);
  const auto table = calculerIndicateursMensuels(enTables(fiches), kTroisMois);
  for (const auto& c : cas) {
    // Each case is checked in both layouts, and the "(table)" suffix below tells which one failed.
    // Exact comparison of doubles works because the values are whole numbers.
    EXPECT_EQ(valeursDe(objets, c.code), c.attendu) << c.code;
    EXPECT_EQ(valeursDe(table, c.code), c.attendu) << c.code << " (table)";
  }
}

TEST(IndicateursMensuels, PeriodesQuiSeChevauchentEtModuleAbsent) {
  // Le mois entier et ses deux premiers jours : la fiche du 01/02 compte dans les deux.
  const std::vector<Periode> periodes = {periodeDuMois({2028, 2}), {20280201, 20280202}};
  // Periods are independent of each other: a record is added to each period that contains its
  // date, not just to the first one that matches.
  const auto v = calculerIndicateursMensuels(tables(), periodes);
  const auto& catalogue = indicateursMensuels();
  for (std::size_t i = 0; i < catalogue.size(); ++i)
    if (catalogue[i].code == "naissances.bebes") {
      // With two periods the stride is 2, which is why valeursDe is not used here. The whole month
      // gives 2 + 2 = 4 babies, and the first two days keep only the twins of 01/02/2028, whose
      // date is the lower bound and is therefore included.
      EXPECT_EQ((std::vector<double>{v[i * 2], v[i * 2 + 1]}), (std::vector<double>{4, 2}));
    }
  // A module missing from the input counts as having no records, so the figures are 0 and no error
  // is raised.
  const auto vide = calculerIndicateursMensuels(json::object(), periodes);
  EXPECT_TRUE(std::all_of(vide.begin(), vide.end(), [](double x) { return x == 0; }));
}

TEST(IndicateursMensuels, CodesUniquesDefinitionsEtOptionsDesModules) {
  std::set<std::string> codes;
  for (const auto& i : indicateursMensuels()) {
    // insert returns false in second when the code is already in the set, which is how a duplicate
    // shows up.
    EXPECT_TRUE(codes.insert(i.code).second) << "code en double : " << i.code;
    EXPECT_FALSE(i.definition.empty()) << i.code;
    // An indicator without a field does not filter on an option, so there is nothing to look up
    // for it.
    if (i.champ.empty()) continue;
    // Un filtre sur une option disparue des modules ne compterait plus rien.
    const auto* m = natavia::modules::trouverModuleParId(i.moduleId);
    const auto* champ = natavia::modules::trouverChamp(*m, i.champ);
    // ASSERT rather than EXPECT, because the next line dereferences champ. It ends the whole test
    // at the first missing field.
    ASSERT_NE(champ, nullptr) << i.code;
    // The comparison is on the exact text, accents included, so rewording an option in a module
    // means updating the indicator that filters on it.
    EXPECT_NE(std::find(champ->options.begin(), champ->options.end(), i.valeur), champ->options.end()) << i.code;
  }
}

TEST(Periodes, BornesLibellesEtDatesLues) {
  // Days are integers laid out as year, month, day, so comparing the numbers compares the dates.
  // February 2028 ends on 20280229, February 2027 on 20270228.
  EXPECT_EQ(dernierJour({2028, 2}), 20280229);
  EXPECT_EQ(dernierJour({2027, 2}), 20270228);
  EXPECT_EQ(dernierJour({2026, 12}), 20261231);
  // A day the month does not have is brought back to its last day instead of spilling into March.
  EXPECT_EQ(jourDuMois({2027, 2}, 29), 20270228);
  // Shifting crosses the year boundary: January 2026 minus 1 gives December 2025, and minus 12
  // keeps the month and changes only the year.
  EXPECT_EQ(cleMois(moisDecale({2026, 1}, -1)), "2025-12");
  EXPECT_EQ(cleMois(moisDecale({2026, 11}, -12)), "2025-11");
  EXPECT_EQ(libelleMois({2026, 11}), "novembre 2026");
  EXPECT_EQ(libelleMoisCourt({2026, 2}), "févr. 26");
  EXPECT_EQ(periodeDistrict({2026, 3}), "202603");
  EXPECT_EQ(jourDeTexte("29/02/2028"), 20280229);
  EXPECT_EQ(jourDeTexte("2026-11-30T10:00:00.000Z"), 20261130);
  // Reading is strict on both shape and calendar. 29/02/2027 and 31/04/2026 have the right shape
  // but do not exist, 1/1/2026 lacks its leading zeros, and 30-11-2026 puts the day first with
  // dashes. The result is then empty, not a corrected date.
  for (const char* invalide : {"29/02/2027", "31/04/2026", "00/01/2026", "1/1/2026", "", "30-11-2026", "2026-13-01"})
    EXPECT_FALSE(jourDeTexte(invalide)) << invalide;
  EXPECT_FALSE(lireCleMois("2026-13"));
  EXPECT_FALSE(lireCleMois("26-11"));
}

using natavia::noyau::appel;

TEST(ActiviteMensuelle, DouzeMoisEtMoisEnCoursContreLAnDernier) {
  json fiches = tables();
  // The two added births fall on either side of the day 14 cut-off, one year before the final
  // month, so the comparison must take the first and leave the second.
  fiches["module2"].push_back(naissance("14/03/2027", "Jumeaux", "Fille", 2000, 8, "Sortie autorisée"));
  fiches["module2"].push_back(naissance("15/03/2027", "Voie basse eutocique", "Fille", 3000, 8, "Sortie autorisée"));
  const json r = appel("activite_mensuelle", {{"tables", fiches}, {"fin", "2028-03"}, {"jour", 14}});
  ASSERT_TRUE(r["ok"]) << r.dump();
  const json& a = r["resultat"];
  // nombreMois is not given, so the default of twelve months applies: April 2027 to March 2028.
  // March 2027 lies just outside that window, which means the figure for last year cannot simply
  // be picked from the monthly values.
  ASSERT_EQ(a["mois"].size(), 12u);
  EXPECT_EQ(a["mois"][0]["cle"], "2027-04");
  // Comparing the whole object also catches a member that is added or removed.
  EXPECT_EQ(a["mois"][11], (json{{"cle", "2028-03"},
                                 {"libelle", "mars 2028"},
                                 {"court", "mars 28"},
                                 {"periode", "202803"},
                                 {"debut", "01/03/2028"},
                                 {"fin", "31/03/2028"}}));
  EXPECT_EQ(a["comparaison"]["enCours"], "du 1er au 14 mars 2028");
  EXPECT_EQ(a["comparaison"]["anDernier"], "du 1er au 14 mars 2027");
  for (const auto& i : a["indicateurs"]) {
    if (i["code"] != "naissances.bebes") continue;
    // The full month has 2 babies, from the births of 15/03 and 31/03/2028, whereas the figure
    // below stops at the 14th and finds none.
    EXPECT_EQ(i["valeurs"].back(), 2);
    EXPECT_EQ(i["enCours"], 0);    // la naissance ISO du 15/03 est après le 14
    EXPECT_EQ(i["anDernier"], 2);  // jumeaux du 14/03/2027 ; le 15/03/2027 est hors période
  }
  // The bad values sit just past their limits, month 13, 37 months and day 32, and the full
  // message is compared because it is part of what the caller receives.
  for (const auto& [arguments, message] : std::vector<std::pair<json, std::string>>{
           {{{"fin", "2028-13"}}, "Mois attendu au format AAAA-MM (fin) : « 2028-13 »."},
           {{{"fin", "2028-03"}, {"nombreMois", 37}}, "Nombre de mois hors limites (1 à 36)."},
           {{{"fin", "2028-03"}, {"jour", 32}}, "Jour du mois hors limites (1 à 31)."}}) {
    const json refus = appel("activite_mensuelle", arguments);
    EXPECT_FALSE(refus["ok"]);
    EXPECT_EQ(refus["erreur"], message);
  }
}

}  // namespace
