// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/fault_description.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "calc/faults.h"

namespace kelvamor {
namespace {

// Each case throws a real exception, which is caught as std::exception and described by class name
// and German message. Standard exceptions differ: std::bad_alloc gets a name and text of its own,
// while std::runtime_error keeps both.
TEST(DescribeFault, NamesTheClassAndTheMessage) {
  const struct {
    std::function<void()> raise;
    const char* className;
    const char* message;
  } cases[] = {
      {[] { throw EZeroDivide(); }, "EZeroDivide", "Gleitkommadivision durch Null"},
      {[] { throw EInvalidOp(); }, "EInvalidOp", "Ungültige Gleitkommaoperation"},
      {[] { throw EOverflow(); }, "EOverflow", "Gleitkommaüberlauf"},
      {[] { throw std::bad_alloc(); }, "EOutOfMemory", "Zu wenig Arbeitsspeicher"},
      {[] { throw std::runtime_error("kaputt"); }, "std::runtime_error", "kaputt"},
  };
  for (const auto& c : cases) {
    try {
      c.raise();
      // Without this, a case that throws nothing would pass unchecked.
      ADD_FAILURE() << "nothing thrown";
    } catch (const std::exception& e) {
      // The catch is by reference, so the object keeps its thrown type.
      const FaultDescription d = DescribeFault(e);
      EXPECT_EQ(d.className, c.className);
      EXPECT_EQ(d.message, c.message);
    }
  }
}

}  // namespace
}  // namespace kelvamor
