// SPDX-License-Identifier: GPL-3.0-or-later
// ModelSection "Das ganze Modell": the companion's list of a model's surfaces, behind a
// button that shows and hides it (as the charts are), so that the companion keeps its small
// size until it is asked for.
//
// It shows the model's name and the table of its surfaces as frontend/model_view.h gives it
// (the same cells and tones as the page and kelvamor-calc --model), and its buttons save the
// window's texts and the servo settings as a new surface, update the selected one (its load
// cases kept), load it into the window (through the host: one recalculation), rename and
// delete it, open a model file and save it under a name, and make the model's setup sheet
// (frontend/setup_sheet.h) on the paper chosen: saved as PDF or printed (ui/sheet_painter.h).
// Every change is remembered at once
// (ModelStore). What goes wrong, and what a reader notes of a file, is said in the section
// as plain text; nothing is shown as markup.
//
// It decides nothing of what a row shows, and knows neither the window nor the presenter:
// the host gives it the window's surface and takes a surface to load.
#pragma once

#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "frontend/model_file.h"
#include "frontend/setup_sheet.h"
#include "ui/model_store.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QTableWidget;

namespace kelvamor {

enum class ModelButton {
  kSaveNew, kUpdate, kLoad, kRename, kDelete, kOpen, kSaveAs, kSheetPdf, kSheetPrint
};
inline constexpr std::size_t kModelButtonCount = 9;

class ModelSection : public QWidget {
  Q_OBJECT

 public:
  struct Host {
    // The window's eight texts and the servo settings as a surface named `name`.
    std::function<Surface(std::string name)> surfaceFromWindow;
    // `surface`'s texts into the window and its servo settings into the companion, as one
    // change.
    std::function<void(const Surface& surface)> loadSurface;
  };
  // Where "Öffnen …", "Speichern unter …" and "Einstellblatt als PDF …" ask for a file, and
  // where "Einstellblatt drucken …" asks for the printer: the file and print dialogs unless a
  // test gives its own. An empty answer, a false one, is a cancel.
  struct FileQuestions {
    std::function<QString(QWidget* parent)> open;
    std::function<QString(QWidget* parent)> saveAs;
    std::function<QString(QWidget* parent)> sheetPdf;
    std::function<bool(QPrinter& printer, QWidget* parent)> print;
  };

  // Reads the remembered model from `store` at once, and says what was wrong with it.
  ModelSection(Host host, ModelStore store, QWidget* parent = nullptr);

  const Model& CurrentModel() const { return model_; }
  ModelStore& Store() { return store_; }
  void SetFileQuestions(FileQuestions questions) { questions_ = std::move(questions); }

  // Shows or hides the section's body, as its button does.
  void Expand(bool on);

  // Remembers the model as it is (the first start remembers the empty one, so that it is
  // the only one); false, said in the section, when it cannot.
  bool Remember();

  // What the buttons do, on the selected surface where they need one.
  void SaveNew();
  void UpdateSelected();
  void LoadSelected();
  void RenameSelected();
  void DeleteSelected();
  // Opens the model file at `path` in place of the model shown; false, the model kept, when
  // it cannot be read.
  bool OpenFile(const QString& path);
  // Writes the model to `path`; false when it cannot.
  bool SaveAs(const QString& path);
  // The model's setup sheet on the paper chosen, dated today, with the application's version.
  SetupSheet Sheet() const;
  // Writes the sheet to `path` as PDF; false, said in the section, when it cannot.
  bool SaveSheetPdf(const QString& path);
  // Asks for a printer and prints the sheet there; false when cancelled or it cannot.
  bool PrintSheet();

  // The selected row, -1 for none.
  int Selected() const;
  void Select(int row);

  // The controls, for tests and tools.
  QPushButton* Toggle() const { return toggle_; }
  QWidget* Body() const { return body_; }
  QLineEdit* ModelName() const { return modelName_; }
  QLineEdit* SurfaceName() const { return surfaceName_; }
  QTableWidget* Table() const { return table_; }
  QComboBox* PaperChoice() const { return paper_; }
  QPushButton* Button(ModelButton button) const {
    return buttons_[static_cast<std::size_t>(button)];
  }
  // What the remembered model and the last opened file noted; what the last action said.
  QLabel* Notes() const { return notes_; }
  QLabel* Message() const { return message_; }

 private:
  // `model` becomes the model shown and remembered; `done` is said, or why it was not
  // remembered.
  void Change(Model model, const QString& done);
  void Say(const QString& text, bool error);
  void ShowModel();
  void ShowNotes();
  void UpdateButtons();
  bool HasSelection() const;

  Host host_;
  ModelStore store_;
  FileQuestions questions_;
  Model model_;
  ModelNotes readerNotes_;           // the reader's, of the model as it was read
  QStringList storeNotes_;     // the remembered model's problems, for the session
  QStringList fileNotes_;      // the notes of the file last opened

  QPushButton* toggle_ = nullptr;
  QWidget* body_ = nullptr;
  QLineEdit* modelName_ = nullptr;
  QLineEdit* surfaceName_ = nullptr;
  QTableWidget* table_ = nullptr;
  std::array<QPushButton*, kModelButtonCount> buttons_{};
  QComboBox* paper_ = nullptr;
  QLabel* notes_ = nullptr;
  QLabel* message_ = nullptr;
};

}  // namespace kelvamor
