// Le magasin d'enregistrements de l'appareil principal : une base SQLite par
// utilisateur dans le dossier de données, ouverte une fois pour la vie du processus.
//
// Contrat : chaque opération rend une valeur ou un message français, jamais une
// exception. Les opérations sont sûres entre fils (un verrou les sérialise) et
// entre processus (le verrou d'écriture est pris au début de chaque transaction).
// Une fiche, la liste des tombstones et le journal changent ensemble ou pas du tout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/echec/resultat.h"
#include "core/fiches/journal.h"
#include "core/sauvegarde/charge.h"
#include "core/synchronisation/conflit.h"
#include "core/synchronisation/paquet.h"
#include "store/services.h"
#include "store/sqlite/connexion.h"

namespace natavia::magasin {

using json = nlohmann::json;

class Magasin {
 public:
  // Crée le dossier, le fichier et le schéma au besoin.
  static Resultat<std::unique_ptr<Magasin>> ouvrir(const std::filesystem::path& dossierDonnees,
                                                   Services services = servicesSysteme());
  // Base existante seulement, sans rien créer ni écrire : toute écriture y échoue.
  static Resultat<std::unique_ptr<Magasin>> ouvrirEnLecture(const std::filesystem::path& dossierDonnees);
  // <dossier>/orvane_com_orvane_natavia.sqlite3
  static std::filesystem::path cheminBase(const std::filesystem::path& dossierDonnees);

  // ---- Opérations de fiches (tables de modules uniquement) ----
  // Rejouer un op_uuid déjà stocké rend la fiche stockée sans rien écrire.
  // En formation : ni tombstone ni entrée de journal. `versionBase` : la version dont un
  // appareil secondaire est parti (règle de version de core/fiches/fiche.h).
  Resultat<json> enregistrerFiche(const std::string& table, const json& fiche, const std::string& utilisateur,
                                  bool formation = false, std::optional<std::int64_t> versionBase = std::nullopt);
  // Plusieurs fiches d'un coup (import), par lots d'une transaction chacun : une fiche
  // refusée est annulée seule et notée avec son rang dans `fiches`, les autres restent.
  struct BilanEnregistrements {
    std::size_t enregistrees = 0;
    std::vector<std::pair<std::size_t, std::string>> refus;  // rang, message
  };
  Resultat<BilanEnregistrements> enregistrerFiches(const std::string& table, const json& fiches,
                                                   const std::string& utilisateur, bool formation = false);
  // Rend le nombre d'ids donnés, absents compris ; une liste vide ne touche à rien.
  Resultat<std::size_t> supprimerFiches(const std::string& table, const std::vector<std::string>& ids,
                                        const std::string& utilisateur);
  Resultat<std::size_t> genererExemples(const std::string& utilisateur);
  Resultat<std::size_t> effacerExemples(const std::string& utilisateur);
  Resultat<json> lireTombstones();
  Resultat<json> fusionnerTombstones(const json& nouvelles);
  // Fiches hors formation (ou, `formation` vrai, fiches d'entraînement) de chaque module, par id de module.
  Resultat<json> compterFiches(bool formation = false);

  // ---- Révision et opérations reçues (échange Wi-Fi) ----
  // Toute écriture d'une fiche, d'un compte, de l'identité, des invitations ou des
  // tombstones avance la révision, quel que soit son chemin (déclencheurs du schéma).
  Resultat<std::int64_t> revision();
  struct Changement {
    std::string table;  // table de documents, "parametres" ou "meta"
    std::string id;     // id de la fiche ou du compte, clé de la ligne
  };
  // Ce qui a changé depuis la révision `depuis`, une fois chacun, dans l'ordre.
  Resultat<std::vector<Changement>> changementsDepuis(std::int64_t depuis);
  // Une opération reçue (op_uuid) déjà appliquée ; la noter, dans la transaction de son
  // changement ; oublier les plus anciennes au-delà des `gardees` plus récentes, sauf
  // celles que le serveur garde encore en file (`enAttente`, liste d'op_uuid).
  Resultat<bool> operationAppliquee(const std::string& op);
  // Les `nombre` dernières opérations appliquées, de la plus ancienne à la plus récente : le
  // serveur Wi-Fi relancé les reconnaît même si son fichier d'état n'avait pas eu le temps de
  // les noter avant un arrêt brutal.
  Resultat<std::vector<std::string>> operationsAppliqueesRecentes(std::size_t nombre);
  Statut noterOperationAppliquee(const std::string& op);
  Statut oublierOperationsAppliquees(const json& enAttente, std::size_t gardees);
  // Prévenu (sur le fil qui écrit, verrou du magasin tenu : ne fait que signaler) à
  // chaque ligne écrite ou retirée.
  void surEcriture(std::function<void()> rappel);

