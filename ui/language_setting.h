// SPDX-License-Identifier: GPL-3.0-or-later
// The language the companion remembers between sessions: "language=en" in settings.ini
// beside the remembered model (the folder of ModelStore::DefaultPath(), so a test's
// KELVAMOR_MODEL_FILE keeps it away from the user's as well). The environment's locale never
// chooses it: without a remembered choice or --language the windows are German.
#pragma once

#include <QString>
#include <optional>

#include "frontend/messages.h"

namespace kelvamor {

// settings.ini in the remembered model's folder.
QString LanguageSettingPath();

// The language chosen in the companion, if one was and it is still offered.
std::optional<Language> RememberedLanguage();

// Remembers `language`; false with `error` (in the program's language) when it could not.
bool RememberLanguage(Language language, QString& error);

}  // namespace kelvamor
