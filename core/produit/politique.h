// Politique de sécurité du contenu, partagée par la fenêtre (en-tête) et la page (balise meta).
#pragma once

#include <string>

namespace natavia::produit {

// pourPage : ajoute ws://127.0.0.1:* et ws://localhost:* comme la balise meta de la page.
std::string politiqueSecurite(bool pourPage);

}  // namespace natavia::produit
