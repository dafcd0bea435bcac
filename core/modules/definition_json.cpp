// Forme JSON des définitions, telle que l'interface la reçoit : les règles y
// sont des descripteurs, jamais du code.
#include <array>
#include <cstddef>

#include "core/modules/modules.h"

namespace natavia::modules {

namespace {

using json = nlohmann::json;

// The prefix is sent only for the code rule; the other genre needs no data beyond its name.
json regleAutoEnJson(const RegleAuto& regle) {
  if (regle.genre == RegleAuto::Genre::code) return {{"genre", "code"}, {"prefixe", regle.prefixe}};
  return {{"genre", "aujourdhui"}};
}

// The five base keys are present for each field. "auto", "options" and "calcule" are added only
// when the definition carries them, so a reader must test for their presence.
json champEnJson(const DefinitionChamp& c) {
  json j = {{"cle", c.cle},
            {"libelle", c.libelle},
            {"type", nomTypeChamp(c.type)},
            {"obligatoire", c.obligatoire},
            {"court", c.court}};
  if (c.regleAuto) j["auto"] = regleAutoEnJson(*c.regleAuto);
  if (!c.options.empty()) j["options"] = c.options;
  // Only the formula's name and operand keys are sent; evaluerFormule does the calculation from
  // the same two pieces.
  if (c.calcule) j["calcule"] = {{"nom", c.calcule->nom}, {"champs", c.calcule->champs}};
  return j;
}

// The switch has no default label, which lets a compiler warn when a new genre is added without a
// name; the final return covers the counting genre and unexpected values.
const char* nomGenre(FormuleIndicateur::Genre genre) {
  switch (genre) {
    case FormuleIndicateur::Genre::somme: return "somme";
    case FormuleIndicateur::Genre::solde: return "solde";
    case FormuleIndicateur::Genre::nombre: break;
  }
  return "nombre";
}

// Built like nomGenre: "tous" is both the name of its own enumerator and the fallback.
const char* nomMouvement(FormuleIndicateur::Mouvement mouvement) {
  switch (mouvement) {
    case FormuleIndicateur::Mouvement::entrees: return "entrees";
    case FormuleIndicateur::Mouvement::sorties: return "sorties";
    case FormuleIndicateur::Mouvement::tous: break;
  }
  return "tous";
}

json indicateurEnJson(const DefinitionIndicateur& i) {
  const FormuleIndicateur& f = i.formule;
  json formule = {
      {"genre", nomGenre(f.genre)}, {"nonAnnulees", f.nonAnnulees}, {"mouvement", nomMouvement(f.mouvement)}};
  // An empty field or status means that the formula does not use it, so the key is omitted rather
  // than sent as an empty string.
  if (!f.champ.empty()) formule["champ"] = f.champ;
  if (!f.statut.empty()) formule["statut"] = f.statut;
  json j = {{"libelle", i.libelle}, {"estMontant", i.estMontant}, {"formule", formule}};
  if (!i.unite.empty()) j["unite"] = i.unite;
  return j;
}

// Noms dans l'ordre de l'énumération TypeChamp.
constexpr std::array<std::string_view, 9> kNomsTypes = {"texte",  "textarea", "date",    "select", "statut",
                                                        "entier", "decimal",  "montant", "calcule"};
}  // namespace

// The enumerator's value is used directly as an index with no bounds check, so a type added to
// TypeChamp needs its name at the same rank in the table. Returning data() as a C string works
// because the views come from literals, which end with a null character.
const char* nomTypeChamp(TypeChamp type) { return kNomsTypes[static_cast<std::size_t>(type)].data(); }

// Inverse of nomTypeChamp: the rank of the name found becomes the enumerator again. The comparison
// is case-sensitive, and an unknown name falls back to plain text instead of failing.
TypeChamp typeChampNomme(std::string_view nom) {
  for (std::size_t i = 0; i < kNomsTypes.size(); ++i)
    if (kNomsTypes[i] == nom) return static_cast<TypeChamp>(i);
  return TypeChamp::Texte;
}

json definitionEnJson(const DefinitionModule& m) {
  // Starting from json::array() makes an empty list come out as [] and not as null; the same holds
  // for the two lists below.
  json champs = json::array();
  for (const auto& c : m.champs) champs.push_back(champEnJson(c));
  json indicateurs = json::array();
  for (const auto& i : m.indicateurs) indicateurs.push_back(indicateurEnJson(i));
  json documents = json::array();
  for (const auto& d : m.documents)
    documents.push_back({{"id", d.id}, {"nom", d.nom}, {"format", d.format}, {"signable", d.signable}});
  return {{"id", m.id},
          {"nom", m.nom},
          {"nomCourt", m.nomCourt},
          {"icone", m.icone},
          {"table", m.table},
          {"objetCentral", m.objetCentral},
          {"champs", champs},
          {"colonnes", m.colonnes},
          {"triDefaut", {{"colonne", m.triDefaut.colonne}, {"sens", m.triDefaut.sens}}},
          {"indicateurs", indicateurs},
          {"documents", documents},
          {"parametres", m.parametres},
          {"exemples", m.exemples}};
}

json definitionsEnJson() {
  json liste = json::array();
  // The order given by definitionsModules() is kept.
  for (const auto& m : definitionsModules()) liste.push_back(definitionEnJson(m));
  return liste;
}

}  // namespace natavia::modules
