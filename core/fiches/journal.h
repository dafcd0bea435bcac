// Chaîne du journal d'audit : texte chaîné d'une entrée et vérification pas à pas.
// Le calcul du SHA-256 est fourni par l'appelant (libgcrypt natif, crypto.subtle
// ou @noble/hashes dans une page), ce qui garde ce fichier pur.
#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace natavia::fiches {

using json = nlohmann::json;

// hash_precedent de la toute première entrée.
extern const std::string kHashInitial;

struct EntreeJournal {
  std::string id;
  std::string horodatage;
  std::string utilisateur;
  std::string action;
  std::string cible;
  std::string details;
  std::string hash_precedent;
  std::string hash_courant;
};

json entreeEnJson(const EntreeJournal& entree);
// Vide si un des huit champs manque ou n'est pas un texte.
std::optional<EntreeJournal> entreeDepuisJson(const json& valeur);

// "<hash_precedent>|<horodatage>|<utilisateur>|<action>|<cible>|<details>", sans
// échappement des barres contenues dans les champs.
std::string texteChaine(const EntreeJournal& entree);

// SHA-256 hexadécimal minuscule d'un texte UTF-8 ; vide si le calcul échoue.
using FonctionEmpreinte = std::function<std::optional<std::string>(const std::string&)>;

struct VerificationJournal {
  bool intact = true;
  std::size_t total = 0;
  std::optional<std::size_t> anomalieIndex;  // seulement quand intact est faux
};

json verificationEnJson(const VerificationJournal& verification);

// Parcourt les entrées dans l'ordre d'ajout et s'arrête à la première anomalie.
class VerificateurChaine {
 public:
  explicit VerificateurChaine(FonctionEmpreinte empreinte);

  // Faux dès qu'une entrée est mauvaise (une entrée illisible, nullopt, l'est aussi) ;
  // les appels suivants sont ignorés.
  bool examiner(const std::optional<EntreeJournal>& entree);
  bool anomalieTrouvee() const { return anomalie_.has_value(); }
  // total : nombre de toutes les entrées du journal, même au-delà de l'anomalie.
  VerificationJournal resultat(std::size_t total) const;

 private:
  FonctionEmpreinte empreinte_;
  std::string attendu_;
  std::size_t position_ = 0;
  std::optional<std::size_t> anomalie_;
};

}  // namespace natavia::fiches
