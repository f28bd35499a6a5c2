// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart_widget.h"

#include <QFontMetricsF>
#include <QVBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QShowEvent>
#include <string_view>

#include "frontend/messages.h"
#include "frontend/servo_charts.h"
#include "ui/tone_colours.h"

namespace kelvamor {
namespace {

// Paints charts from ready-made lists of shapes and keeps a tabbed pair of them up to date behind
// a toggle button. A presenter handed to Follow is only remembered and marked stale; Compute then
// builds both charts, at once if the tabs are visible and otherwise from showEvent. SetChart turns
// each chart into shapes, which paintEvent draws through PaintShape. Switching the toggle on shows
// the tabs, and so also triggers a computation that was put off.
QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QPolygonF PolygonOf(const std::vector<ChartPoint>& points) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const ChartPoint& p : points) polygon << QPointF(p.x, p.y);
  return polygon;
}

// The painter keeps pen, brush and font from one shape to the next, so each case sets those it
// depends on. Dots, rings and texts read the first point, so their shapes must have one.
void PaintShape(QPainter& painter, const ChartShape& shape, const QFont& plain, const QFont& bold) {
  const QColor colour = ToQt(shape.colour);
  switch (shape.ink) {
    case ChartInk::kArea:
      painter.setPen(Qt::NoPen);
      painter.setBrush(colour);
      painter.drawPolygon(PolygonOf(shape.points));
      return;
    case ChartInk::kLine:
    case ChartInk::kDashed: {
      QPen pen(colour, shape.weight);
      pen.setJoinStyle(Qt::RoundJoin);
      // Flat caps keep each dash at its set length; square or round ones would lengthen it by half
      // the pen width at both ends.
      pen.setCapStyle(Qt::FlatCap);
      // SVG's "6 4", which Qt counts in pen widths.
      if (shape.ink == ChartInk::kDashed) pen.setDashPattern({6 / shape.weight, 4 / shape.weight});
      painter.setPen(pen);
      painter.setBrush(Qt::NoBrush);
      painter.drawPolyline(PolygonOf(shape.points));
      return;
    }
    case ChartInk::kDot:
    case ChartInk::kRing: {
      const QPointF centre(shape.points.front().x, shape.points.front().y);
      if (shape.ink == ChartInk::kDot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
      } else {
        painter.setPen(QPen(colour, shape.weight));
        // The filled inside hides whatever was painted earlier under the ring.
        painter.setBrush(Qt::white);
      }
      painter.drawEllipse(centre, shape.radius, shape.radius);
      return;
    }
    case ChartInk::kText: {
      const QString text = Utf8(shape.text);
      const QFont& font = shape.bold ? bold : plain;
      painter.setFont(font);
      painter.setPen(colour);
      const qreal width = QFontMetricsF(font).horizontalAdvance(text);
      qreal x = shape.points.front().x;
      // A text 40 wide anchored at x = 100 starts at 80 when centred and at 60 when it ends there.
      if (shape.anchor == TextAnchor::kMiddle) x -= width / 2;
      if (shape.anchor == TextAnchor::kEnd) x -= width;
      painter.drawText(QPointF(x, shape.points.front().y), text);  // at its baseline
      return;
    }
  }
}

}  // namespace

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent) {
  setFixedSize(static_cast<int>(kChartWidth), static_cast<int>(kChartHeight));
  setFocusPolicy(Qt::TabFocus);  // reachable for a screen reader, which reads the summary
}

void ChartWidget::SetChart(const Chart& chart) {
  // Without the test for shapes, a first chart equal to the default one would never be laid out.
  if (chart == chart_ && !shapes_.empty()) return;
  chart_ = chart;
  shapes_ = ChartShapes(chart_);
  setAccessibleName(Utf8(chart_.title));
  setAccessibleDescription(Utf8(chart_.summary));
  setToolTip(Utf8(chart_.summary));
  update();
}

void ChartWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont plain = font();
  // Sized in pixels, not points, so the text keeps its proportion to the shapes' coordinates
  // whatever the screen's DPI.
  plain.setPixelSize(static_cast<int>(kChartFontSize));
  plain.setBold(false);
  QFont bold = plain;
  bold.setBold(true);
  // In list order: later shapes cover earlier ones.
  for (const ChartShape& shape : shapes_) PaintShape(painter, shape, plain, bold);
}

ServoChartsView::ServoChartsView(QWidget* parent) : QTabWidget(parent) {
  setObjectName(QStringLiteral("servoCharts"));
  // Created without a parent; addTab below hands them to the tab widget, which then owns them.
  for (ChartWidget*& chart : charts_) chart = new ChartWidget;
  charts_[0]->setObjectName(QStringLiteral("throwChart"));
  charts_[1]->setObjectName(QStringLiteral("speedChart"));
  // Captioned with the charts' titles once they are computed.
  for (ChartWidget* chart : charts_) addTab(chart, QString());
}

// Keeps the address, so the presenter must outlive its use here: a later showEvent may still read
// it.
void ServoChartsView::Follow(const Presenter& presenter) {
  presenter_ = &presenter;
  stale_ = true;
  if (isVisible()) Compute();
}

void ServoChartsView::showEvent(QShowEvent* event) {
  QTabWidget::showEvent(event);
  if (stale_) Compute();
}

void ServoChartsView::Compute() {
  // Leaves stale_ set, so being shown before the first Follow loses nothing.
  if (presenter_ == nullptr) return;
  const ServoCharts charts =
      MakeServoCharts(presenter_->LastOutcome(), presenter_->LastTexts(), presenter_->Servo());
  charts_[0]->SetChart(charts.overThrow);
  charts_[1]->SetChart(charts.overSpeed);
  // Tab i must be charts_[i]: a further tab would index past the array.
  for (int i = 0; i < count(); ++i) {
    const QString title = Utf8(charts_[static_cast<std::size_t>(i)]->Shown().title);
    if (tabText(i) != title) setTabText(i, title);
  }
  stale_ = false;
}

ServoChartsSection::ServoChartsSection(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  toggle_ = new QPushButton(Utf8(Tr(Msg(kServoChartsCaption.data()))));
  toggle_->setObjectName(QStringLiteral("chartsToggle"));
  toggle_->setCheckable(true);
  // In a dialog, an auto-default button could be pressed by Enter.
  toggle_->setAutoDefault(false);
  toggle_->setAccessibleDescription(Utf8(Tr(Msg(kServoChartsDescription.data()))));
  toggle_->setToolTip(toggle_->accessibleDescription());
  view_ = new ServoChartsView;
  // Hidden explicitly, to match the unchecked button; otherwise it would appear along with its
  // parent.
  view_->setVisible(false);
  layout->addWidget(toggle_, 0, Qt::AlignLeft);
  layout->addWidget(view_);
  connect(toggle_, &QPushButton::toggled, this, [this](bool on) {
    view_->setVisible(on);
    // The window grows for the charts and shrinks back without them.
    if (QWidget* top = window()) {
      // Brings the layout up to date first, so that adjustSize works from a size hint that
      // reflects the change.
      top->layout()->activate();
      top->adjustSize();
    }
  });
}

}  // namespace kelvamor
