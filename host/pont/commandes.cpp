// Table des commandes du pont hôte (fenêtre et mode navigateur).
//
// Droit : « — » aucun ; « magasin » le magasin ouvert ; « connecté » un compte connecté et actif ;
// un nom d'action (core/equipe/roles.h) : un compte connecté dont le rôle permet cette action.
//
// | Commande                  | Droit        | Arguments                                                           | Résultat                          | Erreurs                                                                                   |
// |---------------------------|--------------|---------------------------------------------------------------------|-----------------------------------|-------------------------------------------------------------------------------------------|
// | enregistrer_fichier_local | —            | dossierApp texte, nomFichier texte, contenuBase64 texte, ouvrirApres booléen | chemin complet du fichier  | "Caractère base64 invalide" ; "Création dossier impossible : <e>" ; "Écriture fichier impossible : <e>" |
// | generer_pdf               | —            | options objet (OptionsDocument)                                     | le PDF en Base64 standard         | "Erreur interne de la commande « generer_pdf » : <cause>" (mémoire)                       |
// | enregistrer_pdf           | —            | options objet, nomFichier texte (".pdf" ajouté s'il manque), ouvrirApres booléen | chemin complet sous <documents>/ORVANE Natavia/ | "Création dossier impossible : <e>" ; "Écriture fichier impossible : <e>" (rien de laissé à moitié écrit) |
// | ouvrir_url_externe        | —            | url texte                                                           | rien                              | refus hors liste autorisée ; "Ouverture externe impossible : <e>"                         |
// | etat_serveur_wifi         | —            | —                                                                   | état du partage Wi-Fi {actif, ip, port, url_base, sessions, revision, changements} ; `changements` croît à chaque relevé qui a changé le magasin (la page recharge alors son écran) | aucune |
// | demarrer_serveur_wifi     | gerer_equipe | port entier 0–65535 (0 : 47820), snapshotJson texte ou null (absent : instantané du magasin) | état du partage + message ; journal DEMARRAGE_WIFI_LOCAL | "Impossible d'ouvrir le port Wi-Fi local : <e>" |
// | arreter_serveur_wifi      | gerer_equipe | —                                                                   | {message} ; journal ARRET_WIFI_LOCAL | aucune                                                             |
// | maj_snapshot_wifi         | gerer_equipe | snapshotJson texte                                                  | {ok:true, revision}               | "Snapshot JSON invalide : <e>"                                                            |
// | revoquer_session_wifi     | gerer_equipe | token texte                                                         | {message} ; journal REVOCATION_APPAREIL_WIFI | aucune                                                         |
// | lire_equipe               | gerer_equipe | —                                                                   | {comptes (vues publiques), invitations, etatWifi} | aucune                                                  |
// | creer_collaborateur       | gerer_equipe | nomComplet, identifiant, motDePasse, pin, role, telephoneWhatsapp, base textes | {message, compte, invitation, invitations} ; journal AJOUT_COLLABORATEUR | messages du formulaire ; "Cet identifiant existe déjà sur cet appareil." |
// | inviter_collaborateur     | gerer_equipe | id texte, base texte                                                | {message, invitation, invitations} | collaborateur inactif                                                                    |
// | basculer_collaborateur    | gerer_equipe | id texte                                                            | {message, compte} ; journal REVOCATION_COLLAB ou REACTIVATION_COLLAB | compte introuvable                                   |
// | valider_invitation        | gerer_equipe | code texte                                                          | {message, invitations} ; journal INVITATION_VALIDEE | messages de la vérification du code                           |
// | etat_demarrage            | magasin      | —                                                                   | {comptes (vues publiques), compteCourant ou null, verrouille, raison, structure fusionnée, invitations, compteurs} | échec du magasin |
// | creer_proprietaire        | magasin      | identifiant texte, pin texte, structure objet                       | vue publique du Propriétaire ; ouvre la session | messages du formulaire d'initialisation ; Propriétaire déjà créé |
// | deverrouiller             | magasin      | identifiant texte, pin texte                                        | vue publique du compte ; ouvre la session | messages de l'écran de verrouillage ("Code PIN incorrect. Veuillez réessayer." …) |
// | verrouiller               | —            | —                                                                   | rien ; ferme la session (la page montre sa raison ; un rechargement repart du démarrage) | aucune |
// | enregistrer_fiche         | enregistrer  | table texte, fiche objet, formation booléen                         | la fiche telle que stockée        | table inconnue                                                                            |
// | supprimer_fiches          | supprimer    | table texte, ids liste de textes                                    | nombre d'ids donnés               | "Argument « ids » de la commande « supprimer_fiches » : liste de textes attendue."        |
// | generer_exemples          | enregistrer  | —                                                                   | nombre de fiches créées           | échec du magasin                                                                          |
// | effacer_exemples          | supprimer    | —                                                                   | nombre de fiches effacées         | échec du magasin                                                                          |
// | lire_table                | connecté     | table texte (table de module ou "formation")                        | toutes les fiches de la table     | "Table inconnue : « <table> »."                                                           |
// | importer_csv              | importer_csv | moduleId texte, texte texte (fichier CSV), formation booléen, maintenant {ms, annee, mois, jour} | {importees, refus:[{ligne, message}], message "<n> ligne(s) importée(s) depuis le fichier CSV." et lignes refusées} | messages de lecture du CSV ; "Module inconnu : « <id> »." |
// | vue_registre              | connecté     | moduleId texte, formation booléen, demande objet {recherche, filtre, tri:{colonne, sens}, compact, fenetre:{debut, nombre}, alignement?, devise?} | vue de la liste (opération vue_liste du noyau sur le registre tenu près du magasin ; peutEcrire pris du rôle), chaque ligne avec sa `fiche` | "Module inconnu : « <id> »." ; arguments de la demande refusés par le noyau |
// | ids_registre              | connecté     | moduleId texte, formation booléen, demande objet {recherche, filtre, tri} | ids des fiches montrées, dans l'ordre de la liste | mêmes refus |
// | fiches_registre           | connecté     | moduleId texte, ids liste de textes                                 | les fiches de ces ids (celles qui existent), dans leur ordre | "Module inconnu : « <id> »." ; "Argument « ids » de la commande « fiches_registre » : liste de textes attendue." |
// | activite_mensuelle        | connecté     | fin texte "AAAA-MM", nombreMois entier (1–36, 12 sans lui), jour entier (1–31, facultatif) | activité des mois jusqu'à `fin` (opération activite_mensuelle du noyau sur les fiches du magasin, lues dans un seul instantané) | "Mois attendu au format AAAA-MM (fin) : « <fin> »." ; nombre de mois ou jour hors limites |
// | compter_fiches            | magasin      | —                                                                   | fiches hors formation par id de module | échec du magasin                                                                     |
// | lire_tombstones           | connecté     | —                                                                   | liste des tombstones              | échec du magasin                                                                          |
// | lire_structure            | magasin      | —                                                                   | identité de l'organisation fusionnée sur les défauts | échec du magasin                                                       |
// | enregistrer_structure     | modifier_parametres | structure objet                                              | identité enregistrée, fusionnée sur les défauts ; MAJ_PARAMETRES journalisé dans la même transaction | échec du magasin (rien d'écrit) |
// | verifier_journal          | consulter_journal | —                                                              | {intact, total, anomalieIndex si rompu, attendues si le compte diffère de la tête, message} | échec du magasin |
// | lire_journal_recent       | consulter_journal | limite entier ≥ 0                                              | entrées les plus récentes d'abord | "Argument « limite » de la commande « lire_journal_recent » : entier positif attendu."   |
// | tete_journal              | consulter_journal | —                                                              | {total, hash} : tête gardée par le magasin | échec du magasin                                                                 |
// | exporter_sauvegarde       | modifier_parametres | phrase texte (≥ 6 unités UTF-16), structure objet (identité en mémoire) | {enregistre, chemin?, message} : fichier "nva-sauvegarde-<ms>.orvane.json" écrit, ou message de l'échec d'écriture | "La phrase secrète doit contenir au moins 6 caractères." ; "Échec de la sauvegarde." |
// | deposer_sauvegarde        | modifier_parametres | position entier (octets déjà reçus ; 0 recommence), contenuBase64 texte (un morceau du fichier choisi) | {recus} : le morceau ajouté au fichier à restaurer, dans le dossier de données | "Caractère base64 invalide" ; "Lecture du fichier interrompue : choisissez de nouveau la sauvegarde." ; restauration en cours |
// | examiner_sauvegarde       | modifier_parametres | phrase texte                                                  | {enCours:true} ; sur son fil, le fichier reçu lu en flux, déchiffré et contrôlé sans rien écrire ; résultat dans etat_restauration : {exporteLe, tables, lignes, fichesLocales, modifieesApres} | phrase trop courte ; "Phrase secrète incorrecte ou fichier de sauvegarde invalide." ; restauration en cours |
// | restaurer_sauvegarde      | modifier_parametres | phrase texte                                                  | {enCours:true} ; sur son fil, la même lecture écrite en une transaction ; résultat dans etat_restauration : {tablesRestaurees, lignesRestaurees, structure ou null, message} ; tout ou rien, fichier reçu effacé | mêmes refus |
// | etat_restauration         | —            | —                                                                   | {phase: examen|restauration, enCours, lus, total (octets du fichier), fin?: enveloppe du résultat} | aucune |
// | abandonner_restauration   | modifier_parametres | —                                                             | rien ; le fichier reçu est effacé | restauration en cours                                                                     |
// | exporter_paquet_sync      | gerer_equipe | —                                                                   | {enregistre, chemin?, message} : fichier "sync-nva-<ms>.json" | échec du magasin                                                       |
// | importer_paquet_sync      | gerer_equipe | contenu texte (le fichier)                                          | {ajoutes, remplaces, supprimes, conflits (liste), message} ; une seule transaction | "Fichier de synchronisation invalide." (suivi de la raison quand le paquet est mal formé) |
// | regler_conflit            | gerer_equipe | conflit objet {table, id, local, distant, source}, choix "local" ou "distant" | {fiche écrite, message}     | "Conflit illisible : aucune version n'a été écrite."                                      |
// | lire_preferences          | magasin      | —                                                                   | carte clé → texte                 | échec du magasin                                                                          |
// | ecrire_preference         | magasin      | cle texte, valeur texte ou null (null : supprime)                   | rien                              | échec du magasin                                                                          |
// | evaluer_module            | connecté     | moduleId texte, reponses liste (indice de l'option par question), maintenant {ms, annee, mois, jour} | {complete, bonnes, note, message} ; meilleure note gardée dans `formation` pour l'apprenant de la session (nom complet) | "Module inconnu : « <id> »." ; instant invalide |
// | compter_fiches_formation  | connecté     | —                                                                   | fiches d'entraînement par id de module | échec du magasin                                                                     |
// | configuration_maj         | —            | —                                                                   | {site, nombreCles}                | aucune                                                                                    |
// | verifier_manifeste_maj_http | —          | url texte (https://[www.]<site>/wp-json/orvane/v2/update/manifest… ou /index.php?rest_route=/orvane/v2/update/manifest…) | {status, body, error} : statut HTTP (0 sans réponse), corps ≤ 64 Ko | "Destination manifeste non autorisée (UNI-33)." |
// | controler_manifeste_maj   | —            | manifeste objet                                                     | {valide, raison} ; l'empreinte d'un manifeste valide est retenue pour le téléchargement | aucune (la raison dit le refus) |
// | sauvegarde_preventive_maj | modifier_parametres | —                                                             | {ok, totalFiches, horodatageIso} ; meta sauvegarde_preventive_avant_maj, journal SAUVEGARDE_PREVENTIVE_MAJ | échec du magasin |
// | telecharger_et_lancer_maj_exe | modifier_parametres | url texte (https://[www.]<site>/…), nomFichier texte, sha256Attendu texte | {ok, lance, path, sha256, message} ; sous Linux rien n'est lancé (lance faux) ; journal INSTALLATION_MAJ_VERIFIEE une fois lancé | "Destination de téléchargement non autorisée (UNI-33)." ; "Empreinte SHA-256 attendue invalide." ; "Empreinte absente de tout manifeste vérifié : téléchargement refusé." ; "Téléchargement interrompu. Appuyez sur Réessayer." ; "Installeur invalide supprimé automatiquement. Vos données sont intactes." ; "Contrôle SHA-256 refusé : fichier supprimé automatiquement. Vos données sont intactes." ; "Ouverture de l'installeur impossible : <e>" |
//
// Erreurs du pont lui-même, dans l'ordre où il vérifie : "Commande inconnue : « <nom> »." ;
// "Argument « <nom> » manquant pour la commande « <commande> »." ;
// "Argument « <nom> » de la commande « <commande> » : <type> attendu." ; puis le droit :
// "Magasin local indisponible : base de données non ouverte." (tout droit sauf « — ») ;
// "Session verrouillée : déverrouillez l'application avec votre code PIN." (connecté : aucune
// session, ou son compte absent ou révoqué) ; le refus du rôle pour l'action (core/equipe/roles.cpp :
// "Rôle Lecteur : enregistrement refusé (lecture seule).", "Votre rôle ne permet pas la suppression
// d'enregistrements.", "Rôle Lecteur : import CSV refusé.", "Votre rôle ne permet pas de consulter le
// journal d'audit.", "Votre rôle ne permet pas de gérer l'équipe.", "Votre rôle ne permet pas de
// modifier les paramètres."). Une commande refusée n'a aucun effet.
// `base` est l'origine de la page, remplacée par l'adresse du serveur quand le partage est actif.
//
// Enveloppe d'échec : {ok:false, erreur, genre, cause?} (genres : core/echec/echec.h).
// argument_invalide : argument manquant ou mal typé, base64 invalide, adresse hors liste ;
// introuvable : commande, table ou identifiant inconnus ; verrouille : session verrouillée ;
// refus_role : refus du rôle, compte révoqué ; identification_refusee : code PIN incorrect ;
// conflit : Propriétaire déjà créé, base d'une version plus récente ; magasin et disque : échec
// du stockage local ou d'un fichier ; interne : exception, source aléatoire indisponible.
// La cause (texte technique) est aussi écrite sur la sortie d'erreur du processus.
#include "host/pont/commandes.h"

