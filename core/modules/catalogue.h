// Une fonction par module ; l'ordre de la liste est fixé dans modules.cpp.
#pragma once

#include "core/modules/modules.h"

namespace natavia::modules::catalogue {

DefinitionModule modulePrenatal();
DefinitionModule moduleNaissances();
DefinitionModule modulePostnatal();
DefinitionModule modulePlanification();
DefinitionModule moduleCaisse();

}  // namespace natavia::modules::catalogue
