// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/setup_sheet.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "calc/recalculation.h"
#include "frontend/display_texts.h"
#include "frontend/fields.h"
#include "frontend/messages.h"
#include "frontend/model_table.h"
#include "frontend/servo_charts.h"
#include "frontend/servo_texts.h"
#include "frontend/sheet_text.h"
#include "frontend/tone.h"
#include "frontend/window_words.h"

namespace kelvamor {
namespace {

// The page: margins all round (inside what office printers can print), the header above the
// blocks, two columns of blocks and the gaps between them.
constexpr double kMargin = 8;
constexpr double kHeaderHeight = 13;  // from the top margin to the first row
constexpr double kColumnGap = 4;
constexpr double kRowGap = 2.5;

// A block: its name bar, sixteen lines of values beside the plot, and two lines of notes;
// 60 mm, so that four rows fit on US Letter (279.4 mm) as on A4.
constexpr double kPadding = 1.5;
constexpr double kBarHeight = 6.5;
constexpr double kLinePitch = 2.85;
constexpr double kTextSize = 2.3;  // mm, about 6.5 pt
constexpr std::size_t kValueLines = 16;
constexpr double kNotePitch = 2.6;
constexpr double kNoteSize = 2.1;
constexpr std::size_t kBaseNoteLines = 2;
constexpr double kBodyTop = kBarHeight + 1.3;
constexpr double kNotesTop = kBodyTop + kValueLines * kLinePitch + 0.6;
constexpr double kBlockHeight = kNotesTop + kBaseNoteLines * kNotePitch + 0.8;  // 60 mm
// A line under the first header (the model's whole name, where the header cuts it) and the
// gap after it; four rows fit below it on US Letter too, so a model of eight surfaces with a
// long name still takes one page.
constexpr double kIntroGap = 0.25;
// A hair's room for rounding when a row is measured against the page's end.
constexpr double kSlack = 1e-9;
static_assert(kMargin + kHeaderHeight + kNotePitch + kIntroGap + 4 * kBlockHeight + 3 * kRowGap <=
                  kPaperFacts[1].height - kMargin,
              "one line and four rows of blocks fit on US Letter");
constexpr double kTextColumn = 51;   // the values' column, the plot to its right
constexpr double kLabelColumn = 20;  // of it, the captions'

constexpr double kNameSize = 3.0;
constexpr double kVerdictSize = 2.6;
constexpr double kPlotSize = 1.9;
constexpr double kPlotTitleSize = 2.1;

constexpr Rgb kInk = {0, 0, 0};
constexpr Rgb kWhite = {255, 255, 255};
constexpr Rgb kBarGround = {232, 232, 232};
constexpr Rgb kRule = {150, 150, 150};
constexpr Rgb kGrid = {215, 215, 215};
constexpr Rgb kQuiet = {70, 70, 70};
constexpr Rgb kCurve = {0, 0, 128};
constexpr Rgb kRatedInk = {160, 0, 0};
constexpr Rgb kAllowedInk = {150, 90, 0};

SheetShape Text(std::string text, SheetPoint at, double size, bool bold = false,
                TextAnchor anchor = TextAnchor::kStart, Rgb colour = kInk) {
  SheetShape shape;
  shape.ink = SheetInk::kText;
  shape.colour = colour;
  shape.points = {at};
  shape.text = std::move(text);
  shape.size = size;
  shape.bold = bold;
  shape.anchor = anchor;
  return shape;
}

SheetShape Line(SheetInk ink, Rgb colour, double weight, std::vector<SheetPoint> points) {
  SheetShape shape;
  shape.ink = ink;
  shape.colour = colour;
  shape.weight = weight;
  shape.points = std::move(points);
  return shape;
}

std::vector<SheetPoint> Box(double left, double top, double right, double bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
}

SheetShape Fill(Rgb colour, double left, double top, double right, double bottom) {
  std::vector<SheetPoint> corners = Box(left, top, right, bottom);
  corners.pop_back();
  return Line(SheetInk::kFill, colour, 0, std::move(corners));
}

SheetShape Circle(SheetInk ink, Rgb colour, SheetPoint at, double radius) {
  SheetShape shape = Line(ink, colour, 0.2, {at});
  shape.radius = radius;
  return shape;
}

// One of a block's value lines: a caption and its value.
struct ValueLine {
  std::string caption;
  std::string value;
};

enum class Badge { kSufficient, kFailing, kUnchecked };

// Everything a block shows, before it is placed.
struct BlockContent {
  std::string name;  // safe to show, whole
  Badge badge = Badge::kUnchecked;
  std::string verdict;  // "reicht", "zu schwach", "nicht geprüft"
  std::vector<ValueLine> lines;
  Chart chart;
  std::vector<std::string> notes;  // wrapped lines
  bool nameCut = false;
};

double BlockWidthOf(double pageWidth) { return (pageWidth - 2 * kMargin - kColumnGap) / 2; }

double BadgeWidth(const std::string& verdict) {
  return 6.4 + SheetTextWidth(verdict, kVerdictSize, true) + 1.4;
}

// The field's text as the file holds it and its unit: "32 m/s", "(leer)" for an emptied one.
std::string FieldValue(const Surface& surface, Feld feld) {
  const std::string& text = surface.fields[static_cast<std::size_t>(feld)];
  if (text.empty()) return std::string(Tr(Msg("(leer)")));
  const std::string_view unit = FactsOf(feld).unit;
  std::string shown = SheetUserText(text);
  if (!unit.empty()) shown += (unit == "°" ? "" : " ") + std::string(unit);
  return shown;
}

// The throws to either side, from the throw the check went over: a positive deflection is
// the trailing edge down. "22°", "11°"; "—" where the deflection could not be read.
std::pair<std::string, std::string> Throws(const ServoReport& report) {
  const ThrowLoad& load = report.load;
  if (load.problem == ThrowProblem::kNoMoment && load.from == 0 && load.to == 0) return {"—", "—"};
  const double down = std::signbit(load.from) ? load.to : load.from;
  const double up = std::signbit(load.from) ? load.from : load.to;
  return {PositionWords(std::fabs(up)), PositionWords(std::fabs(down))};
}

// The surface as the governing case makes it: the one whose figures the block shows.
Surface GoverningSurface(const Surface& surface, const SurfaceResult& result) {
  if (result.cases.empty() || result.governing == 0) return surface;
  return WithCase(surface, surface.cases[result.governing - 1]);
}

BlockContent ContentOf(const Surface& surface, std::size_t index, const ModelNotes& notes,
                       double width) {
  BlockContent block;
  const SurfaceResult result = EvaluateSurface(surface, notes.surface(index));
  const ModelRow row = RowOf(surface, index + 1, result);
  const auto cell = [&row](ModelColumn column) -> const std::string& {
    return row[static_cast<std::size_t>(column)];
  };
  block.name = SheetUserText(cell(ModelColumn::kSurface));

  const std::string& verdict = cell(ModelColumn::kVerdict);
  if (verdict.empty()) {
    block.badge = Badge::kUnchecked;
    block.verdict = Tr(Msg("nicht geprüft"));
  } else {
    const bool sufficient = result.report.verdict == ServoVerdict::kSufficient;
    block.badge = sufficient ? Badge::kSufficient : Badge::kFailing;
    block.verdict = verdict;
  }

  // The inputs, the throws and the classic moments are the surface's own; the servo check,
  // its verdict and its plot are those of the case that governs (frontend/model_table.h).
  const Outcome& ownOutcome = result.cases.empty() ? result.outcome : result.cases[0].outcome;
  const ServoReport& ownReport = result.cases.empty() ? result.report : result.cases[0].report;
  const ServoPanelView& ownPanel = result.cases.empty() ? result.panel : result.cases[0].panel;
  for (const Feld feld : {Feld::TVm, Feld::TTF, Feld::TTK, Feld::TBK, Feld::Teta, Feld::TCa}) {
    const std::string_view name = Tr(feld == Feld::TVm ? Msg("Geschwindigkeit") : FactsOf(feld).name);
    block.lines.push_back({std::string(name), FieldValue(surface, feld)});
  }
  block.lines.push_back({std::string(Tr(Msg("Loch Servohebel"))), FieldValue(surface, Feld::TSH)});
  block.lines.push_back({std::string(Tr(Msg("Loch Ruderhorn"))), FieldValue(surface, Feld::TRH)});
  const auto [up, down] = Throws(ownReport);
  block.lines.push_back({std::string(Tr(Msg("Ausschlag oben"))), up});
  block.lines.push_back({std::string(Tr(Msg("Ausschlag unten"))), down});
  // The servo arm's rotation against the usable travel: "19.5° (±45°)", "52.4° > ±45°",
  // "nicht erreichbar"; the verdict's box says what it means.
  std::string travel = "—";
  if (const std::optional<LinkageTravel>& t = ownReport.travel) {
    const std::string usable = "±" + PositionWords(t->usable);
    const std::string& angle = ownPanel.value(ServoValue::kTravel).value;
    switch (t->verdict) {
      case TravelVerdict::kWithin:
        travel = angle + " (" + usable + ")";
        break;
      case TravelVerdict::kBeyondTravel:
        travel = angle + " > " + usable;
        break;
      case TravelVerdict::kUnreachable:
        travel = std::string(VerdictWords(t->verdict));
        break;
    }
  }
  block.lines.push_back({std::string(Tr(Msg("Servoweg"))), travel});
  // The label's text without its leading blanks, as the model's table shows it.
  const auto moment = [&ownOutcome](const ResultTextBuffer& label) {
    if (ownOutcome.fault) return std::string("—");
    std::string_view text = label.view();
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return ResultCaptionWords(std::string(text));
  };
  block.lines.push_back({std::string(Tr(Msg("Rudermoment"))), moment(ownOutcome.hinge)});
  block.lines.push_back({std::string(Tr(Msg("Servomoment"))), moment(ownOutcome.servo)});
  // "4 kg·cm, Faktor 1.5"; "— (Faktor 1.5)" before a servo is chosen.
  std::string servo = cell(ModelColumn::kRated);
  const ReadValue& factor = result.report.input(ServoInput::kFactor);
  if (factor.ok()) {
    const std::string text = Tr(Msg("Faktor {0}"), {EchoNumber(factor.value)});
    servo += result.report.torqueGiven ? ", " + text : " (" + text + ")";
  }
  block.lines.push_back({std::string(Tr(Msg("Servo"))), servo});
  block.lines.push_back({std::string(Tr(Msg("Größte Last"))), result.texts.peak});
  block.lines.push_back({std::string(Tr(Msg("Bedarf, Reserve"))),
                         cell(ModelColumn::kRequired) + " / " + cell(ModelColumn::kMargin)});

  // The plot of the case the figures are from.
  const Surface shown = GoverningSurface(surface, result);
  const std::array<std::string, kFeldCount> bytes = FieldBytes(shown);
  FieldTexts texts;
  for (std::size_t i = 0; i < kFeldCount; ++i) texts[i] = bytes[i];
  block.chart = MakeServoCharts(result.report, texts, shown.servo).overThrow;
  if (!result.cases.empty())
    block.chart.title = Tr(Msg("Last, {0}"), {SheetUserText(result.cases[result.governing].name)});

  // The notes: the whole name where the bar cuts it, the load cases, the notes.
  const double nameRoom = width - 2 * kPadding - BadgeWidth(block.verdict) - 2;
  block.nameCut = FitSheetText(block.name, nameRoom, kNameSize, true) != block.name;
  std::vector<std::string> paragraphs;
  if (block.nameCut) paragraphs.push_back(Tr(Msg("Name: {0}"), {block.name}));
  if (!cell(ModelColumn::kCases).empty())
    paragraphs.push_back(Tr(Msg("Lastfälle: {0}"), {SheetUserText(cell(ModelColumn::kCases))}));
  if (!cell(ModelColumn::kNotes).empty())
    paragraphs.push_back(Tr(Msg("Hinweise: {0}"), {SheetUserText(cell(ModelColumn::kNotes))}));
  for (const std::string& paragraph : paragraphs) {
    for (std::string& line : WrapSheetText(paragraph, width - 2 * kPadding, kNoteSize, false))
      block.notes.push_back(std::move(line));
  }
  return block;
}

double HeightOf(const BlockContent& block) {
  const std::size_t extra =
      block.notes.size() > kBaseNoteLines ? block.notes.size() - kBaseNoteLines : 0;
  return kBlockHeight + static_cast<double>(extra) * kNotePitch;
}

// Keeps as many note lines as a block of at most `room` mm holds, the last ending in "…".
void LimitNotes(BlockContent& block, double room, double width) {
  const double spare = std::max(0.0, room - kBlockHeight);
  const std::size_t fit = kBaseNoteLines + static_cast<std::size_t>(std::floor(spare / kNotePitch));
  if (block.notes.size() <= fit) return;
  block.notes.resize(fit);
  block.notes.back() =
      EndedWithEllipsis(block.notes.back(), width - 2 * kPadding, kNoteSize, false);
}

// The plot of the load over the throw in the box from (x, y), `w` x `h`: its title, the axes
// with their ticks, the reference lines dashed (the rated torque) and dotted (rated ÷
// factor), the curve and its largest load. The same chart as the screens' (ChartShapes),
// drawn at the size of print.
void PlotChart(const Chart& chart, double x, double y, double w, double h,
               std::vector<SheetShape>& shapes) {
  shapes.push_back(
      Text(FitSheetText(chart.title, w, kPlotTitleSize, true), {x, y + 2.1}, kPlotTitleSize, true));
  if (!chart.Drawn()) {
    const std::vector<std::string> lines = WrapSheetText(chart.without, w, kPlotSize, false);
    double baseline = y + h / 2;
    for (const std::string& line : lines) {
      if (baseline > y + h) break;
      shapes.push_back(
          Text(line, {x + w / 2, baseline}, kPlotSize, false, TextAnchor::kMiddle, kQuiet));
      baseline += kPlotSize * 1.25;
    }
    return;
  }
  double labels = 0;
  for (const ChartTick& tick : chart.y.ticks)
    labels = std::max(labels, SheetTextWidth(tick.label, kPlotSize, false));
  const double left = x + labels + 1.4;
  const double right = x + w - 0.5;
  const double top = y + 5.8;
  const double bottom = y + h - 5.4;
  const auto at = [&](ChartPoint p) -> SheetPoint {
    const double u = (p.x - chart.x.from) / (chart.x.to - chart.x.from);
    const double v = (p.y - chart.y.from) / (chart.y.to - chart.y.from);
    return {left + std::clamp(u, 0.0, 1.0) * (right - left),
            bottom - std::clamp(v, 0.0, 1.0) * (bottom - top)};
  };
  shapes.push_back(Text(FitSheetText(chart.y.title, w, kPlotSize, false), {x, y + 4.7}, kPlotSize));

  // Grid and tick labels; a label that would run into the one before it is left out.
  double lastLabelTop = bottom + 10;
  for (const ChartTick& tick : chart.y.ticks) {
    const double ty = at({chart.x.from, tick.value}).y;
    shapes.push_back(Line(SheetInk::kLine, kGrid, 0.1, {{left, ty}, {right, ty}}));
    if (ty + 0.7 > lastLabelTop - 0.3) continue;
    shapes.push_back(Text(tick.label, {left - 0.9, ty + 0.7}, kPlotSize, false, TextAnchor::kEnd));
    lastLabelTop = ty + 0.7 - kPlotSize * 0.75;
  }
  double lastLabelRight = -1e9;
  for (std::size_t i = 0; i < chart.x.ticks.size(); ++i) {
    const ChartTick& tick = chart.x.ticks[i];
    const double tx = at({tick.value, chart.y.from}).x;
    shapes.push_back(Line(SheetInk::kLine, kGrid, 0.1, {{tx, top}, {tx, bottom}}));
    const double labelWidth = SheetTextWidth(tick.label, kPlotSize, false);
    const bool last = i + 1 == chart.x.ticks.size();
    const double labelLeft = last ? tx - labelWidth : tx - labelWidth / 2;
    if (labelLeft < lastLabelRight + 0.8) continue;
    shapes.push_back(Text(tick.label, {tx, bottom + 2.5}, kPlotSize, false,
                          last ? TextAnchor::kEnd : TextAnchor::kMiddle));
    lastLabelRight = labelLeft + labelWidth;
  }
  shapes.push_back(
      Line(SheetInk::kLine, kInk, 0.2, {{left, top}, {left, bottom}, {right, bottom}}));
  shapes.push_back(Text(FitSheetText(chart.x.title, w, kPlotSize, false), {right, y + h - 0.4},
                        kPlotSize, false, TextAnchor::kEnd));

  // The reference lines, each labelled above its right end (below where the one before it
  // stands).
  double previous = -1e9;
  std::vector<double> levelLabels;  // their baselines
  for (const ChartLevel& level : chart.levels) {
    const bool rated = level.role == ChartRole::kRated;
    const Rgb colour = rated ? kRatedInk : kAllowedInk;
    const double ly = at({chart.x.from, level.y}).y;
    shapes.push_back(Line(rated ? SheetInk::kDashed : SheetInk::kDotted, colour, 0.3,
                          {{left, ly}, {right, ly}}));
    double baseline = ly - 0.6;
    if (std::fabs(baseline - previous) < kPlotSize || baseline - kPlotSize < top)
      baseline = ly + kPlotSize + 0.2;
    previous = baseline;
    levelLabels.push_back(baseline);
    shapes.push_back(Text(FitSheetText(level.label, right - left - 1, kPlotSize, false),
                          {right - 0.5, baseline}, kPlotSize, false, TextAnchor::kEnd, colour));
  }

  for (const ChartSeries& series : chart.series) {
    std::vector<SheetPoint> points;
    for (const ChartPoint& p : series.points) points.push_back(at(p));
    shapes.push_back(Line(SheetInk::kLine, kCurve, 0.35, std::move(points)));
  }

  for (const ChartMark& mark : chart.marks) {
    const SheetPoint p = at(mark.at);
    if (mark.role != ChartRole::kLoad) {
      shapes.push_back(
          Circle(SheetInk::kRing, mark.role == ChartRole::kAllowed ? kAllowedInk : kInk, p, 0.6));
      continue;
    }
    shapes.push_back(Circle(SheetInk::kDot, kCurve, p, 0.6));
    const bool toLeft = p.x > (left + right) / 2;
    // Above the dot, unless the plot's top or a reference line's label (at the right, where
    // the largest load mostly is) is in the way.
    const auto clear = [&](double b) {
      return b - kPlotSize >= top &&
             std::none_of(levelLabels.begin(), levelLabels.end(),
                          [b](double l) { return std::fabs(l - b) < kPlotSize; });
    };
    double baseline = p.y - 1.0;
    if (!clear(baseline) && clear(p.y + kPlotSize + 0.8)) baseline = p.y + kPlotSize + 0.8;
    if (baseline - kPlotSize < top) baseline = p.y + kPlotSize + 0.8;
    baseline = std::min(baseline, bottom - 0.4);
    const double room = toLeft ? p.x - 1 - left : right - p.x - 1;
    shapes.push_back(Text(FitSheetText(mark.label, room, kPlotSize, true),
                          {toLeft ? p.x - 1 : p.x + 1, baseline}, kPlotSize, true,
                          toLeft ? TextAnchor::kEnd : TextAnchor::kStart, kCurve));
  }
}

// The verdict's box at its top right corner (right, top): its ground or outline, its symbol
// and its word.
void DrawBadge(const BlockContent& block, double right, double top,
               std::vector<SheetShape>& shapes) {
  const double width = BadgeWidth(block.verdict);
  const double left = right - width;
  const double bottom = top + 4.6;
  const double sx = left + 1.3;  // the symbol's box: 2.6 mm square
  const double sy = top + 1.0;
  Rgb ink = kInk;
  switch (block.badge) {
    case Badge::kSufficient:
      ink = ColoursOf(Tone::kGood).text;
      shapes.push_back(Fill(kWhite, left, top, right, bottom));
      shapes.push_back(Line(SheetInk::kLine, ink, 0.3, Box(left, top, right, bottom)));
      shapes.push_back(
          Line(SheetInk::kLine, ink, 0.5, {{sx, sy + 1.4}, {sx + 1.0, sy + 2.5}, {sx + 2.8, sy}}));
      break;
    case Badge::kFailing:
      ink = kWhite;
      shapes.push_back(Fill(ColoursOf(Tone::kBad).text, left, top, right, bottom));
      shapes.push_back(Line(SheetInk::kLine, ink, 0.5, {{sx, sy}, {sx + 2.5, sy + 2.5}}));
      shapes.push_back(Line(SheetInk::kLine, ink, 0.5, {{sx + 2.5, sy}, {sx, sy + 2.5}}));
      break;
    case Badge::kUnchecked:
      ink = kQuiet;
      shapes.push_back(Fill(kWhite, left, top, right, bottom));
      shapes.push_back(Line(SheetInk::kDashed, ink, 0.3, Box(left, top, right, bottom)));
      shapes.push_back(Line(SheetInk::kLine, ink, 0.5, {{sx, sy + 1.25}, {sx + 2.5, sy + 1.25}}));
      break;
  }
  shapes.push_back(
      Text(block.verdict, {left + 5.2, top + 3.4}, kVerdictSize, true, TextAnchor::kStart, ink));
}

void DrawBlock(const BlockContent& block, double x, double y, double width, double height,
               std::vector<SheetShape>& shapes) {
  const double right = x + width;
  shapes.push_back(Fill(kBarGround, x, y, right, y + kBarHeight));
  const double badgeWidth = BadgeWidth(block.verdict);
  DrawBadge(block, right - 1, y + 0.95, shapes);
  shapes.push_back(
      Text(FitSheetText(block.name, width - 2 * kPadding - badgeWidth - 2, kNameSize, true),
           {x + kPadding, y + 4.6}, kNameSize, true));

  // The values: inputs, then the linkage and throws, then the results, a rule between.
  const double textLeft = x + kPadding;
  for (std::size_t i = 0; i < block.lines.size() && i < kValueLines; ++i) {
    const double baseline = y + kBodyTop + static_cast<double>(i) * kLinePitch + kTextSize;
    const ValueLine& line = block.lines[i];
    shapes.push_back(Text(FitSheetText(line.caption, kLabelColumn - 0.8, kTextSize, false),
                          {textLeft, baseline}, kTextSize, false, TextAnchor::kStart, kQuiet));
    shapes.push_back(Text(FitSheetText(line.value, kTextColumn - kLabelColumn, kTextSize, true),
                          {textLeft + kLabelColumn, baseline}, kTextSize, true));
  }
  for (const std::size_t after : {6u, 11u}) {
    const double ry = y + kBodyTop + static_cast<double>(after) * kLinePitch + 0.35;
    shapes.push_back(
        Line(SheetInk::kLine, kRule, 0.1, {{textLeft, ry}, {textLeft + kTextColumn, ry}}));
  }

  const double plotLeft = textLeft + kTextColumn + 1.5;
  PlotChart(block.chart, plotLeft, y + kBodyTop, right - kPadding - plotLeft,
            kValueLines * kLinePitch, shapes);

  for (std::size_t i = 0; i < block.notes.size(); ++i) {
    const double baseline = y + kNotesTop + static_cast<double>(i) * kNotePitch + kNoteSize;
    shapes.push_back(Text(block.notes[i], {textLeft, baseline}, kNoteSize));
  }
  // The frame inside the block's box, so that it keeps to the margins however heavy.
  const double weight = block.badge == Badge::kFailing ? 0.7 : 0.25;
  const double inset = weight / 2;
  shapes.push_back(Line(SheetInk::kLine, kInk, weight,
                        Box(x + inset, y + inset, right - inset, y + height - inset)));
}

// The header of page `number` of `count`; the model's name is `name`, safe to show.
void DrawHeader(const std::string& name, const SheetStamp& stamp, const PaperFacts& paper,
                std::size_t number, std::size_t count, std::vector<SheetShape>& shapes) {
  const double right = paper.width - kMargin;
  shapes.push_back(
      Text(std::string(Tr(Msg("Einstellblatt"))), {kMargin, kMargin + 3.2}, 2.6, false, TextAnchor::kStart, kQuiet));
  shapes.push_back(Text(FitSheetText(name, paper.width - 2 * kMargin - 45, 5.0, true),
                        {kMargin, kMargin + 9.2}, 5.0, true));
  shapes.push_back(
      Text(Tr(Msg("Stand {0}"), {SheetDateText(stamp)}), {right, kMargin + 3.2}, 2.6, false, TextAnchor::kEnd));
  shapes.push_back(Text("Kelvamor " + SheetUserText(stamp.version), {right, kMargin + 6.5}, 2.6,
                        false, TextAnchor::kEnd));
  shapes.push_back(Text(Tr(Msg("Seite {0} von {1}"), {std::to_string(number), std::to_string(count)}),
                        {right, kMargin + 9.8}, 2.6, true, TextAnchor::kEnd));
  shapes.push_back(Line(SheetInk::kLine, kInk, 0.4,
                        {{kMargin + 0.2, kMargin + 11.5}, {right - 0.2, kMargin + 11.5}}));
}

// Case-insensitive for ASCII letters.
bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// `word` in the case `like` is written in: all capitals, a capital first, or as it is.
std::string InCaseOf(std::string_view word, std::string_view like) {
  std::string out(word);
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  const bool allCapitals =
      std::all_of(like.begin(), like.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  if (allCapitals) {
    std::transform(out.begin(), out.end(), out.begin(), upper);
  } else if (like[0] >= 'A' && like[0] <= 'Z') {
    out[0] = upper(out[0]);
  }
  return out;
}

bool IsWordByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0x80;  // any UTF-8 letter too
}

}  // namespace

std::optional<Paper> PaperOfName(std::string_view name) {
  for (const PaperFacts& facts : kPaperFacts) {
    if (SameWord(facts.name, name)) return facts.paper;
  }
  return std::nullopt;
}

std::string SheetDateText(const SheetStamp& stamp) {
  const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  return two(stamp.day) + "." + two(stamp.month) + "." + std::to_string(stamp.year);
}

std::string_view SheetInkName(SheetInk ink) {
  switch (ink) {
    case SheetInk::kFill: return "fill";
    case SheetInk::kLine: return "line";
    case SheetInk::kDashed: return "dashed";
    case SheetInk::kDotted: return "dotted";
    case SheetInk::kDot: return "dot";
    case SheetInk::kRing: return "ring";
    case SheetInk::kText: return "text";
  }
  return "line";
}

std::optional<MirroredName> MirrorOf(std::string_view name) {
  // The words of a side, left first.
  constexpr std::pair<std::string_view, std::string_view> kSides[] = {
      {"links", "rechts"}, {"left", "right"}, {"li", "re"}, {"l", "r"}};
  std::size_t i = 0;
  while (i < name.size()) {
    if (!IsWordByte(name[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < name.size() && IsWordByte(name[end])) ++end;
    const std::string_view word = name.substr(i, end - i);
    for (const auto& [left, right] : kSides) {
      const bool isLeft = SameWord(word, left);
      if (isLeft || SameWord(word, right)) {
        MirroredName mirrored;
        mirrored.left = isLeft;
        mirrored.name = std::string(name.substr(0, i)) + InCaseOf(isLeft ? right : left, word) +
                        std::string(name.substr(end));
        return mirrored;
      }
    }
    i = end;
  }
  return std::nullopt;
}

std::vector<SheetRow> ArrangeSurfaces(const Model& model) {
  const std::vector<Surface>& surfaces = model.surfaces;
  std::vector<bool> placed(surfaces.size(), false);
  std::vector<SheetRow> rows;
  std::optional<std::size_t> open;  // a row whose right place is still free
  for (std::size_t i = 0; i < surfaces.size(); ++i) {
    if (placed[i]) continue;
    placed[i] = true;
    if (const std::optional<MirroredName> mirror = MirrorOf(surfaces[i].name)) {
      std::optional<std::size_t> partner;
      for (std::size_t j = i + 1; j < surfaces.size() && !partner; ++j) {
        if (!placed[j] && surfaces[j].name == mirror->name) partner = j;
      }
      if (partner) {
        placed[*partner] = true;
        rows.push_back(mirror->left ? SheetRow{i, *partner} : SheetRow{*partner, i});
        continue;
      }
    }
    if (open) {
      rows[*open].right = i;
      open.reset();
    } else {
      rows.push_back({i, std::nullopt});
      open = rows.size() - 1;
    }
  }
  return rows;
}

SetupSheet LayOutSetupSheet(const Model& model, const ModelNotes& notes, Paper paper,
                            const SheetStamp& stamp) {
  const PaperFacts& facts = FactsOf(paper);
  SetupSheet sheet;
  sheet.paper = paper;
  sheet.width = facts.width;
  sheet.height = facts.height;
  const std::string name =
      model.name.empty() ? std::string(Tr(Msg("Modell ohne Namen"))) : SheetUserText(model.name);
  sheet.title = Tr(Msg("Einstellblatt – {0}"), {name});

  const double blockWidth = BlockWidthOf(facts.width);
  const double top = kMargin + kHeaderHeight;
  const double bottom = facts.height - kMargin;

  // The first page starts below the model's whole name where the header cuts it.
  std::vector<std::string> intro;
  if (FitSheetText(name, facts.width - 2 * kMargin - 45, 5.0, true) != name) {
    intro = WrapSheetText(Tr(Msg("Modell: {0}"), {name}), facts.width - 2 * kMargin, kNoteSize, false);
    const std::size_t fit =
        static_cast<std::size_t>((bottom - top - kBlockHeight) / kNotePitch) - 1;
    if (intro.size() > fit) {
      intro.resize(fit);
      intro.back() = EndedWithEllipsis(intro.back(), facts.width - 2 * kMargin, kNoteSize, false);
    }
  }
  if (model.surfaces.empty()) intro.emplace_back(Tr(Msg("Das Modell hat noch keine Ruder.")));

  // Each row's blocks, then the rows onto pages.
  struct PlacedRow {
    std::optional<BlockContent> left;
    std::optional<BlockContent> right;
    double height = 0;
  };
  std::vector<std::vector<PlacedRow>> pages(1);
  double y = top + static_cast<double>(intro.size()) * kNotePitch + (intro.empty() ? 0 : kIntroGap);
  for (const SheetRow& row : ArrangeSurfaces(model)) {
    PlacedRow placed;
    for (const auto& [index, block] :
         {std::pair{row.left, &placed.left}, std::pair{row.right, &placed.right}}) {
      if (!index) continue;
      *block = ContentOf(model.surfaces[*index], *index, notes, blockWidth);
      LimitNotes(**block, bottom - top, blockWidth);
      placed.height = std::max(placed.height, HeightOf(**block));
    }
    // A row that does not fit goes to a new page; one that does not fit below the first
    // page's long name either goes alone onto the next.
    if (y + placed.height > bottom + kSlack && (!pages.back().empty() || y > top)) {
      pages.emplace_back();
      y = top;
    }
    y += placed.height + kRowGap;
    pages.back().push_back(std::move(placed));
  }

  for (std::size_t p = 0; p < pages.size(); ++p) {
    SheetPage page;
    DrawHeader(name, stamp, facts, p + 1, pages.size(), page.shapes);
    double rowTop = top;
    if (p == 0) {
      for (const std::string& line : intro) {
        page.shapes.push_back(Text(line, {kMargin, rowTop + kNoteSize}, kNoteSize));
        rowTop += kNotePitch;
      }
      if (!intro.empty()) rowTop += kIntroGap;
    }
    for (const PlacedRow& row : pages[p]) {
      if (row.left) DrawBlock(*row.left, kMargin, rowTop, blockWidth, row.height, page.shapes);
      if (row.right)
        DrawBlock(*row.right, kMargin + blockWidth + kColumnGap, rowTop, blockWidth, row.height,
                  page.shapes);
      rowTop += row.height + kRowGap;
    }
    sheet.pages.push_back(std::move(page));
  }
  return sheet;
}

}  // namespace kelvamor
