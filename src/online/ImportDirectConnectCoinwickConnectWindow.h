// The download window: the accounts and bill reminders linked to the bank-connection service,
// all ticked, and Next, which has the service refresh the chosen connections, signs in, takes
// over opening balances and bill amounts and downloads and imports each ticked account's new
// transactions. The run itself is a ConnectDownloadRun; this window owns its timers and shows
// its state. The reconcile window uses the same window, unseen until it runs, for the online
// balance of one account.
#pragma once

#include <memory>
#include <optional>

#include "online/ConnectClient.h"
#include "online/ConnectDownloadRun.h"
#include "platform/currency/Currency.h"
#include "ui/ButtonResultWindow.h"

class ColonLabel;
class CustomHelpButton;
class CustomListBox;
class OKCancelButtonsContainer;
class QFrame;
class QLabel;
class QStackedWidget;
namespace DataWindows {
class ProgressWheel;
}
namespace Platform {
class Timer;
}

class ImportDirectConnectCoinwickConnectWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit ImportDirectConnectCoinwickConnectWindow(QWidget* parent = nullptr);
  ~ImportDirectConnectCoinwickConnectWindow() override;

  // Set by the reconcile window before GetReconcileBalance.
  bool Reconcile = false;
  qint64 ReconcileAccountID = 0;
  QString ReconcileYodleeAccountID;
  // The online balance found; nothing when none was.
  std::optional<Platform::Currency> ReconcileBalance;
  // The run closed the window (a failure, a refused sign-in given up, no connections): it is
  // not to be shown again.
  bool ClosedByRun = false;

  QFrame* Separator1;
  QStackedWidget* MainPanel;
  ColonLabel* FilenameText;
  DataWindows::ProgressWheel* ProgressWheel1;
  QLabel* StatusText;
  QLabel* AccountText;
  CustomListBox* AcctList;
  // Over the empty list when no account or reminder is linked yet: where to link one.
  QLabel* NoLinkText;
  OKCancelButtonsContainer* OKCancelButtonsContainer2;
  CustomHelpButton* HelpButton;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;
  Platform::Timer* TimerDownload;
  Platform::Timer* TimerLogin;
  Platform::Timer* TimerImport;
  Platform::Timer* TimerAccounts;
  CWConnect::Client Client1;

  // The rows as the list shows them, checks included.
  QList<CWConnect::DownloadRow> ListedRows() const;
  const CWConnect::ConnectDownloadRun* Run() const { return mRun.get(); }

  void OKCancelButtonsContainer2_OKAction();
  void OKCancelButtonsContainer2_CancelAction();
  void HelpButton_Action();
  void OKCancelButtonsContainer1_CancelAction();
  void OKCancelButtonsContainer1_OKAction();
  void TimerDownload_Action();
  void TimerLogin_Action();
  void TimerImport_Action();
  void TimerAccounts_Action();
  void GetReconcileBalance();
  void StartImport();

  bool Event_CancelClose() override;

  // The name the window finds the refresh window under in the window openers' registry.
  // It answers whether the service has no connections, and gives what the refresh could not
  // do, one line each.
  using RefreshOpener = bool(const QStringList& importAccountIds, QStringList* failures);
  static QString RefreshOpenerName() { return QStringLiteral("ConnectAutoRefreshWindow"); }
  // "No account is linked to Coinwick Connect yet. Link one in Tools > Coinwick Connect setup.",
  // the menu command named as the menu shows it.
  static QString NoLinkedAccountText();

 protected:
  void Open() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void AcctList_Open();
  void setAllChecks(bool checked);
  bool signIn();
  void stopTimers();
  // The run ended before its last row: the message once, then the window stays for Finished
  // (a reconcile opening closes).
  void endRun(const QString& message);
  void finishRun();
  // The end page, the run's end hook: "Finished", or "Not completed" naming what failed, then
  // the counts; the window grows to hold the lines.
  void showEndPage(const ImportExport::ImportOutcome& outcome);
  void closeByRun();

  std::unique_ptr<CWConnect::ConnectDownloadRun> mRun;
  bool mRunning = false;
};

namespace CWConnect {
// Lets the import opener make the download window, and the reconcile window fetch an online
// balance through it.
void InstallDownloadWindows();
}  // namespace CWConnect
