// SPDX-License-Identifier: GPL-3.0-or-later
// The companion "Servo und Anlenkung" of the Windows program, driven in this process as a
// user drives it: F2 and the dialog keys through the message loop's own routing
// (TranslateWindowKeys), a right click on the drawing or a result, WM_CHAR into its inputs
// and the main window's fields. What it must show is the presenter's panel (its words are
// tested in tests/frontend); here every control must show exactly that, and the figures of
// the stored example with a 3 kg·cm servo those the README gives.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cwctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "calc/calc_state.h"
#include "frontend/fields.h"
#include "frontend/chart.h"
#include "frontend/linkage_helper.h"
#include "frontend/presenter.h"
#include "frontend/servo_charts.h"
#include "frontend/tone.h"
#include "win/diagram_gdi.h"
#include "win/frame.h"
#include "win/main_window.h"
#include "win/servo_window.h"
#include "win/text.h"

namespace kelvamor::win {
namespace {

std::vector<std::wstring> g_boxTexts;

int RecordBox(HWND, const std::wstring& text, const std::wstring&, UINT) {
  g_boxTexts.push_back(text);
  return IDOK;
}

void Pump(DWORD milliseconds = 30) {
  const DWORD until = GetTickCount() + milliseconds;
  do {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(5);
  } while (static_cast<LONG>(until - GetTickCount()) > 0);
}

std::wstring W(std::string_view utf8) { return Wide(utf8); }

// The visible top-level windows of this thread.
std::vector<HWND> ShownWindows() {
  std::vector<HWND> shown;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM list) -> BOOL {
        if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&shown));
  return shown;
}

// The colour at (x, y) of `control` as painted now.
COLORREF PixelOf(HWND control, int x, int y) {
  UpdateWindow(control);
  HDC dc = GetDC(control);
  const COLORREF pixel = GetPixel(dc, x, y);
  ReleaseDC(control, dc);
  return pixel;
}

class CompanionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_boxTexts.clear();
    previousBox_ = SetMessageBoxFunction(&RecordBox);
    window_ = std::make_unique<TKelvamor>(GetModuleHandleW(nullptr), state_, false);
    window_->SetRecalculatedHook([this](const FieldTexts&, const Outcome&) { ++recalculations_; });
    window_->Show(ShowMode::kNormal);
    SetForegroundWindow(window_->Handle());
    Pump(100);
  }
  void TearDown() override {
    window_.reset();
    SetMessageBoxFunction(previousBox_);
  }

  HWND Main() const { return window_->Handle(); }
  HWND F(Feld feld) const { return window_->Field(feld); }
  const ServoPanelView& Panel() const { return window_->View().servoPanel; }

  // A message to the control with the focus, as the program's message loop takes it.
  void Route(UINT message, WPARAM w, LPARAM l) {
    MSG m{GetFocus(), message, w, l, GetTickCount(), {}};
    if (!TranslateWindowKeys(Main(), m)) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
    Pump();
  }
  void Press(WPARAM key) { Route(WM_KEYDOWN, key, 1); }
  void PressAlt(wchar_t letter) { Route(WM_SYSCHAR, letter, 1 << 29); }
  void PressShiftTab() {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    Press(VK_TAB);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  }

  // F2 in the main window's field `from`.
  ServoWindow& OpenByF2(Feld from = Feld::TVm) {
    SetActiveWindow(Main());
    SetFocus(F(from));
    Press(VK_F2);
    EXPECT_NE(window_->Companion(), nullptr);
    return *window_->Companion();
  }

  // Replaces the whole text of `edit` by typing, as a user does; the empty text by Delete.
  static void Retype(HWND edit, const std::wstring& text) {
    SendMessageW(edit, EM_SETSEL, 0, -1);
    if (text.empty()) SendMessageW(edit, WM_CLEAR, 0, 0);
    for (const wchar_t c : text) SendMessageW(edit, WM_CHAR, c, 1);
  }

  // Chooses the unit named `name` ("kgcm") by typing the first letter of its symbol into the
  // unit's list, as the keyboard does.
  void ChooseUnit(ServoWindow& companion, std::string_view name) {
    for (const UnitChoice& unit : Panel().units) {
      if (unit.name != name) continue;
      SetFocus(companion.Unit());
      SendMessageW(companion.Unit(), WM_CHAR, W(unit.symbol)[0], 1);
      Pump();
      return;
    }
    ADD_FAILURE() << "no unit " << name;
  }

  // Every control of the companion shows what the presenter's panel says.
  void ExpectShows(const ServoWindow& companion, const ServoPanelView& panel) {
    for (const ServoValueView& row : panel.values) {
      SCOPED_TRACE(std::string(row.key));
      const auto which = static_cast<ServoValue>(&row - panel.values.data());
      EXPECT_EQ(TextOf(companion.RowCaption(which)), W(row.caption) + L":");
      EXPECT_EQ(TextOf(companion.ValueOf(which)), W(row.value));
      EXPECT_EQ(IsWindowVisible(companion.ValueOf(which)) != FALSE, !row.value.empty());
      EXPECT_EQ(TextOf(companion.VerdictOf(which)), W(row.verdict));
      EXPECT_EQ(IsWindowVisible(companion.VerdictOf(which)) != FALSE, !row.verdict.empty());
      if (!row.verdict.empty()) {
        // The verdict cell's ground, beside its word: the tone's, or the window's.
        const COLORREF ground = row.tone == Tone::kNone ? GetSysColor(COLOR_BTNFACE)
                                                        : ColourRef(ColoursOf(row.tone).ground);
        EXPECT_EQ(PixelOf(companion.VerdictOf(which), 1, 1), ground);
      }
    }
    std::wstring notes;
    for (const std::string& note : panel.notes) notes += (notes.empty() ? L"" : L"\r\n") + W(note);
    EXPECT_EQ(TextOf(companion.Notes()), notes);
    for (const ServoInputView& input : panel.inputs) {
      const auto which = static_cast<ServoInput>(&input - panel.inputs.data());
      EXPECT_EQ(companion.Marked(which), input.marked) << input.key;
    }
  }

  CalcState state_;
  std::unique_ptr<TKelvamor> window_;
  int recalculations_ = 0;
  MessageBoxFunction previousBox_ = nullptr;
};

