// SPDX-License-Identifier: GPL-3.0-or-later
// The companion's "Das ganze Modell": surfaces saved from the window and shown with the
// model table's texts and tones, a surface loaded back as one recalculation, load cases kept
// by an update, model files opened (their notes shown) and saved, and the remembered model,
// a damaged one included, and the model's setup sheet saved as PDF and printed. Every test
// remembers in a directory of its own.
#include "ui/model_section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "frontend/model_file.h"
#include "frontend/model_table.h"
#include "frontend/units.h"
#include "tests/ui/window_fixture.h"
#include "ui/servo_dialog.h"

namespace kelvamor::testing {
namespace {

// A file that cannot be opened and an empty file both give an empty array, so callers that need to
// tell them apart check QFile::exists themselves.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly truncates, so a file already at the path is replaced. The ASSERTs leave
// only this helper, not the calling test, and directories are not created: the parent must exist.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(bytes.size(), file.write(bytes));
}

// Parses the file with the same ReadModel the reader tests use, so an equal result means the whole
// model survived the trip to disk. When the file is missing or no model, the failure is recorded
// here with the reader's error and an empty Model is returned, so the caller can go on without
// touching an empty optional.
Model ReadBack(const QString& path) {
  const QByteArray bytes = ReadAll(path);
  std::string error;
  std::optional<Model> model =
      ReadModel(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), error);
  EXPECT_TRUE(model.has_value()) << error;
  return model.value_or(Model{});
}

// A model file with a load case and keys this version does not know: "colour" at the top,
// "flap_chord" for "flap-chord" in the surface's fields.
constexpr char kFileWithCasesAndMisspeltKeys[] = R"({
  "kelvamor": "model", "version": 2, "name": "Segler 3 m", "colour": "rot",
  "surfaces": [
    {"name": "Querruder links",
     "fields": {"speed": "35", "flap_chord": "45", "deflection": "20", "ca": "0.3"},
     "servo": {"torque": "3", "unit": "kgcm"},
     "cases": [{"name": "Butterfly", "speed": "15", "deflection": "-40", "ca": "1.2"}]},
    {"name": "Höhenruder", "fields": {"chord": "120", "flap-chord": "35"}}
  ]
})";

