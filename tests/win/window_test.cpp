// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows program's window, driven in this process by the messages a user's input
// becomes: WM_CHAR, WM_PASTE, WM_CLEAR, EM_UNDO, WM_SETTEXT, and read back by WM_GETTEXT.
// Every box goes to a recorder in place of MessageBoxW, except in the test of the system's
// own box, which a CBT hook reads and closes.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "calc/calc_state.h"
#include "calc/faults.h"
#include "calc/fp_environment.h"
#include "calc/recalculation.h"
#include "frontend/fields.h"
#include "frontend/window_layout.h"
#include "win/frame.h"
#include "win/main_window.h"
#include "win/startup.h"
#include "win/text.h"

namespace kelvamor::win {
namespace {

struct Box {
  HWND owner;
  std::wstring text;
  std::wstring caption;
  UINT flags;
  bool ownerEnabled;  // the main window, while the box was open
};

std::vector<Box> g_boxes;
HWND g_main = nullptr;

int RecordBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags) {
  g_boxes.push_back({owner, text, caption, flags, g_main != nullptr && IsWindowEnabled(g_main)});
  return IDOK;
}

void Pump(DWORD milliseconds = 50) {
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

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_boxes.clear();
    previousBox_ = SetMessageBoxFunction(&RecordBox);
    window_ = std::make_unique<TKelvamor>(GetModuleHandleW(nullptr), state_, false);
    g_main = window_->Handle();
    window_->SetRecalculatedHook([this](const FieldTexts&, const Outcome&) { ++recalculations_; });
    window_->Show(ShowMode::kNormal);
    SetForegroundWindow(window_->Handle());
    Pump(100);
  }
  void TearDown() override {
    window_.reset();
    g_main = nullptr;
    SetMessageBoxFunction(previousBox_);
  }

  HWND F(Feld feld) const { return window_->Field(feld); }
  HWND L(std::string_view name) const { return window_->Label(name); }
  std::wstring Caption(std::string_view label) const { return TextOf(L(label)); }
  SIZE SizeOf(HWND control) const {
    RECT r{};
    GetWindowRect(control, &r);
    return {r.right - r.left, r.bottom - r.top};
  }

