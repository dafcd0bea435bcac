// Les données ne sont lisibles que par l'utilisateur qui lance l'application.
#include <sys/stat.h>

#include "outils.h"

namespace natavia::tests {

namespace {

unsigned droits(const std::filesystem::path& chemin) {
  struct stat etat {};
  if (::stat(chemin.c_str(), &etat) != 0) return 0;
  return etat.st_mode & 0777;
}

}  // namespace

TEST(DroitsFichiers, DossierEtBasePrivesMemeSurUneInstallationAncienne) {
  DossierTemporaire temporaire;
  const auto dossier = temporaire.chemin() / "ORVANE" / "donnees";
  const auto base = magasin::Magasin::cheminBase(dossier);
  for (int ouverture = 0; ouverture < 2; ++ouverture) {
    auto ouvert = magasin::Magasin::ouvrir(dossier);
    ASSERT_TRUE(ouvert) << ouvert.erreur();
    EXPECT_EQ(droits(dossier), 0700u) << "ouverture " << ouverture;
    for (const char* suffixe : {"", "-wal", "-shm"})
      EXPECT_EQ(droits(base.string() + suffixe), 0600u) << suffixe << " ouverture " << ouverture;
    ouvert->reset();
    // Comme une version qui créait le dossier en 755 et la base en 644.
    ::chmod(dossier.c_str(), 0755);
    ::chmod(base.c_str(), 0644);
  }
}

}  // namespace natavia::tests
