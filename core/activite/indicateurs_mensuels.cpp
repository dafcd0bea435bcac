/*
 * Builds one fixed catalogue of indicators, then counts records against it. The catalogue mixes
 * hand-written entries with entries derived from the options of select fields, and it also decides
 * which keys a module has to read. For a calculation, each module's records are read once, dated
 * and matched to the requested periods, and each rule of that module adds its contribution to a
 * flat array. Keys, catalogue entries and result slots are linked by rank alone, so a list read by
 * rank must keep the order it was built in.
 */
#include "core/activite/indicateurs_mensuels.h"

#include <algorithm>
#include <map>
#include <optional>

#include "core/format/nombre.h"
#include "core/lecture/source_fiches.h"
#include "core/modules/indicateurs.h"
#include "core/modules/modules.h"
#include "core/texte/accents.h"

namespace natavia::activite {

namespace {

using json = nlohmann::json;

// These three texts are compared exactly, accents included, with what the records hold. If an
// option is renamed in the module definitions and not here, nothing fails: twins count as one
// baby, cancelled amounts enter the sums, and new users move to the continuing ones.
constexpr const char* kJumeaux = "Jumeaux";
constexpr const char* kAdhesion = "Adhésion active";
constexpr const char* kAnnulee = "Annulée";

// "CPN 4+" -> "cpn_4", "DIU / Stérilet" -> "diu_sterilet" : le bout de code d'une option.
std::string fragmentCode(const std::string& texte) {
  std::string code;
  // Each run of other characters becomes a single underscore, and none is kept at either end. "CPN
  // 4+" gives "cpn", "_" for the space, "4", then "_" for the plus sign, which the last loop
  // removes. Two options that differ only in punctuation would get the same code.
  for (char c : texte::sansAccentsEnMinuscules(texte)) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (alnum)
      code.push_back(c);
    else if (!code.empty() && code.back() != '_')
      code.push_back('_');
  }
  while (!code.empty() && code.back() == '_') code.pop_back();
  return code;
}

// Both lookups are dereferenced directly, so the module id and the key must exist in the module
// definitions.
const modules::DefinitionChamp& champDe(const char* moduleId, const char* cle) {
  return *modules::trouverChamp(*modules::trouverModuleParId(moduleId), cle);
}

// Collects the indicators in call order. That order becomes the rank of each indicator, and so its
// row in the calculated values.
class Catalogue {
 public:
  void ajouter(const char* moduleId, std::string code, std::string libelle, std::string definition,
               Mesure mesure = Mesure::fiches, Condition condition = Condition::aucune, std::string champ = {},
               std::string valeur = {}) {
    IndicateurMensuel i;
    i.code = std::move(code);
    i.moduleId = moduleId;
    i.libelle = std::move(libelle);
    i.definition = std::move(definition);
    // Derived from the measure, so the display flag and the calculation cannot disagree.
    i.estMontant = mesure == Mesure::montant || mesure == Mesure::solde;
    i.mesure = mesure;
    i.condition = condition;
    i.champ = std::move(champ);
    i.valeur = std::move(valeur);
    liste_.push_back(std::move(i));
  }

  // Un indicateur par option d'un champ "select" : "<objets> du mois dont le champ … vaut …".
  // Espaces insécables dans les guillemets et avant les deux-points : rien n'y coupe la ligne.
  // Le libellé est l'option, entre `avant` et `apres`.
  void parOption(const char* moduleId, const std::string& prefixe, const char* cle, const std::string& objets,
                 const std::string& precision, Mesure mesure = Mesure::fiches, Condition condition = Condition::aucune,
                 const std::string& avant = {}, const std::string& apres = {}) {
    // The option serves twice: reduced to a code fragment, and kept verbatim as the filter value.
    // With prefix "cpn.rang", the option "CPN 4+" gives the code "cpn.rang.cpn_4" and the filter
    // rang_cpn == "CPN 4+". Adding an option to the module therefore adds an indicator and shifts
    // the rank of those after it.
    const auto& c = champDe(moduleId, cle);
    for (const auto& option : c.options)
      ajouter(moduleId, prefixe + "." + fragmentCode(option), avant + option + apres,
              objets + " du mois dont le champ «\u00A0" + c.libelle + "\u00A0» vaut «\u00A0" + option + "\u00A0»" +
                  precision + ".",
              mesure, condition, cle, option);
  }

