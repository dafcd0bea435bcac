/*
 * Converts audit log entries and heads to and from JSON, and checks the hash chain that links the
 * entries. texteChaine gives the text that is hashed; VerificateurChaine recomputes an entry's
 * hash from it and compares the entry's previous hash with the last one accepted. The caller
 * passes entries in order to examiner, then calls resultat with the full count, which compares an
 * unbroken chain with the heads given to the constructor. messageVerification and
 * verificationEnJson then choose their wording and keys from the fields set in that result.
 */
#include "core/fiches/journal.h"

#include <algorithm>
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
  // Pairs each key with the field it fills, so one loop applies the same test to them; other keys
  // in the object are ignored.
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
  // The 5 counts the bars between the six fields.
  texte.reserve(e.hash_precedent.size() + e.horodatage.size() + e.utilisateur.size() + e.action.size() +
                e.cible.size() + e.details.size() + 5);
  // The hash covers exactly these fields in this order: change either and entries already stored
  // no longer match their hash_courant in examiner.
  texte.append(e.hash_precedent).append("|").append(e.horodatage).append("|").append(e.utilisateur);
  texte.append("|").append(e.action).append("|").append(e.cible).append("|").append(e.details);
  return texte;
}

std::string horodatageAffiche(const std::string& horodatage) {
  // Keeps the 19 characters up to the seconds; a shorter text is kept whole, hence the size test
  // before index 10 is read.
  std::string texte = horodatage.substr(0, 19);
  if (texte.size() > 10 && texte[10] == 'T') texte[10] = ' ';
  return texte;
}

