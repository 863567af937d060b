#include "platform/webview/engine/EngineStart.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include "platform/prompts/Prompts.h"
#include "platform/webview/engine/EnginePage.h"

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

namespace Platform::WebView {

namespace {
// The shared context, standing unmade in the place the engine's library looks for one: it then
// makes none of its own.
QOpenGLContext* gDeferredContext = nullptr;
}  // namespace

void DeferEngineGraphics() {
  if (QCoreApplication::instance() || qt_gl_global_share_context()) return;
  gDeferredContext = new QOpenGLContext;
  gDeferredContext->setFormat(QSurfaceFormat::defaultFormat());
  qt_gl_set_global_share_context(gDeferredContext);
  // What the library sets once it has made the context: the engine's texture widget and the
  // engine itself share through it.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void PrepareEngineGraphics() {
  if (!gDeferredContext || gDeferredContext->isValid()) return;
  gDeferredContext->setScreen(QGuiApplication::primaryScreen());
  gDeferredContext->create();
}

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