  // Callable only on an expiring catalogue, because it empties the list instead of copying it.
  std::vector<IndicateurMensuel> liste() && { return std::move(liste_); }

 private:
  std::vector<IndicateurMensuel> liste_;
};

// Codes must stay unique, since the search by code stops at the first match. The texts shown to
// the user are independent of the filters: changing a rule means changing its definition as well.
std::vector<IndicateurMensuel> construireCatalogue() {
  Catalogue c;
  c.ajouter("module1", "cpn.visites", "Visites CPN (toutes)",
            "Consultations prénatales dont la date de visite tombe dans le mois.");
  c.parOption("module1", "cpn.rang", "rang_cpn", "Consultations", "");
  c.ajouter("module1", "cpn.risque", "Grossesses à risque",
            "Consultations du mois au statut «\u00A0Grossesse à risque\u00A0» (une gestante revue deux fois compte "
            "deux fois).",
            Mesure::fiches, Condition::aucune, "statut", "Grossesse à risque");
  c.ajouter("module1", "cpn.chu", "Références au CHU", "Consultations du mois au statut «\u00A0Référée CHU\u00A0».",
            Mesure::fiches, Condition::aucune, "statut", "Référée CHU");

  c.ajouter("module2", "naissances.accouchements", "Accouchements",
            "Accouchements dont la date de naissance tombe dans le mois.");
  c.parOption("module2", "naissances.mode", "voie_accouchement", "Accouchements", "");
  c.ajouter(
      "module2", "naissances.bebes", "Bébés nés",
      "Bébés nés dans le mois\u00A0: un par accouchement, deux quand le mode ou le sexe est «\u00A0Jumeaux\u00A0».",
      Mesure::bebes);
  // The filter is on the sex, but the count still looks at the delivery mode: a record with mode
  // "Jumeaux" adds two to the line of whatever sex was entered.
  c.parOption("module2", "naissances.sexe", "sexe_enfant", "Bébés nés", " (jumeaux\u00A0: deux bébés)", Mesure::bebes,
              Condition::aucune, "Bébés — ");
  // The threshold is written out in the label and the definition, while the test uses
  // kPoidsFaibleG; the two have to change together.
  c.ajouter("module2", "naissances.faible_poids", "Faible poids de naissance (< 2 500 g)",
            "Bébés nés dans le mois dont le poids saisi est inférieur à 2 500 g (poids vide ou nul exclu ; "
            "jumeaux\u00A0: deux bébés).",
            Mesure::bebes, Condition::poidsFaible);
  c.ajouter("module2", "naissances.apgar_bas", "Apgar inférieur à 7",
            "Bébés nés dans le mois dont le score d'Apgar saisi est inférieur à 7 (score vide exclu ; "
            "jumeaux\u00A0: deux bébés).",
            Mesure::bebes, Condition::apgarBas);
  c.ajouter("module2", "naissances.transfert", "Transferts néonatals",
            "Accouchements du mois au statut «\u00A0Transfert néonat.\u00A0».", Mesure::fiches, Condition::aucune,
            "statut", "Transfert néonat.");

  c.ajouter("module3", "postnatal.visites", "Visites postnatales (toutes)",
            "Visites postnatales dont la date de contrôle tombe dans le mois.");
  c.parOption("module3", "postnatal.etape", "delai_postnatal", "Visites", "");
  c.ajouter("module3", "postnatal.alerte", "Alertes pédiatriques",
            "Visites du mois au statut «\u00A0Alerte pédiatrique\u00A0».", Mesure::fiches, Condition::aucune, "statut",
            "Alerte pédiatrique");

  c.ajouter("module4", "pf.seances", "Séances PF (toutes)",
            "Séances de planification familiale dont la date de séance tombe dans le mois.");
  // The next two entries use opposite tests on the same status, so new plus continuing users
  // equals the number of sessions.
  c.ajouter("module4", "pf.nouvelles", "Nouvelles utilisatrices",
            "Séances du mois au statut «\u00A0Adhésion active\u00A0».", Mesure::fiches, Condition::adhesion);
  c.ajouter("module4", "pf.continues", "Utilisatrices continues",
            "Séances du mois à un autre statut que «\u00A0Adhésion active\u00A0» (renouvellement, contrôle, retrait).",
            Mesure::fiches, Condition::suivi);
  // The methods are listed twice, once per condition. The prefix keeps the codes apart and the
  // suffix keeps the labels apart.
  c.parOption("module4", "pf.nouvelles", "methode_choisie", "Séances", ", au statut «\u00A0Adhésion active\u00A0»",
              Mesure::fiches, Condition::adhesion, "", " — nouvelles");
  c.parOption("module4", "pf.continues", "methode_choisie", "Séances",
              ", à un autre statut que «\u00A0Adhésion active\u00A0»", Mesure::fiches, Condition::suivi, "",
              " — continues");

  // Only wording for the definitions; the exclusion itself is done in Fiche::apport.
  const std::string horsAnnulees = ", opérations annulées exclues";
  c.ajouter("module5", "caisse.entrees", "Total des entrées",
            "Somme des montants des entrées du mois" + horsAnnulees + ".", Mesure::montant, Condition::entree);
  c.ajouter("module5", "caisse.sorties", "Total des sorties",
            "Somme des montants des sorties du mois" + horsAnnulees + ".", Mesure::montant, Condition::sortie);
  c.ajouter("module5", "caisse.solde", "Solde net", "Entrées moins sorties du mois" + horsAnnulees + ".",
            Mesure::solde);
  // Each option gets an entry line here and an exit line below, even if one of them stays at zero.
  c.parOption("module5", "caisse.entrees.rubrique", "rubrique_maternite", "Somme des entrées", horsAnnulees,
              Mesure::montant, Condition::entree, "Entrées — ");
  c.parOption("module5", "caisse.sorties.rubrique", "rubrique_maternite", "Somme des sorties", horsAnnulees,
              Mesure::montant, Condition::sortie, "Sorties — ");
  c.parOption("module5", "caisse.entrees.reglement", "mode_paiement", "Somme des entrées", horsAnnulees,
              Mesure::montant, Condition::entree, "Entrées — ");
  c.parOption("module5", "caisse.sorties.reglement", "mode_paiement", "Somme des sorties", horsAnnulees,
              Mesure::montant, Condition::sortie, "Sorties — ");
  // This one counts records, not amounts, so apport does not drop the cancelled ones by itself:
  // the condition has to.
  c.ajouter("module5", "caisse.operations", "Opérations de caisse", "Opérations du mois, annulées exclues.",
            Mesure::fiches, Condition::nonAnnulee);
  c.ajouter("module5", "caisse.annulees", "Opérations annulées",
            "Opérations du mois au statut «\u00A0Annulée\u00A0»\u00A0: leurs montants n'entrent dans aucune somme.",
            Mesure::fiches, Condition::annulee);
  return std::move(c).liste();
}

const std::map<std::string, std::string>& clesDate() {
  static const std::map<std::string, std::string> cles = {{"module1", "date_cpn"},
                                                          {"module2", "date_accouchement"},
                                                          {"module3", "date_visite"},
                                                          {"module4", "date_consultation"},
                                                          {"module5", "date_operation"}};
  return cles;
}

// Clés lues par une condition ou une mesure.
void ajouterClesRegle(std::vector<std::string>& cles, const IndicateurMensuel& i) {
  // Skips the empty key of an indicator without a filter, and keeps each key once so that it has a
  // single rank.
  auto ajouter = [&](const std::string& cle) {
    if (!cle.empty() && std::find(cles.begin(), cles.end(), cle) == cles.end()) cles.push_back(cle);
  };
  ajouter(i.champ);
  // Must follow Fiche::remplit. A key read there but not listed here would resolve to the empty
  // slot, and the condition would be judged on a missing value without any error.
  switch (i.condition) {
    case Condition::entree:
    case Condition::sortie: ajouter("type_mouvement"); break;
    case Condition::nonAnnulee:
    case Condition::annulee:
    case Condition::adhesion:
    case Condition::suivi: ajouter("statut"); break;
    case Condition::poidsFaible: ajouter("poids_bebe_g"); break;
    case Condition::apgarBas: ajouter("score_apgar"); break;
    case Condition::aucune: break;
  }
  // Same agreement with Fiche::bebes and Fiche::apport, whose reads depend on the measure and not
  // on the condition.
  switch (i.mesure) {
    case Mesure::bebes:
      ajouter("voie_accouchement");
      ajouter("sexe_enfant");
      break;
    case Mesure::montant:
    case Mesure::solde:
      ajouter("montant_mvt");
      ajouter("statut");
      ajouter("type_mouvement");
      break;
    case Mesure::fiches: break;
  }
}

// Indicateur prêt à évaluer : ses clés désignées par leur rang dans les valeurs lues d'une fiche.
struct Regle {
  // Rank in the whole catalogue, not among the module's rules, because it selects the row in the
  // results.
  std::size_t indice = 0;
  const IndicateurMensuel* indicateur = nullptr;
  std::size_t champ = 0;  // rang du champ filtré (sans objet quand il n'y a pas de filtre)
};

// Positions in the array of values read for one record. The structure is filled by position and
// its members share one type, so swapping two of them would compile and read the wrong fields.
struct Rangs {
  std::size_t date, exemple, formation, statut, mouvement, montant, poids, apgar, voie, sexe;
};

// A view of one record that turns its values into yes/no tests and amounts. It copies nothing: the
// value array and the ranks must outlive it, and a null pointer stands for an absent value.
class Fiche {
 public:
  Fiche(const std::vector<const json*>& valeurs, const Rangs& rangs) : v_(valeurs), r_(rangs) {}

