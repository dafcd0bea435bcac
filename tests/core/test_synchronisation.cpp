/*
 * Follows records exchanged between devices from package to settlement. lirePaquet accepts or
 * refuses a package, comparerLignes sorts incoming records into added, replaced, conflicting or
 * ignored, and a conflict is then shown by vueConflit and settled by reglerConflit. textePaquet
 * covers the way out. Records are compared by version number first, and by content when the
 * versions are equal.
 */
#include <gtest/gtest.h>

#include "core/synchronisation/conflit.h"
#include "core/synchronisation/paquet.h"

namespace natavia::synchronisation {
namespace {

// Builds a minimal record. A null version leaves the field out instead of storing null, and
// op_uuid is derived from modifie, so passing "m2" changes both tracking fields together.
json fiche(const std::string& id, json version, const std::string& nom, const std::string& modifie = "m1") {
  json f = {{"id", id}, {"patiente_nom", nom}, {"modifie_le", modifie}, {"op_uuid", "op-" + modifie}};
  if (!version.is_null()) f["version_enregistrement"] = version;
  return f;
}

TEST(ComparerLignes, AjoutRemplacementConflitOuIgnore) {
  struct Cas {
    const char* nom;
    json locale;  // null : absente
    json entrante;
    const char* issue;  // ajoute, remplace, conflit, ignore
  };
  // A higher version replaces and a lower one is ignored. At equal versions, modifie_le and
  // op_uuid do not count, but another difference is a conflict, including a field present on one
  // side. Two missing versions count as equal; when the local one alone is missing, an incoming
  // version 4 is still ignored.
  const Cas cas[] = {
      {"absente", nullptr, fiche("a", 1, "A"), "ajoute"},
      {"version plus haute", fiche("a", 2, "A"), fiche("a", 3, "B"), "remplace"},
      {"version plus basse", fiche("a", 3, "A"), fiche("a", 2, "B"), "ignore"},
      {"même version, seuls modifie_le et op_uuid diffèrent", fiche("a", 2, "A", "m1"), fiche("a", 2, "A", "m2"),
       "ignore"},
      {"même version, une valeur diffère", fiche("a", 2, "A"), fiche("a", 2, "B"), "conflit"},
      {"même version, un champ d'un seul côté", fiche("a", 2, "A"),
       [] {
         auto f = fiche("a", 2, "A");
         f["note"] = "x";
         return f;
       }(),
       "conflit"},
      {"même valeur, autre type", fiche("a", 2, "A"),
       [] {
         auto f = fiche("a", 2, "A");
         f["patiente_nom"] = 5;
         return f;
       }(),
       "conflit"},
      {"deux versions absentes et contenus différents", fiche("a", nullptr, "A"), fiche("a", nullptr, "B"), "conflit"},
      {"une seule version absente", fiche("a", nullptr, "A"), fiche("a", 4, "B"), "ignore"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    json locales = c.locale.is_null() ? json::array() : json::array({c.locale});
    auto r = comparerLignes(locales, json::array({c.entrante}), "consultations_prenatales");
    const std::string issue = !r.ajoutes.empty()     ? "ajoute"
                              : !r.remplaces.empty() ? "remplace"
                              : !r.conflits.empty()  ? "conflit"
                                                     : "ignore";
    EXPECT_EQ(issue, c.issue);
    // The chain above stops at the first list that is not empty. This total makes sure that the
    // record did not also land in another one.
    EXPECT_EQ(r.ajoutes.size() + r.remplaces.size() + r.conflits.size(), issue == "ignore" ? 0u : 1u);
    if (!r.conflits.empty()) {
      EXPECT_EQ(r.conflits[0]["source"], "paquet");
      EXPECT_EQ(r.conflits[0]["local"], c.locale);
      EXPECT_EQ(r.conflits[0]["distant"], c.entrante);
      EXPECT_EQ(r.conflits[0]["table"], "consultations_prenatales");
    }
  }
}

TEST(LirePaquet, RefusEnBlocOuPartiesIgnorees) {
  struct Cas {
    const char* nom;
    json paquet;
    std::optional<std::string> refus;  // début du message, vide : accepté
    std::size_t tables = 0;
    std::size_t tombstones = 0;
  };
  // An unknown table is dropped, so the first case keeps 1 of 2. Deletions are not filtered the
  // same way: the one for an unknown table and the one with an empty id both remain, hence 2. By
  // contrast, one record without an id rejects the whole package, and the message counts records
  // from 1.
  const Cas cas[] = {
      {"complet",
       {{"version_format", 1},
        {"tables", {{"soins_postnataux", {fiche("a", 1, "A")}}, {"inconnue", {{{"x", 1}}}}}},
        {"tombstones", {{{"table", "inconnue"}, {"id", "z"}}, {{"table", "soins_postnataux"}, {"id", ""}}}}},
       std::nullopt,
       1,
       2},
      {"sans tables ni tombstones", json::object(), std::nullopt},
      {"pas un objet", json::array(), kPaquetInvalide},
      {"tables en liste", {{"tables", json::array()}}, "Fichier de synchronisation invalide. « tables »"},
      {"fiche sans id",
       {{"tables", {{"caisse_maternite", {fiche("a", 1, "A"), {{"nom", "x"}}}}}}},
       "Fichier de synchronisation invalide. Fiche n° 2 de « caisse_maternite » sans identifiant."},
      {"tombstones en objet", {{"tombstones", json::object()}}, "Fichier de synchronisation invalide. « tombstones »"},
      {"tombstone sans id", {{"tombstones", {{{"table", "x"}}}}}, "Fichier de synchronisation invalide. Suppression"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    auto lu = lirePaquet(c.paquet);
    if (c.refus) {
      ASSERT_TRUE(std::holds_alternative<std::string>(lu));
      // Compares the beginning of the message, so a case may give just its first words.
      EXPECT_EQ(std::get<std::string>(lu).rfind(*c.refus, 0), 0u) << std::get<std::string>(lu);
    } else {
      ASSERT_TRUE(std::holds_alternative<PaquetLu>(lu));
      EXPECT_EQ(std::get<PaquetLu>(lu).tables.size(), c.tables);
      EXPECT_EQ(std::get<PaquetLu>(lu).tombstones.size(), c.tombstones);
    }
  }
}

TEST(TextePaquet, SansFormationIndenteAvecTete) {
  json formation = fiche("f", 1, "F");
  formation["est_formation"] = true;
  json exemple = fiche("e", 1, "E");
  exemple["est_exemple"] = true;
  const std::string texte =
      textePaquet("nva", "2026-01-01T00:00:00.000Z", {{"consultations_prenatales", {formation, exemple}}},
                  json::array(), fiches::TeteJournal{2, std::string(64, 'd')});
  EXPECT_NE(texte.find("\n  \"tables\": {\n    \"consultations_prenatales\": [\n"), std::string::npos);
  auto relu = json::parse(texte);
  // The record marked est_formation is left out of the package, while the one marked est_exemple
  // is sent.
  ASSERT_EQ(relu["tables"]["consultations_prenatales"].size(), 1u);
  EXPECT_EQ(relu["tables"]["consultations_prenatales"][0]["id"], "e");
  EXPECT_EQ(relu["version_format"], 1);
  EXPECT_EQ(relu["tete_journal"]["total"], 2);
  EXPECT_EQ(nomFichierPaquet(42), "sync-nva-42.json");
  // The four counts are, in order, added, updated, deleted and in conflict.
  EXPECT_EQ(messageImport({1, 2, 3, 4}),
            "Synchronisation : 1 ajouté(s), 2 mis à jour, 3 supprimé(s), 4 conflit(s) à arbitrer.");
}

TEST(Conflit, VueCoteACoteSansLesChampsCommuns) {
  json local = fiche("0123456789abcdef", 4, "Awa", "m1");
  local["est_exemple"] = false;
  local["rang_cpn"] = "CPN2";
  local["poids_kg"] = 62.0;  // relu d'un paquet : même nombre, écrit autrement
  // Without a version, this side is shown as v1 in the column heading below.
  json distant = fiche("0123456789abcdef", nullptr, "Aïssa", "m2");
  // Differs from the local value on purpose: the field must stay out of the view even then.
  distant["est_exemple"] = true;
  distant["champ_inconnu"] = nullptr;
  distant["poids_kg"] = 62;
  const json conflit = {{"table", "consultations_prenatales"},
                        {"id", "0123456789abcdef"},
                        {"local", local},
                        {"distant", distant},
                        {"source", "wifi"}};
  auto vue = vueConflit(conflit, 3);
  EXPECT_EQ(vue["titre"], "Conflit de synchronisation (3 restants)");
  EXPECT_EQ(vueConflit(conflit, 1)["titre"], "Conflit de synchronisation (1 restant)");
  // The id is cut to its first 12 characters.
  EXPECT_EQ(vue["fiche"], " · Fiche 0123456789ab");
  EXPECT_EQ(vue["badge"], "Conflit Wi-Fi (HTTP 409)");
  EXPECT_EQ(vue["colonnes"][1], "Ma version locale (v4)");
  EXPECT_EQ(vue["colonnes"][2], "Version distante / Maître (v1)");
  // Indexed by key so that the checks do not depend on the order of the rows.
  std::map<std::string, json> lignes;
  for (const auto& l : vue["lignes"]) lignes[l["cle"]] = l;
  for (const char* commun :
       {"id", "op_uuid", "cree_le", "modifie_le", "version_enregistrement", "est_exemple", "est_formation"})
    EXPECT_EQ(lignes.count(commun), 0u) << commun;
  // Counted before the lookups below, because operator[] on a map inserts a missing key. The four
  // rows are patiente_nom, rang_cpn, poids_kg and champ_inconnu.
  ASSERT_EQ(lignes.size(), 4u);
  // 62.0 and 62 are the same number: shown alike and not marked as different.
  EXPECT_EQ(lignes["poids_kg"]["local"], "62");
  EXPECT_EQ(lignes["poids_kg"]["differe"], false);
  EXPECT_EQ(lignes["patiente_nom"]["differe"], true);
  EXPECT_NE(lignes["patiente_nom"]["libelle"], "patiente_nom");  // libellé du module
  EXPECT_EQ(lignes["rang_cpn"]["distant"], "—");
  EXPECT_EQ(lignes["champ_inconnu"]["libelle"], "champ_inconnu");
  EXPECT_EQ(lignes["champ_inconnu"]["differe"], false);  // absent et null : "—" des deux côtés
  // A table without a known module is shown under its raw name, and a conflict carrying neither id
  // nor versions can still be displayed.
  EXPECT_EQ(vueConflit({{"table", "autre"}, {"source", "paquet"}}, 1)["module"], "Module : autre");
  EXPECT_EQ(vueConflit({{"table", "autre"}, {"source", "paquet"}}, 1)["badge"], "Conflit paquet local (.json)");
}

TEST(Conflit, ReglementAuDessusDesDeuxVersions) {
  const json conflit = {{"table", "consultations_prenatales"},
                        {"id", "0123456789abcdef"},
                        {"local", fiche("0123456789abcdef", 4, "Local")},
                        {"distant", fiche("0123456789abcdef", 2, "Distant")},
                        {"source", "paquet"}};
  for (const char* choix : {"local", "distant"}) {
    SCOPED_TRACE(choix);
    auto r = reglerConflit(conflit, choix, "op-neuf", "2026-02-02T00:00:00.000Z");
    ASSERT_TRUE(r);
    // The new version is one above the higher of the two, 4 and 2, whichever side is chosen.
    // Keeping the distant record at 2 + 1 = 3 would leave it below the local 4, and comparerLignes
    // ignores lower versions.
    EXPECT_EQ(r->fiche["version_enregistrement"], 5);
    EXPECT_EQ(r->fiche["op_uuid"], "op-neuf");
    EXPECT_EQ(r->fiche["modifie_le"], "2026-02-02T00:00:00.000Z");
    EXPECT_EQ(r->fiche["patiente_nom"], std::string(choix) == "local" ? "Local" : "Distant");
    EXPECT_EQ(r->details, "version=5");
    EXPECT_EQ(r->cible, "consultations_prenatales:0123456789abcdef");
  }
  // The id is cut to 10 characters here, against 12 in the view.
  EXPECT_EQ(reglerConflit(conflit, "local", "o", "t")->message,
            "Conflit résolu sur 0123456789 (version locale conservée).");
  EXPECT_EQ(reglerConflit(conflit, "distant", "o", "t")->action, "CONFLIT_RESOLU_DISTANT");
  auto sansVersion = conflit;
  sansVersion["local"].erase("version_enregistrement");
  sansVersion["distant"].erase("version_enregistrement");
  // A missing version counts as 1, so the settled record gets 2.
  EXPECT_EQ(reglerConflit(sansVersion, "local", "o", "t")->fiche["version_enregistrement"], 2);

  auto pirate = conflit;
  // A table name that is not one of the modules is refused, even though both records are well
  // formed.
  pirate["table"] = "comptes";
  EXPECT_FALSE(reglerConflit(pirate, "local", "o", "t"));
  auto autreId = conflit;
  // The chosen record must carry the id of the conflict; otherwise settling it would write to
  // another record.
  autreId["distant"]["id"] = "autre";
  EXPECT_FALSE(reglerConflit(autreId, "distant", "o", "t"));
  EXPECT_FALSE(reglerConflit(conflit, "les_deux", "o", "t"));
}

}  // namespace
}  // namespace natavia::synchronisation
