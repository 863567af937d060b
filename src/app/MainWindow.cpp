/*
 * Runs a main window that shows either an empty page with the logo or a page naming the open data
 * file. InitiateWindow opens a file if none is open, then SwitchPage picks the page from its code
 * and from whether App holds a database. The database, the window list and the current window are
 * kept in App, so activating or destroying a window changes state that other windows share.
 */
#include "app/MainWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/App.h"
#include "app/Resources.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Coinwick 2025"));
  resize(1000, 680);
  mPages = new QStackedWidget(this);
  auto* empty = new QWidget(mPages);
  auto* emptyLayout = new QVBoxLayout(empty);
  auto* logo = new QLabel(empty);
  logo->setPixmap(app_icon_48());
  logo->setAlignment(Qt::AlignCenter);
  emptyLayout->addWidget(logo);
  mPages->addWidget(empty);
  auto* filePage = new QWidget(mPages);
  auto* fileLayout = new QVBoxLayout(filePage);
  mFileLabel = new QLabel(filePage);
  mFileLabel->setTextFormat(Qt::PlainText);
  mFileLabel->setAlignment(Qt::AlignCenter);
  fileLayout->addWidget(mFileLabel);
  mPages->addWidget(filePage);
  setCentralWidget(mPages);
  btnResetReport = new QPushButton(this);
  btnResetReport->setObjectName(QStringLiteral("btnResetReport"));
  btnResetReport->hide();
}

MainWindow::~MainWindow() {
  // A closed window never stays the current one; the first remaining one takes its place.
  App& a = app();
  // The QPointer to this window is not yet null here, as the base destructors clear it only later,
  // so its entry has to be found by address.
  a.MainWindows.removeIf([this](const QPointer<MainWindow>& w) { return w.isNull() || w == this; });
  if (a.MainWindowPointer.isNull() || a.MainWindowPointer == this)
    a.MainWindowPointer = a.MainWindows.isEmpty() ? nullptr : a.MainWindows.first().data();
}

void MainWindow::InitiateWindow() {
  App& a = app();
  if (!a.MainDatabase) {
    QString file = a.InitialFilename;
    // A given initial file wins even if it is missing: the existence test then fails and the last
    // file is not tried.
    if (file.isEmpty()) file = a.LastFile;
    if (!file.isEmpty() && QFileInfo::exists(file)) {
      std::unique_ptr<Data::CWDatabase> opened = Data::OpenDatabaseFile(this, file, QString());
      if (opened) a.MainDatabase = std::move(opened);
    }
  }
  if (a.MainDatabase)
    SwitchPage(7, -1, -1, false);
  else
    SwitchPage(-1, -1, -1, false);
  show();
}

void MainWindow::InitiateColors() { update(); }

void MainWindow::SwitchPage(qint64 page, qint64 id, qint64, bool) {
  App& a = app();
  // The fallback comes before anything is stored: page 4 with id 12 but no database sets
  // CurrentPage to -1 and leaves CurrentAccountID alone.
  if (page > 0 && !a.MainDatabase) page = -1;
  CurrentPage = page;
  if (page == 4) CurrentAccountID = id;
  if (page <= 0) {
    mInitialized = false;
    setWindowTitle(QStringLiteral("Coinwick 2025"));
    mPages->setCurrentIndex(0);
    return;
  }
  mInitialized = true;
  showFilePage();
  ++mPageRefreshes;
}

void MainWindow::RefreshWindowContents(bool refillShortcuts, bool refreshPage) {
  if (refillShortcuts) PopulateShortcutsList();
  if (refreshPage) {
    if (CurrentPage > 0) showFilePage();
    // Counts the request even on the empty page, where nothing is filled.
    ++mPageRefreshes;
  }
}

void MainWindow::PopulateShortcutsList() { ++mShortcutRefills; }

void MainWindow::showFilePage() {
  const App& a = app();
  // completeBaseName drops only the last suffix: "home.2024.cwd" gives the title "home.2024 -
  // Coinwick 2025".
  const QString name =
      a.MainDatabase ? QFileInfo(a.MainDatabase->DatabaseFile()).completeBaseName() : QString();
  setWindowTitle(name.isEmpty() ? QStringLiteral("Coinwick 2025")
                                : name + QStringLiteral(" - Coinwick 2025"));
  mFileLabel->setText(a.MainDatabase ? QDir::toNativeSeparators(a.MainDatabase->DatabaseFile())
                                     : QString());
  mPages->setCurrentIndex(1);
}

bool MainWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) app().MainWindowPointer = this;
  return QMainWindow::event(e);
}

void MainWindow::closeEvent(QCloseEvent* e) {
  App& a = app();
  bool others = false;
  for (const auto& w : a.MainWindows)
    if (w && w != this) others = true;
  // A workspace closes alone; the application goes on in the other main windows.
  if (mDontQuit || others) {
    QMainWindow::closeEvent(e);
    return;
  }
  // The last window: put the application back to no open file, keep the settings, and quit.
  if (!a.ResetApp(true)) {
    // ResetApp returned false: the window stays open, and neither the save nor the quit below
    // runs.
    e->ignore();
    return;
  }
  Preferences::SaveOptions();
  QMainWindow::closeEvent(e);
  // Queued on the application, not on this window, so it runs after this handler has returned and
  // outlives the window's deletion on close.
  QMetaObject::invokeMethod(&a, &QCoreApplication::quit, Qt::QueuedConnection);
}
