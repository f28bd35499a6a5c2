// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <QPalette>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "calc/feldwert.h"
#include "frontend/fields.h"
#include "frontend/units.h"
#include "ui/diagram.h"
#include "ui/field_edit.h"
#include "ui/field_text.h"

namespace kelvamor {
namespace {

const QColor kBlue(0, 0, 255);  // clBlue, the result rows

// The stored layout of the labels, in creation order after Image1. Positions are client
// pixels at 96 dpi; a label takes the size of its caption. Window means the label shows the
// window's silver; Button and Midlight are clBtnFace and cl3DLight, which follow the
// desktop's colour scheme. The result labels have a German accessible name and description;
// the static labels are read out by their captions.
struct LabelLayout {
  CaptionLabel* TKelvamor::*member;
  const char* name;
  int left, top;
  const char* caption;  // UTF-8
  bool bold;
  QColor text;  // invalid: the window's text colour
  QPalette::ColorRole background;
  const char* accessibleName = nullptr;  // UTF-8
  const char* accessibleDescription = nullptr;
};

const LabelLayout kLabels[] = {
    {&TKelvamor::Lab_MR, "Lab_MR", 232, 216, "4.2 Ncm", true, kBlue, QPalette::Button,
     "Rudermoment", "Moment der Luftkraft um die Drehachse des Ruders in Ncm"},
    {&TKelvamor::Label1, "Label1", 136, 216, "Rudermoment =", true, kBlue, QPalette::Window},
    {&TKelvamor::Label3, "Label3", 72, 176, "Ca :", false, QColor(), QPalette::Window},
    {&TKelvamor::Label4, "Label4", 8, 48, "Speed [m/s] :", false, QColor(), QPalette::Window},
    {&TKelvamor::Label5, "Label5", 184, 0, "Achtung: alle Maßangaben in mm eingeben!", false,
     QColor(), QPalette::Midlight},
    {&TKelvamor::Label6, "Label6", 24, 216, "Ergebnisse:", true, QColor(), QPalette::Window},
    {&TKelvamor::Label7, "Label7", 360, 160, "°", true, QColor(), QPalette::Window},
    {&TKelvamor::Label2, "Label2", 136, 232, "Servomoment =", true, kBlue, QPalette::Window},
    {&TKelvamor::Lab_SR, "Lab_SR", 232, 232, "2.0 Ncm", true, kBlue, QPalette::Button,
     "Servomoment", "Moment, das das Servo über die Anlenkung aufbringen muss, in Ncm"},
};

// The fields' places on the drawing, keyed by Feld, in creation order (the tab order is Feld
// order, TVm first). Each is kEditHeight high; name, opening text, accessible name and
// description come from the fields' facts (frontend/fields.h).
struct FieldLayout {
  Feld feld;
  QLineEdit* TKelvamor::*member;
  int left, top, width;
};

const FieldLayout kFieldLayout[kFeldCount] = {
    {Feld::TTF, &TKelvamor::TTF, 224, 24, 41},  {Feld::TTK, &TKelvamor::TTK, 264, 96, 33},
    {Feld::TBK, &TKelvamor::TBK, 328, 120, 41}, {Feld::Teta, &TKelvamor::Teta, 320, 160, 33},
    {Feld::TVm, &TKelvamor::TVm, 24, 64, 33},   {Feld::TCa, &TKelvamor::TCa, 96, 168, 33},
    {Feld::TSH, &TKelvamor::TSH, 72, 96, 33},   {Feld::TRH, &TKelvamor::TRH, 200, 96, 33},
};

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// `value` with three significant digits, for a tooltip.
QString TooltipNumber(double value) {
  if (value == 0) return QStringLiteral("0");  // -0 too
  const double magnitude = std::fabs(value);
  if (!std::isfinite(value) || magnitude < 1e-3 || magnitude >= 1e6) {
    return QString::number(value, 'g', 3);
  }
  const int decimals = std::max(0, 2 - static_cast<int>(std::floor(std::log10(magnitude))));
  return QString::number(value, 'f', decimals);
}

QFont Bold(QFont font) {
  font.setBold(true);
  return font;
}

// The background of a field whose text is not a number as a whole: a pale red that keeps
// the bold black text readable. Every other field keeps the window's white.
const QColor kNotANumber(255, 204, 204);

// What a field whose text is not a number counts as, in German: "gelesen als 9", or for a
// long run of digits "gelesen als 12345678901234567890… (1000 Ziffern)".
QString ReadingNote(const FieldReading& reading) {
  QString digits = QString::fromLatin1(reading.digits.data(),
                                       static_cast<qsizetype>(reading.digits.size()));
  if (reading.digitCount > reading.digits.size()) {
    digits += QString::fromUtf8("… (%1 Ziffern)").arg(reading.digitCount);
  }
  return QString::fromUtf8("Keine vollständige Zahl, gelesen als %1").arg(digits);
}

// Marks `field` while its text `bytes` is not a number as a whole: a pale red background,
// and the tooltip and accessible description say what it is read as. A number, and the
// empty text of an emptied field, show the field as laid out.
void ShowReading(QLineEdit& field, const FieldFacts& facts, std::string_view bytes) {
  const FieldReading reading = ReadingOf(bytes);
  QString description = Utf8(facts.description);
  if (!reading.number) description += QStringLiteral(". ") + ReadingNote(reading);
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

QString MomentTooltip(double ncm) {
  QString tooltip;
  for (const MomentUnit unit : {MomentUnit::kNcm, MomentUnit::kKgcm, MomentUnit::kOzin}) {
    const std::string_view symbol = InfoOf(unit).symbol;
    if (!tooltip.isEmpty()) tooltip += QStringLiteral(" = ");
    tooltip += TooltipNumber(ConvertMoment(ncm, unit)) + QLatin1Char(' ') +
               QString::fromUtf8(symbol.data(), static_cast<qsizetype>(symbol.size()));
  }
  return tooltip;
}

QFont WindowFont() {
  QFont font(QStringLiteral("FreeSans"));
  font.setStyleHint(QFont::SansSerif);  // if FreeSans is missing, the nearest sans serif
  font.setPixelSize(11);
  return font;
}

TKelvamor::TKelvamor(CalcState& state, FaultReport reportFault, QWidget* parent)
    : QWidget(parent), state_(state), reportFault_(reportFault) {
  Q_ASSERT(reportFault_ != nullptr);
  setObjectName(QStringLiteral("Kelvamor"));
  setWindowTitle(QStringLiteral("Kelvamor V1.2"));
  setAccessibleDescription(
      QString::fromUtf8("Ruder- und Servomoment einer Ruderklappe am Modellflugzeug"));
  setFont(WindowFont());
  QPalette silver;
  silver.setColor(QPalette::Window, kWindowSilver);
  setPalette(silver);

  QWidget* client = CreateClientArea();
  // Creation order is paint order: the picture first, every label over it, the fields on top.
  Image1 = new ImageControl(client);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->move(0, 0);
  CreateLabels(client);
  CreateFields(client);
  scrollArea_->setWidget(client);
  DescribeForScreenReaders();

  // The labels open with the stored captions of the opening texts' results, and nothing is
  // recalculated before the first change. Their tooltips get those moments all the same,
  // from a recalculation of the opening texts on a CalcState of their own: the program's
  // record stays as it is until the first change.
  ShowMomentTooltips(OutcomeOf(fields_));

  for (std::size_t i = 0; i + 1 < fields_.size(); ++i) setTabOrder(fields_[i], fields_[i + 1]);
  ConnectFields();

  // The client area of the stored outer size 411 x 274, and its stored screen position; the
  // window manager may place it elsewhere.
  resize(kClientWidth, kClientHeight);
  move(81, 95);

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
  client->setFixedSize(kDiagramWidth, kLayoutHeight);
  client->setBackgroundRole(QPalette::Window);
  client->setAutoFillBackground(true);
  return client;
}

void TKelvamor::CreateLabels(QWidget* client) {
  const QFont bold = Bold(WindowFont());
  for (const LabelLayout& spec : kLabels) {
    auto* label = new CaptionLabel(client);
    label->setObjectName(QString::fromLatin1(spec.name));
    if (spec.bold) label->setFont(bold);
    if (spec.text.isValid()) {
      QPalette palette;
      palette.setColor(QPalette::WindowText, spec.text);
      label->setPalette(palette);
    }
    label->setBackgroundRole(spec.background);
    label->move(spec.left, spec.top);
    label->setCaption(QString::fromUtf8(spec.caption));
    this->*spec.member = label;
  }
}

void TKelvamor::CreateFields(QWidget* client) {
  // Each field gets its text before the change handler is bound, so building and showing
  // the window runs no recalculation.
  const QFont bold = Bold(WindowFont());
  for (const FieldLayout& place : kFieldLayout) {
    const FieldFacts& facts = FactsOf(place.feld);
    auto* field = new FieldEdit(client);
    field->setObjectName(Utf8(facts.component));
    field->setGeometry(place.left, place.top, place.width, kEditHeight);
    field->setFont(bold);
    // No length limit of the window's own: QLineEdit's default of 32767 characters would
    // cut a longer paste short without a word, and the field would hold another number.
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setText(Utf8(facts.openingText));
    this->*place.member = field;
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
  for (const LabelLayout& spec : kLabels) {
    if (spec.accessibleName == nullptr) continue;
    CaptionLabel* label = this->*spec.member;
    label->setAccessibleName(QString::fromUtf8(spec.accessibleName));
    label->setAccessibleDescription(QString::fromUtf8(spec.accessibleDescription));
  }
  Image1->setAccessibleName(QStringLiteral("Zeichnung"));
  Image1->setAccessibleDescription(QString::fromUtf8(
      "Fläche mit ausgeschlagenem Ruder, Anströmung und Anlenkung; die Felder stehen an den "
      "Maßen, für die sie gelten"));
}

void TKelvamor::ConnectFields() {
  // textChanged fires once for every change of the text, whether typed, deleted, cut, pasted,
  // undone or redone, and for a different text set by code (the window sets none); an
  // assignment of the same text does not fire.
  for (QLineEdit* field : fields_) {
    connect(field, &QLineEdit::textChanged, this, &TKelvamor::OnFieldChanged);
  }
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
  emit Recalculated(read.texts, outcome);
  if (outcome.fault) std::rethrow_exception(outcome.fault->raised);
  Lab_MR->setCaption(Caption(outcome.hinge));
  Lab_SR->setCaption(Caption(outcome.servo));
  ShowMomentTooltips(outcome);
}

void TKelvamor::ShowMomentTooltips(const Outcome& outcome) {
  // With an input error the labels show no moment, and neither do their tooltips.
  const bool known = !outcome.fault && !outcome.inputError;
  Lab_MR->setToolTip(known ? MomentTooltip(outcome.MR) : QString());
  Lab_SR->setToolTip(known ? MomentTooltip(outcome.SR) : QString());
}

Outcome OutcomeOf(const std::array<QLineEdit*, kFeldCount>& fields) {
  const FieldBytes read(fields);
  CalcState scratch;
  return Recalculate(scratch, read.texts);
}

}  // namespace kelvamor