  void Type(HWND field, std::wstring_view keys) {
    for (const wchar_t c : keys) SendMessageW(field, WM_CHAR, c, 1);
  }
  void SelectAll(HWND field) { SendMessageW(field, EM_SETSEL, 0, -1); }
  void CaretToEnd(HWND field) { SendMessageW(field, EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF); }
  void SetText(HWND field, const std::wstring& text) {
    SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  void Paste(HWND field, const std::wstring& text) {
    ASSERT_TRUE(PutOnClipboard(text));
    SendMessageW(field, WM_PASTE, 0, 0);
  }
  bool PutOnClipboard(const std::wstring& text) {
    for (int attempt = 0; attempt < 50; ++attempt) {
      if (OpenClipboard(window_->Handle())) {
        EmptyClipboard();
        const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        const bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        CloseClipboard();
        return put;
      }
      Sleep(10);
    }
    return false;
  }

  // The eight texts as the window reads them, and what the calculation makes of them on a
  // CalcState that has seen the same texts as the window's.
  std::array<std::string, kFeldCount> FieldBytes() const {
    std::array<std::string, kFeldCount> bytes;
    for (std::size_t i = 0; i < kFeldCount; ++i) {
      bytes[i] = Bytes1252(TextOf(window_->Field(static_cast<Feld>(i))));
    }
    return bytes;
  }
  Outcome TwinRecalculate() {
    const auto bytes = FieldBytes();
    FieldTexts texts;
    for (std::size_t i = 0; i < kFeldCount; ++i) texts[i] = bytes[i];
    return Recalculate(twin_, texts);
  }

  CalcState state_;
  CalcState twin_;
  std::unique_ptr<TKelvamor> window_;
  int recalculations_ = 0;
  MessageBoxFunction previousBox_ = nullptr;
};

TEST_F(WindowTest, OpensWithTheStoredCaptionsAndRecalculatesNothing) {
  EXPECT_EQ(Caption("Lab_MR"), L"4.2 Ncm");
  EXPECT_EQ(Caption("Lab_SR"), L"2.0 Ncm");
  EXPECT_EQ(recalculations_, 0);
  EXPECT_TRUE(g_boxes.empty());
  // The program's record is as it was made: no recalculation has stored anything.
  EXPECT_EQ(state_.MR, 0.0);
  EXPECT_EQ(state_.Vm, 0.0);
  EXPECT_TRUE(state_.ResultText.view().empty());
  for (const FieldFacts& facts : kFieldFacts) {
    EXPECT_EQ(TextOf(F(facts.feld)), W(facts.openingText)) << facts.component;
  }
  // TVm has the focus with its whole text selected, so that typing replaces it.
  EXPECT_EQ(GetFocus(), F(Feld::TVm));
  DWORD from = 99, to = 99;
  SendMessageW(F(Feld::TVm), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
               reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 0u);
  EXPECT_EQ(to, 2u);
}

TEST_F(WindowTest, CarriesKelvamorsIconInBothSizes) {
  HWND frame = window_->Handle();
  const auto big = reinterpret_cast<HICON>(GetClassLongPtrW(frame, GCLP_HICON));
  const auto small = reinterpret_cast<HICON>(GetClassLongPtrW(frame, GCLP_HICONSM));
  ASSERT_NE(big, nullptr);
  ASSERT_NE(small, nullptr);
  // The big icon drawn at its own 32 x 32 on a DIB shows the picture the right way up: the
  // tile's white top-left corner and black bottom row, the blue arrow of the air, the aqua
  // surface and the yellow flap.
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 32, -32, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  const HGDIOBJ previous = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, 32, 32, BLACKNESS);
  ASSERT_TRUE(DrawIconEx(dc, 0, 0, big, 32, 32, 0, nullptr, DI_NORMAL));
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  const struct {
    int x, y;
    std::uint32_t rgb;
  } expected[] = {
      {0, 0, 0xFFFFFF}, {5, 31, 0x000000}, {2, 6, 0x0000FF}, {12, 6, 0x0000FF},
      {3, 13, 0x00FFFF}, {18, 13, 0xFFFF00}, {5, 1, 0xC0C0C0}, {10, 30, 0x808080},
  };
  for (const auto& e : expected) {
    EXPECT_EQ(pixels[e.y * 32 + e.x] & 0xFFFFFF, e.rgb) << e.x << "," << e.y;
  }
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// Made in English (kelvamor.exe --language en): the classic window's words from the
// catalogue, its numbers as they are.
TEST(EnglishWindow, TheClassicWindowsWords) {
  const LanguageScope english(Language::kEnglish);
  CalcState state;
  TKelvamor window(GetModuleHandleW(nullptr), state, false);
  const struct {
    std::string_view label;
    const wchar_t* caption;
  } labels[] = {
      {"Label1", L"Hinge moment ="}, {"Label2", L"Servo moment ="}, {"Label6", L"Results:"},
      {"Label5", L"Note: enter all dimensions in mm!"}, {"Label3", L"Ca :"}, {"Lab_MR", L"4.2 Ncm"},
  };
  for (const auto& c : labels) EXPECT_EQ(TextOf(window.Label(c.label)), c.caption) << c.label;
}

TEST_F(WindowTest, ControlsSitWhereTheLayoutPutsThem) {
  // At 96 dpi with "MS Sans Serif" the text height is 13 and nothing is scaled; each label
  // is as large as its caption in its font, the sizes the layout was made with.
  ASSERT_EQ(window_->TextHeight(), 13) << "the window font is not MS Sans Serif at 96 dpi";
  struct Expected {
    std::string_view label;
    int width;
  };
  const Expected sizes[] = {{"Lab_MR", 48}, {"Label1", 89}, {"Label3", 19},
                            {"Label4", 64}, {"Label5", 208}, {"Label6", 67},
                            {"Label7", 6},  {"Label2", 88}, {"Lab_SR", 48}};
  for (const Expected& e : sizes) {
    const LabelLayout* layout = FindLabel(e.label);
    ASSERT_NE(layout, nullptr);
    RECT r{};
    GetWindowRect(L(e.label), &r);
    MapWindowPoints(nullptr, window_->ClientArea(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, layout->left) << e.label;
    EXPECT_EQ(r.top, layout->top) << e.label;
    EXPECT_EQ(r.right - r.left, e.width) << e.label;
    EXPECT_EQ(r.bottom - r.top, 13) << e.label;
  }
  for (const FieldPlace& place : kFieldPlaces) {
    RECT r{};
    GetWindowRect(F(place.feld), &r);
    MapWindowPoints(nullptr, window_->ClientArea(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, place.left) << FactsOf(place.feld).component;
    EXPECT_EQ(r.top, place.top) << FactsOf(place.feld).component;
    EXPECT_EQ(r.right - r.left, place.width) << FactsOf(place.feld).component;
    EXPECT_EQ(r.bottom - r.top, kEditHeight) << FactsOf(place.feld).component;
  }
  // The client area of the stored outer size: no scroll bars at the start.
  RECT client{};
  GetClientRect(window_->Handle(), &client);
  EXPECT_EQ(client.right, kClientWidth);
  EXPECT_EQ(client.bottom, kClientHeight);
}

TEST_F(WindowTest, EachTypedCharacterRecalculatesOnce) {
  HWND speed = F(Feld::TVm);
  const SIZE before = SizeOf(L("Lab_MR"));
  CaretToEnd(speed);
  Type(speed, L"5");
  EXPECT_EQ(TextOf(speed), L"305");
  EXPECT_EQ(recalculations_, 1);
  Outcome twin = TwinRecalculate();
  EXPECT_EQ(Caption("Lab_MR"), WideFrom1252(twin.hinge.view()));
  EXPECT_EQ(Caption("Lab_SR"), WideFrom1252(twin.servo.view()));

  Type(speed, L"\b");  // backspace
  EXPECT_EQ(TextOf(speed), L"30");
  EXPECT_EQ(recalculations_, 2);
  // The results of the opening texts, now with the two leading blanks of the result text:
  // the labels grow a little.
  EXPECT_EQ(Caption("Lab_MR"), L"  4.2 Ncm");
  EXPECT_EQ(Caption("Lab_SR"), L"  2.0 Ncm");
  EXPECT_GT(SizeOf(L("Lab_MR")).cx, before.cx);
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(WindowTest, PasteUndoClearAndAssignmentAreOneChangeEach) {
  HWND span = F(Feld::TBK);
  SelectAll(span);
  Paste(span, L"1234.5");
  EXPECT_EQ(TextOf(span), L"1234.5");
  EXPECT_EQ(recalculations_, 1);
  Outcome twin = TwinRecalculate();
  EXPECT_EQ(Caption("Lab_MR"), WideFrom1252(twin.hinge.view()));

  SendMessageW(span, EM_UNDO, 0, 0);
  EXPECT_EQ(TextOf(span), L"450");
  EXPECT_EQ(recalculations_, 2);
  twin = TwinRecalculate();
  EXPECT_EQ(Caption("Lab_MR"), L"  4.2 Ncm");

  SelectAll(span);
  SendMessageW(span, WM_CLEAR, 0, 0);
  EXPECT_EQ(TextOf(span), L"");
  EXPECT_EQ(recalculations_, 3);
  twin = TwinRecalculate();
  EXPECT_EQ(Caption("Lab_MR"), WideFrom1252(twin.hinge.view()));
  EXPECT_EQ(Caption("Lab_MR"), L"  0.0 Ncm");  // an empty field counts as 0

  SetText(span, L"900");
  EXPECT_EQ(recalculations_, 4);
  twin = TwinRecalculate();
  EXPECT_EQ(Caption("Lab_SR"), WideFrom1252(twin.servo.view()));
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(WindowTest, AFieldTextOutsideTheAsciiRangeReachesTheCalculationAsWindows1252) {
  // "°" is B0 and "€" 80 in the code page; the calculation reads the digits before them.
  HWND deflection = F(Feld::Teta);
  SetText(deflection, L"12\u00B0");
  Outcome twin = TwinRecalculate();
  EXPECT_EQ(FieldBytes()[static_cast<std::size_t>(Feld::Teta)], "12\xB0");
  EXPECT_EQ(Caption("Lab_MR"), WideFrom1252(twin.hinge.view()));
  SetText(deflection, L"7\u20AC");
  EXPECT_EQ(FieldBytes()[static_cast<std::size_t>(Feld::Teta)], "7\x80");
  twin = TwinRecalculate();
  EXPECT_EQ(Caption("Lab_MR"), WideFrom1252(twin.hinge.view()));
  // An emoji is two UTF-16 units and one character: one "?", as in the Qt window and the page.
  SetText(deflection, L"9\U0001F600");
  EXPECT_EQ(FieldBytes()[static_cast<std::size_t>(Feld::Teta)], "9?");
}

// A field that is not a number as a whole is shown pale red, as in the Qt window and on the
// page; a number, or the empty text, as laid out.
TEST_F(WindowTest, AFieldThatIsNotANumberIsMarkedWhileItIsNot) {
  const HWND ca = F(Feld::TCa);
  const auto ground = [ca] {
    UpdateWindow(ca);
    RECT client{};
    GetClientRect(ca, &client);
    HDC dc = GetDC(ca);
    const COLORREF pixel = GetPixel(dc, client.right - 3, client.bottom / 2);
    ReleaseDC(ca, dc);
    return pixel;
  };
  const COLORREF white = ground();
  for (const auto& [text, marked] : {std::pair{L"0.9 ", true}, std::pair{L"0.9", false},
                                     std::pair{L"7,5", true}, std::pair{L"", false}}) {
    SetText(ca, text);
    Pump();
    EXPECT_EQ(window_->Marked(Feld::TCa), marked) << Utf8(text);
    EXPECT_EQ(ground(), marked ? RGB(255, 204, 204) : white) << Utf8(text);
  }
  EXPECT_FALSE(window_->Marked(Feld::TVm));
}

TEST_F(WindowTest, InputErrorWidensTheLabelsAndANumberNarrowsThemAgain) {
  HWND flap = F(Feld::TTK);
  SetText(flap, L"41");
  const SIZE number = SizeOf(L("Lab_MR"));
  SetText(flap, L"400");  // larger than the surface chord
  EXPECT_EQ(Caption("Lab_MR"), L"Eingabefehler");
  EXPECT_EQ(Caption("Lab_SR"), L"Eingabefehler");
  EXPECT_GT(SizeOf(L("Lab_MR")).cx, number.cx);
  SetText(flap, L"41");
  EXPECT_EQ(SizeOf(L("Lab_MR")).cx, number.cx);
  EXPECT_EQ(SizeOf(L("Lab_MR")).cy, 13);
}

struct FaultCase {
  const char* name;
  std::vector<std::pair<Feld, std::wstring>> steps;  // texts set one after the other
  std::wstring box;                                  // the last box's text
};

class FaultBoxTest : public WindowTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultBoxTest, ShowsTheFaultOverTheWindowAndKeepsTheLabels) {
  const FaultCase& c = GetParam();
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const std::wstring mr = Caption("Lab_MR");
    const std::wstring sr = Caption("Lab_SR");
    const std::size_t boxes = g_boxes.size();
    SetText(F(c.steps[i].first), c.steps[i].second);
    const Outcome twin = TwinRecalculate();
    if (!twin.fault) continue;
    ASSERT_EQ(g_boxes.size(), boxes + 1) << "one box for the fault";
    const Box& box = g_boxes.back();
    EXPECT_EQ(box.text, W(twin.fault->boxText));
    EXPECT_EQ(box.caption, AppTitle());
    EXPECT_EQ(box.flags, static_cast<UINT>(MB_OK | MB_ICONERROR));
    EXPECT_EQ(box.owner, window_->Handle());
    EXPECT_FALSE(box.ownerEnabled) << "the window takes no input while the box is open";
    EXPECT_TRUE(IsWindowEnabled(window_->Handle()));
    EXPECT_EQ(Caption("Lab_MR"), mr);
    EXPECT_EQ(Caption("Lab_SR"), sr);
    EXPECT_EQ(TextOf(F(c.steps[i].first)), c.steps[i].second);
  }
  ASSERT_FALSE(g_boxes.empty());
  EXPECT_EQ(g_boxes.back().text, c.box);
  EXPECT_EQ(AppTitle(), L"Kelvamor_win_test");
}

INSTANTIATE_TEST_SUITE_P(
    ThreeFaults, FaultBoxTest,
    ::testing::Values(
        FaultCase{"ZeroDivide", {{Feld::TTF, L""}}, L"Gleitkommadivision durch Null."},
        FaultCase{"InvalidOp",
                  {{Feld::TTF, L"0"}, {Feld::TTK, L"0"}},
                  L"Ungültige Gleitkommaoperation."},
        FaultCase{"Overflow", {{Feld::TVm, L"1e200"}}, L"Gleitkommaüberlauf."}),
    [](const ::testing::TestParamInfo<FaultCase>& param) { return std::string(param.param.name); });

TEST_F(WindowTest, AfterAFaultTypingTheChordBackShowsNoFurtherBox) {
  HWND chord = F(Feld::TTF);
  SelectAll(chord);
  SendMessageW(chord, WM_CLEAR, 0, 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(Caption("Lab_MR"), L"4.2 Ncm");  // still the stored caption
  Type(chord, L"1");
  EXPECT_EQ(Caption("Lab_MR"), L"Eingabefehler");
  Type(chord, L"7");
  EXPECT_EQ(Caption("Lab_MR"), L"Eingabefehler");
  Type(chord, L"0");
  EXPECT_EQ(Caption("Lab_MR"), L"  4.2 Ncm");
  EXPECT_EQ(Caption("Lab_SR"), L"  2.0 Ncm");
  EXPECT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(recalculations_, 4);
}

TEST_F(WindowTest, RecalculatesOnTheX87UnitInExtendedPrecision) {
  // The window thread's control word, read while the window recalculates inside the
  // system's dispatch of EN_CHANGE: a 53-bit significand (Windows' start-up value) would
  // round every step differently from the batch tool's.
  unsigned short seen = 0;
  window_->SetRecalculatedHook([&seen](const FieldTexts&, const Outcome&) {
    __asm__ volatile("fnstcw %0" : "=m"(seen));
  });
  PrepareExtendedArithmetic();
  SetText(F(Feld::TVm), L"31");
  EXPECT_EQ(seen & 0x0F3F, 0x033F) << std::hex << seen;
}

TEST_F(WindowTest, TooLittleMemoryTakesTheSamePathAsAnArithmeticFault) {
  // Whatever ends the change handler is caught at its boundary and shown; nothing leaves
  // the window procedure.
  window_->SetRecalculatedHook([](const FieldTexts&, const Outcome&) { throw std::bad_alloc(); });
  SetText(F(Feld::TCa), L"1.1");
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, L"Zu wenig Arbeitsspeicher.");
  EXPECT_EQ(Caption("Lab_MR"), L"4.2 Ncm");
  EXPECT_EQ(TextOf(F(Feld::TCa)), L"1.1");
}

TEST_F(WindowTest, RandomEditingAgreesWithTheCalculationAfterEveryChange) {
  std::mt19937 random(20261215);
  const std::wstring keys = L"0123456789.e-+ x\b";
  const std::wstring pastes[] = {L"0", L"170", L"1e200", L"1e-200", L"0.9", L"", L"12,5",
                                 L"  7", L"40", L"9e9", L"abc", L"3.14159265358979"};
  int faults = 0;
  for (int step = 0; step < 600; ++step) {
    HWND field = F(static_cast<Feld>(random() % kFeldCount));
    const auto before = FieldBytes();
    const std::wstring mr = Caption("Lab_MR");
    const std::wstring sr = Caption("Lab_SR");
    const int counted = recalculations_;
    const std::size_t boxes = g_boxes.size();
    const int length = static_cast<int>(TextOf(field).size());
    switch (random() % 6) {
      case 0:
      case 1: {  // a key somewhere, maybe over a selection
        const int a = static_cast<int>(random() % static_cast<unsigned>(length + 1));
        const int b = static_cast<int>(random() % static_cast<unsigned>(length + 1));
        SendMessageW(field, EM_SETSEL, static_cast<WPARAM>(a), b);
        Type(field, std::wstring(1, keys[random() % keys.size()]));
        break;
      }
      case 2:
        SelectAll(field);
        Paste(field, pastes[random() % std::size(pastes)]);
        break;
      case 3:
        SendMessageW(field, EM_UNDO, 0, 0);
        break;
      case 4:
        SetText(field, pastes[random() % std::size(pastes)]);
        break;
      case 5:
        SelectAll(field);
        SendMessageW(field, WM_CLEAR, 0, 0);
        break;
    }
    const auto after = FieldBytes();
    const int ran = recalculations_ - counted;
    if (after != before) {
      ASSERT_EQ(ran, 1) << "step " << step;
    }
    ASSERT_LE(ran, 1) << "step " << step;
    if (ran == 0) {
      EXPECT_EQ(Caption("Lab_MR"), mr) << "step " << step;
      continue;
    }
    const Outcome twin = TwinRecalculate();
    if (twin.fault) {
      ++faults;
      ASSERT_EQ(g_boxes.size(), boxes + 1) << "step " << step;
      EXPECT_EQ(g_boxes.back().text, W(twin.fault->boxText)) << "step " << step;
      EXPECT_EQ(Caption("Lab_MR"), mr) << "step " << step;
      EXPECT_EQ(Caption("Lab_SR"), sr) << "step " << step;
    } else {
      ASSERT_EQ(g_boxes.size(), boxes) << "step " << step;
      ASSERT_EQ(Caption("Lab_MR"), WideFrom1252(twin.hinge.view())) << "step " << step;
      ASSERT_EQ(Caption("Lab_SR"), WideFrom1252(twin.servo.view())) << "step " << step;
    }
    // Now and then back to the opening texts, so that the walk does not stay in faults.
    if (step % 97 == 96) {
      for (const FieldFacts& facts : kFieldFacts) {
        SetText(F(facts.feld), W(facts.openingText));
        TwinRecalculate();
      }
    }
  }
  EXPECT_GT(faults, 0) << "the walk met no fault";
}

// The system's own box: a CBT hook reads it as it is activated, and closes it.
struct SeenBox {
  std::wstring caption;
  std::wstring text;
  bool icon = false;
};
SeenBox g_seen;
HHOOK g_hook = nullptr;

BOOL CALLBACK ReadBoxChild(HWND child, LPARAM) {
  std::array<wchar_t, 64> cls{};
  GetClassNameW(child, cls.data(), static_cast<int>(cls.size()));
  if (std::wstring(cls.data()) == L"Static") {
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      g_seen.icon = true;
    } else {
      const std::wstring text = TextOf(child);
      if (text.size() > g_seen.text.size()) g_seen.text = text;
    }
  }
  return TRUE;
}

LRESULT CALLBACK CloseBoxes(int code, WPARAM w, LPARAM l) {
  if (code == HCBT_ACTIVATE) {
    HWND box = reinterpret_cast<HWND>(w);
    std::array<wchar_t, 64> cls{};
    GetClassNameW(box, cls.data(), static_cast<int>(cls.size()));
    if (std::wstring(cls.data()) == L"#32770") {
      g_seen.caption = TextOf(box);
      EnumChildWindows(box, &ReadBoxChild, 0);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
  }
  return CallNextHookEx(g_hook, code, w, l);
}

TEST_F(WindowTest, TheSystemBoxShowsTheTextUnderAppTitleWithTheStopIcon) {
  SetMessageBoxFunction(nullptr);  // MessageBoxW itself
  g_seen = {};
  g_hook = SetWindowsHookExW(WH_CBT, &CloseBoxes, nullptr, GetCurrentThreadId());
  ASSERT_NE(g_hook, nullptr);
  SetText(F(Feld::TTF), L"");
  UnhookWindowsHookEx(g_hook);
  EXPECT_EQ(g_seen.caption, AppTitle());
  EXPECT_EQ(g_seen.text, L"Gleitkommadivision durch Null.");
  EXPECT_TRUE(g_seen.icon);
  EXPECT_EQ(Caption("Lab_MR"), L"4.2 Ncm");
  EXPECT_TRUE(IsWindowEnabled(window_->Handle()));
}

TEST_F(WindowTest, TabMovesThroughTheFieldsInTheirOrderSelectingEachText) {
  // The program's message loop gives the dialog keys to the main window first.
  const auto tab = [this](bool back) {
    HWND from = GetFocus();
    if (back) {
      // Shift is read from the key state, as the dialog manager does.
      BYTE keys[256];
      GetKeyboardState(keys);
      keys[VK_SHIFT] = 0x80;
      SetKeyboardState(keys);
    }
    MSG message{from, WM_KEYDOWN, VK_TAB, 1, GetTickCount(), {}};
    if (!IsDialogMessageW(window_->Handle(), &message)) DispatchMessageW(&message);
    if (back) {
      BYTE keys[256];
      GetKeyboardState(keys);
      keys[VK_SHIFT] = 0;
      SetKeyboardState(keys);
    }
    return GetFocus();
  };
  ASSERT_EQ(GetFocus(), F(Feld::TVm));
  for (std::size_t i = 1; i <= kFeldCount; ++i) {
    const Feld next = static_cast<Feld>(i % kFeldCount);
    EXPECT_EQ(tab(false), F(next)) << FactsOf(next).component;
    DWORD from = 99, to = 99;
    SendMessageW(F(next), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, TextOf(F(next)).size());
  }
  EXPECT_EQ(tab(true), F(Feld::TRH));
  EXPECT_EQ(recalculations_, 0);
}

TEST_F(WindowTest, ScrollsWhenSmallerThanTheLayoutAndStaysTopLeftWhenLarger) {
  HWND frame = window_->Handle();
  RECT outer{};
  GetWindowRect(frame, &outer);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  const auto clientOrigin = [this] {
    POINT origin{0, 0};
    MapWindowPoints(window_->ClientArea(), window_->Handle(), &origin, 1);
    return origin;
  };
  const auto style = [frame] { return GetWindowLongW(frame, GWL_STYLE); };

  SetWindowPos(frame, nullptr, 0, 0, width - 150, height - 100, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  EXPECT_TRUE(style() & WS_HSCROLL);
  EXPECT_TRUE(style() & WS_VSCROLL);
  SendMessageW(frame, WM_HSCROLL, SB_RIGHT, 0);
  SendMessageW(frame, WM_VSCROLL, SB_BOTTOM, 0);
  RECT client{};
  GetClientRect(frame, &client);
  // Scrolled to the end: the layout's right and bottom edges meet the client area's.
  EXPECT_EQ(clientOrigin().x, client.right - kLayoutWidth);
  EXPECT_EQ(clientOrigin().y, client.bottom - kLayoutHeight);

  SetWindowPos(frame, nullptr, 0, 0, width + 200, height + 100, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  EXPECT_FALSE(style() & WS_HSCROLL);
  EXPECT_FALSE(style() & WS_VSCROLL);
  EXPECT_EQ(clientOrigin().x, 0);
  EXPECT_EQ(clientOrigin().y, 0);
}

TEST(AppTitleFromPath, TheNameUpToItsFirstDotWithOneCapital) {
  struct Case {
    const char* path;
    const char* title;
  };
  const Case cases[] = {
      {"C:\\Programme\\ABC.DEF.EXE", "Abc"}, {"wing.exe", "Wing"},
      {"Z:\\opt\\kelvamor.exe", "Kelvamor"},  {"C:\\x.y\\TOOL", "Tool"},
      {"C:\\dir\\.hidden.exe", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(AppTitleFromPath(c.path), c.title) << c.path;
}

// Start-up faults: the main sequence with a window that cannot be made.
std::unique_ptr<TKelvamor> FailWithOverflow(HINSTANCE, CalcState&) { throw EOverflow(); }
std::unique_ptr<TKelvamor> FailWithoutResource(HINSTANCE, CalcState&) {
  throw Exception("Ressource TKelvamor nicht gefunden");
}

TEST(StartupFault, ShowsTheAnwendungsfehlerBoxAndEndsWithOne) {
  struct Case {
    WindowFactory create;
    std::wstring className;
    std::wstring message;
  };
  const Case cases[] = {{&FailWithOverflow, L"EOverflow", L"Gleitkommaüberlauf."},
                        {&FailWithoutResource, L"Exception", L"Ressource TKelvamor nicht gefunden."}};
  for (const Case& c : cases) {
    g_boxes.clear();
    const MessageBoxFunction previous = SetMessageBoxFunction(&RecordBox);
    const int code = KelvamorMain(GetModuleHandleW(nullptr), c.create);
    SetMessageBoxFunction(previous);
    EXPECT_EQ(code, 1);
    ASSERT_EQ(g_boxes.size(), 1u);
    const Box& box = g_boxes[0];
    EXPECT_EQ(box.caption, L"Anwendungsfehler");
    EXPECT_EQ(box.flags, 0x2010u);
    EXPECT_EQ(box.owner, nullptr);
    const std::wstring head = L"Exception " + c.className + L" in Modul kelvamor_win_test.exe bei ";
    ASSERT_EQ(box.text.substr(0, head.size()), head) << box.text;
    // Eight hexadecimal digits of the address, ".", a line feed and the message.
    const std::wstring rest = box.text.substr(head.size());
    ASSERT_EQ(rest.size(), 8 + 2 + c.message.size()) << box.text;
    EXPECT_EQ(rest.find_first_not_of(L"0123456789ABCDEF"), 8u) << box.text;
    EXPECT_EQ(rest.substr(8), L".\n" + c.message);
  }
}

// The main sequence loads the calculation's control word before it makes the window. At the
// 53 bits Windows starts a 64-bit process with, a surface chord of 1e13 would show
// "-146.9 Ncm" and "-68.9 Ncm"; MinGW's start-up code loads 0x037F before main, so a started
// kelvamor.exe cannot show the difference, and the sequence is run here.
std::wstring g_chordCaptions;

std::unique_ptr<TKelvamor> TypeAChordAndClose(HINSTANCE instance, CalcState& state) {
  auto window = std::make_unique<TKelvamor>(instance, state);
  const std::wstring chord = L"1e13";
  SendMessageW(window->Field(Feld::TTF), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(chord.c_str()));
  g_chordCaptions = TextOf(window->Label("Lab_MR")) + L" / " + TextOf(window->Label("Lab_SR"));
  PostMessageW(window->Handle(), WM_CLOSE, 0, 0);  // ends the message loop with 0
  return window;
}

TEST(MainSequence, ComputesInTheExtendedFormatWhenStartedWith53Bits) {
  const unsigned short windowsStart = 0x027F;
  __asm__ volatile("fldcw %0" : : "m"(windowsStart));
  g_boxes.clear();
  const MessageBoxFunction previous = SetMessageBoxFunction(&RecordBox);
  const int code = KelvamorMain(GetModuleHandleW(nullptr), &TypeAChordAndClose);
  SetMessageBoxFunction(previous);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_EQ(g_chordCaptions, L"  3.7 Ncm /   1.7 Ncm");
}

}  // namespace
}  // namespace kelvamor::win
