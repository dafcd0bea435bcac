/*
 * Tests whole-text equality and the conversion of millisecond instants to ISO text, back again,
 * and to local clock times.
 */
#include <gtest/gtest.h>

#include "core/temps/instants.h"
#include "core/texte/secrets.h"

namespace {

using namespace natavia;

TEST(Secrets, EgaliteStricteSurToutLeTexte) {
  EXPECT_TRUE(texte::egauxEnTempsConstant("", ""));
  EXPECT_TRUE(texte::egauxEnTempsConstant("abcdef", "abcdef"));
  EXPECT_FALSE(texte::egauxEnTempsConstant("abcdef", "abcdeF"));
  EXPECT_FALSE(texte::egauxEnTempsConstant("abcdef", "abcde"));
  EXPECT_FALSE(texte::egauxEnTempsConstant("", "a"));
}

TEST(Instants, IsoAllerRetour) {
  struct Cas {
    std::int64_t ms;
    const char* iso;
  };
  // The -1 case needs rounding down: truncated division would give second 0 with a negative
  // remainder instead of 23:59:59.999.
  const Cas cas[] = {{0, "1970-01-01T00:00:00.000Z"},
                     {951782400123, "2000-02-29T00:00:00.123Z"},
                     {1796026502123, "2026-11-30T08:15:02.123Z"},
                     {-1, "1969-12-31T23:59:59.999Z"},
                     {4102444799999, "2099-12-31T23:59:59.999Z"}};
  for (const auto& c : cas) {
    EXPECT_EQ(temps::isoDepuisMs(c.ms), c.iso);
    EXPECT_EQ(temps::msDepuisIso(c.iso), c.ms) << c.iso;
  }
  // A missing fraction counts as zero milliseconds, while the one-digit fraction in the next list
  // gives no value.
  EXPECT_EQ(temps::msDepuisIso("2026-11-30T08:15:02Z"), 1796026502000);
  for (const char* faux : {"", "2026-13-01T00:00:00.000Z", "2026-11-30 08:15:02", "2026-11-30T08:15:02.1Z", "abc"})
    EXPECT_FALSE(temps::msDepuisIso(faux).has_value()) << faux;
}

TEST(Instants, HeureLocaleAvecDecalage) {
  const std::int64_t ms = 1796026502123;  // 08:15:02 UTC
  EXPECT_EQ(temps::heureMinutesLocales(ms, 0), "08:15");
  EXPECT_EQ(temps::heureMinutesLocales(ms, 60), "09:15");
  // Nine hours back from 08:15:02 crosses midnight, so the time must wrap to 23:15:02 and not go
  // negative.
  EXPECT_EQ(temps::heureMinutesSecondesLocales(ms, -540), "23:15:02");
}

}  // namespace
