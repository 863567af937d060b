/*
 * Gives a main window its basic behaviour: opening the start file, switching pages, following file
 * changes and closing. It can build two simple pages of its own or leave them out, and the methods
 * work either way because they test mPages before touching it. InitiateWindow opens the file first
 * and then calls SwitchPage, which falls back to the empty page without a database. The database,
 * the window list and the current window live in App, shared between main windows.
 */
#include "app/MainWindowBase.h"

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
#include "ui/PageCodes.h"
#include "ui/WindowOpeners.h"
#include "ui/Openers.h"

MainWindowBase::MainWindowBase(QWidget* parent) : MainWindowBase(parent, true) {}

MainWindowBase::MainWindowBase(QWidget* parent, bool withOwnPages) : QMainWindow(parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  // Without its own pages the window gets no title, size, page stack, file label or reset button
  // here, only the delete-on-close attribute.
  if (!withOwnPages) return;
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

MainWindowBase::~MainWindowBase() {
  // A closed window never stays the current one; the first remaining one takes its place.
  App& a = app();
  // The QPointer still points here during this destructor, so a test for null alone would keep
  // this window listed and could pick it as the next current one.
  a.MainWindows.removeIf(
      [this](const QPointer<MainWindowBase>& w) { return w.isNull() || w == this; });
  if (a.MainWindowPointer.isNull() || a.MainWindowPointer == this)
    a.MainWindowPointer = a.MainWindows.isEmpty() ? nullptr : a.MainWindows.first().data();
}

void MainWindowBase::OpenStartFile() {
  App& a = app();
  if (a.MainDatabase) return;
  // The last file stands in for an empty initial name only; an initial name that does not exist
  // opens nothing.
  QString file = a.InitialFilename;
  if (file.isEmpty()) file = a.LastFile;
  if (!file.isEmpty() && QFileInfo::exists(file)) {
    std::unique_ptr<Data::CWDatabase> opened = UI::OpenDatabaseFile(this, file, QString());
    if (opened) a.MainDatabase = std::move(opened);
  }
}

void MainWindowBase::InitiateWindow() {
  OpenStartFile();
  if (app().MainDatabase)
    SwitchPage(PageNavigation::kOverview, -1, -1, false);
  else
    SwitchPage(-1, -1, -1, false);
  show();
}

void MainWindowBase::InitiateColors() { update(); }

void MainWindowBase::SwitchPage(qint64 page, qint64 id, qint64, bool) {
  App& a = app();
  if (page > 0 && !a.MainDatabase) page = -1;
  CurrentPage = page;
  // Runs after the fallback above, so page 4 with id 12 but no open file becomes page -1 and the
  // account stays as it was.
  if (page == 4) SetCurrentAccountID(id);
  if (page <= 0) {
    mInitialized = false;
    setWindowTitle(QStringLiteral("Coinwick 2025"));
    if (mPages) mPages->setCurrentIndex(0);
    // No welcome window to stand in for it yet: the empty window stays on screen.
    if (page == 0 && !UI::windowOpeners().Contains(QStringLiteral("WelcomeWindow")) && isHidden())
      show();
    return;
  }
  mInitialized = true;
  showFilePage();
  ++mPageRefreshes;
}

void MainWindowBase::RefreshWindowContents(bool refillShortcuts, bool refreshPage) {
  if (refillShortcuts) PopulateShortcutsList();
  if (refreshPage) {
    if (CurrentPage > 0) showFilePage();
    ++mPageRefreshes;
  }
}

void MainWindowBase::PopulateShortcutsList() { ++mShortcutRefills; }

// With a file already open, OpenStartFile returns at once, so this just switches to the overview
// and shows the window.
void MainWindowBase::InitiateLoadedFile() { InitiateWindow(); }

// The text passed in is ignored: the title is worked out again from the open database, and the
// file page comes to the front.
void MainWindowBase::UpdateWindowTitle(const QString&) {
  if (mPages) showFilePage();
}

void MainWindowBase::HideSidebar(bool) {}

void MainWindowBase::UpdateBadges() {}

void MainWindowBase::NewAccountAction() {}

void MainWindowBase::HandleViewSidebarAccounts() {}

bool MainWindowBase::SidebarVisible() const { return !Preferences::HideSidebar; }

void MainWindowBase::PushNewTxButton() {}

void MainWindowBase::SortRegister(qint64, bool) {}
bool MainWindowBase::ShowRegisterHiddenStatuses() { return false; }

bool MainWindowBase::ShowTransaction(qint64, qint64) { return false; }

qint64 MainWindowBase::CurrentAccountID() const { return mOwnPagesAccount; }

void MainWindowBase::SetCurrentAccountID(qint64 id) { mOwnPagesAccount = id; }

// A change that is not whole is ignored here. A whole one refreshes the page, and refills the
// sidebar only when refillSidebar is set.
void MainWindowBase::FileChanged(const Platform::FileChange& change) {
  if (change.whole) RefreshWindowContents(change.refillSidebar, true);
}

void MainWindowBase::showFilePage() {
  if (!mPages) return;
  const App& a = app();
  const QString name =
      a.MainDatabase ? QFileInfo(a.MainDatabase->DatabaseFile()).completeBaseName() : QString();
  setWindowTitle(name.isEmpty() ? QStringLiteral("Coinwick 2025")
                                : name + QStringLiteral(" - Coinwick 2025"));
  mFileLabel->setText(a.MainDatabase ? QDir::toNativeSeparators(a.MainDatabase->DatabaseFile())
                                     : QString());
  mPages->setCurrentIndex(1);
}

bool MainWindowBase::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) app().MainWindowPointer = this;
  return QMainWindow::event(e);
}

void MainWindowBase::closeEvent(QCloseEvent* e) {
  App& a = app();
  bool others = false;
  for (const auto& w : a.MainWindows)
    if (w && w != this) others = true;
  // A workspace closes alone; the application goes on in the other main windows.
  if (mDontQuit || others) {
    QMainWindow::closeEvent(e);
    return;
  }
  // The last window: the settings are written while the data file is still open (so that it is
  // remembered as the last file), then the application goes back to no open file and quits. A run
  // that never read the preferences never writes them.
  if (a.PreferencesLoaded) Preferences::SaveOptions();
  // On false the window stays open and no quit is queued, though loaded settings have been written
  // by then.
  if (!a.ResetApp(true)) {
    e->ignore();
    return;
  }
  QMainWindow::closeEvent(e);
  // The application is the receiver, so deleting this window on close does not cancel the queued
  // call.
  QMetaObject::invokeMethod(&a, &QCoreApplication::quit, Qt::QueuedConnection);
}

// The default window has no parent and is neither shown nor added to MainWindows here. It deletes
// itself once closed, so a bare pointer to it must not be used after that.
MainWindowBase* App::NewMainWindow() {
  return MainWindowFactory ? MainWindowFactory() : new MainWindowBase();
}
