/*
 * Replays page beats and departures against a presence tracker on a simulated clock, then asks
 * once whether the page counts as gone. No real time passes: each instant is one shared origin
 * plus a number of seconds. The rows sit on both sides of the tracker's delays, so a delay moved
 * past a tested second fails a named case.
 */
#include <gtest/gtest.h>

#include "host/fenetre/presence.h"

namespace natavia::hote {
namespace {

using std::chrono::seconds;
using Instant = SuiviPresence::Instant;

enum class Evenement { BattementVisible, BattementMasque, Depart };

struct Cas {
  const char* nom;
  std::vector<std::pair<int, Evenement>> evenements;  // secondes depuis l'ouverture
  int instant;                                        // secondes depuis l'ouverture
  bool partie;
};

TEST(SuiviPresence, LaFenetreVitTantQueLaPageBatEtSArreteQuandElleEstPartie) {
  using E = Evenement;
  // Silence is what counts: a beat at 10 read at 19 is 9 s old, so the page is gone, while a
  // second beat at 12 leaves 7 s and keeps it. After a departure at 11, 4 s is still tolerated and
  // 6 s is not.
  const Cas cas[] = {
      {"navigateur lent à ouvrir la page", {}, 60, false},
      {"aucune page venue", {}, 121, true},
      {"page visible qui bat", {{10, E::BattementVisible}, {12, E::BattementVisible}}, 19, false},
      {"page visible muette depuis 9 s (plantée)", {{10, E::BattementVisible}}, 19, true},
      {"fenêtre réduite : minuteries espacées", {{10, E::BattementMasque}}, 100, false},
      {"fenêtre réduite puis muette trop longtemps", {{10, E::BattementMasque}}, 161, true},
      {"rechargement : départ puis retour",
       {{10, E::BattementVisible}, {11, E::Depart}, {13, E::BattementVisible}},
       19,
       false},
      {"fermeture : départ sans retour", {{10, E::BattementVisible}, {11, E::Depart}}, 17, true},
      {"fermeture attendue quelques secondes", {{10, E::BattementVisible}, {11, E::Depart}}, 15, false},
      {"fermeture d'une fenêtre réduite", {{10, E::BattementMasque}, {70, E::Depart}}, 76, true},
  };
  for (const auto& c : cas) {
    const Instant debut{};
    SuiviPresence suivi(debut);
    for (const auto& [seconde, evenement] : c.evenements) {
      const Instant t = debut + seconds(seconde);
      if (evenement == E::Depart) {
        suivi.depart(t);
      } else {
        suivi.battement(t, evenement == E::BattementVisible);
      }
    }
    EXPECT_EQ(suivi.pagePartie(debut + seconds(c.instant)), c.partie) << c.nom;
  }
}

}  // namespace
}  // namespace natavia::hote