// Adds the companion and its model section to the shown window. The helpers act through the real
// widgets, by keys and mouse clicks, and the tests then compare the section's model, its table and
// the remembered file with each other.
class ModelSectionTest : public ShownWindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.isValid());
    storeFile = home.filePath(QStringLiteral("kelvamor/model.json"));
    // The variable must be set before the base SetUp and OpenCompanion run, so that the model is
    // looked up under this test's directory from the start. It belongs to the whole process; each
    // test's SetUp overwrites it with its own path.
    qputenv("KELVAMOR_MODEL_FILE", storeFile.toUtf8());
    ShownWindowTest::SetUp();
    OpenCompanion();
  }

  // Fetches the dialog and section pointers from the current window. A test that replaces the
  // window has to call this again, since the old pointers die with the old window.
  void OpenCompanion() {
    window->OpenServoDialog();
    dialog = window->servoDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    section = dialog->ModelList();
    ASSERT_NE(section, nullptr);
    // The body has to be unfolded and visible before buttons and fields in it can be clicked or
    // typed into.
    section->Expand(true);
    ASSERT_TRUE(section->Body()->isVisible());
  }

  // Selecting everything first makes the first key replace the old text. An empty `text` sends no
  // key at all and so leaves the old content standing. Each key is a change of its own: typing
  // "170" into a field passes through "1" and "17".
  static void Type(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  void TypeField(Feld feld, const char* text) { Type(window->Field(feld), QString::fromUtf8(text)); }

  void Click(ModelButton button) {
    QPushButton* pushed = section->Button(button);
    // A click on a disabled button does nothing, and the test would then fail later at some
    // unrelated check; this stops at the cause.
    ASSERT_TRUE(pushed->isEnabled());
    QTest::mouseClick(pushed, Qt::LeftButton);
  }

  // Names the surface and saves the window's texts as a new one.
  void SaveNew(const char* name) {
    section->SurfaceName()->setText(QString::fromUtf8(name));  // QTest types ASCII only
    Click(ModelButton::kSaveNew);
  }

  QString Cell(int row, int column) const {
    const QTableWidgetItem* item = section->Table()->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
  }

  // The table shows ModelTable's texts in the columns the model view shows, and the servo
  // panel's tones on the verdict and the travel.
  void ExpectTableShowsTheModel(const ModelNotes& notes = {}) {
    // Rebuilds the expected table from the section's own model and walks it against the widget
    // cell by cell. `notes` must be those the section holds for this model, because they reach
    // both the row texts and the evaluation.
    const Model& model = section->CurrentModel();
    const std::vector<ModelRow> rows = ModelTable(model, notes);
    QTableWidget* table = section->Table();
    // The loops below index the widget by the model's rows, so unequal counts end the comparison
    // here.
    ASSERT_EQ(static_cast<int>(rows.size()), table->rowCount());
    // The load case column is part of the table only when at least one surface has a load case.
    const bool cases = std::any_of(model.surfaces.begin(), model.surfaces.end(),
                                   [](const Surface& s) { return !s.cases.empty(); });
    // The widget's column, counted apart from the model's column `c`. Once the load case column is
    // skipped the two differ by one, so every later column `c` is looked up at `c - 1`.
    int shown = 0;
    for (std::size_t c = 0; c < kModelColumnCount; ++c) {
      if (!cases && c == static_cast<std::size_t>(ModelColumn::kCases)) continue;
      EXPECT_EQ(QString::fromUtf8(kModelColumnTitles[c].German()),
                table->horizontalHeaderItem(shown)->text());
      for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(QString::fromStdString(rows[r][c]), Cell(static_cast<int>(r), shown))
            << "row " << r << ", column " << kModelColumnKeys[c];
        Tone tone = Tone::kNone;
        // Tones are not part of the ModelTable texts, so they come from evaluating the surface
        // again with its own notes. Only the verdict and travel columns take one; in all others
        // `tone` stays kNone.
        const SurfaceResult result = EvaluateSurface(model.surfaces[r], notes.surface(r));
        if (c == static_cast<std::size_t>(ModelColumn::kVerdict)) tone = result.panel.value(ServoValue::kVerdict).tone;
        if (c == static_cast<std::size_t>(ModelColumn::kTravel)) tone = result.panel.value(ServoValue::kTravel).tone;
        const QTableWidgetItem* item = table->item(static_cast<int>(r), shown);
        if (item == nullptr) continue;
        if (tone == Tone::kNone) {
          // Without a tone the background must be unset, not painted in some neutral colour, so
          // the brush style is compared rather than a colour.
          EXPECT_EQ(Qt::NoBrush, item->background().style()) << kModelColumnKeys[c];
        } else {
          const Rgb ground = ColoursOf(tone).ground;
          EXPECT_EQ(QColor(ground.red, ground.green, ground.blue), item->background().color())
              << "row " << r << ", column " << kModelColumnKeys[c];
        }
      }
      ++shown;
    }
    // Catches surplus columns in the widget, which the loop over the model's columns would not
    // visit.
    EXPECT_EQ(shown, table->columnCount());
  }

  // Removed with its contents when the fixture is destroyed, the remembered model included.
  QTemporaryDir home;
  QString storeFile;
  // Neither this nor `section` is owned here; both come from the window and are valid only as long
  // as it lives.
  ServoDialog* dialog = nullptr;
  ModelSection* section = nullptr;
};

