#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "crypto/aleatoire.h"
#include "crypto/comparaison.h"
#include "crypto/derivation.h"
#include "crypto/empreintes.h"
#include "crypto/hex.h"

namespace natavia::crypto {
namespace {

TEST(Sha256Hex, VecteursConnusEnHexMinuscule) {
  struct Cas {
    const char* texte;
    const char* attendu;
  };
  const Cas cas[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"é", "4a99557e4033c3539de2eb65472017cad5f9557f7a0625a09f1c3f6e2ba69c4c"},  // octets UTF-8
      {"a|b", "0eab8a0a3380abf4c7d1fb0b43b66aafbb64a4b953e4eb2dccca579461912d0c"},
  };
  for (const auto& c : cas) EXPECT_EQ(sha256Hex(std::string_view(c.texte)), c.attendu) << c.texte;
}

TEST(DeriverEmpreinte, IdentiqueAPbkdf2DOpenSslAvecLeSelDecodeDeSonHex) {
  // Valeurs de « openssl kdf … PBKDF2 » avec les mêmes paramètres.
  EXPECT_EQ(deriverEmpreinte("123456", "00112233445566778899aabbccddeeff"),
            "b6579bd51794353d1c7e3ddad2e44147ca2e049455c4813a62acc57c100565ec");
  EXPECT_EQ(deriverEmpreinte("passwd", "73616c74", 1),
            "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
  // Le sel hexadécimal se lit sans égard à la casse : mêmes octets, même empreinte.
  EXPECT_EQ(deriverEmpreinte("passwd", "73616C74", 1), deriverEmpreinte("passwd", "73616c74", 1));
}

TEST(DeriverEmpreinte, RefuseUnSelQuiNEstPasHexadecimal) {
  EXPECT_FALSE(deriverEmpreinte("123456", "abc", 1));    // longueur impaire
  EXPECT_FALSE(deriverEmpreinte("123456", "zz00", 1));   // caractère hors hexadécimal
  EXPECT_FALSE(deriverEmpreinte("123456", "0011", 0));   // aucune itération
  EXPECT_TRUE(deriverEmpreinte("", "", 1).has_value());  // secret et sel vides restent dérivables
}

TEST(Aleatoire, SelsJetonsEtUuidOntLeurFormeEtSontTousDifferents) {
  const std::regex hex32("^[0-9a-f]{32}$");
  const std::regex hex64("^[0-9a-f]{64}$");
  const std::regex uuid("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  std::set<std::string> vus;
  for (int i = 0; i < 50; ++i) {
    auto sel = genererSelHex();
    auto jeton = octetsAleatoiresHex(32);
    auto id = uuidV4();
    ASSERT_TRUE(sel && jeton && id);
    EXPECT_TRUE(std::regex_match(*sel, hex32)) << *sel;
    EXPECT_TRUE(std::regex_match(*jeton, hex64)) << *jeton;
    EXPECT_TRUE(std::regex_match(*id, uuid)) << *id;
    vus.insert(*sel);
    vus.insert(*id);
  }
  EXPECT_EQ(vus.size(), 100u);
  EXPECT_TRUE(entierAleatoire32().has_value());
}

TEST(Comparaison, EgaliteStricteSurToutLeTexte) {
  EXPECT_TRUE(egauxEnTempsConstant("", ""));
  EXPECT_TRUE(egauxEnTempsConstant("abcdef", "abcdef"));
  EXPECT_FALSE(egauxEnTempsConstant("abcdef", "abcdeF"));
  EXPECT_FALSE(egauxEnTempsConstant("abcdef", "abcde"));
  EXPECT_FALSE(egauxEnTempsConstant("", "a"));
}

TEST(Hex, AllerRetour) {
  const std::vector<std::uint8_t> octets = {0x00, 0x0f, 0xa5, 0xff};
  EXPECT_EQ(enHex(octets), "000fa5ff");
  EXPECT_EQ(depuisHex("000FA5ff"), octets);
}

}  // namespace
}  // namespace natavia::crypto
