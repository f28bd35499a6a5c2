// SPDX-License-Identifier: GPL-3.0-or-later
// The linkage helper: the hole lists as typed, and the pairs ranked, checked against the
// servo check of the same pair typed into the fields and against travels worked by hand.
#include "frontend/linkage_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/calc_state.h"
#include "calc/recalculation.h"
#include "frontend/fields.h"
#include "frontend/presenter.h"
#include "frontend/view_json.h"
#include "tests/frontend/servo_settings.h"

namespace kelvamor {
namespace {

using kelvamor::testing::Settings;

// The glider's aileron: 35 m/s, 220 mm, flap 55 × 600 mm, 25°, Ca 1.0; the servo arm and
// horn fields keep whatever the window had, the helper types its own.
FieldTexts Glider(std::string_view deflection = "25") {
  return {"35", "220", "55", "600", deflection, "1.0", "7.5", "16"};
}

ServoSettings WithHoles(std::string arm, std::string horn,
                        ServoSettings settings = Settings("3", MomentUnit::kKgcm)) {
  settings.armHoles = std::move(arm);
  settings.hornHoles = std::move(horn);
  return settings;
}

TEST(ReadHoles, ListsAsTyped) {
  const struct {
    const char* text;
    std::vector<double> values;
  } cases[] = {
      {"8 10 12 14", {8, 10, 12, 14}},
      {"8, 10, 12, 14", {8, 10, 12, 14}},
      {"8;10;12.5", {8, 10, 12.5}},
      {"8 ,10", {8, 10}},
      {"8,,10", {8, 10}},
      {"  8\t10 ;; 12 ", {8, 10, 12}},
      {"14 8 10", {14, 8, 10}},      // the order typed
      {"10 10.0 1e1 12", {10, 12}},  // one hole, kept with its first text
      {".5 1000", {0.5, 1000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const HoleList list = ReadHoles(c.text);
    ASSERT_TRUE(list.ok()) << HoleProblemText(HoleSide::kArm, list);
    EXPECT_EQ(c.values, list.values);
    EXPECT_EQ(c.values.size(), list.texts.size());
  }
  EXPECT_EQ((std::vector<std::string>{"10", "12"}), ReadHoles("10 10.0 12").texts);
}

TEST(ReadHoles, ProblemsNamedInGerman) {
  const struct {
    const char* text;
    HoleProblem problem;
    const char* note;
  } cases[] = {
      {"", HoleProblem::kEmpty,
       "Löcher am Servohebel: bitte die Abstände der Löcher von der Drehachse in mm eingeben, "
       "z. B. 8 10 12 14"},
      {" ; , ", HoleProblem::kEmpty, nullptr},
      {"8,5", HoleProblem::kAmbiguousComma,
       "Löcher am Servohebel: „8,5“ ist mehrdeutig – Dezimalstellen mit Punkt (8.5), Löcher "
       "mit Leerzeichen, „;“ oder „, “ getrennt (8, 5)"},
      {"10 8,10", HoleProblem::kAmbiguousComma, nullptr},
      {"8 abc", HoleProblem::kNotANumber,
       "Löcher am Servohebel: „abc“ ist keine Zahl (Löcher in mm, durch Leerzeichen getrennt)"},
      {"8mm", HoleProblem::kNotANumber, nullptr},
      {"1e999", HoleProblem::kTooLarge, "Löcher am Servohebel: „1e999“ ist zu groß"},
      {"8 0", HoleProblem::kNotPositive,
       "Löcher am Servohebel: „0“ – ein Loch muss mehr als 0 mm von der Drehachse entfernt "
       "sein"},
      {"-8", HoleProblem::kNotPositive, nullptr},
      {"1e-400", HoleProblem::kNotPositive, nullptr},  // as good as 0
      {"1000.5", HoleProblem::kTooLong, "Löcher am Servohebel: „1000.5“ – höchstens 1000 mm"},
      {"1 2 3 4 5 6 7 8 9 10 11 12 13 14", HoleProblem::kTooMany,
       "Löcher am Servohebel: höchstens 12 verschiedene Löcher, „13“ wäre das 13."},
      {"8 \x1b[2J", HoleProblem::kNotANumber,
       "Löcher am Servohebel: „\\x1B[2J“ ist keine Zahl (Löcher in mm, durch Leerzeichen "
       "getrennt)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const HoleList list = ReadHoles(c.text);
    EXPECT_EQ(c.problem, list.problem);
    EXPECT_TRUE(list.values.empty());
    if (c.note) EXPECT_EQ(c.note, HoleProblemText(HoleSide::kArm, list));
  }
  EXPECT_EQ(
      "Löcher am Ruderhorn: bitte die Abstände der Löcher von der Drehachse in mm "
      "eingeben, z. B. 12 15 18 21",
      HoleProblemText(HoleSide::kHorn, ReadHoles("")));
  // Twelve distinct holes are fine, however often one is repeated.
  EXPECT_TRUE(ReadHoles("1 2 3 4 5 6 7 8 9 10 11 12 12 12 12").ok());
}

// A long text ends at the thirteenth distinct hole; repeats before it are read through.
TEST(ReadHoles, ALongListStaysBounded) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += std::to_string(i % 5 + 1) + " ";
  EXPECT_EQ((std::vector<double>{1, 2, 3, 4, 5}), ReadHoles(text).values);
  text += "6 7 8 9 10 11 12 13 14";
  const HoleList list = ReadHoles(text);
  EXPECT_EQ(HoleProblem::kTooMany, list.problem);
  EXPECT_EQ("13", list.entry);
}

std::vector<std::string> Order(const LinkageView& view) {
  std::vector<std::string> order;
  for (const LinkageRow& row : view.rows) {
    std::string arm = row.cell(LinkageColumn::kArm).text;
    std::string horn = row.cell(LinkageColumn::kHorn).text;
    order.push_back(arm.substr(0, arm.size() - 3) + "/" + horn.substr(0, horn.size() - 3));
  }
  return order;
}

// The example of the header: sin 25° = 0.42262, θ = asin(horn ÷ arm × 0.42262).
TEST(LinkageHelper, RanksTheGliderExample) {
  const LinkageView view = LinkageHelper(Glider(), WithHoles("8 10 12 14", "12 15 18 21"));
  ASSERT_TRUE(view.active);
  EXPECT_TRUE(view.notes.empty());
  const std::vector<std::string> expected = {"14/21", "12/18", "10/15", "8/12",  "14/18", "12/15",
                                             "10/12", "14/15", "12/12", "14/12", "12/21", "10/18",
                                             "8/15",  "10/21", "8/18",  "8/21"};
  EXPECT_EQ(expected, Order(view));
  const struct {
    std::size_t row;
    const char* travel;
    Tone tone;
  } travels[] = {
      {0, "θ 39.3°", Tone::kNone},                        // 1.5 × 0.42262 = 0.63393
      {4, "θ 32.9°", Tone::kNone},                        // 18/14: 0.54337
      {9, "θ 21.2°", Tone::kNone},                        // 12/14: 0.36225
      {10, "θ 47.7° über dem Servoweg", Tone::kWarning},  // 1.75: 0.73959
      {14, "θ 72.0° über dem Servoweg", Tone::kWarning},  // 2.25: 0.95089
      {15, "nicht erreichbar", Tone::kBad},               // 2.625: 1.10938
  };
  for (const auto& t : travels) {
    SCOPED_TRACE(t.row);
    EXPECT_EQ(t.travel, view.rows[t.row].cell(LinkageColumn::kTravel).text);
    EXPECT_EQ(t.tone, view.rows[t.row].cell(LinkageColumn::kTravel).tone);
    EXPECT_EQ(std::to_string(t.row + 1), view.rows[t.row].cell(LinkageColumn::kRank).text);
  }
  EXPECT_EQ("—", view.rows[15].cell(LinkageColumn::kLoad).text);
  EXPECT_EQ("nicht erreichbar", view.rows[15].cell(LinkageColumn::kVerdict).text);
  EXPECT_EQ("über dem Servoweg", view.rows[10].cell(LinkageColumn::kVerdict).text);
  // Equal horn ÷ arm, equal load: the four 1.5 pairs show the same load.
  for (std::size_t i = 1; i < 4; ++i)
    EXPECT_EQ(view.rows[0].cell(LinkageColumn::kLoad).text,
              view.rows[i].cell(LinkageColumn::kLoad).text);
}

// Each row says what the servo panel says when the pair is typed into the two fields.
TEST(LinkageHelper, EachRowIsThePanelsCheckOfThePair) {
  const ServoSettings settings =
      WithHoles("8 10 12 14", "12 15 18 21", Settings("1", MomentUnit::kKgcm));
  const LinkagePairs pairs = RankLinkagePairs(Glider(), settings);
  const LinkageView view = PresentLinkage(pairs, settings);
  ASSERT_EQ(16u, pairs.pairs.size());
  for (std::size_t i = 0; i < pairs.pairs.size(); ++i) {
    const LinkagePair& pair = pairs.pairs[i];
    SCOPED_TRACE(pair.armText + "/" + pair.hornText);
    FieldTexts texts = Glider();
    texts[static_cast<std::size_t>(Feld::TSH)] = pair.armText;
    texts[static_cast<std::size_t>(Feld::TRH)] = pair.hornText;
    CalcState state;
    const ServoReport report = CheckServo(Recalculate(state, texts), texts, settings);
    ASSERT_EQ(report.verdict.has_value(), pair.report.verdict.has_value());
    EXPECT_EQ(VerdictText(*report.verdict), view.rows[i].cell(LinkageColumn::kVerdict).text);
    EXPECT_EQ(report.load.peak, pair.report.load.peak);
    EXPECT_EQ(*report.verdict == ServoVerdict::kSufficient, view.rows[i].sufficient);
  }
}

// By hand: with arm = horn the lever is 1 at every position, so 12/12 holds the hinge
// moment at 25°, 31.08 N·cm = 3.17 kg·cm; 8/12 holds 31.08 × 8/12 × cos 39.34° ÷ cos 25° =
// 17.68 N·cm = 1.80 kg·cm. With factor 1.5, 3 kg·cm holds up to 2.00 kg·cm, 5 kg·cm up to
// 3.33 (not 14/12 with 3.80), 2.5 kg·cm not even 1.80. Pairs beyond the travel never reicht.
TEST(LinkageHelper, MarksThePairsThatSuffice) {
  const struct {
    const char* torque;
    std::vector<std::string> sufficient;
  } cases[] = {
      {"3", {"14/21", "12/18", "10/15", "8/12"}},
      {"5", {"14/21", "12/18", "10/15", "8/12", "14/18", "12/15", "10/12", "14/15", "12/12"}},
      {"2.5", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.torque);
    const LinkageView view = LinkageHelper(
        Glider(), WithHoles("8 10 12 14", "12 15 18 21", Settings(c.torque, MomentUnit::kKgcm)));
    EXPECT_EQ("1.80 kg·cm", view.rows[3].cell(LinkageColumn::kLoad).text);
    EXPECT_EQ("3.17 kg·cm", view.rows[8].cell(LinkageColumn::kLoad).text);
    std::vector<std::string> sufficient;
    const std::vector<std::string> order = Order(view);
    for (std::size_t i = 0; i < view.rows.size(); ++i) {
      if (view.rows[i].sufficient) {
        sufficient.push_back(order[i]);
        EXPECT_EQ("reicht", view.rows[i].cell(LinkageColumn::kVerdict).text);
        EXPECT_EQ(Tone::kGood, view.rows[i].cell(LinkageColumn::kVerdict).tone);
      }
    }
    EXPECT_EQ(c.sufficient, sufficient);
  }
}

TEST(LinkageHelper, WithinBeyondAndUnreachableByHand) {
  // 12 mm horn on a 10 mm arm at 25°: sin θ = 1.2 × 0.42262 = 0.50714, θ = 30.47°.
  // 21 on 10: 0.88750, θ = 62.57°, beyond ±45°. 21 on 8: 1.10938, unreachable.
  const LinkageView view = LinkageHelper(Glider(), WithHoles("10 8", "12 21"));
  ASSERT_EQ(4u, view.rows.size());
  // 8/12 (1.5, θ 39.3°) uses more of the travel than 10/12 (1.2).
  EXPECT_EQ((std::vector<std::string>{"8/12", "10/12", "10/21", "8/21"}), Order(view));
  EXPECT_EQ("θ 30.5°", view.rows[1].cell(LinkageColumn::kTravel).text);
  EXPECT_EQ("θ 62.6° über dem Servoweg", view.rows[2].cell(LinkageColumn::kTravel).text);
  EXPECT_EQ("nicht erreichbar", view.rows[3].cell(LinkageColumn::kTravel).text);
  EXPECT_EQ("Rang 2: Servohebel 10 mm, Ruderhorn 12 mm, Servoweg θ 30.5°, größte Last " +
                view.rows[1].cell(LinkageColumn::kLoad).text + ", zu schwach",
            view.rows[1].accessibleName);
  // A wider usable travel takes 10/21 in, ranked first: it uses most of it.
  const LinkageView wide = LinkageHelper(
      Glider(), WithHoles("10 8", "12 21", Settings("3", MomentUnit::kKgcm, "1.5", "70")));
  EXPECT_EQ((std::vector<std::string>{"10/21", "8/12", "10/12", "8/21"}), Order(wide));
}

TEST(LinkageHelper, NoPairReachesTheThrow) {
  // 12 mm × sin 25° = 5.07 mm of pushrod, more than a 4 mm arm gives.
  const LinkageView view = LinkageHelper(Glider(), WithHoles("3 4", "12 15"));
  ASSERT_EQ(4u, view.rows.size());
  EXPECT_EQ((std::vector<std::string>{"Kein Lochpaar erreicht den Ausschlag: schon das kürzeste "
                                      "Ruderhorn braucht 12 mm × sin 25° = 5.07 mm Weg der "
                                      "Schubstange, mehr als der längste Servohebel (4 mm) geben "
                                      "kann"}),
            view.notes);
  // Missing by least first: 12 ÷ 4, then 15 ÷ 4, 12 ÷ 3, 15 ÷ 3.
  EXPECT_EQ((std::vector<std::string>{"4/12", "4/15", "3/12", "3/15"}), Order(view));
}

TEST(LinkageHelper, InputsAndTheirProblems) {
  const LinkageView off = LinkageHelper(Glider(), WithHoles("", " "));
  EXPECT_FALSE(off.active);
  EXPECT_TRUE(off.rows.empty());
  EXPECT_TRUE(off.notes.empty());
  EXPECT_FALSE(off.input(HoleSide::kArm).marked);
  EXPECT_EQ("armHoles", off.input(HoleSide::kArm).key);
  EXPECT_EQ("hornHoles", off.input(HoleSide::kHorn).key);

  const LinkageView half = LinkageHelper(Glider(), WithHoles("8 10", ""));
  EXPECT_TRUE(half.active);
  EXPECT_TRUE(half.rows.empty());
  EXPECT_FALSE(half.input(HoleSide::kArm).marked);
  EXPECT_TRUE(half.input(HoleSide::kHorn).marked);
  ASSERT_EQ(1u, half.notes.size());
  EXPECT_EQ(HoleProblemText(HoleSide::kHorn, ReadHoles("")), half.notes[0]);

  const LinkageView comma = LinkageHelper(Glider(), WithHoles("8,5", "12"));
  EXPECT_TRUE(comma.rows.empty());
  EXPECT_TRUE(comma.input(HoleSide::kArm).marked);
  EXPECT_EQ("8,5", comma.input(HoleSide::kArm).text);
  EXPECT_NE(std::string::npos, comma.input(HoleSide::kArm).tooltip.find("„8,5“ ist mehrdeutig"));
}

// Without a rated torque there is no verdict; without a moment no load; the rows stay.
TEST(LinkageHelper, WithoutTorqueOrMoment) {
  const LinkageView no_torque =
      LinkageHelper(Glider(), WithHoles("10", "12", Settings("", MomentUnit::kNcm)));
  ASSERT_EQ(1u, no_torque.rows.size());
  EXPECT_EQ("", no_torque.rows[0].cell(LinkageColumn::kVerdict).text);
  EXPECT_FALSE(no_torque.rows[0].sufficient);
  EXPECT_NE(std::string::npos, no_torque.rows[0].cell(LinkageColumn::kLoad).text.find(" N·cm"));

  FieldTexts input_error = Glider();
  input_error[static_cast<std::size_t>(Feld::TTK)] = "300";  // flap deeper than the surface
  const LinkageView no_moment = LinkageHelper(input_error, WithHoles("10", "12"));
  ASSERT_EQ(1u, no_moment.rows.size());
  EXPECT_EQ("—", no_moment.rows[0].cell(LinkageColumn::kLoad).text);
  EXPECT_EQ("θ 30.5°", no_moment.rows[0].cell(LinkageColumn::kTravel).text);
}

// The presenter shows the helper for the texts of the last recalculation and the servo
// settings as they are; the page receives it in the view's JSON.
TEST(LinkageHelper, InThePresentersServoPanel) {
  CalcState state;
  Presenter presenter(state, {});
  const FieldTexts glider = Glider();
  std::array<std::string, kFeldCount> texts;
  for (std::size_t i = 0; i < kFeldCount; ++i) texts[i] = glider[i];
  presenter.FieldsChanged(texts);
  EXPECT_FALSE(presenter.View().servoPanel.linkage.active);
  const ServoSettings settings = WithHoles("8 10 12 14", "12 15 18 21");
  const WindowView& view = presenter.ServoChanged(settings);
  EXPECT_EQ(LinkageHelper(glider, settings), view.servoPanel.linkage);
  ASSERT_EQ(16u, view.servoPanel.linkage.rows.size());
  const std::string json = WindowViewJson(view);
  EXPECT_NE(std::string::npos, json.find("\"linkage\":{\"title\":\"Lochpaare\""));
  EXPECT_NE(std::string::npos,
            json.find("\"cells\":{\"rank\":{\"text\":\"1\",\"tone\":\"\"},\"arm\":{\"text\":\"14 mm\""));
  EXPECT_NE(std::string::npos, json.find("\"armHoles\":{\"text\":\"8 10 12 14\""));
  // A field change ranks anew: at 10° every pair is within ±45°.
  texts[static_cast<std::size_t>(Feld::Teta)] = "10";
  const LinkageView& ten = presenter.FieldsChanged(texts).servoPanel.linkage;
  EXPECT_EQ("θ 27.1°", ten.rows[0].cell(LinkageColumn::kTravel).text);  // asin(21 ÷ 8 × sin 10°)
  EXPECT_EQ("8 mm", ten.rows[0].cell(LinkageColumn::kArm).text);
}

}  // namespace
}  // namespace kelvamor
