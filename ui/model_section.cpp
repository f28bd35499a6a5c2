// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/model_section.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTableWidget>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>
#include <utility>

#include "frontend/model_view.h"
#include "frontend/tone.h"
#include "ui/sheet_painter.h"
#include "ui/tone_colours.h"
#include "ui/words.h"

namespace kelvamor {
namespace {

// The length goes along with the pointer because a string_view need not end in a zero byte.
QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One row per button: the constructor makes the buttons from these rows and files each under its
// enum value, so the order of the rows does not decide where a button stands. The layouts below do
// that.
struct ButtonFacts {
  ModelButton button;
  const char* key;  // the object name
  Msg caption;      // with Qt's access key
};
constexpr std::array<ButtonFacts, kModelButtonCount> kButtons = {{
    {ModelButton::kSaveNew, "saveNew", "Als &neue Fläche speichern"},
    {ModelButton::kUpdate, "saveSelected", "Ausgewählte &aktualisieren"},
    {ModelButton::kLoad, "loadSelected", "In die &Felder laden"},
    {ModelButton::kRename, "renameSelected", "&Umbenennen"},
    {ModelButton::kDelete, "deleteSelected", "&Löschen"},
    {ModelButton::kOpen, "openModel", "Ö&ffnen …"},
    {ModelButton::kSaveAs, "saveModelAs", "Speichern &unter …"},
    {ModelButton::kSheetPdf, "sheetPdf", "Einstellblatt als &PDF …"},
    {ModelButton::kSheetPrint, "sheetPrint", "Einstellblatt &drucken …"},
}};

QString FileFilter() { return Words(Msg("Kelvamor-Modell (*.json);;Alle Dateien (*)")); }

QString AskOpen(QWidget* parent) {
  return QFileDialog::getOpenFileName(parent, Words(Msg("Modell öffnen")), QString(), FileFilter());
}
// Gives an empty string when the user cancels, like the other two path questions; the click
// handlers take that as nothing to do.
QString AskSaveAs(QWidget* parent) {
  return QFileDialog::getSaveFileName(parent, Words(Msg("Modell speichern unter")),
                                      Words(Msg("modell.json")), FileFilter());
}

QString AskSheetPdf(QWidget* parent) {
  return QFileDialog::getSaveFileName(parent, Words(Msg("Einstellblatt speichern unter")),
                                      Words(Msg("einstellblatt.pdf")),
                                      Words(Msg("PDF (*.pdf);;Alle Dateien (*)")));
}
// The dialog writes its choices straight into the caller's printer, so the printer is ready to
// paint on once this returns true.
bool AskPrinter(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(Words(Msg("Einstellblatt drucken")));
  return dialog.exec() == QDialog::Accepted;
}

// Only exactly one takes the singular, so a count of 0 reads "0 Seiten".
QString Pages(std::size_t count) {
  return Words(count == 1 ? Msg("{0} Seite") : Msg("{0} Seiten"), {QString::number(count)});
}

QString Surfaces(std::size_t count) {
  return Words(count == 1 ? Msg("{0} Fläche") : Msg("{0} Flächen"), {QString::number(count)});
}

constexpr int kVisibleRows = 6;  // the table scrolls beyond them
constexpr int kNotesWidth = 220;          // pixels of the notes' column at most
constexpr int kTableWidthLimit = 1100;    // beyond it the table scrolls sideways

// A tooltip that wraps and shows `plain` as it is, even where it quotes a name: "<b>" stays
// "<b>".
QString PlainTooltip(const QString& plain) {
  // The paragraph makes Qt treat the text as rich text, which is what lets a tooltip wrap.
  // Escaping must come first, so that angle brackets or ampersands in a quoted name reach the
  // screen as characters.
  return QStringLiteral("<p>") + plain.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace

// Builds the controls, connects them, and only then loads the stored model and shows it. The
// controls made without a parent get theirs from the layouts, so a control added here must be put
// into one of them.
ModelSection::ModelSection(Host host, ModelStore store, QWidget* parent)
    : QWidget(parent), host_(std::move(host)), store_(std::move(store)),
      questions_{AskOpen, AskSaveAs, AskSheetPdf, AskPrinter} {
  setObjectName(QStringLiteral("modelSection"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  toggle_ = new QPushButton(Words(Msg("Das ganze Modell")));
  toggle_->setObjectName(QStringLiteral("modelToggle"));
  toggle_->setCheckable(true);
  // Inside a dialog, Enter in a text field would press a button that is an auto default; this one
  // and those of the table are taken out of that.
  toggle_->setAutoDefault(false);
  toggle_->setAccessibleDescription(
      Words(Msg("Zeigt alle Flächen eines Modells mit ihrer Servoprüfung; speichert die Werte des "
                "Fensters als Fläche und lädt sie wieder.")));
  toggle_->setToolTip(toggle_->accessibleDescription());
  layout->addWidget(toggle_, 0, Qt::AlignLeft);

  body_ = new QWidget;
  // Starts closed, matching the unchecked toggle; from here on only the toggled handler changes
  // it.
  body_->setVisible(false);
  auto* inner = new QVBoxLayout(body_);
  inner->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(body_);

  auto* form = new QFormLayout;
  modelName_ = new QLineEdit;
  modelName_->setObjectName(QStringLiteral("modelName"));
  modelName_->setPlaceholderText(Words(Msg("z. B. Segler 3 m")));
  modelName_->setAccessibleName(Words(Msg("Modell")));
  surfaceName_ = new QLineEdit;
  surfaceName_->setObjectName(QStringLiteral("surfaceName"));
  surfaceName_->setPlaceholderText(Words(Msg("z. B. Querruder links")));
  surfaceName_->setAccessibleName(Words(Msg("Fläche")));
  const int nameWidth = modelName_->fontMetrics().horizontalAdvance(QStringLiteral("Wölbklappe links innen 00"));
  modelName_->setMaximumWidth(nameWidth);
  surfaceName_->setMaximumWidth(nameWidth);
  auto* modelCaption = new QLabel(Words(Msg("&Modell:")));
  modelCaption->setBuddy(modelName_);
  auto* surfaceCaption = new QLabel(Words(Msg("Fläc&he:")));
  surfaceCaption->setBuddy(surfaceName_);
  form->addRow(modelCaption, modelName_);
  form->addRow(surfaceCaption, surfaceName_);
  inner->addLayout(form);

  for (const ButtonFacts& facts : kButtons) {
    auto* button = new QPushButton(Words(facts.caption));
    button->setObjectName(QString::fromLatin1(facts.key));
    button->setAutoDefault(false);
    // Stored by enum value, which is how Button() is asked for them below; this loop must
    // therefore run before the first layout or connection that uses a button.
    buttons_[static_cast<std::size_t>(facts.button)] = button;
  }
  auto* surfaceButtons = new QGridLayout;
  surfaceButtons->addWidget(Button(ModelButton::kSaveNew), 0, 0);
  surfaceButtons->addWidget(Button(ModelButton::kUpdate), 0, 1);
  surfaceButtons->addWidget(Button(ModelButton::kLoad), 0, 2);
  surfaceButtons->addWidget(Button(ModelButton::kRename), 1, 0);
  surfaceButtons->addWidget(Button(ModelButton::kDelete), 1, 1);
  surfaceButtons->setColumnStretch(3, 1);  // the buttons at their size, left
  inner->addLayout(surfaceButtons);

  table_ = new QTableWidget(0, 0);
  table_->setObjectName(QStringLiteral("modelTable"));
  table_->setAccessibleName(Words(Msg("Flächen des Modells")));
  table_->verticalHeader()->hide();
  // Cells are display only. Changes go through the buttons and the name fields, so that model_ and
  // the table cannot drift apart.
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setWordWrap(false);
  // Row height follows the font. With a font 16 pixels high a row gets 22, and the minimum height
  // below is the header plus six times 22, that is 132, plus 4.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setMinimumHeight(table_->horizontalHeader()->sizeHint().height() +
                           kVisibleRows * table_->verticalHeader()->defaultSectionSize() + 4);
  inner->addWidget(table_);

  auto* fileButtons = new QHBoxLayout;
  fileButtons->addWidget(Button(ModelButton::kOpen));
  fileButtons->addWidget(Button(ModelButton::kSaveAs));
  fileButtons->addStretch();
  inner->addLayout(fileButtons);

  // The setup sheet: its paper, and the PDF or the printer.
  auto* sheetButtons = new QHBoxLayout;
  paper_ = new QComboBox;
  paper_->setObjectName(QStringLiteral("sheetPaper"));
  // Items are added in the order of kPaperFacts, because Sheet() uses the combo box's index as an
  // index into that table. Sorting or inserting items here would pick the wrong paper.
  for (const PaperFacts& facts : kPaperFacts) paper_->addItem(Utf8(facts.title));
  paper_->setAccessibleName(Words(Msg("Papier des Einstellblatts")));
  auto* paperCaption = new QLabel(Words(Msg("Pap&ier:")));
  paperCaption->setBuddy(paper_);
  sheetButtons->addWidget(paperCaption);
  sheetButtons->addWidget(paper_);
  sheetButtons->addWidget(Button(ModelButton::kSheetPdf));
  sheetButtons->addWidget(Button(ModelButton::kSheetPrint));
  sheetButtons->addStretch();
  inner->addLayout(sheetButtons);
  for (const ModelButton b : {ModelButton::kSheetPdf, ModelButton::kSheetPrint}) {
    Button(b)->setToolTip(Words(Msg(
        "Einstellblatt für die Werkbank: je Fläche Eingaben, Löcher, Ausschläge, Servoweg, "
        "Servo, größte Last, Reserve und Prüfung mit dem Lastdiagramm")));
  }

  // Both labels show text that quotes file names or comes from reading a file, so they are set to
  // plain text; otherwise Qt would guess whether it is markup.
  for (QLabel** label : {&notes_, &message_}) {
    *label = new QLabel;
    (*label)->setTextFormat(Qt::PlainText);
    (*label)->setWordWrap(true);
    (*label)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    inner->addWidget(*label);
  }
  notes_->setObjectName(QStringLiteral("modelNotes"));
  notes_->setAccessibleName(Words(Msg("Hinweise zum Modell")));
  message_->setObjectName(QStringLiteral("modelMessage"));
  message_->setAccessibleName(Words(Msg("Meldung")));

  connect(toggle_, &QPushButton::toggled, this, [this](bool on) {
    body_->setVisible(on);
    // The window grows for the section and shrinks back without it.
    if (QWidget* top = window(); top != nullptr && top->layout() != nullptr) {
      // The visibility change has only posted a layout request so far. Activating the layout at
      // once gives adjustSize() a size hint that already counts the body in or out.
      top->layout()->activate();
      top->adjustSize();
    }
  });
  connect(Button(ModelButton::kSaveNew), &QPushButton::clicked, this, &ModelSection::SaveNew);
  connect(Button(ModelButton::kUpdate), &QPushButton::clicked, this, &ModelSection::UpdateSelected);
  connect(Button(ModelButton::kLoad), &QPushButton::clicked, this, &ModelSection::LoadSelected);
  connect(Button(ModelButton::kRename), &QPushButton::clicked, this, &ModelSection::RenameSelected);
  connect(Button(ModelButton::kDelete), &QPushButton::clicked, this, &ModelSection::DeleteSelected);
  connect(Button(ModelButton::kOpen), &QPushButton::clicked, this, [this] {
    const QString path = questions_.open(this);
    // An empty path means the question was cancelled; the model and the last message stay as they
    // are.
    if (!path.isEmpty()) OpenFile(path);
  });
  connect(Button(ModelButton::kSaveAs), &QPushButton::clicked, this, [this] {
    const QString path = questions_.saveAs(this);
    if (!path.isEmpty()) SaveAs(path);
  });
  connect(Button(ModelButton::kSheetPdf), &QPushButton::clicked, this, [this] {
    const QString path = questions_.sheetPdf(this);
    if (!path.isEmpty()) SaveSheetPdf(path);
  });
  connect(Button(ModelButton::kSheetPrint), &QPushButton::clicked, this, [this] { PrintSheet(); });
  connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
    const int row = Selected();
    // Selecting a row puts its name into the name field, ready for updating or renaming. Losing
    // the selection leaves the field alone, so a name typed for a new surface survives.
    if (row >= 0) surfaceName_->setText(Utf8(model_.surfaces[static_cast<std::size_t>(row)].name));
    UpdateButtons();
  });
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    // Selected explicitly because LoadSelected works on the selection and not on the row of the
    // click.
    Select(row);
    LoadSelected();
  });
  connect(modelName_, &QLineEdit::editingFinished, this, [this] {
    const std::string name = modelName_->text().trimmed().toStdString();
    // editingFinished also comes when the field merely loses the focus. Without this comparison
    // each visit to the field would save the model and replace the message. Blanks at the ends do
    // not count as a change.
    if (name == model_.name) return;
    Model changed = model_;
    changed.name = name;
    Change(std::move(changed), Words(Msg("Modellname gespeichert.")));
  });