TEST_F(ModelSectionTest, SavedSurfacesShowTheModelTablesTextsAndTones) {
  EXPECT_EQ(0, section->Table()->rowCount());
  EXPECT_FALSE(section->Button(ModelButton::kLoad)->isEnabled());  // nothing selected
  // A servo strong enough for the first, too weak for the second; a name that looks like
  // markup is shown as typed.
  Type(dialog->Input(ServoInput::kTorque), QStringLiteral("3"));
  // The unit is picked by the item's data, not by its position or visible text, so the order of
  // the list may change without touching the test.
  dialog->Unit()->setCurrentIndex(dialog->Unit()->findData(QStringLiteral("kgcm")));
  TypeField(Feld::Teta, "15");
  SaveNew("Querruder links");
  // Only what differs is typed for the second surface; Teta 15 and the unit kgcm are still in the
  // window from the first one and are saved with it.
  TypeField(Feld::TVm, "60");
  TypeField(Feld::TTK, "80");
  Type(dialog->Input(ServoInput::kTorque), QStringLiteral("0.5"));
  SaveNew("<b>Höhenruder</b>");

  const Model& model = section->CurrentModel();
  ASSERT_EQ(2u, model.surfaces.size());
  EXPECT_EQ("Querruder links", model.surfaces[0].name);
  EXPECT_EQ("15", model.surfaces[0].fields[static_cast<std::size_t>(Feld::Teta)]);
  EXPECT_EQ("3", model.surfaces[0].servo.text(ServoInput::kTorque));
  EXPECT_EQ(MomentUnit::kKgcm, model.surfaces[0].servo.unit);
  EXPECT_EQ("60", model.surfaces[1].fields[static_cast<std::size_t>(Feld::TVm)]);
  EXPECT_EQ("80", model.surfaces[1].fields[static_cast<std::size_t>(Feld::TTK)]);
  EXPECT_EQ("0.5", model.surfaces[1].servo.text(ServoInput::kTorque));

  ExpectTableShowsTheModel();
  EXPECT_EQ(QStringLiteral("<b>Höhenruder</b>"), Cell(1, 0));
  // The enum value serves directly as the widget's column here. That holds because this model has
  // no load cases and the column hidden for it does not come before the verdict.
  EXPECT_EQ(QStringLiteral("reicht"), Cell(0, static_cast<int>(ModelColumn::kVerdict)));
  EXPECT_EQ(QStringLiteral("zu schwach"), Cell(1, static_cast<int>(ModelColumn::kVerdict)));
  EXPECT_EQ(QStringLiteral("„<b>Höhenruder</b>“ gespeichert."), section->Message()->text());
  // The message quotes the surface's name. With QLabel's automatic format the "<b>" in it would be
  // taken for rich text and vanish from view.
  EXPECT_EQ(Qt::PlainText, section->Message()->textFormat());
  EXPECT_EQ(1, section->Selected());  // the surface just saved
  // Remembered at once, as written.
  EXPECT_EQ(model, ReadBack(storeFile));
}

