/*
 * Writes a module's records as CSV text and reads such text back into records. On import, the text
 * is checked for readability, cut into logical lines, then into cells; the header line ties each
 * column to a field of the module, and each later line becomes one record. Computed fields and
 * automatic values are filled in afterwards. Quoting on export and unquoting on import mirror each
 * other, so a change to one needs the same change in the other.
 */
#include "core/csv/csv.h"

#include "core/format/nombre.h"
#include "core/formulaire/nombres.h"
#include "core/texte/casse.h"

namespace natavia::csv {

using modules::TypeChamp;

namespace {

using json = nlohmann::json;

// Includes the no-break spaces 0xA0 and 0x202F, common as thousands separators in French numbers.
bool estBlancUnicode(char32_t c) {
  return c == U' ' || (c >= 0x09 && c <= 0x0D) || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Nombre d'une cellule numérique : blancs retirés, première virgule en point ; 0 sinon.
json nombreDeCellule(const std::string& cellule) {
  std::u32string garde;
  bool virgule = false;
  // Works on code points because those spaces take several bytes in UTF-8. "1 234,50" becomes
  // "1234.50"; a second comma is left in place for lireDecimal to judge.
  for (char32_t c : texte::versPointsDeCode(cellule)) {
    if (estBlancUnicode(c)) continue;
    if (c == U',' && !virgule) {
      virgule = true;
      c = U'.';
    }
    garde.push_back(c);
  }
  return format::nombreEnJson(format::lireDecimal(texte::versUtf8(garde)).value_or(0));
}

// Texte issu d'octets qui n'étaient pas de l'UTF-8 (caractère de remplacement) ou binaire.
bool estIllisible(std::string_view texte) {
  if (texte.find('\0') != std::string_view::npos) return true;
  // A file that really contains the character U+FFFD is refused as well.
  for (char32_t c : texte::versPointsDeCode(texte))
    if (c == 0xFFFD) return true;
  return false;
}

struct LigneLogique {
  std::size_t numero;  // ligne du fichier où elle commence (1 pour la première)
  std::string texte;
};

// Lignes logiques du fichier, vides écartées : un saut de ligne entre guillemets
// appartient à sa cellule (observations sur plusieurs lignes).
std::vector<LigneLogique> lignesNonVides(std::string_view texte) {
  std::vector<LigneLogique> lignes;
  bool entreGuillemets = false;
  std::size_t debut = 0;
  std::size_t numero = 1;
  std::size_t numeroDebut = 1;
  // Runs one step past the end so that a last line without a line break is still flushed, even
  // when a quote was never closed.
  for (std::size_t i = 0; i <= texte.size(); ++i) {
    if (i < texte.size() && texte[i] == '"') {
      entreGuillemets = !entreGuillemets;
    } else if (i == texte.size() || texte[i] == '\n') {
      ++numero;
      if (i < texte.size() && entreGuillemets) continue;
      std::string_view ligne = texte.substr(debut, i - debut);
      if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
      if (!texte::rogner(ligne).empty()) lignes.push_back({numeroDebut, std::string(ligne)});
      debut = i + 1;
      numeroDebut = numero;
    }
  }
  return lignes;
}

// A number is never empty here, not even 0, so a numeric cell read as 0 keeps its field from
// getting an automatic value.
bool estVideOuAbsente(const json& fiche, const std::string& cle) {
  const auto trouve = fiche.find(cle);
  return trouve == fiche.end() || trouve->is_null() ||
         (trouve->is_string() && trouve->get_ref<const std::string&>().empty());
}

}  // namespace

std::string celluleCsv(const std::string& valeur, char separateur) {
  // The final '\0' ends the list for find_first_of and is not itself searched for.
  const char speciaux[] = {separateur, '"', '\r', '\n', '\0'};
  if (valeur.find_first_of(speciaux) == std::string::npos) return valeur;
  // Quotes the whole cell and doubles the inner quotes: a"b;c becomes "a""b;c".
  std::string sortie = "\"";
  for (char c : valeur) {
    if (c == '"') sortie += '"';
    sortie += c;
  }
  return sortie + "\"";
}

std::string texteExport(const modules::DefinitionModule& m, const json& fiches) {
  // The UTF-8 byte order mark helps spreadsheets detect the encoding; lireImport strips it again.
  std::string texte = "\xEF\xBB\xBF";
  for (std::size_t i = 0; i < m.champs.size(); ++i) texte += (i ? ";" : "") + celluleCsv(m.champs[i].libelle);
  texte += "\r\n";
  if (!fiches.is_array()) return texte;
  for (const auto& fiche : fiches) {
    for (std::size_t i = 0; i < m.champs.size(); ++i) {
      // The separator is written before the record is examined, so a missing field or a non-object
      // entry still leaves the right number of columns.
      if (i) texte += ';';
      if (!fiche.is_object()) continue;
      const auto trouve = fiche.find(m.champs[i].cle);
      if (trouve != fiche.end()) texte += celluleCsv(formulaire::valeurEnTexte(*trouve));
    }
    texte += "\r\n";
  }
  return texte;
}

// Slashes would be taken for folders in a file name, so JJ/MM/AAAA becomes JJ-MM-AAAA.
std::string nomFichierExport(const std::string& moduleId, const std::string& dateDuJour) {
  std::string date = dateDuJour;
  for (char& c : date)
    if (c == '/') c = '-';
  return moduleId + "-" + date + ".csv";
}

// Always returns at least one cell, and a trailing separator adds an empty one. Cells are trimmed
// after unquoting, so outer blanks go even from quoted text.
std::vector<std::string> decouperLigne(std::string_view ligne, char separateur) {
  std::vector<std::string> cellules;
  std::string courante;
  bool entreGuillemets = false;
  for (std::size_t i = 0; i < ligne.size(); ++i) {
    const char c = ligne[i];
    if (entreGuillemets) {
      // The doubled quote must be tested before the closing one: "a""b" gives a"b, whereas the
      // other order would end the quoted part early.
      if (c == '"' && i + 1 < ligne.size() && ligne[i + 1] == '"') {
        courante += '"';
        ++i;
      } else if (c == '"') {
        entreGuillemets = false;
      } else {
        courante += c;
      }
    } else if (c == '"') {
      entreGuillemets = true;
    } else if (c == separateur) {
      cellules.push_back(texte::rogner(courante));
      courante.clear();
    } else {
      courante += c;
    }
  }
  cellules.push_back(texte::rogner(courante));
  return cellules;
}

LectureImport lireImport(const modules::DefinitionModule& m, std::string_view texte,
                         const modules::Maintenant& maintenant) {
  LectureImport lecture;
  if (texte.rfind("\xEF\xBB\xBF", 0) == 0) texte.remove_prefix(3);
  if (estIllisible(texte)) {
    lecture.message = kMessageIllisible;
    return lecture;
  }
  const std::vector<LigneLogique> lignes = lignesNonVides(texte);
  // A header line alone counts as no data.
  if (lignes.size() < 2) {
    lecture.message = kMessageSansDonnees;
    return lecture;
  }
  // The header decides for the whole file, and a semicolon anywhere in it wins over commas.
  const char separateur = lignes.front().texte.find(';') != std::string::npos ? ';' : ',';
  // One entry per file column, null for an unknown one, so that indexes stay aligned with the
  // cells. The pointers refer into m.champs.
  std::vector<const modules::DefinitionChamp*> correspondances;
  bool reconnue = false;
  for (const auto& entete : decouperLigne(lignes.front().texte, separateur)) {
    const std::string bas = texte::enMinuscules(entete);
    const modules::DefinitionChamp* trouve = nullptr;
    // The first field whose key or label matches wins, ignoring case. If two columns name the same
    // field, the later cell overwrites the earlier one.
    for (const auto& champ : m.champs)
      if (!trouve && (texte::enMinuscules(champ.cle) == bas || texte::enMinuscules(champ.libelle) == bas))
        trouve = &champ;
    reconnue = reconnue || trouve != nullptr;
    correspondances.push_back(trouve);
  }
  // Aucune colonne reconnue : ce n'est pas une liste de ce module, rien ne serait importé d'utile.
  if (!reconnue) {
    lecture.message = kMessageIllisible;
    return lecture;
  }
  for (std::size_t l = 1; l < lignes.size(); ++l) {
    const std::vector<std::string> cellules = decouperLigne(lignes[l].texte, separateur);
    json fiche = {{"est_exemple", false}};
    // Cells beyond the header are dropped; a short line leaves its remaining fields absent.
    for (std::size_t k = 0; k < correspondances.size() && k < cellules.size(); ++k) {
      const modules::DefinitionChamp* champ = correspondances[k];
      if (!champ) continue;
      const bool numerique =
          champ->type == TypeChamp::Entier || champ->type == TypeChamp::Decimal || champ->type == TypeChamp::Montant;
      fiche[champ->cle] = numerique ? nombreDeCellule(cellules[k]) : json(cellules[k]);
    }
    // Runs before the automatic values, so it sees the imported cells but not those values, and a
    // field it fills is no longer empty for them.
    fiche = modules::calculerChampsCalcules(m, std::move(fiche));
    // Un instant par ligne : deux lignes sans code ne reçoivent pas le même code.
    modules::Maintenant instantLigne = maintenant;
    instantLigne.ms += static_cast<long long>(l - 1);
    for (const auto& champ : m.champs)
      if (champ.regleAuto && estVideOuAbsente(fiche, champ.cle))
        fiche[champ.cle] = modules::valeurAuto(*champ.regleAuto, instantLigne);
    // Both vectors grow together: lignes[i] is the file line where fiches[i] began.
    lecture.fiches.push_back(std::move(fiche));
    lecture.lignes.push_back(lignes[l].numero);
  }
  lecture.ok = true;
  return lecture;
}

// With 3 imported and refusals (4, "x") and (7, "y"), the second sentence reads "2 ligne(s)
// refusée(s) : ligne 4 (x) ; ligne 7 (y)."
std::string bilanImport(std::size_t importees, const std::vector<std::pair<std::size_t, std::string>>& refus) {
  std::string texte = std::to_string(importees) + " ligne(s) importée(s) depuis le fichier CSV.";
  if (refus.empty()) return texte;
  texte += " " + std::to_string(refus.size()) + " ligne(s) refusée(s) :";
  for (std::size_t i = 0; i < refus.size(); ++i)
    texte += (i ? " ; ligne " : " ligne ") + std::to_string(refus[i].first) + " (" + refus[i].second + ")";
  return texte + ".";
}

}  // namespace natavia::csv
