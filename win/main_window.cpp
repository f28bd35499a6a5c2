// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/main_window.h"

#include <windowsx.h>

#include <algorithm>
#include <string>
#include <utility>

#include "calc/faults.h"
#include "frontend/fields.h"
#include "frontend/window_words.h"
#include "win/diagram_gdi.h"
#include "win/frame.h"
#include "win/resources.h"
#include "win/text.h"

namespace kelvamor::win {
namespace {

constexpr wchar_t kFrameClass[] = L"TKelvamor";
constexpr wchar_t kClientClass[] = L"TKelvamorClient";

// Control ids: labels from 100 in layout order, fields from 200 in Feld order.
constexpr int kLabelId = 100;
constexpr int kFieldId = 200;

// The command of F2 and of the context menu's item: opens the companion.
constexpr int kServoCommand = 500;

// One scroll step of the arrows, in pixels.
constexpr int kScrollLine = 8;

std::wstring SystemErrorText(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring out = n != 0 ? std::wstring(text, n) : L"Fehler " + std::to_wstring(code);
  LocalFree(text);
  while (!out.empty() && (out.back() == L'\n' || out.back() == L'\r' || out.back() == L'.')) {
    out.pop_back();
  }
  return out;
}

// A start-up fault: the system could not make a window.
[[noreturn]] void RaiseCreationFault(std::wstring_view what) {
  throw Exception(Utf8(std::wstring(what) + L": " + SystemErrorText(GetLastError())));
}

// Kelvamor's icon at `size` pixels square, drawn by the system from the 32 x 32 picture; the
// system's application icon in a program built without the resource.
HICON ProgramIcon(HINSTANCE instance, int size) {
  if (HANDLE icon = LoadImageW(instance, MAKEINTRESOURCEW(KELVAMOR_ICON), IMAGE_ICON, size, size,
                               LR_DEFAULTCOLOR)) {
    return static_cast<HICON>(icon);
  }
  return LoadIconW(nullptr, IDI_APPLICATION);
}

void RegisterClasses(HINSTANCE instance, WNDPROC frameProc, WNDPROC clientProc, HBRUSH silver) {
  WNDCLASSEXW frame{};
  frame.cbSize = sizeof frame;
  if (!GetClassInfoExW(instance, kFrameClass, &frame)) {
    frame = WNDCLASSEXW{};
    frame.cbSize = sizeof frame;
    frame.lpfnWndProc = frameProc;
    frame.hInstance = instance;
    frame.hIcon = ProgramIcon(instance, GetSystemMetrics(SM_CXICON));
    frame.hIconSm = ProgramIcon(instance, GetSystemMetrics(SM_CXSMICON));
    frame.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    frame.hbrBackground = silver;
    frame.lpszClassName = kFrameClass;
    if (RegisterClassExW(&frame) == 0) RaiseCreationFault(L"Fensterklasse TKelvamor");
  }
  WNDCLASSEXW client{};
  client.cbSize = sizeof client;
  if (!GetClassInfoExW(instance, kClientClass, &client)) {
    client = WNDCLASSEXW{};
    client.cbSize = sizeof client;
    client.lpfnWndProc = clientProc;
    client.hInstance = instance;
    client.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    client.hbrBackground = nullptr;  // painted in WM_PAINT: the picture and silver around it
    client.lpszClassName = kClientClass;
    if (RegisterClassExW(&client) == 0) RaiseCreationFault(L"Fensterklasse TKelvamorClient");
  }
}

// The size of `text` drawn in `font` on one line with tabs expanded.
SIZE TextSize(HWND window, HFONT font, const std::wstring& text) {
  HDC dc = GetDC(window);
  const HGDIOBJ previous = SelectObject(dc, font);
  RECT box{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
            DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_LEFT | DT_TOP);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  if (text.empty()) box.bottom = metrics.tmHeight;
  // A bold face the system makes from a regular bitmap font ("MS Sans Serif" bold) draws
  // each character one pixel wider than it advances: the label takes that pixel too, or
  // the last character would be cut.
  if (!text.empty()) box.right += metrics.tmOverhang;
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return {box.right - box.left, box.bottom - box.top};
}

COLORREF BackgroundOf(LabelBackground background) {
  switch (background) {
    case LabelBackground::kButtonFace:
      return GetSysColor(COLOR_BTNFACE);
    case LabelBackground::kLight3D:
      return GetSysColor(COLOR_3DLIGHT);
    case LabelBackground::kWindow:
      break;
  }
  return ColourRef(kWindowColour);
}

// Where the window routes messages to its object: the frame's and the client's user data.
TKelvamor* ObjectOf(HWND window) {
  return reinterpret_cast<TKelvamor*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Nothing may leave a window procedure: whatever ends the handling of a message is reported
// here, at its boundary, and the message counts as handled.
template <typename Handle>
LRESULT Guarded(HWND window, Handle handle) {
  try {
    return handle();
  } catch (const std::exception& fault) {
    ReportFault(window, fault);
  } catch (...) {
    ReportFault(window, Exception("Unbekannte Exception"));
  }
  return 0;
}

}  // namespace

TKelvamor::TKelvamor(HINSTANCE instance, CalcState& state, bool endsProgram)
    : instance_(instance),
      presenter_(state, {.appTitle = Utf8(AppTitle()), .companionHint = {}}),
      endsProgram_(endsProgram) {
  // No companion yet: a keystroke leaves the servo check out until one opens.
  presenter_.ShowServoPanel(false);
  silver_ = CreateSolidBrush(ColourRef(kWindowColour));
  marked_brush_ = CreateSolidBrush(ColourRef(kMarkedInputGround));
  RegisterClasses(instance_, &WindowProc<&TKelvamor::frame_, &TKelvamor::OnFrameMessage>,
                  &WindowProc<&TKelvamor::client_, &TKelvamor::OnClientMessage>, silver_);
  CreateFonts();

  // The client area of the stored outer size 411 x 274: the stored size was made for a
  // 4-pixel frame and a 19-pixel caption bar; today's frames are wider, so the outer size
  // follows from the client area, which the layout needs.
  constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  RECT outer{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
  frame_ = CreateWindowExW(0, kFrameClass, Wide(kWindowTitle).c_str(), kStyle, kWindowLeft,
                           kWindowTop, outer.right - outer.left, outer.bottom - outer.top,
                           nullptr, nullptr, instance_, this);
  if (frame_ == nullptr) RaiseCreationFault(L"Fenster TKelvamor");

  // The picture keeps its size; the controls grow with the text height.
  extent_ = {std::max(kDiagramWidth, Scaled(kLayoutWidth)),
             std::max(kDiagramHeight, Scaled(kLayoutHeight))};
  client_ = CreateWindowExW(WS_EX_CONTROLPARENT, kClientClass, L"",
                            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, extent_.cx,
                            extent_.cy, frame_, nullptr, instance_, this);
  if (client_ == nullptr) RaiseCreationFault(L"Fenster TKelvamor");
  HDC dc = GetDC(client_);
  diagram_ = CreateDiagramBitmap(dc);
  ReleaseDC(client_, dc);

  // Creation order is paint order: the picture (the client's own paint) first, every label
  // over it, the fields on top.
  CreateLabels();
  CreateFields();
  // The fields' texts are in place: from now on a change recalculates.
  wired_ = true;
  for (std::size_t i = 0; i < kFeldCount; ++i) readTexts_[i] = TextOf(fields_[i]);
  UpdateScrollBars();
}

TKelvamor::~TKelvamor() {
  if (frame_ != nullptr && IsWindow(frame_)) {
    endsProgram_ = false;
    DestroyWindow(frame_);
  }
  if (font_ != nullptr) DeleteObject(font_);
  if (boldFont_ != nullptr) DeleteObject(boldFont_);
  if (diagram_ != nullptr) DeleteObject(diagram_);
  if (silver_ != nullptr) DeleteObject(silver_);
  if (marked_brush_ != nullptr) DeleteObject(marked_brush_);
}

void TKelvamor::CreateFonts() {
  // "MS Sans Serif" 8 pt: 11 pixels high at 96 dpi, converted to the screen's resolution.
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  const int height = -MulDiv(kWindowFontPixels, dpi, 96);
  const std::wstring family = Wide(kWindowFontFamily);
  const auto make = [&](int weight) {
    return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, family.c_str());
  };
  font_ = make(FW_NORMAL);
  boldFont_ = make(FW_BOLD);
  if (font_ == nullptr || boldFont_ == nullptr) {
    ReleaseDC(nullptr, screen);
    RaiseCreationFault(L"Schrift MS Sans Serif");
  }
  // The height of "0" in the window font: where it is not 13, the layout scales by it.
  const HGDIOBJ previous = SelectObject(screen, font_);
  SIZE zero{};
  GetTextExtentPoint32W(screen, L"0", 1, &zero);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  if (zero.cy > 0) textHeight_ = zero.cy;
}

void TKelvamor::CreateLabels() {
  for (std::size_t i = 0; i < kLabels.size(); ++i) {
    const LabelLayout& entry = kLabels[i];
    HWND label = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP,
                                 Scaled(entry.left), Scaled(entry.top), 0, 0, client_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLabelId + i)),
                                 instance_, nullptr);
    if (label == nullptr) RaiseCreationFault(L"Label");
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(entry.bold ? boldFont_ : font_), FALSE);
    labels_[i] = label;
    SetCaption(label, Wide(LabelCaption(entry)));
  }
}

