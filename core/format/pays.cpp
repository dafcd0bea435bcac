/*
 * Keeps the fixed table of countries and derives the lookup, the display texts and the JSON forms
 * from it. Lookups hand out references into a single static table, and the functions after them
 * build new strings or JSON from the row they receive.
 */
#include "core/format/pays.h"

#include <algorithm>

namespace natavia::format {

const std::vector<Pays>& listePays() {
  // Built on the first call and kept until the program ends, which is why paysDuCode can return a
  // reference to a row.
  static const std::vector<Pays> pays = {
      {"Cameroun", "CM", "+237", "XAF", "FCFA"},
      {"République centrafricaine", "CF", "+236", "XAF", "FCFA"},
      {"République du Congo", "CG", "+242", "XAF", "FCFA"},
      {"Gabon", "GA", "+241", "XAF", "FCFA"},
      {"Tchad", "TD", "+235", "XAF", "FCFA"},
      {"Bénin", "BJ", "+229", "XOF", "FCFA"},
      {"Burkina Faso", "BF", "+226", "XOF", "FCFA"},
      {"Côte d'Ivoire", "CI", "+225", "XOF", "FCFA"},
      {"Mali", "ML", "+223", "XOF", "FCFA"},
      {"Niger", "NE", "+227", "XOF", "FCFA"},
      {"Sénégal", "SN", "+221", "XOF", "FCFA"},
      {"Togo", "TG", "+228", "XOF", "FCFA"},
      {"République démocratique du Congo", "CD", "+243", "CDF", "CDF"},
  };
  return pays;
}

const Pays& paysDuCode(const std::string& code) {
  const auto& liste = listePays();
  const auto avecCode = [&liste](const std::string& recherche) {
    // The comparison is exact, so "cm" does not match "CM" and ends on the default row.
    return std::find_if(liste.begin(), liste.end(), [&recherche](const Pays& p) { return p.code == recherche; });
  };
  const auto trouve = avecCode(code);
  // The second search is dereferenced without a test, so the table must keep a row whose code is
  // kCodePaysParDefaut.
  return trouve != liste.end() ? *trouve : *avecCode(kCodePaysParDefaut);
}

std::string libelleChoixPays(const Pays& pays) {
  return pays.nom + " (" + pays.indicatif + " — " + pays.deviseAffichee + ")";
}

std::string mentionsDroitePays(const Pays& pays) {
  return pays.nom + "\nDevise : " + pays.deviseAffichee + " (" + pays.devise + ")";
}

// The structure is taken by value, so the edits below touch a copy. Null or any other non-object
// becomes an object holding just the three keys.
nlohmann::json appliquerPays(const Pays& pays, nlohmann::json structure) {
  if (!structure.is_object()) structure = nlohmann::json::object();
  structure["paysCode"] = pays.code;
  // This "devise" is the displayed form ("FCFA"), whereas paysEnJson puts the currency code
  // ("XAF") under the same key.
  structure["devise"] = pays.deviseAffichee;
  structure["mentionsDroite"] = mentionsDroitePays(pays);
  return structure;
}

nlohmann::json paysEnJson(const Pays& pays) {
  return {{"nom", pays.nom},
          {"code", pays.code},
          {"indicatif", pays.indicatif},
          {"devise", pays.devise},
          {"deviseAffichee", pays.deviseAffichee},
          {"libelleChoix", libelleChoixPays(pays)}};
}

}  // namespace natavia::format
