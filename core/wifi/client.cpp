/*
 * Turns the queue, form input and server answers held by the caller into new JSON values, with no
 * network access and no state of its own. A change enters the queue through fileAvecRequete, goes
 * out through prochaineRequete, and its answer passes through lireReponseMutation, whose result
 * issueChangement turns into what the screen shows. fileSansRequete then drops the settled entry,
 * or fileTranchee rewrites the queue once a conflict is decided. changementsRecus and
 * surcoucheFile share one table and id layout, so pending writes can be laid over received ones.
 * Queues come back as new values, which the caller must store.
 */
#include "core/wifi/client.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "core/echec/echec.h"
#include "core/equipe/roles.h"
#include "core/fiches/operation.h"
#include "core/lecture/membres.h"
#include "core/texte/casse.h"

namespace natavia::wifi {

namespace {

using lecture::texteDe;
using lecture::vraiDe;

// Nothing is trimmed and bytes are compared with ASCII digits, so "12345 " and digits of other
// scripts are refused.
bool sixChiffres(const std::string& t) {
  return t.size() == 6 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

json erreur(const char* message) { return {{"etape", "erreur"}, {"message", message}}; }

std::string erreurOu(const json& corps, const char* defaut) {
  const std::string e = texteDe(corps, "erreur");
  return e.empty() ? std::string(defaut) : e;
}

// Le serveur ne nomme pas le genre d'un refus : son statut HTTP le dit (un 400 refuse la
// requête elle-même, table inconnue comprise ; seul un 403 refuse le rôle).
const char* genreDuStatut(int statut) {
  // 400 and 422 both give ArgumentInvalide through the default branch; 500, but also a 200 whose
  // body lacks ok, gives Interne.
  switch (statut) {
    case 401: return nomGenre(Genre::Verrouille);
    case 403: return nomGenre(Genre::RefusRole);
    case 404: return nomGenre(Genre::Introuvable);
    case 409: return nomGenre(Genre::Conflit);
    default: return nomGenre(statut >= 400 && statut < 500 ? Genre::ArgumentInvalide : Genre::Interne);
  }
}

// La fiche visée par une opération de la file.
std::string idVise(const json& operation) {
  // An operation that cannot be read yields an empty id, so it matches no real record.
  const auto lue = fiches::lireOperation(operation);
  return lue ? lue->id : std::string();
}

bool vise(const json& operation, const std::string& table, const std::string& id) {
  return texteDe(operation, "table") == table && idVise(operation) == id;
}

json auteur(const json& compte) {
  return {{"identifiant", texteDe(compte, "identifiant")}, {"nom_complet", texteDe(compte, "nom_complet")}};
}

// Une opération sans auteur vient d'une file écrite avant qu'elles en portent un.
bool estDe(const json& operation, const std::string& identifiant) {
  // Without an author object the operation belongs to whichever identifier is asked about, so
  // every account sees it as its own.
  const json& qui = lecture::membre(operation, "auteur");
  return !qui.is_object() || texteDe(qui, "identifiant") == identifiant;
}

}  // namespace

std::string libelleAppareil(const std::string& userAgent) {
  const std::string bas = texte::enMinuscules(userAgent);
  if (bas.find("android") != std::string::npos) return "Téléphone / Tablette Android";
  // Tested before "Mac" because iPhone and iPad user agents also contain "like Mac OS X" and would
  // otherwise be labelled as computers.
  for (const char* apple : {"iphone", "ipad", "ios"})
    if (bas.find(apple) != std::string::npos) return "iPhone / iPad";
  if (userAgent.find("Windows") != std::string::npos) return "Ordinateur Windows";
  if (userAgent.find("Mac") != std::string::npos) return "Ordinateur Mac";
  return "Navigateur collaborateur";
}

std::string controleCode(const std::string& code) {
  return sixChiffres(code) ? "" : "Saisissez le code d'invitation à 6 chiffres fourni par le Propriétaire.";
}

// Meant to be called twice for one login: the first pass stops at "sel" once identifier and PIN
// are well formed, then the caller comes back with selConnu, premierAcces and aMotDePasse filled
// in. The first failing check decides the message, so the order of the tests is what the user
// experiences.
json controleConnexion(const json& s) {
  const std::string identifiant = texte::enMinuscules(texte::rogner(texteDe(s, "identifiant")));
  if (identifiant.empty()) return erreur("Saisissez votre identifiant collaborateur.");
  const std::string pin = texteDe(s, "pin");
  if (!sixChiffres(pin)) return erreur("Saisissez votre code PIN à 6 chiffres.");
  if (!vraiDe(s, "selConnu")) return {{"etape", "sel"}, {"identifiant", identifiant}};
  const bool premier = vraiDe(s, "premierAcces");
  const bool avecMotDePasse = vraiDe(s, "aMotDePasse");
  const std::string motDePasse = texteDe(s, "motDePasse"), nouveauMdp = texteDe(s, "nouveauMdp"),
                    nouveauPin = texteDe(s, "nouveauPin");
  // Right after the salt is read the user learns that this is a first access, so empty new fields
  // get an invitation to fill them in rather than an error about length. If both are already
  // filled, the detailed checks below apply at once.
  if (vraiDe(s, "selVientDEtreLu") && premier && (nouveauMdp.empty() || nouveauPin.empty()))
    return erreur(
        "Premier accès détecté : définissez votre nouveau mot de passe personnel et votre nouveau PIN à 6 chiffres "
        "ci-dessous.");
  if (avecMotDePasse && motDePasse.empty()) return erreur("Saisissez votre mot de passe.");
  if (premier) {
    // Counts code points, not bytes: "ééé" is 6 bytes long but 3 characters, and is refused.
    if (texte::nombreCaracteres(nouveauMdp) < 6)
      return erreur("Votre nouveau mot de passe personnel doit contenir au moins 6 caractères.");
    if (texteDe(s, "confirmationMdp") != nouveauMdp)
      return erreur("La confirmation du nouveau mot de passe ne correspond pas.");
    // The comparison needs an initial password; without one, motDePasse may hold anything and is
    // not consulted.
    if (avecMotDePasse && nouveauMdp == motDePasse)
      return erreur("Choisissez un mot de passe différent du mot de passe initial.");
    if (!sixChiffres(nouveauPin)) return erreur("Votre nouveau PIN personnel doit comporter exactement 6 chiffres.");
    if (texteDe(s, "confirmationPin") != nouveauPin) return erreur("La confirmation du nouveau PIN ne correspond pas.");
    if (nouveauPin == pin) return erreur("Choisissez un PIN personnel différent du PIN initial.");
  }
  // The identifier returned is the trimmed, lowercase one, not the raw input: " Awa " comes back
  // as "awa".
  return {{"etape", "connexion"}, {"identifiant", identifiant}};
}

json surcoucheFile(const json& file, const std::string& identifiant) {
  json surcouche = json::object();
  if (!file.is_array()) return surcouche;
  for (const auto& operation : file) {
    if (!estDe(operation, identifiant)) continue;
    const auto lue = fiches::lireOperation(operation);
    // Later operations overwrite earlier ones, so a write followed by a deletion ends as null. A
    // null means the record is deleted, while a missing key means the queue does not touch it. The
    // record is dereferenced only when the operation is not a deletion.
    if (lue) surcouche[lue->table][lue->id] = lue->suppression ? json(nullptr) : *lue->fiche;
  }
  return surcouche;
}

json changementsRecus(const json& reponse) {
  json changements = json::object();
  const json& tables = lecture::membre(reponse, "tables");
  if (tables.is_object())
    for (auto it = tables.begin(); it != tables.end(); ++it)
      if (it.value().is_array())
        for (const auto& fiche : it.value())
          if (const std::string id = texteDe(fiche, "id"); fiche.is_object() && !id.empty())
            changements[it.key()][id] = fiche;
  // Tombstones are applied after the written records, so an id present in both ends as null.
  const json& tombstones = lecture::membre(reponse, "tombstones");
  if (tombstones.is_array())
    for (const auto& t : tombstones)
      if (const std::string table = texteDe(t, "table"), id = texteDe(t, "id"); !table.empty() && !id.empty())
        changements[table][id] = nullptr;
  return changements;
}

json fileAvecRequete(const json& file, const json& requete, const json& compte) {
  json nouvelle = file.is_array() ? file : json::array();
  json enFile = requete;
  // Stamps the author from the account given, replacing any author the request already carried.
  enFile["auteur"] = auteur(compte);
  const std::string op = texteDe(requete, "op_uuid");
  for (auto& existante : nouvelle)
    if (texteDe(existante, "op_uuid") == op) {
      // Replaced in place rather than appended, so the operation keeps its turn in the sending
      // order.
      existante = std::move(enFile);
      return nouvelle;
    }
  nouvelle.push_back(std::move(enFile));
  return nouvelle;
}

json prochaineRequete(const json& file, const std::string& identifiant, const json& enConflit) {
  if (!file.is_array()) return nullptr;
  std::set<std::string> conflits;
  if (enConflit.is_array())
    for (const auto& op : enConflit)
      if (op.is_string()) conflits.insert(op.get<std::string>());
  // Records, as table and id, whose later operations must wait. With a queue of A1, A2, B1 where
  // A1 is in conflict, A1 puts record A here, A2 is skipped and B1 is returned. Sending A2 first
  // would overtake the undecided A1.
  std::set<std::pair<std::string, std::string>> retenues;
  for (const auto& operation : file) {
    // Filtered before the conflict test, so another account's conflict does not hold back this
    // account's operations on the same record.
    if (!estDe(operation, identifiant)) continue;
    auto fiche = std::make_pair(texteDe(operation, "table"), idVise(operation));
    if (conflits.count(texteDe(operation, "op_uuid"))) {
      retenues.insert(std::move(fiche));
      continue;
    }
    if (retenues.count(fiche)) continue;
    json requete = operation;
    // The author serves the local queue only; it is removed from the copy, and the queued entry
    // keeps it.
    requete.erase("auteur");
    return requete;
  }
  return nullptr;
}

// An op_uuid that is not in the queue leaves the content unchanged; a queue that is not an array
// gives an empty one.
json fileSansRequete(const json& file, const std::string& opUuid) {
  json restante = json::array();
  if (file.is_array())
    for (const auto& operation : file)
      if (texteDe(operation, "op_uuid") != opUuid) restante.push_back(operation);
  return restante;
}

json ficheLocale(const json& file, const std::string& table, const std::string& id, const std::string& identifiant,
                 const json& defaut) {
  // Each matching upsert replaces the previous one, so the last wins. Deletions are passed over
  // here, unlike in surcoucheFile, and leave the value found so far.
  json locale = defaut;
  if (file.is_array())
    for (const auto& operation : file)
      if (estDe(operation, identifiant) && vise(operation, table, id) && texteDe(operation, "type") == "upsert" &&
          lecture::membre(operation, "record").is_object())
        locale = lecture::membre(operation, "record");
  return locale;
}

json fileTranchee(const json& file, const std::string& table, const std::string& id, const json& compte,
                  const json& forcee) {
  const std::string identifiant = texteDe(compte, "identifiant");
  json restante = json::array();
  // With a null forcee there is nothing to place, so the matching operations are simply dropped.
  // For a queue A1, B1, A2 settled on record A, forcee F gives F, B1, and null gives B1.
  bool placee = forcee.is_null();
  if (file.is_array())
    for (const auto& operation : file) {
      if (!estDe(operation, identifiant) || !vise(operation, table, id)) {
        restante.push_back(operation);
      } else if (!placee) {
        // Goes through fileAvecRequete so that the forced request receives its author like any
        // other queued one.
        restante = fileAvecRequete(restante, forcee, compte);
        placee = true;
      }
    }
  // Reached with placee still false when the queue held nothing on this record; the forced request
  // then goes to the end.
  return placee ? restante : fileAvecRequete(restante, forcee, compte);
}

json attenteFile(const json& file, const std::string& identifiant) {
  std::size_t enAttente = 0;
  // Les autres auteurs dans l'ordre où ils paraissent dans la file.
  std::vector<std::pair<std::string, std::size_t>> autres;
  // Maps an author's identifier to an index in autres, so counting is by identifier while display
  // order stays that of first appearance. Authors B, C, B give B with 2 and C with 1.
  std::map<std::string, std::size_t> rang;
  if (file.is_array())
    for (const auto& operation : file) {
      if (estDe(operation, identifiant)) {
        ++enAttente;
        continue;
      }
      // estDe was false, so the author is an object here and its identifier differs from the one
      // asked about.
      const json& qui = lecture::membre(operation, "auteur");
      std::string nom = texteDe(qui, "nom_complet");
      if (nom.empty()) nom = texteDe(qui, "identifiant");
      // autres.size() is read before the append, so it is exactly the index a new author will
      // take; for a known author, emplace changes nothing and returns the existing index.
      auto [position, neuf] = rang.emplace(texteDe(qui, "identifiant"), autres.size());
      if (neuf) autres.emplace_back(nom, 0);
      ++autres[position->second].second;
    }
  std::string message;
  for (const auto& [nom, nombre] : autres)
    message += std::string(message.empty() ? "" : " ") + std::to_string(nombre) + " modification(s) de " + nom +
               " restent en attente sur cet appareil : elles ne partiront qu'à sa prochaine connexion.";
  return {{"enAttente", enAttente}, {"autres", message}};
}

json bandeau(bool enLigne, const std::string& nomComplet, const std::string& role, std::size_t enAttente) {
  return {{"fond", enLigne ? "#1D3F91" : "#B45309"},
          {"texte", std::string(enLigne ? "Connecté au Wi-Fi équipe" : "Hors ligne (brouillons locaux actifs)") +
                        " · " + nomComplet + " (" + equipe::libelleRole(role) + ")"},
          {"attente",
           enAttente == 0 ? std::string() : "· " + std::to_string(enAttente) + " modification(s) en attente d'envoi"}};
}

json lireReponseMutation(int statut, const json& corps) {
  // A body that is not a JSON object counts as offline whatever the status, for instance an HTML
  // page from a proxy with a 502. The statuses below are thus read only from answers in the
  // expected form.
  if (statut == 0 || !corps.is_object())
    return {
        {"ok", false}, {"horsLigne", true}, {"erreur", "Hors ligne : opération mise en attente de synchronisation."}};
  json refus;
  if (statut == 401)
    refus = {{"ok", false}, {"revoque", true}, {"erreur", erreurOu(corps, "Session révoquée ou expirée.")}};
  else if (statut == 403)
    refus = {{"ok", false}, {"erreur", erreurOu(corps, "Action refusée pour votre rôle.")}};
  else if (statut == 409)
    refus = {{"ok", false},
             {"conflit", true},
             {"current", lecture::membre(corps, "current")},
             {"revision", lecture::membre(corps, "revision")},
             {"erreur", erreurOu(corps, "Conflit de version.")}};
  else if (vraiDe(corps, "ok"))
    return corps;
  else
    refus = corps;
  // Success and offline results have already returned, so a genre is set on refusals alone, and it
  // replaces any genre the body carried.
  refus["genre"] = genreDuStatut(statut);
  return refus;
}

json lireReponseInstantane(int statut, const json& corps) {
  // Tested before the body, because a 304 carries none and would otherwise be taken for a network
  // failure.
  if (statut == 304) return {{"ok", true}, {"inchange", true}};
  if (statut == 0 || !corps.is_object())
    return {{"ok", false}, {"erreur", "Réseau Wi-Fi temporairement inaccessible."}};
  // Here a 403 ends the session like a 401, whereas lireReponseMutation treats it as the refusal
  // of a single action.
  if (statut == 401 || statut == 403)
    return {{"ok", false},
            {"revoque", true},
            {"erreur", erreurOu(corps, "Session expirée ou révoquée par le Propriétaire.")}};
  json lue = corps;
  // A body that carries depuis holds partial changes, to be merged through changementsRecus
  // instead of replacing the tables.
  lue["complet"] = !corps.contains("depuis");
  return lue;
}

// The order of the tests matters: lireReponseMutation gives ok false when offline, yet the change
// is kept in the queue and must be shown as accepted. Testing ok first would report it as a
// refusal.
json issueChangement(const json& reponse, const json& requete) {
  const json& fiche = lecture::membre(requete, "record");
  if (vraiDe(reponse, "revoque"))
    return {{"ok", false},
            {"revoque", true},
            {"message", erreurOu(reponse, "Session révoquée ou expirée par le Propriétaire.")},
            {"genre", nomGenre(Genre::Verrouille)}};
  if (vraiDe(reponse, "retenue"))
    return {
        {"ok", true},
        {"retenue", true},
        {"record", fiche},
        {"message", "Modification gardée sur cet appareil : elle partira une fois tranché le conflit de cette fiche."}};
  if (vraiDe(reponse, "horsLigne"))
    return {{"ok", true},
            {"horsLigne", true},
            {"record", fiche},
            {"message", "Hors ligne : opération mise en brouillon local et sera synchronisée au retour du Wi-Fi."}};
  const json& courante = lecture::membre(reponse, "current");
  // Without both versions there is nothing to choose between, so such a conflict falls through to
  // the plain refusal at the end, where it keeps the genre set from its status.
  if (vraiDe(reponse, "conflit") && courante.is_object() && fiche.is_object())
    return {{"ok", false},
            {"conflit",
             {{"id", texteDe(fiche, "id")},
              {"table", texteDe(requete, "table")},
              {"local", fiche},
              {"distant", courante},
              {"source", "wifi"}}},
            {"message", "Conflit de version détecté (HTTP 409) : choisissez la version à conserver."},
            {"genre", nomGenre(Genre::Conflit)}};
  if (vraiDe(reponse, "ok")) {
    // The stored version is preferred because it is what the server now holds; the record sent
    // stands in when the answer has none.
    const json& stockee = lecture::membre(reponse, "record");
    return {{"ok", true}, {"record", stockee.is_object() ? stockee : fiche}};
  }
  const std::string genre = texteDe(reponse, "genre");
  return {{"ok", false},
          {"message", erreurOu(reponse, "Action refusée par l'appareil maître.")},
          {"genre", genre.empty() ? nomGenre(Genre::Interne) : genre}};
}

}  // namespace natavia::wifi
