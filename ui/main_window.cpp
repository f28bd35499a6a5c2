// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPalette>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "frontend/fields.h"
#include "frontend/window_layout.h"
#include "frontend/window_words.h"
#include "ui/diagram.h"
#include "ui/field_edit.h"
#include "ui/servo_dialog.h"
#include "ui/tone_colours.h"

namespace kelvamor {
namespace {

// The labels' and fields' places, captions and colours are the layout table of
// frontend/window_layout.h; here are only what Qt adds to them: the member each control fills,
// and the palette role of each label background.
QPalette::ColorRole RoleOf(LabelBackground background) {
  switch (background) {
    case LabelBackground::kWindow:
      return QPalette::Window;
    case LabelBackground::kButtonFace:
      return QPalette::Button;
    case LabelBackground::kLight3D:
      return QPalette::Midlight;
  }
  return QPalette::Window;
}

struct LabelMember {
  std::string_view name;
  CaptionLabel* TKelvamor::*member;
};

const LabelMember kLabelMembers[] = {
    {"Lab_MR", &TKelvamor::Lab_MR}, {"Label1", &TKelvamor::Label1}, {"Label3", &TKelvamor::Label3},
    {"Label4", &TKelvamor::Label4}, {"Label5", &TKelvamor::Label5}, {"Label6", &TKelvamor::Label6},
    {"Label7", &TKelvamor::Label7}, {"Label2", &TKelvamor::Label2}, {"Lab_SR", &TKelvamor::Lab_SR},
};

CaptionLabel* TKelvamor::*LabelMemberOf(std::string_view name) {
  for (const LabelMember& m : kLabelMembers) {
    if (m.name == name) return m.member;
  }
  Q_ASSERT_X(false, "LabelMemberOf", "a label of the layout without a member");
  return nullptr;
}

// The field members, keyed by Feld.
QLineEdit* TKelvamor::*FieldMemberOf(Feld feld) {
  switch (feld) {
    case Feld::TVm:
      return &TKelvamor::TVm;
    case Feld::TTF:
      return &TKelvamor::TTF;
    case Feld::TTK:
      return &TKelvamor::TTK;
    case Feld::TBK:
      return &TKelvamor::TBK;
    case Feld::Teta:
      return &TKelvamor::Teta;
    case Feld::TCa:
      return &TKelvamor::TCa;
    case Feld::TSH:
      return &TKelvamor::TSH;
    case Feld::TRH:
      return &TKelvamor::TRH;
  }
  return nullptr;
}

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont Bold(QFont font) {
  font.setBold(true);
  return font;
}

// The background of a field whose text is not a number as a whole; every other field keeps
// the window's white.
const QColor kNotANumber = ToQt(kMarkedInputGround);

// Places `dialog` beside `window` on its screen, right of it if there is room, else left
// of it; with room on neither side it stays where Qt puts it, centred over the window.
// Until the window manager has framed the dialog its frame is unknown; it gets the
// window's, and the place is given as that of its client area: a window manager keeps a
// client area where it was asked to be (static gravity), while a place that includes the
// frame is one Qt gives up on the first resize of a native window.
void PlaceBeside(QWidget& dialog, const QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  const QRect available = screen->availableGeometry();
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                       outer.right() - inner.right(), outer.bottom() - inner.bottom());
  const QSize size = dialog.sizeHint().grownBy(frame);
  constexpr int kGap = 8;
  int left = outer.right() + 1 + kGap;
  if (left + size.width() - 1 > available.right()) left = outer.left() - kGap - size.width();
  if (left < available.left()) return;
  const int top = std::clamp(outer.top(), available.top(),
                             std::max(available.top(), available.bottom() + 1 - size.height()));
  const QPoint client(left + frame.left(), top + frame.top());
  // move() places the frame of a window that has one; before that, its client area.
  dialog.move(client - (dialog.geometry().topLeft() - dialog.pos()));
}

// The text of `field` as typed, UTF-8.
std::string Typed(const QLineEdit& field) { return field.text().toStdString(); }

}  // namespace

QFont WindowFont() {
  QFont font(QStringLiteral("FreeSans"));
  font.setStyleHint(QFont::SansSerif);  // if FreeSans is missing, the nearest sans serif
  font.setPixelSize(kWindowFontPixels);
  return font;
}

