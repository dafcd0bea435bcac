/*
 * Builds the options object that describes a module's document: the boxes of one record, a
 * register table or a blank paper form. The entry point picks the builder from the document type;
 * the builders start from the same base object and then overwrite what differs. Columns are chosen
 * first, and headings, cells, alignments and totals are then filled by the same column index, so
 * these arrays must stay in step. Values are formatted to text here, while totals and the amount
 * in words are computed from the raw record.
 */
#include "core/documents/options_module.h"

#include <algorithm>

#include "core/alignement/orientation.h"
#include "core/documents/gabarit.h"
#include "core/format/argent.h"
#include "core/format/montant_lettres.h"
#include "core/format/nombre.h"
#include "core/formulaire/affichage.h"
#include "core/formulaire/nombres.h"
#include "core/formulaire/presentation.h"
#include "core/lecture/membres.h"
#include "core/structure/structure.h"
#include "core/texte/casse.h"
#include "core/texte/motifs.h"

namespace natavia::documents {

namespace {

using json = nlohmann::json;
using modules::DefinitionChamp;
using modules::DefinitionModule;
using modules::TypeChamp;

using lecture::texteDe;

const json& valeurDe(const json& fiche, const std::string& cle) { return lecture::membre(fiche, cle.c_str()); }

// Reads the caller's structure before the defaults are merged in, hence the fallback of its own.
std::string deviseDe(const json& structure) {
  const std::string devise = texteDe(structure, "devise");
  return devise.empty() ? format::kDeviseParDefaut : devise;
}

// Boxes, column totals and the amount in words all rely on this one test, so they agree on what
// counts as money.
bool estMontant(const DefinitionChamp& champ) { return formulaire::estChampMontant(champ.cle, champ.type); }

// Valeur de la colonne de référence, sinon les huit premiers caractères de l'id.
std::string referenceDe(const json& fiche, const std::string& cle) {
  // Trimming first makes a value of blanks count as empty, which leads to the id.
  const std::string valeur = texte::rogner(formulaire::valeurEnTexte(valeurDe(fiche, cle)));
  if (!valeur.empty()) return valeur;
  // Cutting after conversion to code points keeps a multi-byte character whole. An id shorter than
  // eight is taken entire; "a1b2c3d4-e5f6" gives "a1b2c3d4".
  return texte::versUtf8(texte::versPointsDeCode(formulaire::valeurEnTexte(valeurDe(fiche, "id"))).substr(0, 8));
}

std::string libelleDe(const DefinitionChamp& champ, const std::string& devise) {
  const std::string derive = formulaire::presenterChamp(champ, devise).libelle;
  return derive.empty() ? champ.libelle : derive;
}

json alignementEnJson(const alignement::AlignementResolu& a) { return {{"h", a.h}, {"v", a.v}, {"pad", a.pad}}; }

// Common starting point. Orientation is reduced to two values here, so the builders read it back
// from options rather than from entete. The empty arrays keep entetes and lignes present in a
// fiche, which has no table.
json baseDocument(const EnTeteDocument& entete, std::string titre) {
  return {{"titre", std::move(titre)},
          {"dateDocument", entete.dateDocument},
          {"structure", structure::fusionnerStructure(entete.structure)},
          {"orientation", entete.orientation == "landscape" ? "landscape" : "portrait"},
          {"entetes", json::array()},
          {"lignes", json::array()},
          {"signable", true}};
}

// Searches the module's central object, the title and the table name together, in lower case. The
// words appear with and without accents so that "reçu" and "recu" both match, and "indemnit" is a
// stem common to singular and plural.
bool estDocumentDePaiement(const DefinitionModule& m, const std::string& titre) {
  const std::string t = texte::enMinuscules(m.objetCentral + " " + titre + " " + m.table);
  return texte::contientUn(
      t, {"contrat", "reçu",         "recu",      "quittance", "facture",  "vente",        "versement",
          "caisse",  "encaissement", "paiement",  "paie",      "bulletin", "cotisation",   "loyer",
          "acompte", "solde",        "décharge",  "decharge",  "indemnit", "contribution", "honoraire",
          "devis",   "commande",     "règlement", "reglement"});
}

json optionsFiche(const DefinitionModule& m, const json& fiche, const std::string& titre,
                  const EnTeteDocument& entete) {
  const std::string devise = deviseDe(entete.structure);
  json options = baseDocument(entete, titre.empty() ? m.objetCentral : titre);
  options["sousTitre"] = m.nom + " — Document officiel " + alignement::libelleOrientation(options["orientation"]);
  options["reference"] = m.colonnes.empty() ? referenceDe(fiche, "") : referenceDe(fiche, m.colonnes.front());
  json paires = json::array();
  // Parallel to m.champs: entry i presents field i, so neither list may be filtered or reordered
  // alone.
  const auto presentations = formulaire::presenterChamps(m.champs, devise);
  for (std::size_t i = 0; i < m.champs.size(); ++i) {
    const auto& champ = m.champs[i];
    const std::string valeur = formulaire::formaterPourAffichage(champ, valeurDe(fiche, champ.cle), devise);
    // The full-width rule counts characters of the formatted value: 48 still fit an ordinary box,
    // 49 take a whole row. Long text fields take one whatever their length.
    paires.push_back({{"libelle", presentations[i].libelle.empty() ? champ.libelle : presentations[i].libelle},
                      {"valeur", valeur},
                      {"estMontant", estMontant(champ)},
                      {"pleineLargeur", champ.type == TypeChamp::TexteLong || texte::nombreCaracteres(valeur) > 48}});
  }
  options["pairesFiche"] = std::move(paires);
  // Passes the title after its fallback, so a fiche without a title is judged on the module's
  // central object.
  if (const auto montant = montantDeLaFiche(m, fiche, options["titre"]))
    options["mentionSommeEnLettres"] = format::montantEnLettres(*montant, devise);
  return options;
}

json optionsListe(const DefinitionModule& m, const json& cibles, const std::string& titre, const EnTeteDocument& entete,
                  const alignement::ReglagesAlignement& reglages) {
  const std::string devise = deviseDe(entete.structure);
  json options = baseDocument(entete, titre.empty() ? "État — " + m.nom : titre);
  const auto cles = colonnesDocument(m, options["orientation"]);
  std::vector<const DefinitionChamp*> champs;
  // Pointers into the module's own fields, one per key. A null marks a column key with no matching
  // field, and the code below must test for it.
  for (const auto& cle : cles) champs.push_back(modules::trouverChamp(m, cle));
  // A register holding a single record can carry that record's reference; with several, none would
  // speak for the whole.
  if (cibles.size() == 1 && !cles.empty()) options["reference"] = referenceDe(cibles.front(), cles.front());

  json entetes = json::array();
  json alignementsEntetes = json::array();
  json alignements = json::array();
  for (std::size_t c = 0; c < cles.size(); ++c) {
    // Without a field definition the key itself serves as heading, and the column is aligned as
    // plain text.
    entetes.push_back(champs[c] ? libelleDe(*champs[c], devise) : cles[c]);
    const auto a = alignement::resoudreAlignement(reglages, alignement::kLigneEntete, cles[c],
                                                  champs[c] ? champs[c]->type : TypeChamp::Texte);
    alignementsEntetes.push_back(alignementEnJson(a));
    // Horizontal alignment alone, one per column, taken from the heading; the full settings go to
    // the two other arrays.
    alignements.push_back(a.h);
  }

  json lignes = json::array();
  json alignementsCellules = json::array();
  std::vector<double> totaux(cles.size(), 0.0);
  for (const auto& fiche : cibles) {
    const std::string id = texteDe(fiche, "id");
    json ligne = json::array();
    json alignementsLigne = json::array();
    for (std::size_t c = 0; c < cles.size(); ++c) {
      const json& valeur = valeurDe(fiche, cles[c]);
      ligne.push_back(champs[c] ? formulaire::formaterPourAffichage(*champs[c], valeur, devise)
                                : formulaire::valeurEnTexte(valeur));
      alignementsLigne.push_back(alignementEnJson(
          alignement::resoudreAlignement(reglages, id, cles[c], champs[c] ? champs[c]->type : TypeChamp::Texte)));
      // Adds the raw value, not the formatted text, so currency signs and grouping do not enter
      // the sum.
      if (champs[c] && estMontant(*champs[c])) totaux[c] += format::lireNombre(valeur);
    }
    lignes.push_back(std::move(ligne));
    alignementsCellules.push_back(std::move(alignementsLigne));
  }
  const bool colonneMontant =
      std::any_of(champs.begin(), champs.end(), [](const DefinitionChamp* c) { return c && estMontant(*c); });
  // A totals row needs at least one record and one money column; otherwise the key is left out.
  if (!cibles.empty() && colonneMontant) {
    json total = json::array();
    for (std::size_t c = 0; c < cles.size(); ++c) {
      // The first cell holds the label and the record count. Three records of 100, 250 and 50 in
      // the second column give "TOTAL (3)", then 400 formatted as an amount.
      if (c == 0)
        total.push_back("TOTAL (" + std::to_string(cibles.size()) + ")");
      else
        total.push_back(champs[c] && estMontant(*champs[c]) ? format::formaterMontant(totaux[c], devise) : "");
    }
    options["ligneTotaux"] = std::move(total);
  }
  options["entetes"] = std::move(entetes);
  options["lignes"] = std::move(lignes);
  options["alignements"] = std::move(alignements);
  options["alignementsEntetes"] = std::move(alignementsEntetes);
  options["alignementsCellules"] = std::move(alignementsCellules);
  options["densiteTableau"] = reglages.densiteGlobale;
  return options;
}

}  // namespace

std::vector<std::string> colonnesDocument(const DefinitionModule& m, const std::string& orientation) {
  const auto maximum = static_cast<std::size_t>(gabaritPage(orientation).maxColonnes);
  std::vector<std::string> cles = m.colonnes;
  // Landscape fills the free places in field order. With a maximum of 8 and 5 list columns, the
  // first 3 fields that are neither long text nor already present are added.
  if (orientation == "landscape") {
    for (const auto& champ : m.champs) {
      if (cles.size() >= maximum) break;
      if (champ.type != TypeChamp::TexteLong && std::find(cles.begin(), cles.end(), champ.cle) == cles.end())
        cles.push_back(champ.cle);
    }
  }
  // The module's own list may exceed the maximum in either orientation; the columns at its end are
  // then dropped.
  if (cles.size() > maximum) cles.resize(maximum);
  return cles;
}

std::optional<double> montantDeLaFiche(const DefinitionModule& m, const json& fiche, const std::string& titre) {
  if (!estDocumentDePaiement(m, titre)) return std::nullopt;
  // Unreadable, zero and negative values count as no amount, so the search moves on to the next
  // candidate.
  const auto positif = [&](const DefinitionChamp& champ) -> std::optional<double> {
    if (!estMontant(champ)) return std::nullopt;
    const auto v = format::lireNombreSouple(valeurDe(fiche, champ.cle));
    return v && *v > 0 ? v : std::nullopt;
  };
  // The order is the priority. If montant_total is 0 and montant_verse is 5000, both being money
  // fields, the result is 5000.
  for (const char* cle :
       {"montant_total", "montant_verse", "montant_mvt", "cout_total", "net_a_payer", "montant_attendu", "montant"}) {
    if (const auto* champ = modules::trouverChamp(m, cle))
      if (const auto v = positif(*champ)) return v;
  }
  // Last resort for modules that use none of these keys with a positive value: the first positive
  // money field in definition order.
  for (const auto& champ : m.champs)
    if (const auto v = positif(champ)) return v;
  return std::nullopt;
}

json construireOptionsModule(const DefinitionModule& m, const json& cibles, const std::string& titre,
                             const std::string& typeDocument, const EnTeteDocument& entete,
                             const alignement::ReglagesAlignement& reglages) {
  // Static so that the reference below has something to bind to when cibles is null or not an
  // array.
  static const json aucune = json::array();
  const json& liste = cibles.is_array() ? cibles : aucune;
  if (typeDocument == "vierge") return optionsFicheVierge(m, entete);
  // The test for an empty list matters because front() on an empty array is undefined; an empty
  // object then stands for the record.
  if (typeDocument == "fiche") return optionsFiche(m, liste.empty() ? json::object() : liste.front(), titre, entete);
  return optionsListe(m, liste, titre, entete, reglages);
}

json optionsFicheVierge(const DefinitionModule& m, const EnTeteDocument& entete) {
  json options = baseDocument(entete, "Fiche de saisie vierge — " + m.nom);
  const GabaritPage gabarit = gabaritPage(options["orientation"]);
  options["sousTitre"] = "Registre papier de terrain à reporter sans doublon dans l'application";
  // Overrides the base value, so the printed page has no signature block.
  options["signable"] = false;
  json entetes = json::array({"Repère"});
  for (const auto& champ : m.champs) {
    if (champ.type == TypeChamp::Calcule) continue;
    // The "Repère" heading is already counted, hence the strict comparison: for a limit of 6, the
    // loop stops at size 7. Computed fields were skipped above and use up no place.
    if (entetes.size() > static_cast<std::size_t>(gabarit.maxChampsVierge)) break;
    entetes.push_back(champ.libelle);
  }
  // Must be taken before the two closing columns are added; the 1 removed is "Repère".
  const std::size_t nombreChamps = entetes.size() - 1;
  entetes.push_back("Reporté");
  entetes.push_back("Réf. app");
  json lignes = json::array();
  // A row has the number, one blank per field, the tick box and a blank reference. With 6 fields
  // that makes 9 cells, the same as the headings.
  for (int i = 1; i <= gabarit.lignesVierge; ++i) {
    json ligne = json::array({std::to_string(i)});
    for (std::size_t c = 0; c < nombreChamps; ++c) ligne.push_back("");
    ligne.push_back("[ ]");
    ligne.push_back("");
    lignes.push_back(std::move(ligne));
  }
  options["alignements"] = json::array();
  // Has to run before entetes is moved away below, since its size sets the number of alignments.
  for (std::size_t c = 0; c < entetes.size(); ++c) options["alignements"].push_back("left");
  options["entetes"] = std::move(entetes);
  options["lignes"] = std::move(lignes);
  options["densiteTableau"] = "normal";
  return options;
}

}  // namespace natavia::documents
