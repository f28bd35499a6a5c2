// SPDX-License-Identifier: GPL-3.0-or-later
// Random editing of the real window, checked change by change against kelvamor-calc --batch.
//
// The window is the program's own: TKelvamor on a CalcState, reporting through ReportFault, on
// Qt's offscreen platform. A seeded generator edits the eight fields as a user would:
// typing (digits, signs, points, exponent letters, blanks, commas, letters, 8-bit
// characters), Backspace and Delete, selections by keyboard and by code, typing or pasting
// over them, select all and delete, cut, copy and paste between fields, undo and redo, short
// pastes and pastes of up to a million characters, and values that fault.
//
// Every change notification of a field appends one line to the batch input: the eight field
// texts in Windows-1252, encoded here by a table of its own. The notification also records
// what the window did: the labels after the change, the fault boxes that came up (closed
// from here as soon as they are shown) and how many recalculations ran. At the end the whole
// sequence goes through kelvamor-calc --batch, one CalcState for the run as in the window,
// and each answer must match its change: "ok" the labels, "fault" exactly one box with the
// message and the caption AppTitle and the labels as they were.
//
// TAB, CR and LF never enter a field: a batch line cannot hold them (and QLineEdit keeps
// them when they are pasted). Everything else, NUL and C1 controls included, may.
//
//   KELVAMOR_RANDOM_EDITS  number of edits (default 3000)
//   KELVAMOR_RANDOM_SEED   seed of the generator (default 20261215)
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/frame.h"
#include "calc/calc_state.h"
#include "calc/momente.h"
#include "tests/ui/window_fixture.h"
#include "ui/main_window.h"
#include "frontend/fields.h"

#ifndef KELVAMOR_CALC
#error "KELVAMOR_CALC must name the kelvamor-calc program"
#endif

namespace kelvamor::testing {
namespace {

long long EnvNumber(const char* name, long long fallback) {
  bool ok = false;
  const long long value = qEnvironmentVariable(name).toLongLong(&ok);
  return ok ? value : fallback;
}

// Windows-1252 for the characters the generator uses; anything else the code page cannot
// hold is "?", one per character (a surrogate pair is one character).
std::string Cp1252(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const char32_t c : text.toUcs4()) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF) || c == 0x81) {
      bytes.push_back(static_cast<char>(c));
    } else if (c == 0x20AC) {
      bytes.push_back('\x80');  // €
    } else if (c == 0x2030) {
      bytes.push_back('\x89');  // ‰
    } else {
      bytes.push_back('?');
    }
  }
  return bytes;
}

// Characters typed one key at a time: what a German keyboard gives, and a few more.
const QString kTyped = QString::fromUtf8("0123456789012345678901234567890123456789....--++eeE   ,,axZ°ßµ€‰½ÿ\u00A0\u0663");
// Pasted texts may also hold controls and characters no key gives.
const QString kPasted = kTyped + QString::fromUtf8("\u0001\u007F\u0081\u00AD\U0001F600") + QChar(0);

const char* const kEveryday[] = {"30", "170", "40", "450", "9", "0.9", "7.5", "16", "85",
                                 "12.5", "1.5e-3", "-9", "-450", "0.05", "169.999", "200",
                                 "1e-200", "25", "100", ".5", "5.", "-0", "1e5120", "3E1"};
const char* const kFaulting[] = {"", "0", "-0", "1e200", "1e309", "1e5000", "9e4932", "-40",
                                 "1e-320", "0.0", "-170", "1e-5120", "-1e5120"};

class Generator {
 public:
  explicit Generator(std::uint64_t seed) : random_(seed) {}

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  QChar Pick(const QString& alphabet) { return alphabet.at(Below(static_cast<int>(alphabet.size()))); }
  template <std::size_t N>
  const char* Pick(const char* const (&list)[N]) { return list[Below(static_cast<int>(N))]; }

  QString Digits(int count) {
    QString s;
    for (int i = 0; i < count; ++i) s += QChar(u'0' + Below(10));
    return s;
  }

