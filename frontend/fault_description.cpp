// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/fault_description.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <typeinfo>

#include "calc/faults.h"

namespace kelvamor {

// Tests the fault's dynamic type in turn, own Exception first, and returns strings that outlive
// the fault.
FaultDescription DescribeFault(const std::exception& fault) {
  if (const auto* own = dynamic_cast<const Exception*>(&fault)) {
    return {own->ClassName(), own->Message()};
  }
  if (dynamic_cast<const std::bad_alloc*>(&fault) != nullptr) {
    return {std::string(kOutOfMemoryClass), std::string(kOutOfMemoryMessage)};
  }
  // Any other exception: its C++ class name, readable.
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so the pointer must release it with free, not
  // delete.
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(typeid(fault).name(), nullptr, nullptr, &status), &std::free);
  // A failed demangling falls back to the raw type name; className copies the text before the
  // buffer is freed.
  return {status == 0 && name ? name.get() : typeid(fault).name(), fault.what()};
}

}  // namespace kelvamor