// Two surfaces that differ in all eight fields, in torque and in unit are saved, then loaded over
// each other, so a field that loading missed would still show the other surface's text.
TEST_F(ModelSectionTest, LoadingASurfaceFillsTheFieldsAndServoAndRecalculatesOnce) {
  struct Saved {
    const char* name;
    Texts fields;
    const char* torque;
    const char* unit;
  };
  const Saved saved[] = {
      {"Querruder", {"35", "170", "40", "450", "20", "0.3", "7.5", "16"}, "3", "kgcm"},
      {"Wölbklappe", {"25", "200", "60", "500", "-30", "1.0", "10", "18"}, "40", "Ncm"},
  };
  for (const Saved& s : saved) {
    for (std::size_t i = 0; i < kFeldCount; ++i) Type(window->Fields()[i], QString::fromStdString(s.fields[i]));
    Type(dialog->Input(ServoInput::kTorque), QString::fromLatin1(s.torque));
    dialog->Unit()->setCurrentIndex(dialog->Unit()->findData(QString::fromLatin1(s.unit)));
    SaveNew(s.name);
  }
  // Loaded back in turn, each over the other's texts.
  for (const int row : {0, 1, 0}) {
    // After saving, the window holds the second surface's texts. Loading rows 0, 1 and 0 therefore
    // changes every field each time, and the last round shows that a surface can be loaded again
    // after another one.
    const Saved& s = saved[row];
    SCOPED_TRACE(s.name);
    section->Select(row);
    // Cleared after selecting and just before the click, so the count below covers the load alone
    // and not the typing that came before.
    recorder.calls.clear();
    Click(ModelButton::kLoad);
    // Eight fields change but one call is allowed. Recalculating per field would give eight calls,
    // the first seven with a mix of both surfaces' texts.
    ASSERT_EQ(1u, recorder.calls.size());
    EXPECT_EQ(s.fields, recorder.calls[0]);
    for (std::size_t i = 0; i < kFeldCount; ++i) {
      EXPECT_EQ(QString::fromStdString(s.fields[i]), window->Fields()[i]->text());
    }
    EXPECT_EQ(QString::fromLatin1(s.torque), dialog->Input(ServoInput::kTorque)->text());
    EXPECT_EQ(QString::fromLatin1(s.unit), dialog->Unit()->currentData().toString());
    EXPECT_EQ(s.torque, dialog->Settings().text(ServoInput::kTorque));
    // The labels and the companion show the recalculation of these texts with this servo.
    EXPECT_EQ(Expected(s.fields).first, window->Lab_MR->caption());
    EXPECT_EQ(Expected(s.fields).second, window->Lab_SR->caption());
    // Evaluated straight from the stored surface, without the window, and compared with what the
    // companion shows after the load.
    const SurfaceResult result = EvaluateSurface(section->CurrentModel().surfaces[row]);
    EXPECT_EQ(QString::fromStdString(result.panel.value(ServoValue::kVerdict).verdict),
              dialog->Verdict()->text());
    EXPECT_EQ(QString::fromStdString(result.panel.value(ServoValue::kRequired).value),
              dialog->Required()->text());
  }
  EXPECT_TRUE(faults.empty());
}

TEST_F(ModelSectionTest, UpdatingASurfaceKeepsItsLoadCases) {
  const QString file = home.filePath(QStringLiteral("segler.json"));
  WriteAll(file, kFileWithCasesAndMisspeltKeys);
  ASSERT_TRUE(section->OpenFile(file));
  // A copy, not a reference: the update rewrites this surface, and a reference would compare the
  // new list with itself.
  const std::vector<LoadCase> cases = section->CurrentModel().surfaces[0].cases;
  ASSERT_EQ(1u, cases.size());
  section->Select(0);
  EXPECT_EQ(QStringLiteral("Querruder links"), section->SurfaceName()->text());
  TypeField(Feld::TTK, "55");
  Click(ModelButton::kUpdate);
  const Surface& updated = section->CurrentModel().surfaces[0];
  EXPECT_EQ("55", updated.fields[static_cast<std::size_t>(Feld::TTK)]);
  EXPECT_EQ("Querruder links", updated.name);
  EXPECT_EQ(cases, updated.cases);
  // The surface that was not selected is written back unchanged along with the updated one.
  EXPECT_EQ(section->CurrentModel().surfaces[1], ReadBack(storeFile).surfaces[1]);
  EXPECT_EQ(cases, ReadBack(storeFile).surfaces[0].cases);
  EXPECT_EQ(QStringLiteral("„Querruder links“ aktualisiert."), section->Message()->text());
  // No notes are passed although the opened file had one for "flap_chord" in this surface: after
  // the update its fields come from the window, and the note is expected to be gone from the row.
  ExpectTableShowsTheModel();

  // Renamed and deleted as the buttons say.
  Type(section->SurfaceName(), QStringLiteral("Querruder rechts"));
  Click(ModelButton::kRename);
  EXPECT_EQ("Querruder rechts", section->CurrentModel().surfaces[0].name);
  EXPECT_EQ(cases, section->CurrentModel().surfaces[0].cases);
  section->Select(1);
  Click(ModelButton::kDelete);
  // The click deletes at once, with no question in between that the test would have to answer.
  ASSERT_EQ(1u, section->CurrentModel().surfaces.size());
  EXPECT_EQ(QStringLiteral("„Höhenruder“ gelöscht."), section->Message()->text());
  EXPECT_EQ(section->CurrentModel(), ReadBack(storeFile));
}

