#include <gtest/gtest.h>

#include "core/fiches/journal.h"

namespace natavia::fiches {
namespace {

// Empreinte factice et lisible : la vérification ne dépend que de l'égalité.
std::optional<std::string> empreinteFactice(const std::string& texte) { return "h(" + texte + ")"; }

// Entry i targets "t:i", which lets later tests tell which entry a result names.
std::vector<EntreeJournal> chaine(int n) {
  std::vector<EntreeJournal> entrees;
  // The first entry has no predecessor, so it links to the fixed starting value.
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
    // The hash is computed once `hash_precedent` is filled in, because the chained text includes
    // it; the still empty `hash_courant` is not part of that text.
    e.hash_courant = *empreinteFactice(texteChaine(e));
    precedent = e.hash_courant;
    entrees.push_back(e);
  }
  return entrees;
}

VerificationJournal verifier(const std::vector<EntreeJournal>& entrees) {
  VerificateurChaine v(empreinteFactice);
  // Order matters: each entry is checked against the one examined before it.
  for (const auto& e : entrees) v.examiner(e);
  return v.resultat(entrees.size());
}

TEST(TexteChaine, SixChampsJointsParDesBarresSansEchappement) {
  const EntreeJournal e{"id", "H", "u|v", "A", "C", "d=1|x", "P", "ignoré"};
  // The previous hash comes first although the structure stores it after the details, and both
  // `id` and `hash_courant` are left out. Changing the order or the separator would change the
  // hash computed for entries already written.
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
  // When the chain is intact, the JSON has no `anomalieIndex` key at all.
  EXPECT_EQ(verificationEnJson(v),
            (json{{"intact", true}, {"total", 5}, {"message", "Chaîne SHA-256 intacte (5 entrées)."}}));
}

TEST(VerificateurChaine, UnChampModifieEstSignaleASonIndex) {
  using Champ = std::string EntreeJournal::*;
  // Pointers to members let one loop damage each field in turn. `id` is absent because the chained
  // text does not cover it, so changing it would go unnoticed.
  const Champ champs[] = {&EntreeJournal::horodatage,  &EntreeJournal::utilisateur, &EntreeJournal::action,
                          &EntreeJournal::cible,       &EntreeJournal::details,     &EntreeJournal::hash_precedent,
                          &EntreeJournal::hash_courant};
  for (const Champ champ : champs) {
    // First, middle and last entry: the last has no successor to expose it, so its own hash must
    // be recomputed and compared.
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
  // The entry "t:2" moves to index 1 but still holds the hash of the removed entry as its
  // predecessor, so the break shows at index 1.
  entrees.erase(entrees.begin() + 1);
  EXPECT_EQ(verifier(entrees).anomalieIndex, 1u);

  VerificateurChaine v(empreinteFactice);
  const auto bonnes = chaine(2);
  EXPECT_TRUE(v.examiner(bonnes[0]));
  // nullopt stands for an entry that could not be read; it takes index 1, and that first anomaly
  // is the one reported.
  EXPECT_FALSE(v.examiner(std::nullopt));
  EXPECT_FALSE(v.examiner(bonnes[1]));  // déjà en anomalie : rien ne change
  EXPECT_EQ(
      verificationEnJson(v.resultat(3)),
      (json{{"intact", false}, {"total", 3}, {"anomalieIndex", 1}, {"message", "Anomalie détectée à l'index 1."}}));
}

TEST(EntreeJournal, AllerRetourJsonEtChampNonTexteRefuse) {
  const auto e = chaine(1)[0];
  const auto relue = entreeDepuisJson(entreeEnJson(e));
  ASSERT_TRUE(relue);
  EXPECT_EQ(texteChaine(*relue), texteChaine(e));
  json abime = entreeEnJson(e);
  // A number is refused rather than converted to text, since conversion would hide a damaged
  // entry.
  abime["details"] = 3;
  EXPECT_FALSE(entreeDepuisJson(abime));
}

TEST(TeteJournal, TexteReleveSurUnRapport) {
  const std::string h(64, 'b');
  struct Cas {
    std::string texte;
    std::optional<std::size_t> total;
  };
  // The accepted form is a decimal total, a colon and exactly 64 hexadecimal digits. The refused
  // cases lack the colon or the total, have a minus sign or a letter in the total, count 63 or 65
  // digits, or end in "g".
  const Cas cas[] = {
      {"12:" + h, 12},
      {"0:" + std::string(64, '0'), 0},
      {"12:" + std::string(64, 'B'), 12},  // recopiée en majuscules
      {"12" + h, std::nullopt},
      {":" + h, std::nullopt},
      {"-1:" + h, std::nullopt},
      {"12:" + h.substr(1), std::nullopt},
      {"12:" + h + "0", std::nullopt},
      {"1x:" + h, std::nullopt},
      {"12:" + std::string(63, 'b') + "g", std::nullopt},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    auto tete = teteDepuisTexte(c.texte);
    ASSERT_EQ(tete.has_value(), c.total.has_value());
    if (tete) {
      EXPECT_EQ(tete->total, *c.total);
      EXPECT_EQ(tete->hash.size(), 64u);
      // Capitals are brought down to lower case, so a head copied by hand can be compared directly
      // with computed hashes.
      EXPECT_EQ(tete->hash.find_first_of("ABCDEF"), std::string::npos);
    }
  }
}

TEST(TeteJournal, ControleExactOuProlongeApresUneChaineIntacte) {
  const auto entrees = chaine(5);
  // Examines only the first n entries, which imitates a journal cut short, and checks them against
  // the given heads. In each control, true requires the journal to stop exactly at the head, while
  // false allows it to have grown since.
  auto verifierAvec = [&](std::size_t n, std::vector<ControleTete> controles) {
    VerificateurChaine v(empreinteFactice, std::move(controles));
    for (std::size_t i = 0; i < n; ++i) v.examiner(entrees[i]);
    return v.resultat(n);
  };
  // A head's total is one more than the index of the entry it names: total 5 goes with index 4.
  const TeteJournal a5{5, entrees[4].hash_courant};
  const TeteJournal a3{3, entrees[2].hash_courant};

  EXPECT_TRUE(verifierAvec(5, {{a5, true}}).intact);
  EXPECT_TRUE(verifierAvec(5, {{a3, false}}).intact);  // journal prolongé depuis le relevé

  auto tronque = verifierAvec(4, {{a5, true}});
  EXPECT_FALSE(tronque.intact);
  // Index 4 is the place of the first missing entry, so there is nothing there to name; the
  // message cites the last one present, "t:3".
  EXPECT_EQ(tronque.anomalieIndex, 4u);
  EXPECT_EQ(tronque.attendues, 5u);
  EXPECT_EQ(messageVerification(tronque),
            "Anomalie : le journal compte 4 entrées, 5 attendues (dernière entrée présente : 2026-01-01 00:00:00 par "
            "proprietaire : CREATION).");
  EXPECT_EQ(tronque.entree->cible, "t:3");

  // Des entrées en trop au-delà de la tête gardée n'ont pas été ajoutées par le magasin.
  const auto enTrop = verifierAvec(5, {{a3, true}});
  EXPECT_EQ(enTrop.attendues, 3u);
  // Here the named entry is the first one too many: three were expected, so it sits at index 3.
  EXPECT_EQ(enTrop.entree->cible, "t:3");
  EXPECT_EQ(messageVerification(enTrop),
            "Anomalie : le journal compte 5 entrées, 3 attendues (première entrée en trop : 2026-01-01 00:00:00 par "
            "proprietaire : CREATION).");

  // The count agrees but the hash is that of index 3, so entry 4 does not match. `attendues` stays
  // empty because the total is not at fault.
  auto refaite = verifierAvec(5, {{TeteJournal{5, entrees[3].hash_courant}, true}});
  EXPECT_FALSE(refaite.intact);
  EXPECT_FALSE(refaite.attendues);
  EXPECT_EQ(messageVerification(refaite),
            "Anomalie détectée à l'index 4 : entrée du 2026-01-01 00:00:00 par proprietaire : CREATION.");
  // Un relevé plus ancien dont l'entrée a été refaite : c'est elle qui est nommée.
  EXPECT_EQ(verifierAvec(5, {{TeteJournal{3, entrees[1].hash_courant}, false}}).entree->cible, "t:2");

  // Une anomalie de la chaîne passe avant la tête.
  auto abimees = entrees;
  abimees[1].details = "x";
  VerificateurChaine v(empreinteFactice, {{a5, true}});
  for (const auto& e : abimees) v.examiner(e);
  EXPECT_EQ(v.resultat(5).anomalieIndex, 1u);
  EXPECT_FALSE(v.resultat(5).attendues);

  // A default head matches an empty journal, even under exact control.
  EXPECT_EQ(messageVerification(verifierAvec(0, {{TeteJournal{}, true}})), "Chaîne SHA-256 intacte (0 entrées).");
}

TEST(TeteJournal, TeteGardeeIllisibleSurUnJournalNonVide) {
  const auto entrees = chaine(3);
  VerificateurChaine sansTete(empreinteFactice);
  // Declared before the entries are examined. The chain itself is intact, so the failure comes
  // only from the head, and the last entry, index 2, is the one reported.
  sansTete.teteGardeeIllisible();
  for (const auto& e : entrees) sansTete.examiner(e);
  const auto v = sansTete.resultat(3);
  EXPECT_FALSE(v.intact);
  EXPECT_TRUE(v.teteIllisible);
  EXPECT_EQ(v.anomalieIndex, 2u);
  // In JSON, the entry is reduced to its time, user and action; the target is not included.
  EXPECT_EQ(
      verificationEnJson(v)["entree"],
      (json{{"horodatage", "2026-01-01T00:00:00.000Z"}, {"utilisateur", "proprietaire"}, {"action", "CREATION"}}));
  EXPECT_EQ(messageVerification(v),
            "Anomalie : tête du journal absente ou illisible, la fin du journal ne peut plus être contrôlée (dernière "
            "entrée : 2026-01-01 00:00:00 par proprietaire : CREATION).");

  // Journal vide : rien à contrôler ; une anomalie de la chaîne passe avant.
  VerificateurChaine vide(empreinteFactice);
  vide.teteGardeeIllisible();
  EXPECT_TRUE(vide.resultat(0).intact);
  auto abimees = entrees;
  // The altered action appears in the final message: the entry is quoted as it now reads, not as
  // it was first written.
  abimees[1].action = "SUPPRESSION";
  VerificateurChaine rompue(empreinteFactice);
  rompue.teteGardeeIllisible();
  for (const auto& e : abimees) rompue.examiner(e);
  EXPECT_FALSE(rompue.resultat(3).teteIllisible);
  EXPECT_EQ(messageVerification(rompue.resultat(3)),
            "Anomalie détectée à l'index 1 : entrée du 2026-01-01 00:00:00 par proprietaire : SUPPRESSION.");
}

}  // namespace
}  // namespace natavia::fiches
