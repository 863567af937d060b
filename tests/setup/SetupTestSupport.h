// The welcome window's fixture: a temporary application-data folder, scripted prompts, a
// desktop that records help pages and quits, moves that end at once, and no window or open
// data file left behind.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "TestSupport.h"
#include "app/App.h"
#include "app/MainWindowBase.h"
#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "platform/animation/AnimationKit.h"
#include "platform/desktop/Desktop.h"
#include "platform/services/Clock.h"
#include "setup/SetupWindows.h"
#include "setup/WelcomeWindow.h"
#include "ui/ItemWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/MyBevelButton.h"

namespace DataFilesFixture {

inline void write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

inline QByteArray read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace DataFilesFixture

namespace SetupTest {

class WelcomeTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    Platform::AnimationKit::SetInstant(true);
    Preferences::DataFolder.clear();
    desktop = std::make_unique<Platform::Desktop::RecordingHandler>();
    savedOpeners = UI::windowOpeners();
    UI::windowOpeners().Clear();
    Setup::InstallSetupWindows();
  }
  void TearDown() override {
    UI::setModalHandler({});
    for (QWidget* w : QApplication::topLevelWidgets()) {
      // The shared menu bar's menus are top-level widgets that outlive every window.
      if (w->windowType() == Qt::Desktop || w->windowType() == Qt::Popup || w->parentWidget())
        continue;
      w->hide();
      w->deleteLater();
    }
    settle();
    app().MainDatabase.reset();
    app().LastFile.clear();
    UI::windowOpeners() = savedOpeners;
    desktop.reset();
    Platform::AnimationKit::SetInstant(false);
    IsolatedTest::TearDown();
  }

  static void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QString dataFolder() const { return Data::GetDataFolder(); }
  QString dataFile(const QString& name) const { return QDir(dataFolder()).filePath(name); }

  // A wizard on step 1, shown modeless (the tests drive it directly).
  WelcomeWindow* newWizard() {
    auto* w = new WelcomeWindow();
    w->ShowWizard();
    w->show();
    return w;
  }
  static void next(WelcomeWindow* w) { w->NextButton->Push(); }

  // Messages the prompts were asked to show, in order.
  QStringList messages() const {
    QStringList out;
    for (const auto& a : prompts->messages()) out.append(a.text);
    return out;
  }
  QStringList errors() const {
    QStringList out;
    for (const auto& e : host.errors) out.append(e.message);
    return out;
  }

  std::unique_ptr<Platform::Desktop::RecordingHandler> desktop;
  UI::WindowOpeners savedOpeners;
};

// Adds an account to the open data file, as the account editor records one.
inline void addAccount(const QString& name, qint64 type = 0) {
  Data::CWDatabase* db = app().MainDatabase.get();
  db->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES (?, ?, 1)"),
      {name, type}, Data::CommitFlag::Yes);
}

}  // namespace SetupTest
