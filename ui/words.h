// SPDX-License-Identifier: GPL-3.0-or-later
// The message catalogue's texts (frontend/messages.h) as Qt strings, in the program's
// language: Words(Msg("Hinweise")), Words(Msg("{0} gelöscht."), {name}).
#pragma once

#include <QString>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/messages.h"

namespace kelvamor {

inline QString Words(Msg msg) {
  const std::string_view text = Tr(msg);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// With "{0}", "{1}", ... replaced by `args`.
inline QString Words(Msg msg, std::initializer_list<QString> args) {
  std::vector<std::string> utf8;
  for (const QString& arg : args) utf8.push_back(arg.toStdString());
  const std::vector<std::string_view> views(utf8.begin(), utf8.end());
  const std::string text = Tr(msg, CurrentLanguage(), std::span<const std::string_view>(views));
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace kelvamor
