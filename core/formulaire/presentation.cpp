/*
 * Derives what a form shows for a field from its label, key, type and options. presenter cleans
 * the label, then builds on the result in order: currency suffix, placeholder, help, tooltip,
 * estimated width, and column flags that depend on that width. presenterChamps runs it over a
 * whole list and redoes the fields whose labels collide. No state is kept between calls.
 */
#include "core/formulaire/presentation.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/formulaire/nombres.h"
#include "core/texte/casse.h"
#include "core/texte/motifs.h"

namespace natavia::formulaire {

using modules::TypeChamp;

namespace {

using texte::commencePar;
using texte::commenceParUn;
using texte::contient;
using texte::contientUn;

using modules::DefinitionChamp;

bool estMontant(const DefinitionChamp& c) { return estChampMontant(c.cle, c.type); }

// A price per kilometre mentions kilometres too, so keys with a price word are excluded and do not
// get a distance as their example.
bool estKilometres(const DefinitionChamp& c) {
  const std::string cle = texte::enMinuscules(c.cle);
  return contient(cle, "kilometr") && !contientUn(cle, {"tarif", "prix", "cout", "montant"});
}

// Expects a key already in lower case, as presenter passes it.
bool estTelephone(const std::string& cle) { return contientUn(cle, {"telephone", "tel", "whatsapp"}); }

// Parenthèse dont le contenu commence par une devise : "(FCFA)", "(F CFA/mois)".
bool estParentheseDevise(const std::string& contenu) {
  const std::string t = texte::enMinuscules(texte::rogner(contenu));
  return commenceParUn(t, {"fcfa", "xaf", "xof", "cdf", "usd", "eur", "f cfa"});
}

// Copies the label piece by piece and skips currency parentheses. An unclosed parenthesis runs to
// the end of the label and is judged the same way.
std::string sansParentheseDevise(const std::string& libelle) {
  std::string sortie;
  std::size_t i = 0;
  while (i < libelle.size()) {
    const auto ouverture = libelle.find('(', i);
    if (ouverture == std::string::npos) break;
    const auto fermeture = libelle.find(')', ouverture);
    const std::size_t fin = fermeture == std::string::npos ? libelle.size() : fermeture + 1;
    // In "Montant (FCFA)" the parentheses sit at 8 and 13, so the content is 13 - 8 - 1 = 4
    // characters from position 9, and fin is 14.
    const std::string contenu =
        libelle.substr(ouverture + 1, (fermeture == std::string::npos ? libelle.size() : fermeture) - ouverture - 1);
    sortie += libelle.substr(i, ouverture - i);
    if (!estParentheseDevise(contenu)) sortie += libelle.substr(ouverture, fin - ouverture);
    i = fin;
  }
  if (i < libelle.size()) sortie += libelle.substr(i);
  // Removing a middle parenthesis leaves two spaces: "Montant (FCFA) versé" becomes "Montant
  // versé". Runs of spaces are reduced to one here.
  std::string compacte;
  for (char c : sortie)
    if (!(c == ' ' && !compacte.empty() && compacte.back() == ' ')) compacte.push_back(c);
  return texte::rogner(compacte);
}

// Libellés longs du vocabulaire des véhicules, contrats et comptes ramenés à
// leur mot utile ; aucun libellé des cinq modules n'est concerné.
std::string raccourci(const std::string& libelle) {
  // Keys must be in lower case, since they are compared with the lowercased label. The rest of the
  // label is kept: "Montant total attendu TTC" gives "Attendu TTC". The cut uses the key's byte
  // length on the original label, which holds as long as lowercasing keeps that length, as for "É"
  // and "é", two bytes each in UTF-8.
  static const std::pair<std::string_view, std::string_view> raccourcis[] = {
      {"montant réellement versé", "Versé"},           {"montant total attendu", "Attendu"},
      {"numéro d'immatriculation", "Immatriculation"}, {"date de début du contrat", "Début contrat"},
      {"date de fin du contrat", "Fin contrat"},
  };
  const std::string bas = texte::enMinuscules(libelle);
  for (const auto& [debut, court] : raccourcis)
    if (commencePar(bas, debut)) return std::string(court) + libelle.substr(debut.size());
  return libelle;
}

// The size test comes first because the unsigned subtraction would wrap around on a text shorter
// than fin.
bool finitPar(const std::string& texte, std::string_view fin) {
  return texte.size() >= fin.size() && texte.compare(texte.size() - fin.size(), fin.size(), fin) == 0;
}

// Séparateurs et petits mots laissés en fin de libellé : "Date de", "Nom /".
std::string sansFinInutile(std::string texte) {
  static const std::string_view separateurs[] = {"...", "…", "/", "&", "-", ",", ":", ";"};
  static const std::string_view petitsMots[] = {"au",  "aux", "de", "du", "des", "d'",   "l'",  "la",  "le",
                                                "les", "et",  "ou", "en", "à",   "pour", "par", "sur", "avec"};
  // Each removal can expose another one, so passes repeat until nothing changes: "Date de /" loses
  // "/", then "de", and ends as "Date". Every repeated pass has shortened the text, so the loop
  // ends.
  for (bool change = true; change;) {
    change = false;
    // The parameter hides the namespace of the same name, but a name before :: is looked up only
    // among namespaces and types, so this call still compiles.
    texte = texte::rogner(texte);
    for (auto s : separateurs) {
      if (finitPar(texte, s)) {
        texte.erase(texte.size() - s.size());
        change = true;
        break;
      }
    }
    if (change) continue;
    const auto espace = texte.rfind(' ');
    // A single remaining word is kept even if it is in petitsMots, so a small word alone cannot
    // empty the label.
    if (espace == std::string::npos) break;
    const std::string dernier = texte::enMinuscules(texte.substr(espace + 1));
    for (auto mot : petitsMots) {
      if (dernier == mot) {
        texte.erase(espace);
        change = true;
        break;
      }
    }
  }
  return texte;
}

// The currency goes first because it can hide a useless ending: "Reste à (FCFA)" becomes "Reste
// à", then "Reste".
std::string libelleDeBase(const DefinitionChamp& champ, bool raccourcir) {
  std::string base = sansParentheseDevise(champ.libelle);
  if (raccourcir) base = raccourci(base);
  return texte::premiereEnMajuscule(sansFinInutile(base));
}

}  // namespace

// Skips raccourci, so "Numéro d'immatriculation" stays whole here while libelleDeBase shortens it.
std::string libelleSansParentheses(const DefinitionChamp& champ) {
  return texte::premiereEnMajuscule(sansFinInutile(texte::sansParentheses(champ.libelle)));
}

namespace {

// Texte de la première parenthèse du libellé, sauf devise ou "auto".
std::string aideDeParenthese(const std::string& libelle) {
  const auto ouverture = libelle.find('(');
  if (ouverture == std::string::npos) return "";
  const auto fermeture = libelle.find(')', ouverture);
  if (fermeture == std::string::npos) return "";
  const std::string contenu = texte::rogner(libelle.substr(ouverture + 1, fermeture - ouverture - 1));
  const std::string bas = texte::enMinuscules(contenu);
  // The whole content is compared, not its start: "(F CFA/mois)" leaves the label but still serves
  // as help text. An empty result makes presenter fall back to a help text chosen by type.
  if (contenu.empty() || bas == "fcfa" || bas == "xaf" || bas == "xof" || bas == "cdf" || bas == "auto") return "";
  return texte::premiereEnMajuscule(contenu);
}

// Order matters: M and W must be caught before the general width for capitals. Whatever matches no
// group, such as most lower case letters and digits other than 1, counts 0.54.
double largeurCaractere(char32_t c) {
  if (c == U'M' || c == U'W' || c == U'@' || c == U'#' || c == U'%') return 0.9;
  if (texte::estMajuscule(c)) return 0.66;
  if (c == U'm' || c == U'w') return 0.76;
  static const std::u32string_view etroits = U"il1!.,;:'\u2019|[](){} ";
  if (etroits.find(c) != std::u32string_view::npos) return 0.31;
  static const std::u32string_view moyens = U"frtj-/";
  if (moyens.find(c) != std::u32string_view::npos) return 0.41;
  return 0.54;
}

// True for an empty option list as well, since all_of has nothing to reject.
bool optionsCourtes(const DefinitionChamp& champ) {
  return std::all_of(champ.options.begin(), champ.options.end(),
                     [](const std::string& o) { return texte::nombreCaracteres(o) <= 24; });
}

// A label wider than 9.6 em rules out the half column whatever the type. Choice fields also need
// short options and a key outside the list below; the remaining types are left to estTexteCourt,
// which accepts only Texte.
bool demiColonne(const DefinitionChamp& champ, double largeur) {
  if (champ.type == TypeChamp::TexteLong || largeur > 9.6) return false;
  for (auto t : {TypeChamp::Date, TypeChamp::Montant, TypeChamp::Entier, TypeChamp::Decimal, TypeChamp::Calcule,
                 TypeChamp::Statut})
    if (champ.type == t) return true;
  if (champ.type == TypeChamp::Choix) {
    const std::string cle = texte::enMinuscules(champ.cle);
    return optionsCourtes(champ) && !contientUn(cle, {"pays", "devise", "modalite", "mode_calcul", "type_contrat",
                                                      "type_dossier", "nature_piece"});
  }
  return estTexteCourt(champ);
}

}  // namespace

double largeurTexte(const std::string& texte) {
  double total = 0;
  // Working on code points makes "é" count once instead of once per byte. "Nom *" gives 0.66 +
  // 0.54 + 0.76 + 0.31 + 0.54 = 2.81.
  for (char32_t c : texte::versPointsDeCode(texte)) total += largeurCaractere(c);
  // Rounding removes the small errors of summing doubles, so comparisons with limits such as 9.6
  // and 6.8 behave as written.
  return std::round(total * 100) / 100;
}

// The first match decides. Words for long content come first, so "numero_adresse" is long despite
// "numero", even with an automatic rule. Small words such as "lot" are tried only at the start of
// the key, where "pilote" does not match; champ.court settles the rest.
bool estTexteCourt(const DefinitionChamp& champ) {
  if (champ.type != TypeChamp::Texte) return false;
  const std::string cle = texte::enMinuscules(champ.cle);
  if (contientUn(cle, {"nom_complet", "conducteur_nom", "client_nom", "patient_nom", "beneficiaire", "prestataire",
                       "fournisseur", "adresse", "designation", "intitule", "objet", "motif", "marque_modele",
                       "conditions", "observations", "commentaire", "description", "historique", "circonstances"}))
    return false;
  if (champ.regleAuto) return true;
  if (commenceParUn(cle, {"code",      "ref",    "reference", "numero",    "num",  "matricule", "immatriculation",
                          "plaque",    "permis", "chassis",   "telephone", "tel",  "whatsapp",  "heure",
                          "creneau",   "ville",  "commune",   "quartier",  "lieu", "salle",     "lot",
                          "categorie", "serie",  "session",   "genre",     "sexe", "civilite",  "pin"}))
    return true;
  if (contientUn(cle,
                 {"telephone", "tel", "whatsapp", "immatriculation", "permis", "heure", "code", "numero", "matricule"}))
    return true;
  return champ.court;
}

namespace {

PresentationChamp presenter(const DefinitionChamp& champ, const std::string& devise, bool raccourcir) {
  PresentationChamp p;
  p.cle = champ.cle;
  p.libelleComplet = champ.libelle;
  p.libelleBase = libelleDeBase(champ, raccourcir);
  const bool montant = estMontant(champ);
  p.libelle = montant ? p.libelleBase + " (" + devise + ")" : p.libelleBase;
  const std::string baseMinuscule = texte::enMinuscules(p.libelleBase);
  const std::string cle = texte::enMinuscules(champ.cle);

  // From narrow to general: a money or distance field is often a plain number too, and would get
  // the generic number example if the type were tested first.
  if (montant) {
    p.placeholder = "Ex. 25 000";
  } else if (estKilometres(champ)) {
    p.placeholder = "Ex. 148 200";
  } else if (champ.type == TypeChamp::Entier) {
    p.placeholder = "Ex. 1";
  } else if (champ.type == TypeChamp::Decimal) {
    p.placeholder = "Ex. 10,5";
  } else if (estTelephone(cle)) {
    p.placeholder = "Ex. +242 06 123 45 67";
  } else if (champ.type == TypeChamp::TexteLong) {
    p.placeholder = "Précisions ou notes (facultatif)";
  } else {
    p.placeholder = "Saisir " + baseMinuscule;
  }

  p.aide = aideDeParenthese(champ.libelle);
  if (p.aide.empty()) {
    if (montant) {
      p.aide = "Chiffres uniquement (espaces auto)";
    } else if (champ.type == TypeChamp::Calcule) {
      p.aide = "Calcul automatique en temps réel";
    } else if (champ.type == TypeChamp::Choix || champ.type == TypeChamp::Statut) {
      p.aide = "Choisir une option";
    } else if (champ.type == TypeChamp::TexteLong) {
      p.aide = "Notes facultatives";
    } else {
      p.aide = "Renseigner : " + baseMinuscule;
    }
  }
  p.infobulle = p.libelleComplet + " — " + p.aide;
  // The " *" of a required field adds 0.31 + 0.54 = 0.85 em, enough to move a 9.0 em label past
  // the 9.6 limit of demiColonne.
  p.largeurEstimee = largeurTexte(champ.obligatoire ? p.libelle + " *" : p.libelle);
  p.demiColonne = demiColonne(champ, p.largeurEstimee);
  p.tiersColonne = p.demiColonne &&
                   (champ.type == TypeChamp::Decimal || champ.type == TypeChamp::Entier ||
                    champ.type == TypeChamp::Montant || champ.type == TypeChamp::Calcule) &&
                   p.largeurEstimee <= 6.8;
  return p;
}

}  // namespace

PresentationChamp presenterChamp(const DefinitionChamp& champ, const std::string& devise) {
  return presenter(champ, devise, true);
}

// Counting must finish before any label is replaced, hence two loops. "Montant total attendu" and
// "Attendu" both shorten to "Attendu"; the second loop restores the first and leaves the other as
// it is. The result keeps one entry per field, in input order.
std::vector<PresentationChamp> presenterChamps(const std::vector<DefinitionChamp>& champs, const std::string& devise) {
  std::vector<PresentationChamp> presentations;
  std::map<std::string, int> occurrences;
  for (const auto& champ : champs) {
    presentations.push_back(presenter(champ, devise, true));
    ++occurrences[texte::enMinuscules(presentations.back().libelle)];
  }
  for (std::size_t i = 0; i < champs.size(); ++i)
    if (occurrences[texte::enMinuscules(presentations[i].libelle)] > 1)
      presentations[i] = presenter(champs[i], devise, false);
  return presentations;
}

}  // namespace natavia::formulaire