  const std::string& texte(std::size_t rang) const { return lecture::texteDe(v_[rang]); }
  bool annulee() const { return texte(r_.statut) == kAnnulee; }
  bool entree() const { return modules::estMouvementEntree(texte(r_.mouvement)); }
  double montant() const { return v_[r_.montant] ? format::lireNombre(*v_[r_.montant]) : 0; }
  // Two when either field says twins, and still two when both do.
  int bebes() const { return texte(r_.voie) == kJumeaux || texte(r_.sexe) == kJumeaux ? 2 : 1; }

  bool remplit(Condition c) const {
    switch (c) {
      case Condition::aucune: return true;
      case Condition::entree: return entree();
      // An exit is whatever is not recognised as an entry. No movement falls between the two, so
      // total entries minus total exits equals the net balance.
      case Condition::sortie: return !entree();
      case Condition::nonAnnulee: return !annulee();
      case Condition::annulee: return annulee();
      case Condition::poidsFaible: {
        const auto poids = nombre(r_.poids);
        // An unreadable weight and a zero weight are both left out: 2499 counts, 2500 and 0 do
        // not.
        return poids && *poids > 0 && *poids < kPoidsFaibleG;
      }
      case Condition::apgarBas: {
        const auto apgar = nombre(r_.apgar);
        // Unlike the weight, zero is a real score and counts: 0 to 6 pass, 7 does not.
        return apgar && *apgar >= 0 && *apgar < kApgarBas;
      }
      case Condition::adhesion: return texte(r_.statut) == kAdhesion;
      case Condition::suivi: return texte(r_.statut) != kAdhesion;
    }
    // Reached only for a value outside the enumeration.
    return false;
  }

