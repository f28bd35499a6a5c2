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
#include "frontend/units.h"
#include "ui/field_edit.h"
#include "ui/field_text.h"

namespace kelvamor {
namespace {

const QColor kSilver(192, 192, 192);  // clSilver, the window's colour
const QColor kBlue(0, 0, 255);        // clBlue, the result rows

struct LabelSpec {
  CaptionLabel* TKelvamor::*member;
  int left, top;
  const char* caption;  // UTF-8
  bool bold;
  QColor text;  // invalid: the window's text colour
  QPalette::ColorRole background;
};

struct FieldSpec {
  QLineEdit* TKelvamor::*member;
  const char* name;
  int left, top, width;
  const char* text;
};

// The stored layout, in creation order after Image1. Positions are client pixels at 96 dpi;
// labels take the size of their caption, fields are kEditHeight high. Window means the
// label shows the window's silver; Button and Midlight are clBtnFace and cl3DLight, which
// follow the desktop's colour scheme.
const LabelSpec kLabels[] = {
    {&TKelvamor::Lab_MR, 232, 216, "4.2 Ncm", true, kBlue, QPalette::Button},
    {&TKelvamor::Label1, 136, 216, "Rudermoment =", true, kBlue, QPalette::Window},
    {&TKelvamor::Label3, 72, 176, "Ca :", false, QColor(), QPalette::Window},
    {&TKelvamor::Label4, 8, 48, "Speed [m/s] :", false, QColor(), QPalette::Window},
    {&TKelvamor::Label5, 184, 0, "Achtung: alle Maßangaben in mm eingeben!", false, QColor(),
     QPalette::Midlight},
    {&TKelvamor::Label6, 24, 216, "Ergebnisse:", true, QColor(), QPalette::Window},
    {&TKelvamor::Label7, 360, 160, "°", true, QColor(), QPalette::Window},
    {&TKelvamor::Label2, 136, 232, "Servomoment =", true, kBlue, QPalette::Window},
    {&TKelvamor::Lab_SR, 232, 232, "2.0 Ncm", true, kBlue, QPalette::Button},
};

// Creation order; the tab order is set separately (TVm first).
const FieldSpec kFields[] = {
    {&TKelvamor::TTF, "TTF", 224, 24, 41, "170"}, {&TKelvamor::TTK, "TTK", 264, 96, 33, "40"},
    {&TKelvamor::TBK, "TBK", 328, 120, 41, "450"}, {&TKelvamor::Teta, "Teta", 320, 160, 33, "9"},
    {&TKelvamor::TVm, "TVm", 24, 64, 33, "30"},    {&TKelvamor::TCa, "TCa", 96, 168, 33, "0.9"},
    {&TKelvamor::TSH, "TSH", 72, 96, 33, "7.5"},   {&TKelvamor::TRH, "TRH", 200, 96, 33, "16"},
};

const char* const kLabelNames[] = {"Lab_MR", "Label1", "Label3", "Label4", "Label5",
                                   "Label6", "Label7", "Label2", "Lab_SR"};

// What a screen reader says of each field and result label (UTF-8): the quantity, and what
// it is with its unit. The fields' tooltips say the same. The static labels are read out
// by their captions.
template <typename Control>
struct AccessibleText {
  Control* TKelvamor::*member;
  const char* name;
  const char* description;
};

const AccessibleText<QLineEdit> kFieldTexts[] = {
    {&TKelvamor::TVm, "Fluggeschwindigkeit", "Anströmgeschwindigkeit in m/s"},
    {&TKelvamor::TTF, "Flächentiefe", "Tiefe der ganzen Fläche, Ruder eingeschlossen, in mm"},
    {&TKelvamor::TTK, "Rudertiefe", "Tiefe des Ruders von der Drehachse bis zur Endleiste in mm"},
    {&TKelvamor::TBK, "Ruderlänge", "Spannweite des Ruders entlang der Drehachse in mm"},
    {&TKelvamor::Teta, "Ruderausschlag", "Ausschlag des Ruders in Grad"},
    {&TKelvamor::TCa, "Auftriebsbeiwert", "Auftriebsbeiwert Ca der Fläche, ohne Einheit"},
    {&TKelvamor::TSH, "Servohebel", "Hebellänge am Servo bis zum Anlenkpunkt in mm"},
    {&TKelvamor::TRH, "Ruderhorn", "Hebellänge am Ruderhorn bis zur Drehachse in mm"},
};

const AccessibleText<CaptionLabel> kResultTexts[] = {
    {&TKelvamor::Lab_MR, "Rudermoment", "Moment der Luftkraft um die Drehachse des Ruders in Ncm"},
    {&TKelvamor::Lab_SR, "Servomoment",
     "Moment, das das Servo über die Anlenkung aufbringen muss, in Ncm"},
};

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
void ShowReading(QLineEdit& field, const AccessibleText<QLineEdit>& text, std::string_view bytes) {
  const FieldReading reading = ReadingOf(bytes);
  QString description = QString::fromUtf8(text.description);
  if (!reading.number) description += QStringLiteral(". ") + ReadingNote(reading);
  if (field.accessibleDescription() == description) return;  // no change, nothing to redo
  field.setAccessibleDescription(description);
  field.setToolTip(QString::fromUtf8(text.name) + QStringLiteral(": ") + description);
  QPalette palette;  // resolves nothing: the field takes the window's colours again
  if (!reading.number) palette.setColor(QPalette::Base, kNotANumber);
  field.setPalette(palette);
}

}  // namespace

Recalculation RecalculationFor(CalcState& state) {
  return [&state](const FieldTexts& texts) {
    const MomentTexts result = MomenteRechnen(state, texts);
    return RecalculationResult(result, StoredMoments{state.MR, state.SR, state.InputError});
  };
}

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

TKelvamor::TKelvamor(Recalculation recalculate, HandlerGuard guard, QWidget* parent)
    : QWidget(parent), recalculate_(std::move(recalculate)), guard_(std::move(guard)) {
  Q_ASSERT(recalculate_ && guard_);
  setObjectName(QStringLiteral("Kelvamor"));
  setWindowTitle(QStringLiteral("Kelvamor V1.2"));
  setAccessibleDescription(
      QString::fromUtf8("Ruder- und Servomoment einer Ruderklappe am Modellflugzeug"));
  setFont(WindowFont());
  QPalette silver;
  silver.setColor(QPalette::Window, kSilver);
  setPalette(silver);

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

  // Creation order is paint order: the picture first, every label over it, the fields on top.
  Image1 = new ImageControl(client);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->move(0, 0);

  const QFont bold = Bold(WindowFont());
  int index = 0;
  for (const LabelSpec& spec : kLabels) {
    auto* label = new CaptionLabel(client);
    label->setObjectName(QString::fromLatin1(kLabelNames[index++]));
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

  // Each field gets its text before the change handler is bound, so building and showing
  // the window runs no recalculation.
  for (const FieldSpec& spec : kFields) {
    auto* field = new FieldEdit(client);
    field->setObjectName(QString::fromLatin1(spec.name));
    field->setGeometry(spec.left, spec.top, spec.width, kEditHeight);
    field->setFont(bold);
    // No length limit of the window's own: QLineEdit's default of 32767 characters would
    // cut a longer paste short without a word, and the field would hold another number.
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setText(QString::fromLatin1(spec.text));
    this->*spec.member = field;
  }
  scrollArea_->setWidget(client);

  for (const auto& text : kFieldTexts) {
    QLineEdit* field = this->*text.member;
    const QString name = QString::fromUtf8(text.name);
    const QString description = QString::fromUtf8(text.description);
    field->setAccessibleName(name);
    field->setAccessibleDescription(description);
    field->setToolTip(name + QStringLiteral(": ") + description);
  }
  for (const auto& text : kResultTexts) {
    CaptionLabel* label = this->*text.member;
    label->setAccessibleName(QString::fromUtf8(text.name));
    label->setAccessibleDescription(QString::fromUtf8(text.description));
  }
  // The labels open with the stored captions of the opening texts' results, and nothing is
  // recalculated before the first change. Their tooltips get those moments all the same,
  // from a recalculation of the opening texts on a CalcState of their own: the program's
  // record stays as it is until the first change.
  ShowMomentTooltips(MomentsOf(FieldsInFeldOrder()));
  Image1->setAccessibleName(QStringLiteral("Zeichnung"));
  Image1->setAccessibleDescription(QString::fromUtf8(
      "Fläche mit ausgeschlagenem Ruder, Anströmung und Anlenkung; die Felder stehen an den "
      "Maßen, für die sie gelten"));

  const auto fields = FieldsInFeldOrder();
  for (std::size_t i = 0; i + 1 < fields.size(); ++i) setTabOrder(fields[i], fields[i + 1]);

  // textChanged fires once for every change of the text, whether typed, deleted, cut, pasted,
  // undone or redone, and for a different text set by code (the window sets none); an
  // assignment of the same text does not fire.
  for (QLineEdit* field : fields) {
    connect(field, &QLineEdit::textChanged, this, [this] { guard_(this, [this] { Rechnen(); }); });
  }

  // The client area of the stored outer size 411 x 274, and its stored screen position; the
  // window manager may place it elsewhere.
  resize(kClientWidth, kClientHeight);
  move(81, 95);

  // At activation the first field in tab order gets the focus with its whole text selected,
  // so that typing replaces the value.
  TVm->setFocus(Qt::ActiveWindowFocusReason);
  TVm->selectAll();
}

std::array<QLineEdit*, kFeldCount> TKelvamor::FieldsInFeldOrder() const {
  return {TVm, TTF, TTK, TBK, Teta, TCa, TSH, TRH};
}

void TKelvamor::Rechnen() {
  // Fresh 8-bit texts on every change; the views below point into them.
  std::array<std::string, kFeldCount> bytes;
  FieldTexts texts;
  const auto fields = FieldsInFeldOrder();
  for (std::size_t i = 0; i < kFeldCount; ++i) {
    bytes[i] = ToFieldText(fields[i]->text());
    texts[i] = bytes[i];
    // Marked before the recalculation, so that a fault box finds the mark in place.
    Q_ASSERT(this->*kFieldTexts[i].member == fields[i]);  // both in Feld order
    ShowReading(*fields[i], kFieldTexts[i], bytes[i]);
  }
  const RecalculationResult result = recalculate_(texts);
  const auto toQString = [](std::string_view ascii) {
    return QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size()));
  };
  Lab_MR->setCaption(toQString(result.texts.hinge.view()));
  Lab_SR->setCaption(toQString(result.texts.servo.view()));
  ShowMomentTooltips(result.stored);
}

void TKelvamor::ShowMomentTooltips(const std::optional<StoredMoments>& moments) {
  // With an input error the labels show no moment, and neither do their tooltips.
  const bool known = moments && !moments->InputError;
  Lab_MR->setToolTip(known ? MomentTooltip(moments->MR) : QString());
  Lab_SR->setToolTip(known ? MomentTooltip(moments->SR) : QString());
}

StoredMoments MomentsOf(const std::array<QLineEdit*, kFeldCount>& fields) {
  std::array<std::string, kFeldCount> bytes;
  FieldTexts texts;
  for (std::size_t i = 0; i < kFeldCount; ++i) {
    bytes[i] = ToFieldText(fields[i]->text());
    texts[i] = bytes[i];
  }
  CalcState scratch;
  MomenteRechnen(scratch, texts);
  return {scratch.MR, scratch.SR, scratch.InputError};
}

}  // namespace kelvamor