// Whoever never presses F2 sees the window as it always was: one window, no companion made.
TEST_F(CompanionTest, NothingOfItExistsUntilItIsOpened) {
  Pump();
  EXPECT_EQ(window_->Companion(), nullptr);
  EXPECT_EQ(ShownWindows(), std::vector<HWND>{Main()});
  EXPECT_EQ(FindWindowW(L"TKelvamorServo", nullptr), nullptr);
}

TEST_F(CompanionTest, F2OpensItBesideTheWindowWithThePresentersCaptions) {
  ServoWindow& companion = OpenByF2(Feld::TCa);
  EXPECT_TRUE(companion.IsOpen());
  EXPECT_EQ(GetActiveWindow(), companion.Handle());
  EXPECT_EQ(GetFocus(), companion.Input(ServoInput::kTorque));
  EXPECT_EQ(GetWindow(companion.Handle(), GW_OWNER), Main());
  EXPECT_EQ(TextOf(companion.Handle()), L"Servo und Anlenkung");
  EXPECT_EQ(TextOf(companion.Handle()), W(Panel().title));
  // Beside the window, right of it: the screen has room there.
  RECT main{}, own{}, overlap{};
  GetWindowRect(Main(), &main);
  GetWindowRect(companion.Handle(), &own);
  EXPECT_FALSE(IntersectRect(&overlap, &main, &own));
  EXPECT_GT(own.left, main.right);

  // The captions, their access keys marked; the inputs with the presenter's opening texts.
  const struct {
    ServoInput input;
    const wchar_t* caption;
    const wchar_t* text;
  } inputs[] = {
      {ServoInput::kTorque, L"&Nennmoment:", L""},
      {ServoInput::kFactor, L"&Sicherheitsfaktor:", L"1.5"},
      {ServoInput::kTravel, L"Servo&weg ±:", L"45"},
      {ServoInput::kCounterThrow, L"&Gegenausschlag:", L""},
  };
  for (const auto& row : inputs) {
    EXPECT_EQ(TextOf(companion.InputCaption(row.input)), row.caption);
    EXPECT_EQ(TextOf(companion.Input(row.input)), row.text);
    EXPECT_EQ(TextOf(companion.Input(row.input)), W(Panel().input(row.input).text));
  }
  const wchar_t* const rows[] = {L"Größte Last:", L"Bedarf:", L"Reserve:", L"Prüfung:",
                                 L"Nötiger Servoweg:"};
  for (std::size_t i = 0; i < kServoValueCount; ++i) {
    EXPECT_EQ(TextOf(companion.RowCaption(static_cast<ServoValue>(i))), rows[i]);
  }
  // The unit's list: the presenter's units by their symbols, N·cm chosen.
  ASSERT_EQ(SendMessageW(companion.Unit(), CB_GETCOUNT, 0, 0),
            static_cast<LRESULT>(Panel().units.size()));
  EXPECT_EQ(SendMessageW(companion.Unit(), CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(TextOf(companion.Unit()), L"N·cm");
  ExpectShows(companion, Panel());
  EXPECT_EQ(recalculations_, 0);  // opening it recalculates nothing
  EXPECT_EQ(TextOf(F(Feld::TCa)), L"0.9");
  EXPECT_TRUE(g_boxTexts.empty());
}

TEST_F(CompanionTest, F2AgainActivatesTheOneCompanionAtItsLastControl) {
  ServoWindow& companion = OpenByF2();
  PressAlt(L's');
  ASSERT_EQ(GetFocus(), companion.Input(ServoInput::kFactor));
  SetActiveWindow(Main());
  Pump();
  ASSERT_EQ(GetActiveWindow(), Main());
  SetFocus(F(Feld::TSH));
  Press(VK_F2);
  EXPECT_EQ(window_->Companion(), &companion);
  EXPECT_EQ(GetActiveWindow(), companion.Handle());
  EXPECT_EQ(GetFocus(), companion.Input(ServoInput::kFactor));
  // F2 in the companion itself keeps it as it is.
  Press(VK_F2);
  EXPECT_EQ(GetFocus(), companion.Input(ServoInput::kFactor));
  int companions = 0;
  for (HWND shown : ShownWindows()) {
    std::array<wchar_t, 64> cls{};
    GetClassNameW(shown, cls.data(), static_cast<int>(cls.size()));
    if (std::wstring(cls.data()) == L"TKelvamorServo") ++companions;
  }
  EXPECT_EQ(companions, 1);
}

// The stored example with a servo: each row as the README gives it, on its tone.
struct ServoCase {
  const char* what;
  std::vector<std::pair<ServoInput, std::wstring>> typed;  // into the companion, in order
  std::vector<std::tuple<ServoValue, std::wstring, std::wstring, Tone>> rows;
};

class ServoCaseTest : public CompanionTest, public ::testing::WithParamInterface<ServoCase> {};

TEST_P(ServoCaseTest, ShowsTheRowsOnTheirTones) {
  const ServoCase& c = GetParam();
  ServoWindow& companion = OpenByF2();
  ChooseUnit(companion, "kgcm");
  EXPECT_EQ(TextOf(companion.Unit()), L"kg·cm");
  for (const auto& [input, text] : c.typed) Retype(companion.Input(input), text);
  for (const auto& [row, value, verdict, tone] : c.rows) {
    SCOPED_TRACE(Panel().value(row).key);
    EXPECT_EQ(TextOf(companion.ValueOf(row)), value);
    EXPECT_EQ(TextOf(companion.VerdictOf(row)), verdict);
    if (tone != Tone::kNone) {
      EXPECT_EQ(PixelOf(companion.VerdictOf(row), 1, 1), ColourRef(ColoursOf(tone).ground));
    }
  }
  ExpectShows(companion, Panel());
  EXPECT_EQ(recalculations_, 0);  // the companion's inputs recalculate nothing
}

INSTANTIATE_TEST_SUITE_P(
    StoredExample, ServoCaseTest,
    ::testing::Values(
        ServoCase{"ThreeKgcmHolds",
                  {{ServoInput::kTorque, L"3"}},
                  {{ServoValue::kPeak, L"0.193 kg·cm bei 9°", L"", Tone::kNone},
                   {ServoValue::kRequired, L"0.290 kg·cm", L"", Tone::kNone},
                   {ServoValue::kMargin, L"15.5", L"", Tone::kNone},
                   {ServoValue::kVerdict, L"", L"reicht", Tone::kGood},
                   {ServoValue::kTravel, L"19.5°", L"", Tone::kNone}}},
        ServoCase{"TenDegreesOfTravelAreTooFew",
                  {{ServoInput::kTorque, L"3"}, {ServoInput::kTravel, L"10"}},
                  {{ServoValue::kRequired, L"0.290 kg·cm", L"", Tone::kNone},
                   {ServoValue::kVerdict, L"", L"über dem Servoweg", Tone::kBad},
                   {ServoValue::kTravel, L"19.5°", L"über dem Servoweg", Tone::kWarning}}}),
    [](const ::testing::TestParamInfo<ServoCase>& param) { return std::string(param.param.what); });

// Each row retypes one text, of a main window's field or of a companion's input, on top of
// the rows before; after each the companion shows the presenter's new panel.
struct FollowStep {
  const char* what;
  std::optional<Feld> field;  // none: the companion's input
  ServoInput input;
  const wchar_t* text;
  const wchar_t* travelVerdict;  // what the Nötiger Servoweg row says beside its value
};

const FollowStep kFollowSteps[] = {
    {"a 3 kg·cm servo", std::nullopt, ServoInput::kTorque, L"3", L""},
    {"a flap wider than the surface", Feld::TTK, {}, L"200", L""},
    {"a deflection the horn cannot reach", Feld::Teta, {}, L"90", L"nicht erreichbar"},
    {"the flap fits again", Feld::TTK, {}, L"40", L"nicht erreichbar"},
    {"back to 9°", Feld::Teta, {}, L"9", L""},
    {"a factor with a comma", std::nullopt, ServoInput::kFactor, L"1,5", L""},
    {"the factor as it was", std::nullopt, ServoInput::kFactor, L"1.5", L""},
    {"an emptied surface chord: a fault", Feld::TTF, {}, L"", L""},
    {"the chord back", Feld::TTF, {}, L"170", L""},
    {"a counter-throw of 20°, beyond the travel", std::nullopt, ServoInput::kCounterThrow, L"20",
     L"über dem Servoweg"},
};

TEST_F(CompanionTest, FollowsEveryChangeOfTheWindowAndOfItsInputs) {
  ServoWindow& companion = OpenByF2();
  ChooseUnit(companion, "kgcm");
  std::vector<std::wstring> peaks;
  for (const FollowStep& step : kFollowSteps) {
    SCOPED_TRACE(step.what);
    const int before = recalculations_;
    if (step.field) {
      Retype(F(*step.field), step.text);
      EXPECT_GT(recalculations_, before);
    } else {
      Retype(companion.Input(step.input), step.text);
      EXPECT_EQ(recalculations_, before);
    }
    ExpectShows(companion, Panel());
    EXPECT_EQ(TextOf(companion.VerdictOf(ServoValue::kTravel)), step.travelVerdict);
    peaks.push_back(TextOf(companion.ValueOf(ServoValue::kPeak)));
  }
  // The main window's changes reached it: the peak moved with the deflection and the flap.
  EXPECT_EQ(peaks.front(), L"0.193 kg·cm bei 9°");
  EXPECT_NE(peaks[1], peaks.front());
  EXPECT_EQ(peaks[4], peaks.front());
  EXPECT_EQ(g_boxTexts, std::vector<std::wstring>{L"Gleitkommadivision durch Null."});
  // The factor with a comma was marked pale red while it stood there.
  Retype(companion.Input(ServoInput::kFactor), L"1,5");
  EXPECT_TRUE(companion.Marked(ServoInput::kFactor));
  EXPECT_EQ(PixelOf(companion.Input(ServoInput::kFactor), 3, 3), RGB(255, 204, 204));
  EXPECT_NE(TextOf(companion.Notes()).find(L"Sicherheitsfaktor"), std::wstring::npos);
  Retype(companion.Input(ServoInput::kFactor), L"1.5");
  EXPECT_FALSE(companion.Marked(ServoInput::kFactor));
  EXPECT_EQ(PixelOf(companion.Input(ServoInput::kFactor), 3, 3), RGB(255, 255, 255));
}

// Hidden, the companion is not painted and the window's keystrokes leave the servo check
// out; opened again, it shows the last change, as a presenter that checked every change.
TEST_F(CompanionTest, OpenedAgainItShowsTheChangesMadeWhileItWasHidden) {
  ServoWindow& companion = OpenByF2(Feld::Teta);
  Retype(companion.Input(ServoInput::kTorque), L"3");
  const std::wstring shown = TextOf(companion.ValueOf(ServoValue::kPeak));
  Press(VK_ESCAPE);
  ASSERT_FALSE(companion.IsOpen());
  Retype(F(Feld::Teta), L"15");
  Retype(F(Feld::TTK), L"60");
  EXPECT_TRUE(window_->View().servoPanelStale);
  EXPECT_EQ(TextOf(companion.ValueOf(ServoValue::kPeak)), shown);
  SetFocus(F(Feld::Teta));
  Press(VK_F2);
  ASSERT_TRUE(companion.IsOpen());
  EXPECT_FALSE(window_->View().servoPanelStale);
  ExpectShows(companion, Panel());

  std::array<std::string, kFeldCount> texts;
  for (std::size_t i = 0; i < kFeldCount; ++i) texts[i] = kDefaultFieldTexts[i];
  texts[static_cast<std::size_t>(Feld::Teta)] = "15";
  texts[static_cast<std::size_t>(Feld::TTK)] = "60";
  CalcState state;
  Presenter followed(state, {});
  ServoSettings settings;
  settings.text(ServoInput::kTorque) = "3";
  followed.ServoChanged(settings);
  const ServoPanelView& expected = followed.FieldsChanged(texts).servoPanel;
  EXPECT_EQ(TextOf(companion.ValueOf(ServoValue::kPeak)), W(expected.value(ServoValue::kPeak).value));
  EXPECT_NE(TextOf(companion.ValueOf(ServoValue::kPeak)), shown);
}

TEST_F(CompanionTest, EscapeTheCloseBoxAndSchliessenHideItAndTheTypedTextsStay) {
  ServoWindow& companion = OpenByF2(Feld::TBK);
  Retype(companion.Input(ServoInput::kTorque), L"3");
  const std::wstring required = TextOf(companion.ValueOf(ServoValue::kRequired));
  for (const char* closer : {"Escape", "the close box", "Schließen"}) {
    SCOPED_TRACE(closer);
    ASSERT_EQ(GetActiveWindow(), companion.Handle());
    if (closer[0] == 'E') {
      Press(VK_ESCAPE);
    } else if (closer[0] == 't') {
      SendMessageW(companion.Handle(), WM_CLOSE, 0, 0);
    } else {
      SendMessageW(companion.CloseButton(), BM_CLICK, 0, 0);
    }
    Pump();
    EXPECT_FALSE(companion.IsOpen());
    EXPECT_EQ(ShownWindows(), std::vector<HWND>{Main()});
    EXPECT_EQ(GetActiveWindow(), Main());
    EXPECT_EQ(GetFocus(), F(Feld::TBK));  // where the user was before F2
    Press(VK_F2);
    EXPECT_TRUE(companion.IsOpen());
    EXPECT_EQ(TextOf(companion.Input(ServoInput::kTorque)), L"3");
    EXPECT_EQ(TextOf(companion.ValueOf(ServoValue::kRequired)), required);
  }
  // Return in an input closes nothing.
  SetFocus(companion.Input(ServoInput::kFactor));
  Press(VK_RETURN);
  EXPECT_TRUE(companion.IsOpen());
}

TEST_F(CompanionTest, TabAndTheAccessKeysMoveThroughItsControls) {
  ServoWindow& companion = OpenByF2();
  // The pairs' list is hidden while no hole list is given, and Tab passes it by.
  const HWND order[] = {companion.Input(ServoInput::kTorque), companion.Unit(),
                        companion.Input(ServoInput::kFactor), companion.Input(ServoInput::kTravel),
                        companion.Input(ServoInput::kCounterThrow),
                        companion.HoleInput(HoleSide::kArm), companion.HoleInput(HoleSide::kHorn),
                        companion.ChartsToggle(), companion.CloseButton()};
  ASSERT_EQ(GetFocus(), order[0]);
  for (std::size_t i = 1; i <= std::size(order); ++i) {
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), order[i % std::size(order)]) << i;
  }
  PressShiftTab();
  EXPECT_EQ(GetFocus(), order[std::size(order) - 1]);

  const struct {
    wchar_t key;
    ServoInput input;
  } keys[] = {{L'g', ServoInput::kCounterThrow},
              {L'N', ServoInput::kTorque},
              {L'w', ServoInput::kTravel},
              {L's', ServoInput::kFactor}};
  for (const auto& k : keys) {
    PressAlt(k.key);
    EXPECT_EQ(GetFocus(), companion.Input(k.input)) << static_cast<char>(k.key);
  }
  // The hole lists' keys, as the view gives them.
  for (const HoleSide side : {HoleSide::kHorn, HoleSide::kArm}) {
    const char key = Panel().linkage.input(side).accessKey;
    ASSERT_NE(key, 0);
    PressAlt(static_cast<wchar_t>(key));
    EXPECT_EQ(GetFocus(), companion.HoleInput(side)) << key;
  }
  PressAlt(L's');
  // The input reached by its key has its whole text selected, so that typing replaces it.
  DWORD from = 99, to = 99;
  SendMessageW(companion.Input(ServoInput::kFactor), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
               reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 0u);
  EXPECT_EQ(to, 3u);
  // The main window's Tab order is its own.
  SetActiveWindow(Main());
  SetFocus(F(Feld::TVm));
  Press(VK_TAB);
  EXPECT_EQ(GetFocus(), F(Feld::TTF));
}