  // Filter, then condition, then measure: failing either of the first two gives zero. For twins
  // weighing 2300 g, the low-weight indicator passes poidsFaible and receives 2.
  double apport(const Regle& regle) const {
    const IndicateurMensuel& i = *regle.indicateur;
    // The empty filter is tested first because the rank means nothing in that case.
    if (!i.champ.empty() && texte(regle.champ) != i.valeur) return 0;
    if (!remplit(i.condition)) return 0;
    switch (i.mesure) {
      case Mesure::fiches: return 1;
      case Mesure::bebes: return bebes();
      case Mesure::montant: return annulee() ? 0 : montant();
      // An entry of 5000, an exit of 2000 and a cancelled entry of 1000 give 5000 - 2000 + 0 =
      // 3000.
      case Mesure::solde: return annulee() ? 0 : entree() ? montant() : -montant();
    }
    return 0;
  }

 private:
  // Keeps "nothing readable" distinct from zero, which the weight and Apgar tests need.
  std::optional<double> nombre(std::size_t rang) const {
    return v_[rang] ? format::lireNombreSouple(*v_[rang]) : std::nullopt;
  }

  const std::vector<const json*>& v_;
  const Rangs& r_;
};

// Counts one module in a single pass over its records. The results array is shared by all modules,
// but each one writes only to the rows of its own indicators, so the order of the modules does not
// matter.
void compterModule(const std::string& moduleId, const json& fiches, const std::vector<Periode>& periodes,
                   std::vector<double>& valeurs) {
  // Une clé que le module ne lit pas désigne la dernière place, toujours vide.
  const std::vector<std::string> cles = clesActivite(moduleId);
  const auto rang = [&](const std::string& cle) {
    return static_cast<std::size_t>(std::find(cles.begin(), cles.end(), cle) - cles.begin());
  };
  // Ranks are looked up once per module, so reading a record needs no search by name. The order
  // here must be that of the members of Rangs.
  const Rangs rangs{rang(cleDateActivite(moduleId)), rang("est_exemple"), rang("est_formation"), rang("statut"),
                    rang("type_mouvement"),          rang("montant_mvt"), rang("poids_bebe_g"),  rang("score_apgar"),
                    rang("voie_accouchement"),       rang("sexe_enfant")};

  std::vector<Regle> regles;
  const auto& catalogue = indicateursMensuels();
  for (std::size_t i = 0; i < catalogue.size(); ++i)
    if (catalogue[i].moduleId == moduleId) regles.push_back({i, &catalogue[i], rang(catalogue[i].champ)});

  const lecture::SourceFiches source(fiches);
  const std::vector<lecture::Acces> acces = source.acces(cles);
  // One slot more than there are keys: the loop below never fills it, so it stays null for the
  // keys this module does not read.
  std::vector<const json*> lues(cles.size() + 1, nullptr);
  std::vector<std::size_t> dedans;
  for (std::size_t f = 0; f < source.taille(); ++f) {
    // Every key slot is overwritten for each record, so nothing remains from the previous one.
    for (std::size_t k = 0; k < acces.size(); ++k) lues[k] = source.valeur(f, acces[k]);
    if (lecture::vrai(lues[rangs.exemple]) || lecture::vrai(lues[rangs.formation])) continue;
    const auto jour = jourDeValeur(lues[rangs.date]);
    // Without a valid calendar date a record belongs to no period and is not counted anywhere.
    if (!jour) continue;
    dedans.clear();
    // Periods are matched once per record and reused by all rules. Several may match, since they
    // can overlap.
    for (std::size_t p = 0; p < periodes.size(); ++p)
      if (periodes[p].contient(*jour)) dedans.push_back(p);
    if (dedans.empty()) continue;
    const Fiche fiche(lues, rangs);
    for (const auto& regle : regles) {
      const double apport = fiche.apport(regle);
      if (apport == 0) continue;
      // One row per indicator, one column per period: with 3 periods, indicator 4 on period 2 goes
      // to slot 4 * 3 + 2 = 14.
      for (std::size_t p : dedans) valeurs[regle.indice * periodes.size() + p] += apport;
    }
  }
}

}  // namespace

