// SPDX-License-Identifier: GPL-3.0-or-later
// What a fault box shows for a fault, the same in the Qt window and the Windows program: the
// fault's class name in the classic runtime's terms and its message.
#pragma once

#include <exception>
#include <string>

namespace kelvamor {

// The class name and the message (UTF-8) of a fault, without the "." a box may append.
struct FaultDescription {
  std::string className;
  std::string message;
};

// The calculation's own faults give their class and message; std::bad_alloc is EOutOfMemory,
// "Zu wenig Arbeitsspeicher"; any other exception its demangled C++ class name and what().
FaultDescription DescribeFault(const std::exception& fault);

}  // namespace kelvamor