// The glider's aileron of the linkage helper's worked example.
const std::pair<Feld, const wchar_t*> kGlider[] = {
    {Feld::TVm, L"35"}, {Feld::TTF, L"220"}, {Feld::TTK, L"55"}, {Feld::TBK, L"600"},
    {Feld::Teta, L"25"}, {Feld::TCa, L"1.0"}, {Feld::TSH, L"10"}, {Feld::TRH, L"18"},
};

std::wstring CellOf(HWND list, int row, int column) {
  std::array<wchar_t, 256> text{};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text.data();
  item.cchTextMax = static_cast<int>(text.size());
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return text.data();
}

TEST_F(CompanionTest, TheHolePairsAreTheViewsRowsForTheGlider) {
  for (const auto& [feld, text] : kGlider) Retype(F(feld), text);
  ServoWindow& companion = OpenByF2();
  EXPECT_FALSE(IsWindowVisible(companion.Pairs()));  // no list given yet
  // The captions as the view gives them, the access key's letter marked.
  for (const HoleInputView& input : Panel().linkage.inputs) {
    std::wstring caption =
        TextOf(companion.HoleCaption(input.key == "armHoles" ? HoleSide::kArm : HoleSide::kHorn));
    const std::size_t mark = caption.find(L'&');
    ASSERT_NE(mark, std::wstring::npos) << caption.size();
    EXPECT_EQ(std::towlower(caption[mark + 1]),
              static_cast<wchar_t>(std::tolower(input.accessKey)));
    caption.erase(mark, 1);
    EXPECT_EQ(caption, W(input.caption) + L":");
  }
  const int before = recalculations_;
  Retype(companion.HoleInput(HoleSide::kArm), L"8 10 12 14");
  Retype(companion.HoleInput(HoleSide::kHorn), L"12 15 18 21");
  EXPECT_EQ(recalculations_, before);  // the lists recalculate nothing of the window
  const LinkageView& view = Panel().linkage;
  EXPECT_EQ(view.input(HoleSide::kArm).text, "8 10 12 14");
  EXPECT_EQ(view.input(HoleSide::kHorn).text, "12 15 18 21");
  ASSERT_TRUE(view.active);
  EXPECT_TRUE(IsWindowVisible(companion.Pairs()));

  // Every cell as the view says, and the view's order that of the helper's worked example.
  const HWND list = companion.Pairs();
  ASSERT_EQ(view.rows.size(), 16u);
  ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 16);
  for (std::size_t r = 0; r < view.rows.size(); ++r) {
    for (std::size_t c = 0; c < kLinkageColumnCount; ++c) {
      EXPECT_EQ(CellOf(list, static_cast<int>(r), static_cast<int>(c)),
                W(view.rows[r].cells[c].text))
          << r << "," << c;
    }
  }
  const wchar_t* const pairs[][2] = {
      {L"14 mm", L"21 mm"}, {L"12 mm", L"18 mm"}, {L"10 mm", L"15 mm"}, {L"8 mm", L"12 mm"},
      {L"14 mm", L"18 mm"}, {L"12 mm", L"15 mm"}, {L"10 mm", L"12 mm"}, {L"14 mm", L"15 mm"},
      {L"12 mm", L"12 mm"}, {L"14 mm", L"12 mm"}, {L"12 mm", L"21 mm"}, {L"10 mm", L"18 mm"},
      {L"8 mm", L"15 mm"},  {L"10 mm", L"21 mm"}, {L"8 mm", L"18 mm"},  {L"8 mm", L"21 mm"}};
  for (int r = 0; r < 16; ++r) {
    EXPECT_EQ(CellOf(list, r, static_cast<int>(LinkageColumn::kArm)), pairs[r][0]) << r;
    EXPECT_EQ(CellOf(list, r, static_cast<int>(LinkageColumn::kHorn)), pairs[r][1]) << r;
  }
  EXPECT_EQ(CellOf(list, 0, static_cast<int>(LinkageColumn::kRank)), L"1");
  EXPECT_EQ(CellOf(list, 0, static_cast<int>(LinkageColumn::kTravel)), L"θ 39.3°");

  // With a servo, the verdict cell of the first pair on its tone's ground.
  Retype(companion.Input(ServoInput::kTorque), L"300");
  const LinkageCell& verdict = Panel().linkage.rows[0].cell(LinkageColumn::kVerdict);
  EXPECT_EQ(CellOf(list, 0, static_cast<int>(LinkageColumn::kVerdict)), W(verdict.text));
  ASSERT_NE(verdict.tone, Tone::kNone);
  RECT cell{};
  cell.top = static_cast<int>(LinkageColumn::kVerdict);
  cell.left = LVIR_LABEL;
  ASSERT_TRUE(SendMessageW(list, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&cell)));
  EXPECT_EQ(PixelOf(list, cell.left + 2, (cell.top + cell.bottom) / 2),
            ColourRef(ColoursOf(verdict.tone).ground));

  // A list with a problem: marked, named in the helper's notes, no pairs.
  Retype(companion.HoleInput(HoleSide::kArm), L"8,5");
  ASSERT_TRUE(Panel().linkage.input(HoleSide::kArm).marked);
  EXPECT_TRUE(companion.HoleMarked(HoleSide::kArm));
  RECT edit{};
  GetClientRect(companion.HoleInput(HoleSide::kArm), &edit);
  EXPECT_EQ(PixelOf(companion.HoleInput(HoleSide::kArm), edit.right - 3, 3), RGB(255, 204, 204));
  std::wstring notes;
  for (const std::string& note : Panel().linkage.notes)
    notes += (notes.empty() ? L"" : L"\r\n") + W(note);
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(TextOf(companion.LinkageNotes()), notes);
  EXPECT_TRUE(IsWindowVisible(companion.LinkageNotes()));
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0),
            static_cast<LRESULT>(Panel().linkage.rows.size()));
}