  // The notes are set before ShowModel, which reads readerNotes_ for the rows. The store's own
  // messages are kept apart in storeNotes_, so that opening a file later does not drop them.
  ModelStore::Loaded loaded = store_.Load();
  model_ = std::move(loaded.model);
  readerNotes_ = std::move(loaded.notes);
  storeNotes_ = std::move(loaded.messages);
  ShowModel();
  ShowNotes();
}

// Goes through the toggle, so code and a click take the same path. Asking for the state it already
// has emits no signal and resizes nothing.
void ModelSection::Expand(bool on) { toggle_->setChecked(on); }

// Writes model_ to the store as it stands, without repainting. Success is silent; a failure is
// shown in the message line and returned as false.
bool ModelSection::Remember() {
  QString error;
  if (store_.Save(model_, error)) return true;
  Say(error, true);
  return false;
}

// Row selection in single mode means all selected items share one row, so the first one is enough.
// It relies on ShowModel giving each cell an item, since a cell without one would not be listed.
// Gives -1 when nothing is selected.
int ModelSection::Selected() const {
  const QList<QTableWidgetItem*> items = table_->selectedItems();
  return items.isEmpty() ? -1 : items.first()->row();
}

void ModelSection::Select(int row) {
  // Any row outside the table, by custom -1, clears the selection. The range is that of the table
  // as shown, so a row for a new surface can be selected only after ShowModel has added it.
  if (row < 0 || row >= table_->rowCount()) {
    table_->clearSelection();
  } else {
    table_->selectRow(row);
  }
  // Called here as well as from the selection handler, because selecting the row that is already
  // selected emits no signal.
  UpdateButtons();
}

