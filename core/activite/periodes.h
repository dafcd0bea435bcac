// Mois et jours des indicateurs mensuels : un jour s'écrit en entier AAAAMMJJ, si
// bien que « dans la période » revient à comparer deux entiers ; bornes d'un mois
// (29 février compris), libellés français et période du district ("202611").
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace natavia::activite {

using Jour = int;  // AAAAMMJJ

// La date d'une fiche, "JJ/MM/AAAA" ou ISO "AAAA-MM-JJ…", quand elle existe au calendrier.
std::optional<Jour> jourDeTexte(std::string_view texte);
std::optional<Jour> jourDeValeur(const nlohmann::json* valeur);

struct Mois {
  int annee = 0;
  int mois = 1;  // 1 à 12
};

Mois moisDecale(Mois m, int nombre);  // nombre < 0 : vers le passé
Jour premierJour(Mois m);
Jour dernierJour(Mois m);
Jour jourDuMois(Mois m, int jour);  // jour ramené dans le mois (le 29 février d'une année commune devient le 28)

// Bornes incluses.
struct Periode {
  Jour debut = 0;
  Jour fin = 0;
  bool contient(Jour j) const { return j >= debut && j <= fin; }
};
Periode periodeDuMois(Mois m);

std::string cleMois(Mois m);                            // "2026-11"
std::optional<Mois> lireCleMois(std::string_view cle);  // "2026-11" ; année 1900–2100
std::string libelleMois(Mois m);                        // "novembre 2026"
std::string libelleMoisCourt(Mois m);                   // "nov. 26"
std::string periodeDistrict(Mois m);                    // "202611"
std::string texteJour(Jour j);                          // "JJ/MM/AAAA"

}  // namespace natavia::activite
