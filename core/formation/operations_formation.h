// Opérations du noyau de la formation, de l'aide et des mises à jour (branchées dans
// core/api/operations.cpp).
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::formation {

nlohmann::json opEcranFormation(const nlohmann::json& arguments);
nlohmann::json opQuizModule(const nlohmann::json& arguments);
nlohmann::json opQuestionsModule(const nlohmann::json& arguments);
// The caller must store the returned fiche itself when complete is true.
nlohmann::json opCorrigerEvaluation(const nlohmann::json& arguments);
// The argument is ignored, but it keeps the signature shared by the operations declared here.
nlohmann::json opMagasinEntrainement(const nlohmann::json& arguments);
// Throws Echec when the record has no id, when no operation identifier can be found, or when the
// stored record refuses the write.
nlohmann::json opFicheEntrainement(const nlohmann::json& arguments);
nlohmann::json opDocumentEvaluation(const nlohmann::json& arguments);
// Throws Echec unless "titre" is an object.
nlohmann::json opOptionsTitre(const nlohmann::json& arguments);
nlohmann::json opEcranAide(const nlohmann::json& arguments);
nlohmann::json opDocumentGuide(const nlohmann::json& arguments);
nlohmann::json opComparerVersions(const nlohmann::json& arguments);
nlohmann::json opAdressesManifeste(const nlohmann::json& arguments);
// Expects the HTTP response already fetched: status, body and error, plus maintenantMs. "cause" is
// present only when no manifest could be read.
nlohmann::json opLireManifeste(const nlohmann::json& arguments);
// Reports a refused manifest through "valide" and "raison" in the result.
nlohmann::json opControlerManifeste(const nlohmann::json& arguments);
nlohmann::json opBilanVerification(const nlohmann::json& arguments);
nlohmann::json opPreparationInstallation(const nlohmann::json& arguments);
nlohmann::json opRappelMiseAJour(const nlohmann::json& arguments);
nlohmann::json opNouvelleVersion(const nlohmann::json& arguments);
nlohmann::json opAcquitterNouvelleVersion(const nlohmann::json& arguments);
nlohmann::json opJournalNouveautes(const nlohmann::json& arguments);
nlohmann::json opAPropos(const nlohmann::json& arguments);

}  // namespace natavia::formation