bool ModelSection::HasSelection() const {
  const int row = Selected();
  // Checked against the model and not the table, because the callers use the row as an index into
  // model_.surfaces.
  return row >= 0 && static_cast<std::size_t>(row) < model_.surfaces.size();
}

// Must run after every change of the selection or of the number of surfaces. The buttons for files
// and the setup sheet are not touched here, as they need no selected row.
void ModelSection::UpdateButtons() {
  const bool has = HasSelection();
  for (ModelButton b : {ModelButton::kUpdate, ModelButton::kLoad, ModelButton::kRename,
                        ModelButton::kDelete}) {
    Button(b)->setEnabled(has);
  }
  Button(ModelButton::kSaveNew)->setEnabled(model_.surfaces.size() < kModelSurfaceLimit);
}

void ModelSection::SaveNew() {
  // Checked here too, so the limit does not hang on the state of the button alone.
  if (model_.surfaces.size() >= kModelSurfaceLimit) {
    Say(Words(Msg("Ein Modell hält höchstens {0} Flächen."), {QString::number(kModelSurfaceLimit)}), true);
    return;
  }
  // The change is made on a copy and handed to Change, which puts it into model_, repaints and
  // saves in one place. The other edits of this class follow the same pattern.
  Model changed = model_;
  changed.surfaces.push_back(host_.surfaceFromWindow(surfaceName_->text().trimmed().toStdString()));
  const std::size_t index = changed.surfaces.size() - 1;
  const QString done = Words(Msg("{0} gespeichert."), {Utf8(SurfaceLabel(changed.surfaces[index], index))});
  // The notes run parallel to the surfaces by index. The resize first brings them to the old
  // count, then one empty entry is added for the new surface: with 3 surfaces and notes for 1,
  // they grow to 3 and then 4. This has to precede Change, whose repaint reads them.
  readerNotes_.surfaces.resize(model_.surfaces.size());
  readerNotes_.surfaces.emplace_back();
  Change(std::move(changed), done);
  Select(static_cast<int>(index));
}

