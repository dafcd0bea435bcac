/*
 * Manages the page orientation remembered for each genre of document. Reading starts from a full
 * set of recommendations and lays the valid stored choices over it, so later code can count on
 * each known genre being present. Saving goes through the same reading, then returns the new set
 * without storing it. The settings block and the confirmation message share one table, which
 * covers only some of the genres.
 */
#include "core/alignement/orientation.h"

#include "core/api/lecture_json.h"
#include "core/lecture/membres.h"

namespace natavia::alignement {

namespace {

// These are the keys of the orientation set. "derniere" stands beside the document genres and
// receives the latest choice, whatever genre it was made for.
const char* const kGenres[] = {"fiche", "liste", "vierge", "contrat", "derniere"};

struct LigneBloc {
  const char* genre;
  const char* libelle;
  const char* sujet;  // de "Orientation des … enregistrée"
};

// Each genre here must also be in kGenres, because blocOrientations looks it up in a constant JSON
// object, where the key has to exist.
const LigneBloc kLignesBloc[] = {
    {"fiche", "Fiches individuelles", "fiches individuelles"},
    {"liste", "États récapitulatifs & tableaux", "états récapitulatifs"},
    {"vierge", "Fiches vierges terrain (PDF)", "fiches vierges"},
};

std::string motOrientation(const std::string& orientation) {
  return orientation == "landscape" ? "Paysage" : "Portrait";
}

}  // namespace

bool estGenreDocument(const std::string& genre) {
  for (const char* g : kGenres)
    if (genre == g) return true;
  return false;
}

bool estOrientation(const std::string& orientation) { return orientation == "portrait" || orientation == "landscape"; }

// Lists and blank sheets go to landscape; other values, unknown genres included, give portrait.
std::string orientationRecommandee(const std::string& genre) {
  return genre == "liste" || genre == "vierge" ? "landscape" : "portrait";
}

std::string libelleOrientation(const std::string& orientation) {
  return orientation == "landscape" ? "Paysage (A4 horizontal)" : "Portrait (A4 vertical)";
}

nlohmann::json reinitialiserOrientations() {
  nlohmann::json set = nlohmann::json::object();
  for (const char* g : kGenres) set[g] = orientationRecommandee(g);
  return set;
}

// Accepts JSON text or an object; anything else gives the recommendations.
nlohmann::json lireOrientations(const nlohmann::json& stocke) {
  nlohmann::json set = reinitialiserOrientations();
  nlohmann::json brut = stocke;
  if (stocke.is_string()) brut = noyau::lireJson(stocke.get<std::string>()).valeur;
  if (!brut.is_object()) return set;
  // Walking the known genres, not the stored keys, drops strangers. From {"fiche": "landscape",
  // "liste": "x", "autre": "portrait"}, fiche becomes landscape, liste keeps its recommended
  // landscape and autre disappears.
  for (const char* g : kGenres) {
    const auto trouve = brut.find(g);
    if (trouve != brut.end() && trouve->is_string() && estOrientation(trouve->get<std::string>())) set[g] = *trouve;
  }
  return set;
}

// Tests neither the genre nor the orientation, so the caller has to check both first. Saving
// "portrait" for "liste" on an empty store changes liste and derniere, and the other genres keep
// their recommendations.
nlohmann::json memoriserOrientation(const nlohmann::json& stocke, const std::string& genre,
                                    const std::string& orientation) {
  nlohmann::json set = lireOrientations(stocke);
  set[genre] = orientation;
  set["derniere"] = orientation;
  return set;
}

// Takes all the preferences and picks out the orientation entry itself. Each line shows the
// orientation in force, whether stored or recommended.
nlohmann::json blocOrientations(const nlohmann::json& preferences) {
  const nlohmann::json orientations = lireOrientations(lecture::membre(preferences, kClePreferenceOrientation));
  nlohmann::json lignes = nlohmann::json::array();
  for (const auto& l : kLignesBloc)
    lignes.push_back({{"genre", l.genre}, {"libelle", l.libelle}, {"orientation", orientations[l.genre]}});
  return {{"cle", kClePreferenceOrientation},
          {"titre", "Orientation par défaut des impressions et exports PDF"},
          {"texte",
           "Choisissez l'orientation mémorisée (Portrait ou Paysage) pour vos impressions directes et fichiers "
           "PDF. Vous pouvez aussi la modifier à tout moment juste avant d'imprimer ou d'exporter."},
          {"lignes", std::move(lignes)},
          {"retablir", "Rétablir les recommandations (Portrait / Paysage)"},
          {"messageRetablies",
           "Orientations recommandées rétablies (Portrait pour fiches, Paysage pour états et fiches vierges)."}};
}

// For "vierge" and "landscape" this gives "Orientation des fiches vierges enregistrée : Paysage.";
// a genre without a line in the table gives an empty string.
std::string messageOrientationEnregistree(const std::string& genre, const std::string& orientation) {
  for (const auto& l : kLignesBloc) {
    if (genre == l.genre)
      return std::string("Orientation des ") + l.sujet + " enregistrée : " + motOrientation(orientation) + ".";
  }
  return {};
}

}  // namespace natavia::alignement
