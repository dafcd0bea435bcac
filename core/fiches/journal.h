// Chaîne du journal d'audit : texte chaîné d'une entrée et vérification pas à pas.
// Le calcul du SHA-256 est fourni par l'appelant (libgcrypt natif, crypto.subtle
// ou @noble/hashes dans une page), ce qui garde ce fichier pur.
#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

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

// "2024-03-05T08:15:42.317Z" → "2024-03-05 08:15:42" (UTC, comme l'écran du journal).
std::string horodatageAffiche(const std::string& horodatage);

// SHA-256 hexadécimal minuscule d'un texte UTF-8 ; vide si le calcul échoue.
using FonctionEmpreinte = std::function<std::optional<std::string>(const std::string&)>;

// Tête de la chaîne : nombre d'entrées et empreinte de la dernière. Gardée à part et
// recopiée dans les sauvegardes, les paquets et les rapports, elle fait voir des entrées
// retirées à la fin, que la chaîne seule ne peut pas voir.
struct TeteJournal {
  std::size_t total = 0;
  std::string hash = std::string(64, '0');  // comme kHashInitial : un journal vide
};

json teteEnJson(const TeteJournal& tete);
std::optional<TeteJournal> teteDepuisJson(const json& valeur);
// "<total>:<hash>", tel qu'imprimé sur un rapport ; vide s'il est mal formé.
std::optional<TeteJournal> teteDepuisTexte(const std::string& texte);
// Tête après l'ajout d'une entrée d'empreinte `hashAjoute`.
TeteJournal teteApres(const TeteJournal& precedente, const std::string& hashAjoute);

// Une tête à comparer au journal parcouru. `exacte` pour celle que tient le magasin,
// mise à jour à chaque ajout ; sinon (tête relevée plus tôt) le journal a pu grandir
// depuis, mais ses `total` premières entrées doivent finir sur la même empreinte.
struct ControleTete {
  TeteJournal tete;
  bool exacte = true;
};

struct VerificationJournal {
  bool intact = true;
  std::size_t total = 0;
  std::optional<std::size_t> anomalieIndex;  // seulement quand intact est faux
  std::optional<std::size_t> attendues;      // nombre d'entrées attendu quand le compte ne va pas
  bool teteIllisible = false;                // tête gardée absente ou illisible sur un journal non vide
  // L'entrée que nomme l'anomalie : la mauvaise, la première en trop, ou la dernière
  // présente quand des entrées manquent à la fin ; absente si elle ne se lit pas.
  std::optional<EntreeJournal> entree;
};

// {intact, total, anomalieIndex?, attendues?, teteIllisible?, entree?: {horodatage, utilisateur,
// action}, message}
json verificationEnJson(const VerificationJournal& verification);
// "Chaîne SHA-256 intacte (<n> entrées).", "Anomalie détectée à l'index <i> : entrée du <date>
// par <utilisateur> : <action>.", "Anomalie : le journal compte <n> entrées, <m> attendues
// (dernière entrée présente : …)." ou "Anomalie : tête du journal absente ou illisible …".
std::string messageVerification(const VerificationJournal& verification);

// Parcourt les entrées dans l'ordre d'ajout et s'arrête à la première anomalie.
class VerificateurChaine {
 public:
  explicit VerificateurChaine(FonctionEmpreinte empreinte, std::vector<ControleTete> controles = {});

  // Faux dès qu'une entrée est mauvaise (une entrée illisible, nullopt, l'est aussi) ;
  // les appels suivants sont ignorés.
  bool examiner(const std::optional<EntreeJournal>& entree);
  bool anomalieTrouvee() const { return anomalie_.has_value(); }
  // La tête gardée manque ou ne se lit pas : un journal non vide est alors en anomalie, car
  // rien ne dit plus où il finissait.
  void teteGardeeIllisible() { teteIllisible_ = true; }
  // total : nombre de toutes les entrées du journal, même au-delà de l'anomalie.
  // Une chaîne intacte est ensuite comparée aux têtes données.
  VerificationJournal resultat(std::size_t total) const;

 private:
  FonctionEmpreinte empreinte_;
  std::vector<ControleTete> controles_;
  // Entrées vues à la position de chaque tête (sa dernière) et juste après (la première en
  // trop), la mauvaise et la dernière bonne : celles que l'anomalie peut nommer.
  std::vector<std::optional<EntreeJournal>> auxTetes_;
  std::vector<std::optional<EntreeJournal>> apresLesTetes_;
  std::optional<EntreeJournal> entreeAnomalie_;
  std::optional<EntreeJournal> derniere_;
  std::string attendu_;
  std::size_t position_ = 0;
  std::optional<std::size_t> anomalie_;
  bool teteIllisible_ = false;
};

}  // namespace natavia::fiches
