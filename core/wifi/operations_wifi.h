// Opérations du noyau pour l'appareil secondaire (table : core/api/operations.cpp).
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::wifi {

nlohmann::json opConstantesWifi(const nlohmann::json& a);
nlohmann::json opLibelleAppareil(const nlohmann::json& a);
nlohmann::json opControleCode(const nlohmann::json& a);
nlohmann::json opControleConnexion(const nlohmann::json& a);
nlohmann::json opRequeteMutation(const nlohmann::json& a);
nlohmann::json opSurcoucheFile(const nlohmann::json& a);
nlohmann::json opChangementsRecus(const nlohmann::json& a);
nlohmann::json opFileAvecRequete(const nlohmann::json& a);
nlohmann::json opProchaineRequete(const nlohmann::json& a);
nlohmann::json opFileSansRequete(const nlohmann::json& a);
nlohmann::json opFicheLocale(const nlohmann::json& a);
nlohmann::json opFileTranchee(const nlohmann::json& a);
nlohmann::json opAttenteFile(const nlohmann::json& a);
nlohmann::json opBandeau(const nlohmann::json& a);
nlohmann::json opReponseMutation(const nlohmann::json& a);
nlohmann::json opReponseInstantane(const nlohmann::json& a);
nlohmann::json opIssueChangement(const nlohmann::json& a);

}  // namespace natavia::wifi