// All the pixels of `window`'s client area as the screen shows them.
std::vector<std::uint32_t> PixelsOf(HWND client);

TEST_F(CompanionTest, DiagrammeShowsTheChartsPaintedFromTheirShapes) {
  FieldTexts texts{};
  std::optional<Outcome> outcome;
  window_->SetRecalculatedHook([&](const FieldTexts& read, const Outcome& result) {
    texts = read;
    outcome = result;
  });
  for (const auto& [feld, text] : kGlider) Retype(F(feld), text);
  ASSERT_TRUE(outcome.has_value());
  ServoWindow& companion = OpenByF2();
  EXPECT_EQ(TextOf(companion.ChartsToggle()), W(kServoChartsCaption));
  EXPECT_FALSE(companion.ChartsShown());
  EXPECT_FALSE(IsWindowVisible(companion.ChartWindow(0)));
  RECT closed{};
  GetWindowRect(companion.Handle(), &closed);

  SendMessageW(companion.ChartsToggle(), BM_CLICK, 0, 0);
  Pump();
  ASSERT_TRUE(companion.ChartsShown());
  const ServoCharts charts = MakeServoCharts(*outcome, texts, ServoSettings{});
  const std::array<const Chart*, 2> expected = {&charts.overThrow, &charts.overSpeed};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(expected[i]->key);
    const HWND chart = companion.ChartWindow(i);
    ASSERT_TRUE(IsWindowVisible(chart));
    RECT box{};
    GetClientRect(chart, &box);
    EXPECT_EQ(box.right, static_cast<LONG>(kChartWidth));
    EXPECT_EQ(box.bottom, static_cast<LONG>(kChartHeight));
    EXPECT_EQ(TextOf(chart), W(expected[i]->title));
    ASSERT_TRUE(expected[i]->Drawn());
    // The curve: the load's line of the most points.
    const std::vector<ChartShape> shapes = ChartShapes(*expected[i]);
    const ChartShape* curve = nullptr;
    for (const ChartShape& shape : shapes) {
      if (shape.ink == ChartInk::kLine &&
          (curve == nullptr || shape.points.size() > curve->points.size())) {
        curve = &shape;
      }
    }
    ASSERT_NE(curve, nullptr);
    ASSERT_GT(curve->points.size(), 10u);
    const COLORREF ink = ColourRef(curve->colour);
    std::size_t inked = 0;
    std::size_t white = 0;
    for (const std::uint32_t pixel : PixelsOf(chart)) {
      const COLORREF colour = RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
      inked += colour == ink;
      white += colour == RGB(255, 255, 255);
    }
    EXPECT_GT(inked, 100u);  // a line across the plot
    EXPECT_GT(white, static_cast<std::size_t>(kChartWidth * kChartHeight / 2));
  }
  RECT open{};
  GetWindowRect(companion.Handle(), &open);
  EXPECT_GT(open.right - open.left,
            closed.right - closed.left + static_cast<LONG>(kChartWidth) - 1);

  SendMessageW(companion.ChartsToggle(), BM_CLICK, 0, 0);
  Pump();
  EXPECT_FALSE(companion.ChartsShown());
  EXPECT_FALSE(IsWindowVisible(companion.ChartWindow(0)));
  EXPECT_FALSE(IsWindowVisible(companion.ChartWindow(1)));
  GetWindowRect(companion.Handle(), &open);
  EXPECT_EQ(open.right - open.left, closed.right - closed.left);
}

