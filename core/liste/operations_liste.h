// Opérations du noyau sur la liste d'un module (table documentée dans operations_liste.cpp).
#pragma once

#include <nlohmann/json.hpp>

#include "core/api/operations.h"
#include "core/liste/ecran_module.h"
#include "core/liste/registre.h"
#include "core/liste/vue_liste.h"

namespace natavia::liste {

const noyau::TableOperations& operationsListe();

// Demande d'une vue telle que la page l'écrit : {recherche, filtre, tri: {colonne, sens},
// devise, peutEcrire, compact, fenetre: {debut, nombre}, alignement} ; lue de même par
// l'hôte pour les registres qu'il tient près du magasin.
EtatVue etatDemande(const nlohmann::json& arguments);
DemandeVue demandeVue(const nlohmann::json& arguments);

}  // namespace natavia::liste
