/*
 * Checks date handling around a form field: masking what is typed, judging it during typing and on
 * leaving the field, converting between ISO and JJ/MM/AAAA, and laying out the calendar. The live
 * check takes masked text, which may be partial, while the full check wants a complete date and
 * returns either its ISO form or one message. The calendar functions receive the year and month as
 * arguments, so the results do not depend on the day the tests run.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/formulaire/dates.h"

namespace {

using namespace natavia::formulaire;

struct CasControle {
  std::string texte;
  std::string iso;      // vide : invalide
  std::string message;  // vide : valide
};

TEST(ControleDate, AccepteLesDatesReellesEtNommeChaqueFaute) {
  // Of the century years, 2000 divides by 400 and has a 29 February, 1900 does not. Day 00 is
  // reported as a date missing from the calendar, whereas months and years out of range have their
  // own messages.
  const std::vector<CasControle> cas = {
      {"20/11/2026", "2026-11-20", ""},
      {" 20/11/2026 ", "2026-11-20", ""},
      {"29/02/2028", "2028-02-29", ""},
      {"29/02/2000", "2000-02-29", ""},
      {"01/01/1900", "1900-01-01", ""},
      {"31/12/2100", "2100-12-31", ""},
      {"31/02/2026", "", "La date 31/02/2026 n'existe pas dans le calendrier."},
      {"29/02/2026", "", "La date 29/02/2026 n'existe pas dans le calendrier."},
      {"29/02/1900", "", "La date 29/02/1900 n'existe pas dans le calendrier."},
      {"31/04/2026", "", "La date 31/04/2026 n'existe pas dans le calendrier."},
      {"00/01/2026", "", "La date 00/01/2026 n'existe pas dans le calendrier."},
      {"15/13/2026", "", "Le mois doit être compris entre 01 et 12."},
      {"15/00/2026", "", "Le mois doit être compris entre 01 et 12."},
      {"01/01/1899", "", "L'année doit être comprise entre 1900 et 2100."},
      {"01/01/2101", "", "L'année doit être comprise entre 1900 et 2100."},
      {"1/1/2026", "", "Format attendu : JJ/MM/AAAA (ex. 20/11/2026)."},
      {"20-11-2026", "", "Format attendu : JJ/MM/AAAA (ex. 20/11/2026)."},
      {"2026-11-20", "", "Format attendu : JJ/MM/AAAA (ex. 20/11/2026)."},
      {"", "", "Format attendu : JJ/MM/AAAA (ex. 20/11/2026)."},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    const ControleDate controle = controlerDate(c.texte);
    EXPECT_EQ(controle.valide, c.message.empty());
    EXPECT_EQ(controle.iso, c.iso);
    EXPECT_EQ(controle.message, c.message);
  }
}

TEST(MasqueDate, ChiffresGroupesEnJourMoisAnneeEtIsoConvertie) {
  // An ISO date has to be recognised before digits are grouped, otherwise 2026-11-20 would become
  // 20/26/1120. A slash appears only once a digit follows it, so "20" stays as it is, and digits
  // after the eighth are dropped.
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"20112026", "20/11/2026"},
      {"2026-11-20", "20/11/2026"},
      {"2026-11-20T08:00:00Z", "20/11/2026"},
      {"2", "2"},
      {"20", "20"},
      {"201", "20/1"},
      {"2011", "20/11"},
      {"20112", "20/11/2"},
      {"20/11/20261", "20/11/2026"},
      {"ab12", "12"},
      {"", ""},
      {"20.11.2026", "20/11/2026"},
  };
  for (const auto& [saisie, masque] : cas) EXPECT_EQ(masquerDate(saisie), masque) << saisie;
}

TEST(ControleDateEnDirect, JourPuisMoisPuisDateComplete) {
  struct Cas {
    std::string masque;
    bool obligatoire;
    std::optional<std::string> message;
  };
  // No message is given while the input could still become valid: "3" may turn into 30 or 31. For
  // 31/02 the verdict waits for the fourth digit of the year.
  const std::vector<Cas> cas = {
      {"32", false, "Le jour doit être compris entre 01 et 31."},
      {"00", false, "Le jour doit être compris entre 01 et 31."},
      {"3", false, std::nullopt},
      {"31/1", false, std::nullopt},
      {"12/13", false, "Le mois doit être compris entre 01 et 12."},
      {"31/02/202", false, std::nullopt},
      {"31/02/2026", false, "La date 31/02/2026 n'existe pas dans le calendrier."},
      {"", true, "La date est obligatoire (format JJ/MM/AAAA)."},
      {"", false, std::nullopt},
  };
  for (const auto& c : cas) EXPECT_EQ(messageDateEnDirect(c.masque, c.obligatoire), c.message) << c.masque;
}

TEST(ControleDateEnQuittant, VideSelonObligationSinonControleComplet) {
  EXPECT_EQ(messageDateEnQuittant("", true), "La date est obligatoire (format JJ/MM/AAAA).");
  // Blanks alone count as an empty field, so the message is the one for a missing date, not the
  // one for a wrong format.
  EXPECT_EQ(messageDateEnQuittant("  ", true), "La date est obligatoire (format JJ/MM/AAAA).");
  EXPECT_EQ(messageDateEnQuittant("", false), std::nullopt);
  EXPECT_EQ(messageDateEnQuittant("1/1/2026", false), "Format attendu : JJ/MM/AAAA (ex. 20/11/2026).");
  EXPECT_EQ(messageDateEnQuittant("28/02/2027", true), std::nullopt);
}

TEST(DatesAffichees, IsoVersJjMmAaaaEtCleDeTriChronologique) {
  EXPECT_EQ(isoVersAffichage("2026-11-20T10:00:00.000Z"), "20/11/2026");
  EXPECT_EQ(isoVersAffichage("bientôt"), "bientôt");
  // Compared as displayed, "31/12/2026" would sort after "02/01/2027". The key puts the year
  // first, then month and day, so plain text order follows time.
  EXPECT_LT(cleTriDate("31/12/2026"), cleTriDate("02/01/2027"));
  EXPECT_EQ(cleTriDate("02/01/2027"), "20270102");
  EXPECT_EQ(cleTriDate("sans date"), "sans date");
}

TEST(Calendrier, SemainesDuLundiJourMarqueEtBornesDesAnnees) {
  const GrilleCalendrier novembre = grilleCalendrier(2026, 11, "20/11/2026");
  EXPECT_EQ(novembre.casesVides, 6);  // le 1er novembre 2026 est un dimanche
  EXPECT_EQ(novembre.nombreJours, 30);
  EXPECT_EQ(novembre.jourMarque, 20);
  const GrilleCalendrier fevrier = grilleCalendrier(2028, 2, "20/11/2026");
  // Weeks start on Monday and 1 February 2028 is a Tuesday, which leaves one empty cell. The mark
  // is 0 below because the selected date lies in another month.
  EXPECT_EQ(fevrier.casesVides, 1);
  EXPECT_EQ(fevrier.nombreJours, 29);
  EXPECT_EQ(fevrier.jourMarque, 0);

  // The calendar opens on the month of the field's date. An impossible date such as 31/02/2026 is
  // ignored and the year and month passed in are used.
  const GrilleCalendrier surValeur = grilleOuverture("15/03/1990", 2026, 11);
  EXPECT_EQ(surValeur.annee, 1990);
  EXPECT_EQ(surValeur.mois, 3);
  const GrilleCalendrier surAujourdhui = grilleOuverture("31/02/2026", 2026, 11);
  EXPECT_EQ(surAujourdhui.annee, 2026);
  EXPECT_EQ(surAujourdhui.mois, 11);

  // The shift is held between 1920 and 2050 in these cases: 2045 + 10 gives 2050, and 1925 - 10
  // gives 1920.
  EXPECT_EQ(anneeDecalee(2045, 10), 2050);
  EXPECT_EQ(anneeDecalee(1925, -10), 1920);
  EXPECT_EQ(anneeDecalee(2000, 10), 2010);
  EXPECT_EQ(nomsDesMois().at(7), "Août");
  EXPECT_EQ(entetesDesJours().front(), "Lu");
}

}  // namespace
