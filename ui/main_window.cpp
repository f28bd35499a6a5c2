// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <QAction>
#include <QMenu>
#include <QPalette>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "calc/feldwert.h"
#include "frontend/display_texts.h"
#include "frontend/fields.h"
#include "frontend/units.h"
#include "frontend/window_layout.h"
#include "ui/diagram.h"
#include "ui/field_edit.h"
#include "ui/field_text.h"
#include "ui/servo_dialog.h"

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

QColor ToQt(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont Bold(QFont font) {
  font.setBold(true);
  return font;
}

// The background of a field whose text is not a number as a whole: a pale red that keeps
// the bold black text readable. Every other field keeps the window's white.
const QColor kNotANumber(255, 204, 204);

// The second line of the result labels' tooltips: where the servo check is. The window has
// no menu and no button, so this is how a user comes across it.
constexpr char kServoHint[] = "Servo und Anlenkung: F2 oder Rechtsklick";

// Places `dialog` beside `window` on its screen, right of it if there is room, else left
// of it; with room on neither side it stays where Qt puts it, centred over the window.
void PlaceBeside(QWidget& dialog, const QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  const QRect available = screen->availableGeometry();
  const QRect outer = window.frameGeometry();
  // Before its first showing the dialog has no frame yet; it gets the window's.
  const QMargins frame(window.geometry().left() - outer.left(),
                       window.geometry().top() - outer.top(),
                       outer.right() - window.geometry().right(),
                       outer.bottom() - window.geometry().bottom());
  const QSize size = dialog.sizeHint().grownBy(frame);
  constexpr int kGap = 8;
  int left = outer.right() + 1 + kGap;
  if (left + size.width() - 1 > available.right()) left = outer.left() - kGap - size.width();
  if (left < available.left()) return;
  const int top = std::clamp(outer.top(), available.top(),
                             std::max(available.top(), available.bottom() + 1 - size.height()));
  dialog.move(left, top);
}

// Marks `field` while its text `bytes` is not a number as a whole: a pale red background,
// and the tooltip and accessible description say what it is read as. A number, and the
// empty text of an emptied field, show the field as laid out.
void ShowReading(QLineEdit& field, const FieldFacts& facts, std::string_view bytes) {
  const FieldReading reading = ReadingOf(bytes);
  QString description = Utf8(facts.description);
  if (!reading.number) description += QStringLiteral(". ") + Utf8(ReadingNote(reading));
  if (field.accessibleDescription() == description) return;  // no change, nothing to redo
  field.setAccessibleDescription(description);
  field.setToolTip(Utf8(facts.name) + QStringLiteral(": ") + description);
  QPalette palette;  // resolves nothing: the field takes the window's colours again
  if (!reading.number) palette.setColor(QPalette::Base, kNotANumber);
  field.setPalette(palette);
}

// The eight texts of `fields` as the recalculation reads them: fresh 8-bit Windows-1252
// bytes on every change, and views into them in Feld order.
struct FieldBytes {
  explicit FieldBytes(const std::array<QLineEdit*, kFeldCount>& fields) {
    for (std::size_t i = 0; i < kFeldCount; ++i) {
      bytes[i] = ToFieldText(fields[i]->text());
      texts[i] = bytes[i];
    }
  }
  FieldBytes(const FieldBytes&) = delete;
  FieldBytes& operator=(const FieldBytes&) = delete;

  std::array<std::string, kFeldCount> bytes;
  FieldTexts texts;
};

QString Caption(const ResultTextBuffer& text) {
  return QString::fromLatin1(text.view().data(), static_cast<qsizetype>(text.view().size()));
}

}  // namespace

QFont WindowFont() {
  QFont font(QStringLiteral("FreeSans"));
  font.setStyleHint(QFont::SansSerif);  // if FreeSans is missing, the nearest sans serif
  font.setPixelSize(kWindowFontPixels);
  return font;
}

