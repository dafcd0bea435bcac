#include "core/wifi/operations_wifi.h"

#include "core/api/arguments.h"
#include "core/echec/echec.h"
#include "core/fiches/fiche.h"
#include "core/lecture/membres.h"
#include "core/temps/instants.h"
#include "core/wifi/client.h"

namespace natavia::wifi {

using namespace noyau::arguments;

json opConstantesWifi(const json&) {
  return {{"cleFile", kCleFileHorsLigne}, {"cleJeton", kCleJetonSecondaire}, {"periodeMs", kPeriodeRafraichissementMs}};
}

json opLibelleAppareil(const json& a) { return libelleAppareil(texte(a, "userAgent")); }

json opControleCode(const json& a) {
  const std::string message = controleCode(texte(a, "code"));
  return {{"valide", message.empty()}, {"message", message}};
}

json opControleConnexion(const json& a) { return controleConnexion(a); }

// {type, table, record | id, baseVersion?, opUuid (neuf, tiré par la page), maintenant}
json opRequeteMutation(const json& a) {
  const std::string type = texte(a, "type");
  if (type != "upsert" && type != "delete")
    throw Echec{Genre::ArgumentInvalide, "Type de mutation inconnu : « " + type + " » (upsert ou delete attendu)."};
  const std::string maintenant = temps::isoDepuisMs(instant(a, "maintenant"));
  json requete = {{"type", type}, {"table", texte(a, "table")}, {"cree_le", maintenant}};
  std::string op = texte(a, "opUuid");
  if (type == "upsert") {
    json fiche = membre(a, "record");
    if (!fiche.is_object()) throw Echec{Genre::ArgumentInvalide, "Argument « record » : objet attendu."};
    const std::string propre = lecture::texteDe(fiche, "op_uuid");
    if (!propre.empty()) op = propre;
    const auto base = entier(a, "baseVersion");
    // La fiche telle que l'appareil maître la gardera, tamponnée par la même règle : la
    // file et le dialogue de conflit montrent ainsi la version envoyée.
    json depart = nullptr;
    if (base) {
      depart = fiche;
      depart["version_enregistrement"] = *base;
    }
    requete["record"] =
        fiches::construireFiche(depart, fiche, lecture::texteDe(fiche, "id"), op, maintenant, false, base);
    if (base) requete["base_version"] = *base;
  } else {
    requete["id"] = texte(a, "id");
  }
  requete["op_uuid"] = op;
  return requete;
}

json opSurcoucheFile(const json& a) { return surcoucheFile(membre(a, "file"), texte(a, "identifiant")); }

json opChangementsRecus(const json& a) { return changementsRecus(a); }

json opFileAvecRequete(const json& a) {
  return fileAvecRequete(membre(a, "file"), membre(a, "requete"), membre(a, "compte"));
}

json opProchaineRequete(const json& a) {
  return prochaineRequete(membre(a, "file"), texte(a, "identifiant"), membre(a, "enConflit"));
}

json opFileSansRequete(const json& a) { return fileSansRequete(membre(a, "file"), texte(a, "opUuid")); }

json opFicheLocale(const json& a) {
  return ficheLocale(membre(a, "file"), texte(a, "table"), texte(a, "id"), texte(a, "identifiant"),
                     membre(a, "defaut"));
}

json opFileTranchee(const json& a) {
  return fileTranchee(membre(a, "file"), texte(a, "table"), texte(a, "id"), membre(a, "compte"), membre(a, "forcee"));
}

json opAttenteFile(const json& a) { return attenteFile(membre(a, "file"), texte(a, "identifiant")); }

json opBandeau(const json& a) {
  const double attente = nombre(a, "enAttente");
  return bandeau(booleen(a, "enLigne", true), texte(a, "nomComplet"), texte(a, "role"),
                 attente > 0 ? static_cast<std::size_t>(attente) : 0);
}

json opReponseMutation(const json& a) {
  return lireReponseMutation(static_cast<int>(nombre(a, "statut")), membre(a, "corps"));
}

json opReponseInstantane(const json& a) {
  return lireReponseInstantane(static_cast<int>(nombre(a, "statut")), membre(a, "corps"));
}

json opIssueChangement(const json& a) { return issueChangement(membre(a, "reponse"), membre(a, "requete")); }

}  // namespace natavia::wifi
