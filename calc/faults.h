// SPDX-License-Identifier: GPL-3.0-or-later
// The fault classes of a recalculation and the text a fault box shows for them.
//
// A recalculation meets at most three arithmetic faults (division by zero, invalid
// operation, overflow); each is raised as an exception of its own class that carries
// the German message the user sees. The hierarchy mirrors the classic runtime's:
// Exception -> EExternal -> EMathError -> EZeroDivide | EInvalidOp | EOverflow | EUnderflow.
// EUnderflow exists for completeness; underflow is masked and never raised.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace kelvamor {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}

  // The message in UTF-8, without the "." that a fault box may append.
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }
  virtual const char* ClassName() const noexcept { return "Exception"; }

 private:
  std::string message_;
};

class EExternal : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EExternal"; }
};

class EMathError : public EExternal {
 public:
  using EExternal::EExternal;
  const char* ClassName() const noexcept override { return "EMathError"; }
};

class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("Gleitkommadivision durch Null") {}
  const char* ClassName() const noexcept override { return "EZeroDivide"; }
};

class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Ungültige Gleitkommaoperation") {}
  const char* ClassName() const noexcept override { return "EInvalidOp"; }
};

class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Gleitkommaüberlauf") {}
  const char* ClassName() const noexcept override { return "EOverflow"; }
};

class EUnderflow : public EMathError {
 public:
  EUnderflow() : EMathError("Gleitkommaunterlauf") {}
  const char* ClassName() const noexcept override { return "EUnderflow"; }
};

// What every front-end reports when memory runs out (std::bad_alloc) during a change: the
// class name its box and the batch tool give, and the message before the "." rule.
inline constexpr std::string_view kOutOfMemoryClass = "EOutOfMemory";
inline constexpr std::string_view kOutOfMemoryMessage = "Zu wenig Arbeitsspeicher";

// The arithmetic faults an extended operation can raise, as named kinds.
enum class MathFault { kZeroDivide, kInvalidOp, kOverflow };

// Throws the exception class of `fault`. Kept out of line: faults are rare and the
// checked operations that call it sit on the hot path.
[[noreturn]] void RaiseMathFault(MathFault fault);

// The text a fault box shows for `message`: the message with "." appended when its
// last byte is above "." (0x2E). "Gleitkommaüberlauf" becomes "Gleitkommaüberlauf.";
// "Fertig." and "(leer)" stay as they are; an empty message stays empty. Works on the
// bytes, so the last byte of a multi-byte UTF-8 character (always >= 0x80) counts as
// above ".", as a letter does.
std::string FaultBoxText(std::string_view message);

// The message as the start-up fault box ("Anwendungsfehler") shows it, by the outermost
// handler's own rule: "." appended to every non-empty message that does not end in ".",
// so also after ")" or "!", which FaultBoxText leaves alone. "(leer)" becomes "(leer).".
std::string StartupFaultBoxText(std::string_view message);

}  // namespace kelvamor
