// Chiffrement des sauvegardes : la charge en JSON compact sous une clé tirée de la
// phrase secrète (PBKDF2-SHA-256), AES-256-GCM, dans l'enveloppe que d'autres
// installations lisent. La phrase n'est ni gardée ni écrite nulle part.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "core/echec/resultat.h"
#include "core/sauvegarde/charge.h"
#include "core/sauvegarde/enveloppe.h"

namespace natavia::magasin {

// Texte de l'enveloppe, avec un sel et un IV neufs ; Echec interne si l'aléa ou libgcrypt échoue.
Resultat<std::string> chiffrerSauvegarde(const std::string& chargeCompacte, const std::string& phrase,
                                         unsigned iterations = sauvegarde::kIterations);

// Un flux neuf sur le fichier de la sauvegarde (il est relu quand `donnees` y précède l'en-tête).
using OuvrirSauvegarde = std::function<std::unique_ptr<std::istream>()>;
// Octets du fichier lus jusque-là.
using ProgressionLecture = std::function<void(std::uint64_t lus)>;

// Déchiffre la sauvegarde en flux et la parcourt, fiche après fiche : la mémoire reste bornée
// quelle que soit sa taille. Le bilan n'est rendu qu'une fois l'étiquette GCM reconnue à la
// fin du fichier ; vide pour toute enveloppe illisible, phrase fausse, octet altéré, charge
// qui n'est pas une sauvegarde ou récepteur qui refuse : un seul refus pour tous.
std::optional<sauvegarde::BilanCharge> parcourirSauvegarde(const OuvrirSauvegarde& ouvrir, const std::string& phrase,
                                                           const sauvegarde::RecepteurCharge& recepteur,
                                                           const ProgressionLecture& progression = {});

}  // namespace natavia::magasin
