// Valeurs tirées de la source aléatoire cryptographique du système (libgcrypt, qualité « forte »).
// Chaque fonction est vide si la source est indisponible : l'appelant refuse alors
// l'opération plutôt que d'utiliser une valeur prévisible.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace natavia::crypto {

std::optional<std::vector<std::uint8_t>> octetsAleatoires(std::size_t nombre);

// n octets en 2n caractères hexadécimaux minuscules (jetons de session : 32 octets).
std::optional<std::string> octetsAleatoiresHex(std::size_t nombre);

// Sel d'un compte : 16 octets par défaut, soit 32 caractères hexadécimaux.
std::optional<std::string> genererSelHex(std::size_t nombre = 16);

std::optional<std::uint32_t> entierAleatoire32();

// UUID version 4, forme texte de 36 caractères en minuscules.
std::optional<std::string> uuidV4();  // tiré du générateur de nonces

}  // namespace natavia::crypto