// The context menu: read and chosen from inside its own loop, by the keys a user presses.
std::wstring g_menuItems;
int g_menuTicks = 0;

void CALLBACK ChooseFromMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND popup = FindWindowW(L"#32768", nullptr);
  if (popup == nullptr || !IsWindowVisible(popup)) {
    if (++g_menuTicks > 100) KillTimer(nullptr, timer);  // no menu came
    return;
  }
  KillTimer(nullptr, timer);
  if (auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0))) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      std::array<wchar_t, 128> text{};
      GetMenuStringW(menu, static_cast<UINT>(i), text.data(), static_cast<int>(text.size()),
                     MF_BYPOSITION);
      g_menuItems += std::wstring(text.data()) + L"|";
    }
  }
  PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 1);
  PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 1);
}

TEST_F(CompanionTest, ARightClickOnTheDrawingOrAResultOffersIt) {
  const auto centre = [](HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  };
  POINT drawing{8, 8};
  ClientToScreen(window_->ClientArea(), &drawing);
  for (const POINT at :
       {drawing, centre(window_->Label("Lab_SR")), centre(window_->Label("Lab_MR"))}) {
    SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
    if (window_->Companion() != nullptr) window_->Companion()->Close();
    SetActiveWindow(Main());
    Pump();
    // Where the mouse is, as the system finds it: the labels let it through to the client.
    HWND hit = WindowFromPoint(at);
    ASSERT_EQ(hit, window_->ClientArea());
    POINT local = at;
    ScreenToClient(hit, &local);
    g_menuItems.clear();
    g_menuTicks = 0;
    SetTimer(nullptr, 0, 20, &ChooseFromMenu);
    SendMessageW(hit, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(local.x, local.y));
    SendMessageW(hit, WM_RBUTTONUP, 0, MAKELPARAM(local.x, local.y));
    Pump();
    EXPECT_EQ(g_menuItems, L"Servo und Anlenkung …\tF2|");
    ASSERT_NE(window_->Companion(), nullptr);
    EXPECT_TRUE(window_->Companion()->IsOpen());
  }
  EXPECT_EQ(recalculations_, 0);
}

