// Opérations du noyau des mises à jour : adresses et lecture du manifeste, contrôles avant
// la signature (vérifiée par l'hôte), bilan, préparation de l'installation, rappel de
// 30 jours, accueil d'une nouvelle version, journal des nouveautés.
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::maj {

nlohmann::json opComparerVersions(const nlohmann::json& arguments);
nlohmann::json opAdressesManifeste(const nlohmann::json& arguments);
nlohmann::json opLireManifeste(const nlohmann::json& arguments);
nlohmann::json opControlerManifeste(const nlohmann::json& arguments);
nlohmann::json opBilanVerification(const nlohmann::json& arguments);
nlohmann::json opPreparationInstallation(const nlohmann::json& arguments);
nlohmann::json opRappelMiseAJour(const nlohmann::json& arguments);
nlohmann::json opNouvelleVersion(const nlohmann::json& arguments);
nlohmann::json opAcquitterNouvelleVersion(const nlohmann::json& arguments);
nlohmann::json opJournalNouveautes(const nlohmann::json& arguments);

}  // namespace natavia::maj
