/*
 * Prepares a record for sharing on WhatsApp: recapitulatifWhatsApp writes the message, and
 * adresseWhatsApp encodes it into a discussion link. The message must be passed unencoded, since
 * encoding it twice would turn each "%" into "%25".
 */
#include "core/documents/whatsapp.h"

#include "core/format/argent.h"
#include "core/formulaire/affichage.h"
#include "core/formulaire/nombres.h"
#include "core/formulaire/presentation.h"
#include "core/lecture/membres.h"
#include "core/produit/constantes.h"
#include "core/structure/structure.h"

namespace natavia::documents {

namespace {

using json = nlohmann::json;

// Keeps ASCII digits only, so "+12 (34) 56" becomes "123456"; text without digits gives an empty
// string.
std::string chiffres(std::string_view texte) {
  std::string sortie;
  for (char c : texte)
    if (c >= '0' && c <= '9') sortie.push_back(c);
  return sortie;
}

using lecture::texteDe;

}  // namespace

std::string recapitulatifWhatsApp(const modules::DefinitionModule& m, const json& fiche, const json& structure) {
  // Before "::" the name structure finds the namespace, not the parameter.
  const json s = structure::fusionnerStructure(structure);
  std::string devise = texteDe(s, "devise");
  if (devise.empty()) devise = format::kDeviseParDefaut;
  std::string texte = "*" + texteDe(s, "nomOrganisme") + " — " + m.objetCentral + "*";
  for (const auto& champ : m.champs) {
    const json& valeur = lecture::membre(fiche, champ.cle.c_str());
    // Empty fields are skipped, except amounts, which are listed even when empty.
    if (!formulaire::estChampMontant(champ.cle, champ.type) && formulaire::estValeurVide(valeur)) continue;
    texte += "\n- " + formulaire::libelleSansParentheses(champ) + " : " +
             formulaire::formaterPourAffichage(champ, valeur, devise);
  }
  return texte;
}

std::string encoderComposantUri(std::string_view texte) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string sortie;
  // Works byte by byte on UTF-8, so "é" (C3 A9) becomes "%C3%A9". The unsigned type matters: a
  // negative char would index kHex out of range.
  for (unsigned char c : texte) {
    const bool libre = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos;
    if (libre) {
      sortie.push_back(static_cast<char>(c));
    } else {
      sortie.push_back('%');
      sortie.push_back(kHex[c >> 4]);
      sortie.push_back(kHex[c & 0x0F]);
    }
  }
  return sortie;
}

std::string adresseWhatsApp(std::string_view message, std::string_view numero) {
  std::string destinataire = chiffres(numero);
  // A number without a single digit falls back to the support number.
  if (destinataire.empty()) destinataire = chiffres(produit::kNumeroSupport);
  return std::string("https://") + produit::kHoteWhatsApp + "/" + destinataire +
         "?text=" + encoderComposantUri(message);
}

}  // namespace natavia::documents