TKelvamor::TKelvamor(CalcState& state, FaultReport reportFault, QWidget* parent)
    : QWidget(parent), state_(state), reportFault_(reportFault) {
  Q_ASSERT(reportFault_ != nullptr);
  setObjectName(QStringLiteral("Kelvamor"));
  setWindowTitle(Utf8(kWindowTitle));
  // Screen readers do not read tooltips: the description names the companion's key.
  setAccessibleDescription(Utf8(kWindowDescription) +
                           QStringLiteral(". F2 öffnet „Servo und Anlenkung“."));
  setFont(WindowFont());
  QPalette silver;
  silver.setColor(QPalette::Window, kWindowSilver);
  setPalette(silver);

  QWidget* client = CreateClientArea();
  // Creation order is paint order: the picture first, every label over it, the fields on top.
  Image1 = new ImageControl(client);
  Image1->setObjectName(Utf8(kPictureName));
  Image1->move(0, 0);
  CreateLabels(client);
  CreateFields(client);
  scrollArea_->setWidget(client);
  DescribeForScreenReaders();

  CreateServoAction(client);

  // The labels open with the stored captions of the opening texts' results, and nothing is
  // recalculated before the first change. Their tooltips get those moments all the same,
  // from a recalculation of the opening texts on a CalcState of their own: the program's
  // record stays as it is until the first change. The companion opens with the same.
  lastTexts_ = FieldBytes(fields_).bytes;
  lastOutcome_ = OutcomeOf(fields_);
  ShowMomentTooltips(lastOutcome_);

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
    label->setCaption(Utf8(entry.caption));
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
  for (const FieldFacts& facts : kFieldFacts) {
    QLineEdit* field = Field(facts.feld);
    field->setAccessibleName(Utf8(facts.name));
    field->setAccessibleDescription(Utf8(facts.description));
    field->setToolTip(Utf8(facts.name) + QStringLiteral(": ") + Utf8(facts.description));
  }
  for (const LabelLayout& entry : kLabels) {
    if (entry.accessibleName.empty()) continue;
    CaptionLabel* label = this->*LabelMemberOf(entry.name);
    label->setAccessibleName(Utf8(entry.accessibleName));
    label->setAccessibleDescription(Utf8(entry.accessibleDescription));
  }
  Image1->setAccessibleName(Utf8(kPictureAccessibleName));
  Image1->setAccessibleDescription(Utf8(kPictureAccessibleDescription));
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
  servoAction_ = new QAction(QStringLiteral("Servo und Anlenkung …"), this);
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
  if (servoDialog_ == nullptr) {
    servoDialog_ = new ServoDialog(reportFault_, this);
    FieldTexts views;
    for (std::size_t i = 0; i < kFeldCount; ++i) views[i] = lastTexts_[i];
    servoDialog_->Follow(views, lastOutcome_);
    connect(this, &TKelvamor::Recalculated, servoDialog_, &ServoDialog::Follow);
    PlaceBeside(*servoDialog_, *this);
  }
  servoDialog_->show();
  servoDialog_->raise();
  servoDialog_->activateWindow();
}

void TKelvamor::OnFieldChanged() {
  try {
    Rechnen();
  } catch (const std::exception& fault) {  // an arithmetic fault, or too little memory
    reportFault_(this, fault);
  }
}

void TKelvamor::Rechnen() {
  const FieldBytes read(fields_);
  // Marked before the recalculation, so that a fault box finds the marks in place.
  for (const FieldFacts& facts : kFieldFacts) {
    const auto i = static_cast<std::size_t>(facts.feld);
    ShowReading(*fields_[i], facts, read.bytes[i]);
  }
  const Outcome outcome = Recalculate(state_, read.texts);
  lastTexts_ = read.bytes;
  lastOutcome_ = outcome;
  emit Recalculated(read.texts, outcome);
  if (outcome.fault) std::rethrow_exception(outcome.fault->raised);
  Lab_MR->setCaption(Caption(outcome.hinge));
  Lab_SR->setCaption(Caption(outcome.servo));
  ShowMomentTooltips(outcome);
}

void TKelvamor::ShowMomentTooltips(const Outcome& outcome) {
  // With an input error the labels show no moment, and neither do their tooltips.
  const bool known = !outcome.fault && !outcome.inputError;
  const QString hint = QStringLiteral("\n") + QString::fromUtf8(kServoHint);
  Lab_MR->setToolTip(known ? Utf8(MomentTooltip(outcome.MR)) + hint : QString());
  Lab_SR->setToolTip(known ? Utf8(MomentTooltip(outcome.SR)) + hint : QString());
}

QColor NotANumberBackground() { return kNotANumber; }

Outcome OutcomeOf(const std::array<QLineEdit*, kFeldCount>& fields) {
  const FieldBytes read(fields);
  CalcState scratch;
  return Recalculate(scratch, read.texts);
}

}  // namespace kelvamor
