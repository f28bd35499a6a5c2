// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/fields.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kelvamor {
namespace {

// The names in the table are keys elsewhere (component names, options, JSON keys): two
// fields with one name would make one of them unreachable.
TEST(FieldFacts, NamesAreUniqueAndFindTheirField) {
  std::set<std::string_view> components, options, names;
  for (const FieldFacts& facts : kFieldFacts) {
    SCOPED_TRACE(std::string(facts.component));
    EXPECT_TRUE(components.insert(facts.component).second);
    EXPECT_TRUE(options.insert(facts.option).second);
    EXPECT_TRUE(names.insert(facts.name).second);
    EXPECT_EQ(FeldOfOption(facts.option), facts.feld);
    EXPECT_EQ(&FactsOf(facts.feld), &facts);
    // A person reads the unit at the end of the description; none says "ohne Einheit".
    const std::string unit = facts.unit.empty() ? "ohne Einheit" : facts.unit == "°" ? "in Grad" : "in " + std::string(facts.unit);
    EXPECT_TRUE(facts.description.German().ends_with(unit)) << facts.description.German();
  }
  EXPECT_EQ(FeldOfOption("Speed"), std::nullopt);
  EXPECT_EQ(FeldOfOption("--speed"), std::nullopt);
}

TEST(FieldFacts, OpeningTextsAreTheWindowsDefaultsInFeldOrder) {
  const FieldTexts expected = {"30", "170", "40", "450", "9", "0.9", "7.5", "16"};
  EXPECT_EQ(kDefaultFieldTexts, expected);
  EXPECT_EQ(FactsOf(Feld::TRH).component, "TRH");
  EXPECT_EQ(FactsOf(Feld::Teta).option, "deflection");
}

}  // namespace
}  // namespace kelvamor
