// Chiffrement des sauvegardes : la charge en JSON compact sous une clé tirée de la
// phrase secrète (PBKDF2-SHA-256), AES-256-GCM, dans l'enveloppe que d'autres
// installations lisent. La phrase n'est ni gardée ni écrite nulle part.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/sauvegarde/enveloppe.h"

namespace natavia::magasin {

// Texte de l'enveloppe, avec un sel et un IV neufs ; vide si l'aléa ou libgcrypt échoue.
std::optional<std::string> chiffrerSauvegarde(const std::string& chargeCompacte, const std::string& phrase,
                                              unsigned iterations = sauvegarde::kIterations);

// La charge, ou vide pour toute enveloppe illisible, trop grosse, de mauvaise phrase,
// aux octets altérés ou au clair qui n'est pas du JSON : un seul refus pour tous.
std::optional<nlohmann::json> dechiffrerSauvegarde(const std::string& contenu, const std::string& phrase);

}  // namespace natavia::magasin
