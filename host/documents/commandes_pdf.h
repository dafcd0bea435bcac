// PDF des documents A4 : commandes du pont et sous-commande `natavia pdf`.
#pragma once

#include <string>
#include <vector>

#include "host/pont/commandes.h"

namespace natavia::hote {

Reponse genererPdf(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);  // {options} -> Base64
Reponse enregistrerPdf(Contexte& contexte, const json& arguments,
                       const Utilisateur& utilisateur);  // {options, nomFichier, ouvrirApres} -> chemin

// Nom du fichier PDF : ".pdf" ajouté quand il n'y est pas déjà.
std::string nomFichierPdf(const std::string& nom);

// `natavia pdf <options.json> <sortie.pdf>` : rend le code de sortie.
int pdfEnLigneDeCommande(const std::vector<std::string>& sousCommande);

}  // namespace natavia::hote
