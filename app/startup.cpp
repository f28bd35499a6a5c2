// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include <dlfcn.h>

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <QTranslator>
#include <optional>

#include "app/application_icon.h"
#include "app/frame.h"
#include "frontend/fault_description.h"
#include "calc/faults.h"
#include "calc/fp_environment.h"
#include "app/platform_start.h"
#include "ui/language_setting.h"
#include "ui/model_section.h"
#include "ui/model_store.h"
#include "ui/servo_dialog.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace kelvamor {
namespace {
// --language was given: it wins over the remembered choice.
bool g_chosenLanguage = false;
}  // namespace


std::unique_ptr<QWidget> CreateKelvamor(CalcState& state) {
  auto window = std::make_unique<TKelvamor>(state, FrameFaultReport());
  // The very first start, with no model remembered yet: the companion opens beside the
  // window once, its model list in sight, where a new user looks for more. Remembering the
  // empty model makes it the only time; afterwards F2 and the right click, as ever. The
  // window itself looks as it always has.
  if (!ModelStore().Exists()) {
    TKelvamor* shown = window.get();
    QTimer::singleShot(0, shown, [shown] {
      shown->OpenServoDialog();
      ModelSection* models = shown->servoDialog()->ModelList();
      models->Expand(true);
      models->Remember();
    });
  }
  return window;
}

QIcon ApplicationIcon() { return QIcon(QPixmap(kApplicationIconXpm)); }

bool LoadGermanQtTexts() {
  auto* translator = new QTranslator(qApp);
  if (!translator->load(QStringLiteral("qtbase_de"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

QString StartupFaultText(const std::exception& fault, const void* code) {
  // A C++ exception carries no fault address. We give the code address of the start-up
  // step that raised it, relative to the load address of its module (the program or a
  // shared library, found with dladdr); `addr2line -e <module> 0x<address>` names the place.
  QString module = QStringLiteral("?");
  quintptr offset = reinterpret_cast<quintptr>(code);
  Dl_info info{};
  if (dladdr(code, &info) != 0 && info.dli_fname != nullptr) {
    module = QFile::decodeName(info.dli_fname);
    module = module.mid(module.lastIndexOf(QLatin1Char('/')) + 1);
    offset -= reinterpret_cast<quintptr>(info.dli_fbase);
  }
  const FaultDescription description = DescribeFault(fault);
  const QString message = QString::fromStdString(StartupFaultBoxText(description.message));
  return QStringLiteral("Exception %1 in Modul %2 bei %3.\n%4")
      .arg(QString::fromStdString(description.className), module,
           QStringLiteral("%1").arg(offset, 8, 16, QLatin1Char('0')).toUpper(), message);
}

void ShowStartupFault(const QString& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Anwendungsfehler"), text,
                  QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

ShowMode StartupShowMode() {
#ifdef Q_OS_WIN
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  if (startup.dwFlags & STARTF_USESHOWWINDOW) return ShowModeFromCommand(startup.wShowWindow);
#endif
  // X11 and Wayland pass no show command; the window manager decides.
  return ShowMode::kNormal;
}

namespace {

void Show(QWidget& window, ShowMode mode) {
  switch (mode) {
    case ShowMode::kMaximized:
      window.showMaximized();
      break;
    case ShowMode::kMinimizedNoActivate:
      window.setAttribute(Qt::WA_ShowWithoutActivating);
      window.showMinimized();  // restored, it shows as laid out
      break;
    case ShowMode::kNormal:
      window.show();
      break;
  }
}

}  // namespace

void ChooseLanguage(Language language) {
  g_chosenLanguage = true;
  SetLanguage(language);
}

int KelvamorMain(int argc, char** argv, MainWindowFactory create) {
  PrepareExtendedArithmetic();
  // Without a display or a platform plugin Qt would abort; the guard ends the start with one
  // clear line and status 1 instead.
  std::optional<PlatformStartGuard> platformStart(std::in_place, argc, argv);
  QApplication app(argc, argv);
  platformStart.reset();
  QApplication::setApplicationVersion(QStringLiteral(KELVAMOR_VERSION));
  // The menu entry's name: on Wayland the desktop matches the window to the entry by it.
  QGuiApplication::setDesktopFileName(QStringLiteral("de.kelvamor.Kelvamor"));
  QApplication::setWindowIcon(ApplicationIcon());
  if (!g_chosenLanguage) {
    if (const std::optional<Language> remembered = RememberedLanguage()) SetLanguage(*remembered);
  }
  if (CurrentLanguage() == Language::kGerman) LoadGermanQtTexts();
  AppTitle();  // derived once, now

  // The calculation's one record, for the life of the process; the window only refers to it.
  static CalcState state;

  std::unique_ptr<QWidget> window;
  try {
    window = create(state);
  } catch (const std::exception& fault) {
    ShowStartupFault(StartupFaultText(fault, reinterpret_cast<const void*>(&CreateKelvamor)));
    return 1;
  }
  Show(*window, StartupShowMode());
  // Closing the main window, the last one, ends the loop with 0; nothing is asked.
  return app.exec();
}

}  // namespace kelvamor
