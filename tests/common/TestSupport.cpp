// The isolated test's temporary world, set up and taken down.
#include "TestSupport.h"

#include "platform/services/Clock.h"
#include "platform/services/Folders.h"

namespace TestSupport {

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

}  // namespace TestSupport
