/*
 * Opens the SQLite base in one of two modes and reads or writes its rows, either JSON documents in
 * named tables or key/value lines. A document call first checks the table name against the known
 * list, then takes the store's lock, prepares its statement and returns a value or an Echec.
 * Writes to several rows go through enTransaction, which already holds the lock when it calls back
 * into these methods; the mutex is recursive for that reason. A stored text that no longer parses
 * is treated as missing rather than as a failure.
 */
#include "store/magasin.h"

#include <system_error>
#include <utility>

#include "core/fiches/nom_magasin.h"
#include "core/produit/constantes.h"
#include "store/json_texte.h"
#include "store/schema.h"

namespace natavia::magasin {

namespace {

// The kind matters as much as the message: appliquerReleve takes Introuvable as a final refusal,
// so it acknowledges the change and drops it instead of cancelling the whole batch.
Echec tableInconnue(const std::string& table) {
  return Echec{Genre::Introuvable, "Table inconnue du magasin : « " + table + " »."};
}

std::optional<std::string> idDuDocument(const json& document) {
  if (!document.is_object()) return std::nullopt;
  auto it = document.find("id");
  // The type test must come before get_ref, which throws on a value that is not a string. A
  // numeric id such as 12 is therefore refused, not converted.
  if (it == document.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return std::nullopt;
  return it->get<std::string>();
}

// Les fiches cliniques et les empreintes des PIN ne regardent que l'utilisateur du PC :
// dossier 700, fichiers 600, réparés aussi sur une installation plus ancienne. Sans
// effet sur un système de fichiers qui ignore ces droits, et sans y faire échouer l'ouverture.
void rendrePrive(const std::filesystem::path& chemin, std::filesystem::perms droits) {
  // The error_code overloads keep the filesystem calls from throwing; whatever they report is
  // dropped.
  std::error_code ignore;
  if (std::filesystem::exists(chemin, ignore))
    std::filesystem::permissions(chemin, droits, std::filesystem::perm_options::replace, ignore);
}

std::string texteChemin(const std::filesystem::path& chemin) {
  // In C++20 u8string yields char8_t units, so the bytes are copied one by one into an ordinary
  // string for the message.
  const auto utf8 = chemin.u8string();
  return std::string(utf8.begin(), utf8.end());
}

}  // namespace

std::filesystem::path Magasin::cheminBase(const std::filesystem::path& dossierDonnees) {
  return dossierDonnees / (fiches::nomMagasin(produit::kIdentifiantPaquet) + ".sqlite3");
}

Resultat<std::unique_ptr<Magasin>> Magasin::ouvrir(const std::filesystem::path& dossierDonnees, Services services) {
  std::error_code erreur;
  // The test is on the error code because create_directories also returns false when the folder
  // already exists.
  std::filesystem::create_directories(dossierDonnees, erreur);
  if (erreur) return Echec{Genre::Disque, "Création du dossier de données impossible.", erreur.message()};
  // The folder is closed to others before SQLite creates the base inside it.
  rendrePrive(dossierDonnees, std::filesystem::perms::owner_all);
  const auto base = cheminBase(dossierDonnees);
  auto connexion = sqlite::Connexion::ouvrir(base);
  if (!connexion) return connexion.echec();
  if (auto schema = preparerSchema(*connexion); !schema) return schema.echec();
  // This runs after the schema step because the -wal and -shm companions exist only once SQLite
  // has used the base; those not there are skipped. The suffix goes on a copy of the path, with no
  // separator added.
  for (const char* suffixe : {"", "-wal", "-shm"})
    rendrePrive(std::filesystem::path(base) += suffixe,
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // The constructor is private, so make_unique could not call it.
  std::unique_ptr<Magasin> magasin(new Magasin(std::move(connexion).valeur(), std::move(services)));
  if (auto r = magasin->garderTeteJournal(); !r) return r.echec();
  return magasin;
}

Resultat<std::unique_ptr<Magasin>> Magasin::ouvrirEnLecture(const std::filesystem::path& dossierDonnees) {
  const auto base = cheminBase(dossierDonnees);
  std::error_code erreur;
  // Checked before opening, so that a missing base gives a clear message. The schema, file rights
  // and journal head steps of ouvrir are left out here because they all write.
  if (!std::filesystem::is_regular_file(base, erreur)) {
    return Echec{Genre::Introuvable,
                 "Aucune base locale dans « " + texteChemin(dossierDonnees) + " » : rien à vérifier."};
  }
  auto connexion = sqlite::Connexion::ouvrirEnLecture(base);
  if (!connexion) return connexion.echec();
  return std::unique_ptr<Magasin>(new Magasin(std::move(connexion).valeur(), servicesSysteme()));
}

Magasin::Magasin(sqlite::Connexion connexion, Services services)
    : connexion_(std::move(connexion)), services_(std::move(services)) {}

std::string Magasin::maintenantIso() { return isoDepuisMs(maintenantMs()); }

std::int64_t Magasin::maintenantMs() { return services_.horloge->maintenantMs(); }

Resultat<std::string> Magasin::nouvelUuid() {
  auto uuid = services_.identifiants->nouvelUuid();
  if (!uuid) return Echec{Genre::Interne, "Source aléatoire du système indisponible : identifiant non généré."};
  return *uuid;
}

// ---- Tables de documents ----

Resultat<std::optional<json>> Magasin::lireDocument(const std::string& table, const std::string& id) {
  // SQL cannot bind a table name as a parameter, so it is joined into the text. This check must
  // stay ahead of that, here and in the other document methods.
  if (!trouverTableDocuments(table)) return tableInconnue(table);
  std::lock_guard garde(verrou_);
  auto pret = connexion_.preparerGardee("SELECT doc FROM \"" + table + "\" WHERE id = ?1;");
  if (!pret) return pret.echec();
  sqlite::Instruction& lecture = **pret;
  lecture.lier(1, id);
  auto ligne = lecture.etape();
  if (!ligne) return ligne.echec();
  if (!*ligne) return std::optional<json>{};
  auto document = depuisTexteJson(lecture.texte(0).value_or(""));
  if (!document || !document->is_object()) return std::optional<json>{};
  return document;
}

// Gathers the lots back into one array, so the whole table ends up in memory. If reading fails
// midway, the documents already gathered are discarded.
Resultat<json> Magasin::lireTable(const std::string& table) {
  json documents = json::array();
  auto lu = parcourirTable(table, 4096, [&](json&& lot) {
    for (auto& document : lot) documents.push_back(std::move(document));
  });
  if (!lu) return lu.echec();
  return documents;
}

// The callback runs with the lock held and the SELECT still open, so other threads wait until it
// returns. Lots already handed over are not taken back if a later row fails.
Statut Magasin::parcourirTable(const std::string& table, std::size_t taille,
                               const std::function<void(json&& lot)>& rendre) {
  if (!trouverTableDocuments(table)) return tableInconnue(table);
  std::lock_guard garde(verrou_);
  auto lecture = connexion_.preparer("SELECT doc FROM \"" + table + "\" ORDER BY rowid;");
  if (!lecture) return lecture.echec();
  json lot = json::array();
  while (true) {
    auto ligne = lecture->etape();
    if (!ligne) return ligne.echec();
    if (!*ligne) break;
    auto document = depuisTexteJson(lecture->texte(0).value_or(""));
    if (document && document->is_object()) lot.push_back(std::move(*document));
    // exchange hands over the full lot and leaves a fresh array to fill. With 10000 readable rows
    // and a size of 4096, the lots hold 4096, 4096 and then 1808, the last one sent after the
    // loop.
    if (lot.size() >= taille) rendre(std::exchange(lot, json::array()));
  }
  if (!lot.empty()) rendre(std::move(lot));
  return {};
}

Statut Magasin::ecrireDocument(const std::string& table, const json& document) {
  if (!trouverTableDocuments(table)) return tableInconnue(table);
  // The id column is filled from the document itself, so callers cannot pass a different one.
  auto id = idDuDocument(document);
  if (!id)
    return Echec{Genre::ArgumentInvalide,
                 "Enregistrement refusé : la fiche doit être un objet avec un identifiant « id » non vide."};
  std::lock_guard garde(verrou_);
  // L'upsert garde le rowid, donc l'ordre d'insertion, d'une fiche modifiée.
  auto pret = connexion_.preparerGardee(
      "INSERT INTO \"" + table + "\" (id, doc) VALUES (?1, ?2) ON CONFLICT (id) DO UPDATE SET doc = excluded.doc;");
  if (!pret) return pret.echec();
  sqlite::Instruction& ecriture = **pret;
  ecriture.lier(1, *id).lier(2, enTexteJson(document));
  return ecriture.executer();
}

Statut Magasin::ecrireDocuments(const std::string& table, const json& documents) {
  if (!documents.is_array())
    return Echec{Genre::ArgumentInvalide, "Écriture refusée : une liste de fiches est attendue."};
  // One refused document undoes those written before it. If an id appears twice in the list, one
  // row remains, with the later content.
  return enTransaction([&]() -> Statut {
    for (const auto& document : documents) {
      if (auto r = ecrireDocument(table, document); !r) return r;
    }
    return {};
  });
}

Statut Magasin::supprimerDocuments(const std::string& table, const std::vector<std::string>& ids) {
  if (!trouverTableDocuments(table)) return tableInconnue(table);
  return enTransaction([&]() -> Statut {
    auto suppression = connexion_.preparer("DELETE FROM \"" + table + "\" WHERE id = ?1;");
    if (!suppression) return suppression.echec();
    // An id that matches no row deletes nothing and is not an error.
    for (const auto& id : ids) {
      // SQLite refuses new bindings on a statement that has been stepped and not reset.
      suppression->reinitialiser();
      suppression->lier(1, id);
      if (auto r = suppression->executer(); !r) return r;
    }
    return {};
  });
}

Statut Magasin::viderTable(const std::string& table) {
  if (!trouverTableDocuments(table)) return tableInconnue(table);
  std::lock_guard garde(verrou_);
  return connexion_.executer("DELETE FROM \"" + table + "\";");
}

// ---- Lignes à clé ----

Resultat<std::optional<std::string>> Magasin::lireLigneCle(const char* table, const std::string& cle) {
  std::lock_guard garde(verrou_);
  auto pret = connexion_.preparerGardee(std::string("SELECT valeur FROM ") + table + " WHERE cle = ?1;");
  if (!pret) return pret.echec();
  sqlite::Instruction& lecture = **pret;
  lecture.lier(1, cle);
  auto ligne = lecture.etape();
  if (!ligne) return ligne.echec();
  if (!*ligne) return std::optional<std::string>{};
  // A NULL column also comes back empty, like a missing line.
  return lecture.texte(0);
}

Statut Magasin::ecrireLigneCle(const char* table, const std::string& cle, const std::string& valeur) {
  std::lock_guard garde(verrou_);
  auto pret = connexion_.preparerGardee(std::string("INSERT INTO ") + table +
                                        " (cle, valeur) VALUES (?1, ?2) ON CONFLICT (cle) DO UPDATE SET valeur = "
                                        "excluded.valeur;");
  if (!pret) return pret.echec();
  sqlite::Instruction& ecriture = **pret;
  ecriture.lier(1, cle).lier(2, valeur);
  return ecriture.executer();
}

Resultat<std::optional<json>> Magasin::lireParametre(const std::string& cle) {
  auto texte = lireLigneCle("parametres", cle);
  if (!texte) return texte.echec();
  if (!*texte) return std::optional<json>{};
  // A stored JSON null parses, so it gives a filled optional holding null, distinct from the empty
  // one for a missing or unreadable line.
  return depuisTexteJson(**texte);
}

Statut Magasin::ecrireParametre(const std::string& cle, const json& valeur) {
  return ecrireLigneCle("parametres", cle, enTexteJson(valeur));
}

Resultat<std::optional<json>> Magasin::lireMeta(const std::string& cle) {
  auto texte = lireLigneCle("meta", cle);
  if (!texte) return texte.echec();
  if (!*texte) return std::optional<json>{};
  return depuisTexteJson(**texte);
}

Statut Magasin::ecrireMeta(const std::string& cle, const json& valeur) {
  return ecrireLigneCle("meta", cle, enTexteJson(valeur));
}

// ---- Préférences ----

Resultat<std::map<std::string, std::string>> Magasin::lirePreferences() {
  std::lock_guard garde(verrou_);
  auto lecture = connexion_.preparer("SELECT cle, valeur FROM preferences ORDER BY cle;");
  if (!lecture) return lecture.echec();
  std::map<std::string, std::string> preferences;
  while (true) {
    auto ligne = lecture->etape();
    if (!ligne) return ligne.echec();
    if (!*ligne) break;
    preferences[lecture->texte(0).value_or("")] = lecture->texte(1).value_or("");
  }
  return preferences;
}

Statut Magasin::ecrirePreference(const std::string& cle, const std::optional<std::string>& valeur) {
  // Only an absent optional deletes; an empty text is stored like any other value. Deleting a key
  // that is not there succeeds.
  if (!valeur) {
    std::lock_guard garde(verrou_);
    auto suppression = connexion_.preparer("DELETE FROM preferences WHERE cle = ?1;");
    if (!suppression) return suppression.echec();
    suppression->lier(1, cle);
    return suppression->executer();
  }
  // The text is stored as given, without JSON encoding: sombre stays sombre, whereas
  // ecrireParametre would store it with quotes. lirePreferences likewise returns it unparsed.
  return ecrireLigneCle("preferences", cle, *valeur);
}

}  // namespace natavia::magasin