void ModelSection::UpdateSelected() {
  // Guards the cast in the next line: without a selection, -1 would become a huge index.
  if (!HasSelection()) return;
  const auto index = static_cast<std::size_t>(Selected());
  Model changed = model_;
  UpdateSurface(changed.surfaces[index],
                host_.surfaceFromWindow(surfaceName_->text().trimmed().toStdString()));
  // The reader's notes were of the surface as the file held it, which is written anew.
  if (index < readerNotes_.surfaces.size()) readerNotes_.surfaces[index].clear();
  // The message is put together before Change, because the copy it takes the label from is moved
  // away there.
  const QString done = Words(Msg("{0} aktualisiert."), {Utf8(SurfaceLabel(changed.surfaces[index], index))});
  Change(std::move(changed), done);
  Select(static_cast<int>(index));
}

void ModelSection::LoadSelected() {
  if (!HasSelection()) return;
  const auto index = static_cast<std::size_t>(Selected());
  const Surface surface = model_.surfaces[index];  // the load repaints, the copy stays
  host_.loadSurface(surface);
  // Only the window's fields change. The model is not altered, so nothing is saved.
  Say(Words(Msg("{0} in die Felder geladen."), {Utf8(SurfaceLabel(surface, index))}), false);
}

void ModelSection::RenameSelected() {
  if (!HasSelection()) return;
  const auto index = static_cast<std::size_t>(Selected());
  Model changed = model_;
  // Changes the name alone; the surface's values and the reader's notes on it stay, unlike in
  // UpdateSelected.
  changed.surfaces[index].name = surfaceName_->text().trimmed().toStdString();
  const QString done = Words(Msg("Umbenannt in {0}."), {Utf8(SurfaceLabel(changed.surfaces[index], index))});
  Change(std::move(changed), done);
  Select(static_cast<int>(index));
}

