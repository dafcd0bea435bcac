/*
 * Checks the collaborator's side of the Wi-Fi share, made of functions that take JSON and return
 * JSON with no network or storage. The form checks decide the next step of a login, and the queue
 * functions return a new queue that the caller must keep, since it is the only record of unsent
 * changes. Server replies pass through lireReponseMutation and then issueChangement, which needs
 * the original request to complete the result. The last test reaches two operations by name
 * through natavia::noyau::appel.
 */
#include <gtest/gtest.h>

#include "core/api/appel.h"
#include "core/wifi/client.h"

namespace {

using namespace natavia::wifi;

TEST(ClientWifi, LibelleDeLAppareil) {
  // The order of detection matters. An Android agent also contains "Linux", and the iPhone one
  // contains "like Mac OS X", so both must be recognised before the desktop systems. "ANDROID" in
  // capitals shows that case is ignored, and a plain Linux desktop falls through to the general
  // label.
  const std::pair<const char*, const char*> cas[] = {
      {"Mozilla/5.0 (Linux; ANDROID 14) Mobile", "Téléphone / Tablette Android"},
      {"Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)", "iPhone / iPad"},
      {"Mozilla/5.0 (Windows NT 10.0; Win64; x64)", "Ordinateur Windows"},
      {"Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0)", "Ordinateur Mac"},
      {"Mozilla/5.0 (X11; Linux x86_64)", "Navigateur collaborateur"},
  };
  for (const auto& [agent, libelle] : cas) EXPECT_EQ(libelleAppareil(agent), libelle) << agent;
}

TEST(ClientWifi, ControlesDeConnexionDansLOrdreDeLEcran) {
  // A complete, valid first access. Each row below spoils one point of it, so the message obtained
  // belongs to that point alone.
  const json premier = {{"identifiant", " Awa "}, {"pin", "112233"},
                        {"selConnu", true},       {"aMotDePasse", true},
                        {"premierAcces", true},   {"motDePasse", "initial"},
                        {"nouveauMdp", "perso1"}, {"confirmationMdp", "perso1"},
                        {"nouveauPin", "445566"}, {"confirmationPin", "445566"}};
  struct Cas {
    json changement;
    const char* message;  // "" : la connexion part
  };
  // Where a new value is wrong, its confirmation is usually changed too, so that the mismatch
  // message cannot hide the rule under test: "court" has 5 characters and is confirmed as "court".
  // With selVientDEtreLu the empty new PIN gives the explanatory message instead of the six-digit
  // one. When premierAcces is false the new values are not examined at all, so a PIN of "1"
  // passes.
  const Cas cas[] = {
      {{{"identifiant", "  "}}, "Saisissez votre identifiant collaborateur."},
      {{{"pin", "12a456"}}, "Saisissez votre code PIN à 6 chiffres."},
      {{{"selVientDEtreLu", true}, {"nouveauPin", ""}},
       "Premier accès détecté : définissez votre nouveau mot de passe personnel et votre nouveau PIN à 6 chiffres "
       "ci-dessous."},
      {{{"motDePasse", ""}}, "Saisissez votre mot de passe."},
      {{{"nouveauMdp", "court"}, {"confirmationMdp", "court"}},
       "Votre nouveau mot de passe personnel doit contenir au moins 6 caractères."},
      {{{"confirmationMdp", "autre1"}}, "La confirmation du nouveau mot de passe ne correspond pas."},
      {{{"nouveauMdp", "initial"}, {"confirmationMdp", "initial"}},
       "Choisissez un mot de passe différent du mot de passe initial."},
      {{{"nouveauPin", "4455"}, {"confirmationPin", "4455"}},
       "Votre nouveau PIN personnel doit comporter exactement 6 chiffres."},
      {{{"confirmationPin", "445567"}}, "La confirmation du nouveau PIN ne correspond pas."},
      {{{"nouveauPin", "112233"}, {"confirmationPin", "112233"}},
       "Choisissez un PIN personnel différent du PIN initial."},
      {{{"premierAcces", false}, {"nouveauPin", "1"}}, ""},
      {json::object(), ""},
  };
  for (const auto& c : cas) {
    // Works on a copy, because update overwrites keys and the changes would otherwise pile up from
    // row to row.
    json saisie = premier;
    saisie.update(c.changement);
    const json r = controleConnexion(saisie);
    if (*c.message) {
      EXPECT_EQ(r["message"], c.message) << c.changement;
    } else {
      // The whole answer is compared: it carries the step and the identifier, trimmed and in lower
      // case, and none of the secrets typed in.
      EXPECT_EQ(r, (json{{"etape", "connexion"}, {"identifiant", "awa"}})) << c.changement;
    }
  }
  json sansSel = premier;
  // While the salt is unknown the step is "sel" instead of "connexion", since the hashes cannot be
  // computed without it.
  sansSel["selConnu"] = false;
  EXPECT_EQ(controleConnexion(sansSel)["etape"], "sel");
  EXPECT_EQ(controleCode("04211"), "Saisissez le code d'invitation à 6 chiffres fourni par le Propriétaire.");
  // The code is text, not a number: its leading zeros count towards the six digits. An empty
  // string means it is accepted.
  EXPECT_EQ(controleCode("004211"), "");
}

TEST(ClientWifi, FileHorsLigneAppliqueeAuxTablesDansLOrdre) {
  const json bob = {{"identifiant", "bob"}, {"nom_complet", "Bob Kaba"}};
  const json tables = {{"registre_accouchements", {{{"id", "r1"}, {"v", 1}}, {{"id", "r2"}, {"v", 1}}}}};
  json file = json::array();
  file = fileAvecRequete(
      file,
      {{"op_uuid", "a"}, {"type", "upsert"}, {"table", "registre_accouchements"}, {"record", {{"id", "r3"}, {"v", 1}}}},
      bob);
  file = fileAvecRequete(
      file,
      {{"op_uuid", "b"}, {"type", "upsert"}, {"table", "registre_accouchements"}, {"record", {{"id", "r1"}, {"v", 2}}}},
      bob);
  file = fileAvecRequete(
      file, {{"op_uuid", "c"}, {"type", "delete"}, {"table", "registre_accouchements"}, {"id", "r2"}}, bob);
  file = fileAvecRequete(
      file, {{"op_uuid", "d"}, {"type", "upsert"}, {"table", "caisse_maternite"}, {"record", {{"id", "k1"}}}}, bob);
  // Même op_uuid renvoyé : remplacé à sa place, pas ajouté.
  file = fileAvecRequete(
      file,
      {{"op_uuid", "a"}, {"type", "upsert"}, {"table", "registre_accouchements"}, {"record", {{"id", "r3"}, {"v", 2}}}},
      bob);
  // Five calls but four entries, because the second "a" took the place of the first. Keeping its
  // position preserves the order in which changes reach the server.
  ASSERT_EQ(file.size(), 4u);
  // fileAvecRequete stamps the author on the entry; the functions below sort the queue by that
  // field.
  EXPECT_EQ(file[0]["auteur"], bob);
  // The overlay is indexed by table, then by record id. A pending deletion is an explicit null, so
  // the screen can tell "deleted here" from "not touched here". r3 shows v 2, the content of the
  // replaced entry.
  const json surcouche = surcoucheFile(file, "bob");
  EXPECT_EQ(surcouche["registre_accouchements"],
            (json{{"r3", {{"id", "r3"}, {"v", 2}}}, {"r1", {{"id", "r1"}, {"v", 2}}}, {"r2", nullptr}}));
  EXPECT_EQ(surcouche["caisse_maternite"], (json{{"k1", {{"id", "k1"}}}}));
  // Settling r3 with no replacement request removes "a" and leaves the other three in their order.
  const json restante = fileTranchee(file, "registre_accouchements", "r3", bob, nullptr);
  EXPECT_EQ(restante.size(), 3u);
  EXPECT_EQ(restante[0]["op_uuid"], "b");
}

// Une file partagée par deux collaborateurs d'un même téléphone, et une opération d'une
// version antérieure sans auteur : chacun n'envoie et ne voit que les siennes, dans l'ordre.
TEST(ClientWifi, FileEnvoyeeDansLOrdreSousLaSessionDeSonAuteur) {
  const json bob = {{"identifiant", "bob"}, {"nom_complet", "Bob Kaba"}};
  const json awa = {{"identifiant", "awa"}, {"nom_complet", "Awa Diallo"}};
  // Builds an upsert without an author, as the screen would hand it over before it is queued.
  const auto maj = [](const char* op, const char* id, int v) {
    return json{{"op_uuid", op}, {"type", "upsert"}, {"table", "t"}, {"record", {{"id", id}, {"v", v}}}};
  };
  json file = json::array();
  file = fileAvecRequete(file, maj("b1", "x", 2), bob);
  file = fileAvecRequete(file, maj("a1", "x", 5), awa);
  file = fileAvecRequete(file, maj("b2", "y", 1), bob);
  file = fileAvecRequete(file, maj("b3", "x", 3), bob);
  file = fileAvecRequete(file, {{"op_uuid", "b4"}, {"type", "delete"}, {"table", "t"}, {"id", "z"}}, bob);
  // Added directly, without going through fileAvecRequete, so that this entry has no author.
  file.push_back(maj("ancienne", "w", 1));

  // Plays the sending loop: take the next request, note it, remove it, and go on until null. The
  // queue is received by value, so the same file serves every scenario. If fileSansRequete failed
  // to remove the entry, the loop would not end.
  const auto ordre = [](json f, const std::string& qui, const json& enConflit) {
    std::vector<std::string> envoyees;
    for (json r = prochaineRequete(f, qui, enConflit); !r.is_null(); r = prochaineRequete(f, qui, enConflit)) {
      // The author is a local field and must be gone from what is sent.
      EXPECT_FALSE(r.contains("auteur")) << r;
      envoyees.push_back(r["op_uuid"]);
      f = fileSansRequete(f, r["op_uuid"]);
    }
    return envoyees;
  };
  // The entry without an author is offered to both users, since nobody else could ever send it.
  EXPECT_EQ(ordre(file, "bob", json::array()), (std::vector<std::string>{"b1", "b2", "b3", "b4", "ancienne"}));
  EXPECT_EQ(ordre(file, "awa", json::array()), (std::vector<std::string>{"a1", "ancienne"}));
  // b1 en conflit : b3, sur la même fiche, attend le choix ; la fiche d'Awa ne retient rien.
  EXPECT_EQ(ordre(file, "bob", json{"b1"}), (std::vector<std::string>{"b2", "b4", "ancienne"}));
  // Awa's a1 concerns the same record x, but Bob's conflict blocks only Bob's own entries.
  EXPECT_EQ(ordre(file, "awa", json{"b1"}), (std::vector<std::string>{"a1", "ancienne"}));
  EXPECT_TRUE(prochaineRequete(json::array(), "bob", json::array()).is_null());

  // Chacun voit ses opérations et celles sans auteur ; la dernière écriture d'une fiche l'emporte.
  EXPECT_EQ(surcoucheFile(file, "awa")["t"], (json{{"w", {{"id", "w"}, {"v", 1}}}, {"x", {{"id", "x"}, {"v", 5}}}}));
  // For Bob, x holds version 3 from b3, which comes after b1. Awa's a1 wrote 5 between the two and
  // does not show through.
  EXPECT_EQ(surcoucheFile(file, "bob")["t"], (json{{"w", {{"id", "w"}, {"v", 1}}},
                                                   {"x", {{"id", "x"}, {"v", 3}}},
                                                   {"y", {{"id", "y"}, {"v", 1}}},
                                                   {"z", nullptr}}));

  // Five are Bob's to send: b1, b2, b3, b4 and the one without an author. The notice about others
  // counts only entries that name another author.
  EXPECT_EQ(attenteFile(file, "bob"), (json{{"enAttente", 5},
                                            {"autres",
                                             "1 modification(s) de Awa Diallo restent en attente sur "
                                             "cet appareil : elles ne partiront qu'à sa prochaine "
                                             "connexion."}}));
  // Carole has nothing of her own, so both authors are listed, in the order of their first entry
  // in the queue and not alphabetically. The entry without an author appears in neither count.
  EXPECT_EQ(attenteFile(file, "carole")["autres"],
            "4 modification(s) de Bob Kaba restent en attente sur cet appareil : elles ne partiront qu'à sa "
            "prochaine connexion. 1 modification(s) de Awa Diallo restent en attente sur cet appareil : elles ne "
            "partiront qu'à sa prochaine connexion.");
  EXPECT_EQ(attenteFile(file, "awa")["enAttente"], 2);

  // Conflit tranché sur x : la dernière version locale de Bob est renvoyée à la place de b1 ;
  // l'opération d'Awa sur x reste à elle.
  EXPECT_EQ(ficheLocale(file, "t", "x", "bob", json{{"id", "x"}, {"v", 2}}), (json{{"id", "x"}, {"v", 3}}));
  // Nothing is queued for q, so the fallback comes back unchanged.
  EXPECT_EQ(ficheLocale(file, "t", "q", "bob", json{{"id", "q"}}), (json{{"id", "q"}}));
  // The request that imposes the local version after the choice, marked with force.
  const json forcee = {
      {"op_uuid", "f"}, {"type", "upsert"}, {"table", "t"}, {"record", {{"id", "x"}}}, {"force", true}};
  std::vector<std::string> apres;
  // b1 and b3 both concern x and belong to Bob, so both go, and "f" stands where b1 was. Sending
  // b3 after it would write the record a second time.
  for (const auto& r : fileTranchee(file, "t", "x", bob, forcee)) apres.push_back(r["op_uuid"]);
  EXPECT_EQ(apres, (std::vector<std::string>{"f", "a1", "b2", "b4", "ancienne"}));
  // The replacement is stamped with its author as well; otherwise another user of the phone could
  // send it.
  EXPECT_EQ(fileTranchee(file, "t", "x", bob, forcee)[0]["auteur"], bob);
  // Giving null means the distant version was kept: 6 entries minus b1 and b3 leaves 4, and Awa's
  // entry on x is among them.
  EXPECT_EQ(fileTranchee(file, "t", "x", bob, nullptr).size(), 4u);
}

// Une réponse « depuis » donne les fiches écrites et, pour chaque tombstone, null ; une
// réponse complète est reconnue sans que ses tables passent par le noyau.
TEST(ClientWifi, ChangementsRecusDepuisUneRevision) {
  // The third record has no id and cannot be placed in the result, so it is skipped without an
  // error. The second tombstone names a table absent from "tables", which must still appear in the
  // output.
  const json depuis = {
      {"tables", {{"registre_accouchements", {{{"id", "r2"}, {"v", 2}}, {{"id", "r3"}, {"v", 1}}, {{"v", 0}}}}}},
      {"tombstones", {{{"table", "registre_accouchements"}, {"id", "r1"}}, {{"table", "x"}, {"id", "y"}}}}};
  EXPECT_EQ(changementsRecus(depuis),
            (json{{"registre_accouchements",
                   {{"r1", nullptr}, {"r2", {{"id", "r2"}, {"v", 2}}}, {"r3", {{"id", "r3"}, {"v", 1}}}}},
                  {"x", {{"y", nullptr}}}}));
  // A reply with neither tables nor tombstones gives an empty object, not null.
  EXPECT_EQ(changementsRecus({{"depuis", 9}}), json::object());
  // Completeness is read from the absence of "depuis" alone. Taking a partial reply for a complete
  // one would make records that did not change look deleted.
  EXPECT_EQ(lireReponseInstantane(200, {{"ok", true}, {"revision", 9}})["complet"], true);
  EXPECT_EQ(lireReponseInstantane(200, {{"ok", true}, {"revision", 9}, {"depuis", 7}})["complet"], false);
}

TEST(ClientWifi, ReponsesDuServeurEtIssueDUnChangement) {
  const json requete = {{"op_uuid", "a"}, {"type", "upsert"}, {"table", "t"}, {"record", {{"id", "r1"}}}};
  // Chains the two functions as the client does: the first reads status and body, the second
  // combines the outcome with the request that caused it.
  const auto issue = [&](int statut, const json& corps) {
    return issueChangement(lireReponseMutation(statut, corps), requete);
  };
  // Status 0 with no body stands for a request that got no answer. It is reported as offline, so
  // the change stays as a draft instead of being refused.
  EXPECT_EQ(issue(0, nullptr)["horsLigne"], true);
  EXPECT_EQ(issue(0, nullptr)["message"],
            "Hors ligne : opération mise en brouillon local et sera synchronisée au retour du Wi-Fi.");
  EXPECT_EQ(issue(401, json::object())["revoque"], true);
  // The 401 body is empty here, so the message is a default; the 403 below shows the server's own
  // text being passed on.
  EXPECT_EQ(issue(401, json::object())["message"], "Session révoquée ou expirée.");
  EXPECT_EQ(issue(403, {{"erreur", "Rôle Lecteur : accès strictement en lecture seule."}})["message"],
            "Rôle Lecteur : accès strictement en lecture seule.");
  // The conflict gathers both sides: "local" comes from the request, "distant" from the "current"
  // field of the reply, and the table name from the request because the server does not repeat it.
  const json conflit = issue(409, {{"ok", false}, {"conflit", true}, {"current", {{"id", "r1"}, {"v", 4}}}});
  EXPECT_EQ(conflit["conflit"], (json{{"id", "r1"},
                                      {"table", "t"},
                                      {"local", {{"id", "r1"}}},
                                      {"distant", {{"id", "r1"}, {"v", 4}}},
                                      {"source", "wifi"}}));
  // When the server returns a record it replaces the local one, since it carries the new version
  // number needed as the base of the next change.
  EXPECT_EQ(issue(200, {{"ok", true},
                        {"record", {{"id", "r1"}, {"version_enregistrement", 3}}}})["record"]["version_enregistrement"],
            3);
  // An idempotent reply means the change had already been applied and brings no record, so the one
  // from the request is used.
  EXPECT_EQ(issue(200, {{"ok", true}, {"idempotent", true}})["record"], requete["record"]);
  // A retained change was never sent, so this outcome is given directly, without a status. It is a
  // success for the user, with a message explaining the delay.
  EXPECT_EQ(
      issueChangement({{"retenue", true}}, requete),
      (json{{"ok", true},
            {"retenue", true},
            {"record", requete["record"]},
            {"message",
             "Modification gardée sur cet appareil : elle partira une fois tranché le conflit de cette fiche."}}));
  EXPECT_EQ(issue(400, {{"ok", false}, {"erreur", "Type de mutation inconnu."}})["message"],
            "Type de mutation inconnu.");
  // 304 has no body and is still a success: the tables already held remain valid.
  EXPECT_EQ(lireReponseInstantane(304, nullptr), (json{{"ok", true}, {"inchange", true}}));
  EXPECT_EQ(lireReponseInstantane(0, nullptr)["erreur"], "Réseau Wi-Fi temporairement inaccessible.");
}

// Le genre d'un refus vient du statut de la réponse du serveur : une table inconnue (400)
// n'est pas un refus de rôle.
TEST(ClientWifi, UnRefusPorteLeGenreDuStatut) {
  const json requete = {{"op_uuid", "a"}, {"type", "upsert"}, {"table", "t"}, {"record", {{"id", "r1"}}}};
  // Each row gives one status and the kind it must produce. The screen can then react to the kind
  // without reading the French message, which may vary.
  const struct {
    int statut;
    json corps;
    const char* genre;
  } cas[] = {
      {400, {{"ok", false}, {"erreur", "Table de module inconnue : « t »."}}, "argument_invalide"},
      {401, {{"ok", false}, {"erreur", "Session inconnue ou expirée."}}, "verrouille"},
      {403, {{"ok", false}, {"erreur", "Rôle Lecteur : accès strictement en lecture seule."}}, "refus_role"},
      {409, {{"ok", false}, {"conflit", true}, {"current", {{"id", "r1"}}}}, "conflit"},
  };
  for (const auto& c : cas) {
    const json issue = issueChangement(lireReponseMutation(c.statut, c.corps), requete);
    EXPECT_EQ(issue["ok"], false) << c.statut;
    EXPECT_EQ(issue["genre"], c.genre) << c.statut;
  }
  // The key must be absent on success, not merely empty, as callers may test for its presence.
  EXPECT_FALSE(issueChangement(lireReponseMutation(200, {{"ok", true}}), requete).contains("genre"));
}

TEST(ClientWifi, BandeauEtRequeteParLaTableDOperations) {
  // The operation is called by its registered name, and its value sits under "resultat". Going
  // through the table also checks that the name and the argument keys are wired correctly.
  const json b = natavia::noyau::appel(
      "wifi_bandeau",
      {{"enLigne", false}, {"nomComplet", "Awa Diallo"}, {"role", "operateur"}, {"enAttente", 1}})["resultat"];
  EXPECT_EQ(b["fond"], "#B45309");
  // The role code "operateur" is turned into its display label.
  EXPECT_EQ(b["texte"], "Hors ligne (brouillons locaux actifs) · Awa Diallo (Opérateur)");
  EXPECT_EQ(b["attente"], "· 1 modification(s) en attente d'envoi");
  // Editing an existing record: baseVersion 3 becomes version 4 in the record, while base_version
  // stays 3 so the server can detect that someone else wrote in between.
  const json r = natavia::noyau::appel("wifi_requete_mutation", {{"type", "upsert"},
                                                                 {"table", "t"},
                                                                 {"record", {{"id", "r1"}}},
                                                                 {"baseVersion", 3},
                                                                 {"opUuid", "neuf"},
                                                                 {"maintenant", 1796026502123}})["resultat"];
  // The record was sent with an id only. The operation id, the creation and modification times and
  // est_formation are filled in, and both times come from the "maintenant" argument, whose last
  // digits, 123, become the milliseconds.
  const json fiche = {{"id", "r1"},
                      {"op_uuid", "neuf"},
                      {"version_enregistrement", 4},
                      {"cree_le", "2026-11-30T08:15:02.123Z"},
                      {"modifie_le", "2026-11-30T08:15:02.123Z"},
                      {"est_formation", false}};
  EXPECT_EQ(r, (json{{"type", "upsert"},
                     {"table", "t"},
                     {"record", fiche},
                     {"base_version", 3},
                     {"op_uuid", "neuf"},
                     {"cree_le", "2026-11-30T08:15:02.123Z"}}));
  // Sans version de départ, la fiche est nouvelle pour l'appareil maître aussi : version 1,
  // créée maintenant (la date reçue est ignorée, comme là-bas) ; son op_uuid est gardé.
  const json n = natavia::noyau::appel(
      "wifi_requete_mutation",
      {{"type", "upsert"},
       {"table", "t"},
       {"record",
        {{"id", "r2"}, {"op_uuid", "propre"}, {"cree_le", "2026-01-02T00:00:00.000Z"}, {"est_formation", true}}},
       {"opUuid", "neuf"},
       {"maintenant", 1796026502123}})["resultat"];
  // The record's own op_uuid wins over the opUuid argument, so sending the same record again keeps
  // the same identity.
  EXPECT_EQ(n["op_uuid"], "propre");
  EXPECT_EQ(n["record"]["version_enregistrement"], 1);
  EXPECT_EQ(n["record"]["cree_le"], "2026-11-30T08:15:02.123Z");
  // Like the creation time, the received value is overwritten: true goes in and false comes out.
  EXPECT_EQ(n["record"]["est_formation"], false);
  // With no starting version there is nothing to compare against, so the field is left out instead
  // of being sent as 0 or null.
  EXPECT_FALSE(n.contains("base_version"));
  // An unknown type comes back as an error kind in the answer, not as an exception.
  EXPECT_EQ(natavia::noyau::appel("wifi_requete_mutation", {{"type", "patch"}})["genre"], "argument_invalide");
}

}  // namespace
