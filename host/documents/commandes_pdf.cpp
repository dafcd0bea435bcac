/*
 * Turns a JSON description into PDF bytes with pdf::pdfDocument, then delivers them as Base64, as
 * a file in the user's documents, or as a file named on the command line. The two bridge commands
 * find the description under "options", while the subcommand takes the whole input file as the
 * description. Only the bridge's save route passes the file name through nomFichierPdf.
 */
#include "host/documents/commandes_pdf.h"

#include <fstream>
#include <iostream>
#include <iterator>

#include "core/csv/base64.h"
#include "core/produit/constantes.h"
#include "core/produit/dossier.h"
#include "core/texte/casse.h"
#include "host/contexte.h"
#include "host/fichiers/enregistrement.h"
#include "host/plateforme.h"
#include "pdf/pdf.h"

namespace natavia::hote {

std::string nomFichierPdf(const std::string& nom) {
  const std::string minuscules = texte::enMinuscules(nom);
  // The size test keeps the subtraction from wrapping on names under four characters. "Devis.PDF"
  // is returned unchanged, "devis" becomes "devis.pdf".
  if (minuscules.size() >= 4 && minuscules.compare(minuscules.size() - 4, 4, ".pdf") == 0) return nom;
  return nom + ".pdf";
}

Reponse genererPdf(Contexte&, const json& a, const Utilisateur&) {
  return json(csv::versBase64(pdf::pdfDocument(a.at("options"))));
}

Reponse enregistrerPdf(Contexte& contexte, const json& a, const Utilisateur&) {
  const std::string octets = pdf::pdfDocument(a.at("options"));
  // The returned path can differ from the requested name, which is cleaned on the way: "Reçu 12"
  // is saved as "Re_u 12.pdf".
  auto chemin =
      enregistrerOctets(contexte.dossiers.documents, produit::nomDossierApplication(produit::kNomAffiche),
                        nomFichierPdf(a.at("nomFichier").get<std::string>()), octets, a.at("ouvrirApres").get<bool>());
  if (!chemin) return chemin.echec();
  return json(texteUtf8(*chemin));
}

int pdfEnLigneDeCommande(const std::vector<std::string>& sousCommande) {
  if (sousCommande.size() != 3) {
    std::cerr << "Usage : natavia pdf <options.json> <sortie.pdf>\n";
    return 2;
  }
  std::ifstream entree(cheminDepuisUtf8(sousCommande[1]), std::ios::binary);
  if (!entree) {
    std::cerr << "Lecture impossible : " << sousCommande[1] << "\n";
    return 1;
  }
  const json options =
      json::parse(std::istreambuf_iterator<char>(entree), std::istreambuf_iterator<char>(), nullptr, false);
  // Parsing runs without exceptions, so a syntax error yields a discarded value and is refused
  // here along with arrays and plain values.
  if (!options.is_object()) {
    std::cerr << "Document invalide : un objet JSON est attendu dans " << sousCommande[1] << "\n";
    return 1;
  }
  const std::string octets = pdf::pdfDocument(options);
  std::ofstream sortie(cheminDepuisUtf8(sousCommande[2]), std::ios::binary | std::ios::trunc);
  sortie.write(octets.data(), static_cast<std::streamsize>(octets.size()));
  sortie.close();
  // Tested after close(), so one check covers a failed open, write or final flush.
  if (!sortie) {
    std::cerr << "Écriture impossible : " << sousCommande[2] << "\n";
    return 1;
  }
  return 0;
}

}  // namespace natavia::hote