void ModelSection::DeleteSelected() {
  if (!HasSelection()) return;
  const auto index = static_cast<std::size_t>(Selected());
  Model changed = model_;
  // The label has to be taken before the erase; afterwards this index belongs to the next surface
  // or to none.
  const QString done = Words(Msg("{0} gelöscht."), {Utf8(SurfaceLabel(changed.surfaces[index], index))});
  changed.surfaces.erase(changed.surfaces.begin() + static_cast<std::ptrdiff_t>(index));
  // Erased at the same index so that the later notes move up with their surfaces. The list may be
  // shorter than the model, in which case there is nothing to remove.
  if (index < readerNotes_.surfaces.size()) {
    readerNotes_.surfaces.erase(readerNotes_.surfaces.begin() + static_cast<std::ptrdiff_t>(index));
  }
  Change(std::move(changed), done);
  // ShowModel selects the same row number again, which is now the following surface: after
  // deleting row 1 of 0 to 2, the former row 2 would be selected. Clearing it keeps a second click
  // from deleting that one too.
  Select(-1);
}

// Nothing of the section's state is touched until the file has been read and parsed. Each failure
// before that says why, returns false and leaves the current model and its notes in place.
bool ModelSection::OpenFile(const QString& path) {
  const QString shown = QDir::toNativeSeparators(path);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Say(Words(Msg("„{0}“ lässt sich nicht öffnen ({1})."), {shown, file.errorString()}), true);
    return false;
  }
  // Asks for one byte more than the limit. A file of exactly the limit passes, a longer one shows
  // by that extra byte, and a huge file is never read whole.
  const QByteArray bytes = file.read(static_cast<qint64>(kModelFileByteLimit) + 1);
  if (file.error() != QFileDevice::NoError) {
    Say(Words(Msg("„{0}“ lässt sich nicht lesen ({1})."), {shown, file.errorString()}), true);
    return false;
  }
  if (static_cast<std::size_t>(bytes.size()) > kModelFileByteLimit) {
    Say(Words(Msg("„{0}“ ist kein Modell: größer als 1 MiB."), {shown}), true);
    return false;
  }
  std::string error;
  ModelNotes notes;
  std::optional<Model> model = ReadModel(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), error, &notes);
  if (!model) {
    Say(Words(Msg("„{0}“ ist kein Modell: {1}"), {shown, Utf8(error)}), true);
    return false;
  }
  // The notes of the previously opened file go; the store's messages stay and are joined in front
  // of these by ShowNotes. The file's notes are copied before the whole set is moved into
  // readerNotes_ below.
  fileNotes_.clear();
  for (const std::string& note : notes.model) fileNotes_ << Words(Msg("Hinweis: ")) + Utf8(note);
  // Counted beforehand because the call to Change moves the model, and the order in which its
  // arguments are evaluated is not fixed.
  const std::size_t count = model->surfaces.size();
  readerNotes_ = std::move(notes);
  Change(std::move(*model), Words(Msg("„{0}“ geöffnet: {1}."), {shown, Surfaces(count)}));
  // ShowModel would carry the old model's selected row over to an unrelated surface of the new
  // one.
  Select(-1);
  ShowNotes();
  return true;
}

