// SPDX-License-Identifier: GPL-3.0-or-later
// The servo check's charts as JSON for the page (web/kelvamor_wasm.cpp's "charts" call): each
// chart's key, title, summary and reason, and its shapes as ChartShapes lays them out, which
// the page draws as they are (web/site/servo-panel.js). The shape is in
// web/site/view.schema.json ("chartsView").
#pragma once

#include <string>

#include "frontend/servo_charts.h"

namespace kelvamor {

// {"charts":[{"key":"throw","title":"…","summary":"…","without":"","width":440,"height":260,
//   "shapes":[{"ink":"line","colour":"#000080","weight":2,"points":[52,222,…],"radius":0,
//              "text":"","anchor":"start","bold":false},…]},{"key":"speed",…}]}
// Coordinates to 1/100 pixel; texts as JSON strings, never markup.
std::string ServoChartsJson(const ServoCharts& charts);

}  // namespace kelvamor
