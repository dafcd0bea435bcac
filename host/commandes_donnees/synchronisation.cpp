// Paquets de synchronisation et règlement des conflits, offerts par l'écran d'équipe
// de l'appareil principal : réservés par le pont aux rôles qui gèrent l'équipe.
#include "core/api/lecture_json.h"
#include "core/produit/constantes.h"
#include "core/produit/dossier.h"
#include "core/synchronisation/conflit.h"
#include "core/synchronisation/paquet.h"
#include "host/commandes_donnees/commandes_donnees.h"
#include "host/contexte.h"
#include "host/fichiers/enregistrement.h"

namespace natavia::hote {

// Tables, tombstones and tête come from a single instantané, so the three parts of the packet go
// together. No argument is read from the page.
Reponse exporterPaquetSync(Contexte& contexte, const json&, const Utilisateur&) {
  auto& magasin = *contexte.magasin;
  auto instantane = magasin.instantaneSync();
  if (!instantane) return instantane.echec();
  // One clock reading serves both the date inside the packet and the file name, so the two cannot
  // disagree.
  const std::int64_t ms = magasin.maintenantMs();
  const std::string texte = synchronisation::textePaquet(produit::prefixeFichiers(), magasin::isoDepuisMs(ms),
                                                         instantane->tables, instantane->tombstones, instantane->tete);
  const auto fichier =
      enregistrerOctets(contexte.dossiers.documents, produit::nomDossierApplication(produit::kNomAffiche),
                        synchronisation::nomFichierPaquet(ms), texte, false);
  // A failed file write is not an Echec here: resultatEnregistrement answers with `enregistre`
  // false and a message, so the caller has to look at that field.
  return resultatEnregistrement(fichier, synchronisation::messageExport(instantane->tombstones.size()));
}

// Three stages can refuse: JSON parsing, packet reading, then the import into the store. The first
// and last show the same general message and keep the detail in `cause`; the second returns its
// own text.
Reponse importerPaquetSync(Contexte& contexte, const json& a, const Utilisateur& u) {
  // Le paquet entier est lu et contrôlé avant la première écriture.
  auto lu = noyau::lireJson(a.at("contenu").get_ref<const std::string&>());
  if (!lu.ok()) return Echec{Genre::ArgumentInvalide, synchronisation::kPaquetInvalide, lu.cause};
  auto paquet = synchronisation::lirePaquet(std::move(lu.valeur));
  // lirePaquet returns a variant in which a string means refusal. This test must stay ahead of the
  // std::get below, which would throw on that alternative.
  if (auto* refus = std::get_if<std::string>(&paquet)) return Echec{Genre::ArgumentInvalide, *refus};
  auto import = contexte.magasin->importerPaquet(std::get<synchronisation::PaquetLu>(paquet), u.identifiant);
  if (!import) return Echec{import.echec().genre, synchronisation::kPaquetInvalide, import.echec().cause};
  // `b` refers into `import`, which must therefore outlive the response. Moving `conflits` out
  // below leaves `bilan` intact for messageImport.
  const auto& b = import->bilan;
  return json{{"ajoutes", b.ajoutes},
              {"remplaces", b.remplaces},
              {"supprimes", b.supprimes},
              {"conflits", std::move(import->conflits)},
              {"message", synchronisation::messageImport(b)}};
}

// The conflict is passed to the store as the page sent it, with the choice as text. The identifier
// comes from the session user, never from the arguments.
Reponse reglerConflit(Contexte& contexte, const json& a, const Utilisateur& u) {
  auto reglement = contexte.magasin->reglerConflit(a.at("conflit"), a.at("choix").get<std::string>(), u.identifiant);
  if (!reglement) return reglement.echec();
  return json{{"fiche", reglement->fiche}, {"message", reglement->message}};
}

}  // namespace natavia::hote
