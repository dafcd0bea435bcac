// Dates saisies au format "JJ/MM/AAAA" : contrôle complet, masque de frappe,
// contrôle en direct, règle de sortie du champ, et grille du calendrier.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace natavia::formulaire {

struct ControleDate {
  bool valide = false;
  std::string iso;      // "AAAA-MM-JJ" quand valide
  std::string message;  // message français quand invalide
};

// Contrôle complet sur le texte rogné : format, mois, année 1900–2100, calendrier.
ControleDate controlerDate(std::string_view texte);

// Masque de frappe : une date ISO en tête devient "JJ/MM/AAAA" ; sinon au plus
// huit chiffres, avec "/" après le jour puis après le mois.
std::string masquerDate(std::string_view saisie);

// Contrôle après chaque frappe, sur le texte masqué ; rien = valide jusqu'ici.
std::optional<std::string> messageDateEnDirect(std::string_view masque, bool obligatoire);

// Contrôle en quittant le champ ; rien = aucun message.
std::optional<std::string> messageDateEnQuittant(std::string_view texte, bool obligatoire);

// Texte commençant par une date ISO -> "JJ/MM/AAAA" ; tout autre texte inchangé.
std::string isoVersAffichage(std::string_view texte);

// "JJ/MM/AAAA" -> "AAAAMMJJ" pour comparer deux dates comme textes ; autre texte inchangé.
std::string cleTriDate(std::string_view texte);

bool estBissextile(int annee);
int joursDansLeMois(int annee, int mois);

// Grille d'un mois du calendrier (semaines commençant le lundi).
struct GrilleCalendrier {
  int annee = 0;
  int mois = 0;
  int casesVides = 0;  // cases avant le 1er
  int nombreJours = 0;
  int jourMarque = 0;  // jour de la valeur du champ dans ce mois, sinon 0
};

inline constexpr int kAnneeCalendrierMin = 1920;
inline constexpr int kAnneeCalendrierMax = 2050;

// Le mois de la valeur quand elle est valide, sinon celui d'aujourd'hui.
GrilleCalendrier grilleCalendrier(int annee, int mois, std::string_view valeurChamp);
GrilleCalendrier grilleOuverture(std::string_view valeurChamp, int anneeDuJour, int moisDuJour);
int anneeDecalee(int annee, int decalage);  // ±10 ans bornés à 1920–2050
const std::vector<std::string>& nomsDesMois();
const std::vector<std::string>& entetesDesJours();

}  // namespace natavia::formulaire