namespace {

// "2024-03-05 08:15:42 par awa : CREATION"
std::string decrire(const EntreeJournal& e) {
  return horodatageAffiche(e.horodatage) + " par " + e.utilisateur + " : " + e.action;
}

bool estHashHex(const std::string& texte) {
  if (texte.size() != 64) return false;
  for (char c : texte) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

json teteEnJson(const TeteJournal& tete) { return {{"total", tete.total}, {"hash", tete.hash}}; }

std::optional<TeteJournal> teteDepuisJson(const json& valeur) {
  if (!valeur.is_object()) return std::nullopt;
  auto total = valeur.find("total");
  auto hash = valeur.find("hash");
  // teteEnJson writes an unsigned count, so a negative or fractional total is refused on reading.
  if (total == valeur.end() || !total->is_number_unsigned() || hash == valeur.end() || !hash->is_string())
    return std::nullopt;
  TeteJournal tete{total->get<std::size_t>(), hash->get<std::string>()};
  if (!estHashHex(tete.hash)) return std::nullopt;
  return tete;
}

std::optional<TeteJournal> teteDepuisTexte(const std::string& texte) {
  const auto deuxPoints = texte.find(':');
  // The colon's index is the number of digits: at least 1, at most 18, so total stays below 10^18
  // and fits a 64-bit size_t.
  if (deuxPoints == std::string::npos || deuxPoints == 0 || deuxPoints > 18) return std::nullopt;
  std::size_t total = 0;
  for (std::size_t i = 0; i < deuxPoints; ++i) {
    if (texte[i] < '0' || texte[i] > '9') return std::nullopt;
    total = total * 10 + static_cast<std::size_t>(texte[i] - '0');
  }
  TeteJournal tete{total, texte.substr(deuxPoints + 1)};
  // Recopiée à la main depuis un rapport : les majuscules sont admises.
  for (char& c : tete.hash) {
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  }
  if (!estHashHex(tete.hash)) return std::nullopt;
  return tete;
}

TeteJournal teteApres(const TeteJournal& precedente, const std::string& hashAjoute) {
  return TeteJournal{precedente.total + 1, hashAjoute};
}

json verificationEnJson(const VerificationJournal& v) {
  json resultat = {{"intact", v.intact}, {"total", v.total}};
  if (v.anomalieIndex) resultat["anomalieIndex"] = *v.anomalieIndex;
  if (v.attendues) resultat["attendues"] = *v.attendues;
  if (v.teteIllisible) resultat["teteIllisible"] = true;
  if (v.entree)
    resultat["entree"] = {
        {"horodatage", v.entree->horodatage}, {"utilisateur", v.entree->utilisateur}, {"action", v.entree->action}};
  resultat["message"] = messageVerification(v);
  return resultat;
}

std::string messageVerification(const VerificationJournal& v) {
  if (v.intact) return "Chaîne SHA-256 intacte (" + std::to_string(v.total) + " entrées).";
  const std::string entree = v.entree ? decrire(*v.entree) : std::string();
  // Tested before the index wording at the end, because resultat sets anomalieIndex in this case
  // too.
  if (v.teteIllisible)
    return "Anomalie : tête du journal absente ou illisible, la fin du journal ne peut plus être contrôlée (dernière "
           "entrée : " +
           entree + ").";
  if (v.attendues) {
    std::string message = "Anomalie : le journal compte " + std::to_string(v.total) + " entrées, " +
                          std::to_string(*v.attendues) + " attendues";
    if (v.entree)
      message +=
          (v.total < *v.attendues ? " (dernière entrée présente : " : " (première entrée en trop : ") + entree + ")";
    return message + ".";
  }
  return "Anomalie détectée à l'index " + std::to_string(v.anomalieIndex.value_or(0)) +
         (v.entree ? " : entrée du " + entree : std::string()) + ".";
}

// The two entry lists are sized from the member controles_, not from the parameter, which has been
// moved from by then. This relies on controles_ being declared before them in the class.
VerificateurChaine::VerificateurChaine(FonctionEmpreinte empreinte, std::vector<ControleTete> controles)
    : empreinte_(std::move(empreinte)),
      controles_(std::move(controles)),
      auxTetes_(controles_.size()),
      apresLesTetes_(controles_.size()),
      attendu_(kHashInitial) {}

bool VerificateurChaine::examiner(const std::optional<EntreeJournal>& entree) {
  // After an anomaly the state stays frozen, so resultat reports the first one however many
  // entries follow.
  if (anomalie_) return false;
  bool bonne = entree && entree->hash_precedent == attendu_;
  if (bonne) {
    auto recalcule = empreinte_(texteChaine(*entree));
    // A hash computation that fails gives nullopt, and the entry then counts as bad.
    bonne = recalcule && *recalcule == entree->hash_courant;
  }
  if (!bonne) {
    anomalie_ = position_;
    entreeAnomalie_ = entree;
    return false;
  }
  for (std::size_t i = 0; i < controles_.size(); ++i) {
    // position_ is the zero-based index of this entry. For a head with total 3, index 2 is its
    // last entry (auxTetes_) and index 3 the first one beyond it (apresLesTetes_).
    if (controles_[i].tete.total == position_) apresLesTetes_[i] = entree;
    if (controles_[i].tete.total == position_ + 1) auxTetes_[i] = entree;
  }
  // The next entry must carry this hash as its hash_precedent.
  attendu_ = entree->hash_courant;
  derniere_ = entree;
  ++position_;
  return true;
}

VerificationJournal VerificateurChaine::resultat(std::size_t total) const {
  VerificationJournal v;
  v.total = total;
  // A break in the chain takes priority over the heads, whose recorded entries may be incomplete
  // once examiner has stopped.
  if (anomalie_) {
    v.intact = false;
    v.anomalieIndex = anomalie_;
    v.entree = entreeAnomalie_;
    return v;
  }
  for (std::size_t i = 0; i < controles_.size(); ++i) {
    const auto& [tete, exacte] = controles_[i];
    if (total < tete.total || (exacte && total > tete.total)) {
      v.intact = false;
      // First index where log and head disagree: 5 entries for 7 expected gives 5, the first
      // missing place; 9 entries for an exact 7 gives 7, the first extra one.
      v.anomalieIndex = std::min(total, tete.total);
      v.attendues = tete.total;
      v.entree = total < tete.total ? derniere_ : apresLesTetes_[i];
      return v;
    }
    // Même compte mais autre dernière empreinte : l'entrée à cette place a été refaite.
    const std::string vu = tete.total == 0 ? kHashInitial : auxTetes_[i] ? auxTetes_[i]->hash_courant : "";
    if (vu != tete.hash) {
      v.intact = false;
      // A head of 0 entries has no last entry, and 0 - 1 would wrap around, so the index stays 0.
      v.anomalieIndex = tete.total == 0 ? 0 : tete.total - 1;
      v.entree = auxTetes_[i];
      return v;
    }
  }
  // Reached when the other heads agree. An empty log is not an anomaly here, and total > 0 also
  // keeps total - 1 from wrapping.
  if (teteIllisible_ && total > 0) {
    v.intact = false;
    v.teteIllisible = true;
    v.anomalieIndex = total - 1;
    v.entree = derniere_;
  }
  return v;
}

}  // namespace natavia::fiches