// Built on the first call and never changed afterwards, so pointers to its entries stay valid.
// construireCatalogue must not call this function, as the static would still be initialising.
const std::vector<IndicateurMensuel>& indicateursMensuels() {
  static const std::vector<IndicateurMensuel> catalogue = construireCatalogue();
  return catalogue;
}

// Returns null for an unknown code.
const IndicateurMensuel* trouverIndicateurMensuel(const std::string& code) {
  for (const auto& i : indicateursMensuels())
    if (i.code == code) return &i;
  return nullptr;
}

const std::string& cleDateActivite(const std::string& moduleId) {
  // Static because the function returns a reference, including for a module without a date key.
  static const std::string vide;
  const auto trouve = clesDate().find(moduleId);
  return trouve == clesDate().end() ? vide : trouve->second;
}

// Exclusion flags and date come first, then the rule keys in order of first use. For module1 this
// gives est_exemple, est_formation, date_cpn, rang_cpn, statut: statut has rank 4, and a key that
// is not read gets rank 5. The calculation reads this same list, so callers who send these keys
// send all it needs.
std::vector<std::string> clesActivite(const std::string& moduleId) {
  std::vector<std::string> cles = {"est_exemple", "est_formation", cleDateActivite(moduleId)};
  for (const auto& i : indicateursMensuels())
    if (i.moduleId == moduleId) ajouterClesRegle(cles, i);
  return cles;
}

std::vector<double> calculerIndicateursMensuels(const json& tables, const std::vector<Periode>& periodes) {
  // Sized before any check, so callers can index the result even when the tables are unusable or a
  // module is absent.
  std::vector<double> valeurs(indicateursMensuels().size() * periodes.size(), 0.0);
  if (!tables.is_object() || periodes.empty()) return valeurs;
  // Driven by the known modules: any other key in the tables is ignored.
  for (const auto& m : modules::definitionsModules()) {
    const auto trouve = tables.find(m.id);
    if (trouve != tables.end()) compterModule(m.id, *trouve, periodes, valeurs);
  }
  return valeurs;
}

}  // namespace natavia::activite
