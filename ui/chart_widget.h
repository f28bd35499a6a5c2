// SPDX-License-Identifier: GPL-3.0-or-later
// ChartWidget paints one chart (frontend/chart.h) with Qt's painter, shape for shape as
// ChartShapes lays it out, at kChartWidth x kChartHeight; ServoChartsView holds the servo
// check's two charts (frontend/servo_charts.h) as tabs, and ServoChartsSection puts them
// in the companion below the results behind a button that shows and hides them, so that the
// companion keeps its small size beside the window until they are asked for.
//
// None of them decides what a chart shows: the shapes, their colours and texts, and the
// German summary a screen reader reads (the widget's accessible description) all come from
// frontend/. The charts are computed only while they are in sight.
#pragma once

#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <array>
#include <vector>

#include "frontend/chart.h"
#include "frontend/presenter.h"

namespace kelvamor {

class ChartWidget : public QWidget {
 public:
  explicit ChartWidget(QWidget* parent = nullptr);

  // Shows `chart`: its shapes, its title as the accessible name and its summary as the
  // accessible description and tooltip. Repaints only when it differs from what is shown.
  void SetChart(const Chart& chart);
  const Chart& Shown() const { return chart_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Chart chart_;
  std::vector<ChartShape> shapes_;
};

class ServoChartsView : public QTabWidget {
 public:
  explicit ServoChartsView(QWidget* parent = nullptr);

  // The charts for the presenter's last recalculation and servo inputs: computed now when
  // the view is visible, else when it is next shown.
  void Follow(const Presenter& presenter);

  // The load over the throw, and over the airspeed.
  ChartWidget* OverThrow() const { return charts_[0]; }
  ChartWidget* OverSpeed() const { return charts_[1]; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Compute();

  const Presenter* presenter_ = nullptr;
  bool stale_ = true;
  std::array<ChartWidget*, 2> charts_{};
};

class ServoChartsSection : public QWidget {
 public:
  explicit ServoChartsSection(QWidget* parent = nullptr);

  // As ServoChartsView::Follow.
  void Follow(const Presenter& presenter) { view_->Follow(presenter); }

  QPushButton* Toggle() const { return toggle_; }
  ServoChartsView* View() const { return view_; }

 private:
  QPushButton* toggle_ = nullptr;
  ServoChartsView* view_ = nullptr;
};

}  // namespace kelvamor
