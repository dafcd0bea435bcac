// Clés Ed25519 de l'éditeur au format PEM d'openssl : clés publiques livrées avec
// l'application (SubjectPublicKeyInfo), clé privée de la procédure de publication (PKCS#8).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace natavia::maj {

// Les clés publiques Ed25519 des blocs « PUBLIC KEY » du texte, en Base64 URL sans "=" ;
// le texte hors des blocs est ignoré, un bloc qui n'est pas une clé Ed25519 aussi.
std::vector<std::string> clesPubliquesPem(std::string_view texte);

// Les 32 octets secrets du premier bloc « PRIVATE KEY » s'il s'agit d'une clé Ed25519.
std::optional<std::string> graineEd25519Pem(std::string_view texte);

// Base64 URL (RFC 4648 §5) sans "=" final.
std::string versBase64Url(std::string_view octets);

}  // namespace natavia::maj