void TKelvamor::CreateFields() {
  // Each field gets its text as it is made, before EN_CHANGE is wired to the handler.
  const int height = textHeight_ + 8;  // the text height and 8 border pixels: 21
  for (const FieldPlace& place : kFieldPlaces) {
    const FieldFacts& facts = FactsOf(place.feld);
    HWND field = CreateWindowExW(
        WS_EX_CLIENTEDGE, L"EDIT", Wide(facts.openingText).c_str(),
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, Scaled(place.left),
        Scaled(place.top), Scaled(place.width), height, client_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFieldId + static_cast<int>(place.feld))),
        instance_, nullptr);
    if (field == nullptr) RaiseCreationFault(Wide(facts.component));
    SendMessageW(field, WM_SETFONT, reinterpret_cast<WPARAM>(boldFont_), FALSE);
    SendMessageW(field, EM_LIMITTEXT, 0, 0);  // no limit of the window's own
    fields_[static_cast<std::size_t>(place.feld)] = field;
  }
  // Tab order is Feld order, TVm first: the dialog manager follows the order of the
  // siblings, so the fields are put in it.
  HWND after = HWND_TOP;
  for (HWND field : fields_) {
    SetWindowPos(field, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = field;
  }
}

HWND TKelvamor::Label(std::string_view name) const {
  for (std::size_t i = 0; i < kLabels.size(); ++i) {
    if (kLabels[i].name == name) return labels_[i];
  }
  return nullptr;
}

