/*
 * Decides how wide each form field is and which fields share a row. On wide screens, each field
 * gets a weight from its type, key and label, rows are filled greedily up to 100, lonely narrow
 * fields are moved, and weights then become percentages. On phones, the half and third flags from
 * presenterChamps are combined with the neighbouring fields to pair or group them. Both layouts
 * keep the fields in their given order, and results are indexed like the input.
 */
#include "core/formulaire/disposition.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "core/formulaire/presentation.h"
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

bool estUn(const std::string& texte, std::initializer_list<std::string_view> mots) {
  // Exact equality, unlike contientUn, which looks for the words anywhere in the text.
  for (auto mot : mots)
    if (texte == mot) return true;
  return false;
}

// Le mot entier dans le libellé : "âge" mais pas "étage" ni "page".
bool contientMot(const std::string& libelle, const std::string& mot) {
  // The search resumes one byte after each rejected hit, so a later whole word is still found.
  // Digits, spaces and punctuation count as word boundaries here.
  for (auto i = libelle.find(mot); i != std::string::npos; i = libelle.find(mot, i + 1)) {
    const auto lettre = [](char c) { return (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80; };
    const bool avant = i > 0 && lettre(libelle[i - 1]);
    const bool apres = i + mot.size() < libelle.size() && lettre(libelle[i + mot.size()]);
    if (!avant && !apres) return true;
  }
  return false;
}

bool cleCompacte(const std::string& cle) {
  // Keys are compared whole because short words turn up inside longer ones: "age" as a substring
  // would also catch "kilometrage".
  if (estUn(cle, {"age",
                  "coefficient",
                  "coef",
                  "credit",
                  "credits",
                  "credit_ects",
                  "credits_ects",
                  "credit_valides",
                  "credits_valides",
                  "seuil",
                  "seuil_alerte",
                  "seuil_mini",
                  "quantite",
                  "quantite_stock",
                  "qte",
                  "effectif",
                  "effectif_presents",
                  "nouveaux_visiteurs",
                  "taille_foyer",
                  "duree",
                  "duree_jours",
                  "duree_minutes",
                  "heures",
                  "heures_prevues",
                  "temps_compose",
                  "note",
                  "note_obtenue",
                  "note_visee",
                  "taux",
                  "pourcent",
                  "pourcentage",
                  "rang",
                  "etage",
                  "places",
                  "chambres",
                  "pax",
                  "score",
                  "code_postal",
                  "cp"}))
    return true;
  // Calling rfind with position 0 tests only the start of the key, so this is a prefix test.
  return cle.rfind("nb_", 0) == 0 || cle.rfind("nombre_", 0) == 0;
}

// Mots de lieux et d'organismes : un choix ou un texte qui les porte a besoin de place.
const std::initializer_list<std::string_view> kMotsLieux = {"adresse",     "rue",
                                                            "avenue",      "boulevard",
                                                            "voie",        "lieu",
                                                            "emplacement", "etablissement",
                                                            "universite",  "centre",
                                                            "organisme",   "prestataire",
                                                            "fournisseur", "grossiste",
                                                            "bailleur",    "compagnie",
                                                            "hotel",       "destination",
                                                            "consulat",    "departement",
                                                            "ministere",   "classe_therapeutique",
                                                            "categorie",   "rubrique",
                                                            "poste",       "volet",
                                                            "bloc",        "service",
                                                            "guichet",     "chapitre",
                                                            "procedure",   "itineraire",
                                                            "trajet",      "bien",
                                                            "logement",    "immeuble",
                                                            "fonction",    "signataire_fonction",
                                                            "mutuelle",    "entite"};

bool contientMotLieu(const std::string& cle) {
  // Substring search, so "adresse_client" matches through "adresse".
  for (auto mot : kMotsLieux)
    if (contient(cle, mot)) return true;
  return false;
}

bool cleDeReference(const std::string& cle) {
  for (std::string_view debut : {"code", "ref", "reference", "numero", "num", "matricule"}) {
    if (cle.rfind(debut, 0) != 0) continue;
    // The word must fill the key or be followed by "_". "ref_client" matches; "reference" fails on
    // "ref" but matches on its own entry; "numerotation" matches none.
    if (cle.size() == debut.size() || cle[debut.size()] == '_') return true;
  }
  return false;
}

bool estTriple(const DefinitionChamp& a, const DefinitionChamp& b, const DefinitionChamp& c) {
  // Three neighbours of one type may share a row whatever their keys; the key tests below serve
  // mixed types.
  if (a.type == b.type && b.type == c.type) return true;
  const std::string ka = texte::enMinuscules(a.cle), kb = texte::enMinuscules(b.cle), kc = texte::enMinuscules(c.cle);
  const auto pourcent = [](const std::string& k) { return contientUn(k, {"pct", "pourcent"}); };
  if (pourcent(ka) && pourcent(kb) && pourcent(kc)) return true;
  const auto part = [](const std::string& k) { return k.rfind("part_", 0) == 0; };
  if (part(ka) && part(kb) && part(kc)) return true;
  // One key of this family is enough to accept the group, while the two tests above need all three
  // keys to agree.
  for (const std::string* k : {&ka, &kb, &kc})
    if (contientUn(*k, {"cat_a", "cat_b", "cat_c"})) return true;
  return false;
}

}  // namespace