  // A short text of one of the shapes a field meets.
  QString ShortText() {
    switch (Below(8)) {
      case 0: return QString::fromLatin1(Pick(kEveryday));
      case 1: return QString::fromLatin1(Pick(kFaulting));
      case 2: return Digits(1 + Below(6));
      case 3: return (Chance(0.3) ? QStringLiteral("-") : QString()) + Digits(Below(4)) + QStringLiteral(".") + Digits(Below(5));
      case 4: {
        QString exponent = Chance(0.3) ? Digits(1 + Below(12)) : QString::number(Below(5200));
        return Digits(1 + Below(3)) + (Chance(0.5) ? QStringLiteral("e") : QStringLiteral("E")) +
               (Chance(0.5) ? QStringLiteral("-") : QString()) + exponent;
      }
      case 5: return QStringLiteral(" ") + QString::fromLatin1(Pick(kEveryday)) + (Chance(0.5) ? QStringLiteral(" ") : QString());
      default: {
        QString s;
        const int n = Below(12);
        for (int i = 0; i < n; ++i) s += Pick(Chance(0.7) ? kTyped : kPasted);
        return s;
      }
    }
  }

  // A text of 10^4 to 10^6 characters.
  QString LongText() {
    static const int kLengths[] = {10000, 100000, 1000000};
    const int n = Chance(0.5) ? kLengths[Below(3)] : static_cast<int>(std::pow(10.0, 4 + 2 * std::uniform_real_distribution<double>()(random_)));
    switch (Below(6)) {
      case 0: return QString(n, u'0') + QString::fromLatin1(Pick(kEveryday));  // leading zeros
      case 1: return QStringLiteral("0.") + QString(n, u'0') + QStringLiteral("3e") + QString::number(n + 2);  // 30
      case 2: return QString(n, u'9');  // more digits than the extended range holds: overflow
      case 3: return QString(n, u' ') + QStringLiteral("16");
      case 4: return QStringLiteral("16") + QString(n, u'x');
      default: {
        QString s;
        s.reserve(n);
        for (int i = 0; i < n; ++i) s += Pick(kPasted);
        return s;
      }
    }
  }

 private:
  std::mt19937_64 random_;
};

// What one change notification saw.
struct Change {
  QString hinge, servo;      // the labels after it
  int boxes = 0;             // fault boxes shown during it
  QString boxText, boxCaption;
  int edit = 0;              // the edit that made it
};

struct Figures {
  long long edits = 0, changes = 0, recalculations = 0, boxes = 0, longPastes = 0;
  long long unchangedNotifications = 0;  // edits whose notifications left every text as it was
  qsizetype longestText = 0;
  std::map<std::string, long long> outcomes;  // "ok", "Eingabefehler", fault classes
  std::map<std::string, long long> editKinds;
};

