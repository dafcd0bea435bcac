// Opérations du noyau sur la liste d'un module (branchées dans core/api/operations.cpp).

#pragma once

#include <nlohmann/json.hpp>

#include "core/liste/ecran_module.h"
#include "core/liste/registre.h"
#include "core/liste/vue_liste.h"

namespace natavia::liste {

// Demande d'une vue telle que la page l'écrit : {recherche, filtre, tri: {colonne, sens},
// devise, peutEcrire, compact, fenetre: {debut, nombre}, alignement} ; lue de même par
// l'hôte pour les registres qu'il tient près du magasin.
TriListe triDemande(const nlohmann::json& arguments);
EtatVue etatDemande(const nlohmann::json& arguments);
DemandeVue demandeVue(const nlohmann::json& arguments);

nlohmann::json opPreparerListe(const nlohmann::json& arguments);
nlohmann::json opPoserDansListe(const nlohmann::json& arguments);
nlohmann::json opVueListe(const nlohmann::json& arguments);
nlohmann::json opIdsListe(const nlohmann::json& arguments);
nlohmann::json opLibererListe(const nlohmann::json& arguments);
nlohmann::json opEcranModule(const nlohmann::json& arguments);
nlohmann::json opDispositionListe(const nlohmann::json& arguments);
nlohmann::json opTriSuivant(const nlohmann::json& arguments);
nlohmann::json opFicheDetaillee(const nlohmann::json& arguments);
nlohmann::json opLibelleFiche(const nlohmann::json& arguments);
nlohmann::json opStatutCourt(const nlohmann::json& arguments);
nlohmann::json opCouleurStatut(const nlohmann::json& arguments);
nlohmann::json opNormaliserRecherche(const nlohmann::json& arguments);

}  // namespace natavia::liste
