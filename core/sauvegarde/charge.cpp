/*
 * Builds the plain JSON text of a backup and reads such a text back without holding it whole in
 * memory. Writing joins lists that are already serialised. Reading goes through a SAX handler that
 * tracks the depth and the current root key, builds one record at a time for the receiver, and
 * hands over the organisation's identity last, once the parse has succeeded. Records therefore
 * reach the receiver before the rest of the text is known to be valid, so a caller must be able to
 * discard them when the result is empty.
 */
#include "core/sauvegarde/charge.h"

#include "core/fiches/fiche.h"
#include "core/modules/modules.h"
#include "core/produit/dossier.h"

namespace natavia::sauvegarde {

namespace {

// Invalid UTF-8 becomes the replacement character instead of making dump throw, so one damaged
// text cannot abort an export.
std::string enJson(const json& valeur) { return valeur.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

// Three emoji count 2 units each and reach 6, while "éàùçô" counts 5 and is refused although it
// takes 10 bytes.
bool phraseAcceptee(const std::string& phrase) {
  std::size_t unites = 0;
  for (unsigned char c : phrase) {
    // Un octet de tête de 4 octets donne une paire de substitution ; les octets de suite ne comptent pas.
    if ((c & 0xC0) != 0x80) unites += c >= 0xF0 ? 2 : 1;
  }
  return unites >= 6;
}

// Each listeJson is copied in as it stands, so it must already be valid JSON; the other values go
// through enJson, which quotes and escapes them.
std::string texteCharge(const std::string& application, const std::string& exporteLe, const json& structure,
                        const std::vector<TableExportee>& tables, const fiches::TeteJournal& tete) {
  std::size_t taille = 256;
  // The 4 stands for the comma, the two quotes and the colon around a table name. The total is an
  // estimate that limits reallocations; a long structure just makes the string grow.
  for (const auto& t : tables) taille += t.nom.size() + t.listeJson.size() + 4;
  std::string texte;
  texte.reserve(taille);
  texte.append("{\"application\":").append(enJson(application));
  texte.append(",\"exporte_le\":").append(enJson(exporteLe));
  texte.append(",\"structure\":").append(enJson(structure));
  for (const auto& t : tables) texte.append(",").append(enJson(t.nom)).append(":").append(t.listeJson);
  texte.append(",\"tete_journal\":").append(enJson(fiches::teteEnJson(tete))).append("}");
  return texte;
}

std::size_t BilanCharge::lignes() const {
  std::size_t total = 0;
  for (const auto& [table, lignes] : lignesParTable) total += lignes;
  return total;
}

namespace {

constexpr int kProfondeurMax = 64;

bool estTableModule(const std::string& nom) {
  for (const auto& module : modules::definitionsModules())
    if (module.table == nom) return true;
  return false;
}

// Parcours SAX de la charge : seules la fiche en cours et l'identité sont construites.
class ParcoursCharge final : public nlohmann::json_sax<json> {
 public:
  explicit ParcoursCharge(const RecepteurCharge& recepteur) : recepteur_(recepteur) {}

  bool null() override { return valeur(nullptr); }
  bool boolean(bool v) override { return valeur(v); }
  bool number_integer(number_integer_t v) override { return valeur(v); }
  bool number_unsigned(number_unsigned_t v) override { return valeur(v); }
  bool number_float(number_float_t v, const string_t&) override { return valeur(v); }
  bool string(string_t& v) override { return valeur(std::move(v)); }
  // JSON text has no binary values; the interface requires this callback.
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return debutConteneur(json::object()); }
  bool start_array(std::size_t) override { return debutConteneur(json::array()); }
  bool key(string_t& cle) override {
    // Inside a value being built, the key names its next member; at depth 1 it selects the
    // section. Keys deeper in ignored content are dropped, so a nested "structure" is not taken
    // for the root one.
    if (!pile_.empty())
      cle_ = cle;
    else if (profondeur_ == 1)
      cleRacine_ = cle;
    return true;
  }
  bool end_object() override { return finConteneur(); }
  bool end_array() override { return finConteneur(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

  std::optional<BilanCharge> bilan() {
    // An empty table list is enough to pass, because it is recorded with 0 records. The results
    // are moved out below, so this can be called once.
    if (bilan_.lignesParTable.empty() && !structure_) return std::nullopt;
    if (structure_ && !recepteur_.structure(std::move(*structure_))) return std::nullopt;
    return std::move(bilan_);
  }

 private:
  enum class Cible { fiche, structure };

  bool valeur(json v) {
    if (!pile_.empty()) return ajouter(std::move(v));
    if (profondeur_ == 1) {
      // A scalar under this key cancels an earlier object: the last occurrence wins.
      if (cleRacine_ == "structure") structure_.reset();
      if (cleRacine_ == "exporte_le" && v.is_string()) bilan_.exporteLe = v.get<std::string>();
      return true;
    }
    // Une racine qui n'est pas un objet, ou une fiche qui n'en est pas un.
    return profondeur_ > 1 && !(tableOuverte_ && profondeur_ == 2);
  }

  bool debutConteneur(json conteneur) {
    // The depth rises before the test, so 64 nested containers pass and the 65th stops the parse,
    // even inside ignored content.
    if (++profondeur_ > kProfondeurMax) return false;
    if (!pile_.empty()) return ajouter(std::move(conteneur));
    if (profondeur_ == 1) return conteneur.is_object();
    // An array is let in here too; it is built like an object, then dropped by livrer.
    if (profondeur_ == 2 && cleRacine_ == "structure") return commencer(std::move(conteneur), Cible::structure);
    if (profondeur_ == 2 && conteneur.is_array() && estTableModule(cleRacine_)) {
      table_ = cleRacine_;
      // A repeated table key announces the table again and restarts the count, which replaces the
      // earlier one when the list closes.
      lignes_ = 0;
      tableOuverte_ = true;
      return recepteur_.debutTable(table_);
    }
    if (profondeur_ == 3 && tableOuverte_)
      return conteneur.is_object() && commencer(std::move(conteneur), Cible::fiche);
    return true;
  }

  bool finConteneur() {
    // Lowered first, so the tests below see the parent's depth: 1 when a table's list has just
    // closed.
    --profondeur_;
    if (!pile_.empty()) {
      pile_.pop_back();
      return !pile_.empty() || livrer();
    }
    if (tableOuverte_ && profondeur_ == 1) {
      tableOuverte_ = false;
      bilan_.lignesParTable[table_] = lignes_;
    }
    return true;
  }

  bool commencer(json conteneur, Cible cible) {
    enCours_ = std::move(conteneur);
    cible_ = cible;
    pile_.push_back(&enCours_);
    return true;
  }

  // Attaches a value to the innermost open container. For {"id":"a","tags":[1]}, pile_ holds the
  // record, then the record and tags, then the record again, and livrer runs once it is empty.
  bool ajouter(json v) {
    // Pointers in pile_ stay valid because additions go to the innermost container alone:
    // push_back may move its closed elements, but not an open ancestor.
    json& parent = *pile_.back();
    json* enfant = nullptr;
    if (parent.is_array()) {
      parent.push_back(std::move(v));
      enfant = &parent.back();
    } else {
      // A key repeated within an object overwrites the earlier value.
      enfant = &parent[cle_];
      *enfant = std::move(v);
    }
    if (enfant->is_structured()) pile_.push_back(enfant);
    return true;
  }

  bool livrer() {
    if (cible_ == Cible::structure) {
      if (enCours_.is_object())
        structure_ = std::move(enCours_);
      else
        structure_.reset();
      return true;
    }
    // This check waits for the whole record, since id may be its last member.
    if (!fiches::texteNonVide(enCours_, "id")) return false;
    ++lignes_;
    return recepteur_.fiche(table_, std::move(enCours_));
  }

  // Held by reference, so the receiver must outlive the parse.
  const RecepteurCharge& recepteur_;
  int profondeur_ = 0;
  std::string cleRacine_, cle_, table_;
  bool tableOuverte_ = false;
  std::size_t lignes_ = 0;
  json enCours_;
  Cible cible_ = Cible::fiche;
  std::vector<json*> pile_;  // conteneurs ouverts de la valeur en construction
  std::optional<json> structure_;
  BilanCharge bilan_;
};

}  // namespace

std::optional<BilanCharge> parcourirCharge(std::istream& texte, const RecepteurCharge& recepteur) {
  ParcoursCharge parcours(recepteur);
  // A callback that returns false makes sax_parse fail just as bad syntax does, so both end in the
  // same empty result.
  if (!json::sax_parse(texte, &parcours, nlohmann::detail::input_format_t::json, true)) return std::nullopt;
  return parcours.bilan();
}

std::string nomFichierSauvegarde(std::int64_t ms) {
  return produit::prefixeFichiers() + "-sauvegarde-" + std::to_string(ms) + ".orvane.json";
}

std::string detailsRestauration(const BilanCharge& bilan) {
  return "tables=" + std::to_string(bilan.tables()) + ";lignes=" + std::to_string(bilan.lignes());
}

std::string messageRestauration(std::size_t tables, std::size_t lignes) {
  return "Sauvegarde restaurée : " + std::to_string(tables) + " module(s), " + std::to_string(lignes) + " fiche(s).";
}

// The trailing space separates this sentence from the one the caller appends.
std::string messageExport() { return "Sauvegarde chiffrée AES-256-GCM créée. "; }

// A mode other than "restauration", even an unknown one, gets the export wording. The {p} marks
// are returned literally.
json textesDialogue(const std::string& mode) {
  const bool restauration = mode == "restauration";
  return {{"annonce", "Sauvegarde chiffrée AES-256-GCM"},
          {"titre", restauration ? "Restaurer une sauvegarde chiffrée" : "Exporter une sauvegarde chiffrée"},
          {"texte",
           "Chiffrement local AES-256-GCM (PBKDF2 600 000 itérations). Conservez soigneusement cette phrase secrète."},
          {"libelle", "Phrase secrète *"},
          {"indication", "6 caractères minimum"},
          {"annuler", "Annuler"},
          {"valider", restauration ? "Déchiffrer et restaurer" : "Chiffrer et enregistrer"},
          {"phraseCourte", kPhraseCourte},
          {"echecExport", kEchecExport},
          {"restaurationRefusee", kRestaurationRefusee},
          {"fichierVide", "Ce fichier de sauvegarde est vide : rien à restaurer."},
          {"etapes",
           {{"lecture", "Lecture du fichier… {p} %"},
            {"examen", "Vérification de la sauvegarde… {p} %"},
            {"restauration", "Restauration en cours… {p} %"}}}};
}

json resumeRestauration(const BilanCharge& bilan, std::size_t fichesLocales, std::size_t modifieesApres) {
  return {{"exporteLe", bilan.exporteLe},
          {"tables", bilan.tables()},
          {"lignes", bilan.lignes()},
          {"fichesLocales", fichesLocales},
          {"modifieesApres", modifieesApres}};
}

}  // namespace natavia::sauvegarde
