// Journal d'audit : ajout chaîné et vérification, ordonnés par la séquence d'ajout.
#include <algorithm>
#include <cstdint>

#include "crypto/empreintes.h"
#include "store/magasin.h"

namespace natavia::magasin {

namespace {

// Gives the hash the signature VerificateurChaine receives. Appending and verifying both use this
// function, so changing it would make entries already written fail verification.
std::optional<std::string> empreinte(const std::string& texte) { return crypto::sha256Hex(texte); }

constexpr const char* kCleTete = "tete_journal";

// The order is a contract: entreeDeLaLigne reads these columns by position and the INSERT binds
// its eight parameters in the same order. Change all of them together.
constexpr const char* kColonnesJournal =
    "id, horodatage, utilisateur, action, cible, details, hash_precedent, hash_courant";

// Une colonne NULL (base modifiée à la main) rend l'entrée illisible, donc anormale.
std::optional<fiches::EntreeJournal> entreeDeLaLigne(const sqlite::Instruction& ligne) {
  fiches::EntreeJournal e;
  // Pointers in column order, so index i serves both the column and the field it fills.
  std::string* champs[] = {&e.id,    &e.horodatage, &e.utilisateur,    &e.action,
                           &e.cible, &e.details,    &e.hash_precedent, &e.hash_courant};
  for (int i = 0; i < 8; ++i) {
    auto texte = ligne.texte(i);
    if (!texte) return std::nullopt;
    *champs[i] = std::move(*texte);
  }
  return e;
}

}  // namespace

// Reading the last hash, advancing the head and inserting the row share one transaction, so no
// other writer can append in between and leave two entries with the same predecessor. Called from
// within a larger transaction, it nests there, and a failure returned to the caller lets the
// audited change be undone too.
Resultat<fiches::EntreeJournal> Magasin::ajouterEntreeJournal(const std::string& utilisateur, const std::string& action,
                                                              const std::string& cible, const std::string& details) {
  return enTransaction([&]() -> Resultat<fiches::EntreeJournal> {
    fiches::EntreeJournal e;
    bool journalVide = false;
    {
      // The predecessor is chosen by seq, not by timestamp, so a clock set back does not change
      // the order of the chain.
      auto pret = connexion_.preparerGardee("SELECT hash_courant FROM journal ORDER BY seq DESC LIMIT 1;");
      if (!pret) return pret.echec();
      sqlite::Instruction& derniere = **pret;
      auto ligne = derniere.etape();
      if (!ligne) return ligne.echec();
      journalVide = !*ligne;
      // kHashInitial is the predecessor for an empty journal only. A last row whose hash is NULL
      // gives an empty text instead, which keeps the two cases apart.
      e.hash_precedent = *ligne ? derniere.texte(0).value_or("") : fiches::kHashInitial;
    }
    auto id = nouvelUuid();
    if (!id) return id.echec();
    e.id = *id;
    e.horodatage = maintenantIso();
    e.utilisateur = utilisateur;
    e.action = action;
    e.cible = cible;
    e.details = details;
    // The hash is taken once the other fields are set, including hash_precedent, which ties this
    // entry to the one before it. Setting a field after this point would leave the stored hash out
    // of step with its row.
    auto hash = empreinte(fiches::texteChaine(e));
    if (!hash) return Echec{Genre::Interne, "Calcul SHA-256 impossible : entrée de journal non ajoutée."};
    e.hash_courant = *hash;
    // La tête avance depuis la tête gardée, pas depuis le nombre de lignes : des entrées
    // retirées à la fin restent visibles après les ajouts suivants. Absente ou illisible
    // au-dessus d'entrées déjà écrites, elle le reste : un ajout n'efface pas l'anomalie.
    auto gardee = teteGardee();
    if (!gardee) return gardee.echec();
    // Three cases: a readable head advances; no head over an empty journal starts from a default
    // TeteJournal; no head over existing rows writes nothing.
    if (*gardee || journalVide) {
      const auto tete = fiches::teteApres(gardee->value_or(fiches::TeteJournal{}), e.hash_courant);
      if (auto r = ecrireMeta(kCleTete, fiches::teteEnJson(tete)); !r) return r.echec();
    }
    auto pret = connexion_.preparerGardee(std::string("INSERT INTO journal (") + kColonnesJournal +
                                          ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8);");
    if (!pret) return pret.echec();
    sqlite::Instruction& ajout = **pret;
    ajout.lier(1, e.id).lier(2, e.horodatage).lier(3, e.utilisateur).lier(4, e.action);
    ajout.lier(5, e.cible).lier(6, e.details).lier(7, e.hash_precedent).lier(8, e.hash_courant);
    if (auto r = ajout.executer(); !r) return r.echec();
    return e;
  });
}

// A failure means the database could not be read; an empty optional means the read worked but gave
// no usable head. Callers must keep the two apart, since only the second is an anomaly to report.
Resultat<std::optional<fiches::TeteJournal>> Magasin::teteGardee() {
  std::lock_guard garde(verrou_);
  auto gardee = lireMeta(kCleTete);
  if (!gardee) return gardee.echec();
  if (!*gardee) return std::optional<fiches::TeteJournal>{};
  return fiches::teteDepuisJson(**gardee);
}

Resultat<fiches::TeteJournal> Magasin::teteJournal() {
  std::lock_guard garde(verrou_);
  auto gardee = teteGardee();
  if (!gardee) return gardee.echec();
  if (*gardee) return **gardee;
  // Sans tête lisible, celle du journal tel qu'il est (la vérification dit l'anomalie).
  auto pret = connexion_.preparerGardee(
      "SELECT (SELECT COUNT(*) FROM journal), (SELECT hash_courant FROM journal ORDER BY seq DESC LIMIT 1);");
  if (!pret) return pret.echec();
  sqlite::Instruction& lecture = **pret;
  auto ligne = lecture.etape();
  if (!ligne) return ligne.echec();
  fiches::TeteJournal tete;
  // This SELECT has no outer FROM, so it yields one row even for an empty journal: the count is
  // then 0 and the hash NULL, which becomes kHashInitial.
  tete.total = static_cast<std::size_t>(lecture.entier(0));
  tete.hash = lecture.texte(1).value_or(fiches::kHashInitial);
  return tete;
}

// Called by ouvrir once the schema is ready. It can run at every opening, because it writes only
// when there is neither a readable head nor a journal entry.
Statut Magasin::garderTeteJournal() {
  return enTransaction([&]() -> Statut {
    auto gardee = teteGardee();
    if (!gardee) return gardee.echec();
    if (*gardee) return {};
    // Au-dessus d'entrées déjà écrites, une tête perdue n'est jamais refaite d'après elles.
    auto tete = teteJournal();
    if (!tete) return tete.echec();
    if (tete->total > 0) return {};
    return ecrireMeta(kCleTete, fiches::teteEnJson(fiches::TeteJournal{}));
  });
}

Resultat<fiches::VerificationJournal> Magasin::verifierChaineJournal(
    const std::optional<fiches::TeteJournal>& teteRelevee) {
  // Un seul instantané : la tête gardée, le total et la chaîne viennent du même état.
  return enLecture([&]() -> Resultat<fiches::VerificationJournal> {
    std::vector<fiches::ControleTete> controles;
    auto gardee = teteGardee();
    if (!gardee) return gardee.echec();
    if (*gardee) controles.push_back({**gardee, true});
    // The flag tells the head kept by the store (true) from one supplied by the caller (false).
    if (teteRelevee) controles.push_back({*teteRelevee, false});
    auto lecture = connexion_.preparer(std::string("SELECT ") + kColonnesJournal + " FROM journal ORDER BY seq;");
    if (!lecture) return lecture.echec();
    fiches::VerificateurChaine verificateur(empreinte, std::move(controles));
    if (!*gardee) verificateur.teteGardeeIllisible();
    std::size_t total = 0;
    while (true) {
      auto ligne = lecture->etape();
      if (!ligne) return ligne.echec();
      if (!*ligne) break;
      // Rows after the first anomaly are still counted but no longer examined. With 10 rows and an
      // anomaly at the fourth, rows 5 to 10 only raise total, and resultat receives 10.
      if (!verificateur.anomalieTrouvee()) verificateur.examiner(entreeDeLaLigne(*lecture));
      ++total;
    }
    return verificateur.resultat(total);
  });
}

// A row with a NULL column is skipped, not replaced by an older one, so the list can be shorter
// than limite even when the journal is longer.
Resultat<std::vector<fiches::EntreeJournal>> Magasin::lireJournalRecent(std::size_t limite) {
  std::lock_guard garde(verrou_);
  auto lecture =
      connexion_.preparer(std::string("SELECT ") + kColonnesJournal + " FROM journal ORDER BY seq DESC LIMIT ?1;");
  if (!lecture) return lecture.echec();
  // SQLite reads a negative LIMIT as no limit. Capping at INT64_MAX keeps a huge size_t from
  // turning negative in the cast.
  lecture->lier(1, static_cast<std::int64_t>(std::min<std::size_t>(limite, INT64_MAX)));
  std::vector<fiches::EntreeJournal> entrees;
  while (true) {
    auto ligne = lecture->etape();
    if (!ligne) return ligne.echec();
    if (!*ligne) break;
    if (auto e = entreeDeLaLigne(*lecture)) entrees.push_back(std::move(*e));
  }
  return entrees;
}

}  // namespace natavia::magasin
