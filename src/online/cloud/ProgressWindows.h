// The six small modal windows that each run one request of the cloud service client: a wheel
// and "Please wait...", no close button, a 100 ms poll of the client, then Error and Result for
// the code that opened them. The downloads write the received file as they close; the sync and
// the upload work on the file the Parts name, exporting copies with no transaction open.
#pragma once

#include <QPointer>
#include <memory>

#include "online/cloud/Client.h"
#include "ui/ButtonResultWindow.h"

class DotsLabel;
namespace DataWindows {
class ProgressWheel;
}
namespace Data {
class CWDatabase;
}
class QTimer;

class CloudProgressWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  CloudProgressWindow(const QString& username, const QString& password);
  ~CloudProgressWindow() override;

  QString CloudUsername;
  QString CloudPassword;
  bool Error = false;
  QString Result;
  // The failure was the connection's (see CWCloud::Client::Unreached): no fresh copy mends it.
  bool Unreached = false;
  // Whether the window had been drawn, "Please wait..." and all, when its work began.
  bool DrawnBeforeWork = false;

  DataWindows::ProgressWheel* ProgressWheel1;
  DotsLabel* Label1;
  QTimer* tmrCloudSync;
  CWCloud::Client* Client1 = nullptr;

  // The account's working copy in the cloud folder; empty when the address cannot name one.
  QString WorkingCopy() const;
  // Neither Escape nor a close reaches the window before its request has ended.
  bool Event_CancelClose() override { return !mEnded; }

 protected:
  void Open() override;
  void paintEvent(QPaintEvent* event) override;
  // The request, started from the opening event.
  virtual void Thread1_Run() = 0;
  // After a success, before the window closes; a failure of its own goes into Error.
  virtual void afterSuccess() {}
  void failNow(const QString& text);
  // A connection the window opened itself, closed when it ends whatever the outcome.
  std::unique_ptr<Data::CWDatabase> mOwnDB;

 private:
  void tmrCloudSync_Action();
  // Starts the request once; the window's first paint calls it, so the file work that comes
  // first never holds up the drawing.
  void startWork();
  bool mActive = false;
  bool mStarted = false;
  bool mDrawn = false;
  bool mEnded = false;
};

class winCloudSync : public CloudProgressWindow {
  Q_OBJECT
 public:
  using CloudProgressWindow::CloudProgressWindow;
  // Whether the sync ran on the application's open data file.
  bool SyncedOpenFile = false;
  // Whether the working copy did not open because its key is another password (one changed on
  // another computer).
  bool WrongKey = false;

 protected:
  void Thread1_Run() override;
};

class winCloudUpload : public CloudProgressWindow {
  Q_OBJECT
 public:
  winCloudUpload(const QString& username, const QString& password, const QString& file = {})
      : CloudProgressWindow(username, password), TempFile(file) {}
  QString TempFile;

 protected:
  void Thread1_Run() override;
};

class winCloudDownload : public CloudProgressWindow {
  Q_OBJECT
 public:
  using CloudProgressWindow::CloudProgressWindow;
  // Where the download is stored; empty for the account's working copy.
  QString Target;

 protected:
  void Thread1_Run() override;
  void afterSuccess() override;
};

class winCloudDownloadOld : public CloudProgressWindow {
  Q_OBJECT
 public:
  winCloudDownloadOld(const QString& username, const QString& password, const QString& file)
      : CloudProgressWindow(username, password), mFile(file) {}
  QString mFile;

 protected:
  void Thread1_Run() override;
  void afterSuccess() override;
};

class winCloudDelete : public CloudProgressWindow {
  Q_OBJECT
 public:
  using CloudProgressWindow::CloudProgressWindow;

 protected:
  void Thread1_Run() override;
};

class winCloudChangePassword : public CloudProgressWindow {
  Q_OBJECT
 public:
  winCloudChangePassword(const QString& username, const QString& newPassword,
                         const QString& oldPassword)
      : CloudProgressWindow(username, newPassword), OldPassword(oldPassword) {}
  QString OldPassword;

 protected:
  void Thread1_Run() override;
};

namespace CWCloud {

// Shows the window modally until it has closed itself.
void RunProgressWindow(CloudProgressWindow& window);

}  // namespace CWCloud
