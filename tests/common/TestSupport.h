// Helpers every test folder shares.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/prompts/Prompts.h"
#include "platform/services/Host.h"

class QWidget;

namespace TestSupport {

// Gives the keys to the window of `widget` and waits until the platform has handed them over.
// Qt counts a window shown with an owner as active while its owner has the keys, so
// QWidget::activateWindow asks nothing of it then and QTest::qWaitForWindowActive answers at
// once: the request goes to the window itself, and the wait is for the keys.
bool activateWindow(QWidget* widget, int timeoutMs = 20000);

// A test's own world: a temporary application-data root, a recording host, scripted prompts
// and the clock reset afterwards. Derive fixtures from it.
class IsolatedTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  QString tempPath(const QString& name) const;

  std::unique_ptr<QTemporaryDir> temp;
  Platform::RecordingHost host;
  std::unique_ptr<Platform::ScriptedPrompts> prompts;
};

// A global a test changes, put back when the scope ends however the test ends (a failed
// assertion returns early).
template <typename T>
class ScopedValue {
 public:
  ScopedValue(T& value, T changed) : mValue(value), mSaved(value) { mValue = std::move(changed); }
  ~ScopedValue() { mValue = std::move(mSaved); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& mValue;
  T mSaved;
};

}  // namespace TestSupport
