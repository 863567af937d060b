// The isolated test's temporary world, set up and taken down, and a window given the keys.
#include "TestSupport.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/services/Clock.h"
#include "platform/services/Folders.h"

namespace TestSupport {

// Builds each test's world and takes it down again. The folder is made first because the data root
// lies inside it, and removed last, once the host and the folder override no longer apply.
// activateWindow shares no state with the fixture.
void IsolatedTest::SetUp() {
  temp = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(temp->isValid());
  Platform::Folders::setApplicationDataRootOverride(temp->filePath(QStringLiteral("appdata")));
  Platform::setHost(&host);
  prompts = std::make_unique<Platform::ScriptedPrompts>();
}

void IsolatedTest::TearDown() {
  prompts.reset();
  Platform::setHost(nullptr);
  Platform::Folders::setApplicationDataRootOverride(QString());
  Platform::Clock::reset();
  temp.reset();
}

QString IsolatedTest::tempPath(const QString& name) const { return temp->filePath(name); }

bool activateWindow(QWidget* widget, int timeoutMs) {
  QWidget* window = widget ? widget->window() : nullptr;
  QWindow* handle = window ? window->windowHandle() : nullptr;
  // A window without a native handle, as before it is first shown, answers false at once instead
  // of waiting.
  if (!handle) return false;
  const auto hasKeys = [&] {
    return QGuiApplication::focusWindow() == handle && QApplication::activeWindow() == window;
  };
  // Asked at most once; a timeout answers false.
  if (!hasKeys()) handle->requestActivate();
  return QTest::qWaitFor(hasKeys, timeoutMs);
}

}  // namespace TestSupport
