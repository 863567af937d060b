#include "platform/webview/engine/EngineStart.h"

#include <unistd.h>

#include <QCoreApplication>

#include "platform/prompts/Prompts.h"
#include "platform/webview/engine/EnginePage.h"

namespace Platform::WebView {

QString EngineStartProblem(const EngineSetting& setting) {
  if (!setting.asRoot) return {};
  const QByteArray off = setting.disableSandbox.trimmed();
  if (!off.isEmpty() && off != "0") return {};
  if (setting.chromiumFlags.split(' ').contains("--no-sandbox")) return {};
  const QString program = QCoreApplication::applicationName();
  return QStringLiteral(
             "Web pages can't be shown while %1 runs as root: the web engine's sandbox does not "
             "run as root. Start %1 as your own user, or start it with the setting "
             "QTWEBENGINE_DISABLE_SANDBOX=1 to show web pages without the sandbox.")
      .arg(program);
}

EngineSetting ThisProcess() {
  EngineSetting s;
  s.asRoot = ::geteuid() == 0;
  s.disableSandbox = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
  s.chromiumFlags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  return s;
}

WebPage* MakeEnginePage(QObject* parent) {
  const QString problem = EngineStartProblem(ThisProcess());
  if (!problem.isEmpty()) {
    Platform::msgBox(problem, {}, Platform::MessageIcon::Warning);
    return nullptr;
  }
  return new EnginePage(parent);
}

}  // namespace Platform::WebView
