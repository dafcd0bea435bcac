#include "core/fiches/journal.h"

#include <utility>

namespace natavia::fiches {

const std::string kHashInitial(64, '0');

json entreeEnJson(const EntreeJournal& e) {
  return {{"id", e.id},
          {"horodatage", e.horodatage},
          {"utilisateur", e.utilisateur},
          {"action", e.action},
          {"cible", e.cible},
          {"details", e.details},
          {"hash_precedent", e.hash_precedent},
          {"hash_courant", e.hash_courant}};
}

std::optional<EntreeJournal> entreeDepuisJson(const json& valeur) {
  if (!valeur.is_object()) return std::nullopt;
  EntreeJournal e;
  const std::pair<const char*, std::string*> champs[] = {{"id", &e.id},
                                                         {"horodatage", &e.horodatage},
                                                         {"utilisateur", &e.utilisateur},
                                                         {"action", &e.action},
                                                         {"cible", &e.cible},
                                                         {"details", &e.details},
                                                         {"hash_precedent", &e.hash_precedent},
                                                         {"hash_courant", &e.hash_courant}};
  for (const auto& [cle, cible] : champs) {
    auto it = valeur.find(cle);
    if (it == valeur.end() || !it->is_string()) return std::nullopt;
    *cible = it->get<std::string>();
  }
  return e;
}

std::string texteChaine(const EntreeJournal& e) {
  std::string texte;
  texte.reserve(e.hash_precedent.size() + e.horodatage.size() + e.utilisateur.size() + e.action.size() +
                e.cible.size() + e.details.size() + 5);
  texte.append(e.hash_precedent).append("|").append(e.horodatage).append("|").append(e.utilisateur);
  texte.append("|").append(e.action).append("|").append(e.cible).append("|").append(e.details);
  return texte;
}

json verificationEnJson(const VerificationJournal& v) {
  json resultat = {{"intact", v.intact}, {"total", v.total}};
  if (v.anomalieIndex) resultat["anomalieIndex"] = *v.anomalieIndex;
  return resultat;
}

VerificateurChaine::VerificateurChaine(FonctionEmpreinte empreinte)
    : empreinte_(std::move(empreinte)), attendu_(kHashInitial) {}

bool VerificateurChaine::examiner(const std::optional<EntreeJournal>& entree) {
  if (anomalie_) return false;
  bool bonne = entree && entree->hash_precedent == attendu_;
  if (bonne) {
    auto recalcule = empreinte_(texteChaine(*entree));
    bonne = recalcule && *recalcule == entree->hash_courant;
  }
  if (!bonne) {
    anomalie_ = position_;
    return false;
  }
  attendu_ = entree->hash_courant;
  ++position_;
  return true;
}

VerificationJournal VerificateurChaine::resultat(std::size_t total) const {
  VerificationJournal v;
  v.intact = !anomalie_;
  v.total = total;
  v.anomalieIndex = anomalie_;
  return v;
}

}  // namespace natavia::fiches