TEST_F(ModelSectionTest, OpeningAFileShowsTheReadersNotesAndErrors) {
  const QString file = home.filePath(QStringLiteral("segler.json"));
  WriteAll(file, kFileWithCasesAndMisspeltKeys);
  ASSERT_TRUE(section->OpenFile(file));
  EXPECT_EQ(QStringLiteral("Segler 3 m"), section->ModelName()->text());
  EXPECT_EQ(2, section->Table()->rowCount());
  EXPECT_TRUE(section->Notes()->isVisible());
  EXPECT_TRUE(section->Notes()->text().startsWith(QStringLiteral("Hinweis: \"colour\" ist unbekannt")))
      << section->Notes()->text().toStdString();
  // The surface's own note stands in its row, as the page and kelvamor-calc show it.
  std::string error;
  ModelNotes notes;
  // The same text is read a second time, outside the section, to get the notes the table should
  // show. Unknown keys produce notes, not errors, so the read still succeeds.
  ASSERT_TRUE(ReadModel(kFileWithCasesAndMisspeltKeys, error, &notes));
  ExpectTableShowsTheModel(notes);
  // The notes stand in the last column. Counting from the end stays right although this file's
  // load case adds a column.
  const int notesColumn = section->Table()->columnCount() - 1;
  EXPECT_TRUE(Cell(0, notesColumn).contains(QStringLiteral("meinten Sie \"flap-chord\"?")))
      << Cell(0, notesColumn).toStdString();

  // A file that is no model leaves the model as it was and says why, in red.
  const Model before = section->CurrentModel();
  struct Bad {
    const char* name;
    QByteArray bytes;  // empty: no such file
    const char* says;
  };
  // One file breaks off in the middle of the JSON, one is well-formed but has a version the reader
  // refuses, and one does not exist. Each must fail with a reason of its own.
  const Bad bad[] = {
      {"kaputt.json", "{\"kelvamor\": \"model\", ", "ist kein Modell: Zeile 1"},
      {"neu.json", R"({"kelvamor": "model", "version": 9, "surfaces": []})", "ist kein Modell: Modell der Version 9"},
      {"fehlt.json", {}, "lässt sich nicht öffnen"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.name);
    const QString path = home.filePath(QString::fromLatin1(b.name));
    if (!b.bytes.isEmpty()) WriteAll(path, b.bytes);
    EXPECT_FALSE(section->OpenFile(path));
    EXPECT_TRUE(section->Message()->text().contains(QString::fromUtf8(b.says)))
        << section->Message()->text().toStdString();
    const Rgb red = ColoursOf(Tone::kBad).text;
    EXPECT_EQ(QColor(red.red, red.green, red.blue),
              section->Message()->palette().color(QPalette::WindowText));
    EXPECT_EQ(before, section->CurrentModel());
  }
  // The failed opens must not reach the remembered file either; it still holds the model opened
  // first.
  EXPECT_EQ(before, ReadBack(storeFile));
}