ProfilLargeur profilLargeur(const DefinitionChamp& champ) {
  const std::string cle = texte::enMinuscules(champ.cle);
  const std::string libelle = texte::enMinuscules(champ.libelle);
  const TypeChamp type = champ.type;
  // The first matching rule wins, so the order of the rules is part of the result. This one
  // precedes the compact rule so that a long text stays full width even when its key, such as
  // "duree", is listed as compact.
  if (type == TypeChamp::TexteLong ||
      contientUn(cle, {"observation", "commentaire", "remarque", "note_long", "description_long", "protocole",
                       "programme_detail", "consignes", "bibliographie"}))
    return {"pleine_largeur", 100};
  if (cleCompacte(cle) || contientMot(libelle, "âge")) return {"compact", 10};
  // Numbers are narrow unless the key suggests large values. An excluded one, such as an integer
  // "surface", continues down and gets weight 20 from the later list.
  if ((type == TypeChamp::Entier || type == TypeChamp::Decimal) &&
      !contientUn(cle, {"kilometr", "compteur", "annee", "surface", "superficie", "montant", "prix", "cout", "valeur",
                        "budget", "solde", "reste", "verse", "attendu", "salaire", "loyer", "taxe"}))
    return {"compact", 10};
  if (type == TypeChamp::Date || type == TypeChamp::Montant || type == TypeChamp::Calcule || type == TypeChamp::Statut)
    return {"modere", 20};
  if (cleDeReference(cle)) return {"modere", 20};
  // Both paths return, so a choice field does not reach the name rules below. One option longer
  // than 24 characters is enough to widen it.
  if (type == TypeChamp::Choix) {
    const bool optionLongue = std::any_of(champ.options.begin(), champ.options.end(),
                                          [](const std::string& o) { return texte::nombreCaracteres(o) > 24; });
    if (optionLongue || contientMotLieu(cle)) return {"genereux", 30};
    return {"modere", 20};
  }
  // Must stay ahead of the place words: "nom_organisme" also contains "organisme" and would get 30
  // instead of 40.
  if (contientUn(cle,
                 {"nom_complet",  "nom_prenom",  "client_nom",    "patient_nom",   "conducteur_nom", "nom_patient",
                  "nom_client",   "nom_fidele",  "nom_organisme", "nom_structure", "signataire_nom", "chauffeur",
                  "beneficiaire", "employe",     "salarie",       "fidele",        "responsable",    "prescripteur",
                  "enseignant",   "designation", "intitule",      "libelle",       "motif",          "sujet",
                  "theme",        "objet",       "formation",     "matiere",       "medicament",     "article",
                  "prestation",   "evenement",   "email",         "courriel"}) ||
      contient(libelle, "nom complet"))
    return {"etendu", 40};
  if (contientMotLieu(cle) || contient(libelle, "adresse")) return {"genereux", 30};
  if (contientUn(cle, {"ville", "commune",     "localite",  "quartier",  "cellule",
                       "pays",  "zone",        "telephone", "tel",       "whatsapp",
                       "date",  "statut",      "etat",      "mode_",     "sens",
                       "type_", "session",     "serie",     "niveau",    "salle",
                       "amphi", "rayon",       "creneau",   "plaque",    "immatriculation",
                       "lot",   "code",        "ref",       "reference", "numero",
                       "num",   "matricule",   "civilite",  "sexe",      "genre",
                       "pin",   "identifiant", "kilometr",  "surface",   "superficie"}) ||
      contientUn(libelle, {"ville", "commune", "localité", "téléphone"}))
    return {"modere", 20};
  // The field's own flag counts only when no word or type rule has decided.
  if (champ.court) return {"modere", 20};
  return {"genereux", 30};
}