  // ---- Journal d'audit chaîné ----
  Resultat<fiches::EntreeJournal> ajouterEntreeJournal(const std::string& utilisateur, const std::string& action,
                                                       const std::string& cible, const std::string& details);
  // Chaîne entière, puis la tête gardée par le magasin et, si elle est donnée, une
  // tête relevée plus tôt (rapport, sauvegarde) que le journal doit prolonger.
  Resultat<fiches::VerificationJournal> verifierChaineJournal(
      const std::optional<fiches::TeteJournal>& teteRelevee = std::nullopt);
  // Nombre d'entrées et dernière empreinte, tels que le magasin les tient ; sans tête
  // lisible, ceux du journal tel qu'il est.
  Resultat<fiches::TeteJournal> teteJournal();
  // La tête gardée seule : vide quand elle manque ou ne se lit pas (une anomalie dès que
  // le journal a des entrées).
  Resultat<std::optional<fiches::TeteJournal>> teteGardee();
  Resultat<std::vector<fiches::EntreeJournal>> lireJournalRecent(std::size_t limite);  // plus récentes d'abord

  // ---- Sauvegarde chiffrée ----
  // Tables de modules en texte JSON et tête du journal, lues dans un seul instantané :
  // l'application continue d'écrire pendant l'export.
  struct InstantaneSauvegarde {
    std::vector<sauvegarde::TableExportee> tables;
    fiches::TeteJournal tete;
  };
  Resultat<InstantaneSauvegarde> instantaneSauvegarde();
  // Parcourt la sauvegarde avec le récepteur du magasin (chaque liste de table vide la
  // table, chaque fiche y est écrite), remplace l'identité et journalise, tout ou rien :
  // un parcours qui rend vide, ou une écriture qui échoue, n'a rien changé. Rend
  // {tablesRestaurees, lignesRestaurees, structure (ou null)}.
  using ParcoursSauvegarde =
      std::function<std::optional<sauvegarde::BilanCharge>(const sauvegarde::RecepteurCharge& recepteur)>;
  Resultat<json> restaurerSauvegarde(const ParcoursSauvegarde& parcourir, const std::string& utilisateur);
  // Fiches des tables qu'une restauration remplacerait, et celles modifiées après `depuisIso`.
  struct FichesRemplacees {
    std::size_t fiches = 0;
    std::size_t modifieesApres = 0;
  };
  Resultat<FichesRemplacees> fichesRemplacees(const std::vector<std::string>& tables, const std::string& depuisIso);

  // ---- Paquets de synchronisation ----
  struct InstantaneSync {
    std::vector<std::pair<std::string, json>> tables;
    json tombstones;
    fiches::TeteJournal tete;
  };
  Resultat<InstantaneSync> instantaneSync();
  // Supprime les fiches nommées (tables de modules, id non vide), fusionne toute la liste
  // et journalise SYNC_TOMBSTONES s'il y a eu des suppressions ; rend leur nombre.
  Resultat<std::size_t> appliquerSuppressions(const json& tombstones, const std::string& utilisateur);
  struct ResultatImport {
    synchronisation::Bilan bilan;
    json conflits = json::array();
  };
  // Suppressions, ajouts et remplacements du paquet en une seule transaction.
  Resultat<ResultatImport> importerPaquet(const synchronisation::PaquetLu& paquet, const std::string& utilisateur);
  Resultat<synchronisation::Reglement> reglerConflit(const json& conflit, const std::string& choix,
                                                     const std::string& utilisateur);