TKelvamor::TKelvamor(CalcState& state, FaultReport reportFault, QWidget* parent)
    : QWidget(parent),
      reportFault_(std::move(reportFault)),
      presenter_(state, {.appTitle = reportFault_.appTitle,
                         .companionHint = std::string(Tr(Msg(kDesktopCompanionHint.data())))}) {
  Q_ASSERT(reportFault_.show != nullptr);
  setObjectName(QStringLiteral("Kelvamor"));
  setWindowTitle(Utf8(kWindowTitle));
  // Screen readers do not read tooltips: the description names the companion's key.
  setAccessibleDescription(Utf8(WindowDescription()) + Utf8(CompanionKeyNote()));
  setFont(WindowFont());
  QPalette silver;
  silver.setColor(QPalette::Window, kWindowSilver);
  setPalette(silver);

  QWidget* client = CreateClientArea();
  // In the window before its controls, so that they are made in the window's font: a label
  // made in a parentless widget would be laid out in the application's font first, and
  // again in the window's once its parent moved in.
  scrollArea_->setWidget(client);
  // Creation order is paint order: the picture first, every label over it, the fields on top.
  Image1 = new ImageControl(client);
  Image1->setObjectName(Utf8(kPictureName));
  Image1->move(0, 0);
  CreateLabels(client);
  CreateFields(client);
  DescribeForScreenReaders();

  CreateServoAction(client);

  // No companion yet: a keystroke leaves the servo check out until one shows.
  presenter_.ShowServoPanel(false);

  // The labels open with the stored captions, and nothing is recalculated before the first
  // change; the presenter's opening view gives the tooltips those moments all the same.
  PaintFields(presenter_.View());
  PaintResults(presenter_.View());

  for (std::size_t i = 0; i + 1 < fields_.size(); ++i) setTabOrder(fields_[i], fields_[i + 1]);
  ConnectFields();

  // The client area of the stored outer size 411 x 274, and its stored screen position; the
  // window manager may place it elsewhere.
  resize(kClientWidth, kClientHeight);
  move(kWindowLeft, kWindowTop);

  // At activation the first field in tab order gets the focus with its whole text selected,
  // so that typing replaces the value.
  TVm->setFocus(Qt::ActiveWindowFocusReason);
  TVm->selectAll();
}

QWidget* TKelvamor::CreateClientArea() {
  // The client area scrolls when the window is smaller than the layout; when it is larger
  // the layout stays at the top left on silver, nothing stretched.
  scrollArea_ = new QScrollArea(this);
  scrollArea_->setFrameShape(QFrame::NoFrame);
  scrollArea_->setFocusPolicy(Qt::NoFocus);
  scrollArea_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scrollArea_->setWidgetResizable(false);
  scrollArea_->viewport()->setBackgroundRole(QPalette::Window);
  scrollArea_->viewport()->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scrollArea_);

  auto* client = new QWidget;
  client->setObjectName(QStringLiteral("client"));
  client->setFixedSize(kLayoutWidth, kLayoutHeight);
  client->setBackgroundRole(QPalette::Window);
  client->setAutoFillBackground(true);
  return client;
}

void TKelvamor::CreateLabels(QWidget* client) {
  const QFont bold = Bold(WindowFont());
  for (const LabelLayout& entry : kLabels) {
    auto* label = new CaptionLabel(client);
    label->setObjectName(Utf8(entry.name));
    if (entry.bold) label->setFont(bold);
    if (entry.text) {
      QPalette palette;
      palette.setColor(QPalette::WindowText, ToQt(RgbOf(*entry.text)));
      label->setPalette(palette);
    }
    label->setBackgroundRole(RoleOf(entry.background));
    label->move(entry.left, entry.top);
    label->setCaption(Utf8(LabelCaption(entry)));
    this->*LabelMemberOf(entry.name) = label;
  }
}

void TKelvamor::CreateFields(QWidget* client) {
  // Each field gets its text before the change handler is bound, so building and showing
  // the window runs no recalculation.
  const QFont bold = Bold(WindowFont());
  for (const FieldPlace& place : kFieldPlaces) {
    const FieldFacts& facts = FactsOf(place.feld);
    auto* field = new FieldEdit(client);
    field->setObjectName(Utf8(facts.component));
    field->setGeometry(place.left, place.top, place.width, kEditHeight);
    field->setFont(bold);
    // No length limit of the window's own: QLineEdit's default of 32767 characters would
    // cut a longer paste short without a word, and the field would hold another number.
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setText(Utf8(facts.openingText));
    this->*FieldMemberOf(place.feld) = field;
    fields_[static_cast<std::size_t>(place.feld)] = field;
  }
}

void TKelvamor::DescribeForScreenReaders() {
  // The fields and the result labels are named by the presenter's view (PaintFields,
  // PaintResults).
  Image1->setAccessibleName(Utf8(PictureAccessibleName()));
  Image1->setAccessibleDescription(Utf8(PictureAccessibleDescription()));
}

void TKelvamor::ConnectFields() {
  // textChanged fires once for every change of the text, whether typed, deleted, cut, pasted,
  // undone or redone, and for a different text set by code (the window sets none); an
  // assignment of the same text does not fire.
  for (QLineEdit* field : fields_) {
    connect(field, &QLineEdit::textChanged, this, &TKelvamor::OnFieldChanged);
  }
}

void TKelvamor::CreateServoAction(QWidget* client) {
  // One action for the key and the menu, so the menu shows the key. F2 is free in the
  // fields, which take only typing, editing and the undo keys.
  servoAction_ = new QAction(Utf8(CompanionAction()), this);
  servoAction_->setObjectName(QStringLiteral("servoAction"));
  servoAction_->setShortcut(QKeySequence(Qt::Key_F2));
  servoAction_->setShortcutContext(Qt::WindowShortcut);
  addAction(servoAction_);
  connect(servoAction_, &QAction::triggered, this, &TKelvamor::OpenServoDialog);

  // A right click anywhere but in a field, whose own edit menu stays as it is: the picture
  // and the labels pass the request on to the client area.
  client->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(client, &QWidget::customContextMenuRequested, this, [this, client](const QPoint& at) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(servoAction_);
    menu->popup(client->mapToGlobal(at));
  });
}