std::vector<int> pourcentagesDeLigne(const std::vector<int>& poids) {
  const std::size_t n = poids.size();
  if (n == 0) return {};
  if (n == 1) return {100};
  const int total = std::accumulate(poids.begin(), poids.end(), 0);
  // Weights that already add up to 100 are used directly as percentages.
  if (total == 100) return poids;
  std::vector<int> parts(n);
  std::vector<double> restes(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Equal shares when the weights add up to zero or less, which also avoids dividing by zero.
    const double exact = total > 0 ? static_cast<double>(poids[i]) * 100.0 / total : 100.0 / n;
    // Rounds down but grants at least 10 percent, so the sum may end up below or above 100; the
    // two loops below correct each case.
    parts[i] = std::max(10, static_cast<int>(std::floor(exact)));
    restes[i] = exact - std::floor(exact);
  }
  int somme = std::accumulate(parts.begin(), parts.end(), 0);
  if (somme < 100) {
    std::vector<std::size_t> ordre(n);
    std::iota(ordre.begin(), ordre.end(), 0);
    std::stable_sort(ordre.begin(), ordre.end(), [&](std::size_t a, std::size_t b) {
      // Missing points go to the largest fractions first, then to the heavier weight, then to the
      // earlier field. Weights 30, 30, 20 give 37.5, 37.5, 25, rounded down to 99 in total; the
      // first field takes the missing point: 38, 37, 25.
      if (restes[a] != restes[b]) return restes[a] > restes[b];
      return poids[a] > poids[b];
    });
    for (std::size_t k = 0; somme < 100; k = (k + 1) % n, ++somme) ++parts[ordre[k]];
  }
  // Takes back what the 10 percent minimum added, one point at a time from the largest part.
  // Weights 10, 10, 90 give 10, 10, 81, then 10, 10, 80. The loop stops when every part is at 10
  // or after 4n passes, so with more than ten fields the sum stays above 100.
  for (std::size_t passe = 0; somme > 100 && passe < 4 * n; ++passe) {
    std::size_t plusGrand = n;
    for (std::size_t i = 0; i < n; ++i)
      if (parts[i] > 10 && (plusGrand == n || parts[i] > parts[plusGrand])) plusGrand = i;
    if (plusGrand == n) break;
    --parts[plusGrand];
    --somme;
  }
  return parts;
}