  // ---- Accès direct aux tables de documents (comptes, formation, modules) ----
  // Ces écritures ne touchent ni au journal ni aux tombstones : elles servent à la
  // restauration, à l'import de paquets et aux comptes.
  Resultat<std::optional<json>> lireDocument(const std::string& table, const std::string& id);
  Resultat<json> lireTable(const std::string& table);  // ordre d'insertion ; une ligne illisible est ignorée
  // Les mêmes fiches par lots d'au plus `taille`, dans le même ordre : un registre se construit
  // sans que toute la table soit en mémoire à la fois.
  Statut parcourirTable(const std::string& table, std::size_t taille, const std::function<void(json&& lot)>& lot);
  // Les seules clés données de chaque fiche, en table {cles, lignes} (ordre d'insertion ; clé
  // absente : null ; ligne illisible ignorée) : l'analyse JSON reste dans SQLite, une fois par
  // fiche, et seules ces valeurs en sortent.
  Resultat<json> lireColonnes(const std::string& table, const std::vector<std::string>& cles);
  Statut ecrireDocument(const std::string& table, const json& document);  // `id` texte non vide requis
  Statut ecrireDocuments(const std::string& table, const json& documents);
  Statut supprimerDocuments(const std::string& table, const std::vector<std::string>& ids);
  Statut viderTable(const std::string& table);

  // ---- Lignes à clé de `parametres` et `meta` (absente ou illisible : vide) ----
  Resultat<std::optional<json>> lireParametre(const std::string& cle);
  Statut ecrireParametre(const std::string& cle, const json& valeur);
  Resultat<std::optional<json>> lireMeta(const std::string& cle);
  Statut ecrireMeta(const std::string& cle, const json& valeur);
  // Identité de l'organisation (`parametres` "structure") et son entrée MAJ_PARAMETRES,
  // en une transaction ; rend l'identité fusionnée sur les défauts.
  Resultat<json> enregistrerStructure(const json& structure, const std::string& utilisateur);

  // ---- Préférences de l'utilisateur (clé → texte) ----
  Resultat<std::map<std::string, std::string>> lirePreferences();
  Statut ecrirePreference(const std::string& cle, const std::optional<std::string>& valeur);  // vide : supprime

  // Exécute `travail` (qui rend un Resultat) dans une seule transaction ; les
  // opérations appelées dedans s'y imbriquent. Annulée si le résultat est un échec.
  template <class F>
  auto enTransaction(F&& travail) -> decltype(travail());
  // Même chose pour des lectures : un seul instantané, sans bloquer les écrivains.
  template <class F>
  auto enLecture(F&& travail) -> decltype(travail());

  std::string maintenantIso();
  std::int64_t maintenantMs();
  Resultat<std::string> nouvelUuid();

 private:
  Magasin(sqlite::Connexion connexion, Services services);

  Resultat<std::optional<std::string>> lireLigneCle(const char* table, const std::string& cle);
  Statut ecrireLigneCle(const char* table, const std::string& cle, const std::string& valeur);
  Statut retirerTombstoneSiPresent(const std::string& table, const std::string& id);
  // Écrit la tête d'un journal vide qui n'en a pas encore (base neuve).
  Statut garderTeteJournal();
  Resultat<std::string> listeJsonBrute(const std::string& table);

  std::recursive_mutex verrou_;
  sqlite::Connexion connexion_;
  Services services_;
  std::function<void()> surEcriture_;
};

template <class F>
auto Magasin::enTransaction(F&& travail) -> decltype(travail()) {
  std::lock_guard garde(verrou_);
  auto transaction = sqlite::Transaction::debuter(connexion_);
  if (!transaction) return transaction.echec();
  auto resultat = travail();
  if (!resultat) return resultat;
  if (auto validation = transaction->valider(); !validation) return validation.echec();
  return resultat;
}

template <class F>
auto Magasin::enLecture(F&& travail) -> decltype(travail()) {
  std::lock_guard garde(verrou_);
  auto transaction = sqlite::Transaction::debuterLecture(connexion_);
  if (!transaction) return transaction.echec();
  auto resultat = travail();
  if (!resultat) return resultat;
  if (auto validation = transaction->valider(); !validation) return validation.echec();
  return resultat;
}

}  // namespace natavia::magasin
