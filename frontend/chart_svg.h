// SPDX-License-Identifier: GPL-3.0-or-later
// A chart (frontend/chart.h) as a standalone SVG document, from the shapes ChartShapes lays
// out, for kelvamor-calc --plot. Toolkit-free and without I/O: the caller writes the text
// wherever it goes.
#pragma once

#include <string>

#include "frontend/chart.h"

namespace kelvamor {

// The whole chart as SVG (UTF-8): viewBox 0 0 kChartWidth kChartHeight, every shape back to
// front, its title in <title> and its summary in <desc> so that a reader names it. Every
// text is escaped ('<' as "&lt;", '&' as "&amp;", quotes in attributes), and control
// characters, which XML cannot hold, are left out.
std::string ChartSvg(const Chart& chart);

// `text` as XML character data and attribute values take it: "&", "<", ">", '"' and "'"
// escaped, control characters other than tab and line feed dropped, invalid UTF-8 as U+FFFD.
std::string XmlEscaped(std::string_view text);

}  // namespace kelvamor