// The main window's client area as the screen shows it, without the blinking caret.
std::vector<std::uint32_t> PixelsOf(HWND client) {
  RECT r{};
  GetClientRect(client, &r);
  UpdateWindow(client);
  HideCaret(nullptr);
  HDC dc = GetDC(client);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), r.right, -r.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, r.right, r.bottom, dc, 0, 0, SRCCOPY);
  GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  std::vector<std::uint32_t> pixels(first, first + r.right * r.bottom);
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(client, dc);
  ShowCaret(nullptr);
  return pixels;
}

TEST_F(CompanionTest, TheMainWindowLooksAsItDidAfterItsCompanionCameAndWent) {
  const std::vector<std::uint32_t> before = PixelsOf(window_->ClientArea());
  ASSERT_FALSE(before.empty());
  ServoWindow& companion = OpenByF2();
  Retype(companion.Input(ServoInput::kTorque), L"3");
  Press(VK_ESCAPE);
  ASSERT_EQ(GetActiveWindow(), Main());
  const std::vector<std::uint32_t> after = PixelsOf(window_->ClientArea());
  ASSERT_EQ(after.size(), before.size());
  EXPECT_TRUE(after == before);
  EXPECT_EQ(TextOf(window_->Label("Lab_MR")), L"4.2 Ncm");
}

TEST_F(CompanionTest, TheMainWindowLooksAsItDidAfterTheHolePairsAndTheCharts) {
  const std::vector<std::uint32_t> before = PixelsOf(window_->ClientArea());
  ASSERT_FALSE(before.empty());
  ServoWindow& companion = OpenByF2();
  Retype(companion.HoleInput(HoleSide::kArm), L"6 8 10");
  Retype(companion.HoleInput(HoleSide::kHorn), L"12 16");
  ASSERT_TRUE(Panel().linkage.active);
  SendMessageW(companion.ChartsToggle(), BM_CLICK, 0, 0);
  Pump();
  ASSERT_TRUE(companion.ChartsShown());
  SendMessageW(companion.ChartsToggle(), BM_CLICK, 0, 0);
  SetFocus(companion.Input(ServoInput::kTorque));
  Press(VK_ESCAPE);
  ASSERT_EQ(GetActiveWindow(), Main());
  const std::vector<std::uint32_t> after = PixelsOf(window_->ClientArea());
  ASSERT_EQ(after.size(), before.size());
  EXPECT_TRUE(after == before);
  EXPECT_EQ(recalculations_, 0);
}

}  // namespace
}  // namespace kelvamor::win