void TKelvamor::OpenServoDialog() {
  const bool first = servoDialog_ == nullptr;
  if (first) {
    // It opens with the panel of the last recalculation; Rechnen hands it each new one.
    servoDialog_ = new ServoDialog(reportFault_, presenter_, this,
                                   {.read = [this] { return TypedTexts(); },
                                    .load = [this](const auto& texts) { LoadTexts(texts); }});
    servoDialog_->winId();  // its native window now, so that it is mapped in place
    PlaceBeside(*servoDialog_, *this);
  }
  servoDialog_->show();
  // Showing fills in the results and polishes the controls, and the dialog grows in layout
  // requests that Qt has only posted. Done here, the resize goes out to the window system
  // with the place above. Done later, it may go out with the place Qt read back while the
  // window manager was still framing the window (openbox frames it at 0,0 first) and move
  // the dialog there: to the top left of the screen, over the window.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  if (first) PlaceBeside(*servoDialog_, *this);  // with its final size
  servoDialog_->raise();
  servoDialog_->activateWindow();
}

std::array<std::string, kFeldCount> TKelvamor::TypedTexts() const {
  std::array<std::string, kFeldCount> typed;
  for (std::size_t i = 0; i < kFeldCount; ++i) typed[i] = Typed(*fields_[i]);
  return typed;
}

void TKelvamor::LoadTexts(const std::array<std::string, kFeldCount>& utf8) {
  // Each field hears of its change (its undo record follows it), the window only of all.
  loading_ = true;
  for (std::size_t i = 0; i < kFeldCount; ++i) fields_[i]->setText(Utf8(utf8[i]));
  loading_ = false;
  OnFieldChanged();
}

void TKelvamor::OnFieldChanged() {
  if (loading_) return;
  try {
    Rechnen();
  } catch (const std::exception& fault) {  // too little memory
    reportFault_.show(this, FaultBoxOf(fault, reportFault_.appTitle));
  }
}

void TKelvamor::Rechnen() {
  // Fresh from the fields on every change, in Feld order: TVm, TTF, TTK, TBK, Teta, TCa,
  // TSH, TRH.
  std::array<std::string, kFeldCount> typed;
  for (std::size_t i = 0; i < kFeldCount; ++i) typed[i] = Typed(*fields_[i]);
  const WindowView& view = presenter_.FieldsChanged(typed);
  emit Recalculated(presenter_.LastTexts(), presenter_.LastOutcome());
  // Marked before the box, so that it finds the marks in place; the companion follows too.
  PaintFields(view);
  // A hidden companion's panel is stale: the companion paints it anew when it shows.
  if (servoDialog_ != nullptr && !view.servoPanelStale) servoDialog_->Paint(view.servoPanel);
  if (view.fault) {
    reportFault_.show(this, *view.fault);
    return;
  }
  PaintResults(view);
}

void TKelvamor::PaintFields(const WindowView& view) {
  for (const FieldFacts& facts : kFieldFacts) {
    const auto i = static_cast<std::size_t>(facts.feld);
    const FieldView& shown = view.fields[i];
    if (paintedFields_[i] && *paintedFields_[i] == shown) continue;  // nothing to redo
    QLineEdit& field = *Field(facts.feld);
    field.setAccessibleName(Utf8(shown.accessibleName));
    field.setAccessibleDescription(Utf8(shown.accessibleDescription));
    field.setToolTip(Utf8(shown.tooltip));
    QPalette palette;  // resolves nothing: the field takes the window's colours again
    if (shown.marked) palette.setColor(QPalette::Base, kNotANumber);
    field.setPalette(palette);
    paintedFields_[i] = shown;
  }
}

void TKelvamor::PaintResults(const WindowView& view) {
  // Only what differs from what a label shows is handed to it: each text a label is given
  // is converted to UTF-16 first, and a tooltip set anew is compared and stored again.
  const std::pair<CaptionLabel*, const ResultView*> results[] = {{Lab_MR, &view.hinge},
                                                                 {Lab_SR, &view.servo}};
  for (std::size_t i = 0; i < std::size(results); ++i) {
    const auto& [label, result] = results[i];
    const std::optional<ResultView>& painted = paintedResults_[i];
    if (!painted || painted->caption != result->caption) label->setCaption(Utf8(result->caption));
    if (!painted || painted->tooltip != result->tooltip) label->setToolTip(Utf8(result->tooltip));
    if (!painted || painted->accessibleName != result->accessibleName) {
      label->setAccessibleName(Utf8(result->accessibleName));
    }
    if (!painted || painted->accessibleDescription != result->accessibleDescription) {
      label->setAccessibleDescription(Utf8(result->accessibleDescription));
    }
    paintedResults_[i] = *result;
  }
}

QColor NotANumberBackground() { return kNotANumber; }

}  // namespace kelvamor
