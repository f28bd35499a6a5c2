// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/linkage_section.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <string_view>

#include "frontend/tone.h"
#include "ui/field_edit.h"
#include "ui/main_window.h"
#include "ui/tone_colours.h"
#include "ui/words.h"

namespace kelvamor {
namespace {

// Builds a group box with one edit field per hole input, a table of hole pairs and a label for
// notes, and repaints them from a LinkageView. The constructor creates the widgets once and ends
// with the first Paint; typing in a field emits Changed, and Text hands out what was typed. Paint
// compares each new view with the last one painted, kept in shown_, and skips what is equal. Text
// flows one way: after construction the fields' contents belong to the user, and Paint changes
// only their descriptions and colours.
QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "Löcher Servohebel" and 'L' give "&Löcher Servohebel:".
QString CaptionWithKey(std::string_view caption, char key) {
  QString text = Utf8(caption);
  if (key != 0) {
    // The first match in either case gets the mark and the caption keeps its own spelling. A key
    // that does not occur leaves the caption without a shortcut.
    const qsizetype at = text.indexOf(QLatin1Char(key), 0, Qt::CaseInsensitive);
    if (at >= 0) text.insert(at, QLatin1Char('&'));
  }
  return text + QLatin1Char(':');
}

// A tooltip shown as plain text, line breaks included, whatever it quotes.
QString PlainTooltip(std::string_view plain) {
  // The paragraph tag makes Qt treat the string as rich text. Escaping has to come before the line
  // breaks are replaced, or the inserted tags would be escaped too and show as text.
  return QStringLiteral("<p>") +
         Utf8(plain).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
         QStringLiteral("</p>");
}

constexpr int kVisibleRows = 8;  // the table scrolls beyond them

}  // namespace

LinkageSection::LinkageSection(const LinkageView& view, QWidget* parent)
    : QGroupBox(Utf8(view.title), parent) {
  setObjectName(QStringLiteral("linkage"));
  setAccessibleDescription(Utf8(view.description));
  setToolTip(Utf8(view.description));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  for (const HoleInputView& input : view.inputs) {
    auto* edit = new FieldEdit;  // the window's undo, and bounded memory for long pastes
    // QLineEdit's default limit of 32767 characters would cut off longer pastes.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setObjectName(Utf8(input.key));
    // Set before textChanged is connected, so filling in the initial text does not emit Changed.
    edit->setText(Utf8(input.text));
    edit->setPlaceholderText(Utf8(input.placeholder));
    edit->setMinimumWidth(
        edit->fontMetrics().horizontalAdvance(QStringLiteral("00 00 00 00 00 00")));
    connect(edit, &QLineEdit::textChanged, this, &LinkageSection::Changed);
    // The element's offset in view.inputs is its index. Paint finds the field the same way, so
    // every view must list the inputs in the same order.
    inputs_[static_cast<std::size_t>(&input - view.inputs.data())] = edit;
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(new QLabel(Utf8(input.suffix)));
    auto* caption = new QLabel(CaptionWithKey(input.caption, input.accessKey));
    // Being the buddy is what lets the caption's access key move the focus into the field.
    caption->setBuddy(edit);
    form->addRow(caption, row);
  }
  layout->addLayout(form);

  table_ = new QTableWidget(0, static_cast<int>(kLinkageColumnCount));
  table_->setObjectName(QStringLiteral("linkagePairs"));
  table_->setAccessibleName(Utf8(view.title));
  table_->setAccessibleDescription(Utf8(view.description));
  QStringList titles;
  for (const std::string_view title : kLinkageColumnTitles) titles << Utf8(title);
  table_->setHorizontalHeaderLabels(titles);
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  // Every column as wide as its longest text can be, in bold, so that the table keeps its
  // width whatever the pairs are: "144", "1000 mm", "θ 72.0° über dem Servoweg".
  QFont bold = table_->font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  const std::array<QString, kLinkageColumnCount> widest = {
      QStringLiteral("144"),         QStringLiteral("1000 mm"),
      QStringLiteral("1000 mm"),     QStringLiteral("θ 72.0° ") + Utf8(VerdictWords(TravelVerdict::kBeyondTravel)),
      QStringLiteral("0.941 kg·cm"), Utf8(VerdictWords(TravelVerdict::kBeyondTravel))};
  int total = 0;
  // Each column takes the wider of its sample and its title, plus three average characters as
  // margin. The sum becomes part of the table's minimum width below.
  for (std::size_t c = 0; c < kLinkageColumnCount; ++c) {
    const int width = std::max(metrics.horizontalAdvance(widest[c]),
                               metrics.horizontalAdvance(titles[static_cast<int>(c)])) +
                      3 * metrics.averageCharWidth();
    table_->setColumnWidth(static_cast<int>(c), width);
    total += width;
  }
  table_->horizontalHeader()->setStretchLastSection(true);
  // Room for the vertical scroll bar is included from the start, so the columns still fit once it
  // appears; the horizontal one can therefore stay off.
  table_->setMinimumWidth(total + table_->verticalScrollBar()->sizeHint().width() +
                          2 * table_->frameWidth());
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->setMinimumHeight(table_->horizontalHeader()->sizeHint().height() +
                           kVisibleRows * table_->verticalHeader()->defaultSectionSize() + 4);
  layout->addWidget(table_);

  notes_ = new QLabel;
  notes_->setObjectName(QStringLiteral("linkageNotes"));
  notes_->setTextFormat(Qt::PlainText);
  notes_->setWordWrap(true);
  notes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  notes_->setAccessibleName(Words(Msg("Hinweise zu den Lochpaaren")));
  QPalette red = notes_->palette();
  red.setColor(QPalette::WindowText, ToQt(ColoursOf(Tone::kBad).text));
  notes_->setPalette(red);
  layout->addWidget(notes_);

  shown_.rows.push_back({});  // differs from any view: the first Paint paints everything
  Paint(view);
}

// Returns the field's current text as UTF-8, unparsed.
std::string LinkageSection::Text(HoleSide side) const { return Input(side)->text().toStdString(); }

void LinkageSection::Paint(const LinkageView& view) {
  // An equal view touches no widget.
  if (view == shown_) return;
  for (const HoleInputView& input : view.inputs) {
    // The text itself is not set here: that would move the cursor while the user types and could
    // emit Changed from within a repaint.
    QLineEdit& edit = *inputs_[static_cast<std::size_t>(&input - view.inputs.data())];
    edit.setAccessibleName(Utf8(input.accessibleName));
    edit.setAccessibleDescription(Utf8(input.accessibleDescription));
    edit.setToolTip(PlainTooltip(input.tooltip));
    // Starts from a default palette each time, so a field that is no longer marked loses the
    // background of an earlier Paint.
    QPalette palette;
    if (input.marked) palette.setColor(QPalette::Base, NotANumberBackground());
    edit.setPalette(palette);
  }

  table_->setVisible(view.active);
  // The items are rebuilt only when the rows differ; a change in the notes or the field marks
  // alone leaves the table's items as they are.
  if (view.rows != shown_.rows) {
    table_->setRowCount(static_cast<int>(view.rows.size()));
    for (std::size_t r = 0; r < view.rows.size(); ++r) {
      const LinkageRow& row = view.rows[r];
      for (std::size_t c = 0; c < kLinkageColumnCount; ++c) {
        const LinkageCell& cell = row.cells[c];
        auto* item = new QTableWidgetItem(Utf8(cell.text));
        // A screen reader reads the row as one sentence, whichever cell it is on.
        item->setData(Qt::AccessibleDescriptionRole, Utf8(row.accessibleName));
        item->setToolTip(Utf8(row.accessibleName));
        if (c == static_cast<std::size_t>(LinkageColumn::kRank) ||
            c == static_cast<std::size_t>(LinkageColumn::kArm) ||
            c == static_cast<std::size_t>(LinkageColumn::kHorn)) {
          item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        PaintTone(*item, cell.tone);
        // The table takes ownership of the item and deletes the one it replaces; setRowCount above
        // has already dropped the items of surplus rows.
        table_->setItem(static_cast<int>(r), static_cast<int>(c), item);
      }
    }
  }

  QStringList notes;
  for (const std::string& note : view.notes) notes << Utf8(note);
  notes_->setText(notes.join(QLatin1Char('\n')));
  // A hidden label takes no space in the layout, so no gap remains below the table when there are
  // no notes.
  notes_->setVisible(!notes.isEmpty());
  // Stored last, because the row comparison above still needs the previous view.
  shown_ = view;
}

}  // namespace kelvamor
