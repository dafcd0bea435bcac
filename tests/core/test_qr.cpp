/*
 * Checks QR codes at two levels: the matrix and SVG text are compared with known values, then the
 * drawn image is read back by external tools. Text goes through matriceQr, which picks the
 * version, then svgQr; qrCodeSvg wraps the result as a data URL.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "core/qr/qr.h"

namespace {

using namespace natavia::qr;

// Gives a link of exactly the requested length. The prefix has 50 characters, so lien(55) adds y,
// z, a, b, c, while lien(10) is just the start of the prefix.
std::string lien(std::size_t longueur) {
  std::string texte = "http://192.168.1.20:47820/rejoindre-equipe?invite=";
  while (texte.size() < longueur) texte += static_cast<char>('a' + texte.size() % 26);
  return texte.substr(0, longueur);
}

// Rend le SVG en PNG et le fait lire par un décodeur indépendant ; vide si les outils manquent.
std::optional<std::string> decoder(const std::string& svg, const std::string& nom) {
  // A missing tool gives nullopt, which leads to a skip; a failed decode gives an empty string,
  // which fails the comparison.
  if (std::system("command -v rsvg-convert >/dev/null && command -v zbarimg >/dev/null") != 0) return std::nullopt;
  // The process id keeps test processes running at the same time out of each other's files.
  const auto dossier = std::filesystem::temp_directory_path() / ("natavia-qr-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  const auto chemin = dossier / nom;
  // The temporary stream is destroyed at the end of this statement, so the SVG is flushed and
  // closed before the command reads it.
  std::ofstream(chemin.string() + ".svg") << svg;
  const std::string commande = "rsvg-convert -w 400 -h 400 -b white -o '" + chemin.string() + ".png' '" +
                               chemin.string() + ".svg' 2>/dev/null && zbarimg -q --raw '" + chemin.string() +
                               ".png' 2>/dev/null";
  std::string sortie;
  if (FILE* flux = ::popen(commande.c_str(), "r")) {
    char tampon[512];
    while (std::fgets(tampon, sizeof tampon, flux)) sortie += tampon;
    ::pclose(flux);
  }
  std::filesystem::remove_all(dossier);
  while (!sortie.empty() && sortie.back() == '\n') sortie.pop_back();
  return sortie;
}

TEST(CodeQr, VersionSelonLaLongueur) {
  struct Cas {
    std::size_t octets;
    int version;
  };
  // The cases sit on capacity edges: 17 bytes fit version 1 and 18 need version 2. Version 8 is
  // the ceiling, so 300 bytes stay there.
  const Cas cas[] = {{1, 1},   {17, 1},  {18, 2},  {53, 3},  {55, 4},  {78, 4}, {79, 5},
                     {134, 6}, {135, 7}, {154, 7}, {155, 8}, {192, 8}, {300, 8}};
  for (const auto& c : cas) {
    const auto m = matriceQr(std::string(c.octets, 'x'));
    EXPECT_EQ(m.version, c.version) << c.octets;
    EXPECT_EQ(m.taille, 17 + 4 * c.version);
  }
}

TEST(CodeQr, ImageSvgEtAdresseData) {
  const std::string texte = lien(55);
  const auto m = matriceQr(texte);
  EXPECT_EQ(m.taille, 33);
  const std::string svg = svgQr(m, 200);
  // The 33 modules plus a margin of 4 on both sides make 41, which is also why the first dark
  // module starts at 4,4.
  EXPECT_NE(svg.find("width=\"200\" height=\"200\" viewBox=\"0 0 41 41\""), std::string::npos);
  EXPECT_NE(svg.find("fill=\"#FFFFFF\""), std::string::npos);
  EXPECT_NE(svg.find("M4,4h1v1h-1z"), std::string::npos);  // coin du repère en haut à gauche
  const std::string url = qrCodeSvg(texte);
  EXPECT_EQ(
      url.rfind("data:image/svg+xml;charset=utf-8,%3Csvg%20xmlns%3D%22http%3A%2F%2Fwww.w3.org%2F2000%2Fsvg%22", 0), 0u);
  EXPECT_EQ(url.find_first_of("<>\" #"), std::string::npos);
}

TEST(CodeQr, LuParUnDecodeurIndependantDeLaVersion1ALa8) {
  for (const std::size_t longueur : {10u, 30u, 55u, 70u, 100u, 130u, 150u, 190u}) {
    const std::string texte = lien(longueur);
    const auto lu = decoder(svgQr(matriceQr(texte), 200), "l" + std::to_string(longueur));
    // The skip leaves the whole test, so the accent and truncation checks below do not run either.
    if (!lu) GTEST_SKIP() << "rsvg-convert ou zbarimg absent";
    EXPECT_EQ(*lu, texte) << "version " << matriceQr(texte).version;
  }
  const std::string accents = "Équipe maternité ✓";
  EXPECT_EQ(decoder(svgQr(matriceQr(accents), 200), "utf8"), accents);
  const std::string long_ = lien(250);
  // Text beyond the 192 bytes of version 8 is cut, not refused.
  EXPECT_EQ(decoder(svgQr(matriceQr(long_), 200), "coupe"), long_.substr(0, 192));
}

}  // namespace
