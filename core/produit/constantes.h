// Constantes du produit, compilées dans le noyau et reprises par l'hôte.
#pragma once

namespace natavia::produit {

inline constexpr const char* kNomAffiche = "ORVANE Natavia";
inline constexpr const char* kVersion = "2.1.0";
inline constexpr const char* kIdentifiantPaquet = "com.orvane.natavia";
inline constexpr const char* kAbreviation = "NVA";
inline constexpr const char* kTitrePage = "ORVANE Natavia — Application hors ligne ORVANE";
inline constexpr const char* kFinalite =
    "Pilotez hors ligne votre maternité privée et clinique d'accouchement : suivi des grossesses et "
    "consultations prénatales (CPN), registre d'accouchements et nouveau-nés, soins postnataux et "
    "vaccination, planification familiale et facturation des séjours.";

}  // namespace natavia::produit

namespace natavia::produit {

// Réglages : hôtes autorisés pour les liens externes et la politique de sécurité.
inline constexpr const char* kHoteSiteEditeur = "orvane.com";
inline constexpr const char* kHoteWhatsApp = "wa.me";
// Contact du support de l'éditeur, destinataire d'un message WhatsApp sans numéro.
inline constexpr const char* kNumeroSupport = "+242 06 400 00 00";

}  // namespace natavia::produit

namespace natavia::produit {

// Identité de l'éditeur, au nom duquel sont délivrés certificats et diplômes de formation.
inline constexpr const char* kEmetteurNom = "ORVANE";
// Préfixe de l'éditeur devant l'identifiant du produit (réglage, comme l'identifiant lui-même).
inline constexpr const char* kPrefixeEditeur = "com.orvane.";
inline constexpr const char* kEmetteurSlogan = "Logiciels métier hors ligne pour l'Afrique centrale et de l'Ouest";
inline constexpr const char* kEmetteurVille = "Brazzaville";
inline constexpr const char* kSignataireTitre = "Directeur de la formation";
inline constexpr const char* kSignataireNom = "Service pédagogique ORVANE";

}  // namespace natavia::produit