#include <iostream>

#include "core/lecture/membres.h"
#include "host/commandes_donnees/commandes_donnees.h"
#include "host/commandes_equipe/commandes_equipe.h"
#include "host/contexte.h"
#include "host/documents/commandes_pdf.h"
#include "host/fichiers/enregistrement.h"
#include "host/fichiers/liens.h"
#include "host/mises_a_jour/commandes_maj.h"
#include "store/comptes/comptes.h"

namespace natavia::hote {

namespace {

Reponse enregistrerFichierLocal(Contexte& contexte, const json& a, const Utilisateur&) {
  auto chemin = enregistrerFichier(contexte.dossiers.documents, a.at("dossierApp").get<std::string>(),
                                   a.at("nomFichier").get<std::string>(), a.at("contenuBase64").get<std::string>(),
                                   a.at("ouvrirApres").get<bool>());
  if (!chemin) return chemin.echec();
  return json(texteUtf8(*chemin));
}

Reponse ouvrirUrlExterne(Contexte&, const json& a, const Utilisateur&) {
  if (auto ouverture = ouvrirAdresseExterne(a.at("url").get<std::string>()); !ouverture) return ouverture.echec();
  return json(nullptr);
}

const char* nomDuType(TypeArgument type) {
  switch (type) {
    case TypeArgument::Texte: return "texte";
    case TypeArgument::TexteOuNul: return "texte ou null";
    case TypeArgument::Booleen: return "booléen";
    case TypeArgument::Entier16: return "entier de 0 à 65535";
    case TypeArgument::Entier: return "entier";
    case TypeArgument::Liste: return "liste";
    case TypeArgument::Objet: return "objet";
    case TypeArgument::Valeur: return "valeur";
  }
  return "valeur";
}

bool estDuType(const json& v, TypeArgument type) {
  switch (type) {
    case TypeArgument::Texte: return v.is_string();
    case TypeArgument::TexteOuNul: return v.is_string() || v.is_null();
    case TypeArgument::Booleen: return v.is_boolean();
    case TypeArgument::Entier16: return v.is_number_unsigned() && v.get<std::uint64_t>() <= 65535;
    case TypeArgument::Entier: return v.is_number_integer();
    case TypeArgument::Liste: return v.is_array();
    case TypeArgument::Objet: return v.is_object();
    case TypeArgument::Valeur: return true;
  }
  return false;
}

// Le compte que le droit demande (vide quand il n'en demande pas), ou le refus. Sous le verrou commun.
Resultat<Utilisateur> verifierDroit(Contexte& contexte, const Droit& droit) {
  if (droit.niveau == Droit::Niveau::Libre) return Utilisateur{};
  if (!contexte.magasin) return Echec{Genre::Magasin, "Magasin local indisponible : base de données non ouverte."};
  if (droit.niveau == Droit::Niveau::Magasin) return Utilisateur{};
  auto compte = comptes::compteConnecte(*contexte.magasin, contexte.session);
  if (!compte) return compte.echec();
  if (!*compte) return Echec{Genre::Verrouille, comptes::kMessageSessionVerrouillee};
  const std::string role = lecture::texteDe(**compte, "role");
  Utilisateur u{lecture::texteDe(**compte, "identifiant"), lecture::texteDe(**compte, "nom_complet"),
                equipe::droitsDuRole(role)};
  if (droit.action) {
    if (auto refus = equipe::refusDuRole(u.droits, *droit.action)) return *refus;
  }
  return u;
}

Reponse executerSansLever(const Commande& commande, Contexte& contexte, const json& arguments) {
  try {
    // Une commande sans verrou ni droit (suivi d'une passe, attente réseau) n'attend jamais les autres.
    std::unique_lock verrou(contexte.verrouCommandes, std::defer_lock);
    if (!commande.sansVerrou || commande.droit.niveau != Droit::Niveau::Libre) verrou.lock();
    auto utilisateur = verifierDroit(contexte, commande.droit);
    if (!utilisateur) return utilisateur.echec();
    if (commande.sansVerrou && verrou.owns_lock()) verrou.unlock();
    return commande.executer(contexte, arguments, *utilisateur);
  } catch (const Echec& echec) {
    // Les lecteurs d'arguments du noyau refusent en levant l'échec à rendre.
    return echec;
  } catch (const std::exception& e) {
    return Echec{Genre::Interne, std::string("Erreur interne de la commande « ") + commande.nom + " ».", e.what()};
  }
}

}  // namespace

json enveloppe(const Reponse& reponse) {
  if (reponse) return json{{"ok", true}, {"resultat", *reponse}};
  return enveloppeEchec(reponse.echec());
}

const std::vector<Commande>& tableCommandes() {
  using T = TypeArgument;
  using A = equipe::Action;
  constexpr Droit kGererEquipe = connectePouvant(A::gererEquipe);
  constexpr Droit kParametres = connectePouvant(A::modifierParametres);
  constexpr Droit kJournal = connectePouvant(A::consulterJournal);
  static const std::vector<Commande> table = {
      {"enregistrer_fichier_local",
       {{"dossierApp", T::Texte}, {"nomFichier", T::Texte}, {"contenuBase64", T::Texte}, {"ouvrirApres", T::Booleen}},
       kLibre,
       enregistrerFichierLocal},
      {"generer_pdf", {{"options", T::Objet}}, kLibre, genererPdf},
      {"enregistrer_pdf",
       {{"options", T::Objet}, {"nomFichier", T::Texte}, {"ouvrirApres", T::Booleen}},
       kLibre,
       enregistrerPdf},
      {"ouvrir_url_externe", {{"url", T::Texte}}, kLibre, ouvrirUrlExterne},
      {"etat_serveur_wifi", {}, kLibre, etatServeurWifi},
      {"demarrer_serveur_wifi",
       {{"port", T::Entier16}, {"snapshotJson", T::TexteOuNul}},
       kGererEquipe,
       demarrerServeurWifi},
      {"arreter_serveur_wifi", {}, kGererEquipe, arreterServeurWifi},
      {"maj_snapshot_wifi", {{"snapshotJson", T::Texte}}, kGererEquipe, majSnapshotWifi},
      {"revoquer_session_wifi", {{"token", T::Texte}}, kGererEquipe, revoquerSessionWifi},
      {"lire_equipe", {}, kGererEquipe, lireEquipe},
      {"creer_collaborateur",
       {{"nomComplet", T::Texte},
        {"identifiant", T::Texte},
        {"motDePasse", T::Texte},
        {"pin", T::Texte},
        {"role", T::Texte},
        {"telephoneWhatsapp", T::Texte},
        {"base", T::Texte}},
       kGererEquipe,
       creerCollaborateur},
      {"inviter_collaborateur", {{"id", T::Texte}, {"base", T::Texte}}, kGererEquipe, inviterCollaborateur},
      {"basculer_collaborateur", {{"id", T::Texte}}, kGererEquipe, basculerCollaborateur},
      {"valider_invitation", {{"code", T::Texte}}, kGererEquipe, validerInvitation},
      {"etat_demarrage", {}, kMagasinOuvert, etatDemarrage},
      {"creer_proprietaire",
       {{"identifiant", T::Texte}, {"pin", T::Texte}, {"structure", T::Objet}},
       kMagasinOuvert,
       creerProprietaire},
      {"deverrouiller", {{"identifiant", T::Texte}, {"pin", T::Texte}}, kMagasinOuvert, deverrouiller},
      {"verrouiller", {}, kLibre, verrouiller},
      {"enregistrer_fiche",
       {{"table", T::Texte}, {"fiche", T::Objet}, {"formation", T::Booleen}},
       connectePouvant(A::enregistrer),
       enregistrerFiche},
      {"supprimer_fiches", {{"table", T::Texte}, {"ids", T::Liste}}, connectePouvant(A::supprimer), supprimerFiches},
      {"generer_exemples", {}, connectePouvant(A::enregistrer), genererExemples},
      {"effacer_exemples", {}, connectePouvant(A::supprimer), effacerExemples},
      {"lire_table", {{"table", T::Texte}}, kConnecte, lireTable},
      {"importer_csv",
       {{"moduleId", T::Texte}, {"texte", T::Texte}, {"formation", T::Booleen}, {"maintenant", T::Objet}},
       connectePouvant(A::importerCsv),
       importerCsv},
      {"vue_registre",
       {{"moduleId", T::Texte}, {"formation", T::Booleen}, {"demande", T::Objet}},
       kConnecte,
       vueRegistre},
      {"ids_registre",
       {{"moduleId", T::Texte}, {"formation", T::Booleen}, {"demande", T::Objet}},
       kConnecte,
       idsRegistre},
      {"fiches_registre", {{"moduleId", T::Texte}, {"ids", T::Liste}}, kConnecte, fichesRegistre},
      {"activite_mensuelle", {{"fin", T::Texte}}, kConnecte, activiteMensuelle},
      {"compter_fiches", {}, kMagasinOuvert, compterFiches},
      {"lire_tombstones", {}, kConnecte, lireTombstones},
      {"lire_structure", {}, kMagasinOuvert, lireStructure},
      {"enregistrer_structure", {{"structure", T::Objet}}, kParametres, enregistrerStructure},
      {"verifier_journal", {}, kJournal, verifierJournal},
      {"lire_journal_recent", {{"limite", T::Entier}}, kJournal, lireJournalRecent},
      {"tete_journal", {}, kJournal, teteJournal},
      {"exporter_sauvegarde", {{"phrase", T::Texte}, {"structure", T::Objet}}, kParametres, exporterSauvegarde},
      {"deposer_sauvegarde", {{"position", T::Entier}, {"contenuBase64", T::Texte}}, kParametres, deposerSauvegarde},
      {"examiner_sauvegarde", {{"phrase", T::Texte}}, kParametres, examinerSauvegarde},
      {"restaurer_sauvegarde", {{"phrase", T::Texte}}, kParametres, restaurerSauvegarde},
      {"etat_restauration", {}, kLibre, etatRestauration, true},
      {"abandonner_restauration", {}, kParametres, abandonnerRestauration},
      {"exporter_paquet_sync", {}, kGererEquipe, exporterPaquetSync},
      {"importer_paquet_sync", {{"contenu", T::Texte}}, kGererEquipe, importerPaquetSync},
      {"regler_conflit", {{"conflit", T::Objet}, {"choix", T::Texte}}, kGererEquipe, reglerConflit},
      {"lire_preferences", {}, kMagasinOuvert, lirePreferences},
      {"ecrire_preference", {{"cle", T::Texte}, {"valeur", T::TexteOuNul}}, kMagasinOuvert, ecrirePreference},
      {"evaluer_module",
       {{"moduleId", T::Texte}, {"reponses", T::Liste}, {"maintenant", T::Objet}},
       kConnecte,
       evaluerModule},
      {"compter_fiches_formation", {}, kConnecte, compterFichesFormation},
      {"configuration_maj", {}, kLibre, configurationMaj},
      {"verifier_manifeste_maj_http", {{"url", T::Texte}}, kLibre, verifierManifesteMajHttp, true},
      {"controler_manifeste_maj", {{"manifeste", T::Objet}}, kLibre, controlerManifesteMaj},
      {"sauvegarde_preventive_maj", {}, kParametres, sauvegardePreventiveMaj},
      {"telecharger_et_lancer_maj_exe",
       {{"url", T::Texte}, {"nomFichier", T::Texte}, {"sha256Attendu", T::Texte}},
       kParametres,
       telechargerEtLancerMajExe,
       true},
  };
  return table;
}

Reponse executerCommande(Contexte& contexte, const std::string& nom, const json& arguments) {
  for (const auto& commande : tableCommandes()) {
    if (nom != commande.nom) continue;
    const json vide = json::object();
    const json& args = arguments.is_object() ? arguments : vide;
    for (const auto& attendu : commande.arguments) {
      auto it = args.find(attendu.nom);
      if (it == args.end() && attendu.type != TypeArgument::TexteOuNul)
        return Echec{Genre::ArgumentInvalide,
                     std::string("Argument « ") + attendu.nom + " » manquant pour la commande « " + nom + " »."};
      if (it != args.end() && !estDuType(*it, attendu.type))
        return Echec{Genre::ArgumentInvalide, std::string("Argument « ") + attendu.nom + " » de la commande « " + nom +
                                                  " » : " + nomDuType(attendu.type) + " attendu."};
    }
    Reponse reponse = executerSansLever(commande, contexte, args);
    if (!reponse && !reponse.echec().cause.empty())
      std::cerr << "natavia : commande « " << nom << " » : " << reponse.echec().cause << "\n";
    return reponse;
  }
  return Echec{Genre::Introuvable, "Commande inconnue : « " + nom + " »."};
}

}  // namespace natavia::hote
