// SPDX-License-Identifier: GPL-3.0-or-later
// The tests read kelvamor-calc --json with the program's own strict reader.
#pragma once

#include "frontend/json_reader.h"

namespace kelvamor::testing {
using kelvamor::JsonReader;
using kelvamor::JsonValue;
}  // namespace kelvamor::testing
