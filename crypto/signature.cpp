#include "crypto/signature.h"

#include <gcrypt.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "crypto/bibliotheque.h"

namespace natavia::crypto {

namespace {

struct LibererExpression {
  void operator()(gcry_sexp_t e) const { gcry_sexp_release(e); }
};
using Expression = std::unique_ptr<std::remove_pointer_t<gcry_sexp_t>, LibererExpression>;

template <typename... Arguments>
Expression construire(const char* modele, Arguments... arguments) {
  gcry_sexp_t e = nullptr;
  if (gcry_sexp_build(&e, nullptr, modele, arguments...) != 0) return nullptr;
  return Expression(e);
}

// libgcrypt 1.10 arrête le processus (au lieu de rendre une erreur) sur certaines clés
// dégénérées : y petit (0, 1, 2…) ou y = p − 1, points d'ordre 1, 2 ou 4. Une vraie clé
// publique n'a jamais un y aux 64 bits hauts tous nuls (probabilité 2^-64) : on les écarte.
bool cleUtilisable(const ClePubliqueEd25519& cle) {
  static constexpr ClePubliqueEd25519 kMoinsUn = {0xec, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                                  0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                                  0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f};
  bool hautNul = (cle[31] & 0x7f) == 0;
  for (std::size_t i = 24; i < 31; ++i) hautNul = hautNul && cle[i] == 0;
  auto sansSigne = cle;
  sansSigne[31] &= 0x7f;
  return !hautNul && sansSigne != kMoinsUn;
}

// La valeur de l'élément `nom` de l'expression, recopiée dans `sortie` si elle en a la taille exacte.
template <std::size_t N>
bool extraire(gcry_sexp_t expression, const char* nom, std::array<std::uint8_t, N>& sortie) {
  Expression element(gcry_sexp_find_token(expression, nom, 0));
  if (!element) return false;
  std::size_t taille = 0;
  const void* octets = gcry_sexp_nth_data(element.get(), 1, &taille);
  if (!octets || taille != N) return false;
  std::copy_n(static_cast<const std::uint8_t*>(octets), N, sortie.begin());
  return true;
}

}  // namespace

std::optional<SignatureEd25519> signerEd25519(std::span<const std::uint8_t> message, const GraineEd25519& graine) {
  if (message.size() > INT_MAX || !bibliothequePrete()) return std::nullopt;
  static constexpr std::uint8_t kVide = 0;
  const std::uint8_t* octets = message.empty() ? &kVide : message.data();
  auto cleSecrete = construire("(private-key(ecc(curve Ed25519)(flags eddsa)(d %b)))", static_cast<int>(graine.size()),
                               graine.data());
  auto donnees =
      construire("(data(flags eddsa)(hash-algo sha512)(value %b))", static_cast<int>(message.size()), octets);
  if (!cleSecrete || !donnees) return std::nullopt;
  gcry_sexp_t brute = nullptr;
  if (gcry_pk_sign(&brute, donnees.get(), cleSecrete.get()) != 0) return std::nullopt;
  Expression valeur(brute);
  std::array<std::uint8_t, 32> r{}, s{};
  if (!extraire(valeur.get(), "r", r) || !extraire(valeur.get(), "s", s)) return std::nullopt;
  SignatureEd25519 signature{};
  std::copy(r.begin(), r.end(), signature.begin());
  std::copy(s.begin(), s.end(), signature.begin() + 32);
  return signature;
}

bool signatureEd25519Valide(std::span<const std::uint8_t> message, const SignatureEd25519& signature,
                            const ClePubliqueEd25519& cle) {
  if (message.size() > INT_MAX || !cleUtilisable(cle) || !bibliothequePrete()) return false;
  // %b attend une longueur « int » puis un pointeur ; un message vide garde un pointeur valide.
  static constexpr std::uint8_t kVide = 0;
  const std::uint8_t* octets = message.empty() ? &kVide : message.data();
  auto clePublique =
      construire("(public-key(ecc(curve Ed25519)(flags eddsa)(q %b)))", static_cast<int>(cle.size()), cle.data());
  auto valeur = construire("(sig-val(eddsa(r %b)(s %b)))", 32, signature.data(), 32, signature.data() + 32);
  auto donnees =
      construire("(data(flags eddsa)(hash-algo sha512)(value %b))", static_cast<int>(message.size()), octets);
  if (!clePublique || !valeur || !donnees) return false;
  return gcry_pk_verify(valeur.get(), donnees.get(), clePublique.get()) == 0;
}

}  // namespace natavia::crypto
