// SPDX-License-Identifier: GPL-3.0-or-later
// The label texts of moments at the rounding ties, at the cut of 15 characters and beyond the
// fixed notation; the blanks count. Expected texts only, no code: the calculation's tests hold
// MakeResultText to them and the integer model's tests hold the model to them.
#pragma once

#include <limits>
#include <string_view>

namespace kelvamor::testing {

struct LabelTextCase {
  const char* name;
  double moment;
  std::string_view text;
};

inline constexpr LabelTextCase kLabelTexts[] = {
    {"0", 0.0, "  0.0 Ncm"},
    {"-0", -0.0, " -0.0 Ncm"},
    {"0.04", 0.04, "  0.0 Ncm"},
    {"-0.04", -0.04, " -0.0 Ncm"},
    {"0.05", 0.05, "  0.1 Ncm"},                                // 0x1.999999999999ap-5
    {"largest below 0.05", 0x1.9999999999999p-5, "  0.1 Ncm"},  // still rounds up
    {"next below that", 0x1.9999999999998p-5, "  0.0 Ncm"},
    {"-(largest below 0.05)", -0x1.9999999999999p-5, " -0.1 Ncm"},
    {"0.15 (just below)", 0.15, "  0.1 Ncm"},
    {"0.25", 0.25, "  0.3 Ncm"},
    {"-0.25", -0.25, " -0.3 Ncm"},
    {"0.35 (just below)", 0.35, "  0.3 Ncm"},
    {"1.25", 1.25, "  1.3 Ncm"},
    {"2.25", 2.25, "  2.3 Ncm"},
    {"2.45 (just above)", 2.45, "  2.5 Ncm"},
    {"9.95 (just below)", 9.95, "  9.9 Ncm"},
    {"9.96", 9.96, " 10.0 Ncm"},
    {"-9.96", -9.96, "-10.0 Ncm"},
    {"15.99", 15.99, " 16.0 Ncm"},
    {"16", 16.0, " 16.0 Ncm"},
    {"100", 100.0, "100.0 Ncm"},
    {"-100", -100.0, "-100.0 Ncm"},
    {"1e8", 1e8, "100000000.0 Ncm"},
    {"1e9", 1e9, "1000000000.0 Nc"},
    {"1e10", 1e10, "10000000000.0 N"},
    {"1e11", 1e11, "100000000000.0 "},
    {"-1e11", -1e11, "-100000000000.0"},
    {"1e12", 1e12, "1000000000000.0"},
    {"1e13", 1e13, "10000000000000."},
    {"1e20", 1e20, "100000000000000"},
    {"largest below 2^120", 0x1.fffffffffffffp+119, "132922799578491"},
    {"2^120", 0x1p120, " 1.3E+0036 Ncm"},
    {"1.06e37", 1.06e37, " 1.1E+0037 Ncm"},
    {"1e100", 1e100, " 1.0E+0100 Ncm"},
    {"-1e40", -1e40, "-1.0E+0040 Ncm"},
    {"9.96e50 carries", 9.96e50, " 1.0E+0051 Ncm"},
    {"largest double", std::numeric_limits<double>::max(), " 1.8E+0308 Ncm"},
    {"smallest subnormal", std::numeric_limits<double>::denorm_min(), "  0.0 Ncm"},
    {"-smallest subnormal", -std::numeric_limits<double>::denorm_min(), " -0.0 Ncm"},
    {"+inf", std::numeric_limits<double>::infinity(), " +Inf Ncm"},
    {"-inf", -std::numeric_limits<double>::infinity(), " -Inf Ncm"},
};

}  // namespace kelvamor::testing
