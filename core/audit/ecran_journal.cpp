/*
 * Turns loaded audit entries into two JSON models: the on-screen journal and the options of its A4
 * report. Both functions walk the entries in the order received, without sorting, filtering or
 * recomputing a hash, and format timestamps the same way. The report also carries the journal
 * head, the merged structure and an orientation, under option names such as pairesFiche and
 * entetes that apercuDocument reads. Nothing is kept between calls.
 */
#include "core/audit/ecran_journal.h"

#include <cstdint>

#include "core/fiches/journal.h"
#include "core/lecture/membres.h"
#include "core/produit/constantes.h"
#include "core/structure/structure.h"

namespace natavia::audit {

using fiches::horodatageAffiche;
using lecture::texteDe;

json vueJournal(const json& entrees) {
  json lignes = json::array();
  for (const auto& e : entrees) {
    const std::string hash = texteDe(e, "hash_courant");
    // The row keeps the full hash for copying and shows at most ten characters of it; substr(0,
    // 10) accepts a shorter or empty hash.
    lignes.push_back({{"id", texteDe(e, "id")},
                      {"horodatage", horodatageAffiche(texteDe(e, "horodatage"))},
                      {"utilisateur", texteDe(e, "utilisateur")},
                      {"action", texteDe(e, "action")},
                      {"cible", texteDe(e, "cible")},
                      {"empreinte", hash.substr(0, 10)},
                      {"hash", hash},
                      {"infobulle", "Copier l'empreinte intégrale : " + hash}});
  }
  // documentsActifs must stay ahead of lignes: braced initialisers run left to right, and after
  // the move the array would look empty.
  return {{"titre", "Journal d'audit SHA-256"},
          {"apercu", "Aperçu & PDF A4"},
          {"imprimer", "Imprimer"},
          {"verifier", "Vérifier l'intégrité SHA-256"},
          {"copie", "Copié"},
          {"dureeCopieMs", 1800},
          {"colonnes", {"Horodatage UTC", "Utilisateur", "Action", "Cible", "Empreinte"}},
          {"documentsActifs", !lignes.empty()},
          {"lignes", std::move(lignes)}};
}

json documentJournal(const json& entrees, const std::string& messageVerification, const json& tete,
                     const json& structure, const std::string& dateDocument, const std::string& orientation) {
  json lignes = json::array();
  for (const auto& e : entrees) {
    // These five cells follow the order of entetes and alignements below, so adding or moving a
    // column means changing all three.
    lignes.push_back({horodatageAffiche(texteDe(e, "horodatage")), texteDe(e, "utilisateur"), texteDe(e, "action"),
                      texteDe(e, "cible"), texteDe(e, "hash_courant").substr(0, 16)});
  }
  // The count is taken here because lignes is moved into the result further down.
  const std::string sousTitre = messageVerification.empty()
                                    ? std::to_string(lignes.size()) + " opération(s) horodatées et scellées"
                                    : messageVerification;
  // La tête imprimée permet de contrôler plus tard qu'aucune entrée n'a été retirée
  // (natavia verifier-journal --tete <total>:<empreinte>).
  const bool teteLisible = tete.is_object() && tete.contains("total") && tete["total"].is_number_integer() &&
                           tete["total"].get<std::int64_t>() >= 0;
  // A total of 80 with hash "ab12" prints as "80:ab12"; a missing, negative or non-integer total
  // prints a dash.
  const std::string teteTexte =
      teteLisible ? std::to_string(tete["total"].get<std::int64_t>()) + ":" + texteDe(tete, "hash") : "—";
  // Because pairesFiche is not empty, nombrePagesApercu returns 1 for this report and its preview
  // shows all the rows on a single page.
  return {{"titre", "Journal d'audit chaîné SHA-256"},
          {"sousTitre", sousTitre},
          {"reference", std::string("AUD-") + produit::kAbreviation},
          {"dateDocument", dateDocument},
          {"structure", structure::fusionnerStructure(structure)},
          {"orientation", orientation == "portrait" ? "portrait" : "landscape"},
          {"pairesFiche", json::array({{{"libelle", "Tête du journal (entrées:empreinte)"},
                                        {"valeur", teteTexte},
                                        {"estMontant", false},
                                        {"pleineLargeur", true}}})},
          {"entetes", {"Horodatage UTC", "Utilisateur", "Action", "Cible", "Empreinte SHA-256"}},
          {"lignes", std::move(lignes)},
          {"alignements", {"left", "left", "left", "left", "left"}},
          {"signable", true}};
}

}  // namespace natavia::audit
