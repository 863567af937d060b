// The build's own program packaged as its installer carries it (scripts/package, with the key
// the build was made with), installed for one user into a temporary home through the installer
// window, and the installed copy started as its desktop entry starts it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>

#include "PackagePaths.h"
#include "TestSupport.h"
#include "installer/InstallerStrings.h"
#include "installer/InstallerWindow.h"
#include "platform/desktop/Desktop.h"

namespace {

using namespace Installer;

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class InstalledCopyTest : public TestSupport::IsolatedTest {};

TEST_F(InstalledCopyTest, aPackagedBuildInstallsForThisUserAndTheInstalledCopyStarts) {
  // The program is copied three times over (staged, archived, installed): that room is taken
  // inside the build folder, which can hold the build and lets programs run, rather than in a
  // temporary folder that may be small or mounted without execution.
  const QString scratchRoot = QStringLiteral(CW_PACKAGE_BUILD_DIR "/test-installs");
  ASSERT_TRUE(QDir().mkpath(scratchRoot));
  QTemporaryDir scratch(scratchRoot + QStringLiteral("/install-XXXXXX"));
  ASSERT_TRUE(scratch.isValid()) << scratch.errorString().toStdString();
  Places places;
  places.home = scratch.filePath(QStringLiteral("home"));
  places.systemFolder = scratch.filePath(QStringLiteral("opt"));
  places.dataHome = places.home + QStringLiteral("/.local/share");
  places.resources = scratch.filePath(QStringLiteral("installer/resources"));
  ASSERT_TRUE(QDir().mkpath(places.home));
  ASSERT_TRUE(QDir().mkpath(scratch.filePath(QStringLiteral("tmp"))));

  QProcess pack;
  QProcessEnvironment packEnv = QProcessEnvironment::systemEnvironment();
  packEnv.insert(QStringLiteral("TMPDIR"), scratch.filePath(QStringLiteral("tmp")));
  pack.setProcessEnvironment(packEnv);
  pack.setProcessChannelMode(QProcess::MergedChannels);
  pack.start(QStringLiteral(CW_PACKAGE_SCRIPT),
             {QStringLiteral(CW_PACKAGE_BUILD_DIR), QStringLiteral(CW_PACKAGE_SIGNING_KEY),
              places.resources});
  ASSERT_TRUE(pack.waitForFinished(-1));
  ASSERT_EQ(pack.exitCode(), 0) << pack.readAll().toStdString();
  ASSERT_TRUE(QFileInfo(places.archive()).isFile());
  ASSERT_TRUE(QFileInfo(places.signature()).isFile());

  Platform::Desktop::RecordingHandler desktop;
  winMain::Options options;
  options.places = places;
  options.runner = [](const QStringList&) { return HelperRun{}; };  // never for me
  options.startDelayMs = 0;
  winMain window(options);
  window.show();
  window.rdAccept->setChecked(true);
  window.btnContinue->click();
  window.rdForMe->setChecked(true);
  window.btnContinue->click();
  const bool ended = QTest::qWaitFor([&] { return !desktop.quits.isEmpty(); }, 300000);
  const auto messages = prompts->messages();
  QString said;
  for (const auto& m : messages) said += m.text + QLatin1Char('\n');
  ASSERT_TRUE(ended) << "the installer never quit; it said:\n" << said.toStdString();
  ASSERT_FALSE(messages.isEmpty());
  // Checked with the key this build has built in, and installed.
  EXPECT_EQ(messages.last().text,
            Strings::kTheInstallationWasSuccessful().arg(places.userFolder()))
      << "it said:\n" << said.toStdString();

  const QString bundle = places.userFolder() + QStringLiteral("/Coinwick 2025.app");
  const QString program = bundle + QStringLiteral("/bin/Coinwick 2025");
  // The web engine's and the sound's modules, which the program opens from its own folder with
  // its first page and its first sound.
  EXPECT_TRUE(QFileInfo(bundle + QStringLiteral("/bin/coinwick-webengine.so")).isFile());
  EXPECT_TRUE(QFileInfo(bundle + QStringLiteral("/bin/coinwick-sound.so")).isFile());
  ASSERT_EQ(desktop.launches.size(), 1);
  EXPECT_EQ(desktop.launches[0].program, program);
  const QString entry = QString::fromUtf8(
      readAll(places.dataHome + QStringLiteral("/applications/coinwick-2025.desktop")));
  EXPECT_TRUE(entry.contains(QStringLiteral("Exec=\"") + program + QStringLiteral("\" %f")))
      << entry.toStdString();
  EXPECT_TRUE(entry.contains(QStringLiteral("Icon=") + bundle +
                             QStringLiteral("/Resources/AppIcon.svg")));

  // Started as the desktop starts it, in the temporary home. Its start copies the reference
  // database out of the installed copy's resources into its log folder; an installed copy that
  // cannot find its resources stops there and copies nothing.
  QProcess app;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), places.home);
  env.insert(QStringLiteral("XDG_DATA_HOME"), places.dataHome);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), places.home + QStringLiteral("/.config"));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), places.home + QStringLiteral("/.cache"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  app.setProcessEnvironment(env);
  app.setProcessChannelMode(QProcess::MergedChannels);
  app.setWorkingDirectory(desktop.launches[0].workingFolder);
  app.start(program, {});
  ASSERT_TRUE(app.waitForStarted(60000)) << app.errorString().toStdString();
  const QString copied = places.dataHome +
                         QStringLiteral("/com.coinwick.coinwick2025/log/Reference.sqlite");
  const bool started = QTest::qWaitFor(
      [&] { return QFileInfo(copied).size() > 0 || app.state() == QProcess::NotRunning; },
      300000);
  EXPECT_TRUE(started);
  const QByteArray early = app.state() == QProcess::Running ? QByteArray() : app.readAll();
  EXPECT_EQ(app.state(), QProcess::Running)
      << "exit code " << app.exitCode() << ":\n" << early.toStdString();
  EXPECT_TRUE(QFileInfo(copied).size() > 0);
  app.kill();
  app.waitForFinished(60000);
  const QByteArray output = early + app.readAll();
  EXPECT_FALSE(output.contains("the application's copy is missing")) << output.toStdString();
}

}  // namespace
