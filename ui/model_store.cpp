// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/model_store.h"
#include "ui/words.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <string>
#include <utility>

namespace kelvamor {
namespace {

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// "model.json" beside itself as "model.damaged-20250101-120000.json", a number added when
// that name is taken.
QString AsidePath(const QString& path) {
  const QFileInfo info(path);
  // A path such as "a.b.json" gives the stem "a.b"; a name with nothing before its last dot, such
  // as ".json", falls back to "model".
  const QString stem = info.completeBaseName().isEmpty() ? QStringLiteral("model") : info.completeBaseName();
  const QString base = info.dir().filePath(
      stem + QStringLiteral(".damaged-") +
      QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
  QString candidate = base + QStringLiteral(".json");
  // The count starts at 2, so a second file set aside within the same second ends in "-2.json",
  // the next in "-3.json".
  for (int n = 2; QFileInfo::exists(candidate); ++n) {
    candidate = base + QStringLiteral("-%1.json").arg(n);
  }
  return candidate;
}

}  // namespace

QString ModelStore::DefaultPath() {
  const QString chosen = qEnvironmentVariable("KELVAMOR_MODEL_FILE");
  if (!chosen.isEmpty()) return chosen;
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
      .filePath(QStringLiteral("model.json"));
}

ModelStore::ModelStore(QString path) : path_(std::move(path)) {}

bool ModelStore::Exists() const { return QFileInfo::exists(path_); }

ModelStore::Loaded ModelStore::Load() {
  Loaded loaded;
  QFile file(path_);
  // No file yet is no fault: the empty model comes back without a message, and readOnly_ stays
  // false so that Save can create the file.
  if (!file.exists()) return loaded;
  std::string error;
  if (!file.open(QIODevice::ReadOnly)) {
    // Kept as it is: it may be readable again next time.
    readOnly_ = true;
    loaded.messages << Words(Msg("Das gemerkte Modell „{0}“ lässt sich nicht lesen ({1}); es "
                                 "bleibt unverändert, Änderungen werden nicht gemerkt."),
                             {QDir::toNativeSeparators(path_), file.errorString()});
    return loaded;
  }
  // One byte past the limit is enough to tell a file that just fits from one that is too long,
  // without taking a huge file into memory.
  const QByteArray bytes = file.read(static_cast<qint64>(kModelFileByteLimit) + 1);
  // Closed before the rename further down, since Windows refuses to rename a file that is still
  // open.
  file.close();
  std::optional<Model> model;
  if (static_cast<std::size_t>(bytes.size()) > kModelFileByteLimit) {
    error = Tr(Msg("größer als 1 MiB"));
  } else {
    model = ReadModel(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                      error, &loaded.notes);
  }
  if (model) {
    loaded.model = std::move(*model);
    // Only the notes on the model as a whole become messages; the caller gets the full set in
    // loaded.notes.
    for (const std::string& note : loaded.notes.model) {
      loaded.messages << Words(Msg("Gemerktes Modell: {0}"), {Utf8(note)});
    }
    return loaded;
  }
  // A failed read may have left notes behind, and they must not accompany the empty model returned
  // from here on.
  loaded.notes = {};
  const QString aside = AsidePath(path_);
  // Once the rename succeeds nothing is left at path_, so Exists() is false until the next Save
  // writes a new file there.
  if (QFile::rename(path_, aside)) {
    loaded.messages << Words(Msg("Das gemerkte Modell war beschädigt ({0}) und liegt jetzt als "
                                 "„{1}“ daneben; begonnen wird mit einem leeren Modell."),
                             {Utf8(error), QDir::toNativeSeparators(aside)});
  } else {
    readOnly_ = true;
    loaded.messages << Words(Msg("Das gemerkte Modell „{0}“ ist beschädigt ({1}) und lässt sich "
                                 "nicht beiseitelegen; es bleibt unverändert, Änderungen werden "
                                 "nicht gemerkt."),
                             {QDir::toNativeSeparators(path_), Utf8(error)});
  }
  return loaded;
}

bool ModelStore::Save(const Model& model, QString& error) {
  // readOnly_ is set in Load and never cleared, so after such a failure this store refuses each
  // Save.
  if (readOnly_) {
    error = Words(Msg("Nicht gemerkt: „{0}“ bleibt unverändert (siehe oben)."),
                  {QDir::toNativeSeparators(path_)});
    return false;
  }
  const QFileInfo info(path_);
  if (!QDir().mkpath(info.absolutePath())) {
    error = Words(Msg("Nicht gemerkt: der Ordner „{0}“ lässt sich nicht anlegen."),
                  {QDir::toNativeSeparators(info.absolutePath())});
    return false;
  }
  QSaveFile file(path_);
  const std::string text = WriteModel(model);
  // QSaveFile writes to a temporary file, and only commit() puts it in place of the old one; a
  // failed open, a short write or a failed commit leaves the previously remembered model intact.
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
      !file.commit()) {
    error = Words(Msg("Nicht gemerkt: „{0}“ lässt sich nicht schreiben ({1})."),
                  {QDir::toNativeSeparators(path_), file.errorString()});
    return false;
  }
  return true;
}

}  // namespace kelvamor
