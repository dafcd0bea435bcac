// Restauration par le pont comme la fait la page : fichier déposé par morceaux, puis les
// deux passes de l'hôte (examen, écriture) suivies jusqu'à leur fin.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "core/csv/base64.h"
#include "host/contexte.h"
#include "host/pont/commandes.h"

namespace natavia::essai_hote {

using hote::Reponse;

// Une passe lancée puis suivie par `etat_restauration` : son résultat ou son refus.
inline Reponse passeRestauration(hote::Contexte& contexte, const std::string& commande, const std::string& phrase) {
  if (auto r = hote::executerCommande(contexte, commande, {{"phrase", phrase}}); !r) return r;
  while (true) {
    const auto etat = hote::executerCommande(contexte, "etat_restauration", nlohmann::json::object()).valeur();
    if (!etat["enCours"].get<bool>()) {
      if (etat["fin"]["ok"].get<bool>()) return nlohmann::json(etat["fin"]["resultat"]);
      return Echec{Genre::ArgumentInvalide, etat["fin"]["erreur"].get<std::string>()};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

struct Restauration {
  Reponse examen;
  Reponse fin;
};

// Rend le résumé de l'examen et la fin de la restauration (ou le premier refus).
inline Restauration restaurerParLePont(hote::Contexte& contexte, const std::string& contenu, const std::string& phrase,
                                       std::size_t morceau = 1 << 20) {
  std::size_t position = 0;
  do {
    auto r = hote::executerCommande(
        contexte, "deposer_sauvegarde",
        {{"position", position}, {"contenuBase64", csv::versBase64(contenu.substr(position, morceau))}});
    if (!r) return {r, r};
    position += morceau;
  } while (position < contenu.size());
  Restauration resultat{passeRestauration(contexte, "examiner_sauvegarde", phrase), Reponse(nlohmann::json())};
  resultat.fin = resultat.examen ? passeRestauration(contexte, "restaurer_sauvegarde", phrase) : resultat.examen;
  return resultat;
}

}  // namespace natavia::essai_hote
