// SPDX-License-Identifier: GPL-3.0-or-later
// ModelStore: the model the desktop companion remembers between sessions, in a file of
// Kelvamor's own (model.json in QStandardPaths::AppDataLocation, or the file that
// KELVAMOR_MODEL_FILE names, which tests and tools set so that they never touch the
// user's). The file is a model file as WriteModel writes it, replaced atomically (QSaveFile)
// on every change of the model.
//
// A file that cannot be read as a model is never dropped without a word: it is renamed
// aside ("model.json" to "model.damaged-20250101-120000.json"), and the note says so and
// where it is. When even that fails, the store writes nothing for the session, so the file
// stays as it is for the user to look at.
#pragma once

#include <QString>
#include <QStringList>

#include "frontend/model_file.h"

namespace kelvamor {

class ModelStore {
 public:
  // KELVAMOR_MODEL_FILE when it is set and not empty, else model.json in the
  // application's data directory.
  static QString DefaultPath();

  explicit ModelStore(QString path = DefaultPath());

  const QString& Path() const { return path_; }

  // Whether a model has been remembered at all: false only before the very first one.
  bool Exists() const;

  struct Loaded {
    Model model;
    ModelNotes notes;
    QStringList messages;  // German sentences: a damaged file set aside, a reader's notes
  };
  // The model remembered, or an empty one (with a message when the file was damaged or
  // could not be read).
  Loaded Load();

  // Writes `model` as the remembered one; false with `error` in German when it could not.
  bool Save(const Model& model, QString& error);

 private:
  QString path_;
  bool readOnly_ = false;  // a damaged file that could not be set aside stays untouched
};

}  // namespace kelvamor
