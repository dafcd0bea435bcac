#include "core/csv/operations_csv.h"

#include "core/api/arguments.h"
#include "core/api/operations.h"
#include "core/csv/base64.h"
#include "core/csv/csv.h"

namespace natavia::csv {

namespace {

using json = nlohmann::json;
namespace arg = noyau::arguments;

}  // namespace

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

}  // namespace natavia::csv
