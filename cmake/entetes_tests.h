// En-têtes de chaque fichier de test, précompilés une fois par exécutable de test.
#pragma once

#include <gtest/gtest.h>

#include "cmake/entetes_communs.h"
