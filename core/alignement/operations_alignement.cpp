#include "core/alignement/operations_alignement.h"

#include "core/alignement/alignement.h"
#include "core/alignement/orientation.h"
#include "core/api/arguments.h"
#include "core/api/operations.h"

namespace natavia::alignement {

namespace {

using json = nlohmann::json;
namespace arg = noyau::arguments;

std::string moduleDemande(const json& arguments) {
  const std::string id = arg::texte(arguments, "moduleId");
  if (id.empty()) throw Echec{Genre::ArgumentInvalide, "Identifiant de module attendu (moduleId)."};
  return id;
}

// The map and the settings have to agree: texte is dumped from the map, while the count and the
// margins come from the settings. An operation that changes settings must therefore put them in
// the map before calling this.
json etatModule(const json& carte, const std::string& moduleId, const ReglagesAlignement& reglages) {
  return {{"reglages", reglagesEnJson(reglages)},
          {"nombre", nombreReglages(reglages)},
          {"texte", carte.dump()},
          {"marges", margesDensite(reglages.densiteGlobale).ecran},
          {"moduleId", moduleId}};
}

// This check matters because memoriserOrientation writes under the genre it is given without
// testing it; an unknown genre would otherwise add a stray key.
std::string genreDemande(const json& arguments) {
  const std::string genre = arg::texte(arguments, "genre");
  if (!estGenreDocument(genre)) throw Echec{Genre::ArgumentInvalide, "Genre de document inconnu : « " + genre + " »."};
  return genre;
}

// Changes no setting, yet texte may differ from the stored text, since the map has been normalised
// on the way.
json opAlignementModule(const json& arguments) {
  const std::string id = moduleDemande(arguments);
  const json carte = lireCarte(arg::membre(arguments, "stocke"));
  return etatModule(carte, id, reglagesModule(carte, id));
}

// Modifications : cellule, colonne, densite ou reinitialiser ; les réglages
// sont aussitôt rangés dans la carte à réécrire.
json opModifierAlignement(const json& arguments) {
  const std::string id = moduleDemande(arguments);
  const json carte = lireCarte(arg::membre(arguments, "stocke"));
  ReglagesAlignement reglages = reglagesModule(carte, id);
  const json& modification = arg::membre(arguments, "modification");
  const std::string portee = arg::texte(modification, "portee");
  // Reads h, v and pad from the same object as portee. Invalid ones are dropped, so a change with
  // nothing valid in it returns the settings unchanged and raises no error.
  const EntreeAlignement membres = entreeDepuisJson(modification);
  if (portee == "cellule") {
    reglages =
        avecCellule(std::move(reglages), arg::texte(modification, "ligne"), arg::texte(modification, "cle"), membres);
  } else if (portee == "colonne") {
    reglages = avecColonne(std::move(reglages), arg::texte(modification, "cle"), membres);
  } else if (portee == "densite") {
    // The density travels under the name pad, as padding does for a cell or a column.
    reglages = avecDensite(std::move(reglages), arg::texte(modification, "pad"));
  } else if (portee == "reinitialiser") {
    // Only this module goes back to the defaults; it stays in the map, and the other modules keep
    // their settings.
    reglages = ReglagesAlignement{};
  } else {
    throw Echec{Genre::ArgumentInvalide, "Portée d'alignement inconnue : « " + portee + " »."};
  }
  return etatModule(memoriserReglages(carte, id, reglages), id, reglages);
}

// Here reglages holds the settings of a single module, not the stored map.
json opResoudreAlignement(const json& arguments) {
  const AlignementResolu a =
      resoudreAlignement(normaliserReglages(arg::membre(arguments, "reglages")), arg::texte(arguments, "ligne"),
                         arg::texte(arguments, "cle"), modules::typeChampNomme(arg::texte(arguments, "type")));
  return {{"h", a.h}, {"v", a.v}, {"pad", a.pad}};
}

json opMargesDensite(const json& arguments) {
  const MargesDensite marges = margesDensite(arg::texte(arguments, "densite", "normal"));
  return {{"ecran", marges.ecran}, {"pdfHorizontal", marges.pdfHorizontal}, {"pdfVertical", marges.pdfVertical}};
}

json opLireOrientations(const json& arguments) { return lireOrientations(arg::membre(arguments, "stocke")); }

json opMemoriserOrientation(const json& arguments) {
  const std::string genre = genreDemande(arguments);
  const std::string orientation = arg::texte(arguments, "orientation");
  if (!estOrientation(orientation))
    throw Echec{Genre::ArgumentInvalide, "Orientation inconnue : « " + orientation + " »."};
  const json orientations = memoriserOrientation(arg::membre(arguments, "stocke"), genre, orientation);
  // The message is empty for "contrat" and "derniere", which are accepted genres without a line in
  // the settings block.
  return {{"orientations", orientations},
          {"texte", orientations.dump()},
          {"message", messageOrientationEnregistree(genre, orientation)}};
}

json opBlocOrientations(const json& arguments) { return blocOrientations(arg::membre(arguments, "preferences")); }

// Nothing is rejected here: an unknown orientation gets the portrait label, and an unknown genre
// gets the portrait recommendation. Only an empty genre gives null.
json opLibelleOrientation(const json& arguments) {
  const std::string orientation = arg::texte(arguments, "orientation");
  const std::string genre = arg::texte(arguments, "genre");
  return {{"libelle", libelleOrientation(orientation)},
          {"recommandee", genre.empty() ? json(nullptr) : json(orientationRecommandee(genre))}};
}

}  // namespace

// Opérations de l'alignement et de l'orientation des documents, réunies aux autres par
// core/api/operations.cpp (lecture des arguments et refus communs décrits là).
//
// | Opération          | Arguments | Résultat                                               |
// |--------------------|-----------|--------------------------------------------------------|
// | alignement_module  | {moduleId, stocke} | {reglages, nombre, texte, marges}                      |
// | modifier_alignement | {moduleId, stocke, modification:{portee: cellule|colonne|densite|reinitialiser, ligne?, cle?, h?, v?, pad?}} | idem, texte = carte à écrire |
// | resoudre_alignement | {reglages, ligne, cle, type} | {h, v, pad}                                    |
// | marges_densite     | {densite} | {ecran, pdfHorizontal, pdfVertical}                    |
// | lire_orientations  | {stocke}  | {fiche, liste, vierge, contrat, derniere}              |
// | memoriser_orientation | {stocke, genre, orientation} | {orientations, texte, message (écran des paramètres)} |
// | libelle_orientation | {orientation, genre?} | {libelle, recommandee}                          |
// | bloc_orientations  | {preferences} | {cle, titre, texte, lignes:[{genre, libelle, orientation}], retablir, messageRetablies} |
const noyau::TableOperations& operationsAlignement() {
  static const noyau::TableOperations table = {
      {"alignement_module", opAlignementModule},     {"modifier_alignement", opModifierAlignement},
      {"resoudre_alignement", opResoudreAlignement}, {"marges_densite", opMargesDensite},
      {"lire_orientations", opLireOrientations},     {"memoriser_orientation", opMemoriserOrientation},
      {"libelle_orientation", opLibelleOrientation}, {"bloc_orientations", opBlocOrientations},
  };
  return table;
}

}  // namespace natavia::alignement
