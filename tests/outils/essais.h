// Repères partagés par les tests : un module par son id, un instant fixe, les tables des
// registres les plus utilisés. Écrits une fois : les tests sont compilés par paquets de
// fichiers, où deux définitions du même nom se heurteraient.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/modules/modules.h"

namespace natavia::essais {

inline const modules::DefinitionModule& module(const char* id) {
  const modules::DefinitionModule* m = modules::trouverModuleParId(id);
  if (!m) throw std::runtime_error(std::string("module absent : ") + id);
  return *m;
}

inline constexpr std::int64_t kT0 = 1796026502123;  // 2026-11-30T08:15:02.123Z
inline const std::string kTableCpn = "consultations_prenatales";
inline const std::string kTableNaissances = "registre_accouchements";

}  // namespace natavia::essais
