/*
 * Drives the master device's access logic as plain functions over an EtatServeur, with the clock,
 * the session token and the operation id passed in by the test. appliquerInstantane loads accounts
 * and invitations, then rejoindre and connecter change that same state by writing sessions,
 * invitation statuses and the operationsEquipe queue meant for the main device. controlerSession
 * afterwards decides from the stored session alone, and it also writes, so the order of calls
 * within a test matters. The remaining tests cover the attempt limiter, the choice of the
 * announced address and the routing of page paths.
 */
#include <gtest/gtest.h>

#include "core/wifi/acces.h"
#include "core/wifi/adresse.h"
#include "core/wifi/copie.h"
#include "core/wifi/limitation.h"
#include "core/wifi/pages.h"
#include "outils/essais.h"

namespace {

using namespace natavia::wifi;

using natavia::essais::kT0;
// The caller supplies the token and connecter returns it unchanged. Tests that open a second
// session repeat another letter 64 times to keep the tokens distinct.
const std::string kJeton(64, 'a');

// Builds an account row as the store sends it. "p1" and "m1" match the defaults of connexion(), so
// a login with no arguments succeeds unless actif or premierAcces is changed.
json compte(const char* id, const char* identifiant, bool actif = true, bool premierAcces = false) {
  return {{"id", id},
          {"identifiant", identifiant},
          {"nom_complet", "Awa Diallo"},
          {"role", "operateur"},
          {"actif", actif},
          {"sel_hex", "5e1"},
          {"pin_hash_hex", "p1"},
          {"mot_de_passe_hash_hex", "m1"},
          {"premier_acces", premierAcces},
          {"telephone_whatsapp", ""}};
}

// Loads the shared starting state: c1 active, c2 revoked, and one invitation for c1 that expires
// 900000 ms (15 minutes) after kT0. The account is spelled "Awa" and the invitation "awa", so a
// test can tell which of the two spellings an answer carries.
EtatServeur etatAvecAwa(bool premierAcces = false) {
  EtatServeur etat;
  appliquerInstantane(etat, {{"comptes", {compte("c1", "Awa", true, premierAcces), compte("c2", "bob", false)}},
                             {"invitations",
                              {{{"code", "004211"},
                                {"collaborateur_id", "c1"},
                                {"identifiant", "awa"},
                                {"expire_le_ms", kT0 + 900000},
                                {"statut", "active"}}}},
                             {"structure", {{"nomOrganisme", "Maternité Espoir"}}}});
  return etat;
}

// The padded, upper-case identifier is deliberate: each login that succeeds through this helper
// also shows that " AWA " is trimmed and matched to the account without regard to case.
json connexion(const char* pin = "p1", const char* mdp = "m1") {
  return {{"identifiant", " AWA "}, {"pin_hash_hex", pin}, {"mot_de_passe_hash_hex", mdp}};
}

TEST(WifiAcces, JetonPorteurEtRequete) {
  EXPECT_EQ(jetonPorteur("Bearer  abc "), "abc");
  EXPECT_EQ(jetonPorteur("bearer abc"), "abc");
  // Just the two spellings "Bearer" and "bearer" are expected to work; the comparison is not
  // case-insensitive, and a refusal is an empty string.
  EXPECT_EQ(jetonPorteur("BEARER abc"), "");
  EXPECT_EQ(jetonPorteur("Basic abc"), "");
  // The first of two equal keys wins, %C3%AF is decoded as the UTF-8 bytes of ï, and + becomes a
  // space.
  EXPECT_EQ(valeurRequete("x=1&identifiant=A%C3%AFda+K&identifiant=z", "identifiant"), "Aïda K");
  EXPECT_EQ(valeurRequete("identifiantx=1", "identifiant"), "");
  // An invalid escape stays as typed instead of failing the whole query.
  EXPECT_EQ(valeurRequete("identifiant=%zz", "identifiant"), "%zz");
}

TEST(WifiAcces, InformationsEtSel) {
  EtatServeur vide;
  // Before any snapshot has arrived, a default name is served rather than an empty or null one.
  EXPECT_EQ(informations(vide).corps["structure_nom"], "Mon Entreprise");
  EtatServeur etat = etatAvecAwa();
  EXPECT_EQ(informations(etat).corps["structure_nom"], "Maternité Espoir");
  EXPECT_EQ(informations(etat).corps["mode_principal"], true);
  const auto sel = selDuCompte(etat, "identifiant=%20AWA");
  EXPECT_EQ(sel.statut, 200);
  // Comparing the whole body means that any extra field, such as a PIN hash, makes this fail. That
  // matters because selDuCompte takes no token.
  EXPECT_EQ(sel.corps, json({{"ok", true}, {"sel_hex", "5e1"}, {"a_mot_de_passe", true}, {"premier_acces", false}}));
  EXPECT_EQ(selDuCompte(etat, "identifiant=bob").corps["erreur"], "Ce compte a été révoqué par le Propriétaire.");
  EXPECT_EQ(selDuCompte(etat, "").statut, 404);
}

// Follows one invitation through its statuses: active, reservee at the first join, used after a
// login that carries the code, or expiree when the time has passed.
TEST(WifiAcces, JonctionParCode) {
  EtatServeur etat = etatAvecAwa();
  const auto r = rejoindre(etat, {{"code", " 004211 "}}, kT0, "op-r");
  ASSERT_EQ(r.statut, 200);
  // "Awa" is the account's spelling, so the name is read from the account found through
  // collaborateur_id and not copied from the invitation.
  EXPECT_EQ(r.corps["identifiant"], "Awa");
  EXPECT_EQ(r.corps["a_mot_de_passe"], true);
  EXPECT_EQ(etat.invitations[0]["statut"], "reservee");
  EXPECT_TRUE(r.sauverEtat);
  // Le statut part vers l'appareil principal comme un changement de cette seule invitation.
  EXPECT_EQ(etat.operationsEquipe,
            (json{{{"op_uuid", "op-r"}, {"type", "statut_invitation"}, {"code", "004211"}, {"statut", "reservee"}}}));
  // Joining again with a reserved code succeeds but changes nothing: sauverEtat stays false and no
  // second operation is queued, so a device that retries does not flood the main device.
  const auto encore = rejoindre(etat, {{"code", "004211"}}, kT0, "op-r2");  // deux fois de suite
  EXPECT_EQ(encore.statut, 200);
  EXPECT_FALSE(encore.sauverEtat);
  EXPECT_EQ(etat.operationsEquipe.size(), 1u);
  EXPECT_EQ(rejoindre(etat, {{"code", "999999"}}, kT0, "op-r").corps["erreur"],
            "Code d'invitation introuvable sur l'appareil maître.");
  // A body that is an array instead of an object is answered like an unknown code and must not
  // throw.
  EXPECT_EQ(rejoindre(etat, json::array(), kT0, "op-r").statut, 404);

  // The login is what uses up the invitation, through code_invite. Until then the code can be
  // presented again; afterwards rejoindre refuses it.
  auto sessionAvecCode = connexion();
  sessionAvecCode["code_invite"] = "004211";
  ASSERT_EQ(connecter(etat, sessionAvecCode, kJeton, kT0, "op-c").statut, 200);
  EXPECT_EQ(rejoindre(etat, {{"code", "004211"}}, kT0, "op-r").corps["erreur"],
            "Cette invitation a déjà été utilisée.");

  EtatServeur tard = etatAvecAwa();
  // One millisecond past the expiry. The refusal still has an effect: the status becomes expiree
  // and an operation is queued so that the main device learns of it.
  const auto expiree = rejoindre(tard, {{"code", "004211"}}, kT0 + 900001, "op-r");
  EXPECT_EQ(expiree.statut, 400);
  EXPECT_EQ(tard.invitations[0]["statut"], "expiree");
  EXPECT_EQ(tard.operationsEquipe[0]["statut"], "expiree");

  EtatServeur revoque = etatAvecAwa();
  // The invitation itself is still active here, so the refusal can come only from the account's
  // own state.
  revoque.comptes[0]["actif"] = false;
  EXPECT_EQ(rejoindre(revoque, {{"code", "004211"}}, kT0, "op-r").corps["erreur"],
            "Ce compte collaborateur a été révoqué.");
}

TEST(WifiAcces, ConnexionDansLOrdreDesControles) {
  struct Cas {
    json corps;
    int statut;
    const char* erreur;
  };
  // The rows fix the order: account known, account active, PIN, then password. Bob sends no
  // password yet gets 403, so activity is checked before it. With both hashes empty the PIN
  // message comes out, so the PIN is checked first.
  const Cas cas[] = {
      {{{"identifiant", "inconnu"}, {"pin_hash_hex", "p1"}}, 401, "Identifiant introuvable sur l'appareil maître."},
      {{{"identifiant", "bob"}, {"pin_hash_hex", "p1"}},
       403,
       "Ce compte collaborateur a été révoqué par le Propriétaire."},
      {connexion("p2", "m1"), 401, "Code PIN incorrect."},
      {connexion("", ""), 401, "Code PIN incorrect."},
      {connexion("p1", "m2"), 401, "Mot de passe incorrect."},
      {connexion("p1", ""), 401, "Mot de passe incorrect."},
  };
  for (const auto& c : cas) {
    // A fresh state for each row, so that one refusal cannot influence the next.
    EtatServeur etat = etatAvecAwa();
    const auto r = connecter(etat, c.corps, kJeton, kT0, "op-c");
    EXPECT_EQ(r.statut, c.statut) << c.erreur;
    EXPECT_EQ(r.corps["erreur"], c.erreur);
    EXPECT_TRUE(etat.sessions.empty());
  }
}

// Traces a first access from refusal to acknowledgement: the new hashes apply locally at once, are
// queued for the store, and protect themselves from older store rows until the operation is
// acknowledged.
TEST(WifiAcces, PremierAccesExigeLesNouvellesValeurs) {
  EtatServeur etat = etatAvecAwa(true);
  // The credentials are right, yet without the three nouveau_ values there is neither a session
  // nor a queued operation.
  const auto refuse = connecter(etat, connexion(), kJeton, kT0, "op-c");
  EXPECT_EQ(refuse.statut, 400);
  EXPECT_EQ(refuse.corps["erreur"],
            "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) et votre nouveau "
            "PIN à 6 chiffres.");
  EXPECT_TRUE(etat.operationsEquipe.empty());
  auto complet = connexion();
  complet["nouveau_sel_hex"] = "5e2";
  complet["nouveau_pin_hash_hex"] = "p9";
  complet["nouveau_mdp_hash_hex"] = "m9";
  // 100 characters are sent to show the cut to 80 that is checked on the stored session below.
  complet["device_label"] = std::string(100, 'x');
  const auto r = connecter(etat, complet, kJeton, kT0, "op-c");
  ASSERT_EQ(r.statut, 200);
  EXPECT_TRUE(r.sauverEtat);
  EXPECT_EQ(r.corps["token"], kJeton);
  EXPECT_FALSE(r.corps["compte"].contains("pin_hash_hex"));
  EXPECT_EQ(r.corps["compte"]["premier_acces"], false);
  // The id is the login's operation id plus ":premier_acces". The store's acknowledgement must
  // quote exactly this string for the entry to leave the queue.
  EXPECT_EQ(etat.operationsEquipe, (json{{{"op_uuid", "op-c:premier_acces"},
                                          {"type", "premier_acces"},
                                          {"compte_id", "c1"},
                                          {"sel_hex", "5e2"},
                                          {"pin_hash_hex", "p9"},
                                          {"mot_de_passe_hash_hex", "m9"}}}));
  EXPECT_EQ(etat.sessions[0]["device_label"], std::string(80, 'x'));
  EXPECT_EQ(etat.sessions[0]["expire_le_ms"], kT0 + kDureeSessionMs);
  // Le premier accès survit à ce que le magasin envoie jusqu'à son accusé, sans masquer
  // une révocation faite entre-temps sur l'appareil principal.
  auto revoque = compte("c1", "awa", false, true);
  // The store still sends "p1" because it has not applied the operation. The pending hashes are
  // laid over that row, while actif is taken from the store.
  appliquerChangementsMagasin(etat, {{"revision_magasin", 7}, {"comptes", {revoque}}});
  EXPECT_EQ(etat.comptes[0]["pin_hash_hex"], "p9");
  EXPECT_EQ(etat.comptes[0]["actif"], false);
  // 403 and not 401: the new hashes are accepted as far as they go, and the revocation decides.
  EXPECT_EQ(connecter(etat, connexion("p9", "m9"), std::string(64, 'd'), kT0, "op-c").statut, 403);
  // A full snapshot must respect the pending operation just as an incremental change does.
  appliquerInstantane(etat, {{"comptes", {compte("c1", "awa", true, true)}}});
  EXPECT_EQ(etat.comptes[0]["pin_hash_hex"], "p9");
  // Stocké et acquitté : le magasin fait foi.
  auto stocke = compte("c1", "awa");
  stocke["pin_hash_hex"] = "p9";
  stocke["mot_de_passe_hash_hex"] = "m9";
  // The row and the acknowledgement arrive together. Once the entry is gone nothing covers the
  // store's row any more, so that row must already hold "p9" for the new PIN to keep working.
  appliquerChangementsMagasin(etat,
                              {{"revision_magasin", 8}, {"comptes", {stocke}}, {"acquittees", {"op-c:premier_acces"}}});
  EXPECT_TRUE(etat.operationsEquipe.empty());
  EXPECT_EQ(etat.comptes[0]["pin_hash_hex"], "p9");
  EXPECT_EQ(connecter(etat, connexion("p9", "m9"), std::string(64, 'b'), kT0, "op-c").statut, 200);
  EXPECT_EQ(connecter(etat, connexion(), std::string(64, 'c'), kT0, "op-c").statut, 401);
  // The first session and the one opened with 'b'. The refused logins added none, and the
  // temporary revocation did not delete the earlier entry.
  EXPECT_EQ(etat.sessions.size(), 2u);
}

TEST(WifiAcces, ControleDesSessions) {
  struct Cas {
    std::int64_t apres;
    const char* premier;
    const char* second;
  };
  // The limit is inclusive: exactly kInactiviteSessionMs is accepted, one millisecond more is not.
  // The first refusal also marks the session as revoked, which is why an identical second call
  // gives a different message.
  const Cas cas[] = {
      {kInactiviteSessionMs, nullptr, nullptr},
      {kInactiviteSessionMs + 1, "Session expirée après 5 minutes d'inactivité.",
       "Session révoquée par le Propriétaire."},
  };
  for (const auto& c : cas) {
    EtatServeur etat = etatAvecAwa();
    ASSERT_EQ(connecter(etat, connexion(), kJeton, kT0, "op-c").statut, 200);
    const auto r = controlerSession(etat, kJeton, kT0 + c.apres);
    if (!c.premier) {
      EXPECT_TRUE(std::holds_alternative<json>(r));
      continue;
    }
    EXPECT_EQ(std::get<std::string>(r), c.premier);
    EXPECT_EQ(std::get<std::string>(controlerSession(etat, kJeton, kT0 + c.apres)), c.second);
  }
  EtatServeur etat = etatAvecAwa();
  ASSERT_EQ(connecter(etat, connexion(), kJeton, kT0, "op-c").statut, 200);
  EXPECT_EQ(std::get<std::string>(controlerSession(etat, "", kT0)), "Jeton de session manquant.");
  // A token short of one character is simply unknown; partial matches do not count.
  EXPECT_EQ(std::get<std::string>(controlerSession(etat, kJeton.substr(1), kT0)), "Session inconnue ou expirée.");
  // Utilisée chaque minute : la limite de 24 heures s'applique quand même.
  for (std::int64_t t = kT0; t < kT0 + kDureeSessionMs; t += 240000)
    ASSERT_TRUE(std::holds_alternative<json>(controlerSession(etat, kJeton, t)));
  // The loop steps by 240000 ms, four minutes, which stays under the five-minute inactivity limit,
  // so each check keeps the session alive. The last step is about four minutes before this call,
  // so only the maximum duration can refuse it.
  EXPECT_EQ(std::get<std::string>(controlerSession(etat, kJeton, kT0 + kDureeSessionMs + 1)),
            "Session expirée (durée maximale de 24 heures atteinte).");

  // Compte désactivé par un instantané : ses sessions sont révoquées.
  EtatServeur desactive = etatAvecAwa();
  ASSERT_EQ(connecter(desactive, connexion(), kJeton, kT0, "op-c").statut, 200);
  // The session is revoked by the snapshot itself, at the same instant kT0, so neither time limit
  // plays a part.
  appliquerInstantane(desactive, {{"comptes", {compte("c1", "awa", false)}}});
  EXPECT_EQ(std::get<std::string>(controlerSession(desactive, kJeton, kT0)), "Session révoquée par le Propriétaire.");
  EXPECT_TRUE(sessionsActives(desactive, kT0).empty());
}

TEST(WifiAcces, FichierDEtatRepris) {
  EtatServeur etat = etatAvecAwa();
  ASSERT_EQ(connecter(etat, connexion(), kJeton, kT0, "op-c").statut, 200);
  ASSERT_EQ(connecter(etat, connexion(), std::string(64, 'b'), kT0, "op-c").statut, 200);
  EXPECT_TRUE(deconnecter(etat, std::string(64, 'b')).sauverEtat);
  etat.opUuidsAppliques.push_back("op-1");
  etat.revision = 41;
  // Going through dump and parse proves that the content survives as text, as it would in a real
  // file.
  const json contenu = json::parse(contenuFichierEtat(etat).dump());

  EtatServeur redemarre = etatAvecAwa();
  reprendreFichierEtat(redemarre, contenu, kT0 + 60000);
  ASSERT_EQ(redemarre.sessions.size(), 1u);  // la session révoquée n'est pas reprise
  EXPECT_EQ(redemarre.sessions[0]["token"], kJeton);
  EXPECT_EQ(redemarre.opUuidsAppliques, json({"op-1"}));
  // Au-dessus de la révision gardée et de l'heure : les appareils repartent du complet.
  EXPECT_EQ(redemarre.revision, static_cast<std::uint64_t>(kT0 + 60000 + 1));
  // 41 was valid before the restart, but the new instance cannot list what changed since then. An
  // empty optional tells the caller to send everything.
  EXPECT_FALSE(changementsDepuis(redemarre, 41).has_value());
  EXPECT_TRUE(std::holds_alternative<json>(controlerSession(redemarre, kJeton, kT0 + 60000)));

  EtatServeur tard = etatAvecAwa();
  // This is exactly the value stored in expire_le_ms, and at that instant the session is no longer
  // taken up.
  reprendreFichierEtat(tard, contenu, kT0 + kDureeSessionMs);
  EXPECT_TRUE(tard.sessions.empty());
  EXPECT_EQ(tard.revision, static_cast<std::uint64_t>(kT0 + kDureeSessionMs + 1));
  // Content that is not an object is ignored, and although this clock reads earlier, the revision
  // does not go back.
  reprendreFichierEtat(tard, json("abîmé"), kT0);
  EXPECT_EQ(tard.revision, static_cast<std::uint64_t>(kT0 + kDureeSessionMs + 1));
}

TEST(WifiAcces, EtatDuPartage) {
  EtatServeur etat;
  etat.ip = "192.168.1.20";
  etat.port = 47821;
  EXPECT_EQ(etatPartage(etat, true, kT0)["url_base"], "http://192.168.1.20:47821");
  // The address appears only while sharing is on; the port is reported either way.
  EXPECT_EQ(etatPartage(etat, false, kT0)["url_base"], "");
  EXPECT_EQ(etatPartage(etat, false, kT0)["port"], 47821);
}

// Walks one key through the thresholds. Four failures cost nothing, the fifth at kT0 blocks until
// kT0 + 1000, and the sixth at that moment blocks for 2000 ms, until kT0 + 3000. The wait is over
// at the exact end, not one millisecond later.
TEST(WifiLimitation, AttenteQuiDoubleApresCinqEchecs) {
  LimiteurEssais l;
  for (int i = 0; i < 4; ++i) l.echec("awa", kT0);
  EXPECT_EQ(l.attente("awa", kT0), 0);
  l.echec("awa", kT0);
  EXPECT_EQ(l.attente("awa", kT0 + 999), 1);
  EXPECT_EQ(l.attente("awa", kT0 + 1000), 0);
  l.echec("awa", kT0 + 1000);
  EXPECT_EQ(l.attente("awa", kT0 + 2999), 1);
  EXPECT_EQ(l.attente("bob", kT0), 0);
  // Sixty more failures would overflow a plain doubling; the wait must stop at kAttenteMaxMs.
  for (int i = 0; i < 60; ++i) l.echec("awa", kT0);
  EXPECT_EQ(l.attente("awa", kT0 + LimiteurEssais::kAttenteMaxMs - 1), 1);
  EXPECT_EQ(l.attente("awa", kT0 + LimiteurEssais::kAttenteMaxMs), 0);
  l.reussite("awa");
  EXPECT_EQ(l.attente("awa", kT0), 0);
  // Fills the limiter past kClesMax. A key never seen before must still be counted then, otherwise
  // a full table would switch the limit off for newcomers.
  for (std::size_t i = 0; i < LimiteurEssais::kClesMax + 10; ++i) l.echec("k" + std::to_string(i), kT0);
  l.echec("dernier", kT0);
  for (int i = 0; i < 5; ++i) l.echec("dernier", kT0);
  EXPECT_GT(l.attente("dernier", kT0), 0);
}

TEST(WifiLimitation, ReglesDesEssais) {
  constexpr std::int64_t kMinute = LimiteurEssais::kOubliMs;
  // The key joins action, address and identifier, so a change in any one of them starts a separate
  // count.
  const std::string awa = cleEssai("connexion", "192.168.1.20", "awa");
  // One step of a scenario: the same failure or success repeated fois times at a single instant.
  struct Evenement {
    std::string cle;
    std::int64_t t;  // depuis kT0
    bool reussite;
    int fois;
  };
  struct Cas {
    const char* nom;
    std::vector<Evenement> evenements;
    std::string cle;
    std::int64_t t;
    std::int64_t attente;
  };
  // Doubling: five failures give 1000 ms, one more at 1000 gives 2000, one more at 3000 gives
  // 4000. Forgetting starts when the wait ends: after one quiet minute 5 drops to 4, and the new
  // failure makes 5 again, hence 1000. Fifteen failures would give 1000 × 2^10 = 1024000 ms, cut
  // to 900000; at 900000 no quiet time has passed, so the count is intact. With the clock set back
  // an hour, the remaining time is capped too.
  const Cas cas[] = {
      {"quatre échecs : pas d'attente", {{awa, 0, false, 4}}, awa, 0, 0},
      {"cinq échecs : 1 s", {{awa, 0, false, 5}}, awa, 0, 1000},
      {"l'attente restante décroît", {{awa, 0, false, 5}}, awa, 400, 600},
      {"chaque échec de plus double l'attente",
       {{awa, 0, false, 5}, {awa, 1000, false, 1}, {awa, 3000, false, 1}},
       awa,
       3000,
       4000},
      {"au plus 15 minutes", {{awa, 0, false, 60}}, awa, 0, LimiteurEssais::kAttenteMaxMs},
      {"horloge reculée : jamais plus de 15 minutes",
       {{awa, 3600000, false, 60}},
       awa,
       0,
       LimiteurEssais::kAttenteMaxMs},
      {"réussite : le compte repart de zéro",
       {{awa, 0, false, 5}, {awa, 1000, true, 1}, {awa, 1000, false, 4}},
       awa,
       1000,
       0},
      {"un autre identifiant de la même adresse n'est pas retenu",
       {{cleEssai("connexion", "192.168.1.20", "bob"), 0, false, 5}},
       awa,
       0,
       0},
      {"le même identifiant depuis une autre adresse n'est pas retenu",
       {{cleEssai("connexion", "192.168.1.21", "awa"), 0, false, 5}},
       awa,
       0,
       0},
      {"la jonction a ses propres essais", {{cleEssai("jonction", "192.168.1.20", ""), 0, false, 5}}, awa, 0, 0},
      {"une minute calme après l'attente oublie un échec",
       {{awa, 0, false, 5}, {awa, 1000 + kMinute, false, 1}},
       awa,
       1000 + kMinute,
       1000},
      {"cinq minutes calmes oublient tout",
       {{awa, 0, false, 5}, {awa, 1000 + 5 * kMinute, false, 4}},
       awa,
       1000 + 5 * kMinute,
       0},
      {"rien ne s'oublie pendant l'attente",
       {{awa, 0, false, 15}, {awa, 900000, false, 1}},
       awa,
       900000,
       LimiteurEssais::kAttenteMaxMs},
  };
  // Events are replayed in list order on a new limiter, since the count depends on when each
  // failure falls relative to the previous wait.
  for (const auto& c : cas) {
    LimiteurEssais l;
    for (const auto& e : c.evenements)
      for (int i = 0; i < e.fois; ++i) e.reussite ? l.reussite(e.cle) : l.echec(e.cle, kT0 + e.t);
    EXPECT_EQ(l.attente(c.cle, kT0 + c.t), c.attente) << c.nom;
  }
}

// Milliseconds are rounded up to whole seconds: 1001 gives 2, and 1 gives 1, so the message never
// announces 0 s while a wait is still running.
TEST(WifiLimitation, MessageAvecLeTempsRestant) {
  const std::pair<std::int64_t, const char*> cas[] = {
      {1, "Trop de tentatives : réessayez dans 1 s."},
      {1000, "Trop de tentatives : réessayez dans 1 s."},
      {1001, "Trop de tentatives : réessayez dans 2 s."},
      {LimiteurEssais::kAttenteMaxMs, "Trop de tentatives : réessayez dans 900 s."},
  };
  for (const auto& [attente, message] : cas) EXPECT_EQ(messageTropDeTentatives(attente), message) << attente;
}

TEST(WifiAdresse, AdressePriveeDAbord) {
  using V = std::vector<std::string>;
  EXPECT_EQ(adresseAnnoncee(V{}), "127.0.0.1");
  // Loopback, link-local and unspecified addresses cannot be announced to other devices, so the
  // result is the same as for an empty list.
  EXPECT_EQ(adresseAnnoncee(V{"127.0.0.1", "169.254.3.4", "0.0.0.0"}), "127.0.0.1");
  // A private address wins over a public one whatever their positions.
  EXPECT_EQ(adresseAnnoncee(V{"127.0.0.1", "41.202.1.2", "192.168.1.20"}), "192.168.1.20");
  EXPECT_EQ(adresseAnnoncee(V{"172.32.0.1", "172.20.0.5"}), "172.20.0.5");
  // "10.1.2.3.4" has five parts. A test on the prefix "10." alone would wrongly prefer it to the
  // public address.
  EXPECT_EQ(adresseAnnoncee(V{"41.202.1.2", "x", "10.1.2.3.4"}), "41.202.1.2");
}

TEST(WifiPages, PageOuFichier) {
  // An extension does not decide by itself: "/rejoindre-equipe/x.js" is still a page because of
  // its prefix.
  for (const char* page : {"/", "/rejoindre-equipe", "/rejoindre-equipe/x.js", "/modules/abc", "/api/wifi/login"})
    EXPECT_TRUE(estCheminDePage(page)) << page;
  for (const char* fichier : {"/missing.js", "/assets/app.css", "/index.html"}) EXPECT_FALSE(estCheminDePage(fichier));
  // Leading slashes are all removed so that the result is a relative name.
  EXPECT_EQ(nomDeFichier("///assets/app.js"), "assets/app.js");
  // A path containing ".." is refused outright, not resolved to index.html.
  EXPECT_FALSE(nomDeFichier("/assets/../index.html").has_value());
  const std::string marqueur = kMarqueurPage;
  EXPECT_EQ(marquerPage("<html><head></head><body></body></html>"),
            "<html><head>" + marqueur + "</head><body></body></html>");
  // The marker goes before each closing head tag, not just the first; without such a tag it is put
  // at the very start.
  EXPECT_EQ(marquerPage("a</head>b</head>"), "a" + marqueur + "</head>b" + marqueur + "</head>");
  EXPECT_EQ(marquerPage("<p>sans tête</p>"), marqueur + "<p>sans tête</p>");
}

}  // namespace
