#include <gtest/gtest.h>

#include "core/fiches/journal.h"

namespace natavia::fiches {
namespace {

// Empreinte factice et lisible : la vérification ne dépend que de l'égalité.
std::optional<std::string> empreinteFactice(const std::string& texte) { return "h(" + texte + ")"; }

std::vector<EntreeJournal> chaine(int n) {
  std::vector<EntreeJournal> entrees;
  std::string precedent = kHashInitial;
  for (int i = 0; i < n; ++i) {
    EntreeJournal e{"id" + std::to_string(i),
                    "2026-01-01T00:00:00.000Z",
                    "proprietaire",
                    "CREATION",
                    "t:" + std::to_string(i),
                    "version=1",
                    precedent,
                    ""};
    e.hash_courant = *empreinteFactice(texteChaine(e));
    precedent = e.hash_courant;
    entrees.push_back(e);
  }
  return entrees;
}

VerificationJournal verifier(const std::vector<EntreeJournal>& entrees) {
  VerificateurChaine v(empreinteFactice);
  for (const auto& e : entrees) v.examiner(e);
  return v.resultat(entrees.size());
}

TEST(TexteChaine, SixChampsJointsParDesBarresSansEchappement) {
  const EntreeJournal e{"id", "H", "u|v", "A", "C", "d=1|x", "P", "ignoré"};
  EXPECT_EQ(texteChaine(e), "P|H|u|v|A|C|d=1|x");
  EXPECT_EQ(kHashInitial, std::string(64, '0'));
}

TEST(VerificateurChaine, JournalVideOuIntact) {
  EXPECT_TRUE(verifier({}).intact);
  EXPECT_EQ(verifier({}).total, 0u);
  const auto v = verifier(chaine(5));
  EXPECT_TRUE(v.intact);
  EXPECT_EQ(v.total, 5u);
  EXPECT_FALSE(v.anomalieIndex);
  EXPECT_EQ(verificationEnJson(v), (json{{"intact", true}, {"total", 5}}));
}

TEST(VerificateurChaine, UnChampModifieEstSignaleASonIndex) {
  using Champ = std::string EntreeJournal::*;
  const Champ champs[] = {&EntreeJournal::horodatage,  &EntreeJournal::utilisateur, &EntreeJournal::action,
                          &EntreeJournal::cible,       &EntreeJournal::details,     &EntreeJournal::hash_precedent,
                          &EntreeJournal::hash_courant};
  for (const Champ champ : champs) {
    for (int k : {0, 2, 4}) {
      auto entrees = chaine(5);
      (entrees[k].*champ).push_back('!');
      const auto v = verifier(entrees);
      EXPECT_FALSE(v.intact);
      EXPECT_EQ(v.total, 5u);
      EXPECT_EQ(v.anomalieIndex, static_cast<std::size_t>(k));
    }
  }
}

TEST(VerificateurChaine, EntreeRetireeAuMilieuSignaleeALaSuivanteEtEntreeIllisibleSignalee) {
  auto entrees = chaine(4);
  entrees.erase(entrees.begin() + 1);
  EXPECT_EQ(verifier(entrees).anomalieIndex, 1u);

  VerificateurChaine v(empreinteFactice);
  const auto bonnes = chaine(2);
  EXPECT_TRUE(v.examiner(bonnes[0]));
  EXPECT_FALSE(v.examiner(std::nullopt));
  EXPECT_FALSE(v.examiner(bonnes[1]));  // déjà en anomalie : rien ne change
  EXPECT_EQ(verificationEnJson(v.resultat(3)), (json{{"intact", false}, {"total", 3}, {"anomalieIndex", 1}}));
}

TEST(EntreeJournal, AllerRetourJsonEtChampNonTexteRefuse) {
  const auto e = chaine(1)[0];
  const auto relue = entreeDepuisJson(entreeEnJson(e));
  ASSERT_TRUE(relue);
  EXPECT_EQ(texteChaine(*relue), texteChaine(e));
  json abime = entreeEnJson(e);
  abime["details"] = 3;
  EXPECT_FALSE(entreeDepuisJson(abime));
}

}  // namespace
}  // namespace natavia::fiches