TEST_F(ModelSectionTest, SaveAsWritesAFileThatReadsBackEqual) {
  Type(section->ModelName(), QStringLiteral("Segler 3 m"));
  // Return finishes the edit of the name; the check after both saves shows that it went into the
  // model and stayed there.
  QTest::keyClick(section->ModelName(), Qt::Key_Return);
  TypeField(Feld::TCa, "0.3");
  SaveNew("Querruder links");
  TypeField(Feld::Teta, "-12");
  Type(dialog->Input(ServoInput::kCounterThrow), QStringLiteral("8"));
  SaveNew("Querruder rechts");
  EXPECT_EQ("Segler 3 m", section->CurrentModel().name);

  const QString path = home.filePath(QStringLiteral("segler.json"));
  bool asked = false;
  // The questions stand in for the file and print dialogs, which would otherwise wait for a user.
  // The lambda for saving captures locals by reference, so it may be called only while this test
  // runs.
  section->SetFileQuestions({.open = [](QWidget*) { return QString(); },
                             .saveAs = [&](QWidget*) {
                               asked = true;
                               return path;
                             },
                             .sheetPdf = [](QWidget*) { return QString(); },
                             .print = [](QPrinter&, QWidget*) { return false; }});
  Click(ModelButton::kSaveAs);
  EXPECT_TRUE(asked);
  EXPECT_EQ(section->CurrentModel(), ReadBack(path));
  EXPECT_EQ("8", ReadBack(path).surfaces[1].servo.text(ServoInput::kCounterThrow));
  EXPECT_TRUE(section->Message()->text().startsWith(QStringLiteral("Gespeichert unter")));

  // A place that cannot be written says so, and nothing is lost.
  const QString nowhere = home.filePath(QStringLiteral("no/such/dir/segler.json"));
  // Called directly, past the button and its question, to get at the return value.
  EXPECT_FALSE(section->SaveAs(nowhere));
  EXPECT_TRUE(section->Message()->text().contains(QStringLiteral("lässt sich nicht schreiben")))
      << section->Message()->text().toStdString();
  EXPECT_FALSE(QFile::exists(nowhere));
  // The earlier file is still whole and equal to the model, so the failed save changed neither.
  EXPECT_EQ(section->CurrentModel(), ReadBack(path));
}

// The pages of a PDF Qt wrote: its page objects (written uncompressed), and each page's
// size in points from its media box.
QStringList PdfPageSizes(const QByteArray& pdf) {
  QStringList sizes;
  // The \b keeps "/Page" from matching "/Pages", the node of the page tree. The [^>]*? cannot
  // cross a ">", so a page is not paired with the media box of a later object. The captures are
  // width and height.
  static const QRegularExpression kPage(
      QStringLiteral(R"(/Type\s*/Page\b(?!s)[^>]*?/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+))"));
  auto it = kPage.globalMatch(QString::fromLatin1(pdf));
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    // Qt writes fractional points, so the sizes are rounded: A4 is 210 x 297 mm, about 595.28 x
    // 841.89 points, and becomes "595x842".
    sizes << QStringLiteral("%1x%2").arg(std::lround(m.captured(1).toDouble())).arg(std::lround(m.captured(2).toDouble()));
  }
  return sizes;
}

// pdftotext's text of page `page` (from 1), or none without poppler-utils. Through popen,
// not QProcess: under qemu-user (the ARM64 build's tests) QProcess cannot start a program,
// since qemu 7.2 refuses the clone with CLONE_PIDFD that Qt's forkfd makes.
std::optional<QString> PdfText(const QString& path, int page) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  // No value means only that the tool is missing, which lets the caller skip; every other trouble
  // is reported as a failure.
  if (tool.isEmpty()) return std::nullopt;
  std::string command;
  // The same number for -f and -l limits the output to one page, and the final "-" sends the text
  // to standard output, where the pipe reads it.
  for (const QString& word : {tool, QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                              QString::number(page), path, QStringLiteral("-")}) {
    std::string escaped = "'";  // the word in single quotes, each ' as '\''
    for (const char c : word.toStdString()) escaped += c == '\'' ? std::string("'\\''") : std::string(1, c);
    command += escaped + "' ";
  }
  command += "2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  // EXPECT rather than ASSERT, because gtest's ASSERT macros can be used only in functions
  // returning void. The empty text returned below is deliberately not nullopt, so a failed popen
  // is not mistaken for a missing tool.
  EXPECT_NE(nullptr, pipe) << command;
  if (pipe == nullptr) return QString();
  std::string out;
  char block[4096];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, pipe)) > 0;) out.append(block, n);
  // pclose waits for the program and gives its exit status, so a PDF that pdftotext rejects fails
  // here and not just at the missing texts.
  EXPECT_EQ(0, pclose(pipe)) << command;
  return QString::fromStdString(out);
}