std::vector<PlaceLarge> dispositionLarge(const std::vector<DefinitionChamp>& champs) {
  std::vector<PlaceLarge> places;
  for (const auto& champ : champs) {
    const ProfilLargeur profil = profilLargeur(champ);
    places.push_back({champ.cle, profil.nom, profil.poids, 0, 0});
  }
  // Rows hold indices into places, so moving a field between rows does not touch its entry.
  std::vector<std::vector<std::size_t>> lignes;
  const auto totalDe = [&](const std::vector<std::size_t>& ligne) {
    int total = 0;
    for (std::size_t i : ligne) total += places[i].poids;
    return total;
  };
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (places[i].poids == 100) {
      lignes.push_back({i});
      continue;
    }
    // Looking at the first field is enough, because a field of weight 100 is placed alone in its
    // row.
    const bool ouverte = !lignes.empty() && places[lignes.back().front()].poids != 100;
    // A row closes at a total weight of 100 or at four fields, whichever comes first.
    if (!ouverte || totalDe(lignes.back()) + places[i].poids > 100 || lignes.back().size() >= 4) {
      lignes.push_back({i});
    } else {
      lignes.back().push_back(i);
    }
  }
  // Un champ seul et étroit rejoint la ligne précédente, ou lui emprunte son dernier champ.
  for (std::size_t l = 1; l < lignes.size(); ++l) {
    auto& ligne = lignes[l];
    auto& precedente = lignes[l - 1];
    if (ligne.size() != 1 || places[ligne.front()].poids > 30) continue;
    if (places[precedente.front()].poids == 100) continue;
    // The limit is looser than during filling, so a row of 40, 40 can absorb a lone 30. The total
    // of 110 is then scaled to 37, 36, 27.
    if (precedente.size() < 4 && totalDe(precedente) + totalDe(ligne) <= 115) {
      precedente.push_back(ligne.front());
      lignes.erase(lignes.begin() + static_cast<std::ptrdiff_t>(l));
      // After the erase, the next row sits at index l. Stepping back lets the loop's increment
      // examine it; l is at least 1, so it cannot wrap below zero. The references ligne and
      // precedente must not be used after the erase.
      --l;
    } else if (precedente.size() >= 2) {
      // Inserting in front preserves the field order, and the size test leaves the previous row at
      // least one field. Rows 40, 30, 30 and 20 total 120, too much to merge, so they become 40,
      // 30 and 30, 20.
      ligne.insert(ligne.begin(), precedente.back());
      precedente.pop_back();
    }
  }
  // Row numbers and percentages are written last because the pass above can still remove rows and
  // move fields.
  for (std::size_t l = 0; l < lignes.size(); ++l) {
    std::vector<int> poids;
    for (std::size_t i : lignes[l]) poids.push_back(places[i].poids);
    const std::vector<int> parts = pourcentagesDeLigne(poids);
    for (std::size_t k = 0; k < lignes[l].size(); ++k) {
      places[lignes[l][k]].ligne = static_cast<int>(l);
      places[lignes[l][k]].pourcentage = parts[k];
    }
  }
  return places;
}

std::vector<std::string> dispositionTelephone(const std::vector<DefinitionChamp>& champs, const std::string& devise) {
  const std::vector<PresentationChamp> presentations = presenterChamps(champs, devise);
  // Starting from "full" also settles a half-width field still waiting for a partner when the list
  // ends.
  std::vector<std::string> colonnes(champs.size(), "full");
  // Index of the half-width field waiting for a partner. Only the field directly after it can
  // complete the pair.
  std::optional<std::size_t> enAttente;
  for (std::size_t i = 0; i < champs.size(); ++i) {
    // A group of three starts only when nothing is waiting, otherwise it would separate the
    // waiting field from its possible partner. The bound on i + 2 must be tested before the
    // neighbours are read.
    if (!enAttente && i + 2 < champs.size() && presentations[i].tiersColonne && presentations[i + 1].tiersColonne &&
        presentations[i + 2].tiersColonne && estTriple(champs[i], champs[i + 1], champs[i + 2])) {
      colonnes[i] = colonnes[i + 1] = colonnes[i + 2] = "third";
      // Skips two fields; the loop's increment skips the third.
      i += 2;
      continue;
    }
    if (presentations[i].demiColonne) {
      if (enAttente) {
        colonnes[*enAttente] = colonnes[i] = "half";
        enAttente.reset();
      } else {
        enAttente = i;
      }
      continue;
    }
    colonnes[i] = "full";
    // A full-width field breaks the pair: half, full, half, half gives "full", "full", "half",
    // "half".
    if (enAttente) {
      colonnes[*enAttente] = "full";
      enAttente.reset();
    }
  }
  return colonnes;
}

}  // namespace natavia::formulaire
