// Présence de la page dans la fenêtre Windows (Edge en mode application) : la page
// signale qu'elle vit à intervalle court ; le processus s'arrête quand elle est partie
// depuis quelques secondes. Un rechargement (départ puis retour immédiat) ne l'arrête pas.
// Les instants sont passés par l'appelant : la règle se teste sans attendre.
#pragma once

#include <chrono>
#include <mutex>
#include <optional>

namespace natavia::hote {

class SuiviPresence {
 public:
  using Instant = std::chrono::steady_clock::time_point;

  // Page visible : quelques battements manqués suffisent à conclure.
  static constexpr std::chrono::seconds kPatienceVisible{8};
  // Page masquée (fenêtre réduite) : le navigateur espace ses minuteries jusqu'à une par minute.
  static constexpr std::chrono::seconds kPatienceMasquee{150};
  // Après un départ annoncé (fermeture ou rechargement), le temps de revenir.
  static constexpr std::chrono::seconds kPatienceDepart{5};
  // Avant le premier battement : le navigateur démarre, parfois lentement.
  static constexpr std::chrono::seconds kPatienceOuverture{120};

  explicit SuiviPresence(Instant debut);

  void battement(Instant maintenant, bool visible);
  void depart(Instant maintenant);

  // Vrai quand la page est partie : le processus peut s'arrêter.
  bool pagePartie(Instant maintenant) const;

 private:
  mutable std::mutex verrou_;
  Instant dernier_;
  std::chrono::seconds patience_ = kPatienceOuverture;
};

}  // namespace natavia::hote
