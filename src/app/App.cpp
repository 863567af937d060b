#include "app/App.h"

#include <QGuiApplication>
#include <QSysInfo>

#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/RuntimeException.h"
#include "platform/services/Yield.h"

App::App(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Coinwick 2025"));
  setApplicationDisplayName(QStringLiteral("Coinwick 2025"));
  setApplicationVersion(QStringLiteral(CW_VERSION));
  Platform::setHost(this);
}

App::~App() {
  MainDatabase.reset();
  Platform::setHost(nullptr);
}

App& app() { return *static_cast<App*>(QCoreApplication::instance()); }

QList<QObject*> App::MainWindowObjects() const {
  QList<QObject*> out;
  for (const auto& w : MainWindows)
    if (w) out.append(w.data());
  return out;
}

QString App::GetVersion() const { return QStringLiteral(CW_VERSION); }

QString App::GetOSVersion() const { return QSysInfo::prettyProductName(); }

QString App::BuildErrorReport(const QString& message, qint64 code, const QString& where) const {
  const QString codeText = QStringLiteral(" (") + QString::number(code) + QLatin1Char(')');
  return Strings::kErrorReport() + QLatin1Char('\n') + QStringLiteral("Version:  ") + GetVersion() +
         QLatin1Char('\n') + QStringLiteral("OS:  ") + GetOSVersion() + QLatin1Char('\n') +
         QStringLiteral("Error:  ") + message + codeText + QLatin1Char('\n') +
         QStringLiteral("Stack:  ") + where;
}

void App::ShowError(const QString& message, qint64 code, const QString& where) {
  Platform::ErrorRequest request;
  request.message = message + QStringLiteral(" (") + QString::number(code) + QLatin1Char(')');
  request.code = code;
  request.method = where;
  request.reportText = BuildErrorReport(message, code, where);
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
    ShowError(QStringLiteral("Unhandled Exception: ") + shortName + QStringLiteral(" - ") +
                  re->Message,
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
