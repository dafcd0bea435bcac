/*
 * Checks how table alignment settings are read, resolved, edited and stored, then how page
 * orientations are. Stored data that cannot be used is replaced by defaults, member by member,
 * rather than rejected as a whole. An alignment is looked up in the cell, then in the column, then
 * in a default drawn from the field's type and key. Edits return a new value that the caller must
 * keep, and through appel the state travels as text, so the "texte" of one reply has to be sent as
 * "stocke" in the next call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/alignement/alignement.h"
#include "core/alignement/orientation.h"
#include "core/api/appel.h"

namespace {

using namespace natavia::alignement;
using json = nlohmann::json;

TEST(ReglagesAlignement, NormalisationMembreParMembre) {
  // Input that is not an object gives the complete default structure, with its two empty maps
  // present.
  EXPECT_EQ(reglagesEnJson(normaliserReglages("texte")),
            (json{{"densiteGlobale", "normal"}, {"colonnes", json::object()}, {"cellules", json::object()}}));
  // Each member is judged alone. The unknown density falls back to normal, montant_mvt loses its h
  // but keeps its pad, and cellules becomes an empty map. statut has nothing valid left, so its
  // whole entry disappears and one column remains.
  const ReglagesAlignement r = normaliserReglages(
      {{"densiteGlobale", "serre"},
       {"colonnes", {{"montant_mvt", {{"h", "justify"}, {"pad", "compact"}}}, {"statut", {{"h", 3}}}}},
       {"cellules", "pas un objet"}});
  EXPECT_EQ(r.densiteGlobale, "normal");
  ASSERT_EQ(r.colonnes.size(), 1u);
  EXPECT_FALSE(r.colonnes.at("montant_mvt").h.has_value());
  EXPECT_EQ(r.colonnes.at("montant_mvt").pad, "compact");
  EXPECT_TRUE(r.cellules.empty());
}

TEST(ReglagesAlignement, AlignementParDefautSelonTypeEtCle) {
  struct Cas {
    std::string cle, type, attendu;
  };
  // Type and key both weigh in. prix_ttc goes right although its type is texte, while libre stays
  // left although its type is calcule, unlike ecart_calcule.
  const std::vector<Cas> cas = {
      {"reste_a_payer", "calcule", "right"}, {"montant_mvt", "montant", "right"},
      {"poids_bebe_g", "entier", "right"},   {"prix_ttc", "texte", "right"},
      {"code_cpn", "texte", "center"},       {"numero_recu", "texte", "center"},
      {"date_cpn", "date", "center"},        {"statut", "statut", "center"},
      {"etat_civil", "texte", "center"},     {"ID", "texte", "center"},
      {"sage_femme", "texte", "left"},       {"telephone_patiente", "texte", "left"},
      {"ecart_calcule", "calcule", "right"}, {"libre", "calcule", "left"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(alignementParDefaut(c.cle, natavia::modules::typeChampNomme(c.type)), c.attendu) << c.cle;
}

TEST(ReglagesAlignement, CelluleAvantColonneAvantDefautEtEnteteAPart) {
  ReglagesAlignement r;
  // An empty optional means not set at this level, so the vertical position and padding of this
  // column still come from further down the chain.
  r = avecColonne(r, "montant_mvt", EntreeAlignement{"center", std::nullopt, std::nullopt});
  r = avecCellule(r, "fiche-1", "montant_mvt", EntreeAlignement{"left", "top", std::nullopt});
  r = avecDensite(r, "confort");
  // The header has no cell entry of its own: h comes from the column, middle is the default, and
  // the padding follows the global density.
  const auto entete = resoudreAlignement(r, kLigneEntete, "montant_mvt", natavia::modules::TypeChamp::Montant);
  EXPECT_EQ((std::vector<std::string>{entete.h, entete.v, entete.pad}),
            (std::vector<std::string>{"center", "middle", "confort"}));
  // The cell setting belongs to fiche-1, so fiche-2 falls back to the column's center.
  const auto autre = resoudreAlignement(r, "fiche-2", "montant_mvt", natavia::modules::TypeChamp::Montant);
  EXPECT_EQ(autre.h, "center");
  const auto cellule = resoudreAlignement(r, "fiche-1", "montant_mvt", natavia::modules::TypeChamp::Montant);
  EXPECT_EQ((std::vector<std::string>{cellule.h, cellule.v}), (std::vector<std::string>{"left", "top"}));
  EXPECT_EQ(resoudreAlignement(r, "fiche-1", "numero_recu", natavia::modules::TypeChamp::Texte).h, "center");
  // One column, one cell and a density other than the default make 3. The default density does not
  // count, hence the 0 for untouched settings below.
  EXPECT_EQ(nombreReglages(r), 3);
  EXPECT_EQ(nombreReglages(avecDensite(ReglagesAlignement{}, "confort")), 1);
  EXPECT_EQ(nombreReglages(ReglagesAlignement{}), 0);
}

TEST(ReglagesAlignement, CarteStockeeLueEtReecritePourUnSeulModule) {
  // Broken JSON and valid JSON that is not an object both read as an empty map, with no exception.
  EXPECT_EQ(lireCarte("{pas du json"), json::object());
  EXPECT_EQ(lireCarte("[1,2]"), json::object());
  const json carte = lireCarte(R"({"module1":{"densiteGlobale":"compact"},"module2":7})");
  EXPECT_EQ(reglagesModule(carte, "module1").densiteGlobale, "compact");
  EXPECT_EQ(reglagesModule(carte, "module5").densiteGlobale, "normal");
  // Only module5 is given new settings, but the whole map is rewritten: module1 keeps its density,
  // and the unusable 7 under module2 comes out as default settings.
  const json nouvelle = memoriserReglages(carte, "module5", avecDensite(ReglagesAlignement{}, "confort"));
  EXPECT_EQ(nouvelle["module1"]["densiteGlobale"], "compact");
  EXPECT_EQ(nouvelle["module5"]["densiteGlobale"], "confort");
  EXPECT_EQ(nouvelle["module2"]["densiteGlobale"], "normal");
}

TEST(ReglagesAlignement, ModificationsParLeNoyauJusquALaReinitialisation) {
  using natavia::noyau::appel;
  json etat = appel("modifier_alignement",
                    {{"moduleId", "module5"},
                     {"stocke", nullptr},
                     {"modification", {{"portee", "colonne"}, {"cle", "montant_mvt"}, {"h", "center"}}}})["resultat"];
  EXPECT_EQ(etat["nombre"], 1);
  etat = appel("modifier_alignement", {{"moduleId", "module5"},
                                       {"stocke", etat["texte"]},
                                       {"modification", {{"portee", "densite"}, {"pad", "confort"}}}})["resultat"];
  // The column edit survives because the previous text was sent back: 1 column plus 1 density make
  // 2.
  EXPECT_EQ(etat["nombre"], 2);
  EXPECT_EQ(etat["marges"], "14px 16px");
  etat = appel("modifier_alignement", {{"moduleId", "module5"},
                                       {"stocke", etat["texte"]},
                                       {"modification", {{"portee", "reinitialiser"}}}})["resultat"];
  EXPECT_EQ(etat["nombre"], 0);
  // A reset leaves module5 in the stored text with default settings; it does not remove the entry.
  EXPECT_EQ(json::parse(etat["texte"].get<std::string>())["module5"]["densiteGlobale"], "normal");
}

TEST(Orientations, LectureMembreParMembreEtMemorisation) {
  // The valid fiche is kept, "diagonale" is replaced by the default for liste, and the absent
  // members are filled in.
  const json lue = lireOrientations(R"({"fiche":"landscape","liste":"diagonale"})");
  EXPECT_EQ(lue, (json{{"fiche", "landscape"},
                       {"liste", "landscape"},
                       {"vierge", "landscape"},
                       {"contrat", "portrait"},
                       {"derniere", "portrait"}}));
  EXPECT_EQ(lireOrientations("{illisible"), reinitialiserOrientations());
  EXPECT_EQ(lireOrientations(nullptr)["liste"], "landscape");
  // Storing a choice also updates derniere, which goes from portrait to landscape here.
  const json apres = memoriserOrientation(nullptr, "fiche", "landscape");
  EXPECT_EQ(apres, (json{{"fiche", "landscape"},
                         {"liste", "landscape"},
                         {"vierge", "landscape"},
                         {"contrat", "portrait"},
                         {"derniere", "landscape"}}));
  EXPECT_EQ(libelleOrientation("landscape"), "Paysage (A4 horizontal)");
  EXPECT_EQ(libelleOrientation("autre"), "Portrait (A4 vertical)");
  EXPECT_EQ(orientationRecommandee("vierge"), "landscape");
  EXPECT_EQ(orientationRecommandee("contrat"), "portrait");
  // Reading tolerates an unknown orientation, but the operation that stores one refuses it.
  EXPECT_FALSE(natavia::noyau::appel("memoriser_orientation", {{"genre", "fiche"}, {"orientation", "oblique"}})["ok"]
                   .get<bool>());
}

}  // namespace
