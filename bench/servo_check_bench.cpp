// SPDX-License-Identifier: GPL-3.0-or-later
// The servo check against one recalculation: the largest load over the throw of one surface
// (the search and the recalculations at its ends and its peak), and the whole check of a
// 12-surface model with two load cases each, as a model's table makes it. Quote them as
// ratios to BM_Servo_OneRecalculation, run side by side.
#include <benchmark/benchmark.h>

#include <string>

#include "calc/calc_state.h"
#include "calc/recalculation.h"
#include "frontend/fields.h"
#include "frontend/model_table.h"
#include "frontend/throw_load.h"

namespace kelvamor::bench {
namespace {

// The glider's aileron, whose worst position lies inside the throw: the search's hard case.
constexpr FieldTexts kGlider = {"35", "220", "55", "600", "25", "1.0", "10", "18"};

void BM_Servo_OneRecalculation(benchmark::State& state) {
  CalcState calc;
  for (auto _ : state) {
    Outcome outcome = Recalculate(calc, kGlider);
    benchmark::DoNotOptimize(outcome);
  }
}
BENCHMARK(BM_Servo_OneRecalculation);

void BM_Servo_LoadOverThrow(benchmark::State& state) {
  const ThrowLoad check = LoadOverThrow(kGlider, std::nullopt);
  if (!check.peak || check.peak->deflection == 25) {
    state.SkipWithError("expected the worst position inside the throw");
    return;
  }
  for (auto _ : state) {
    ThrowLoad load = LoadOverThrow(kGlider, std::nullopt);
    benchmark::DoNotOptimize(load);
  }
}
BENCHMARK(BM_Servo_LoadOverThrow);

// Twelve surfaces of a glider and an aerobatic plane, each with one load case beside its own
// fields: a faster flight at a smaller Ca.
Model TwelveSurfaces() {
  Model model;
  for (int i = 0; i < 12; ++i) {
    Surface surface;
    surface.name = "Fläche " + std::to_string(i + 1);
    const std::string speed = std::to_string(25 + i * 2);
    surface.fields = {speed, std::to_string(180 + i * 10), std::to_string(40 + i * 3), "450",
                      std::to_string(10 + i * 2), "0.8", std::to_string(8 + i % 5),
                      std::to_string(12 + i % 7)};
    surface.servo.text(ServoInput::kTorque) = "4";
    surface.servo.unit = MomentUnit::kKgcm;
    surface.cases = {LoadCase{"Schnellflug", {std::to_string(40 + i), std::nullopt, "0.3",
                                              std::nullopt}}};
    model.surfaces.push_back(surface);
  }
  return model;
}

void BM_Servo_ModelTable_12Surfaces2Cases(benchmark::State& state) {
  const Model model = TwelveSurfaces();
  for (auto _ : state) {
    std::vector<ModelRow> rows = ModelTable(model);
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_Servo_ModelTable_12Surfaces2Cases);

}  // namespace
}  // namespace kelvamor::bench
