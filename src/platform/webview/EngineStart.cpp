#include "platform/webview/EngineStart.h"

#include <dlfcn.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include "platform/files/RegularFile.h"
#include "platform/prompts/Prompts.h"

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

namespace Platform::WebView {

namespace {
// The modules loaded, by path; never unloaded, as their pages may outlive any owner.
QHash<QString, EnginePageFactory>& LoadedFactories() {
  static QHash<QString, EnginePageFactory> factories;
  return factories;
}

QString ModuleProblem(const QString& path, const QString& why) {
  return QStringLiteral(
             "Web pages can't be shown: the part of %1 that shows them (%2) could not be "
             "loaded. %3 Install %1 again to show web pages.")
      .arg(QCoreApplication::applicationName(), QDir::toNativeSeparators(path), why);
}

// The factory of the module at `path`, or none with the reason in `problem`. Only a regular
// file is taken, never one through a link, and the path names it exactly: no search path, no
// working folder.
EnginePageFactory LoadFactory(const QString& path, QString* problem) {
  if (const EnginePageFactory known = LoadedFactories().value(path)) return known;
  const Platform::RegularFile file = Platform::RegularFile::Open(path);
  if (!file.isOpen()) {
    QString why = file.WhyNot(path);
    if (!why.endsWith(QLatin1Char('.'))) why += QLatin1Char('.');
    *problem = ModuleProblem(path, why);
    return nullptr;
  }
  // Every symbol bound now: a module that does not fit this program fails here, not in a page.
  void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    *problem = ModuleProblem(path, QString::fromLocal8Bit(::dlerror()) + QLatin1Char('.'));
    return nullptr;
  }
  const auto factory = reinterpret_cast<EnginePageFactory>(::dlsym(handle, kEngineModuleFactory));
  if (!factory) {
    *problem = ModuleProblem(path, QStringLiteral("It makes no web page."));
    ::dlclose(handle);
    return nullptr;
  }
  LoadedFactories().insert(path, factory);
  return factory;
}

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

WebPage* MakeEnginePageFrom(const QString& folder, QObject* parent) {
  QString problem = EngineStartProblem(ThisProcess());
  if (problem.isEmpty()) {
    const QString path = QDir(folder).absoluteFilePath(QLatin1String(kEngineModuleName));
    if (const EnginePageFactory factory = LoadFactory(path, &problem)) return factory(parent);
  }
  Platform::msgBox(problem, {}, Platform::MessageIcon::Warning);
  return nullptr;
}

WebPage* MakeEnginePage(QObject* parent) {
  // The folder of the running executable as the system knows it, not of its argument list.
  return MakeEnginePageFrom(QCoreApplication::applicationDirPath(), parent);
}

}  // namespace Platform::WebView
