// SPDX-License-Identifier: GPL-3.0-or-later
// The program's main sequence with a window factory chosen by the first argument, for the
// process tests: `fault` fails to create the window as a missing layout would; `close`
// creates the real window and closes it once it is on the screen. Every box that appears is
// printed (caption, a line feed, the text) and closed.
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "app/startup.h"
#include "calc/faults.h"
#include "tests/app/box_closer.h"

namespace {

class EResNotFound : public kelvamor::Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EResNotFound"; }
};

void PrintEveryBox() {
  new kelvamor::testing::BoxCloser([](QMessageBox* box) {
    std::printf("%s\n%s\n", box->windowTitle().toUtf8().constData(),
                box->text().toUtf8().constData());
    std::fflush(stdout);
  });
}

}  // namespace

std::unique_ptr<QWidget> FailToCreate(kelvamor::CalcState&) {
  PrintEveryBox();
  throw EResNotFound("Ressource TKelvamor nicht gefunden");
}

std::unique_ptr<QWidget> CreateAndClose(kelvamor::CalcState& state) {
  PrintEveryBox();
  auto window = kelvamor::CreateKelvamor(state);
  QWidget* shown = window.get();
  QTimer::singleShot(0, shown, [shown] { shown->close(); });
  return window;
}

int main(int argc, char** argv) {
  const bool fault = argc > 1 && std::strcmp(argv[1], "fault") == 0;
  return kelvamor::KelvamorMain(argc, argv, fault ? FailToCreate : CreateAndClose);
}