bool ModelSection::SaveAs(const QString& path) {
  const QString shown = QDir::toNativeSeparators(path);
  // QSaveFile writes to a temporary file and replaces the target only in commit(). If opening,
  // writing or committing fails, a file already at that path keeps its contents.
  QSaveFile file(path);
  const std::string text = WriteModel(model_);
  // The steps depend on this order, and the chain stops at the first failure. A short write counts
  // as a failure as well, so a truncated model is never committed.
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
      !file.commit()) {
    Say(Words(Msg("„{0}“ lässt sich nicht schreiben ({1}); das Modell ist nicht gespeichert."),
              {shown, file.errorString()}),
        true);
    return false;
  }
  Say(Words(Msg("Gespeichert unter „{0}“: {1}."), {shown, Surfaces(model_.surfaces.size())}), false);
  return true;
}

// Lays the sheet out afresh from the current model, notes, paper and date on each call, so callers
// keep one result and use it for both the output and the page count.
SetupSheet ModelSection::Sheet() const {
  const QDate today = QDate::currentDate();
  SheetStamp stamp;
  stamp.year = today.year();
  stamp.month = today.month();
  stamp.day = today.day();
  stamp.version = QCoreApplication::applicationVersion().toStdString();
  // currentIndex() is -1 when nothing is chosen; that falls back to the first paper instead of
  // becoming a huge index.
  const auto paper = static_cast<std::size_t>(std::max(0, paper_->currentIndex()));
  return LayOutSetupSheet(model_, readerNotes_, kPaperFacts[paper].paper, stamp);
}

bool ModelSection::SaveSheetPdf(const QString& path) {
  const QString shown = QDir::toNativeSeparators(path);
  const SetupSheet sheet = Sheet();
  QString error;
  if (!WriteSheetPdf(sheet, path, error)) {
    Say(Words(Msg("„{0}“ lässt sich nicht schreiben ({1})."), {shown, error}), true);
    return false;
  }
  Say(Words(Msg("Einstellblatt gespeichert unter „{0}“: {1}."), {shown, Pages(sheet.pages.size())}),
      false);
  return true;
}

bool ModelSection::PrintSheet() {
  const SetupSheet sheet = Sheet();
  QPrinter printer(QPrinter::HighResolution);
  // The printer starts with the paper the sheet was laid out for, before the dialog shows it. A
  // choice made in the dialog does not lay the pages out again.
  printer.setPageSize(QPageSize(sheet.paper == Paper::kA4 ? QPageSize::A4 : QPageSize::Letter));
  // Cancelling returns false like a failure, but without a message.
  if (!questions_.print(printer, this)) return false;
  // The namespace is spelled out because inside the class the plain name would find this member
  // function, which hides the free one.
  if (!kelvamor::PrintSheet(sheet, printer)) {
    Say(Words(Msg("Das Einstellblatt lässt sich nicht drucken.")), true);
    return false;
  }
  Say(Words(Msg("Einstellblatt gedruckt: {0}."), {Pages(sheet.pages.size())}), false);
  return true;
}

