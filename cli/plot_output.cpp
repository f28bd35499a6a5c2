// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/plot_output.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "calc/calc_state.h"
#include "calc/recalculation.h"
#include "cli/excerpt.h"
#include "cli/command_line.h"
#include "frontend/chart_svg.h"
#include "frontend/servo_charts.h"

namespace kelvamor::cli {
namespace {

// One requested chart: the option to name in an error, the path given for it, and the open stream.
// The views must outlive the struct, and a stream still open is closed when the struct goes, also
// on an early return.
struct PlotFile {
  std::string_view option;  // "--plot"
  std::string_view path;
  std::ofstream stream;
};

int CannotWrite(const PlotFile& file, int error_number, std::ostream& err) {
  err << "kelvamor-calc: " << file.option << ' ' << QuotedExcerpt(file.path) << " cannot be written";
  if (error_number != 0) err << ": " << std::strerror(error_number);
  err << '\n' << UsageText(false);
  return 2;
}

}  // namespace

int WritePlots(const FieldTexts& texts, const std::optional<ServoSettings>& servo,
               MomentUnit unit, std::string_view throwPath, std::string_view speedPath,
               std::ostream& err) {
  PlotFile files[] = {{"--plot", throwPath, {}}, {"--plot-speed", speedPath, {}}};
  for (PlotFile& file : files) {
    if (file.path.empty()) continue;
    // Cleared first so that an older error is not reported as the cause; if it stays 0,
    // CannotWrite leaves the reason out.
    errno = 0;
    file.stream.open(std::string(file.path), std::ios::binary | std::ios::trunc);
    if (!file.stream.is_open()) return CannotWrite(file, errno, err);
  }
  ServoSettings settings;
  settings.unit = unit;
  // Given settings replace the defaults entirely, including the unit set just above, so `unit`
  // counts only without `servo`.
  if (servo) settings = *servo;
  CalcState state;
  const ServoCharts charts = MakeServoCharts(Recalculate(state, texts), texts, settings);
  const Chart* chart[] = {&charts.overThrow, &charts.overSpeed};
  for (std::size_t i = 0; i < 2; ++i) {
    PlotFile& file = files[i];
    if (file.path.empty()) continue;
    errno = 0;
    file.stream << ChartSvg(*chart[i]);
    file.stream.close();
    // Checked after close(), because buffered bytes may be written only then and a full disk would
    // show up no earlier.
    if (file.stream.fail()) return CannotWrite(file, errno, err);
  }
  return 0;
}

}  // namespace kelvamor::cli
