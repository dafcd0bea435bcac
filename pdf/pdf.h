// Écrivain PDF de Natavia : compose les pages A4 d'un document et rend le
// fichier PDF 1.7 (polices Roboto et DejaVu Sans en sous-ensembles avec ToUnicode,
// flux Flate, images PNG/JPEG). Aucune E/S : des octets entrent, des octets sortent.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "core/documents/definition_pdf.h"

namespace natavia::pdf {

// Ne lève que sur manque de mémoire : une image abîmée est omise, un caractère
// qu'aucune police n'a est dessiné en carré blanc ; jamais une erreur.
std::string ecrirePdf(const documents::DefinitionPdf& definition);

// OptionsDocument -> octets du PDF : le chemin unique de la fenêtre, du mode
// navigateur, de la ligne de commande et du serveur Wi-Fi.
std::string pdfDocument(const nlohmann::json& options);

}  // namespace natavia::pdf
