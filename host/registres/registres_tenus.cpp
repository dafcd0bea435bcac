#include "host/registres/registres_tenus.h"

#include <vector>

namespace natavia::hote {

namespace {

// Au-delà de ce nombre de fiches changées, relire la table coûte moins que les relire une à une.
constexpr std::size_t kChangementsRattrapables = 2000;
constexpr std::size_t kFichesParLot = 2000;

}  // namespace

Statut RegistresTenus::charger(magasin::Magasin& magasin, Tenu& tenu, const modules::DefinitionModule& module,
                               bool formation) {
  // La révision avant la lecture : une écriture faite entre les deux sera reprise au rattrapage.
  auto revision = magasin.revision();
  if (!revision) return revision.echec();
  // Par lots : la table entière n'est jamais en mémoire à côté du registre.
  auto registre = std::make_unique<liste::Registre>(module, formation);
  auto lu = magasin.parcourirTable(module.table, kFichesParLot, [&](nlohmann::json&& lot) { registre->poser(lot); });
  if (!lu) return lu.echec();
  tenu.registre = std::move(registre);
  tenu.revision = *revision;
  return {};
}

Statut RegistresTenus::rattraper(magasin::Magasin& magasin, Tenu& tenu, const modules::DefinitionModule& module,
                                 bool formation) {
  auto revision = magasin.revision();
  if (!revision) return revision.echec();
  if (*revision == tenu.revision) return {};
  auto changements = magasin.changementsDepuis(tenu.revision);
  if (!changements) return changements.echec();
  std::vector<std::string> ids;
  for (const auto& c : *changements)
    if (c.table == module.table) ids.push_back(c.id);
  if (ids.size() > kChangementsRattrapables) return charger(magasin, tenu, module, formation);
  nlohmann::json posees = nlohmann::json::array();
  for (const auto& id : ids) {
    auto fiche = magasin.lireDocument(module.table, id);
    if (!fiche) return fiche.echec();
    if (*fiche) {
      posees.push_back(std::move(**fiche));
    } else {
      tenu.registre->retirer(id);
    }
  }
  tenu.registre->poser(posees);
  tenu.revision = *revision;
  return {};
}

Resultat<const liste::Registre*> RegistresTenus::registre(magasin::Magasin& magasin,
                                                          const modules::DefinitionModule& module, bool formation) {
  Tenu& tenu = tenus_[{module.table, formation}];
  Statut statut =
      tenu.registre ? rattraper(magasin, tenu, module, formation) : charger(magasin, tenu, module, formation);
  if (!statut) {
    // Un registre à moitié rattrapé serait faux sans le dire : relu entier la prochaine fois.
    tenus_.erase({module.table, formation});
    return statut.echec();
  }
  return tenu.registre.get();
}

}  // namespace natavia::hote
