// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/servo_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>

#include "frontend/servo_texts.h"
#include "frontend/units.h"

namespace kelvamor {
namespace {

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A tooltip that wraps (the rules run to two or three lines) and shows `plain` as it is,
// line breaks included, even where it quotes what the user typed: "<b>" stays "<b>".
QString WrappedTooltip(const QString& plain) {
  if (plain.isEmpty()) return {};
  return QStringLiteral("<p>") +
         plain.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
         QStringLiteral("</p>");
}

// What a result shows while the check has no answer for it, as the report writes a value it
// does not have.
const QString kNoValue = QStringLiteral("—");

// The verdicts' colours: dark text on a pale ground, green for what is fine, red for what
// fails, amber for a warning. The words say the same for those who do not see the colour.
struct Tone {
  QColor text;
  QColor ground;
};
const Tone kGood{QColor(0, 100, 0), QColor(209, 237, 209)};
const Tone kBad{QColor(160, 0, 0), QColor(255, 204, 204)};
const Tone kWarning{QColor(120, 70, 0), QColor(255, 232, 170)};
constexpr int kTonePadding = 6;  // pixels left and right of a verdict's word, on its colour

// A verdict in bold on its colour; without a tone the label looks as any other value.
void SetTone(QLabel& label, const Tone* tone) {
  QPalette palette;  // resolves nothing: the label takes the dialog's colours again
  if (tone != nullptr) {
    palette.setColor(QPalette::WindowText, tone->text);
    palette.setColor(QPalette::Window, tone->ground);
  }
  label.setPalette(palette);
  label.setAutoFillBackground(tone != nullptr);
  label.setContentsMargins(tone != nullptr ? QMargins(kTonePadding, 1, kTonePadding, 1)
                                           : QMargins());
  QFont font = label.font();
  font.setBold(tone != nullptr);
  label.setFont(font);
}

QLabel* NewResult(const QString& name, const QString& description) {
  auto* label = new QLabel;
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setAccessibleName(name);
  label->setAccessibleDescription(description);
  return label;
}

// The caption of an input's row; its mnemonic (Alt+N, Alt+S, Alt+W) goes to the input.
QLabel* NewCaption(const QString& text, QWidget* buddy) {
  auto* caption = new QLabel(text);
  caption->setBuddy(buddy);
  return caption;
}

}  // namespace

ServoDialog::ServoDialog(FaultReport reportFault, QWidget* parent)
    : QDialog(parent), reportFault_(reportFault) {
  Q_ASSERT(reportFault_ != nullptr);
  setObjectName(QStringLiteral("servoDialog"));
  setWindowTitle(QStringLiteral("Servo und Anlenkung"));
  setAccessibleDescription(QStringLiteral(
      "Prüft, ob ein Servo das Servomoment des Hauptfensters mit Sicherheitsfaktor hält und "
      "ob sein Drehwinkel für den Ruderausschlag reicht. Folgt jeder Eingabe im Hauptfenster."));
  setModal(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(CreateInputs());
  layout->addWidget(CreateResults());

  // What keeps a part of the check from an answer, one line each; room for two lines is
  // kept, so that a note coming and going does not make the dialog jump.
  notes_ = new QLabel;
  notes_->setObjectName(QStringLiteral("notes"));
  notes_->setTextFormat(Qt::PlainText);
  notes_->setWordWrap(true);
  notes_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  notes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  notes_->setMinimumHeight(2 * notes_->fontMetrics().lineSpacing());
  notes_->setAccessibleName(QStringLiteral("Hinweise"));
  QPalette red = notes_->palette();
  red.setColor(QPalette::WindowText, kBad.text);
  notes_->setPalette(red);
  layout->addWidget(notes_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  // Return in an input must not close the dialog: no default button.
  for (QAbstractButton* button : buttons->buttons()) {
    if (auto* push = qobject_cast<QPushButton*>(button)) {
      push->setAutoDefault(false);
      push->setDefault(false);
    }
  }
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

QWidget* ServoDialog::CreateInputs() {
  auto* group = new QGroupBox(QStringLiteral("Servo"));
  auto* form = new QFormLayout(group);
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  const int width = fontMetrics().horizontalAdvance(QStringLiteral("0000.000"));

  for (const ServoInputFacts& facts : kServoInputFacts) {
    auto* edit = new QLineEdit(Utf8(facts.defaultText));
    edit->setObjectName(Utf8(facts.key));
    edit->setAccessibleName(Utf8(facts.name));
    edit->setAccessibleDescription(Utf8(facts.description));
    edit->setToolTip(WrappedTooltip(Utf8(facts.description)));
    edit->setFixedWidth(width + 2 * edit->fontMetrics().averageCharWidth());
    edit->setAlignment(Qt::AlignRight);
    connect(edit, &QLineEdit::textChanged, this, &ServoDialog::OnInputChanged);
    inputs_[static_cast<std::size_t>(facts.input)] = edit;
  }
  QLineEdit* torque = Input(ServoInput::kTorque);
  torque->setPlaceholderText(QStringLiteral("Datenblatt"));

  unit_ = new QComboBox;
  unit_->setObjectName(QStringLiteral("unit"));
  unit_->setAccessibleName(QStringLiteral("Einheit des Nennmoments"));
  unit_->setAccessibleDescription(
      QStringLiteral("Die Einheit, in der das Datenblatt das Nennmoment angibt; der Bedarf "
                     "wird in derselben Einheit gezeigt"));
  unit_->setToolTip(unit_->accessibleDescription());
  for (const MomentUnitInfo& info : MomentUnits()) {
    unit_->addItem(Utf8(info.symbol), static_cast<int>(info.unit));
  }
  unit_->setCurrentIndex(unit_->findData(static_cast<int>(settings_.unit)));
  connect(unit_, &QComboBox::currentIndexChanged, this, &ServoDialog::OnInputChanged);

  auto* torqueRow = new QHBoxLayout;
  torqueRow->addWidget(torque);
  torqueRow->addWidget(unit_);
  form->addRow(NewCaption(QStringLiteral("&Nennmoment:"), torque), torqueRow);
  form->addRow(NewCaption(QStringLiteral("&Sicherheitsfaktor:"), Input(ServoInput::kFactor)),
               Input(ServoInput::kFactor));
  auto* travelRow = new QHBoxLayout;
  travelRow->addWidget(Input(ServoInput::kTravel));
  travelRow->addWidget(new QLabel(QStringLiteral("°")));
  form->addRow(NewCaption(QStringLiteral("Servo&weg ±:"), Input(ServoInput::kTravel)), travelRow);

  setTabOrder(torque, unit_);
  setTabOrder(unit_, Input(ServoInput::kFactor));
  setTabOrder(Input(ServoInput::kFactor), Input(ServoInput::kTravel));
  return group;
}

QWidget* ServoDialog::CreateResults() {
  auto* group = new QGroupBox(QStringLiteral("Ergebnis"));
  auto* form = new QFormLayout(group);

  required_ = NewResult(QStringLiteral("Bedarf"),
                        QStringLiteral("Servomoment mal Sicherheitsfaktor, in der Einheit des "
                                       "Nennmoments: so viel muss das Servo mindestens leisten"));
  required_->setObjectName(QStringLiteral("required"));
  margin_ =
      NewResult(QStringLiteral("Reserve"), QStringLiteral("Nennmoment geteilt durch Servomoment"));
  margin_->setObjectName(QStringLiteral("margin"));
  verdict_ = NewResult(QStringLiteral("Prüfung"), QString());
  verdict_->setObjectName(QStringLiteral("verdict"));
  travel_ = NewResult(QStringLiteral("Nötiger Servoweg"),
                      QStringLiteral("Drehwinkel des Servohebels, den der Ruderausschlag "
                                     "verlangt, in Grad"));
  travel_->setObjectName(QStringLiteral("travel"));
  travelVerdict_ = NewResult(QStringLiteral("Servoweg-Warnung"), QString());
  travelVerdict_->setObjectName(QStringLiteral("travelVerdict"));
  // Room for the longer warning from the start, so that the dialog keeps its width when one
  // comes and goes.
  QFont bold = travelVerdict_->font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  travelVerdict_->setMinimumWidth(std::max(metrics.horizontalAdvance(Utf8(kBeyondTravelText)),
                                           metrics.horizontalAdvance(Utf8(kUnreachableText))) +
                                  2 * kTonePadding + 4);
  QSizePolicy keep = travelVerdict_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  travelVerdict_->setSizePolicy(keep);

  form->addRow(QStringLiteral("Bedarf:"), required_);
  form->addRow(QStringLiteral("Reserve:"), margin_);
  auto* verdictRow = new QHBoxLayout;
  verdictRow->addWidget(verdict_);
  verdictRow->addStretch();
  form->addRow(QStringLiteral("Prüfung:"), verdictRow);
  auto* travelRow = new QHBoxLayout;
  travelRow->addWidget(travel_);
  travelRow->addWidget(travelVerdict_);
  travelRow->addStretch();
  form->addRow(QStringLiteral("Nötiger Servoweg:"), travelRow);
  return group;
}

void ServoDialog::Follow(const FieldTexts& texts, const Outcome& outcome) {
  try {
    for (std::size_t i = 0; i < kFeldCount; ++i) fieldTexts_[i].assign(texts[i]);
    outcome_ = outcome;
  } catch (const std::exception& fault) {  // too little memory
    reportFault_(this, fault);
    return;
  }
  // A closed dialog only keeps the recalculation; showing it again shows the last one.
  if (isVisible()) Refresh();
}

void ServoDialog::showEvent(QShowEvent* event) {
  Refresh();
  QDialog::showEvent(event);
}

void ServoDialog::OnInputChanged() {
  for (const ServoInputFacts& facts : kServoInputFacts) {
    settings_.text(facts.input) = Input(facts.input)->text().toStdString();
  }
  settings_.unit = static_cast<MomentUnit>(unit_->currentData().toInt());
  Refresh();
}

void ServoDialog::Refresh() {
  try {
    FieldTexts views;
    for (std::size_t i = 0; i < kFeldCount; ++i) views[i] = fieldTexts_[i];
    Show(CheckServo(outcome_, views, settings_));
  } catch (const std::exception& fault) {  // too little memory
    reportFault_(this, fault);
  }
}

void ServoDialog::Show(const ServoReport& report) {
  const ServoTexts texts = ServoTextsOf(report, settings_);

  required_->setText(Utf8(texts.required));
  margin_->setText(Utf8(texts.margin));
  verdict_->setText(texts.verdict.empty() ? kNoValue : Utf8(texts.verdict));
  SetTone(*verdict_, !report.verdict                                ? nullptr
                     : *report.verdict == ServoVerdict::kSufficient ? &kGood
                                                                    : &kBad);
  const QString verdictRule = Utf8(texts.verdictRule);
  for (QLabel* label : {required_, margin_, verdict_}) {
    label->setToolTip(WrappedTooltip(verdictRule));
  }
  verdict_->setAccessibleDescription(verdictRule);

  travel_->setText(Utf8(texts.travel));
  travelVerdict_->setText(Utf8(texts.travelVerdict));
  travelVerdict_->setVisible(!texts.travelVerdict.empty());
  const bool unreachable = report.travel && report.travel->verdict == TravelVerdict::kUnreachable;
  SetTone(*travelVerdict_, unreachable ? &kBad : &kWarning);
  const QString travelRule = Utf8(texts.travelRule);
  for (QLabel* label : {travel_, travelVerdict_}) label->setToolTip(WrappedTooltip(travelRule));
  travelVerdict_->setAccessibleDescription(travelRule);

  QStringList notes;
  for (const std::string& note : texts.notes) notes << Utf8(note);
  notes_->setText(notes.join(QLatin1Char('\n')));
  MarkInputs(report);

  // Wrapped notes need a height for the dialog's width, which a window's layout does not
  // claim by itself: the dialog grows when they need more room, and keeps its size else.
  if (isVisible()) {
    layout()->activate();
    const int needed = layout()->totalMinimumHeightForWidth(width());
    if (needed > height()) resize(width(), needed);
  }
}

void ServoDialog::MarkInputs(const ServoReport& report) {
  // An input the check cannot use: pale red as a field of the main window that is not a
  // number, and its problem in the tooltip and the description. An empty rated torque is
  // no problem: no servo has been chosen yet.
  for (const ServoInputFacts& facts : kServoInputFacts) {
    QLineEdit* edit = Input(facts.input);
    const ReadValue& read = report.input(facts.input);
    const bool unchosen = facts.input == ServoInput::kTorque && !report.torqueGiven;
    QString description = Utf8(facts.description);
    QString tooltip = description;
    const bool marked = !read.ok() && !unchosen;
    if (marked) {
      const QString problem =
          Utf8(ProblemText(facts.name, settings_.text(facts.input), read.problem));
      description += QStringLiteral(". ") + problem;
      tooltip += QLatin1Char('\n') + problem;
    }
    if (edit->accessibleDescription() == description) continue;  // no change, nothing to redo
    edit->setAccessibleDescription(description);
    edit->setToolTip(WrappedTooltip(tooltip));
    QPalette palette;
    if (marked) palette.setColor(QPalette::Base, NotANumberBackground());
    edit->setPalette(palette);
  }
}

}  // namespace kelvamor