class RandomEditing {
 public:
  RandomEditing(std::uint64_t seed, const QString& batchInput) : generator_(seed), lines_(batchInput.toStdString(), std::ios::binary) {
    // The program's own recalculation, counted, with the texts it was given noted.
    window_ = std::make_unique<TKelvamor>(state_, FrameFaultReport());
    QObject::connect(window_.get(), &TKelvamor::Recalculated,
                     [this](const FieldTexts& texts, const Outcome&) {
                       ++figures.recalculations;
                       lastRecalculated_.clear();
                       for (std::size_t i = 0; i < kFeldCount; ++i) {
                         if (i > 0) lastRecalculated_.push_back('\t');
                         lastRecalculated_.append(texts[i]);
                       }
                     });
    // After the window's own handler, which has run (and its box has closed) by then.
    for (QLineEdit* field : window_->Fields()) {
      QObject::connect(field, &QLineEdit::textChanged, [this] { Record(); });
    }
    qApp->installEventFilter(&boxWatcher_);
    // Should a modal window ever escape the watcher, it is closed all the same.
    QObject::connect(&safety_, &QTimer::timeout, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        ADD_FAILURE() << "a modal window the watcher did not close: "
                      << modal->metaObject()->className();
        modal->close();
      }
    });
    safety_.start(200);
  }

  ~RandomEditing() { qApp->removeEventFilter(&boxWatcher_); }

  void Show() { ShowAndActivate(*window_); }

  void Run(long long edits) {
    for (edit_ = 1; edit_ <= edits; ++edit_) {
      OneEdit();
      QApplication::processEvents();  // paint what changed, as between two keystrokes
      if (::testing::Test::HasFatalFailure() || mismatches_ > 20) return;
    }
    lines_.close();
  }

  const std::vector<Change>& changes() const { return changes_; }
  Figures figures;
  int mismatches_ = 0;

 private:
  // Closes each fault box as soon as it is shown, after noting what it shows.
  class BoxWatcher : public QObject {
   public:
    explicit BoxWatcher(RandomEditing& session) : session_(session) {}
    bool eventFilter(QObject* object, QEvent* event) override {
      if (event->type() != QEvent::Show) return false;
      auto* box = qobject_cast<QMessageBox*>(object);
      if (box == nullptr) return false;
      ++session_.boxesSinceLastChange_;
      session_.lastBoxText_ = box->text();
      session_.lastBoxCaption_ = box->windowTitle();
      if (box->icon() != QMessageBox::Critical || box->standardButtons() != QMessageBox::Ok) {
        ADD_FAILURE() << "a fault box without the stop icon and one OK button";
      }
      QPointer<QMessageBox> open(box);
      QTimer::singleShot(0, box, [open] {
        if (open) open->button(QMessageBox::Ok)->click();
      });
      return false;
    }

   private:
    RandomEditing& session_;
  };

  void Record() {
    ++figures.changes;
    ++notificationsThisEdit_;
    std::string line;
    const auto fields = window_->Fields();
    for (QLineEdit* field : fields) {
      if (field != fields.front()) line.push_back('\t');
      const std::string bytes = Cp1252(field->text());
      if (bytes.find_first_of("\t\r\n") != std::string::npos) {
        ADD_FAILURE() << "a field holds a TAB or a line break after edit " << edit_;
        ++mismatches_;
      }
      line += bytes;
      figures.longestText = std::max(figures.longestText, field->text().size());
    }
    if (figures.recalculations != recalculationsBefore_ + 1) {
      ADD_FAILURE() << "edit " << edit_ << ": " << figures.recalculations - recalculationsBefore_
                    << " recalculations for one change";
      ++mismatches_;
    }
    recalculationsBefore_ = figures.recalculations;
    if (lastRecalculated_ != line) {
      ADD_FAILURE() << "edit " << edit_ << ": the recalculation read other texts than the fields hold";
      ++mismatches_;
    }
    lines_ << line << '\n';

    Change change;
    change.hinge = window_->Lab_MR->caption();
    change.servo = window_->Lab_SR->caption();
    change.boxes = boxesSinceLastChange_;
    change.boxText = lastBoxText_;
    change.boxCaption = lastBoxCaption_;
    change.edit = static_cast<int>(edit_);
    figures.boxes += boxesSinceLastChange_;
    lastFaulted_ = boxesSinceLastChange_ > 0;
    boxesSinceLastChange_ = 0;
    changes_.push_back(std::move(change));
  }

  QLineEdit* AnyField() {
    // The chords take part in most faults: they come up twice as often.
    static const std::array<Feld, 10> kWeighted = {Feld::TVm, Feld::TTF, Feld::TTF, Feld::TTK, Feld::TTK,
                                                   Feld::TBK, Feld::Teta, Feld::TCa, Feld::TSH, Feld::TRH};
    const Feld feld = kWeighted[static_cast<std::size_t>(generator_.Below(static_cast<int>(kWeighted.size())))];
    return window_->Fields()[static_cast<std::size_t>(feld)];
  }

  QLineEdit* LongField() {
    for (QLineEdit* field : window_->Fields()) {
      if (field->text().size() > 5000) return field;
    }
    return nullptr;
  }

  // Puts the caret somewhere in `field`, with a selection now and then.
  void PlaceCaret(QLineEdit* field) {
    field->setFocus(Qt::MouseFocusReason);
    const int size = static_cast<int>(field->text().size());
    switch (generator_.Below(6)) {
      case 0: QTest::keyClick(field, Qt::Key_End); break;
      case 1: QTest::keyClick(field, Qt::Key_Home); break;
      case 2: field->setCursorPosition(generator_.Below(size + 1)); break;
      case 3: {
        const int start = generator_.Below(size + 1);
        field->setSelection(start, generator_.Below(size - start + 1));
        break;
      }
      case 4:
        field->setCursorPosition(generator_.Below(size + 1));
        QTest::keyClick(field, generator_.Chance(0.5) ? Qt::Key_Home : Qt::Key_End, Qt::ShiftModifier);
        break;
      default:
        field->setCursorPosition(generator_.Below(size + 1));
        for (int n = 1 + generator_.Below(3); n > 0; --n) {
          QTest::keyClick(field, generator_.Chance(0.5) ? Qt::Key_Left : Qt::Key_Right, Qt::ShiftModifier);
        }
    }
  }

  // The text `field` should hold once `inserted` has replaced its selection, or been put at
  // the caret.
  static QString AfterInsert(QLineEdit* field, const QString& inserted) {
    QString text = field->text();
    if (field->hasSelectedText()) {
      text.replace(field->selectionStart(), field->selectionLength(), inserted);
    } else {
      text.insert(field->cursorPosition(), inserted);
    }
    return text;
  }

  void Type(QLineEdit* field, QChar c) {
    const QString expected = AfterInsert(field, QString(c));
    const Qt::Key key = c.unicode() < 0x80 ? static_cast<Qt::Key>(QChar(c).toUpper().unicode()) : Qt::Key(0);
    QTest::sendKeyEvent(QTest::Click, field, key, QString(c), Qt::NoModifier);
    ExpectText(field, expected, "typing");
  }

  void Paste(QLineEdit* field, const QString& text) {
    QApplication::clipboard()->setText(text);
    const QString expected = AfterInsert(field, QApplication::clipboard()->text());
    QTest::keySequence(field, QKeySequence::Paste);
    ExpectText(field, expected, "pasting");
  }

  void ReplaceAll(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::MouseFocusReason);
    QTest::keySequence(field, QKeySequence::SelectAll);
    if (text.isEmpty()) {
      QTest::keyClick(field, Qt::Key_Delete);
      ExpectText(field, QString(), "deleting all");
    } else if (text.size() <= 3 && std::all_of(text.begin(), text.end(), [](QChar c) { return kTyped.contains(c); }) &&
               generator_.Chance(0.5)) {  // keys give printable characters only
      for (const QChar c : text) Type(field, c);
    } else {
      Paste(field, text);
    }
  }

  void ExpectText(QLineEdit* field, const QString& expected, const char* what) {
    if (field->text() == expected) return;
    ADD_FAILURE() << "edit " << edit_ << ", " << what << " into " << field->objectName().toStdString()
                  << ": the field holds " << field->text().size() << " characters, not "
                  << expected.size() << " (\"" << field->text().left(40).toStdString() << "\" vs \""
                  << expected.left(40).toStdString() << "\")";
    ++mismatches_;
  }

  void OneEdit() {
    notificationsThisEdit_ = 0;
    std::array<QString, kFeldCount> before;
    const auto fields = window_->Fields();
    for (std::size_t i = 0; i < kFeldCount; ++i) before[i] = fields[i]->text();

    // A field of thousands of characters is usually put back soon, so that the batch input
    // stays in bounds; until then it is edited like any other.
    // A text that faults makes every later change fault until it is changed; after a fault
    // one of the changed fields is often put back to its start value.
    QLineEdit* longField = LongField();
    int kind = generator_.Below(100);
    if (longField != nullptr && generator_.Chance(0.5)) kind = -1;
    if (kind >= 0 && lastFaulted_ && generator_.Chance(0.6)) kind = -2;
    QLineEdit* field = AnyField();
    const char* name = "";
    if (kind == -1) {
      name = "put back a long text";
      ReplaceAll(longField, QString::fromLatin1(Pick(kEveryday)));
    } else if (kind == -2) {
      name = "put back after a fault";
      const auto start = [](std::size_t i) { return QString::fromLatin1(kDefaultFieldTexts[i]); };
      std::vector<std::size_t> changed;
      for (std::size_t i = 0; i < kFeldCount; ++i) {
        if (fields[i]->text() != start(i)) changed.push_back(i);
      }
      if (!changed.empty()) {
        const std::size_t i = changed[static_cast<std::size_t>(generator_.Below(static_cast<int>(changed.size())))];
        ReplaceAll(fields[i], start(i));
      }
    } else if (kind < 28) {
      name = "type";
      PlaceCaret(field);
      for (int n = 1 + generator_.Below(4); n > 0; --n) Type(field, generator_.Pick(kTyped));
    } else if (kind < 40) {
      name = "backspace/delete";
      PlaceCaret(field);
      for (int n = 1 + generator_.Below(3); n > 0; --n) {
        QTest::keyClick(field, generator_.Chance(0.5) ? Qt::Key_Backspace : Qt::Key_Delete);
      }
    } else if (kind < 47) {
      name = "select and paste over";
      PlaceCaret(field);
      Paste(field, generator_.ShortText());
    } else if (kind < 51) {
      name = "select all, delete";
      ReplaceAll(field, QString());
    } else if (kind < 57) {
      name = "cut and paste";
      PlaceCaret(field);
      const QString selected = field->selectedText();
      QString expected = field->text();
      if (field->hasSelectedText()) expected.remove(field->selectionStart(), field->selectionLength());
      QTest::keySequence(field, QKeySequence::Cut);
      ExpectText(field, expected, "cutting");
      if (!selected.isEmpty() && QApplication::clipboard()->text() != selected) {
        ADD_FAILURE() << "edit " << edit_ << ": the clipboard does not hold what was cut";
        ++mismatches_;
      }
      QLineEdit* target = AnyField();
      PlaceCaret(target);
      const QString expectedTarget = AfterInsert(target, QApplication::clipboard()->text());
      QTest::keySequence(target, QKeySequence::Paste);
      ExpectText(target, expectedTarget, "pasting what was cut");
    } else if (kind < 60) {
      name = "copy and paste";
      PlaceCaret(field);
      QTest::keySequence(field, QKeySequence::Copy);
      QLineEdit* target = AnyField();
      PlaceCaret(target);
      const QString expected = AfterInsert(target, QApplication::clipboard()->text());
      QTest::keySequence(target, QKeySequence::Paste);
      ExpectText(target, expected, "pasting what was copied");
    } else if (kind < 68) {
      name = "undo/redo";
      field->setFocus(Qt::MouseFocusReason);
      for (int n = 1 + generator_.Below(3); n > 0; --n) {
        QTest::keySequence(field, generator_.Chance(0.6) ? QKeySequence::Undo : QKeySequence::Redo);
      }
    } else if (kind < 78) {
      name = "paste a short text";
      ReplaceAll(field, generator_.ShortText());
    } else if (kind < 90) {
      name = "put back an everyday value";
      ReplaceAll(field, QString::fromLatin1(Pick(kEveryday)));
    } else if (kind < 99) {
      name = "a value that faults";
      switch (generator_.Below(4)) {
        case 0: ReplaceAll(window_->TTK, window_->TTF->text()); break;  // equal chords
        case 1: ReplaceAll(window_->TTF, QStringLiteral("0")); ReplaceAll(window_->TTK, QStringLiteral("0")); break;
        case 2: ReplaceAll(window_->TVm, QStringLiteral("1e200")); break;
        default: ReplaceAll(field, QString::fromLatin1(Pick(kFaulting)));
      }
    } else {
      name = "paste a long text";
      ++figures.longPastes;
      PlaceCaret(field);
      Paste(field, generator_.LongText());
    }
    ++figures.edits;
    ++figures.editKinds[name];

    // Every text the edit changed has notified at least once. (Replacing a selection by the
    // same characters notifies too, as an edit control does; it recalculates like any other.)
    int changedTexts = 0;
    for (std::size_t i = 0; i < kFeldCount; ++i) changedTexts += fields[i]->text() != before[i];
    if (notificationsThisEdit_ > 0 && changedTexts == 0) ++figures.unchangedNotifications;
    if (notificationsThisEdit_ < changedTexts) {
      ADD_FAILURE() << "edit " << edit_ << " (" << name << "): " << changedTexts
                    << " texts changed, " << notificationsThisEdit_ << " notifications";
      ++mismatches_;
    }
  }

  template <std::size_t N>
  const char* Pick(const char* const (&list)[N]) { return generator_.Pick(list); }

  Generator generator_;
  std::ofstream lines_;
  CalcState state_;
  std::unique_ptr<TKelvamor> window_;
  BoxWatcher boxWatcher_{*this};
  QTimer safety_;
  std::vector<Change> changes_;
  std::string lastRecalculated_;
  long long recalculationsBefore_ = 0;
  long long edit_ = 0;
  int notificationsThisEdit_ = 0;
  int boxesSinceLastChange_ = 0;
  bool lastFaulted_ = false;
  QString lastBoxText_, lastBoxCaption_;
};

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    parts.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return parts;
    start = tab + 1;
  }
}