TEST_F(ModelSectionTest, TheSetupSheetSavedAsPdfAndPrinted) {
  // The path comes from the build as a macro and must be a string literal, since QStringLiteral
  // takes nothing else.
  ASSERT_TRUE(section->OpenFile(QStringLiteral(KELVAMOR_TWELVE_SURFACES)));
  const QString pdf = home.filePath(QStringLiteral("einstellblatt.pdf"));
  const QString printed = home.filePath(QStringLiteral("gedruckt.pdf"));
  bool cancel = false;
  // The print question sets up the printer it is handed and returns whether to go ahead. `cancel`
  // is captured by reference, so setting it later turns the same question into a refusal.
  section->SetFileQuestions({.open = [](QWidget*) { return QString(); },
                             .saveAs = [](QWidget*) { return QString(); },
                             .sheetPdf = [&](QWidget*) { return pdf; },
                             .print = [&](QPrinter& printer, QWidget*) {
                               // A printer that prints into a PDF, as the dialog's "Print to
                               // File" does.
                               printer.setOutputFormat(QPrinter::PdfFormat);
                               printer.setOutputFileName(printed);
                               return !cancel;
                             }});
  Click(ModelButton::kSheetPdf);
  EXPECT_EQ(QStringLiteral("Einstellblatt gespeichert unter „%1“: 2 Seiten.").arg(QDir::toNativeSeparators(pdf)),
            section->Message()->text());
  const QByteArray bytes = ReadAll(pdf);
  ASSERT_TRUE(bytes.startsWith("%PDF-"));
  EXPECT_EQ((QStringList{"595x842", "595x842"}), PdfPageSizes(bytes));  // A4 in points

  section->PaperChoice()->setCurrentIndex(1);  // US Letter
  Click(ModelButton::kSheetPrint);
  EXPECT_EQ(QStringLiteral("Einstellblatt gedruckt: 2 Seiten."), section->Message()->text());
  // US Letter is 8.5 x 11 inches; at 72 points to the inch that is 612 x 792.
  EXPECT_EQ((QStringList{"612x792", "612x792"}), PdfPageSizes(ReadAll(printed)));

  // A cancelled print prints nothing; a PDF that cannot be written says so.
  QFile::remove(printed);
  // The earlier output has been removed, so a file found at that path afterwards could only come
  // from the cancelled print. The question still sets the file name before refusing.
  cancel = true;
  EXPECT_FALSE(section->PrintSheet());
  EXPECT_FALSE(QFile::exists(printed));
  const QString nowhere = home.filePath(QStringLiteral("no/such/dir/a.pdf"));
  EXPECT_FALSE(section->SaveSheetPdf(nowhere));
  EXPECT_TRUE(section->Message()->text().contains(QStringLiteral("lässt sich nicht schreiben")))
      << section->Message()->text().toStdString();

  // What the pages say, read back from the PDF.
  const std::optional<QString> first = PdfText(pdf, 1);
  // Placed last so that page counts, sizes, printing and the error message are checked even
  // without the tool. `pdf` is still the A4 sheet, because the Letter one went to `printed`.
  if (!first) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the texts are not read back";
  const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
  for (const char* expected :
       {"Einstellblatt", "Seite 1 von 2", "Querruder außen links", "Querruder außen rechts",
        "Wölbklappe rechts", "Störklappe rechts", "Loch Servohebel", "Ausschlag oben",
        "über dem Servoweg", "zu schwach", "Last über den Ausschlag"}) {
    EXPECT_TRUE(first->contains(QString::fromUtf8(expected))) << expected << "\n" << first->toStdString();
  }
  EXPECT_TRUE(first->contains(QStringLiteral("Stand ") + today)) << first->toStdString();
  const QString second = PdfText(pdf, 2).value_or(QString());
  for (const char* expected : {"Seite 2 von 2", "Höhenruder links", "Motordrossel", "nicht geprüft",
                               "Name: Seitenruder mit Spornrad"}) {
    EXPECT_TRUE(second.contains(QString::fromUtf8(expected))) << expected << "\n" << second.toStdString();
  }
  // A surface of the first page must not turn up again on the second.
  EXPECT_FALSE(second.contains(QStringLiteral("Querruder außen links")));
}

