// SPDX-License-Identifier: GPL-3.0-or-later
// The companion's charts on Qt's offscreen platform: what the painter draws comes from the
// chart's shapes, a screen reader gets the summary, and the charts follow the presenter
// only while they are in sight.
#include "ui/chart_widget.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QTabWidget>

#include "calc/calc_state.h"
#include "frontend/servo_charts.h"

namespace kelvamor {
namespace {

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// How many pixels of `image` have exactly the colour `rgb`.
int Pixels(const QImage& image, Rgb rgb) {
  const QRgb wanted = qRgb(rgb.red, rgb.green, rgb.blue);
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF);
  }
  return n;
}

// The colour of the shapes of `chart` that are dashed lines, and of the curve.
Rgb ColourOf(const Chart& chart, ChartInk ink, double weight) {
  for (const ChartShape& shape : ChartShapes(chart)) {
    if (shape.ink == ink && shape.weight == weight) return shape.colour;
  }
  return {};
}

ServoSettings Torque(std::string torque) {
  ServoSettings settings;
  settings.text(ServoInput::kTorque) = std::move(torque);
  settings.unit = MomentUnit::kKgcm;
  return settings;
}

TEST(ServoChartsView, FollowsThePresenterWhileShown) {
  CalcState state;
  Presenter presenter(state, {});
  presenter.ServoChanged(Torque("1"));
  ServoChartsView view;
  view.Follow(presenter);  // not shown yet: nothing computed
  EXPECT_EQ(view.OverThrow()->Shown().title, "");
  view.show();
  const ServoCharts expected =
      MakeServoCharts(presenter.LastOutcome(), presenter.LastTexts(), presenter.Servo());
  EXPECT_EQ(view.OverThrow()->Shown(), expected.overThrow);
  EXPECT_EQ(view.OverSpeed()->Shown(), expected.overSpeed);
  EXPECT_EQ(view.tabText(0), Utf8(expected.overThrow.title));
  EXPECT_EQ(view.tabText(1), Utf8(expected.overSpeed.title));
  EXPECT_EQ(view.OverThrow()->accessibleName(), Utf8(expected.overThrow.title));
  EXPECT_EQ(view.OverThrow()->accessibleDescription(), Utf8(expected.overThrow.summary));
  EXPECT_EQ(view.OverSpeed()->accessibleDescription(), Utf8(expected.overSpeed.summary));
  EXPECT_TRUE(view.OverSpeed()->accessibleDescription().contains(
      QStringLiteral("reicht bis ")));

  // A change while shown is painted at once; one while hidden when shown again.
  presenter.ServoChanged(Torque(""));
  view.Follow(presenter);
  EXPECT_TRUE(view.OverThrow()->Shown().levels.empty());
  view.hide();
  presenter.FieldsChanged(std::array<std::string, kFeldCount>{"30", "170", "200", "450", "9", "0.9", "7.5", "16"});
  view.Follow(presenter);
  EXPECT_TRUE(view.OverThrow()->Shown().Drawn());
  view.show();
  EXPECT_EQ(view.OverThrow()->Shown().without, "Kein Diagramm: Eingabefehler");
  EXPECT_EQ(view.OverThrow()->accessibleDescription(), QStringLiteral("Kein Diagramm: Eingabefehler"));
}

TEST(ServoChartsSection, TheButtonShowsTheChartsAndComputesThem) {
  CalcState state;
  Presenter presenter(state, {});
  presenter.ServoChanged(Torque("3"));
  ServoChartsSection section;
  section.Follow(presenter);
  section.show();
  EXPECT_FALSE(section.View()->isVisible());
  EXPECT_EQ(section.View()->OverThrow()->Shown().title, "");  // nothing computed while hidden
  EXPECT_EQ(section.Toggle()->text(), QStringLiteral("Diagramme"));
  EXPECT_FALSE(section.Toggle()->accessibleDescription().isEmpty());
  section.Toggle()->click();
  EXPECT_TRUE(section.View()->isVisible());
  EXPECT_EQ(section.View()->OverThrow()->Shown(),
            MakeServoCharts(presenter.LastOutcome(), presenter.LastTexts(), presenter.Servo()).overThrow);
  section.Toggle()->click();
  EXPECT_FALSE(section.View()->isVisible());
}

TEST(ChartWidget, PaintsTheCurveAndTheLinesOfTheChart) {
  CalcState state;
  Presenter presenter(state, {});
  const ServoCharts with =
      MakeServoCharts(presenter.LastOutcome(), presenter.LastTexts(), Torque("1"));
  const ServoCharts without =
      MakeServoCharts(presenter.LastOutcome(), presenter.LastTexts(), Torque(""));
  const Rgb curve = ColourOf(with.overThrow, ChartInk::kLine, 2);
  const Rgb rated = ColourOf(with.overThrow, ChartInk::kDashed, 1.5);

  ChartWidget widget;
  widget.SetChart(with.overThrow);
  const QImage drawn = widget.grab().toImage();
  EXPECT_EQ(drawn.size(), QSize(static_cast<int>(kChartWidth), static_cast<int>(kChartHeight)));
  EXPECT_GT(Pixels(drawn, curve), 100);  // the curve, 2 pixels wide, and its dot
  EXPECT_GT(Pixels(drawn, rated), 100);  // the dashed rated torque across the plot
  EXPECT_GT(Pixels(drawn, {255, 255, 255}), drawn.width() * drawn.height() / 2);

  widget.SetChart(without.overThrow);
  const QImage bare = widget.grab().toImage();
  EXPECT_GT(Pixels(bare, curve), 100);
  EXPECT_EQ(Pixels(bare, rated), 0);  // no torque: no lines
}

}  // namespace
}  // namespace kelvamor
