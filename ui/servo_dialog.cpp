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
#include <limits>
#include <string_view>

#include "frontend/input_units.h"
#include "frontend/servo_check.h"
#include "ui/chart_widget.h"
#include "ui/field_edit.h"
#include "ui/language_setting.h"
#include "frontend/model_view.h"
#include "ui/linkage_section.h"
#include "ui/model_section.h"
#include "ui/value_label.h"
#include "ui/tone_colours.h"
#include "ui/words.h"

namespace kelvamor {
namespace {

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A tooltip that wraps (the rules run to two or three lines) and shows `plain` as it is,
// line breaks included, even where it quotes what the user typed: "<b>" stays "<b>".
QString WrappedTooltip(std::string_view plain) {
  if (plain.empty()) return {};
  return QStringLiteral("<p>") +
         Utf8(plain).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
         QStringLiteral("</p>");
}

// A caption with its access key marked for Qt: "Nennmoment" and 'N' give "&Nennmoment:",
// "Servoweg ±" and 'W' "Servo&weg ±:".
QString CaptionWithKey(std::string_view caption, char key) {
  QString text = Utf8(caption);
  if (key != 0) {
    const qsizetype at = text.indexOf(QLatin1Char(key), 0, Qt::CaseInsensitive);
    if (at >= 0) text.insert(at, QLatin1Char('&'));
  }
  return text + QLatin1Char(':');
}

constexpr int kTonePadding = 6;  // pixels left and right of a verdict's word, on its colour

// A verdict in bold on its tone's colour; without a tone the label looks as any other value.
void SetTone(QLabel& label, Tone tone) {
  const bool toned = tone != Tone::kNone;
  QPalette palette;  // resolves nothing: the label takes the dialog's colours again
  if (toned) {
    palette.setColor(QPalette::WindowText, ToQt(ColoursOf(tone).text));
    palette.setColor(QPalette::Window, ToQt(ColoursOf(tone).ground));
  }
  label.setPalette(palette);
  label.setAutoFillBackground(toned);
  label.setContentsMargins(toned ? QMargins(kTonePadding, 1, kTonePadding, 1) : QMargins());
  QFont font = label.font();
  font.setBold(toned);
  label.setFont(font);
}

void SetAccessible(QWidget& widget, const QString& name, const QString& description) {
  if (widget.accessibleName() != name) widget.setAccessibleName(name);
  if (widget.accessibleDescription() != description) widget.setAccessibleDescription(description);
}

}  // namespace

ServoDialog::ServoDialog(FaultReport reportFault, Presenter& presenter, QWidget* parent,
                         WindowFields fields)
    : QDialog(parent),
      reportFault_(std::move(reportFault)),
      presenter_(presenter),
      fields_(std::move(fields)) {
  Q_ASSERT(reportFault_.show != nullptr);
  settings_ = presenter_.Servo();
  // Made to be shown: the panel is presented from here on (showEvent, hideEvent).
  const ServoPanelView& panel = presenter_.ShowServoPanel(true).servoPanel;
  setObjectName(QStringLiteral("servoDialog"));
  setWindowTitle(Utf8(panel.title));
  setAccessibleDescription(Utf8(panel.description));
  setModal(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(CreateInputs(panel));
  layout->addWidget(CreateResults(panel));
  // Which holes of servo arm and horn to use, for the same servo.
  linkage_ = new LinkageSection(panel.linkage);
  connect(linkage_, &LinkageSection::Changed, this, &ServoDialog::OnInputChanged);

  // What keeps a part of the check from an answer, one line each; room for two lines is
  // kept, so that a note coming and going does not make the dialog jump.
  notes_ = new QLabel;
  notes_->setObjectName(QStringLiteral("notes"));
  notes_->setTextFormat(Qt::PlainText);
  notes_->setWordWrap(true);
  notes_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  notes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  notes_->setMinimumHeight(2 * notes_->fontMetrics().lineSpacing());
  notes_->setAccessibleName(Utf8(panel.notesName));
  QPalette red = notes_->palette();
  red.setColor(QPalette::WindowText, ToQt(ColoursOf(Tone::kBad).text));
  notes_->setPalette(red);
  layout->addWidget(notes_);
  layout->addWidget(linkage_);

  // The load over the throw and over the airspeed, below the results, when asked for.
  charts_ = new ServoChartsSection;
  layout->addWidget(charts_);

  // The model's surfaces, below the charts, when asked for.
  model_ = new ModelSection(
      {.surfaceFromWindow =
           [this](std::string name) {
             return SurfaceFromWindow(std::move(name), fields_.read(), settings_);
           },
       .loadSurface = [this](const Surface& surface) { LoadSurface(surface); }},
      ModelStore());
  layout->addWidget(model_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  // Return in an input must not close the dialog: no default button.
  for (QAbstractButton* button : buttons->buttons()) {
    if (auto* push = qobject_cast<QPushButton*>(button)) {
      push->setAutoDefault(false);
      push->setDefault(false);
    }
  }
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // Inches, km/h and mph, converted for the fields and shown; nothing is typed into them.
  conversion_ = new QLineEdit;
  conversion_->setObjectName(QStringLiteral("conversion"));
  conversion_->setAlignment(Qt::AlignRight);
  conversion_->setMaximumWidth(Input(ServoInput::kFactor)->width());
  const QString conversionWords = Words(Msg(
      "Ein Maß in Zoll oder eine Geschwindigkeit in km/h oder mph, umgerechnet in die Einheit "
      "der Felder (mm, m/s), um es dort einzutippen; was die Felder halten, bleibt, wie es ist"));
  conversion_->setAccessibleDescription(conversionWords);
  conversion_->setToolTip(conversionWords);
  conversionUnit_ = new QComboBox;
  conversionUnit_->setObjectName(QStringLiteral("conversionUnit"));
  conversionUnit_->setAccessibleName(Words(Msg("Einheit der Umrechnung")));
  for (const InputUnitFacts& facts : kInputUnits) {
    conversionUnit_->addItem(Utf8(facts.symbol), Utf8(facts.name));
    if (facts.unit == InputUnit::kInch) conversionUnit_->setCurrentIndex(conversionUnit_->count() - 1);
  }
  conversionResult_ = new QLabel;
  conversionResult_->setObjectName(QStringLiteral("conversionResult"));
  conversionResult_->setTextFormat(Qt::PlainText);
  conversionResult_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* conversionCaption = new QLabel(Words(Msg("Umr&echnen:")));
  conversionCaption->setBuddy(conversion_);
  connect(conversion_, &QLineEdit::textChanged, this, &ServoDialog::PaintConversion);
  connect(conversionUnit_, &QComboBox::currentIndexChanged, this, &ServoDialog::PaintConversion);
  auto* conversionRow = new QHBoxLayout;
  conversionRow->addWidget(conversionCaption);
  conversionRow->addWidget(conversion_);
  conversionRow->addWidget(conversionUnit_);
  conversionRow->addWidget(conversionResult_, 1);
  layout->addLayout(conversionRow);

  // The language, beside the button: remembered at once, it takes effect at the next start,
  // when every window is made in it.
  language_ = new QComboBox;
  language_->setObjectName(QStringLiteral("language"));
  for (const LanguageFacts& facts : kLanguages) language_->addItem(Utf8(facts.name), Utf8(facts.code));
  language_->setCurrentIndex(static_cast<int>(CurrentLanguage()));
  language_->setAccessibleDescription(Words(Msg("Sprache der Fenster; gilt ab dem nächsten Start")));
  language_->setToolTip(language_->accessibleDescription());
  auto* languageCaption = new QLabel(Words(Msg("Sp&rache:")));
  languageCaption->setBuddy(language_);
  languageNote_ = new QLabel;
  languageNote_->setObjectName(QStringLiteral("languageNote"));
  connect(language_, &QComboBox::currentIndexChanged, this, [this](int index) {
    const kelvamor::Language chosen = kLanguages[static_cast<std::size_t>(index)].language;
    QString error;
    if (!RememberLanguage(chosen, error)) {
      languageNote_->setText(error);
    } else {
      languageNote_->setText(chosen == CurrentLanguage() ? QString()
                                                         : Words(Msg("Gilt ab dem nächsten Start.")));
    }
  });
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(languageCaption);
  bottom->addWidget(language_);
  bottom->addWidget(languageNote_, 1);
  bottom->addWidget(buttons);
  layout->addLayout(bottom);

  Paint(panel);
}

QWidget* ServoDialog::CreateInputs(const ServoPanelView& panel) {
  auto* group = new QGroupBox(Utf8(panel.inputsTitle));
  auto* form = new QFormLayout(group);
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  // One width for all inputs: room for a number, and for what an empty one shows in full
  // ("wie Ausschlag" would be cut short to "wie Aus…").
  int width = fontMetrics().horizontalAdvance(QStringLiteral("0000.000"));
  for (const ServoInputView& view : panel.inputs) {
    width = std::max(width, fontMetrics().horizontalAdvance(Utf8(view.placeholder)));
  }

  for (const ServoInputView& view : panel.inputs) {
    // The main window's edit field: one level of undo, and a memory that stays bounded
    // whatever is pasted (QLineEdit's own history keeps every character it ever changed).
    auto* edit = new FieldEdit;
    // No length limit, as in the window: QLineEdit's 32767 characters would cut a longer
    // paste short without a word, and the input would hold another number.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setText(Utf8(view.text));
    edit->setObjectName(Utf8(view.key));
    edit->setPlaceholderText(Utf8(view.placeholder));
    edit->setFixedWidth(width + 2 * edit->fontMetrics().averageCharWidth());
    edit->setAlignment(Qt::AlignRight);
    connect(edit, &QLineEdit::textChanged, this, &ServoDialog::OnInputChanged);
    const auto i = static_cast<std::size_t>(&view - panel.inputs.data());
    inputs_[i] = edit;
  }

  unit_ = new QComboBox;
  unit_->setObjectName(QStringLiteral("unit"));
  unit_->setAccessibleName(Utf8(panel.unitName));
  unit_->setAccessibleDescription(Utf8(panel.unitDescription));
  unit_->setToolTip(unit_->accessibleDescription());
  for (const UnitChoice& unit : panel.units) {
    unit_->addItem(Utf8(unit.symbol), Utf8(unit.name));
    if (unit.name == panel.unit) unit_->setCurrentIndex(unit_->count() - 1);
  }
  connect(unit_, &QComboBox::currentIndexChanged, this, &ServoDialog::OnInputChanged);

  for (const ServoInputView& view : panel.inputs) {
    const auto i = static_cast<std::size_t>(&view - panel.inputs.data());
    auto* row = new QHBoxLayout;
    row->addWidget(inputs_[i]);
    if (view.withUnit) row->addWidget(unit_);
    if (!view.suffix.empty()) row->addWidget(new QLabel(Utf8(view.suffix)));
    // The caption's access key (Alt+N, Alt+S, Alt+W, Alt+G) goes to the input.
    auto* caption = new QLabel(CaptionWithKey(view.caption, view.accessKey));
    caption->setBuddy(inputs_[i]);
    form->addRow(caption, row);
  }

  setTabOrder(Input(ServoInput::kTorque), unit_);
  setTabOrder(unit_, Input(ServoInput::kFactor));
  setTabOrder(Input(ServoInput::kFactor), Input(ServoInput::kTravel));
  setTabOrder(Input(ServoInput::kTravel), Input(ServoInput::kCounterThrow));
  return group;
}

QWidget* ServoDialog::CreateResults(const ServoPanelView& panel) {
  auto* group = new QGroupBox(Utf8(panel.resultsTitle));
  auto* form = new QFormLayout(group);
  for (const ServoValueView& view : panel.values) {
    const auto i = static_cast<std::size_t>(&view - panel.values.data());
    values_[i] = new ValueLabel;
    values_[i]->setObjectName(Utf8(view.key));
    verdicts_[i] = new ValueLabel;
    verdicts_[i]->setObjectName(Utf8(view.key) + QStringLiteral("Verdict"));
    // A verdict coming and going keeps its room, so the dialog does not jump.
    QSizePolicy keep = verdicts_[i]->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    verdicts_[i]->setSizePolicy(keep);
    auto* row = new QHBoxLayout;
    row->addWidget(values_[i]);
    row->addWidget(verdicts_[i]);
    row->addStretch();
    form->addRow(Utf8(view.caption) + QLatin1Char(':'), row);
  }
  // Room for the longer travel warning from the start, so that the dialog keeps its width
  // when one comes and goes.
  QLabel* travel = verdicts_[static_cast<std::size_t>(ServoValue::kTravel)];
  QFont bold = travel->font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  travel->setMinimumWidth(
      std::max(metrics.horizontalAdvance(Utf8(VerdictWords(TravelVerdict::kBeyondTravel))),
               metrics.horizontalAdvance(Utf8(VerdictWords(TravelVerdict::kUnreachable)))) +
                          2 * kTonePadding + 4);
  return group;
}

void ServoDialog::PaintConversion() {
  const auto index = static_cast<std::size_t>(std::max(0, conversionUnit_->currentIndex()));
  const ConversionView view =
      PresentConversion(conversion_->text().toStdString(), kInputUnits[index].unit);
  conversionResult_->setText(Utf8(view.marked ? view.note : view.result));
  QPalette palette;  // the dialog's colours, or the notes' red for a problem
  if (view.marked) palette.setColor(QPalette::WindowText, ToQt(ColoursOf(Tone::kBad).text));
  conversionResult_->setPalette(palette);
}

void ServoDialog::LoadSurface(const Surface& surface) {
  try {
    ServoSettings settings = surface.servo;
    settings.armHoles = settings_.armHoles;
    settings.hornHoles = settings_.hornHoles;
    loading_ = true;
    for (const ServoInputFacts& facts : kServoInputFacts) {
      Input(facts.input)->setText(Utf8(settings.text(facts.input)));
    }
    unit_->setCurrentIndex(unit_->findData(Utf8(InfoOf(settings.unit).name)));
    loading_ = false;
    settings_ = settings;
    presenter_.ServoChanged(settings_);  // checked against the recalculation to come
  } catch (const std::exception& fault) {  // too little memory
    loading_ = false;
    reportFault_.show(this, FaultBoxOf(fault, reportFault_.appTitle));
    return;
  }
  fields_.load(surface.fields);
}

void ServoDialog::OnInputChanged() {
  if (loading_) return;
  try {
    for (const ServoInputFacts& facts : kServoInputFacts) {
      settings_.text(facts.input) = Input(facts.input)->text().toStdString();
    }
    const std::optional<MomentUnit> unit = ParseMomentUnit(unit_->currentData().toString().toStdString());
    if (unit) settings_.unit = *unit;
    settings_.armHoles = linkage_->Text(HoleSide::kArm);
    settings_.hornHoles = linkage_->Text(HoleSide::kHorn);
    Paint(presenter_.ServoChanged(settings_).servoPanel);
  } catch (const std::exception& fault) {  // too little memory
    reportFault_.show(this, FaultBoxOf(fault, reportFault_.appTitle));
  }
}

void ServoDialog::Paint(const ServoPanelView& panel) {
  for (const ServoValueView& view : panel.values) {
    const auto i = static_cast<std::size_t>(&view - panel.values.data());
    ValueLabel& value = *values_[i];
    ValueLabel& verdict = *verdicts_[i];
    value.setValue(Utf8(view.value));
    value.setVisible(!view.value.empty());
    verdict.setValue(Utf8(view.verdict));
    verdict.setVisible(!view.verdict.empty());
    SetTone(verdict, view.tone);
    // The first label of the row is what a screen reader reads: the caption, what the row
    // says as a whole, and what it means.
    const QString tooltip = WrappedTooltip(view.tooltip);
    value.setToolTip(tooltip);
    verdict.setToolTip(tooltip);
    SetAccessible(value, Utf8(view.accessibleName), Utf8(view.accessibleDescription));
    SetAccessible(verdict, Utf8(view.accessibleName), Utf8(view.accessibleDescription));
  }

  QStringList notes;
  for (const std::string& note : panel.notes) notes << Utf8(note);
  notes_->setText(notes.join(QLatin1Char('\n')));
  linkage_->Paint(panel.linkage);
  charts_->Follow(presenter_);

  // An input the check cannot use: pale red as a field of the main window that is not a
  // number, and its problem in the tooltip and the description.
  for (const ServoInputView& view : panel.inputs) {
    QLineEdit& edit = *inputs_[static_cast<std::size_t>(&view - panel.inputs.data())];
    const QString description = Utf8(view.accessibleDescription);
    if (edit.accessibleDescription() == description && !edit.accessibleName().isEmpty()) continue;
    SetAccessible(edit, Utf8(view.accessibleName), description);
    edit.setToolTip(WrappedTooltip(view.tooltip));
    QPalette palette;
    if (view.marked) palette.setColor(QPalette::Base, NotANumberBackground());
    edit.setPalette(palette);
  }

  // Wrapped notes need a height for the dialog's width, which a window's layout does not
  // claim by itself: the dialog grows when they need more room, and keeps its size else.
  if (isVisible()) {
    layout()->activate();
    const int needed = layout()->totalMinimumHeightForWidth(width());
    if (needed > height()) resize(width(), needed);
  }
}

void ServoDialog::showEvent(QShowEvent* event) {
  // Hidden, the dialog heard of no change of the window's fields (TKelvamor::Rechnen paints
  // no stale panel): the panel of the last one is painted before the dialog is.
  const bool stale = presenter_.View().servoPanelStale;
  const ServoPanelView& panel = presenter_.ShowServoPanel(true).servoPanel;
  if (stale) Paint(panel);
  QDialog::showEvent(event);
}

void ServoDialog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Out of sight, a keystroke in the window leaves the servo check out.
  presenter_.ShowServoPanel(false);
}

}  // namespace kelvamor