// The single way a new model comes into force. Callers bring readerNotes_ in line first, since
// ShowModel reads it.
void ModelSection::Change(Model model, const QString& done) {
  model_ = std::move(model);
  ShowModel();
  QString error;
  if (store_.Save(model_, error)) {
    Say(done, false);
  } else {
    // A failed save does not undo the change: the model stays in use for this session, and the
    // message names both what was done and why it was not stored.
    Say(done + QLatin1Char(' ') + error, true);
  }
}

void ModelSection::Say(const QString& text, bool error) {
  message_->setText(text);
  // A fresh palette sets no colours, so an ordinary message after an error returns to the
  // inherited text colour.
  QPalette palette;
  if (error) palette.setColor(QPalette::WindowText, ToQt(ColoursOf(Tone::kBad).text));
  message_->setPalette(palette);
}

void ModelSection::ShowNotes() {
  const QStringList all = storeNotes_ + fileNotes_;
  notes_->setText(all.join(QLatin1Char('\n')));
  notes_->setVisible(!all.isEmpty());
}

void ModelSection::ShowModel() {
  // While the user is in the field its text is left alone, so a repaint cannot overwrite a name
  // being typed.
  if (!modelName_->hasFocus()) modelName_->setText(Utf8(model_.name));
  // Read before the table is cleared, which drops the selection too; it is restored by row number
  // at the end.
  const int selected = Selected();
  const ModelView view = ModelViewOf(model_, readerNotes_);
  // Clearing and selecting again would otherwise run the selection handler, which overwrites the
  // surface name field, in the middle of the rebuild. As the handler stays quiet, UpdateButtons is
  // called by hand at the end.
  const QSignalBlocker quiet(table_);
  table_->clear();
  table_->setColumnCount(static_cast<int>(view.columns.size()));
  QStringList titles;
  for (const ModelColumn column : view.columns) {
    titles << Utf8(kModelColumnTitles[static_cast<std::size_t>(column)]);
  }
  table_->setHorizontalHeaderLabels(titles);
  table_->setRowCount(static_cast<int>(view.rows.size()));
  for (std::size_t r = 0; r < view.rows.size(); ++r) {
    for (std::size_t c = 0; c < view.columns.size(); ++c) {
      const ModelCell& cell = view.rows[r][c];
      // An item's text is never read as markup: a name "<b>" shows as typed.
      auto* item = new QTableWidgetItem(Utf8(cell.text));
      // A screen reader can thus name the column along with the cell's text.
      item->setData(Qt::AccessibleDescriptionRole, titles[static_cast<int>(c)]);
      PaintTone(*item, cell.tone);
      table_->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  table_->resizeColumnsToContents();
  // The table as wide as its columns, so the companion grows for it while the section is
  // shown; the notes get a column's room, and their whole text in the tooltip.
  int total = 2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width();
  for (std::size_t c = 0; c < view.columns.size(); ++c) {
    const int column = static_cast<int>(c);
    if (view.columns[c] == ModelColumn::kNotes) {
      // After fitting to the contents, a notes column of 500 pixels is cut to 220 and one of 30
      // widened to 80. This must happen before the width is added to the total.
      table_->setColumnWidth(column, std::clamp(table_->columnWidth(column), 80, kNotesWidth));
      for (int r = 0; r < table_->rowCount(); ++r) {
        QTableWidgetItem* item = table_->item(r, column);
        if (!item->text().isEmpty()) item->setToolTip(PlainTooltip(item->text()));
      }
    }
    total += table_->columnWidth(column);
  }
  // Columns that add up to 900 pixels make the table at least 900 wide; at 1400 the minimum stays
  // 1100 and the table scrolls.
  table_->setMinimumWidth(std::min(total, kTableWidthLimit));
  // After a removal the old row may lie beyond the end; then nothing is selected.
  if (selected >= 0 && selected < table_->rowCount()) table_->selectRow(selected);
  UpdateButtons();
}

}  // namespace kelvamor
