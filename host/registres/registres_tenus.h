// Registres des modules tenus près du magasin : la page ne reçoit que la fenêtre visible
// d'un registre, son compte et ses indicateurs, calculés ici par le noyau. Chaque lecture
// rattrape le registre sur la révision du magasin, fiche par fiche depuis les changements
// (un enregistrement, un relevé Wi-Fi), ou en le relisant entier après une écriture en
// nombre (import, restauration, paquet) : aucun chemin d'écriture n'a à le prévenir.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "core/echec/resultat.h"
#include "core/liste/registre.h"
#include "core/modules/modules.h"
#include "store/magasin.h"

namespace natavia::hote {

class RegistresTenus {
 public:
  // Le registre du module (fiches du mode formation ou hors formation), à jour du magasin.
  Resultat<const liste::Registre*> registre(magasin::Magasin& magasin, const modules::DefinitionModule& module,
                                            bool formation);

 private:
  struct Tenu {
    std::unique_ptr<liste::Registre> registre;
    std::int64_t revision = 0;
  };
  Statut charger(magasin::Magasin& magasin, Tenu& tenu, const modules::DefinitionModule& module, bool formation);
  Statut rattraper(magasin::Magasin& magasin, Tenu& tenu, const modules::DefinitionModule& module, bool formation);

  std::map<std::pair<std::string, bool>, Tenu> tenus_;
};

}  // namespace natavia::hote
