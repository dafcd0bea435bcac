// Opérations du noyau sur les rôles, l'équipe et les invitations (branchées dans
// core/api/operations.cpp).
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::equipe {

nlohmann::json opDroitsDuRole(const nlohmann::json& arguments);
nlohmann::json opLibelleRole(const nlohmann::json& arguments);
nlohmann::json opVerifierInvitation(const nlohmann::json& arguments);
nlohmann::json opMessageInvitation(const nlohmann::json& arguments);
nlohmann::json opLienInvitation(const nlohmann::json& arguments);
nlohmann::json opQrCodeSvg(const nlohmann::json& arguments);
nlohmann::json opLignesComptes(const nlohmann::json& arguments);
nlohmann::json opAppareilsConnectes(const nlohmann::json& arguments);
nlohmann::json opRapportEquipe(const nlohmann::json& arguments);

}  // namespace natavia::equipe
