// SPDX-License-Identifier: GPL-3.0-or-later
// A model's table as the front-ends show it: the columns shown and each row's cells with
// their texts and tones, decided once. The page gets it as JSON (ModelViewJson), the Qt
// companion paints it cell for cell; the texts are ModelTable's, so kelvamor-calc --model
// prints the same.
//
//   ModelViewOf(model).columns  // kSurface, kHinge, ..., kNotes; kCases only with cases
//   ModelViewOf(model).rows[0][6] == {"reicht", Tone::kGood}
//
// It also holds the few edits a model list makes from a window's texts, so that every
// front-end saves a surface the same way.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "frontend/model_file.h"
#include "frontend/model_table.h"
#include "frontend/tone.h"

namespace kelvamor {

struct ModelCell {
  std::string text;  // the row's text as it is (a name from a file is the user's)
  Tone tone = Tone::kNone;
  bool operator==(const ModelCell&) const = default;
};

struct ModelView {
  std::vector<ModelColumn> columns;          // those shown, in ModelColumn order
  std::vector<std::vector<ModelCell>> rows;  // per surface, one cell per shown column
  bool operator==(const ModelView&) const = default;
};

// The load cases' column only for a model with cases; the verdict's and the travel's cells
// carry the servo panel's tones, every other cell none.
ModelView ModelViewOf(const Model& model, const ModelNotes& notes = {});

// The window's eight texts (UTF-8, Feld order) and servo settings as a surface named
// `name`, without load cases. The hole lists are left out: a model file does not hold them.
Surface SurfaceFromWindow(std::string name, const std::array<std::string, kFeldCount>& fields,
                          const ServoSettings& servo);

// `surface` saved over with `fromWindow` (SurfaceFromWindow): name, fields and servo from the
// window, the load cases kept, since the window holds only a surface's own fields.
void UpdateSurface(Surface& surface, const Surface& fromWindow);

// How a message names surface `index` (from 0): "„Querruder links“", "„Fläche 2“".
std::string SurfaceLabel(const Surface& surface, std::size_t index);

}  // namespace kelvamor
