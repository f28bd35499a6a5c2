// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/servo_window.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>

#include "calc/faults.h"
#include "frontend/messages.h"
#include "frontend/servo_charts.h"
#include "frontend/servo_check.h"
#include "frontend/units.h"
#include "win/diagram_gdi.h"
#include "win/frame.h"
#include "win/text.h"

namespace kelvamor::win {
namespace {

constexpr wchar_t kClass[] = L"TKelvamorServo";

// Control ids, from 300 so that none is IDOK or IDCANCEL, which the dialog keys send: the
// inputs and their captions and suffixes by ServoInput, the result rows by ServoValue.
constexpr int kInputId = 300;
constexpr int kInputCaptionId = 310;
constexpr int kSuffixId = 320;
constexpr int kUnitId = 330;
constexpr int kRowCaptionId = 400;
constexpr int kValueId = 410;
constexpr int kVerdictId = 420;
constexpr int kNotesId = 430;
constexpr int kGroupId = 440;
constexpr int kHoleCaptionId = 450;  // by HoleSide, as the two below
constexpr int kHoleInputId = 460;
constexpr int kHoleSuffixId = 470;
constexpr int kPairsId = 480;
constexpr int kLinkageNotesId = 481;
constexpr int kChartsToggleId = 482;
constexpr int kChartId = 490;  // and 491

constexpr wchar_t kChartClass[] = L"TKelvamorServoChart";
constexpr int kVisiblePairs = 6;  // the list scrolls beyond them

// Without WS_CLIPCHILDREN: the group boxes draw only their frames, and the window's own
// ground fills them.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

// The EDIT class's own procedure, which the inputs' procedure calls first.
WNDPROC g_editProc = nullptr;

// A caption with its access key marked for the dialog keys: "Nennmoment" and 'N' give
// "&Nennmoment:", "Servoweg ±" and 'W' "Servo&weg ±:".
std::wstring CaptionWithKey(std::string_view caption, char key) {
  std::wstring text = Wide(caption);
  if (key != 0) {
    const auto at = std::find_if(text.begin(), text.end(), [key](wchar_t c) {
      return c < 0x80 && std::tolower(static_cast<unsigned char>(c)) ==
                             std::tolower(static_cast<unsigned char>(key));
    });
    if (at != text.end()) text.insert(at, L'&');
  }
  return text + L':';
}

// The size of `text` in `font`, drawn as a STATIC control draws it with `flags`; with
// DT_WORDBREAK within `width`. A bold face the system makes from a regular bitmap font
// draws each character one pixel wider than it advances: the size takes that pixel too.
SIZE Extent(HWND window, HFONT font, const std::wstring& text, UINT flags, int width = 0) {
  HDC dc = GetDC(window);
  const HGDIOBJ previous = SelectObject(dc, font);
  RECT box{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_CALCRECT | flags);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  if (text.empty()) box.bottom = metrics.tmHeight;
  if (!text.empty() && (flags & DT_WORDBREAK) == 0) box.right += metrics.tmOverhang;
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return {box.right - box.left, box.bottom - box.top};
}

TEXTMETRICW MetricsOf(HWND window, HFONT font) {
  HDC dc = GetDC(window);
  const HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return metrics;
}

void SetText(HWND control, const std::wstring& text) {
  if (TextOf(control) != text) SetWindowTextW(control, text.c_str());
}

void Place(HWND control, int x, int y, int width, int height) {
  SetWindowPos(control, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Its own visibility, whether its window is shown yet or not.
void ShowIf(HWND control, bool shown) {
  const bool visible = (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0;
  if (visible != shown) ShowWindow(control, shown ? SW_SHOWNA : SW_HIDE);
}

// A picture coordinate as GDI takes it.
POINT PointOf(ChartPoint p) { return {std::lround(p.x), std::lround(p.y)}; }

// One shape of a chart's picture, as frontend/chart.h describes it; `dc` has the picture's
// origin at its own.
void PaintChartShape(HDC dc, const ChartShape& shape, HFONT font, HFONT boldFont) {
  if (shape.points.empty()) return;
  const COLORREF colour = ColourRef(shape.colour);
  const int weight = std::max(1, static_cast<int>(std::lround(shape.weight)));
  std::vector<POINT> points;
  points.reserve(shape.points.size());
  for (const ChartPoint& p : shape.points) points.push_back(PointOf(p));
  const int count = static_cast<int>(points.size());
  switch (shape.ink) {
    case ChartInk::kArea: {
      HBRUSH brush = CreateSolidBrush(colour);
      const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
      const HGDIOBJ oldBrush = SelectObject(dc, brush);
      Polygon(dc, points.data(), count);
      SelectObject(dc, oldBrush);
      SelectObject(dc, oldPen);
      DeleteObject(brush);
      return;
    }
    case ChartInk::kLine:
    case ChartInk::kDashed: {
      const LOGBRUSH ink{BS_SOLID, colour, 0};
      HPEN pen = nullptr;
      if (shape.ink == ChartInk::kDashed) {
        const DWORD dashes[] = {6, 4};  // as SVG's "6 4"
        pen = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT | PS_JOIN_ROUND,
                           static_cast<DWORD>(weight), &ink, 2, dashes);
        if (pen == nullptr) pen = CreatePen(PS_DASH, 1, colour);
      } else {
        pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_ROUND,
                           static_cast<DWORD>(weight), &ink, 0, nullptr);
        if (pen == nullptr) pen = CreatePen(PS_SOLID, weight, colour);
      }
      const HGDIOBJ oldPen = SelectObject(dc, pen);
      MoveToEx(dc, points.front().x, points.front().y, nullptr);
      PolylineTo(dc, points.data() + 1, static_cast<DWORD>(count - 1));
      SelectObject(dc, oldPen);
      DeleteObject(pen);
      return;
    }
    case ChartInk::kDot:
    case ChartInk::kRing: {
      const bool dot = shape.ink == ChartInk::kDot;
      HPEN pen = dot ? nullptr : CreatePen(PS_SOLID, weight, colour);
      HBRUSH brush = CreateSolidBrush(dot ? colour : RGB(255, 255, 255));
      const HGDIOBJ oldPen = SelectObject(dc, dot ? GetStockObject(NULL_PEN) : pen);
      const HGDIOBJ oldBrush = SelectObject(dc, brush);
      const ChartPoint c = shape.points.front();
      // Ellipse's rectangle excludes its right and bottom edge, which a null pen leaves.
      const int grow = dot ? 1 : 0;
      Ellipse(dc, static_cast<int>(std::lround(c.x - shape.radius)),
              static_cast<int>(std::lround(c.y - shape.radius)),
              static_cast<int>(std::lround(c.x + shape.radius)) + grow,
              static_cast<int>(std::lround(c.y + shape.radius)) + grow);
      SelectObject(dc, oldBrush);
      SelectObject(dc, oldPen);
      DeleteObject(brush);
      if (pen != nullptr) DeleteObject(pen);
      return;
    }
    case ChartInk::kText: {
      const std::wstring text = Wide(shape.text);
      const HGDIOBJ oldFont = SelectObject(dc, shape.bold ? boldFont : font);
      UINT align = TA_BASELINE | TA_NOUPDATECP;
      align |= shape.anchor == TextAnchor::kMiddle ? TA_CENTER
               : shape.anchor == TextAnchor::kEnd  ? TA_RIGHT
                                                   : TA_LEFT;
      SetTextAlign(dc, align);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, colour);
      TextOutW(dc, points.front().x, points.front().y, text.c_str(), static_cast<int>(text.size()));
      SelectObject(dc, oldFont);
      return;
    }
  }
}

ServoWindow* ObjectOf(HWND window) {
  return reinterpret_cast<ServoWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Registers a window class the first time a window of it is made; `what` names it in the
// fault when Windows refuses.
void RegisterOnce(HINSTANCE instance, const wchar_t* name, WNDPROC proc, HBRUSH background,
                  const char* what) {
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  if (GetClassInfoExW(instance, name, &cls)) return;
  cls = WNDCLASSEXW{};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = proc;
  cls.hInstance = instance;
  cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  cls.hbrBackground = background;
  cls.lpszClassName = name;
  if (RegisterClassExW(&cls) == 0) throw Exception(what);
}

}  // namespace

ServoWindow::ServoWindow(HINSTANCE instance, HWND owner, Presenter& presenter, HFONT font,
                         HFONT boldFont, int textHeight)
    : instance_(instance),
      owner_(owner),
      presenter_(presenter),
      font_(font),
      boldFont_(boldFont),
      textHeight_(textHeight),
      settings_(presenter.Servo()) {
  RegisterOnce(instance_, kClass, &ServoWindow::WindowProc,
               reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), "Fensterklasse TKelvamorServo");
  RegisterOnce(instance_, kChartClass, &ServoWindow::ChartProc, nullptr,
               "Fensterklasse TKelvamorServoChart");
  const INITCOMMONCONTROLSEX common{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&common);
  markedBrush_ = CreateSolidBrush(ColourRef(kMarkedInputGround));
  LOGFONTW face{};
  GetObjectW(font_, sizeof face, &face);
  wcscpy_s(face.lfFaceName, L"Tahoma");
  face.lfWeight = FW_NORMAL;
  listFont_ = CreateFontIndirectW(&face);
  face.lfWeight = FW_BOLD;
  listBoldFont_ = CreateFontIndirectW(&face);
  if (listFont_ == nullptr || listBoldFont_ == nullptr)
    throw Exception("Schrift von TKelvamorServo");
  // Made to be shown: the panel is presented from here on (Open, Close).
  const ServoPanelView& panel = presenter_.ShowServoPanel(true).servoPanel;
  window_ = CreateWindowExW(kExStyle, kClass, Wide(panel.title).c_str(), kStyle, CW_USEDEFAULT,
                            CW_USEDEFAULT, 0, 0, owner_, nullptr, instance_, this);
  if (window_ == nullptr) throw Exception("Fenster TKelvamorServo");
  CreateControls(panel);
  Paint(panel);
  wired_ = true;
}

ServoWindow::~ServoWindow() {
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
  if (markedBrush_ != nullptr) DeleteObject(markedBrush_);
  if (listFont_ != nullptr) DeleteObject(listFont_);
  if (listBoldFont_ != nullptr) DeleteObject(listBoldFont_);
}

HWND ServoWindow::MakeControl(DWORD exStyle, const wchar_t* cls, const std::wstring& text,
                              DWORD style, int id, HFONT font) {
  HWND control = CreateWindowExW(exStyle, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0,
                                 0, 0, window_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_,
                                 nullptr);
  if (control == nullptr) throw Exception("Steuerelement von TKelvamorServo");
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

void ServoWindow::CreateControls(const ServoPanelView& panel) {
  // Creation order is tab order: each input after its caption, so that the caption's access
  // key moves to it (the dialog keys give the focus to the next control after a STATIC
  // whose key was pressed); the unit after the rated torque.
  inputsGroup_ = MakeControl(0, L"BUTTON", Wide(panel.inputsTitle), BS_GROUPBOX, kGroupId, font_);
  resultsGroup_ =
      MakeControl(0, L"BUTTON", Wide(panel.resultsTitle), BS_GROUPBOX, kGroupId + 1, font_);
  for (const ServoInputView& view : panel.inputs) {
    const auto i = static_cast<std::size_t>(&view - panel.inputs.data());
    const int n = static_cast<int>(i);
    inputCaptions_[i] = MakeControl(0, L"STATIC", CaptionWithKey(view.caption, view.accessKey),
                                    SS_LEFTNOWORDWRAP, kInputCaptionId + n, font_);
    inputs_[i] = MakeControl(WS_EX_CLIENTEDGE, L"EDIT", Wide(view.text),
                             WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL, kInputId + n, font_);
    SendMessageW(inputs_[i], EM_LIMITTEXT, 0, 0);  // no limit of the window's own
    placeholders_[i] = Wide(view.placeholder);
    const auto previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        inputs_[i], GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ServoWindow::InputProc)));
    if (g_editProc == nullptr) g_editProc = previous;
    if (view.withUnit) {
      unit_ = MakeControl(0, L"COMBOBOX", L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, kUnitId,
                          font_);
      for (const UnitChoice& unit : panel.units) {
        SendMessageW(unit_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(unit.symbol).c_str()));
        if (unit.name == panel.unit) {
          SendMessageW(unit_, CB_SETCURSEL, unitNames_.size(), 0);
        }
        unitNames_.emplace_back(unit.name);
      }
    }
    if (!view.suffix.empty()) {
      suffixes_[i] = MakeControl(0, L"STATIC", Wide(view.suffix), SS_LEFTNOWORDWRAP | SS_NOPREFIX,
                                 kSuffixId + n, font_);
    }
  }
  for (const ServoValueView& view : panel.values) {
    const auto i = static_cast<std::size_t>(&view - panel.values.data());
    const int n = static_cast<int>(i);
    rowCaptions_[i] = MakeControl(0, L"STATIC", Wide(view.caption) + L':',
                                  SS_LEFTNOWORDWRAP | SS_NOPREFIX, kRowCaptionId + n, font_);
    values_[i] =
        MakeControl(0, L"STATIC", L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX, kValueId + n, font_);
    verdicts_[i] = MakeControl(0, L"STATIC", L"", SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX,
                               kVerdictId + n, font_);
  }
  notes_ = MakeControl(0, L"STATIC", L"", SS_LEFT | SS_NOPREFIX, kNotesId, font_);

  const LinkageView& linkage = panel.linkage;
  linkageGroup_ = MakeControl(0, L"BUTTON", Wide(linkage.title), BS_GROUPBOX, kGroupId + 2, font_);
  for (const HoleInputView& view : linkage.inputs) {
    const auto i = static_cast<std::size_t>(&view - linkage.inputs.data());
    const int n = static_cast<int>(i);
    holeCaptions_[i] = MakeControl(0, L"STATIC", CaptionWithKey(view.caption, view.accessKey),
                                   SS_LEFTNOWORDWRAP, kHoleCaptionId + n, font_);
    holeInputs_[i] = MakeControl(WS_EX_CLIENTEDGE, L"EDIT", Wide(view.text),
                                 WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, kHoleInputId + n, font_);
    SendMessageW(holeInputs_[i], EM_LIMITTEXT, 0, 0);
    holePlaceholders_[i] = Wide(view.placeholder);
    SetWindowLongPtrW(holeInputs_[i], GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(&ServoWindow::InputProc));
    holeSuffixes_[i] = MakeControl(0, L"STATIC", Wide(view.suffix),
                                   SS_LEFTNOWORDWRAP | SS_NOPREFIX, kHoleSuffixId + n, font_);
  }
  pairs_ = MakeControl(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                       WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                           LVS_NOSORTHEADER,
                       kPairsId, listFont_);
  SetWindowTextW(pairs_, Wide(linkage.title).c_str());  // its name for screen readers
  SendMessageW(pairs_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
               LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  for (std::size_t c = 0; c < kLinkageColumnCount; ++c) {
    std::wstring title = Wide(kLinkageColumnTitles[c]);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_FMT | LVCF_SUBITEM;
    const auto which = static_cast<LinkageColumn>(c);
    column.fmt = which == LinkageColumn::kRank || which == LinkageColumn::kArm ||
                         which == LinkageColumn::kHorn
                     ? LVCFMT_RIGHT
                     : LVCFMT_LEFT;
    column.pszText = title.data();
    column.iSubItem = static_cast<int>(c);
    SendMessageW(pairs_, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
  }
  linkageNotes_ = MakeControl(0, L"STATIC", L"", SS_LEFT | SS_NOPREFIX, kLinkageNotesId, font_);
  chartsToggle_ = MakeControl(0, L"BUTTON", Wide(Tr(Msg(kServoChartsCaption.data()))),
                              WS_TABSTOP | BS_AUTOCHECKBOX | BS_PUSHLIKE, kChartsToggleId, font_);
  for (std::size_t i = 0; i < charts_.size(); ++i) {
    charts_[i] = MakeControl(0, kChartClass, L"", 0, kChartId + static_cast<int>(i), font_);
    ShowWindow(charts_[i], SW_HIDE);
  }
  // No default button: Return in an input must not close the window.
  close_ = MakeControl(0, L"BUTTON", Wide(Tr(Msg("Schließen"))), WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL,
                       font_);
}

void ServoWindow::Paint(const ServoPanelView& panel) {
  for (const ServoValueView& view : panel.values) {
    const auto i = static_cast<std::size_t>(&view - panel.values.data());
    SetText(rowCaptions_[i], Wide(view.caption) + L':');
    SetText(values_[i], Wide(view.value));
    SetText(verdicts_[i], Wide(view.verdict));
    if (tones_[i] != view.tone) {
      // A verdict in bold on its tone's colours (WM_CTLCOLORSTATIC); without a tone it looks
      // as any other value.
      tones_[i] = view.tone;
      SendMessageW(verdicts_[i], WM_SETFONT,
                   reinterpret_cast<WPARAM>(view.tone != Tone::kNone ? boldFont_ : font_), FALSE);
      InvalidateRect(verdicts_[i], nullptr, TRUE);
    }
  }
  std::wstring notes;
  for (const std::string& note : panel.notes) {
    if (!notes.empty()) notes += L"\r\n";
    notes += Wide(note);
  }
  SetText(notes_, notes);
  // An input the check cannot use: pale red, as a field of the main window that is not a
  // number.
  for (const ServoInputView& view : panel.inputs) {
    const auto i = static_cast<std::size_t>(&view - panel.inputs.data());
    if (marked_[i] == view.marked) continue;
    marked_[i] = view.marked;
    InvalidateRect(inputs_[i], nullptr, TRUE);
  }
  PaintLinkage(panel.linkage);
  // The charts are computed while they are in sight; a hidden window computes them when it
  // opens again.
  if (chartsShown_ && IsWindowVisible(window_)) {
    ComputeCharts();
  } else {
    chartsStale_ = chartsShown_;
  }
  Layout();
}

void ServoWindow::PaintLinkage(const LinkageView& view) {
  if (linkagePainted_ && view == linkage_) return;
  for (const HoleInputView& input : view.inputs) {
    const auto i = static_cast<std::size_t>(&input - view.inputs.data());
    if (holeMarked_[i] == input.marked) continue;
    holeMarked_[i] = input.marked;
    InvalidateRect(holeInputs_[i], nullptr, TRUE);
  }
  if (!linkagePainted_ || view.rows != linkage_.rows) {
    SendMessageW(pairs_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(pairs_, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t r = 0; r < view.rows.size(); ++r) {
      for (std::size_t c = 0; c < kLinkageColumnCount; ++c) {
        std::wstring text = Wide(view.rows[r].cells[c].text);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(r);
        item.iSubItem = static_cast<int>(c);
        item.pszText = text.data();
        if (c == 0) {
          SendMessageW(pairs_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        } else {
          SendMessageW(pairs_, LVM_SETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
        }
        // Each column as wide as its widest text has been, in bold where it has a tone.
        const HFONT font = view.rows[r].cells[c].tone != Tone::kNone ? listBoldFont_ : listFont_;
        columnWidths_[c] = std::max(
            columnWidths_[c],
            static_cast<int>(Extent(window_, font, text, DT_SINGLELINE | DT_NOPREFIX).cx));
      }
    }
    SendMessageW(pairs_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(pairs_, nullptr, TRUE);
  }
  std::wstring notes;
  for (const std::string& note : view.notes) {
    if (!notes.empty()) notes += L"\r\n";
    notes += Wide(note);
  }
  SetText(linkageNotes_, notes);
  linkage_ = view;
  linkagePainted_ = true;
}

void ServoWindow::ComputeCharts() {
  const ServoCharts charts =
      MakeServoCharts(presenter_.LastOutcome(), presenter_.LastTexts(), presenter_.Servo());
  const std::array<const Chart*, 2> shown = {&charts.overThrow, &charts.overSpeed};
  for (std::size_t i = 0; i < charts_.size(); ++i) {
    std::vector<ChartShape> shapes = ChartShapes(*shown[i]);
    SetText(charts_[i], Wide(shown[i]->title));  // its name for screen readers
    if (shapes == chartShapes_[i]) continue;
    chartShapes_[i] = std::move(shapes);
    InvalidateRect(charts_[i], nullptr, FALSE);
  }
}

void ServoWindow::ShowCharts(bool shown) {
  SendMessageW(chartsToggle_, BM_SETCHECK, shown ? BST_CHECKED : BST_UNCHECKED, 0);
  if (shown == chartsShown_) return;
  chartsShown_ = shown;
  chartsStale_ = false;
  if (shown) {
    ComputeCharts();
  } else {
    for (std::vector<ChartShape>& shapes : chartShapes_) shapes.clear();
  }
  for (HWND chart : charts_) ShowWindow(chart, shown ? SW_SHOWNA : SW_HIDE);
  Layout();
  if (!shown || !IsWindowVisible(window_)) return;
  // Grown by the charts, it stays on the screen: moved left where it would leave it.
  RECT own{};
  GetWindowRect(window_, &own);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& work = monitor.rcWork;
  if (own.right <= work.right) return;
  const int x = std::max<int>(work.left, own.left - (own.right - work.right));
  SetWindowPos(window_, nullptr, x, own.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ServoWindow::Layout() {
  const int margin = Scaled(8);
  const int inset = Scaled(10);  // from a group's edge to its rows
  const int gap = Scaled(6);
  const int padding = Scaled(6);  // left and right of a verdict's word, on its colour
  const int editHeight = textHeight_ + 8;  // as the main window's fields: 21
  const int inputPitch = editHeight + Scaled(5);
  const int rowHeight = textHeight_ + Scaled(4);  // a verdict on its colour
  const int rowPitch = rowHeight + Scaled(4);
  const int groupHead = textHeight_ + Scaled(6);  // the group's caption above its rows
  const int left = margin + inset;
  const auto width = [this](HWND control, HFONT font) {
    return static_cast<int>(Extent(window_, font, TextOf(control), DT_SINGLELINE).cx);
  };
  const auto textWidth = [this](std::wstring_view text, HFONT font) {
    return static_cast<int>(Extent(window_, font, std::wstring(text), DT_SINGLELINE | DT_NOPREFIX).cx);
  };

  // The inputs: captions, the inputs of one width (room for a number and for what an empty
  // one shows in full), then the unit or the suffix.
  int captionWidth = 0;
  for (HWND caption : inputCaptions_) captionWidth = std::max(captionWidth, width(caption, font_));
  int inputWidth = textWidth(L"0000.000", font_);
  for (const std::wstring& placeholder : placeholders_) {
    inputWidth = std::max(inputWidth, textWidth(placeholder, font_));
  }
  inputWidth += 2 * static_cast<int>(MetricsOf(window_, font_).tmAveCharWidth) + 4;  // and the sunken edge
  int unitWidth = 0;
  const auto units = static_cast<int>(SendMessageW(unit_, CB_GETCOUNT, 0, 0));
  for (int item = 0; item < units; ++item) {
    std::wstring symbol(static_cast<std::size_t>(SendMessageW(unit_, CB_GETLBTEXTLEN, item, 0)) + 1,
                        L'\0');
    symbol.resize(static_cast<std::size_t>(
        SendMessageW(unit_, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(symbol.data()))));
    unitWidth = std::max(unitWidth, textWidth(symbol, font_));
  }
  unitWidth += GetSystemMetrics(SM_CXVSCROLL) + Scaled(12);

  int right = 0;
  int y = margin + groupHead;
  const int inputLeft = left + captionWidth + gap;
  const int afterInput = inputLeft + inputWidth + gap;
  for (std::size_t i = 0; i < kServoInputCount; ++i) {
    const int textTop = y + (editHeight - textHeight_) / 2;
    Place(inputCaptions_[i], left, textTop, captionWidth, textHeight_);
    Place(inputs_[i], inputLeft, y, inputWidth, editHeight);
    right = std::max(right, afterInput - gap);
    if (i == Index(ServoInput::kTorque) && unit_ != nullptr) {
      // The height of a drop-down list is its field and its open list together.
      Place(unit_, afterInput, y, unitWidth, editHeight + (units + 1) * (textHeight_ + 3));
      right = std::max(right, afterInput + unitWidth);
    }
    if (suffixes_[i] != nullptr) {
      const int w = width(suffixes_[i], font_);
      Place(suffixes_[i], afterInput, textTop, w, textHeight_);
      right = std::max(right, afterInput + w);
    }
    y += inputPitch;
  }
  const int inputsBottom = y - inputPitch + editHeight + Scaled(10);

  // The results: caption, value, and the verdict beside the value or, where the row has no
  // value, in its place.
  const int resultsTop = inputsBottom + Scaled(6);
  int rowCaptionWidth = 0;
  for (HWND caption : rowCaptions_) rowCaptionWidth = std::max(rowCaptionWidth, width(caption, font_));
  const int valueLeft = left + rowCaptionWidth + gap;
  y = resultsTop + groupHead;
  for (std::size_t i = 0; i < kServoValueCount; ++i) {
    const int textTop = y + (rowHeight - textHeight_) / 2;
    Place(rowCaptions_[i], left, textTop, rowCaptionWidth, textHeight_);
    const bool hasValue = GetWindowTextLengthW(values_[i]) > 0;
    const bool hasVerdict = GetWindowTextLengthW(verdicts_[i]) > 0;
    int x = valueLeft;
    if (hasValue) {
      const int w = width(values_[i], font_);
      Place(values_[i], x, textTop, w, textHeight_);
      x += w + gap;
    }
    if (hasVerdict) {
      const HFONT font = tones_[i] != Tone::kNone ? boldFont_ : font_;
      const int w = width(verdicts_[i], font) + 2 * padding;
      Place(verdicts_[i], x, y, w, rowHeight);
      x += w + gap;
    }
    ShowIf(values_[i], hasValue);
    ShowIf(verdicts_[i], hasVerdict);
    right = std::max(right, x - gap);
    y += rowPitch;
  }
  // Room for the longer travel warning from the start, so that the window keeps its width
  // when one comes and goes.
  right = std::max(right, valueLeft + textWidth(L"00.0°", font_) + gap + 2 * padding +
                              std::max(textWidth(Wide(kBeyondTravelText), boldFont_),
                                       textWidth(Wide(kUnreachableText), boldFont_)));
  const int resultsBottom = y - rowPitch + rowHeight + Scaled(10);

  // The linkage helper: the hole lists' captions and inputs, with room for six holes; the
  // pairs' columns, as wide as their widest text so far and their titles.
  int holeCaptionWidth = 0;
  for (HWND caption : holeCaptions_) {
    holeCaptionWidth = std::max(holeCaptionWidth, width(caption, font_));
  }
  int holeWidth = textWidth(L"00 00 00 00 00 00", font_);
  for (const std::wstring& placeholder : holePlaceholders_) {
    holeWidth = std::max(holeWidth, textWidth(placeholder, font_));
  }
  holeWidth += 2 * static_cast<int>(MetricsOf(window_, font_).tmAveCharWidth) + 4;
  const int holeLeft = left + holeCaptionWidth + gap;
  int suffixWidth = 0;
  for (HWND suffix : holeSuffixes_) suffixWidth = std::max(suffixWidth, width(suffix, font_));
  right = std::max(right, holeLeft + holeWidth + gap + suffixWidth);
  const int cellPadding = 3 * static_cast<int>(MetricsOf(window_, listBoldFont_).tmAveCharWidth);
  int pairsWidth = GetSystemMetrics(SM_CXVSCROLL) + 4;
  for (std::size_t c = 0; c < kLinkageColumnCount; ++c) {
    const int w = std::max(columnWidths_[c], textWidth(Wide(kLinkageColumnTitles[c]), listFont_)) +
                  cellPadding;
    if (SendMessageW(pairs_, LVM_GETCOLUMNWIDTH, c, 0) != w) {
      SendMessageW(pairs_, LVM_SETCOLUMNWIDTH, c, MAKELPARAM(w, 0));
    }
    pairsWidth += w;
  }
  right = std::max(right, left + pairsWidth);

  // The notes beneath the results, then the helper, as wide as the groups; room for two
  // lines of notes is kept, so that a note coming and going does not make the window jump.
  // "Diagramme" at the bottom left, "Schließen" at the bottom right.
  const SIZE button{Scaled(75), Scaled(23)};
  client_.cx = std::max<LONG>(client_.cx, std::max(right + inset + margin,
                                                   static_cast<int>(button.cx) * 2 + 3 * margin));
  const int notesTop = resultsBottom + Scaled(6);
  const int notesWidth = client_.cx - 2 * margin;
  const int line = static_cast<int>(MetricsOf(window_, font_).tmHeight);
  const auto notesHeightOf = [&](HWND notes, int within, int least) {
    return std::max(least, static_cast<int>(Extent(window_, font_, TextOf(notes),
                                                   DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX,
                                                   within)
                                                .cy));
  };
  const int notesHeight = notesHeightOf(notes_, notesWidth, 2 * line);
  Place(notes_, margin, notesTop, notesWidth, notesHeight);

  const int linkageTop = notesTop + notesHeight + gap;
  y = linkageTop + groupHead;
  for (std::size_t i = 0; i < holeInputs_.size(); ++i) {
    const int textTop = y + (editHeight - textHeight_) / 2;
    Place(holeCaptions_[i], left, textTop, holeCaptionWidth, textHeight_);
    Place(holeInputs_[i], holeLeft, y, holeWidth, editHeight);
    Place(holeSuffixes_[i], holeLeft + holeWidth + gap, textTop, width(holeSuffixes_[i], font_),
          textHeight_);
    y += inputPitch;
  }
  y += Scaled(2);
  const int innerWidth = client_.cx - 2 * (margin + inset);
  ShowIf(pairs_, linkage_.active);
  if (linkage_.active) {
    // Room for the header and kVisiblePairs rows: the header's height as it lays itself
    // out, a row's as the list draws it.
    RECT headerArea{0, 0, innerWidth, 1000};
    WINDOWPOS headerPlace{};
    HDLAYOUT headerLayout{&headerArea, &headerPlace};
    const auto header = reinterpret_cast<HWND>(SendMessageW(pairs_, LVM_GETHEADER, 0, 0));
    if (header != nullptr)
      SendMessageW(header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&headerLayout));
    RECT item{LVIR_BOUNDS, 0, 0, 0};
    const int pairHeight = linkage_.rows.empty() ||
                                  !SendMessageW(pairs_, LVM_GETITEMRECT, 0,
                                                reinterpret_cast<LPARAM>(&item))
                              ? line + Scaled(4)
                              : static_cast<int>(item.bottom - item.top);
    const int pairsHeight = headerPlace.cy + kVisiblePairs * pairHeight + 4;
    Place(pairs_, left, y, innerWidth, pairsHeight);
    y += pairsHeight + gap;
  }
  const bool linkageNoted = GetWindowTextLengthW(linkageNotes_) > 0;
  ShowIf(linkageNotes_, linkageNoted);
  if (linkageNoted) {
    const int h = notesHeightOf(linkageNotes_, innerWidth, line);
    Place(linkageNotes_, left, y, innerWidth, h);
    y += h + gap;
  }
  const int linkageBottom = y + Scaled(4);
  Place(linkageGroup_, margin, linkageTop, client_.cx - 2 * margin, linkageBottom - linkageTop);

  client_.cy = std::max<LONG>(client_.cy, linkageBottom + gap + button.cy + margin);
  Place(inputsGroup_, margin, margin, client_.cx - 2 * margin, inputsBottom - margin);
  Place(resultsGroup_, margin, resultsTop, client_.cx - 2 * margin, resultsBottom - resultsTop);
  const int buttonTop = client_.cy - margin - button.cy;
  Place(chartsToggle_, margin, buttonTop, button.cx, button.cy);
  Place(close_, client_.cx - margin - button.cx, buttonTop, button.cx, button.cy);

  // The charts in a column of their own right of the panel, while shown.
  SIZE whole = client_;
  if (chartsShown_) {
    const int chartWidth = static_cast<int>(kChartWidth);
    const int chartHeight = static_cast<int>(kChartHeight);
    for (std::size_t i = 0; i < charts_.size(); ++i) {
      Place(charts_[i], client_.cx, margin + static_cast<int>(i) * (chartHeight + gap), chartWidth,
            chartHeight);
    }
    whole.cx = client_.cx + chartWidth + margin;
    whole.cy = std::max<LONG>(client_.cy, 2 * margin + 2 * chartHeight + gap);
  }

  RECT inner{};
  GetClientRect(window_, &inner);
  if (inner.right != whole.cx || inner.bottom != whole.cy) {
    RECT outer{0, 0, whole.cx, whole.cy};
    AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void ServoWindow::PlaceBeside() {
  // Right of the owner if the screen has room, else left of it; with room on neither side it
  // stays where the system put it.
  RECT owner{};
  RECT own{};
  GetWindowRect(owner_, &owner);
  GetWindowRect(window_, &own);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(owner_, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& work = monitor.rcWork;
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  const int gap = Scaled(8);
  int x = owner.right + gap;
  if (x + width > work.right) x = owner.left - gap - width;
  if (x < work.left) return;
  const int y = std::clamp<int>(owner.top, work.top,
                                std::max<int>(work.top, work.bottom - height));
  SetWindowPos(window_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ServoWindow::Open() {
  if (!placed_) {
    PlaceBeside();
    placed_ = true;
  }
  // Hidden, the window heard of no change of the main window's fields (TKelvamor::Rechnen
  // paints no stale panel): the panel of the last one is painted before the window shows.
  const bool stale = presenter_.View().servoPanelStale;
  const ServoPanelView& panel = presenter_.ShowServoPanel(true).servoPanel;
  if (stale) Paint(panel);
  if (chartsStale_) {
    chartsStale_ = false;
    ComputeCharts();
  }
  if (!IsWindowVisible(window_)) {
    ShowWindow(window_, SW_SHOW);  // activates it: WM_ACTIVATE gives the focus
    UpdateWindow(window_);
  } else {
    SetActiveWindow(window_);
  }
}

void ServoWindow::Close() {
  if (!IsWindowVisible(window_)) return;
  const bool active = GetActiveWindow() == window_;
  HWND focus = GetFocus();
  if (focus != nullptr && IsChild(window_, focus)) focus_ = focus;
  ShowWindow(window_, SW_HIDE);
  if (active && IsWindowEnabled(owner_)) SetActiveWindow(owner_);
  // Out of sight, a keystroke in the main window leaves the servo check out.
  presenter_.ShowServoPanel(false);
}

void ServoWindow::OnInputChanged() {
  ServoSettings settings = settings_;
  for (const ServoInputFacts& facts : kServoInputFacts) {
    settings.text(facts.input) = Utf8(TextOf(Input(facts.input)));
  }
  settings.armHoles = Utf8(TextOf(HoleInput(HoleSide::kArm)));
  settings.hornHoles = Utf8(TextOf(HoleInput(HoleSide::kHorn)));
  const auto item = SendMessageW(unit_, CB_GETCURSEL, 0, 0);
  if (item >= 0 && static_cast<std::size_t>(item) < unitNames_.size()) {
    if (const std::optional<MomentUnit> unit =
            ParseMomentUnit(unitNames_[static_cast<std::size_t>(item)])) {
      settings.unit = *unit;
    }
  }
  // Wine's edit control sends a second EN_CHANGE after an undo, with nothing changed.
  if (settings == settings_) return;
  settings_ = settings;
  Paint(presenter_.ServoChanged(settings_).servoPanel);
}

LRESULT CALLBACK ServoWindow::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<ServoWindow*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_ = window;
  }
  ServoWindow* self = ObjectOf(window);
  if (self == nullptr) return DefWindowProcW(window, message, w, l);
  // Nothing may leave a window procedure: what ends a handler (only too little memory can)
  // is reported here, and the message counts as handled.
  try {
    return self->OnMessage(message, w, l);
  } catch (const std::exception& fault) {
    ReportFault(window, fault);
  } catch (...) {
    ReportFault(window, Exception("Unbekannte Exception"));
  }
  return 0;
}

const std::wstring* ServoWindow::PlaceholderOf(int id) const {
  if (id >= kInputId && id < kInputId + static_cast<int>(kServoInputCount)) {
    return &placeholders_[static_cast<std::size_t>(id - kInputId)];
  }
  if (id >= kHoleInputId && id < kHoleInputId + static_cast<int>(holeInputs_.size())) {
    return &holePlaceholders_[static_cast<std::size_t>(id - kHoleInputId)];
  }
  return nullptr;
}

LRESULT CALLBACK ServoWindow::ChartProc(HWND chart, UINT message, WPARAM w, LPARAM l) {
  if (message != WM_PAINT) return DefWindowProcW(chart, message, w, l);
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(chart, &paint);
  RECT box{};
  GetClientRect(chart, &box);
  // Drawn in a bitmap first, so that a change does not flicker.
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, box.right, box.bottom);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  FillRect(memory, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const ServoWindow* self = ObjectOf(GetParent(chart));
  const int i = GetDlgCtrlID(chart) - kChartId;
  if (self != nullptr && i >= 0 && i < static_cast<int>(self->charts_.size())) {
    for (const ChartShape& shape : self->chartShapes_[static_cast<std::size_t>(i)]) {
      PaintChartShape(memory, shape, self->font_, self->boldFont_);
    }
  }
  BitBlt(dc, 0, 0, box.right, box.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  EndPaint(chart, &paint);
  return 0;
}

LRESULT ServoWindow::OnPairsDraw(NMLVCUSTOMDRAW& draw) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      // A cell with a tone on its colours and in bold, as the servo panel's verdicts.
      const auto row = static_cast<std::size_t>(draw.nmcd.dwItemSpec);
      const auto column = static_cast<std::size_t>(draw.iSubItem);
      const Tone tone = row < linkage_.rows.size() && column < kLinkageColumnCount
                            ? linkage_.rows[row].cells[column].tone
                            : Tone::kNone;
      if (tone == Tone::kNone) {
        draw.clrText = GetSysColor(COLOR_WINDOWTEXT);
        draw.clrTextBk = GetSysColor(COLOR_WINDOW);
        SelectObject(draw.nmcd.hdc, listFont_);
      } else {
        draw.clrText = ColourRef(ColoursOf(tone).text);
        draw.clrTextBk = ColourRef(ColoursOf(tone).ground);
        SelectObject(draw.nmcd.hdc, listBoldFont_);
      }
      return CDRF_NEWFONT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}

LRESULT CALLBACK ServoWindow::InputProc(HWND input, UINT message, WPARAM w, LPARAM l) {
  const LRESULT result = CallWindowProcW(g_editProc, input, message, w, l);
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(input, nullptr, TRUE);
      break;
    case WM_PAINT: {
      // What an empty input stands for ("wie Ausschlag"), in grey, while it has no focus.
      ServoWindow* self = ObjectOf(GetParent(input));
      if (self == nullptr) break;
      const std::wstring* shown = self->PlaceholderOf(GetDlgCtrlID(input));
      if (shown == nullptr) break;
      const std::wstring& placeholder = *shown;
      const bool right = GetDlgCtrlID(input) < kHoleInputId;
      if (placeholder.empty() || GetFocus() == input || GetWindowTextLengthW(input) > 0) break;
      RECT box{};
      SendMessageW(input, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&box));
      HDC dc = GetDC(input);
      const HGDIOBJ previous = SelectObject(dc, self->font_);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
      DrawTextW(dc, placeholder.c_str(), static_cast<int>(placeholder.size()), &box,
                (right ? DT_RIGHT : DT_LEFT) | DT_SINGLELINE | DT_NOPREFIX);
      SelectObject(dc, previous);
      ReleaseDC(input, dc);
      break;
    }
    default:
      break;
  }
  return result;
}

LRESULT ServoWindow::OnMessage(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(w);
      const int code = HIWORD(w);
      if (id == IDCANCEL) {  // Escape (the dialog keys) or "Schließen"
        Close();
        return 0;
      }
      if (id == IDOK) {  // Return: on "Schließen" it closes, in an input it does nothing
        if (reinterpret_cast<HWND>(l) == close_) Close();
        return 0;
      }
      if (id == kChartsToggleId && code == BN_CLICKED) {
        ShowCharts(SendMessageW(chartsToggle_, BM_GETCHECK, 0, 0) == BST_CHECKED);
        return 0;
      }
      if (!wired_) return 0;
      if ((id >= kInputId && id < kInputId + static_cast<int>(kServoInputCount) &&
           code == EN_CHANGE) ||
          (id >= kHoleInputId && id < kHoleInputId + static_cast<int>(holeInputs_.size()) &&
           code == EN_CHANGE) ||
          (id == kUnitId && code == CBN_SELCHANGE)) {
        OnInputChanged();
      }
      return 0;
    }
    case WM_NEXTDLGCTL: {
      // What the dialog keys send for an access key, as the dialog manager's own windows
      // handle it: the control named (lParam set) or the next or previous one in tab order,
      // an input with its whole text selected.
      HWND to = LOWORD(l) != 0 ? reinterpret_cast<HWND>(w)
                               : GetNextDlgTabItem(window_, GetFocus(), w != 0);
      if (to == nullptr) return 0;
      if (SendMessageW(to, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
        SendMessageW(to, EM_SETSEL, 0, -1);
      }
      SetFocus(to);
      return 0;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(l);
      if (header->hwndFrom == pairs_ && header->code == NM_CUSTOMDRAW) {
        return OnPairsDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(l));
      }
      break;
    }
    case WM_CTLCOLOREDIT: {
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(l));
      const int i = id - kInputId;
      const int hole = id - kHoleInputId;
      const bool marked = (i >= 0 && i < static_cast<int>(kServoInputCount) &&
                           marked_[static_cast<std::size_t>(i)]) ||
                          (hole >= 0 && hole < static_cast<int>(holeMarked_.size()) &&
                           holeMarked_[static_cast<std::size_t>(hole)]);
      if (!marked) break;
      SetBkColor(reinterpret_cast<HDC>(w), ColourRef(kMarkedInputGround));
      return reinterpret_cast<LRESULT>(markedBrush_);
    }
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(w);
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(l));
      const int row = id - kVerdictId;
      if (row >= 0 && row < static_cast<int>(kServoValueCount) &&
          tones_[static_cast<std::size_t>(row)] != Tone::kNone) {
        // A verdict fills its rectangle with its tone's ground, then draws its word.
        const ToneColours colours = ColoursOf(tones_[static_cast<std::size_t>(row)]);
        SetTextColor(dc, ColourRef(colours.text));
        SetBkColor(dc, ColourRef(colours.ground));
        SetDCBrushColor(dc, ColourRef(colours.ground));
        return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
      }
      if (id == kNotesId || id == kLinkageNotesId) {  // in the red of what fails, as in Qt
        SetTextColor(dc, ColourRef(ColoursOf(Tone::kBad).text));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      }
      break;
    }
    case WM_ACTIVATE:
      if (LOWORD(w) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) focus_ = focus;
      } else if (!IsIconic(window_)) {
        // Back to the control that had the focus; the first time, the rated torque.
        HWND to = focus_ != nullptr && IsWindow(focus_) ? focus_ : Input(ServoInput::kTorque);
        SetFocus(to);
      }
      return 0;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_NCDESTROY: {
      HWND window = window_;
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      window_ = nullptr;
      return DefWindowProcW(window, message, w, l);
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, w, l);
}

}  // namespace kelvamor::win
