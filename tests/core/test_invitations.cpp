/*
 * Pins down the rules for team invitations, collaborator accounts and the team access report. An
 * account built by compte goes through creerInvitation, the record joins a newest-first list
 * through ajouterInvitation, and validerCode looks up a typed code there and hands back a list
 * with the used entries marked. Times are passed in as milliseconds counted from the shared kT0,
 * so expiry is reached by adding to it and no test has to wait. The report test sends accounts
 * through two named calls of appel, the result of the first serving as the options of the second.
 */
#include <gtest/gtest.h>

#include "core/api/appel.h"
#include "core/equipe/collaborateurs.h"
#include "core/equipe/invitations.h"
#include "outils/essais.h"

namespace {

using namespace natavia::equipe;
using json = nlohmann::json;

using natavia::essais::kT0;

// Name and telephone are the same for every account, so the c2 account "bob" is also called Awa
// Diallo. Tell accounts apart by id or identifiant in a test, not by name.
json compte(const char* id, const char* identifiant) {
  return {{"id", id}, {"identifiant", identifiant}, {"nom_complet", "Awa Diallo"}, {"telephone_whatsapp", "+242 06"}};
}

TEST(Invitations, CodeToujoursASixChiffres) {
  // The code is the number modulo one million, padded on the left to six digits: 4294967295 leaves
  // 967295, and 1000000 leaves 0, hence 000000. It has to stay text, since 000042 kept as a number
  // would lose its zeros.
  EXPECT_EQ(codeInvitation(0xFFFFFFFFu), "967295");
  EXPECT_EQ(codeInvitation(42), "000042");
  EXPECT_EQ(codeInvitation(1000000), "000000");
  EXPECT_EQ(codeInvitation(99999), "099999");
}

TEST(Invitations, EnregistrementComplet) {
  // The base address ends in three slashes on purpose: they are removed before the path is
  // appended, so the link carries a single slash before rejoindre-equipe.
  const json inv = creerInvitation(compte("c1", "awa"), "http://192.168.1.20:47820///", "004211", kT0);
  EXPECT_EQ(inv["lien_local"], "http://192.168.1.20:47820/rejoindre-equipe?invite=004211");
  EXPECT_EQ(inv["cree_le"], "2026-11-30T08:15:02.123Z");
  // Fifteen minutes are 900000 ms, which takes 08:15:02.123 to 08:30:02.123. The same instant is
  // stored twice, as UTC text and as a number, so a change of duration has to move both.
  EXPECT_EQ(inv["expire_le"], "2026-11-30T08:30:02.123Z");
  EXPECT_EQ(inv["expire_le_ms"], kT0 + 900000);
  EXPECT_EQ(inv["statut"], "active");
  EXPECT_EQ(inv["collaborateur_id"], "c1");
  EXPECT_EQ(inv["telephone_whatsapp"], "+242 06");
}

TEST(Invitations, VerificationPremiereRegleQuiSApplique) {
  const json active = creerInvitation(compte("c1", "awa"), "http://h", "123456", kT0);
  // Works on a copy, so changing the status for one case leaves the shared active invitation
  // untouched for the others.
  auto avecStatut = [&](const char* statut) {
    json i = active;
    i["statut"] = statut;
    return i;
  };
  struct Cas {
    json invitation;
    std::string code;
    std::int64_t maintenant;
    const char* raison;  // vide : valide
  };
  // Cases that break two rules at once fix the priority: a cancelled invitation past its time
  // reports the cancellation, and a used one with a wrong code reports the use. The limit is
  // inclusive: kT0 + 900000 is still valid, one second more is expired. Spaces around the code are
  // ignored, and a reserved invitation still passes.
  const Cas cas[] = {
      {active, "123456", kT0 + 900000, ""},
      {active, " 123456 ", kT0, ""},
      {active, "123456", kT0 + 901000,
       "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire."},
      {active, "654321", kT0, "Code d'invitation incorrect."},
      {avecStatut("annulee"), "123456", kT0 + 901000, "Cette invitation a été annulée."},
      {avecStatut("consommee"), "654321", kT0, "Cette invitation a déjà été utilisée."},
      {avecStatut("reservee"), "123456", kT0, ""},
  };
  for (const auto& c : cas) {
    const auto v = verifierInvitation(c.invitation, c.code, c.maintenant);
    // One field of the case serves both checks: an empty reason means the invitation must be
    // valid, and a valid answer must come back with an empty reason.
    EXPECT_EQ(v.valide, std::string(c.raison).empty()) << c.raison;
    EXPECT_EQ(v.raison, c.raison);
  }
}

TEST(Invitations, ListeDesTrentePlusRecentes) {
  json liste = json::array();
  // Thirty-one additions for thirty places: codes 000000 to 000030 go in one after the other, each
  // at the front. The last addition pushes out 000000, which leaves 000030 first and 000001 last.
  for (int i = 0; i < 31; ++i)
    liste = ajouterInvitation(liste, creerInvitation(compte("c1", "awa"), "http://h", codeInvitation(i), kT0 + i));
  ASSERT_EQ(liste.size(), 30u);
  EXPECT_EQ(liste.front()["code"], "000030");
  EXPECT_EQ(liste.back()["code"], "000001");
  EXPECT_EQ(validerCode(liste, "000000", kT0).message,
            "Aucun code d'invitation correspondant trouvé sur cet appareil maître.");
}

TEST(Invitations, ValidationSurLAppareilMaitre) {
  json liste = json::array();
  liste = ajouterInvitation(liste, creerInvitation(compte("c1", "awa"), "http://h", "111111", kT0));
  liste = ajouterInvitation(liste, creerInvitation(compte("c2", "bob"), "http://h", "222222", kT0));
  // Same collaborator and same code as the first entry, created 5 ms later. As additions go to the
  // front, the order is now c1 (new), c2, c1 (old).
  liste = ajouterInvitation(liste, creerInvitation(compte("c1", "awa"), "http://h", "111111", kT0 + 5));

  // The shape of the code is judged before the search: five digits, or a letter among six
  // characters, give the typing message and not the one for a code missing from the list.
  EXPECT_EQ(validerCode(liste, "11111", kT0).message, "Saisissez le code d'invitation à 6 chiffres.");
  EXPECT_EQ(validerCode(liste, "11111a", kT0).message, "Saisissez le code d'invitation à 6 chiffres.");
  const auto expiree = validerCode(liste, "222222", kT0 + 901000);
  EXPECT_FALSE(expiree.ok);
  EXPECT_EQ(expiree.message, "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.");

  const auto v = validerCode(liste, " 111111 ", kT0 + 1000);
  ASSERT_TRUE(v.ok);
  EXPECT_EQ(v.message,
            "Invitation 111111 vérifiée et validée pour Awa Diallo (awa). Ce collaborateur peut se connecter.");
  // Validating 111111 marks both entries that carry it, at positions 0 and 2, and leaves 222222
  // active. If the older duplicate stayed active, the same code could be accepted a second time.
  // The next call must therefore receive v.liste, because the new statuses are there.
  EXPECT_EQ(v.liste[0]["statut"], "consommee");
  EXPECT_EQ(v.liste[1]["statut"], "active");
  EXPECT_EQ(v.liste[2]["statut"], "consommee");
  EXPECT_EQ(validerCode(v.liste, "111111", kT0 + 2000).message, "Cette invitation a déjà été utilisée.");
}

TEST(Invitations, MessageLigneParLigne) {
  const json inv = creerInvitation(compte("c1", "awa"), "http://192.168.1.20:47820", "004211", kT0);
  const std::string attendu =
      "*ORVANE | Invitation à rejoindre l'équipe*\n\nBonjour *Awa Diallo*,\n\nVotre accès collaborateur à *ORVANE "
      "Natavia* est prêt.\n\n*1. Rejoignez le Wi-Fi de l'équipe*\nConnectez votre appareil à le réseau Wi-Fi de "
      "l'équipe. L'appareil maître doit être allumé et le partage local actif.\n\n*2. Ouvrez votre "
      "invitation*\nhttp://192.168.1.20:47820/rejoindre-equipe?invite=004211\nCode d'invitation : "
      "*004211*\nValable jusqu'à *09:30*, soit 15 minutes après sa génération.\n\n*3. Connectez-vous à votre "
      "compte*\nSur « Rejoindre l'équipe », saisissez le code d'invitation. Sur « Connexion collaborateur », "
      "utilisez votre identifiant *awa*, votre mot de passe et votre PIN personnel à six chiffres.\n\nSi votre "
      "invitation a expiré, demandez-en une nouvelle à Mme Kouassi.";
  // The last argument is the local offset in minutes: expiry at 08:30 UTC plus 60 gives the 09:30
  // shown in the message. The empty network name is replaced by a general phrase about the team's
  // Wi-Fi.
  EXPECT_EQ(messageInvitation("ORVANE Natavia", inv, "", "Mme Kouassi", 60), attendu);
  EXPECT_NE(messageInvitation("ORVANE Natavia", inv, "Wi-Fi Équipe", "X", 0)
                .find("Connectez votre appareil à Wi-Fi Équipe. L'appareil"),
            std::string::npos);
}

TEST(Collaborateurs, ControlesDuFormulaire) {
  const json comptes = json::array({{{"identifiant", "Maman"}, {"role", "proprietaire"}}, {{"identifiant", "awa"}}});
  const std::string saisie = kMessageSaisieCollaborateur;
  struct Cas {
    SaisieCollaborateur s;
    std::string message;
  };
  // The password needs six characters: "court" has five and is refused, while six accented letters
  // pass. The PIN takes exactly six digits in the accepted cases, and a letter in it is refused.
  // An identifiant already taken is found whatever its case or outer spaces, so "MAMAN" collides
  // with "Maman" and " Awa " with "awa".
  const Cas cas[] = {
      {{"Bob Kaba", "bob", "secret", "123456", "operateur", ""}, ""},
      {{"  ", "bob", "secret", "123456", "operateur", ""}, saisie},
      {{"Bob", " ", "secret", "123456", "operateur", ""}, saisie},
      {{"Bob", "bob", "court", "123456", "operateur", ""}, saisie},
      {{"Bob", "bob", "éééééé", "123456", "operateur", ""}, ""},
      {{"Bob", "bob", "secret", "12345", "operateur", ""}, saisie},
      {{"Bob", "bob", "secret", "12345a", "operateur", ""}, saisie},
      {{"Bob", "MAMAN", "secret", "123456", "operateur", ""}, kMessageIdentifiantExistant},
      {{"Bob", " Awa ", "secret", "123456", "lecteur", ""}, kMessageIdentifiantExistant},
      {{"Bob", "bob", "secret", "123456", "proprietaire", ""},
       "Rôle de collaborateur inconnu : choisissez Gestionnaire, Opérateur ou Lecteur."},
  };
  for (const auto& c : cas) EXPECT_EQ(controlerCollaborateur(c.s, comptes).message, c.message) << c.s.identifiant;
  const auto ok =
      controlerCollaborateur({" Bob Kaba ", " BoB ", "secret", "123456", "gestionnaire", " +242 06 "}, comptes);
  // The checked entry comes back ready to store: the identifiant is trimmed and put in lower case,
  // whereas the full name is only trimmed and keeps its capitals.
  EXPECT_EQ(ok.normalisee.identifiant, "bob");
  EXPECT_EQ(ok.normalisee.nomComplet, "Bob Kaba");
  EXPECT_EQ(ok.normalisee.telephoneWhatsapp, "+242 06");
}

TEST(Collaborateurs, LignesDuTableauDesComptes) {
  const json comptes =
      json::array({{{"identifiant", "maman"}, {"role", "proprietaire"}, {"actif", true}},
                   {{"identifiant", "awa"}, {"role", "operateur"}, {"actif", true}, {"premier_acces", true}},
                   {{"identifiant", "bob"}, {"role", "x"}, {"actif", false}, {"premier_acces", false}}});
  const json lignes = lignesComptes(comptes);
  // The owner's row offers no action, so the owner cannot be revoked from this table. For the
  // others the choice follows actif: invite or revoke when active, reactivate when not.
  EXPECT_EQ(lignes[0]["actions"], json::array());
  EXPECT_EQ(lignes[0]["premierAcces"]["texte"], "—");
  EXPECT_EQ(lignes[1]["actions"], json({"inviter", "revoquer"}));
  EXPECT_EQ(lignes[1]["premierAcces"]["texte"], "À personnaliser");
  EXPECT_EQ(lignes[1]["role"], "Opérateur");
  EXPECT_EQ(lignes[2]["actions"], json({"reactiver"}));
  EXPECT_EQ(lignes[2]["statut"]["texte"], "Révoqué");
  EXPECT_EQ(lignes[2]["premierAcces"]["texte"], "Personnalisé");
  // The unknown role "x" is displayed as Lecteur rather than raising an error.
  EXPECT_EQ(lignes[2]["role"], "Lecteur");
}

// Premier tableau trouvé dans le contenu composé, en profondeur.
const json* premierTableau(const json& blocs) {
  // Blocks must be objects, since value() throws on another kind of JSON value. The pointer
  // returned leads into the document passed in, so that document must outlive it; null means that
  // no table was found.
  for (const auto& bloc : blocs) {
    if (bloc.value("genre", "") == "tableau") return &bloc;
    for (const char* cle : {"contenu", "avec", "sans"})
      if (bloc.contains(cle))
        if (const json* t = premierTableau(bloc[cle])) return t;
    // Columns are not blocks themselves: each one holds its own list under "contenu", so the
    // search goes down into that list. The key must be there, because reading a missing key of a
    // const json is not allowed.
    if (bloc.contains("colonnes"))
      for (const auto& colonne : bloc["colonnes"])
        if (const json* t = premierTableau(colonne["contenu"])) return t;
  }
  return nullptr;
}

// Le rapport d'équipe passe par la composition des documents A4 : un tableau des comptes,
// le titre, et l'état du serveur en sous-titre.
TEST(RapportEquipe, ComptesEtEtatDuServeurJusquAuDocumentCompose) {
  const json comptes = json::array(
      {{{"id", "p"}, {"identifiant", "maman"}, {"nom_complet", "Maman K."}, {"role", "proprietaire"}, {"actif", true}},
       {{"id", "c1"},
        {"identifiant", "awa"},
        {"nom_complet", "Awa Diallo"},
        {"role", "operateur"},
        {"actif", false},
        {"premier_acces", true}}});
  struct Cas {
    json etatWifi;
    const char* sousTitre;
  };
  // A null state is treated like a stopped server, so the report can still be made when no Wi-Fi
  // state is known.
  const Cas cas[] = {
      {{{"actif", true}, {"url_base", "http://192.168.1.20:47820"}}, "Serveur Wi-Fi actif : http://192.168.1.20:47820"},
      {{{"actif", false}, {"url_base", ""}}, "Serveur Wi-Fi local arrêté"},
      {nullptr, "Serveur Wi-Fi local arrêté"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.sousTitre);
    const json options = natavia::noyau::appel("rapport_equipe", {{"comptes", comptes},
                                                                  {"etatWifi", c.etatWifi},
                                                                  {"structure", json::object()},
                                                                  {"date", "30/11/2026"}})["resultat"];
    EXPECT_EQ(options["sousTitre"], c.sousTitre);
    EXPECT_EQ(options["orientation"], "portrait");
    EXPECT_EQ(options["nomFichierBase"], "Equipe-WiFi-nva");
    EXPECT_EQ(options["lignes"], json::array({{"maman", "Maman K.", "Propriétaire", "—", "Actif"},
                                              {"awa", "Awa Diallo", "Opérateur", "À personnaliser", "Révoqué"}}));
    const json definition = natavia::noyau::appel("definition_pdf", {{"options", options}})["resultat"];
    EXPECT_EQ(definition["titre"], "État des accès d'équipe & partage Wi-Fi local");
    // The definition is kept in a named variable because tableau points inside it. ASSERT_NE then
    // stops the test before a null pointer is read.
    const json* tableau = premierTableau(definition["contenu"]);
    ASSERT_NE(tableau, nullptr);
    ASSERT_EQ((*tableau)["entete"]["cellules"].size(), 5u);
    EXPECT_EQ((*tableau)["entete"]["cellules"][2]["texte"], "Rôle");
    ASSERT_EQ((*tableau)["lignes"].size(), 2u);
    EXPECT_EQ((*tableau)["lignes"][1]["cellules"][4]["texte"], "Révoqué");
  }
  // Paysage demandé dans le visualiseur : la page suit.
  const json paysage = natavia::noyau::appel("rapport_equipe", {{"comptes", comptes}, {"orientation", "landscape"}});
  EXPECT_EQ(paysage["resultat"]["orientation"], "landscape");
  const json page = natavia::noyau::appel("definition_pdf", {{"options", paysage["resultat"]}})["resultat"]["page"];
  EXPECT_GT(page["largeur"].get<double>(), page["hauteur"].get<double>());
}

}  // namespace
