// Implémentations des bibliothèques d'en-tête stb (polices et images), compilées une seule fois.
// Pas d'accès aux fichiers : l'écrivain reçoit des octets et rend des octets.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
// Une image plus grande est refusée avant toute allocation.
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>