void TKelvamor::SetCaption(HWND label, const std::wstring& caption) {
  // The same caption changes nothing: no repaint, no new size.
  if (TextOf(label) == caption) return;
  SetWindowTextW(label, caption.c_str());
  // The label takes the size of its text; its left edge stays. What a shrinking label gives
  // up is repainted by the client: the picture or silver again.
  const HFONT font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
  const SIZE size = TextSize(label, font, caption);
  SetWindowPos(label, nullptr, 0, 0, size.cx, size.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TKelvamor::Show(ShowMode mode) {
  switch (mode) {
    case ShowMode::kMaximized:
      ShowWindow(frame_, SW_SHOWMAXIMIZED);
      break;
    case ShowMode::kMinimizedNoActivate:
      ShowWindow(frame_, SW_SHOWMINNOACTIVE);  // restored, it shows as laid out
      break;
    case ShowMode::kNormal:
      ShowWindow(frame_, SW_SHOWNORMAL);
      break;
  }
  UpdateWindow(frame_);
}

void TKelvamor::OnFieldChanged() {
  try {
    Rechnen();
  } catch (const std::exception& fault) {  // too little memory
    ReportFault(frame_, fault);
  }
}

void TKelvamor::Rechnen() {
  // Fresh from the fields on every change, in Feld order: TVm, TTF, TTK, TBK, Teta, TCa,
  // TSH, TRH.
  std::array<std::string, kFeldCount> typed;
  for (std::size_t i = 0; i < kFeldCount; ++i) {
    readTexts_[i] = TextOf(fields_[i]);
    typed[i] = Utf8(readTexts_[i]);
  }
  const WindowView& view = presenter_.FieldsChanged(typed);
  if (recalculated_) recalculated_(presenter_.LastTexts(), presenter_.LastOutcome());
  // Marked before the box, so that it finds the marks in place.
  PaintMarks(view);
  // Before the box, as the marks; a hidden companion's panel is stale, and the companion
  // paints it anew when it opens.
  if (servo_ != nullptr && !view.servoPanelStale) servo_->Paint(view.servoPanel);
  if (view.fault) {
    ReportFault(frame_, *view.fault);
    return;
  }
  SetCaption(Label("Lab_MR"), Wide(view.hinge.caption));
  SetCaption(Label("Lab_SR"), Wide(view.servo.caption));
}

void TKelvamor::OpenServoWindow() {
  if (servo_ == nullptr) {
    // It opens with the panel of the last recalculation; Rechnen hands it each new one.
    servo_ = std::make_unique<ServoWindow>(instance_, frame_, presenter_, font_, boldFont_,
                                           textHeight_);
  }
  servo_->Open();
}

void TKelvamor::PaintMarks(const WindowView& view) {
  for (std::size_t i = 0; i < kFeldCount; ++i) {
    if (marked_[i] == view.fields[i].marked) continue;
    marked_[i] = view.fields[i].marked;
    InvalidateRect(fields_[i], nullptr, TRUE);
  }
}

void TKelvamor::UpdateScrollBars() {
  if (scrolling_) return;  // showing or hiding a bar resizes the client area: one pass
  scrolling_ = true;
  for (int pass = 0; pass < 3; ++pass) {
    RECT before{};
    GetClientRect(frame_, &before);
    for (const int bar : {SB_HORZ, SB_VERT}) {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_RANGE | SIF_PAGE;
      info.nMin = 0;
      info.nMax = (bar == SB_HORZ ? extent_.cx : extent_.cy) - 1;
      info.nPage = static_cast<UINT>(bar == SB_HORZ ? before.right : before.bottom);
      SetScrollInfo(frame_, bar, &info, TRUE);
    }
    RECT after{};
    GetClientRect(frame_, &after);
    if (after.right == before.right && after.bottom == before.bottom) break;
  }
  scrolling_ = false;
  const int x = GetScrollPos(frame_, SB_HORZ);
  const int y = GetScrollPos(frame_, SB_VERT);
  SetWindowPos(client_, nullptr, -x, -y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TKelvamor::Scroll(int bar, WORD request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(frame_, bar, &info);
  int pos = info.nPos;
  switch (request) {
    case SB_LINELEFT: pos -= kScrollLine; break;
    case SB_LINERIGHT: pos += kScrollLine; break;
    case SB_PAGELEFT: pos -= static_cast<int>(info.nPage); break;
    case SB_PAGERIGHT: pos += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = info.nTrackPos; break;
    case SB_LEFT: pos = info.nMin; break;
    case SB_RIGHT: pos = info.nMax; break;
    default: return;
  }
  info.fMask = SIF_POS;
  info.nPos = pos;
  SetScrollInfo(frame_, bar, &info, TRUE);  // the system keeps it within the range
  UpdateScrollBars();
}

template <HWND TKelvamor::*Handle, LRESULT (TKelvamor::*Handler)(UINT, WPARAM, LPARAM)>
LRESULT CALLBACK TKelvamor::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TKelvamor*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->*Handle = window;
  }
  TKelvamor* self = ObjectOf(window);
  if (self == nullptr) return DefWindowProcW(window, message, w, l);
  return Guarded(window, [&] { return (self->*Handler)(message, w, l); });
}

LRESULT TKelvamor::OnFrameMessage(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_SIZE:
      UpdateScrollBars();
      return 0;
    case WM_HSCROLL:
      Scroll(SB_HORZ, LOWORD(w));
      return 0;
    case WM_VSCROLL:
      Scroll(SB_VERT, LOWORD(w));
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(w) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(frame_, focus)) focus_ = focus;
      } else if (!IsIconic(frame_)) {
        // Back to the control that had the focus; the first time, the first field in tab
        // order, its whole text selected so that typing replaces the value.
        if (focus_ != nullptr && IsWindow(focus_)) {
          SetFocus(focus_);
        } else {
          HWND first = Field(Feld::TVm);
          SetFocus(first);
          SendMessageW(first, EM_SETSEL, 0, -1);
        }
      }
      return 0;
    case WM_COMMAND:
      if (LOWORD(w) != kServoCommand) break;
      OpenServoWindow();
      return 0;
    case WM_DESTROY:
      if (endsProgram_) PostQuitMessage(0);  // the main window: closing it ends the program
      return 0;
    case WM_NCDESTROY: {
      HWND window = frame_;
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      frame_ = nullptr;
      return DefWindowProcW(window, message, w, l);
    }
    default:
      break;
  }
  return DefWindowProcW(frame_, message, w, l);
}

