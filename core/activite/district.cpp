/*
 * Checks the identifiers that tie monthly indicators to district data elements, then turns a
 * month's values into JSON and CSV import texts. Settings arrive as JSON, become a correspondence
 * with errors placed under the same keys as the input, and can be written back to JSON. The export
 * sends its correspondence through that same check before producing anything, so both paths apply
 * one set of rules. Checking collects errors, whereas exporting throws at the first reason to
 * refuse.
 */
#include "core/activite/district.h"

#include "core/activite/indicateurs_mensuels.h"
#include "core/csv/csv.h"
#include "core/echec/echec.h"
#include "core/format/nombre.h"
#include "core/lecture/membres.h"
#include "core/texte/casse.h"

namespace natavia::activite {

namespace {

using json = nlohmann::json;

constexpr const char* kOuCorriger = " Corrigez-la dans Paramètres › District.";

// Plain ASCII ranges, so an accented letter is refused whatever the locale.
bool lettre(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool chiffre(char c) { return c >= '0' && c <= '9'; }

std::string lu(const json& objet, const char* cle) { return texte::rogner(lecture::texteDe(objet, cle)); }

// Premier caractère UTF-8 complet à partir de l'octet i.
std::string caractereEn(std::string_view t, std::size_t i) {
  // Continuation bytes look like 10xxxxxx: for « é » (C3 A9) starting at C3, the loop steps over
  // A9 and both bytes are returned, which keeps the error message valid UTF-8.
  std::size_t fin = i + 1;
  while (fin < t.size() && (static_cast<unsigned char>(t[fin]) & 0xC0) == 0x80) ++fin;
  return std::string(t.substr(i, fin - i));
}

// Texte d'une valeur pour le district : entier sans décimale, sinon décimal à point.
std::string valeurTexte(double v) { return format::texteNombre(v == 0 ? 0 : v); }

}  // namespace

Statut controlerIdentifiant(std::string_view t) {
  const auto refus = [](std::string message) { return Echec{Genre::ArgumentInvalide, std::move(message)}; };
  const std::size_t n = texte::nombreCaracteres(t);
  // Must come first: it also rules out empty text, which makes reading t[0] below valid.
  if (n != 11)
    return refus("Un identifiant du district compte 11 caractères ; celui-ci en a " + std::to_string(n) + ".");
  if (!lettre(t[0])) return refus("Un identifiant du district commence par une lettre.");
  // Walks bytes, not characters. Everything before the first refused byte is ASCII, so that byte
  // starts a character and can be quoted whole.
  for (std::size_t i = 1; i < t.size(); ++i)
    if (!lettre(t[i]) && !chiffre(t[i]))
      return refus("Caractère « " + caractereEn(t, i) +
                   " » non permis : seulement des lettres sans accent et des chiffres.");
  return {};
}

ControleDistrict controlerDistrict(const json& district) {
  ControleDistrict r;
  CorrespondanceDistrict& c = r.correspondance;
  c.orgUnit = lu(district, "orgUnit");
  c.dataSet = lu(district, "dataSet");
  const auto controler = [&](const char* cle, const std::string& valeur) {
    // Blank is not an error here; exporterDistrict is where a blank one is refused.
    if (valeur.empty()) return;
    if (auto controle = controlerIdentifiant(valeur); !controle) r.erreurs[cle] = controle.erreur();
  };
  controler("orgUnit", c.orgUnit);
  controler("dataSet", c.dataSet);

  const json& elements = lecture::membre(district, "elements");
  // A blank combination is a key of its own: the same element may appear once without a
  // combination and once with one.
  std::map<std::pair<std::string, std::string>, std::string> dejaVus;  // (élément, combinaison) -> libellé
  // Going through the catalogue rather than the received object is what drops unknown codes.
  for (const auto& indicateur : indicateursMensuels()) {
    const json& e = lecture::membre(elements, indicateur.code.c_str());
    ElementDistrict element{lu(e, "dataElement"), lu(e, "categoryOptionCombo")};
    if (element.dataElement.empty() && element.categoryOptionCombo.empty()) continue;
    json erreurs = json::object();
    if (element.dataElement.empty())
      erreurs["dataElement"] = "Renseignez l'élément de données avant la combinaison de catégories.";
    else if (auto controle = controlerIdentifiant(element.dataElement); !controle)
      erreurs["dataElement"] = controle.erreur();
    if (!element.categoryOptionCombo.empty())
      if (auto controle = controlerIdentifiant(element.categoryOptionCombo); !controle)
        erreurs["categoryOptionCombo"] = controle.erreur();
    // Only well-formed pairs are compared. The first indicator to use a pair keeps it, and the
    // error falls on the later one, naming the first.
    if (erreurs.empty()) {
      // Deux valeurs sur la même case : le district n'en garderait qu'une.
      const auto [place, neuf] =
          dejaVus.emplace(std::make_pair(element.dataElement, element.categoryOptionCombo), indicateur.libelle);
      if (!neuf)
        erreurs["dataElement"] = "Même élément et même combinaison que « " + place->second +
                                 " » : le district ne garderait qu'une des deux valeurs.";
    }
    // The "elements" key is created only on a real error; an empty object left there would make
    // valide() false.
    if (!erreurs.empty()) r.erreurs["elements"][indicateur.code] = std::move(erreurs);
    // Kept even when refused, so the caller gets the entered text back beside its error.
    c.elements.emplace(indicateur.code, std::move(element));
  }
  return r;
}

json districtEnJson(const CorrespondanceDistrict& c) {
  json elements = json::object();
  for (const auto& [code, e] : c.elements) {
    json element = {{"dataElement", e.dataElement}};
    if (!e.categoryOptionCombo.empty()) element["categoryOptionCombo"] = e.categoryOptionCombo;
    elements[code] = std::move(element);
  }
  return {{"orgUnit", c.orgUnit}, {"dataSet", c.dataSet}, {"elements", std::move(elements)}};
}

ExportDistrict exporterDistrict(const CorrespondanceDistrict& c, const std::string& periode,
                                const std::vector<ValeurDistrict>& valeurs) {
  json brut = districtEnJson(c);
  const ControleDistrict controle = controlerDistrict(brut);
  // Tested separately because the check above accepts blanks.
  if (c.orgUnit.empty() || c.dataSet.empty())
    throw Echec{Genre::ArgumentInvalide,
                "Renseignez l'unité d'organisation et l'ensemble de données du district dans Paramètres › "
                "District avant d'exporter."};
  if (!controle.valide())
    throw Echec{Genre::ArgumentInvalide,
                std::string("La correspondance du district contient un identifiant invalide.") + kOuCorriger};
  if (c.elements.empty())
    throw Echec{Genre::ArgumentInvalide,
                "Aucun indicateur n'a d'élément de données du district : renseignez-les dans Paramètres › "
                "District."};

  ExportDistrict sortie;
  json dataValues = json::array();
  sortie.csv =
      "dataelement,period,orgunit,categoryoptioncombo,attributeoptioncombo,value,storedby,lastupdated,comment,"
      "followup\r\n";
  for (const auto& v : valeurs) {
    const auto trouve = c.elements.find(v.code);
    // An indicator without an element does not stop the export; its code is reported instead.
    if (trouve == c.elements.end()) {
      sortie.nonTransmis.push_back(v.code);
      continue;
    }
    const ElementDistrict& e = trouve->second;
    const std::string valeur = valeurTexte(v.valeur);
    json dv = {{"dataElement", e.dataElement}};
    if (!e.categoryOptionCombo.empty()) dv["categoryOptionCombo"] = e.categoryOptionCombo;
    dv["value"] = valeur;
    dataValues.push_back(std::move(dv));
    for (const std::string& cellule : {e.dataElement, periode, c.orgUnit, e.categoryOptionCombo, std::string(), valeur})
      sortie.csv += csv::celluleCsv(cellule, ',') + ",";
    // Six cells each followed by a comma, plus these three, give nine separators for the ten
    // header columns; the last four stay empty.
    sortie.csv += ",,,\r\n";
    ++sortie.nombreValeurs;
  }
  // Period and unit are stated once for the whole set, while each CSV row repeats them.
  const json ensemble = {
      {"dataSet", c.dataSet}, {"period", periode}, {"orgUnit", c.orgUnit}, {"dataValues", dataValues}};
  sortie.json = ensemble.dump(2) + "\n";
  return sortie;
}

}  // namespace natavia::activite
