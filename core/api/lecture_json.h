// Lecture et écriture de tout texte JSON qui entre dans le système ou en sort :
// pont de l'hôte, appel du noyau, export WebAssembly, API Wi-Fi. L'imbrication est
// bornée avant l'analyse : les parcours récursifs (copie, écriture, opérations)
// ne peuvent alors pas épuiser la pile, ni en natif ni dans core.wasm.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace natavia::noyau {

// Largement au-delà des fiches, instantanés et paquets échangés (moins de 10 niveaux).
inline constexpr std::size_t kProfondeurJsonMax = 64;

struct JsonLu {
  nlohmann::json valeur;   // null en cas d'échec
  std::string erreur;      // vide si la lecture a réussi ; en français
  std::string cause = {};  // texte de la bibliothèque, pour le journal seulement
  bool ok() const { return erreur.empty(); }
};

// Texte vide : null. Échec : "JSON trop imbriqué (plus de 64 niveaux)." ou
// "JSON illisible." (la raison de la bibliothèque, en anglais, dans la cause).
JsonLu lireJson(std::string_view texte, std::size_t profondeurMax = kProfondeurJsonMax);

// Texte compact ; un texte UTF-8 invalide (nom d'opération, chemin) y devient U+FFFD
// au lieu de faire échouer l'écriture.
std::string ecrireJson(const nlohmann::json& valeur);

}  // namespace natavia::noyau
