// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/units.h"

#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace kelvamor {
namespace {

// Reference figures from the unit definitions: 1 kgf·cm = 9.80665 N·cm exactly, and
// 1 ozf·in = 0.0706155181 N·m (0.27801385 N x 2.54 cm).
TEST(MomentUnits, Conversions) {
  // ConvertMoment takes its value in N·cm, so asking for kNcm hands it back unchanged and asking
  // for kNm divides by 100.
  EXPECT_DOUBLE_EQ(4.24, ConvertMoment(4.24, MomentUnit::kNcm));
  EXPECT_DOUBLE_EQ(0.0424, ConvertMoment(4.24, MomentUnit::kNm));
  EXPECT_DOUBLE_EQ(1.0, ConvertMoment(9.80665, MomentUnit::kKgcm));
  // 0.27801385 x 2.54 gives about 0.70615518 N·cm for one ozf·in. These figures are rounded, so
  // both ounce checks allow an absolute error instead of the few last-place units EXPECT_DOUBLE_EQ
  // permits.
  EXPECT_NEAR(1.0, ConvertMoment(0.706155181, MomentUnit::kOzin), 1e-9);
  EXPECT_NEAR(0.27801385 * 2.54, kNcmPerOzin, 1e-8);
  EXPECT_TRUE(std::isinf(ConvertMoment(-std::numeric_limits<double>::infinity(), MomentUnit::kOzin)));
  // -0.0 compares equal to 0.0, so only signbit shows that the sign survives the conversion.
  EXPECT_TRUE(std::signbit(ConvertMoment(-0.0, MomentUnit::kKgcm)));
}

TEST(MomentUnits, Names) {
  for (const auto& info : MomentUnits()) {
    EXPECT_EQ(info.unit, ParseMomentUnit(info.name));
    EXPECT_EQ(info.unit, ParseMomentUnit(info.symbol));
    // InfoOf has to lead from the unit back to the same row, so that table, parser and lookup
    // agree.
    EXPECT_EQ(info.name, InfoOf(info.unit).name);
  }
  // The order of the table matters: N·cm has to stay its first entry.
  EXPECT_EQ(MomentUnit::kNcm, MomentUnits().front().unit);
}

// The one reading of a unit name: the canonical names, the symbols and the datasheets'
// spellings, in any case, with any of the separators.
TEST(ParseMomentUnit, DatasheetSpellings) {
  // The dots in the N·cm row look alike but are different code points, and each has to be
  // accepted. Spaces may also stand around a separator, as in "n - cm".
  const struct {
    MomentUnit unit;
    std::vector<std::string_view> names;
  } cases[] = {
      {MomentUnit::kNcm,
       {"Ncm", "ncm", "NCM", "N·cm", "N⋅cm", "N∙cm", "N*cm", "N.cm", "N-cm", "N cm", "N · cm",
        "n - cm"}},
      {MomentUnit::kNm, {"Nm", "nm", "NM", "N·m", "N⋅m", "N*m", "N.m", "N-m", "N m"}},
      {MomentUnit::kKgcm,
       {"kgcm", "KGCM", "Kgcm", "kg·cm", "kg⋅cm", "kg-cm", "kg.cm", "kg*cm", "kg cm", "kgf·cm",
        "kgfcm", "kgf-cm", "KGF.CM", "kp·cm", "kpcm", "kp-cm"}},
      {MomentUnit::kOzin,
       {"ozin", "OZIN", "oz·in", "oz⋅in", "oz-in", "oz.in", "oz*in", "oz in", "ozf·in", "ozfin",
        "ozf-in", "Oz-In"}},
      {MomentUnit::kLbin,
       {"lbin", "LBIN", "lb·in", "lb-in", "lb.in", "lb in", "lbf·in", "lbfin", "lbf-in",
        "lbf⋅in"}},
  };
  for (const auto& c : cases) {
    for (const std::string_view name : c.names) EXPECT_EQ(c.unit, ParseMomentUnit(name)) << name;
  }
}

TEST(ParseMomentUnit, AnythingElseIsNoUnit) {
  // At most one separator is allowed, and only between the two parts: "N cm" is a unit, "Ncm " and
  // "N··cm" are not. The explicit length 5 keeps the NUL in the text; without it the view would
  // end after "ozin", which is valid.
  const std::string_view bad[] = {
      "", " ", "Ncm ", " Ncm", "N", "cm", "kg", "Nmm", "mNm", "N·mm", "N··cm", "N.-cm",
      "N.cm.", ".Ncm", "N\tcm", "N_cm", "N/cm", "N×cm", "kgfcm2", "kgm", "gcm", "kpfcm",
      "ozfcm", "lbcm", "lbs-in", "in-oz", "in-lb", std::string_view("ozin\0", 5),
      "N\xB7" "cm",  // "·" in Windows-1252
      "ｋｇｃｍ",     // fullwidth letters
  };
  for (const std::string_view name : bad) EXPECT_FALSE(ParseMomentUnit(name)) << name;
}

}  // namespace
}  // namespace kelvamor
