// Colonnes de la liste : les six premières sur écran large, trois choisies
// sur téléphone (la référence, un montant, le statut), leur alignement et leur rôle.
#pragma once

#include <string>
#include <vector>

#include "core/modules/modules.h"

namespace natavia::liste {

std::vector<const modules::DefinitionChamp*> colonnesLarges(const modules::DefinitionModule& m);
std::vector<const modules::DefinitionChamp*> colonnesCompactes(const modules::DefinitionModule& m);

// Montants, entiers et décimaux à droite ; statuts et dates au centre ; le reste à gauche.
std::string alignementCompact(const modules::DefinitionChamp& champ);

// Montant au sens des listes : champ montant ou clé numérique d'argent.
bool estColonneMontant(const modules::DefinitionChamp& champ);

// Ce que la colonne montre, pour que l'écran sache comment la couper : "code" (valeur
// proposée par une règle de code, jamais coupée), "nom" (texte libre long, sur deux
// lignes avant d'être coupé) ou "valeur".
std::string roleColonne(const modules::DefinitionChamp& champ);

}  // namespace natavia::liste
