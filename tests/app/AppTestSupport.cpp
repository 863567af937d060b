/*
 * Gives each test an isolated App state: SetUp redirects the application-data root to a temporary
 * folder, installs the scripted prompts and resets the preferences, and TearDown undoes this in a
 * fixed order. Windows and the database are closed first, while the prompts and the folder they
 * may still use exist, and the folder is removed last. The App object itself outlives the tests,
 * so closeEverything must reset by hand whatever state a test may have left in it.
 */
#include "AppTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/MainWindowBase.h"
#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "platform/services/Clock.h"
#include "platform/services/Folders.h"

namespace AppTest {

void AppFixture::SetUp() {
  temp = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(temp->isValid());
  Platform::Folders::setApplicationDataRootOverride(temp->filePath(QStringLiteral("appdata")));
  Platform::setHost(&a());
  prompts = std::make_unique<Platform::ScriptedPrompts>();
  Preferences::ResetAllToDefaults();
}

void AppFixture::TearDown() {
  closeEverything();
  prompts.reset();
  Preferences::ResetAllToDefaults();
  Platform::Folders::setApplicationDataRootOverride(QString());
  Platform::Clock::reset();
  temp.reset();
}

App& AppFixture::a() { return app(); }

QString AppFixture::tempPath(const QString& name) const { return temp->filePath(name); }

QString AppFixture::appDataFolder() const { return Data::GetAppDataFolder(); }

QString AppFixture::makeDataFile(const QString& name) {
  const QString path = tempPath(name);
  auto db = Data::CWDatabase::CreateNewDatabase(path);
  // EXPECT rather than ASSERT, because a fatal assertion can only return from a void function. On
  // failure the path is still answered.
  EXPECT_TRUE(db && db->IsConnected()) << name.toStdString();
  return path;
}

void AppFixture::writeFile(const QString& path, const QByteArray& contents) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(contents);
}

void AppFixture::closeEverything() {
  App& app = a();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* m = qobject_cast<MainWindowBase*>(w)) {
      m->mDontQuit = true;
      delete m;
    } else if (w->isVisible()) {
      w->close();
    }
  }
  app.MainWindows.clear();
  app.MainWindowPointer = nullptr;
  app.MainDatabase.reset();
  app.LastFile.clear();
  app.InitialFilename.clear();
  app.CloudSignedIn = false;
  app.CloudUsername.clear();
  app.CloudPassword.clear();
  QCoreApplication::processEvents();
  // processEvents alone may leave deleteLater objects pending, so their deletion is forced here,
  // before the next test starts.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace AppTest
