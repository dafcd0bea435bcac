// Certificat de module et diplôme de fin de formation, délivrés au nom de l'éditeur :
// description du document (OptionsDocument portant `modeOfficielOrvane`), page PDF à
// mise en page fixe, page d'impression, bloc de l'aperçu et nom du fichier.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "core/documents/definition_pdf.h"

namespace natavia::documents {

// Données du titre : {typeTitre: certificat|diplome, apprenant, moduleNom, note, dateReussite,
// dateDelivrance, reference, orientation?} -> OptionsDocument ; logo, signature et cachet sont
// toujours ceux de l'éditeur.
nlohmann::json optionsTitre(const nlohmann::json& titre);

bool estTitreOfficiel(const nlohmann::json& options);

DefinitionPdf definitionTitrePdf(const nlohmann::json& options);
std::string pageImpressionTitre(const nlohmann::json& options);
// En-tête, bloc « Décerné à », signature et pied de l'aperçu du visualiseur.
nlohmann::json apercuTitre(const nlohmann::json& options);

// "Certificat-ORVANE-<reference>.pdf" ou "Diplome-ORVANE-<reference>.pdf".
std::string nomFichierTitre(const std::string& typeTitre, const std::string& reference);

}  // namespace natavia::documents
