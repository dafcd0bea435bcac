// Les trois séries suivies de mois en mois (bébés nés, visites CPN, solde net de
// caisse) : diagrammes de l'accueil avec leur tableau accessible et le mois en cours
// comparé à la même période de l'an dernier, et diagrammes du rapport mensuel.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/activite/activite.h"
#include "core/documents/graphique.h"

namespace natavia::activite {

// Un modèle par série, une barre par mois ; le dernier mois mis en avant.
std::vector<documents::ModeleGraphique> modelesGraphiques(const ActiviteLue& a, const std::string& devise);

// {periode, graphiques: [{code, titre, resume, geometrie, comparaison: null | {texte, sens}}],
//  tableau: {legende, entetes, lignes}} ; géométrie pour la boîte donnée (pixels de l'écran).
nlohmann::json graphiquesAccueil(const ActiviteLue& a, const std::string& devise,
                                 const documents::CadreGraphique& cadre);

}  // namespace natavia::activite
