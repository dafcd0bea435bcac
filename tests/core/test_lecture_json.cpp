// Tout texte JSON venu de l'extérieur : profondeur bornée, échecs rendus en valeurs.
#include <gtest/gtest.h>

#include "core/api/appel.h"
#include "core/api/lecture_json.h"

using natavia::noyau::json;
using natavia::noyau::lireJson;

namespace {

// Nothing is placed between openers and closers: imbrique(2) gives [[]], which is valid, whereas
// the {"a": opener gives {"a":{"a":}}, whose innermost key has no value.
std::string imbrique(std::size_t niveaux, const char* ouvrant = "[", const char* fermant = "]") {
  std::string texte;
  for (std::size_t i = 0; i < niveaux; ++i) texte += ouvrant;
  for (std::size_t i = 0; i < niveaux; ++i) texte += fermant;
  return texte;
}

}  // namespace

TEST(LectureJson, ProfondeurBorneeHorsDesChaines) {
  struct Cas {
    std::string texte;
    const char* debutErreur;  // nullptr : lu
  };
  // The {"a": text repeated 100000 times is malformed too, yet the depth message must win over the
  // syntax one. Empty text counts as read, and the byte \xff, which cannot occur in UTF-8, makes a
  // string unreadable.
  const Cas cas[] = {
      {"", nullptr},
      {R"({"a":[1,{"b":"[[[["}]})", nullptr},
      {imbrique(64), nullptr},
      {imbrique(65), "JSON trop imbriqué (plus de 64 niveaux)."},
      {imbrique(100000), "JSON trop imbriqué"},
      {imbrique(100000, "{\"a\":", "}"), "JSON trop imbriqué"},
      // Crochets dans une chaîne, y compris après un guillemet échappé : ne comptent pas.
      {"[\"\\\"" + std::string(1000, '[') + "\"]", nullptr},
      {"{\"a\":", "JSON illisible"},
      {"\"\xff\"", "JSON illisible"},
  };
  for (const auto& c : cas) {
    const auto lu = lireJson(c.texte);
    if (!c.debutErreur) {
      EXPECT_TRUE(lu.ok()) << c.texte.substr(0, 40) << " : " << lu.erreur;
    } else {
      // Searching backwards from position 0 can only match at the start, so the message must begin
      // with debutErreur.
      EXPECT_EQ(lu.erreur.rfind(c.debutErreur, 0), 0u) << c.texte.substr(0, 40) << " : " << lu.erreur;
      EXPECT_TRUE(lu.valeur.is_null());
    }
  }
}

TEST(AppelTexte, ToujoursUneEnveloppeLisible) {
  struct Cas {
    std::string operation;
    std::string arguments;
    const char* erreurContient;
  };
  const Cas cas[] = {
      {"calculer_fiche", imbrique(63000), "JSON trop imbriqué"},
      {"creer_proprietaire", imbrique(100000, "{\"a\":", "}"), "JSON trop imbriqué"},
      {"\xff", "{}", "Opération inconnue du noyau : « \xEF\xBF\xBD »."},
      {"constantes_produit\xc3", "{", "JSON illisible"},
  };
  for (const auto& c : cas) {
    const auto texte = natavia::noyau::appelTexte(c.operation, c.arguments);
    // json::parse throws on invalid UTF-8, so the stray byte of an operation name has to come out
    // as U+FFFD (EF BF BD) for the envelope to be readable.
    const auto reponse = json::parse(texte);
    EXPECT_FALSE(reponse["ok"].get<bool>()) << texte;
    EXPECT_NE(reponse["erreur"].get<std::string>().find(c.erreurContient), std::string::npos) << texte;
  }
}