TEST_F(ModelSectionTest, TheRememberedModelComesBackInANewCompanion) {
  SaveNew("Querruder links");
  TypeField(Feld::TBK, "300");
  SaveNew("Wölbklappe");
  // A copy, because the section that holds the model is destroyed with the window below.
  const Model saved = section->CurrentModel();
  ASSERT_EQ(2u, saved.surfaces.size());

  // A new window and companion, as the next start makes them.
  window.reset();
  // The old window is already gone at this point. Assigning without the reset would build the new
  // one while the old one and its companion were still alive, which is not how a new start looks.
  window = std::make_unique<TKelvamor>(state, CollectFault);
  ShowAndActivate(*window);
  OpenCompanion();
  EXPECT_EQ(saved, section->CurrentModel());
  EXPECT_EQ(2, section->Table()->rowCount());
  EXPECT_EQ(QStringLiteral("Wölbklappe"), Cell(1, 0));
  EXPECT_FALSE(section->Notes()->isVisible());
  ExpectTableShowsTheModel();
}

// Each round puts damaged bytes in the place of the remembered model, opens a new window and
// companion on them, and checks that the file was moved aside, reported and then replaced by a
// sound one.
TEST_F(ModelSectionTest, ADamagedRememberedModelIsSetAsideAndNoted) {
  struct Damage {
    const char* name;
    QByteArray bytes;
    const char* reason;
  };
  const Damage damages[] = {
      {"cut short", R"({"kelvamor": "model", "version": 1, "surf)", "kein gültiges JSON"},
      {"not a model", R"({"kelvamor": "layout"})", ""},
      {"empty", "", ""},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    QDir dir(QFileInfo(storeFile).absolutePath());
    // WriteAll creates no directories, and in the first round nothing has been saved yet that
    // could have made this one.
    ASSERT_TRUE(dir.mkpath(QStringLiteral(".")));
    // Files set aside in earlier rounds are removed, so that exactly one is found below and it
    // belongs to this round.
    for (const QString& aside : dir.entryList({QStringLiteral("model.damaged-*")})) dir.remove(aside);
    WriteAll(storeFile, d.bytes);
    window.reset();
    window = std::make_unique<TKelvamor>(state, CollectFault);
    ShowAndActivate(*window);
    OpenCompanion();

    EXPECT_TRUE(section->CurrentModel().surfaces.empty());
    // The damaged file is moved, not copied: its old place is empty until the next change to the
    // model writes there.
    EXPECT_FALSE(QFile::exists(storeFile));
    const QStringList aside = dir.entryList({QStringLiteral("model.damaged-*.json")});
    ASSERT_EQ(1, aside.size());
    EXPECT_EQ(d.bytes, ReadAll(dir.filePath(aside[0])));  // kept as it was
    const QString note = section->Notes()->text();
    EXPECT_TRUE(section->Notes()->isVisible());
    EXPECT_TRUE(note.startsWith(QStringLiteral("Das gemerkte Modell war beschädigt"))) << note.toStdString();
    // The note names the file set aside, so the user can find it.
    EXPECT_TRUE(note.contains(aside[0])) << note.toStdString();
    EXPECT_TRUE(note.contains(QString::fromUtf8(d.reason))) << note.toStdString();

    // The next change is remembered afresh, the note stays for the session.
    SaveNew("Seitenruder");
    // Saving writes a new, readable file to the usual place, while the checks after it make sure
    // that neither the note nor the damaged copy is touched by that.
    EXPECT_EQ(section->CurrentModel(), ReadBack(storeFile));
    EXPECT_EQ(note, section->Notes()->text());
    EXPECT_EQ(d.bytes, ReadAll(dir.filePath(aside[0])));
  }
}

}  // namespace
}  // namespace kelvamor::testing
