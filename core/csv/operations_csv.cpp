#include "core/csv/operations_csv.h"

#include "core/api/arguments.h"
#include "core/api/operations.h"
#include "core/csv/base64.h"
#include "core/csv/csv.h"

namespace natavia::csv {

namespace {

using json = nlohmann::json;
namespace arg = noyau::arguments;

json opExporterCsv(const json& arguments) {
  const auto& m = arg::module(arguments);
  const json& fiches = arg::membre(arguments, "fiches");
  if (!fiches.is_array()) throw Echec{Genre::ArgumentInvalide, "Les fiches doivent former une liste."};
  const std::string date = arg::texte(arguments, "date");
  if (date.empty()) throw Echec{Genre::ArgumentInvalide, "Date du jour attendue (date, JJ/MM/AAAA)."};
  const std::string texte = texteExport(m, fiches);
  return {{"nomFichier", nomFichierExport(m.id, date)},
          {"typeMime", "text/csv;charset=utf-8"},
          {"contenuBase64", versBase64(texte)},
          {"nombre", fiches.size()}};
}

json opImporterCsv(const json& arguments) {
  const auto& m = arg::module(arguments);
  const modules::Maintenant maintenant = arg::maintenant(arguments);
  const json& texte = arg::membre(arguments, "texte");
  if (!texte.is_string()) throw Echec{Genre::ArgumentInvalide, kMessageIllisible};
  const LectureImport lecture = lireImport(m, texte.get_ref<const std::string&>(), maintenant);
  if (!lecture.ok) throw Echec{Genre::ArgumentInvalide, lecture.message};
  return {{"fiches", lecture.fiches}};
}

}  // namespace

// Opérations du CSV d'un module, réunies aux autres par core/api/operations.cpp (lecture des
// arguments et refus communs décrits là).
//
// | Opération          | Arguments | Résultat                                               |
// |--------------------|-----------|--------------------------------------------------------|
// | exporter_csv       | {moduleId, fiches, date} | {nomFichier, typeMime, contenuBase64, nombre}      |
// | importer_csv       | {moduleId, texte, maintenant} | {fiches} neuves à enregistrer une à une       |
const noyau::TableOperations& operationsCsv() {
  static const noyau::TableOperations table = {
      {"exporter_csv", opExporterCsv},
      {"importer_csv", opImporterCsv},
  };
  return table;
}

}  // namespace natavia::csv