LRESULT TKelvamor::OnClientMessage(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(w);
      if (id < kFieldId || id >= kFieldId + static_cast<int>(kFeldCount)) break;
      const auto field = static_cast<std::size_t>(id - kFieldId);
      if (HIWORD(w) == EN_UPDATE) {
        updated_[field] = true;
        return 0;
      }
      if (HIWORD(w) == EN_CHANGE) {
        // Every change of a field's text is announced by EN_UPDATE before its EN_CHANGE.
        // Wine's edit control sends a second EN_CHANGE after an undo, with nothing changed
        // and no EN_UPDATE: that one is no change, and recalculating again would show a
        // fault's box twice.
        const bool announced = std::exchange(updated_[field], false);
        if (!announced && TextOf(fields_[field]) == readTexts_[field]) return 0;
        if (wired_) OnFieldChanged();  // none while the fields are being made
        return 0;
      }
      break;
    }
    case WM_CONTEXTMENU: {
      // A right click on the drawing or a label (the labels let the mouse through to the
      // client); a field shows its own edit menu. One item, with its key.
      POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
      if (l == -1) {  // from the keyboard: at the top left of the client
        at = {0, 0};
        ClientToScreen(client_, &at);
      }
      HMENU menu = CreatePopupMenu();
      if (menu == nullptr) return 0;
      const std::wstring item = Wide(presenter_.View().servoPanel.title) + L" \u2026\tF2";
      AppendMenuW(menu, MF_STRING, kServoCommand, item.c_str());
      const BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                         at.x, at.y, 0, frame_, nullptr);
      DestroyMenu(menu);
      if (chosen == kServoCommand) OpenServoWindow();
      return 0;
    }
    case WM_CTLCOLOREDIT: {
      // A field whose text is not a number as a whole: its text on pale red.
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(l));
      const int field = id - kFieldId;
      if (field < 0 || field >= static_cast<int>(kFeldCount) ||
          !marked_[static_cast<std::size_t>(field)]) {
        break;
      }
      HDC dc = reinterpret_cast<HDC>(w);
      SetBkColor(dc, ColourRef(kMarkedInputGround));
      return reinterpret_cast<LRESULT>(marked_brush_);
    }
    case WM_CTLCOLORSTATIC: {
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(l));
      if (id < kLabelId || id >= kLabelId + static_cast<int>(kLabels.size())) break;
      // A label fills its whole rectangle with its background, then draws its text.
      const LabelLayout& entry = kLabels[static_cast<std::size_t>(id - kLabelId)];
      HDC dc = reinterpret_cast<HDC>(w);
      SetTextColor(dc, entry.text ? ColourRef(*entry.text) : GetSysColor(COLOR_WINDOWTEXT));
      const COLORREF background = BackgroundOf(entry.background);
      SetBkColor(dc, background);
      SetDCBrushColor(dc, background);
      return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
    }
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(client_, &paint);
      HDC memory = CreateCompatibleDC(dc);
      const HGDIOBJ previous = SelectObject(memory, diagram_);
      BitBlt(dc, 0, 0, kDiagramWidth, kDiagramHeight, memory, 0, 0, SRCCOPY);
      SelectObject(memory, previous);
      DeleteDC(memory);
      // Silver right of and below the picture.
      RECT all{};
      GetClientRect(client_, &all);
      const RECT right{kDiagramWidth, 0, all.right, all.bottom};
      const RECT below{0, kDiagramHeight, kDiagramWidth, all.bottom};
      FillRect(dc, &right, silver_);
      FillRect(dc, &below, silver_);
      EndPaint(client_, &paint);
      return 0;
    }
    case WM_NCDESTROY:
      SetWindowLongPtrW(client_, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcW(client_, message, w, l);
}

bool TranslateWindowKeys(HWND main, MSG& message) {
  if (message.hwnd == nullptr || !IsWindow(main)) return false;
  HWND root = GetAncestor(message.hwnd, GA_ROOT);
  if (root != main && GetWindow(root, GW_OWNER) != main) return false;
  if (message.message == WM_KEYDOWN && message.wParam == VK_F2 &&
      (GetKeyState(VK_SHIFT) & 0x8000) == 0 && (GetKeyState(VK_CONTROL) & 0x8000) == 0 &&
      (GetKeyState(VK_MENU) & 0x8000) == 0) {
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(kServoCommand, 1), 0);  // as an accelerator
    return true;
  }
  return IsDialogMessageW(root, &message) != FALSE;
}

std::unique_ptr<TKelvamor> CreateKelvamor(HINSTANCE instance, CalcState& state) {
  return std::make_unique<TKelvamor>(instance, state);
}

}  // namespace kelvamor::win
