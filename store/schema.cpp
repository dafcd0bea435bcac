#include "store/schema.h"

#include "core/modules/modules.h"

namespace natavia::magasin {

namespace {

// Les noms viennent des définitions compilées ; on les vérifie tout de même
// avant de les écrire dans le texte SQL.
bool estNomSur(const std::string& nom) {
  if (nom.empty()) return false;
  for (char c : nom) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

std::vector<TableDocuments> construireTables() {
  std::vector<TableDocuments> tables = {
      {"comptes", {"identifiant", "role", "actif"}, false, true},
      {"formation", {"apprenant_id", "module_id", "etat"}, false, false},
  };
  for (const auto& module : modules::definitionsModules()) {
    tables.push_back({module.table, modules::indexDeTable(module), true, true});
  }
  return tables;
}

// Déclencheur qui range la fiche écrite ou retirée dans `changements`.
std::string sqlSuivi(const std::string& table, const char* nom, const char* evenement, const char* ligne) {
  const std::string id = std::string(ligne) + ".id";
  return "CREATE TRIGGER IF NOT EXISTS \"" + table + "__changement_" + nom + "\" AFTER " + evenement + " ON \"" +
         table + "\" BEGIN DELETE FROM changements WHERE nom_table = '" + table + "' AND id = " + id +
         "; INSERT INTO changements (nom_table, id) VALUES ('" + table + "', " + id + "); END;";
}

std::string sqlTableDocuments(const TableDocuments& t) {
  std::string sql = "CREATE TABLE IF NOT EXISTS \"" + t.nom + "\" (id TEXT PRIMARY KEY NOT NULL, doc TEXT NOT NULL);";
  for (const auto& champ : t.index) {
    sql += "CREATE INDEX IF NOT EXISTS \"" + t.nom + "__" + champ + "\" ON \"" + t.nom + "\" (json_extract(doc, '$." +
           champ + "'));";
  }
  if (t.suivie) {
    sql += sqlSuivi(t.nom, "ajout", "INSERT", "NEW");
    sql += sqlSuivi(t.nom, "maj", "UPDATE", "NEW");
    sql += sqlSuivi(t.nom, "retrait", "DELETE", "OLD");
  }
  return sql;
}

// Le journal garde ses champs en colonnes et une séquence d'ajout : c'est elle,
// et non l'horodatage, qui ordonne la chaîne (horloge reculée, instants égaux).
constexpr const char* kSqlTablesFixes =
    "CREATE TABLE IF NOT EXISTS parametres (cle TEXT PRIMARY KEY NOT NULL, valeur TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS journal ("
    " seq INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE, horodatage TEXT NOT NULL, utilisateur TEXT NOT NULL,"
    " action TEXT NOT NULL, cible TEXT NOT NULL, details TEXT NOT NULL, hash_precedent TEXT NOT NULL,"
    " hash_courant TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS journal__horodatage ON journal (horodatage);"
    "CREATE INDEX IF NOT EXISTS journal__action ON journal (action);"
    "CREATE INDEX IF NOT EXISTS journal__cible ON journal (cible);"
    "CREATE TABLE IF NOT EXISTS meta (cle TEXT PRIMARY KEY NOT NULL, valeur TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS preferences (cle TEXT PRIMARY KEY NOT NULL, valeur TEXT NOT NULL);"
    // Révision du magasin : chaque écriture d'une fiche, d'un compte, de l'identité, des
    // invitations ou des tombstones, par quelque chemin que ce soit (déclencheurs), y
    // range sa ligne avec une séquence neuve ; la plus grande séquence est la révision.
    "CREATE TABLE IF NOT EXISTS changements (seq INTEGER PRIMARY KEY AUTOINCREMENT, nom_table TEXT NOT NULL,"
    " id TEXT NOT NULL, UNIQUE (nom_table, id));"
    // Opérations reçues du serveur Wi-Fi déjà appliquées, écrites dans la transaction de
    // leur changement : un rejeu après un arrêt brutal ne réécrit rien.
    "CREATE TABLE IF NOT EXISTS operations_appliquees (seq INTEGER PRIMARY KEY, op_uuid TEXT NOT NULL UNIQUE);"
    "CREATE TRIGGER IF NOT EXISTS parametres__changement_ajout AFTER INSERT ON parametres WHEN NEW.cle = 'structure'"
    " BEGIN DELETE FROM changements WHERE nom_table = 'parametres' AND id = NEW.cle;"
    " INSERT INTO changements (nom_table, id) VALUES ('parametres', NEW.cle); END;"
    "CREATE TRIGGER IF NOT EXISTS parametres__changement_maj AFTER UPDATE ON parametres WHEN NEW.cle = 'structure'"
    " BEGIN DELETE FROM changements WHERE nom_table = 'parametres' AND id = NEW.cle;"
    " INSERT INTO changements (nom_table, id) VALUES ('parametres', NEW.cle); END;"
    "CREATE TRIGGER IF NOT EXISTS meta__changement_ajout AFTER INSERT ON meta"
    " WHEN NEW.cle IN ('invitations_equipe', 'tombstones_sync')"
    " BEGIN DELETE FROM changements WHERE nom_table = 'meta' AND id = NEW.cle;"
    " INSERT INTO changements (nom_table, id) VALUES ('meta', NEW.cle); END;"
    "CREATE TRIGGER IF NOT EXISTS meta__changement_maj AFTER UPDATE ON meta"
    " WHEN NEW.cle IN ('invitations_equipe', 'tombstones_sync')"
    " BEGIN DELETE FROM changements WHERE nom_table = 'meta' AND id = NEW.cle;"
    " INSERT INTO changements (nom_table, id) VALUES ('meta', NEW.cle); END;";

}  // namespace

const std::vector<TableDocuments>& tablesDocuments() {
  static const std::vector<TableDocuments> tables = construireTables();
  return tables;
}

const TableDocuments* trouverTableDocuments(const std::string& nom) {
  for (const auto& t : tablesDocuments()) {
    if (t.nom == nom) return &t;
  }
  return nullptr;
}

bool estTableModule(const std::string& nom) {
  const auto* t = trouverTableDocuments(nom);
  return t && t->module;
}

Statut preparerSchema(sqlite::Connexion& connexion) {
  std::int64_t version = 0;
  {
    auto lecture = connexion.preparer("PRAGMA user_version;");
    if (!lecture) return lecture.echec();
    auto ligne = lecture->etape();
    if (!ligne) return ligne.echec();
    if (*ligne) version = lecture->entier(0);
  }
  if (version > kVersionSchema) {
    return Echec{Genre::Conflit, "La base locale a été créée par une version plus récente de l'application (schéma " +
                                     std::to_string(version) + ")."};
  }
  std::string sql = kSqlTablesFixes;
  for (const auto& t : tablesDocuments()) {
    if (!estNomSur(t.nom))
      return Echec{Genre::Interne, "Nom de table invalide dans les définitions de modules : « " + t.nom + " »."};
    for (const auto& champ : t.index) {
      if (!estNomSur(champ))
        return Echec{Genre::Interne, "Nom de champ invalide dans les définitions de modules : « " + champ + " »."};
    }
    sql += sqlTableDocuments(t);
  }
  sql += "PRAGMA user_version = " + std::to_string(kVersionSchema) + ";";
  auto transaction = sqlite::Transaction::debuter(connexion);
  if (!transaction) return transaction.echec();
  if (auto r = connexion.executer(sql); !r) return r;
  return transaction->valider();
}

}  // namespace natavia::magasin
