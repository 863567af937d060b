#include "app/App.h"

#include <QFileOpenEvent>
#include <QGuiApplication>
#include <QPrinter>
#include <QTimer>

#include "app/AppPrompts.h"
#include "app/AppUiShell.h"
#include "app/CalculatorShell.h"
#include "app/ErrorReporting.h"
#include "app/MainWindowBase.h"
#include "app/ReportDatabases.h"
#include "app/ReportKitHooks.h"
#include "app/Resources.h"
#include "app/Version.h"
#include "data/FileNotice.h"
#include "platform/prompts/Prompts.h"
#include "platform/reportkit/Hooks.h"
#include "platform/services/FreedMemory.h"
#include "platform/services/RuntimeException.h"
#include "platform/services/Yield.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "ui/WindowOpening.h"

namespace {

// The application's platform starts threads of its own (the display's event reader) while it
// is made: the allocator's rules come first.
int& allocatorSetUpFirst(int& argc) {
  Platform::SetUpAllocator();
  return argc;
}

}  // namespace

App::App(int& argc, char** argv) : QApplication(allocatorSetUpFirst(argc), argv) {
  // No display name: the platform would append it to every window title.
  setApplicationName(QStringLiteral("Coinwick 2025"));
  setApplicationVersion(GetVersion());
  setWindowIcon(Pictures::ApplicationIcon());
  // The splash closes before the first main window opens, and the welcome window may stand
  // alone: the application ends when its last main window closes, not with its last window.
  setQuitOnLastWindowClosed(false);
  Platform::setHost(this);
  // The file's change notices reach the main windows this application lists.
  Data::setFileNoticeSink([this](const Platform::FileChange& change,
                                 const Platform::MainWindowFace* except) {
    Platform::tellMainWindows(MainWindowObjects(), change, except);
  });
  mPrompts = std::make_unique<AppPrompts>();
  Platform::setPrompts(mPrompts.get());
  mUiShell = std::make_unique<AppUiShell>();
  UI::setShell(mUiShell.get());
  UI::installWindowTracking();
  InstallReportKitHooks();
}

PrinterSetup::PrinterSetup() = default;
PrinterSetup::PrinterSetup(PrinterSetup&&) noexcept = default;
PrinterSetup& PrinterSetup::operator=(PrinterSetup&&) noexcept = default;
PrinterSetup::~PrinterSetup() = default;

PrinterSetup PrinterSetup::AtFirstUse() {
  PrinterSetup s;
  s.mPending = true;
  return s;
}

PrinterSetup& PrinterSetup::operator=(std::unique_ptr<QPrinter> printer) noexcept {
  mPrinter = std::move(printer);
  mPending = false;
  return *this;
}

void PrinterSetup::reset() noexcept {
  mPrinter.reset();
  mPending = false;
}

QPrinter* PrinterSetup::get() {
  if (mPending) {
    mPrinter = std::make_unique<QPrinter>();
    mPending = false;
  }
  return mPrinter.get();
}

App::~App() {
  // Main windows reach back to the application while they close.
  const auto windows = MainWindows;
  for (const auto& w : windows) delete w.data();
  MainDatabase.reset();
  ReportDatabases::CloseStagingDatabase(ReportStagingDB);
  ReferenceDB.reset();
  ReportKit::setHooks({});
  UI::setShell(nullptr);
  Data::setFileNoticeSink({});
  Platform::setPrompts(nullptr);
  Platform::setHost(nullptr);
}

App& app() { return *static_cast<App*>(QCoreApplication::instance()); }

QList<QObject*> App::MainWindowObjects() const {
  QList<QObject*> out;
  for (const auto& w : MainWindows)
    if (w) out.append(w.data());
  return out;
}

QString App::GetVersion() const { return Version::FormatVersion(Version::Current()); }

QString App::GetOSVersion() const { return Version::SystemVersion(); }

QString App::BuildErrorReport(const QString& message, qint64 code, const QString& where) const {
  return ErrorReporting::BuildReport(message, code, where, GetVersion(), GetOSVersion());
}

void App::ShowError(const QString& message, qint64 code, const QString& where) {
  // Whatever reached the message (an OFX reply, a statement) must not show a sign-on secret.
  const QString shown = ErrorReporting::RedactCredentials(message);
  const QString place = ErrorReporting::RedactCredentials(where);
  Platform::ErrorRequest request;
  // What the file's own schema was refused is said in the program's words; SQLite's text and
  // code stay in the report.
  const std::optional<QString> refused = ErrorReporting::RefusedSchemaUseText(shown);
  request.message = refused ? *refused : ErrorReporting::MessageLine(shown, code);
  request.code = code;
  request.method = place;
  request.reportText = BuildErrorReport(shown, code, place);
  // The failing operation may have shown the wait cursor.
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  Platform::beep();
  Platform::prompts().error(request);
}

bool App::Event_UnhandledException(const std::exception* error) {
  if (!error) return true;
  if (dynamic_cast<const Data::CWDatabaseException*>(error)) return true;  // shown already
  QString typeName = Platform::dottedTypeName(typeid(*error));
  const QString shortName = typeName.section(QLatin1Char('.'), -1);
  if (const auto* re = dynamic_cast<const Platform::RuntimeException*>(error)) {
    ShowError(
        QStringLiteral("Unhandled Exception: ") + shortName + QStringLiteral(" - ") + re->Message,
        re->ErrorNumber, re->Stack.join(QLatin1Char(' ')));
  } else {
    ShowError(QStringLiteral("Unhandled Exception: ") + shortName + QStringLiteral(" - ") +
                  QString::fromUtf8(error->what()),
              0, QString());
  }
  return true;
}

bool App::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    return Event_UnhandledException(&e);
  } catch (...) {
    const std::runtime_error unknown("unknown exception");
    return Event_UnhandledException(&unknown);
  }
}

bool App::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::FileOpen:
      // A file opened from the desktop where the platform sends it as an event.
      Event_OpenDocument(static_cast<QFileOpenEvent*>(e)->file());
      return true;
    case QEvent::ApplicationPaletteChange:
      // One change of appearance can arrive as several palette changes: refresh once.
      if (!mAppearanceChangePending) {
        mAppearanceChangePending = true;
        QTimer::singleShot(0, this, [this] {
          mAppearanceChangePending = false;
          Event_AppearanceChanged();
        });
      }
      break;
    default:
      break;
  }
  return QApplication::event(e);
}