TEST(RandomEditing, LabelsAndFaultBoxesFollowTheBatchRecalculation) {
  const long long kDefaultEdits = 3000;
  const long long edits = EnvNumber("KELVAMOR_RANDOM_EDITS", kDefaultEdits);
  const auto seed = static_cast<std::uint64_t>(EnvNumber("KELVAMOR_RANDOM_SEED", 20261215));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString input = dir.filePath(QStringLiteral("changes.tsv"));
  const QString output = dir.filePath(QStringLiteral("answers.tsv"));

  QElapsedTimer clock;
  clock.start();
  RandomEditing session(seed, input);
  session.Show();
  session.Run(edits);
  ASSERT_EQ(session.mismatches_, 0) << "stopped early";
  const double editingSeconds = static_cast<double>(clock.elapsed()) / 1000.0;

  QProcess batch;
  batch.setStandardInputFile(input);
  batch.setStandardOutputFile(output);
  batch.start(QStringLiteral(KELVAMOR_CALC), {QStringLiteral("--batch")});
  ASSERT_TRUE(batch.waitForFinished(600000)) << "kelvamor-calc --batch did not finish";
  ASSERT_EQ(batch.exitStatus(), QProcess::NormalExit);
  ASSERT_EQ(batch.exitCode(), 0) << batch.readAllStandardError().toStdString();

  std::ifstream answers(output.toStdString(), std::ios::binary);
  Figures& figures = session.figures;
  QString hinge = QStringLiteral("4.2 Ncm");  // the stored captions, until the first change
  QString servo = QStringLiteral("2.0 Ncm");
  int failures = 0;
  std::size_t index = 0;
  std::string answer;
  for (; std::getline(answers, answer) && failures < 20; ++index) {
    ASSERT_LT(index, session.changes().size()) << "more answers than changes";
    const Change& change = session.changes()[index];
    const std::vector<std::string> parts = SplitTabs(answer);
    const std::string where = "change " + std::to_string(index + 1) + " (edit " + std::to_string(change.edit) + ")";
    if (parts.size() == 3 && parts[0] == "ok") {
      ++figures.outcomes[parts[1] == "Eingabefehler" ? "Eingabefehler" : "ok"];
      if (change.boxes != 0) {
        ADD_FAILURE() << where << ": a box without a fault: " << change.boxText.toStdString();
        ++failures;
      }
      if (change.hinge != QString::fromUtf8(parts[1]) || change.servo != QString::fromUtf8(parts[2])) {
        ADD_FAILURE() << where << ": labels '" << change.hinge.toStdString() << "' / '"
                      << change.servo.toStdString() << "', batch '" << parts[1] << "' / '" << parts[2] << "'";
        ++failures;
      }
    } else if (parts.size() == 3 && parts[0] == "fault") {
      ++figures.outcomes[parts[1]];
      if (change.boxes != 1 || change.boxText != QString::fromUtf8(parts[2]) || change.boxCaption != AppTitle()) {
        ADD_FAILURE() << where << ": " << change.boxes << " boxes ('" << change.boxText.toStdString()
                      << "', caption '" << change.boxCaption.toStdString() << "') for " << answer;
        ++failures;
      }
      if (change.hinge != hinge || change.servo != servo) {
        ADD_FAILURE() << where << ": the labels changed on a fault";
        ++failures;
      }
    } else {
      ADD_FAILURE() << where << ": batch answered '" << answer.substr(0, 80) << "'";
      ++failures;
    }
    hinge = change.hinge;
    servo = change.servo;
  }
  EXPECT_EQ(index, session.changes().size()) << "fewer answers than changes";
  EXPECT_EQ(figures.changes, figures.recalculations);
  const double totalSeconds = static_cast<double>(clock.elapsed()) / 1000.0;

  long long faults = 0;
  std::string outcomes;
  for (const auto& [kind, count] : figures.outcomes) {
    outcomes += " " + kind + " " + std::to_string(count);
    if (kind.starts_with('E') && kind != "Eingabefehler") faults += count;
  }
  EXPECT_EQ(figures.boxes, faults);
  std::string kinds;
  for (const auto& [kind, count] : figures.editKinds) kinds += "  " + kind + ": " + std::to_string(count) + "\n";
  std::printf("seed %llu: %lld edits, %lld changes, %lld recalculations, %lld boxes, %lld long pastes, "
              "longest field text %lld characters, %lld edits notified without changing a text\n"
              "outcomes:%s\nedits:\n%s"
              "editing %.1f s, with the batch check %.1f s\n",
              static_cast<unsigned long long>(seed), figures.edits, figures.changes, figures.recalculations,
              figures.boxes, figures.longPastes, static_cast<long long>(figures.longestText),
              figures.unchangedNotifications,
              outcomes.c_str(), kinds.c_str(), editingSeconds, totalSeconds);

  // The run must have met what it is for; a generator that stopped producing faults or long
  // texts would pass everything above without testing much.
  if (edits >= kDefaultEdits) {
    for (const char* kind : {"ok", "Eingabefehler", "EZeroDivide", "EInvalidOp", "EOverflow"}) {
      EXPECT_GT(figures.outcomes[kind], 0) << kind;
    }
    EXPECT_GE(figures.longestText, 1000000);
  }
}

}  // namespace
}  // namespace kelvamor::testing
