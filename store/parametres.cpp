// Identité de l'organisation : écrite avec son entrée de journal, ensemble ou pas du tout.
#include "core/structure/structure.h"
#include "store/magasin.h"

namespace natavia::magasin {

Resultat<json> Magasin::enregistrerStructure(const json& structure, const std::string& utilisateur) {
  if (!structure.is_object()) return Echec{Genre::ArgumentInvalide, "L'identité de l'organisation doit être un objet."};
  const json fusionnee = structure::fusionnerStructure(structure);
  const json& nom = fusionnee["nomOrganisme"];
  return enTransaction([&]() -> Resultat<json> {
    if (auto r = ecrireParametre("structure", structure); !r) return r.echec();
    auto entree =
        ajouterEntreeJournal(utilisateur, "MAJ_PARAMETRES", "structure", nom.is_string() ? nom.get<std::string>() : "");
    if (!entree) return entree.echec();
    return fusionnee;
  });
}

}  // namespace natavia::magasin
