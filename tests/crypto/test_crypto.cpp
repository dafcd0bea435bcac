/*
 * Checks the cryptographic functions against known vectors, then on input they must refuse, which
 * they signal with an empty optional or false. Small helpers turn hexadecimal text into byte
 * vectors and fixed-size arrays. AES-GCM decryption is driven in pieces: the object is opened with
 * key and nonce, fed piece by piece with the last one flagged, then asked to verify the tag, and
 * the plaintext is handed over only after that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <regex>
#include <set>

#include "crypto/aleatoire.h"
#include "crypto/chiffrement.h"
#include "crypto/derivation.h"
#include "crypto/empreintes.h"
#include "crypto/hex.h"
#include "crypto/signature.h"

namespace natavia::crypto {
namespace {

// The input is hashed as raw bytes: "é" counts as its two UTF-8 bytes, so this file must stay in
// UTF-8.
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
  // The salt is decoded from hexadecimal before use: "73616c74" is the four bytes of "salt".
  // Hashing the eight characters themselves would give another result.
  EXPECT_EQ(deriverEmpreinte("passwd", "73616c74", 1),
            "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
  // Le sel hexadécimal se lit sans égard à la casse : mêmes octets, même empreinte.
  EXPECT_EQ(deriverEmpreinte("passwd", "73616C74", 1), deriverEmpreinte("passwd", "73616c74", 1));
}

TEST(DeriverEmpreinte, RefuseUnSelQuiNEstPasHexadecimal) {
  EXPECT_FALSE(deriverEmpreinte("123456", "abc", 1));   // longueur impaire
  EXPECT_FALSE(deriverEmpreinte("123456", "zz00", 1));  // caractère hors hexadécimal
  EXPECT_FALSE(deriverEmpreinte("123456", "0011", 0));  // aucune itération
  EXPECT_FALSE(deriverEmpreinte("123456", "", 1));      // sel vide : un compte abîmé ne s'ouvre pas
  // Un secret vide reste dérivable (valeur de « openssl kdf » avec pass: vide).
  EXPECT_EQ(deriverEmpreinte("", "73616c74", 1), "f135c27993baf98773c5cdb40a5706ce6a345cde61b000a67858650cd6a324d7");
}

// Shape is checked on each value, and uniqueness on all of them together at the end.
TEST(Aleatoire, SelsJetonsEtUuidOntLeurFormeEtSontTousDifferents) {
  // Two hexadecimal digits per byte: a salt is 16 bytes, and the 32-byte token gives 64 digits.
  const std::regex hex32("^[0-9a-f]{32}$");
  const std::regex hex64("^[0-9a-f]{64}$");
  // In a version 4 UUID the third group starts with 4, and the fourth with 8, 9, a or b, because
  // the two top bits of that digit are fixed at 10.
  const std::regex uuid("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  std::set<std::string> vus;
  for (int i = 0; i < 50; ++i) {
    auto sel = genererSelHex();
    auto jeton = octetsAleatoiresHex(32);
    auto id = uuidV4();
    // Each generator returns an optional; the test stops here before an empty one is dereferenced.
    ASSERT_TRUE(sel && jeton && id);
    EXPECT_TRUE(std::regex_match(*sel, hex32)) << *sel;
    EXPECT_TRUE(std::regex_match(*jeton, hex64)) << *jeton;
    EXPECT_TRUE(std::regex_match(*id, uuid)) << *id;
    vus.insert(*sel);
    vus.insert(*id);
  }
  // Two insertions in each of 50 rounds: any repeated salt or UUID would leave fewer than 100.
  EXPECT_EQ(vus.size(), 100u);
  EXPECT_TRUE(entierAleatoire32().has_value());
}

// The text must be valid hexadecimal, since the optional is dereferenced directly.
std::vector<std::uint8_t> octets(const char* hex) { return *depuisHex(hex); }

// Converts hexadecimal text to an array whose size is part of the type, as keys, nonces and
// signatures require.
template <std::size_t N>
std::array<std::uint8_t, N> tableau(const char* hex) {
  std::array<std::uint8_t, N> t{};
  const auto o = octets(hex);
  EXPECT_EQ(o.size(), N) << hex;
  // EXPECT_EQ reports a wrong length but does not stop the function, so the copy is limited to the
  // shorter of the two; any remaining bytes stay at zero.
  std::copy_n(o.begin(), std::min(N, o.size()), t.begin());
  return t;
}

// Déchiffré par morceaux de `morceau` octets, étiquette vérifiée à la fin ; vide si refusé.
std::optional<std::vector<std::uint8_t>> dechiffrerParMorceaux(const CleAes& cle, const IvGcm& iv,
                                                               std::span<const std::uint8_t> chiffreEtEtiquette,
                                                               std::size_t morceau) {
  // Must come before the subtraction below: sizes are unsigned, and an input shorter than the tag
  // would wrap to a huge length.
  if (chiffreEtEtiquette.size() < kTailleEtiquetteGcm) return std::nullopt;
  auto dechiffrement = DechiffrementGcm::ouvrir(cle, iv);
  if (!dechiffrement) return std::nullopt;
  const std::size_t taille = chiffreEtEtiquette.size() - kTailleEtiquetteGcm;
  std::vector<std::uint8_t> clair(taille);
  std::size_t debut = 0;
  // The body runs once even for an empty ciphertext, so the final piece is still announced, with n
  // = 0. The piece size must be above zero, or a non-empty text would never advance.
  do {
    const std::size_t n = std::min(morceau, taille - debut);
    // The third argument flags the last piece. With 64 bytes in pieces of 33, the calls take 33
    // bytes, then 31 with the flag set.
    if (!dechiffrement->dechiffrer(chiffreEtEtiquette.subspan(debut, n), clair.data() + debut, debut + n == taille))
      return std::nullopt;
    debut += n;
  } while (debut < taille);
  // The tag follows the ciphertext. Bytes already decrypted are dropped if it does not match, so a
  // caller never receives unverified plaintext.
  if (!dechiffrement->etiquetteValide(chiffreEtEtiquette.subspan(taille))) return std::nullopt;
  return clair;
}

// The whole input size is larger than the ciphertext alone, so a single piece is enough. An empty
// input gives a piece size of zero but is refused before the loop.
std::optional<std::vector<std::uint8_t>> dechiffrerAesGcm(const CleAes& cle, const IvGcm& iv,
                                                          std::span<const std::uint8_t> chiffreEtEtiquette) {
  return dechiffrerParMorceaux(cle, iv, chiffreEtEtiquette, chiffreEtEtiquette.size());
}

TEST(AesGcm, VecteursConnusDuModeGcm) {
  struct Cas {
    const char *cle, *iv, *clair, *chiffre, *etiquette;
  };
  // The first case has no plaintext: the output is then the tag alone.
  const Cas cas[] = {
      {"0000000000000000000000000000000000000000000000000000000000000000", "000000000000000000000000", "", "",
       "530f8afbc74536b9a963b4f1c4cb738b"},
      {"0000000000000000000000000000000000000000000000000000000000000000", "000000000000000000000000",
       "00000000000000000000000000000000", "cea7403d4d606b6e074ec5d3baf39d18", "d0d1c8a799996bf0265b98b5d48ab919"},
      {"feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308", "cafebabefacedbaddecaf888",
       "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de6"
       "57ba637b391aafd255",
       "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0"
       "a"
       "bcc9f662898015ad",
       "b094dac5d93471bdec1a502270e3cc6c"},
  };
  for (const auto& c : cas) {
    const auto cle = tableau<kTailleCleAes>(c.cle);
    const auto iv = tableau<kTailleIvGcm>(c.iv);
    const auto sortie = chiffrerAesGcm(cle, iv, octets(c.clair));
    ASSERT_TRUE(sortie);
    // The output is the ciphertext followed directly by the tag, the layout that the decryption
    // helper cuts apart.
    EXPECT_EQ(enHex(*sortie), std::string(c.chiffre) + c.etiquette);
    // D'un seul morceau, puis par morceaux de tailles qui ne tombent pas sur les blocs.
    for (std::size_t morceau : {sortie->size(), std::size_t{1}, std::size_t{7}, std::size_t{16}, std::size_t{33}})
      EXPECT_EQ(dechiffrerParMorceaux(cle, iv, *sortie, morceau), octets(c.clair)) << morceau;
  }
}

TEST(AesGcm, RefuseUnChiffreAltereTronqueOuSousUneAutreCle) {
  const auto cle = tableau<kTailleCleAes>("feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308");
  const auto iv = tableau<kTailleIvGcm>("cafebabefacedbaddecaf888");
  const std::string texte = R"({"consultations_prenatales":[{"nom":"Zoë"}]})";
  const auto sortie =
      *chiffrerAesGcm(cle, iv, std::span(reinterpret_cast<const std::uint8_t*>(texte.data()), texte.size()));
  // GCM adds no padding: the output is longer than the text by exactly the tag.
  ASSERT_EQ(sortie.size(), texte.size() + kTailleEtiquetteGcm);

  auto autreCle = cle;
  // A single bit of difference in the key is enough for the tag to be refused.
  autreCle[0] ^= 1;
  EXPECT_FALSE(dechiffrerAesGcm(autreCle, iv, sortie));
  // First and last byte of the ciphertext, then last byte of the tag: both parts must be
  // protected.
  for (std::size_t position : {std::size_t{0}, texte.size() - 1, sortie.size() - 1}) {
    auto altere = sortie;
    altere[position] ^= 0x80;
    EXPECT_FALSE(dechiffrerAesGcm(cle, iv, altere)) << position;
  }
  // With one byte missing, the cut between ciphertext and tag also moves by one. The next line
  // goes below the tag size and is refused on length alone.
  EXPECT_FALSE(dechiffrerAesGcm(cle, iv, std::span(sortie).first(sortie.size() - 1)));
  EXPECT_FALSE(dechiffrerAesGcm(cle, iv, std::span(sortie).first(kTailleEtiquetteGcm - 1)));
}

// Vecteurs 1 et 2 de la définition d'Ed25519 (message vide, puis l'octet 0x72).
struct VecteurEd25519 {
  // The 32-byte private seed from which the public key "cle" below derives.
  const char* graine;
  std::vector<std::uint8_t> message;
  const char* cle;
  const char* signature;
};
const VecteurEd25519 kVecteursEd25519[] = {
    {"9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60",
     {},
     "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a",
     "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24"
     "655141438e7a100b"},
    {"4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb",
     {0x72},
     "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c",
     "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aee"
     "b00d291612bb0c00"},
};

TEST(Ed25519, VecteursConnusEtSignaturesRefusees) {
  const auto cle1 = tableau<kTailleClePubliqueEd25519>(kVecteursEd25519[0].cle);
  const auto sig1 = tableau<kTailleSignatureEd25519>(kVecteursEd25519[0].signature);
  const auto cle2 = tableau<kTailleClePubliqueEd25519>(kVecteursEd25519[1].cle);
  const auto sig2 = tableau<kTailleSignatureEd25519>(kVecteursEd25519[1].signature);
  const std::vector<std::uint8_t> vide, message2 = {0x72};
  // An empty message is a valid one to sign and verify.
  EXPECT_TRUE(signatureEd25519Valide(vide, sig1, cle1));
  EXPECT_TRUE(signatureEd25519Valide(message2, sig2, cle2));

  EXPECT_FALSE(signatureEd25519Valide(message2, sig2, cle1));                         // autre clé
  EXPECT_FALSE(signatureEd25519Valide(std::vector<std::uint8_t>{0x73}, sig2, cle2));  // autre message
  auto alteree = sig2;
  // Byte 40 is in the second half of the 64-byte signature, so that half must be checked too.
  alteree[40] ^= 1;
  EXPECT_FALSE(signatureEd25519Valide(message2, alteree, cle2));
  EXPECT_FALSE(signatureEd25519Valide(message2, SignatureEd25519{}, cle2));

  // Clés dégénérées (y = 0, 1, 2, −1) : refusées sans arrêter le processus.
  for (const char* degeneree : {"0000000000000000000000000000000000000000000000000000000000000000",
                                "0100000000000000000000000000000000000000000000000000000000000000",
                                "0200000000000000000000000000000000000000000000000000000000000080",
                                "ecffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f",
                                "edffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f"}) {
    // The call has to return false by itself: a call that aborted would end the whole test
    // program.
    EXPECT_FALSE(signatureEd25519Valide(message2, sig2, tableau<kTailleClePubliqueEd25519>(degeneree))) << degeneree;
  }
}

TEST(Ed25519, SignatureDesVecteursConnusParLeurGraine) {
  for (const auto& v : kVecteursEd25519) {
    // The seed is loaded with the public key size because both are 32 bytes.
    const auto signature = signerEd25519(v.message, tableau<kTailleClePubliqueEd25519>(v.graine));
    ASSERT_TRUE(signature) << v.graine;
    // Ed25519 signatures are deterministic, so the same seed and message must give these exact
    // bytes.
    EXPECT_EQ(*signature, tableau<kTailleSignatureEd25519>(v.signature)) << v.graine;
    EXPECT_TRUE(signatureEd25519Valide(v.message, *signature, tableau<kTailleClePubliqueEd25519>(v.cle)));
  }
}

TEST(Hex, AllerRetour) {
  const std::vector<std::uint8_t> octets = {0x00, 0x0f, 0xa5, 0xff};
  // Each byte gives two digits, with a leading zero where needed: 0x0f becomes "0f".
  EXPECT_EQ(enHex(octets), "000fa5ff");
  // Reading accepts both cases, whereas enHex writes lower case only.
  EXPECT_EQ(depuisHex("000FA5ff"), octets);
}

}  // namespace
}  // namespace natavia::crypto
