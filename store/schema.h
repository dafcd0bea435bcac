// Schéma du magasin (version 1, sans migration). Les tables de modules et leurs
// index sont dérivés des définitions de modules : un module nouveau apporte sa table.
#pragma once

#include <string>
#include <vector>

#include "core/echec/resultat.h"
#include "store/sqlite/connexion.h"

namespace natavia::magasin {

inline constexpr int kVersionSchema = 1;

// Table dont chaque ligne est un document JSON de clé primaire `id`.
struct TableDocuments {
  std::string nom;
  std::vector<std::string> index;  // champs du document indexés
  bool module = false;
  bool suivie = false;  // ses écritures avancent la révision du magasin
};

// comptes, formation, puis une table par module dans l'ordre des modules.
const std::vector<TableDocuments>& tablesDocuments();
const TableDocuments* trouverTableDocuments(const std::string& nom);
bool estTableModule(const std::string& nom);

// Crée ce qui manque ; refuse une base d'une version de schéma plus récente.
Statut preparerSchema(sqlite::Connexion& connexion);

}  // namespace natavia::magasin
