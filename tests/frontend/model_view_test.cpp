// SPDX-License-Identifier: GPL-3.0-or-later
// The model's table as every front-end shows it (ModelViewOf): the columns shown, the texts
// of ModelTable, the servo panel's tones on the verdict and the travel; and the edits a model
// list makes from the window's texts.
#include "frontend/model_view.h"

#include <gtest/gtest.h>

#include "frontend/model_table.h"

namespace kelvamor {
namespace {

// Sets only the torque, its unit and the deflection. The other fields keep the defaults of
// Surface, so these two texts decide the servo's verdict and whether the travel is reachable.
Surface Named(std::string name, std::string torque, std::string deflection) {
  Surface surface;
  surface.name = std::move(name);
  surface.servo.text(ServoInput::kTorque) = std::move(torque);
  surface.servo.unit = MomentUnit::kKgcm;
  surface.fields[static_cast<std::size_t>(Feld::Teta)] = std::move(deflection);
  return surface;
}

TEST(ModelView, CellsAreTheTablesTextsWithThePanelsTones) {
  struct Case {
    const char* what;
    Surface surface;
    Tone verdict;
    Tone travel;
  };
  const Case cases[] = {
      {"strong enough", Named("Querruder", "3", "9"), Tone::kGood, Tone::kNone},
      {"too weak", Named("Höhe", "0.1", "9"), Tone::kBad, Tone::kNone},
      {"out of reach", Named("Seite", "3", "90"), Tone::kBad, Tone::kBad},
  };
  Model model;
  // Surfaces go in in the order of the cases, so the index r below picks the same surface in
  // cases, rows and view.rows.
  for (const Case& c : cases) model.surfaces.push_back(c.surface);
  const ModelView view = ModelViewOf(model);
  const std::vector<ModelRow> rows = ModelTable(model);
  ASSERT_EQ(kModelColumnCount - 1, view.columns.size());  // no load cases: no such column
  ASSERT_EQ(std::size(cases), view.rows.size());
  for (std::size_t r = 0; r < std::size(cases); ++r) {
    SCOPED_TRACE(cases[r].what);
    for (std::size_t c = 0; c < view.columns.size(); ++c) {
      // A position in the view is not always a ModelColumn value: with the cases' column left out,
      // the notes move up one place. The text in the full row is therefore looked up through
      // view.columns.
      const ModelColumn column = view.columns[c];
      EXPECT_EQ(rows[r][static_cast<std::size_t>(column)], view.rows[r][c].text);
      // A servo that is too weak colours the verdict alone; a deflection out of reach, here 90°,
      // colours the travel as well.
      const Tone expected = column == ModelColumn::kVerdict  ? cases[r].verdict
                            : column == ModelColumn::kTravel ? cases[r].travel
                                                             : Tone::kNone;
      EXPECT_EQ(expected, view.rows[r][c].tone) << kModelColumnKeys[static_cast<std::size_t>(column)];
    }
  }
  // Indexing the view by the enum works here because the column left out comes after the verdict.
  EXPECT_EQ("nicht erreichbar", view.rows[2][static_cast<std::size_t>(ModelColumn::kVerdict)].text);

  // A surface with a load case brings the cases' column.
  model.surfaces[0].cases.push_back({"Butterfly", {"15", "-40", "1.2", std::nullopt}});
  const ModelView withCases = ModelViewOf(model);
  ASSERT_EQ(kModelColumnCount, withCases.columns.size());
  EXPECT_EQ(ModelColumn::kCases, withCases.columns[static_cast<std::size_t>(ModelColumn::kCases)]);
  EXPECT_EQ(ModelTable(model)[0][static_cast<std::size_t>(ModelColumn::kCases)],
            withCases.rows[0][static_cast<std::size_t>(ModelColumn::kCases)].text);
}

TEST(ModelView, ASurfaceFromTheWindowAndItsUpdate) {
  std::array<std::string, kFeldCount> fields;
  // The texts "10", "11" and so on all differ, so a field copied to the wrong place fails the
  // comparison.
  for (std::size_t i = 0; i < kFeldCount; ++i) fields[i] = std::to_string(10 + i);
  ServoSettings servo;
  servo.text(ServoInput::kTorque) = "3";
  // Filled on purpose: the empty lists expected below then show that SurfaceFromWindow drops them.
  servo.armHoles = "8 10";
  servo.hornHoles = "12";
  const Surface fromWindow = SurfaceFromWindow("Querruder rechts", fields, servo);
  EXPECT_EQ("Querruder rechts", fromWindow.name);
  EXPECT_EQ(fields, fromWindow.fields);
  EXPECT_EQ("3", fromWindow.servo.text(ServoInput::kTorque));
  EXPECT_EQ("", fromWindow.servo.armHoles);  // a model file holds no hole lists
  EXPECT_EQ("", fromWindow.servo.hornHoles);
  EXPECT_TRUE(fromWindow.cases.empty());

  Surface stored = Named("Querruder links", "1", "9");
  stored.cases.push_back({"Butterfly", {"15", "-40", "1.2", std::nullopt}});
  // Copied before the update, as the comparison needs the cases from before it.
  const std::vector<LoadCase> cases = stored.cases;
  UpdateSurface(stored, fromWindow);
  EXPECT_EQ("Querruder rechts", stored.name);
  EXPECT_EQ(fields, stored.fields);
  EXPECT_EQ(fromWindow.servo, stored.servo);
  // The window's surface has no cases, so assigning it whole would erase the stored ones;
  // UpdateSurface replaces name, fields and servo only.
  EXPECT_EQ(cases, stored.cases);
}

TEST(ModelView, MessagesNameASurfaceByItsNameOrNumber) {
  EXPECT_EQ("„Querruder links“", SurfaceLabel(Named("Querruder links", "3", "9"), 0));
  // The index counts from 0 and the label from 1: index 2 gives 3.
  EXPECT_EQ("„Fläche 3“", SurfaceLabel(Named("", "3", "9"), 2));
}

}  // namespace
}  // namespace kelvamor
