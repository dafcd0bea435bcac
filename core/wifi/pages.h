// Ce que le serveur Wi-Fi renvoie pour un GET hors API : la page marquée pour les
// appareils secondaires, ou un fichier de l'interface.
#pragma once

#include <optional>
#include <string>

namespace natavia::wifi {

inline constexpr const char* kMarqueurPage = "<meta name=\"orvane-wifi-host\" content=\"1\" />";

// "/", "/rejoindre-equipe", "/rejoindre-equipe/…" et tout chemin dont le dernier
// segment n'a pas de point : la page.
bool estCheminDePage(const std::string& chemin);

// Le marqueur devant chaque "</head>", ou en tête du texte qui n'en a pas.
std::string marquerPage(const std::string& page);

// Nom du fichier demandé (sans les "/" de tête) ; aucun si le nom contient "..".
std::optional<std::string> nomDeFichier(const std::string& chemin);

}  // namespace natavia::wifi
