// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/model_view.h"

#include <algorithm>
#include <utility>

#include "frontend/messages.h"

namespace kelvamor {

// Turns a model into display cells and holds the edits that carry a window's texts into a surface
// and back over an older one. Each surface is evaluated once, and that one result feeds both the
// row's texts and the tones of its verdict and travel cells. SurfaceFromWindow makes the surface
// that UpdateSurface then writes over a stored one.
ModelView ModelViewOf(const Model& model, const ModelNotes& notes) {
  ModelView view;
  const bool cases = std::any_of(model.surfaces.begin(), model.surfaces.end(),
                                 [](const Surface& surface) { return !surface.cases.empty(); });
  for (std::size_t c = 0; c < kModelColumnCount; ++c) {
    const auto column = static_cast<ModelColumn>(c);
    if (cases || column != ModelColumn::kCases) view.columns.push_back(column);
  }
  for (std::size_t i = 0; i < model.surfaces.size(); ++i) {
    const Surface& surface = model.surfaces[i];
    const SurfaceResult result = EvaluateSurface(surface, notes.surface(i));
    ModelRow row = RowOf(surface, i + 1, result);
    std::vector<ModelCell> cells;
    cells.reserve(view.columns.size());
    for (const ModelColumn column : view.columns) {
      Tone tone = Tone::kNone;
      if (column == ModelColumn::kVerdict) tone = result.panel.value(ServoValue::kVerdict).tone;
      if (column == ModelColumn::kTravel) tone = result.panel.value(ServoValue::kTravel).tone;
      // The row always has all ten cells, so it is indexed by the column's enum value, not by its
      // place in the view: without load cases the notes are shown ninth but still come from
      // row[9].
      cells.push_back({std::move(row[static_cast<std::size_t>(column)]), tone});
    }
    view.rows.push_back(std::move(cells));
  }
  return view;
}

Surface SurfaceFromWindow(std::string name, const std::array<std::string, kFeldCount>& fields,
                          const ServoSettings& servo) {
  Surface surface;
  surface.name = std::move(name);
  surface.fields = fields;
  surface.servo = servo;
  surface.servo.armHoles.clear();
  surface.servo.hornHoles.clear();
  return surface;
}

void UpdateSurface(Surface& surface, const Surface& fromWindow) {
  // Taken out before the assignment, which replaces the whole surface, its cases included.
  std::vector<LoadCase> cases = std::move(surface.cases);
  surface = fromWindow;
  surface.cases = std::move(cases);
}

std::string SurfaceLabel(const Surface& surface, std::size_t index) {
  return Tr(Msg("„{0}“"),
            {surface.name.empty() ? Tr(Msg("Fläche {0}"), {std::to_string(index + 1)}) : surface.name});
}

}  // namespace kelvamor
