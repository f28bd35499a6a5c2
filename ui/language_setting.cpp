// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/language_setting.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "ui/model_store.h"
#include "ui/words.h"

namespace kelvamor {
namespace {
// Keeps the chosen language as a short code in an INI file beside the remembered model. Reading
// turns the stored code back into a Language; writing creates the folder, stores the code and
// tells the caller whether that worked.
const QString kKey = QStringLiteral("language");
}  // namespace

QString LanguageSettingPath() {
  return QFileInfo(ModelStore::DefaultPath()).dir().filePath(QStringLiteral("settings.ini"));
}

std::optional<Language> RememberedLanguage() {
  const QSettings settings(LanguageSettingPath(), QSettings::IniFormat);
  return LanguageOfCode(settings.value(kKey).toString().toStdString());
}

bool RememberLanguage(Language language, QString& error) {
  const QString path = LanguageSettingPath();
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSettings settings(path, QSettings::IniFormat);
  const std::string_view code = FactsOf(language).code;
  settings.setValue(kKey, QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())));
  // setValue() only changes the settings in memory. sync() writes them out now, so that status()
  // below can report a failed write.
  settings.sync();
  if (settings.status() == QSettings::NoError) return true;
  error = Words(Msg("Nicht gemerkt: „{0}“ lässt sich nicht schreiben."), {QDir::toNativeSeparators(path)});
  return false;
}

}  // namespace kelvamor
