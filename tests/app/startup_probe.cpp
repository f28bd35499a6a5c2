// SPDX-License-Identifier: GPL-3.0-or-later
// The program's main sequence with a window factory chosen by the first argument, for the
// process tests: `fault` fails to create the window as a missing layout would; `close`
// creates the real window and closes it once it is on the screen; `precision` starts with a
// 53-bit significand, as Windows starts a 64-bit process, types a surface chord of 1e13 into
// the real window, prints the two result labels' captions and closes it; `companion` creates
// the real window and says, once it runs, whether the companion has opened by itself
// ("companion with model", "companion without model", "no companion"). Every box that
// appears is printed (caption, a line feed, the text) and closed.
#include <QLineEdit>
#include <QTimer>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "app/startup.h"
#include "calc/faults.h"
#include "tests/app/box_closer.h"
#include "ui/caption_label.h"
#include "ui/model_section.h"
#include "ui/servo_dialog.h"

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

std::unique_ptr<QWidget> CreateTypeAChordAndClose(kelvamor::CalcState& state) {
  PrintEveryBox();
  auto window = kelvamor::CreateKelvamor(state);
  QWidget* shown = window.get();
  QTimer::singleShot(0, shown, [shown] {
    shown->findChild<QLineEdit*>(QStringLiteral("TTF"))->setText(QStringLiteral("1e13"));
    for (const char* label : {"Lab_MR", "Lab_SR"}) {
      const auto* caption = shown->findChild<kelvamor::CaptionLabel*>(QLatin1String(label));
      std::printf("%s\n", caption->caption().toUtf8().constData());
    }
    std::fflush(stdout);
    shown->close();
  });
  return window;
}

std::unique_ptr<QWidget> CreateAndTellOfTheCompanion(kelvamor::CalcState& state) {
  PrintEveryBox();
  auto window = kelvamor::CreateKelvamor(state);
  auto* shown = static_cast<kelvamor::TKelvamor*>(window.get());
  QTimer::singleShot(300, shown, [shown] {
    const kelvamor::ServoDialog* companion = shown->servoDialog();
    if (companion == nullptr || !companion->isVisible()) {
      std::printf("no companion\n");
    } else {
      std::printf("companion %s model\n", companion->ModelList()->Body()->isVisible() ? "with" : "without");
    }
    std::fflush(stdout);
    shown->close();
  });
  return window;
}

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "precision") {
#if defined(__x86_64__) || defined(__i386__)
    const std::uint16_t windowsStart = 0x027F;
    asm volatile("fldcw %0" : : "m"(windowsStart));
#endif
    return kelvamor::KelvamorMain(argc, argv, CreateTypeAChordAndClose);
  }
  if (mode == "companion") return kelvamor::KelvamorMain(argc, argv, CreateAndTellOfTheCompanion);
  return kelvamor::KelvamorMain(argc, argv, mode == "fault" ? FailToCreate : CreateAndClose);
}
