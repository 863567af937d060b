// winMain: the installer's one window. Page 0 shows the licence, page 1 the choice between all
// users and this user, page 2 the wait while the carried archive is checked, unpacked and put
// in place; then the desktop entry, the closing message, the start of the program once it is
// answered, and the end.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "installer/Installation.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTextEdit;
class QThread;
class QTimer;

namespace Installer {

class winMain : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    Places places;
    PrivilegedRunner runner;  // pkexec of places.helper when empty
    int startDelayMs = 5000;
  };
  explicit winMain(Options options, QWidget* parent = nullptr);
  ~winMain() override;

  QStackedWidget* pgMain = nullptr;
  QLabel* lblLicense = nullptr;
  QTextEdit* txtLicense = nullptr;
  QRadioButton* rdAccept = nullptr;
  QLabel* lblLocation = nullptr;
  QRadioButton* rdForAll = nullptr;
  QRadioButton* rdForMe = nullptr;
  QCheckBox* chkDockShortcut = nullptr;
  QLabel* lblInstalling = nullptr;
  QLabel* cnvIcon = nullptr;
  QLabel* lblWait = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QLabel* lblVersion = nullptr;
  QPushButton* btnCancel = nullptr;
  QPushButton* btnContinue = nullptr;
  QTimer* tmrStart = nullptr;
  QTimer* tmrShell = nullptr;
  // The start step's error, else what the unpacking said; empty while all goes well.
  QString mResult;

  void btnContinue_Action();
  void btnCancel_Action();
  void tmrStart_Action();
  void tmrShell_Action();

  // The folder the choice installs into.
  QString targetFolder() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Return presses Continue, the default button; Escape does not cancel.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Event_Open();
  void LaunchApp();
  // The folder as the captions and messages show it.
  QString shownFolder() const;
  // The page behind the message says the end it tells of; then the message, and the quit.
  void finish(const QString& message, bool installed = false);
  // The page and the message of the end, without the quit.
  void showEnd(const QString& message, bool installed);
  void quit();

  Options mOptions;
  QThread* mShell = nullptr;  // the unpacking, off the window's thread
  std::shared_ptr<QString> mOutcome;  // what it answers, read once it has ended
  bool mEnded = false;
};

}  // namespace Installer
