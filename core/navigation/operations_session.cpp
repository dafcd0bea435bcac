// Opérations des écrans de session (initialisation, verrouillage, veille) et du
// tableau de bord.
#include "core/navigation/operations_session.h"

#include <algorithm>

#include "core/api/arguments.h"
#include "core/api/operations.h"
#include "core/navigation/accueil.h"
#include "core/navigation/inactivite.h"
#include "core/navigation/installation.h"
#include "core/navigation/verrouillage.h"

namespace natavia::navigation {

using json = nlohmann::json;
namespace arg = noyau::arguments;

namespace {

json opChoixCompte(const json& a) {
  const ChoixCompte choix = choixCompte(arg::membre(a, "comptes"));
  json candidats = json::array();
  for (const auto& c : choix.candidats) candidats.push_back({{"identifiant", c.identifiant}, {"libelle", c.libelle}});
  return {
      {"candidats", std::move(candidats)}, {"liste", choix.liste}, {"identifiantInitial", choix.identifiantInitial}};
}

json opFiltrerPin(const json& a) { return filtrerPin(arg::texte(a, "saisie")); }

json opLigneEtatPin(const json& a) {
  // Borné avant conversion : un nombre démesuré ne doit pas déborder.
  const double chiffres = std::clamp(arg::nombre(a, "chiffres"), 0.0, static_cast<double>(kChiffresPin));
  return ligneEtatPin(arg::booleen(a, "verification"), arg::booleen(a, "erreur"), static_cast<std::size_t>(chiffres));
}

json opControlerDeverrouillage(const json& a) {
  const ControleSaisie controle =
      controlerSaisie(arg::membre(a, "comptes"), arg::texte(a, "identifiant"), arg::texte(a, "pin"));
  if (!controle.message.empty()) return {{"ok", false}, {"message", controle.message}};
  return {{"ok", true}, {"compte", controle.compte}};
}

json opTextesSession(const json&) {
  return {{"raisonManuelle", kRaisonVerrouillageManuel}, {"titreSansRaison", kTitreVerrouillageSansRaison}};
}

json opReglesVeille(const json& a) {
  const ReglesInactivite r = reglesInactivite(arg::booleen(a, "secondaire"));
  return {{"periodeMs", kPeriodeVeilleMs},
          {"limiteMs", r.limiteMs},
          {"messageInactivite", r.messageInactivite},
          {"messageArrierePlan", r.messageArrierePlan}};
}

json opControlerVeille(const json& a) {
  const std::string genre = arg::texte(a, "controle", "minuterie");
  if (genre != "minuterie" && genre != "premier_plan")
    throw Echec{Genre::ArgumentInvalide,
                "Contrôle de veille inconnu : « " + genre + " » (minuterie ou premier_plan attendu)."};
  const auto raison = controlerVeille(arg::booleen(a, "secondaire"),
                                      genre == "minuterie" ? ControleVeille::minuterie : ControleVeille::premierPlan,
                                      arg::instant(a, "maintenant"), arg::instant(a, "reference"));
  if (!raison) return {{"expire", false}};
  return {{"expire", true}, {"raison", *raison}};
}

// The storage key goes out with the values, so the caller does not need its own copy of it.
json opInstallationInitiale(const json&) {
  return {{"valeurs", valeursInitialesInstallation()}, {"cleBrouillon", kCleBrouillonInstallation}};
}

json opLireBrouillonInstallation(const json& a) { return lireBrouillonInstallation(arg::texte(a, "texte")); }

json opBrouillonInstallation(const json& a) { return brouillonInstallation(arg::membre(a, "valeurs")); }

// The form fields are read at the top level of the arguments, not under a member of their own. A
// refused form returns only its message, never a partly built structure, and the PIN does not
// appear in the reply.
json opValiderInstallation(const json& a) {
  const Installation i = validerInstallation(a);
  if (!i.erreur.empty()) return {{"ok", false}, {"erreur", i.erreur}};
  return {{"ok", true}, {"identifiant", i.identifiant}, {"structure", i.structure}};
}

json opTableauDeBord(const json& a) {
  ContexteAccueil c;
  c.structure = arg::membre(a, "structure");
  c.compte = arg::membre(a, "compte");
  c.compteurs = arg::membre(a, "compteurs");
  c.secondaire = arg::booleen(a, "secondaire");
  c.enLigne = arg::booleen(a, "enLigne", true);
  return tableauDeBord(c);
}

}  // namespace

// Opérations de la session, de la veille, de l'installation et du tableau de bord, réunies aux
// autres par core/api/operations.cpp (lecture des arguments et refus communs décrits là).
//
// | Opération          | Arguments | Résultat                                               |
// |--------------------|-----------|--------------------------------------------------------|
// | choix_compte       | {comptes} | {candidats:[{identifiant, libelle}], liste, identifiantInitial} |
// | filtrer_pin        | {saisie}  | les six premiers chiffres de la saisie               |
// | ligne_etat_pin     | {verification, erreur, chiffres} | ligne d'état sous les six points       |
// | controler_deverrouillage | {comptes, identifiant, pin} | {ok, message} ou {ok:true, compte} (contrôles d'avant la dérivation) |
// | textes_session     | —         | {raisonManuelle, titreSansRaison}                    |
// | regles_veille      | {secondaire?} | {periodeMs, limiteMs, messageInactivite, messageArrierePlan} |
// | controler_veille   | {secondaire?, controle: minuterie|premier_plan, maintenant, reference} | {expire, raison?} |
// | installation_initiale | —      | {valeurs, cleBrouillon}                               |
// | lire_brouillon_installation | {texte} | valeurs du formulaire reprises du brouillon      |
// | brouillon_installation | {valeurs} | texte JSON du brouillon, sans le PIN               |
// | valider_installation | {identifiant, pin, paysCode, nomOrganisme, villeSignature, signataireNom, signataireFonction} | {ok:false, erreur} ou {ok:true, identifiant, structure} |
// | tableau_de_bord    | {structure, compte, compteurs, secondaire?, enLigne?} | {titre, nomComplet, puces, total, afficherExemples, indicateurs, accesRapide} |
const noyau::TableOperations& operationsSession() {
  static const noyau::TableOperations table = {
      {"choix_compte", opChoixCompte},
      {"filtrer_pin", opFiltrerPin},
      {"ligne_etat_pin", opLigneEtatPin},
      {"controler_deverrouillage", opControlerDeverrouillage},
      {"textes_session", opTextesSession},
      {"regles_veille", opReglesVeille},
      {"controler_veille", opControlerVeille},
      {"installation_initiale", opInstallationInitiale},
      {"lire_brouillon_installation", opLireBrouillonInstallation},
      {"brouillon_installation", opBrouillonInstallation},
      {"valider_installation", opValiderInstallation},
      {"tableau_de_bord", opTableauDeBord},
  };
  return table;
}

}  // namespace natavia::navigation
