/*
 * Lets the user tick linked accounts and reminders, then downloads them while the window shows its
 * progress. The work itself is done by a ConnectDownloadRun held in mRun; four timers poll it in
 * turn, from login to accounts, and then back and forth between download and import until no
 * account is left. A run ends through finishRun, which shows the end page, or through closeByRun,
 * which closes the window. mRunning blocks closing in between. The reconcile window uses the same
 * path to fetch a single balance, pressing the buttons from code.
 */
#include "online/ImportDirectConnectCoinwickConnectWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <utility>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "datawindows/SmallControls.h"
#include "importexport/ImportFileWindow.h"
#include "platform/prompts/Prompts.h"
#include "platform/timer/Timer.h"
#include "reconcile/ReconcileWindow.h"
#include "ui/DateTexts.h"
#include "ui/Openers.h"
#include "ui/ScreenFit.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"

using CWConnect::ConnectDownloadRun;
using CWConnect::DownloadRow;

namespace {

constexpr int kWidth = 710;
constexpr int kHeight = 478;
// The height while a run goes on: the window drops from 478 to 210, and the parts below the page
// panel move up by the difference of 268.
constexpr int kRunningHeight = 210;
constexpr int kHelpPage = 18;
const char* const kKindTag = "kind";

// Returns the widget it was given, so that a control can be created, named and placed in one
// expression.
template <typename W>
W* placed(W* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QLatin1String(name));
  widget->setGeometry(left, top, width, height);
  return widget;
}

// Places are the window's; a control on a page of the panel moves by the panel's corner.
template <typename W>
W* onPage(W* widget, const char* name, int left, int top, int width, int height) {
  // 20 and 14 are the left and top of MainPanel and must change with its place. FilenameText,
  // given as 31, 20, lands at 11, 6 on its page.
  return placed(widget, name, left - 20, top - 14, width, height);
}

// The handlers below switch these timers by RunMode: 2 polls again and again until it is set to 0,
// and 1 fires once for a single step.
Platform::Timer* pollTimer(QObject* owner, std::function<void()> action) {
  auto* timer = new Platform::Timer(owner, 100);
  timer->onAction = [action = std::move(action)](Platform::Timer*) { action(); };
  return timer;
}

}  // namespace

ImportDirectConnectCoinwickConnectWindow::ImportDirectConnectCoinwickConnectWindow(QWidget* parent)
    : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("ImportDirectConnectCoinwickConnectWindow"));
  // No close box: a run ends only through Finished or by itself.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(kWidth, kHeight);
  setWindowTitle(app().ShouldHideDirectConnect() ? QStringLiteral("Coinwick Connect")
                                                 : QStringLiteral("Direct Connect/Coinwick Connect"));

  Separator1 = placed(new QFrame(this), "Separator1", 20, 416, 670, 4);
  Separator1->setFrameShape(QFrame::HLine);
  Separator1->setFrameShadow(QFrame::Sunken);
  MainPanel = placed(new QStackedWidget(this), "MainPanel", 20, 14, 670, 395);
  auto* choicePage = new QWidget(MainPanel);
  auto* progressPage = new QWidget(MainPanel);
  // The order matters: page 0 is the choice and page 1 the progress, and the code tests and sets
  // them by these numbers.
  MainPanel->addWidget(choicePage);
  MainPanel->addWidget(progressPage);

  FilenameText = onPage(new ColonLabel(Strings::kAccounts(), choicePage), "FilenameText", 31, 20,
                        159, 20);
  ProgressWheel1 =
      onPage(new DataWindows::ProgressWheel(progressPage), "ProgressWheel1", 26, 34, 16, 16);
  StatusText = onPage(new QLabel(Strings::kPleaseWait(), progressPage), "StatusText", 54, 25, 356, 33);
  QFont big = StatusText->font();
  big.setPointSize(18);
  StatusText->setFont(big);
  // Two lines: the end's summary is longer than the row's "Connecting to" line.
  AccountText = onPage(new QLabel(progressPage), "AccountText", 54, 59, 623, 40);
  AccountText->setWordWrap(true);
  AccountText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  AcctList = onPage(new CustomListBox(choicePage), "AcctList", 30, 57, 651, 343);
  AcctList->ColumnCount(2);
  AcctList->HasHeader(false);
  AcctList->ScrollBarHorizontal(false);
  // The second column has no width. It is there only to carry the kind of each row in its cell
  // tag.
  AcctList->ColumnWidths(QStringLiteral("100%,0"));
  FilenameText->setBuddy(AcctList);
  NoLinkText = onPage(new QLabel(NoLinkedAccountText(), choicePage), "NoLinkText", 40, 67, 631, 40);
  NoLinkText->setWordWrap(true);
  NoLinkText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  NoLinkText->hide();

  OKCancelButtonsContainer2 = onPage(new OKCancelButtonsContainer(choicePage),
                                     "OKCancelButtonsContainer2", 464, 17, 221, 32);
  HelpButton = placed(new CustomHelpButton(this), "HelpButton", 20, 438, 34, 20);
  HelpButton->setToolTip(Strings::kHelp());
  OKCancelButtonsContainer1 =
      placed(new OKCancelButtonsContainer(this), "OKCancelButtonsContainer1", 469, 432, 221, 32);

  TimerDownload = pollTimer(this, [this] { TimerDownload_Action(); });
  TimerLogin = pollTimer(this, [this] { TimerLogin_Action(); });
  TimerImport = pollTimer(this, [this] { TimerImport_Action(); });
  TimerAccounts = pollTimer(this, [this] { TimerAccounts_Action(); });

  // Captions and the default button are set now: the reconcile window presses the buttons
  // before the window is ever shown.
  OKCancelButtonsContainer1->OKButton()->setText(UI::SmartTitleCase(Strings::kNext()));
  OKCancelButtonsContainer2->OKButton()->setText(UI::SmartTitleCase(Strings::kAll()));
  OKCancelButtonsContainer2->CancelButton()->setText(UI::SmartTitleCase(Strings::kClear()));
  // Return presses Next alone.
  for (OKCancelButtonsContainer* bar : {OKCancelButtonsContainer1, OKCancelButtonsContainer2})
    for (CustomPushButton* b : {bar->OKButton(), bar->CancelButton()}) {
      b->setDefault(false);
      b->setAutoDefault(false);
    }
  OKCancelButtonsContainer1->OKButton()->setDefault(true);
  // Escape presses Cancel; while the run goes on, Cancel (then Finished) is off and Escape with it.
  OKCancelButtonsContainer1->CancelButton()->setCancel(true);

  setTabOrder(AcctList, OKCancelButtonsContainer2->CancelButton());
  setTabOrder(OKCancelButtonsContainer2->CancelButton(), OKCancelButtonsContainer2->OKButton());
  setTabOrder(OKCancelButtonsContainer2->OKButton(), HelpButton->HelpButton());
  setTabOrder(HelpButton->HelpButton(), OKCancelButtonsContainer1->CancelButton());
  setTabOrder(OKCancelButtonsContainer1->CancelButton(), OKCancelButtonsContainer1->OKButton());

  connect(OKCancelButtonsContainer2, &OKCancelButtonsContainer::OKAction, this,
          &ImportDirectConnectCoinwickConnectWindow::OKCancelButtonsContainer2_OKAction);
  connect(OKCancelButtonsContainer2, &OKCancelButtonsContainer::CancelAction, this,
          &ImportDirectConnectCoinwickConnectWindow::OKCancelButtonsContainer2_CancelAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &ImportDirectConnectCoinwickConnectWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &ImportDirectConnectCoinwickConnectWindow::OKCancelButtonsContainer1_CancelAction);
  connect(HelpButton, &CustomHelpButton::Action, this,
          &ImportDirectConnectCoinwickConnectWindow::HelpButton_Action);

  // Filling the list comes last, because it uses AcctList and NoLinkText. It is done here and not
  // in Open, since GetReconcileBalance needs the rows in a window that has not been opened.
  AcctList_Open();
}

// The timers stop first, so that none polls a run that is being given up. mRun is empty when no
// download was started.
ImportDirectConnectCoinwickConnectWindow::~ImportDirectConnectCoinwickConnectWindow() {
  stopTimers();
  if (mRun) mRun->Abandon();
}

void ImportDirectConnectCoinwickConnectWindow::Open() {
  if (app().ShouldHideDirectConnect()) setWindowTitle(QStringLiteral("Coinwick Connect"));
  // On the progress page the list is hidden, so the focus is set only while the choice is still
  // open.
  if (MainPanel->currentIndex() == 0) AcctList->setFocus();
}

void ImportDirectConnectCoinwickConnectWindow::AcctList_Open() {
  AcctList->ColumnType(0, Platform::ListBox::TypeCheckBox);
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  for (const DownloadRow& row : CWConnect::LinkedDownloadRows(*db)) {
    AcctList->AddRow(row.text);
    const int r = AcctList->LastIndex();
    // The id alone does not name a row: accounts and reminders are numbered in separate tables and
    // can share an id. The kind goes into the second column's tag, and ListedRows and
    // GetReconcileBalance read both.
    AcctList->RowTag(r, row.id);
    AcctList->CellTag(r, 1, row.KindTag());
  }
  setAllChecks(true);
  if (AcctList->RowCount() > 0) AcctList->ListIndex(0);
  // The note lies on top of the empty list, on the same page, and is raised so that the list does
  // not cover it.
  NoLinkText->setVisible(AcctList->RowCount() == 0);
  NoLinkText->raise();
}

QString ImportDirectConnectCoinwickConnectWindow::NoLinkedAccountText() {
  return tr("No account is linked to Coinwick Connect yet. Link one in %1 > %2.")
      .arg(UI::SmartTitleCase(Strings::kTools()), UI::SmartTitleCase(Strings::kCoinwickConnectSetup()));
}

// Rebuilds the rows from the list's tags and check marks, so the result holds the ticks as they
// are at the moment of the call. A tag other than "reminder" counts as an account.
QList<DownloadRow> ImportDirectConnectCoinwickConnectWindow::ListedRows() const {
  QList<DownloadRow> rows;
  for (int r = 0; r < AcctList->RowCount(); ++r) {
    DownloadRow row;
    row.kind = AcctList->CellTag(r, 1).toString() == QLatin1String("reminder")
                   ? DownloadRow::Kind::Reminder
                   : DownloadRow::Kind::Account;
    row.id = AcctList->RowTag(r).toLongLong();
    row.text = AcctList->Cell(r, 0);
    row.checked = AcctList->CellCheck(r, 0);
    rows << row;
  }
  return rows;
}

void ImportDirectConnectCoinwickConnectWindow::setAllChecks(bool checked) {
  for (int r = 0; r < AcctList->RowCount(); ++r) AcctList->CellCheck(r, 0, checked);
}

void ImportDirectConnectCoinwickConnectWindow::OKCancelButtonsContainer2_OKAction() {
  setAllChecks(true);
}

void ImportDirectConnectCoinwickConnectWindow::OKCancelButtonsContainer2_CancelAction() {
  setAllChecks(false);
}

void ImportDirectConnectCoinwickConnectWindow::HelpButton_Action() {
  app().OpenHelpManual(kHelpPage);
}

void ImportDirectConnectCoinwickConnectWindow::OKCancelButtonsContainer1_CancelAction() { close(); }

bool ImportDirectConnectCoinwickConnectWindow::signIn() {
  return UI::OpenCoinwickConnectSigninWindow();
}

// Checks that something is ticked before it asks for a sign-in, so nobody has to sign in for an
// empty choice. Only when every check has passed does it turn the window into its progress form.
void ImportDirectConnectCoinwickConnectWindow::OKCancelButtonsContainer1_OKAction() {
  bool any = false;
  for (const DownloadRow& row : ListedRows()) any = any || row.checked;
  if (!any) {
    Platform::msgBox(AcctList->RowCount() == 0 ? NoLinkedAccountText() : Strings::kNoItemIsSelected());
    AcctList->setFocus();
    return;
  }
  if ((app().ConnectUsername.isEmpty() || app().ConnectPassword.isEmpty()) && !signIn()) return;
  // Asked again after the sign-in window, during which things may have changed: a page already
  // turned or a database no longer there must not start a run.
  if (MainPanel->currentIndex() != 0 || !app().MainDatabase) return;

  OKCancelButtonsContainer1->OKButton()->setEnabled(false);
  OKCancelButtonsContainer1->CancelButton()->setText(UI::SmartTitleCase(Strings::kFinished()));
  // Cancel becomes Finished but stays off until finishRun turns it on again.
  OKCancelButtonsContainer1->CancelButton()->setEnabled(false);
  // The bottom row keeps its distance to the bottom edge; the page panel shrinks with it.
  const int dy = kHeight - kRunningHeight;
  {
    // Its centre stays where it opened, over the window it belongs to.
    const UI::KeepsItsCentre overItsOwner(*this);
    // The braces end the guard right after the resize, before the controls inside are moved.
    setFixedSize(kWidth, kRunningHeight);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{Separator1, HelpButton, OKCancelButtonsContainer1})
    w->move(w->x(), w->y() - dy);
  // With a difference of 268 the separator goes from 416 to 148 and the panel's height from 395 to
  // 127, so the gap between them stays the same.
  MainPanel->resize(MainPanel->width(), MainPanel->height() - dy);
  MainPanel->setCurrentIndex(1);
  repaint();
  ProgressWheel1->setVisible(false);
  ProgressWheel1->setVisible(true);
  // Lets the new page be painted before the work starts. User input is held back, so that no click
  // can arrive in the middle of the change.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  StartImport();
}

// Also called a second time from TimerLogin_Action, after a refused sign-in was corrected. It then
// reads the list again and puts a new run in place of the refused one, with all its settings and
// hooks.
void ImportDirectConnectCoinwickConnectWindow::StartImport() {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return closeByRun();
  const QList<DownloadRow> rows = ListedRows();
  QStringList importAccountIds;
  for (const DownloadRow& row : rows)
    if (row.checked) importAccountIds << row.LinkKey();
  if (importAccountIds.isEmpty()) return;
  // From here on Event_CancelClose refuses to close the window. Every way out has to reset this,
  // as finishRun and closeByRun do.
  mRunning = true;
  mRun = std::make_unique<ConnectDownloadRun>(*db, Client1, rows);
  mRun->Reconcile = Reconcile;
  mRun->ReconcileYodleeAccountID = ReconcileYodleeAccountID;
  mRun->ImportHooks.showDuplicates = DuplicatesWindowHook(this, windowTitle());
  // As every file import: what an earlier import left waiting is asked before its own pairs.
  mRun->ImportHooks.offersUndecided = true;
  // The hooks capture this window, which also holds the run. They are set before SignIn, so they
  // are in place when the first step begins.
  mRun->ImportHooks.showEnd = [this](const ImportExport::ImportOutcome& outcome) {
    showEndPage(outcome);
  };
  mRun->onAccountLine = [this](const QString& line) {
    AccountText->setText(line);
    AccountText->repaint();
  };
  // Without a refresh window the download still goes on: the refresh only freshens the data.
  if (const auto refresh = UI::windowOpeners().Find<RefreshOpener>(RefreshOpenerName())) {
    // The refresh may keep its own window open for a while, and this one can be destroyed
    // meanwhile. The pointer is then null, and no member, mRun included, may be touched any more.
    const QPointer<ImportDirectConnectCoinwickConnectWindow> self(this);
    QStringList failures;
    const bool noConnections = refresh(importAccountIds, &failures);
    if (!self) return;
    // A true result means that there is nothing to download from, and the window closes without an
    // end page.
    if (noConnections) return closeByRun();
    // The download goes on; the end page says which connections are not fresh, and why.
    mRun->Failures << failures;
  }
  mRun->SignIn();
  // SignIn only starts the login. Its outcome is fetched by polling, so the window stays
  // responsive.
  TimerLogin->RunMode(2);
}

void ImportDirectConnectCoinwickConnectWindow::TimerLogin_Action() {
  if (!mRun) return;
  const ConnectDownloadRun::Step step = mRun->PollLogin();
  if (step == ConnectDownloadRun::Step::Waiting) return;
  // Stopped before any message or sign-in window opens: while one is up, timers can still fire and
  // would poll the same step again.
  TimerLogin->RunMode(0);
  // Refused credentials are the one failure that can be put right here. After a new sign-in the
  // whole start is repeated; without one the window closes.
  if (step == ConnectDownloadRun::Step::Refused) {
    Platform::msgBox(mRun->Message);
    if (signIn())
      StartImport();
    else
      closeByRun();
    return;
  }
  if (step == ConnectDownloadRun::Step::Failed) return endRun(mRun->Message);
  TimerAccounts->RunMode(2);
}

void ImportDirectConnectCoinwickConnectWindow::TimerAccounts_Action() {
  if (!mRun) return;
  const ConnectDownloadRun::Step step = mRun->PollAccounts();
  if (step == ConnectDownloadRun::Step::Waiting) return;
  TimerAccounts->RunMode(0);
  if (step == ConnectDownloadRun::Step::Failed) return endRun(mRun->Message);
  // A run for the reconcile window ends here, before any transaction is downloaded. The balance is
  // copied into the window first, since the caller reads it from there after the close.
  if (step == ConnectDownloadRun::Step::Reconciled) {
    ReconcileBalance = mRun->ReconcileBalance;
    return closeByRun();
  }
  if (!mRun->SplitRemindersKept.isEmpty())
    Platform::msgBox(
        Strings::kTheAmountOfTheSplitReminderIsKept().arg(mRun->SplitRemindersKept.join(QStringLiteral("”, “"))));
  // Fires once: the next download step is started only after the import of this one has ended.
  TimerDownload->RunMode(1);
}

// Each call takes the next step of the download. Either it leaves an import to wait for, and
// TimerImport takes over, or nothing is left and the end page comes.
void ImportDirectConnectCoinwickConnectWindow::TimerDownload_Action() {
  if (!mRun) return;
  if (mRun->Download() == ConnectDownloadRun::Step::Finished) {
    // finishRun sets ButtonResult to 0, so the 1 for failed accounts can only be set after it.
    finishRun();
    // An account that failed on the way was rolled back: the run did not complete.
    if (mRun && mRun->FailedAccounts > 0) ButtonResult = 1;
    return;
  }
  TimerImport->RunMode(2);
}

void ImportDirectConnectCoinwickConnectWindow::TimerImport_Action() {
  if (!mRun) return;
  // The poll may open the duplicates window: no second poll while it is up.
  TimerImport->RunMode(0);
  const ConnectDownloadRun::Step step = mRun->PollImport();
  // Still busy: polling is switched on again, since it was turned off above for the length of this
  // call.
  if (step == ConnectDownloadRun::Step::Waiting) {
    TimerImport->RunMode(2);
    return;
  }
  if (step == ConnectDownloadRun::Step::Failed) return endRun(mRun->Message);
  // Back to TimerDownload_Action, which goes on with what is left or ends the run.
  TimerDownload->RunMode(1);
}

// Does by code what a user would do: Clear, one tick, Next. The Reconcile fields must be set
// before, because the click on Next can start the run at once. If the account is not in the list
// nothing gets ticked, and Next answers with its message and leaves the choice page open.
void ImportDirectConnectCoinwickConnectWindow::GetReconcileBalance() {
  OKCancelButtonsContainer2->CancelButton()->click();
  for (int r = 0; r < AcctList->RowCount(); ++r)
    if (AcctList->CellTag(r, 1).toString() == QLatin1String("account") &&
        AcctList->RowTag(r).toLongLong() == ReconcileAccountID) {
      AcctList->CellCheck(r, 0, true);
      break;
    }
  OKCancelButtonsContainer1->OKButton()->click();
}

void ImportDirectConnectCoinwickConnectWindow::stopTimers() {
  for (Platform::Timer* t : {TimerDownload, TimerLogin, TimerImport, TimerAccounts}) t->RunMode(0);
}

void ImportDirectConnectCoinwickConnectWindow::finishRun() {
  stopTimers();
  // Must be reset before Finished is of any use, since the window refuses to close while it is
  // set.
  mRunning = false;
  ProgressWheel1->hide();
  // Finished is the end page's only button: Return and Escape both press it.
  CustomPushButton* finished = OKCancelButtonsContainer1->CancelButton();
  // Next gives up its role as default button here; it was switched off when the run began and
  // would leave Return without effect.
  OKCancelButtonsContainer1->OKButton()->setDefault(false);
  finished->setEnabled(true);
  finished->setDefault(true);
  finished->setCancel(true);
  finished->setFocus();
  ButtonResult = 0;
  if (mRun)
    mRun->End();
  else
    showEndPage({});
  // The opening balances taken over are said once the run has ended, as a file import says them.
  if (mRun && !mRun->OpeningBalances.isEmpty() && app().MainDatabase) {
    QStringList notes;
    // The exchange empties the run's list while reading it, so the same notes are not shown twice.
    for (const auto& o : std::exchange(mRun->OpeningBalances, {}))
      notes << ImportExport::OfxImport::OpeningBalanceNote(*app().MainDatabase, o);
    Platform::msgBox(notes.join(QStringLiteral("\n\n")));
  }
}

void ImportDirectConnectCoinwickConnectWindow::showEndPage(
    const ImportExport::ImportOutcome& outcome) {
  const QStringList& failures = outcome.failures;
  StatusText->setText(failures.isEmpty() ? Strings::kFinished() : tr("Not completed"));
  // The heading takes the place of the wheel, which is hidden by now: it moves from 34 to 6 on the
  // page.
  StatusText->move(ProgressWheel1->x(), StatusText->y());
  QStringList lines;
  if (!failures.isEmpty()) {
    lines << tr("The download was not completed:");
    for (const QString& f : failures) lines << QStringLiteral("\u2022 ") + f;
    lines << QString();  // what was stored all the same, apart
  }
  // The summary follows the failures too, because accounts finished before a failure keep what
  // they stored. Without a run there is nothing to sum up.
  if (mRun) lines << mRun->Summary() << mRun->StartDateNotes;
  AccountText->setText(lines.join(u'\n'));
  // The lines take the room they need below the heading; the bottom row moves down with it.
  const int needed = AccountText->heightForWidth(AccountText->width());
  // The label is 40 high at first. Text that needs 100 gives 60, and the window grows from 210 to
  // 270; shorter text gives 0 and leaves everything in place.
  const int grow = std::max(0, needed - AccountText->height());
  if (grow == 0) return;
  AccountText->resize(AccountText->width(), needed);
  {
    const UI::KeepsItsCentre overItsOwner(*this);
    setFixedSize(width(), height() + grow);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{Separator1, HelpButton, OKCancelButtonsContainer1})
    w->move(w->x(), w->y() + grow);
  MainPanel->resize(MainPanel->width(), MainPanel->height() + grow);
}

// Ends a run that failed as a whole. The run is abandoned before the message opens, so nothing
// goes on behind it.
void ImportDirectConnectCoinwickConnectWindow::endRun(const QString& message) {
  stopTimers();
  if (mRun) mRun->Abandon();
  if (!message.isEmpty()) Platform::msgBox(message);
  // The reconcile window has no use for an end page: the window closes, and the balance stays
  // unset.
  if (Reconcile) return closeByRun();
  // finishRun would overwrite the result with 0, which stands for a completed run, so the earlier
  // value is saved and put back.
  const qint64 result = ButtonResult;
  finishRun();
  // What was committed has reached the main windows already; the result says "not completed".
  ButtonResult = result;
}

// The order counts: mRunning has to be false before close, or Event_CancelClose would refuse it.
// ClosedByRun tells the opener below not to show the window again.
void ImportDirectConnectCoinwickConnectWindow::closeByRun() {
  stopTimers();
  if (mRun) mRun->Abandon();
  mRunning = false;
  ClosedByRun = true;
  close();
}

bool ImportDirectConnectCoinwickConnectWindow::Event_CancelClose() { return mRunning; }

void ImportDirectConnectCoinwickConnectWindow::closeEvent(QCloseEvent* event) {
  // The base class decides first. If it refuses the close, the run is still going and its timers
  // must keep polling.
  ButtonResultWindow::closeEvent(event);
  if (!event->isAccepted()) return;
  stopTimers();
  if (mRun) mRun->Abandon();
}

namespace CWConnect {

// Registers the two ways into this window: as an ordinary window made by name, and as the function
// through which the reconcile window asks for an online balance.
void InstallDownloadWindows() {
  UI::WindowOpeners& openers = UI::windowOpeners();
  openers.Register<UI::MakeResultWindow>(
      QStringLiteral("ImportDirectConnectCoinwickConnectWindow"),
      []() -> ButtonResultWindow* { return new ImportDirectConnectCoinwickConnectWindow; });
  openers.Register<ReconcileWindow::BalanceDownload>(
      ReconcileWindow::BalanceDownloadOpener(),
      [](qint64 accountId, const QString& onlineId) -> std::optional<Platform::Currency> {
        // The window can be gone after any step that lets events run, so it is held by a guarded
        // pointer and tested before each later use.
        QPointer<ImportDirectConnectCoinwickConnectWindow> w(
            new ImportDirectConnectCoinwickConnectWindow);
        // These three must be set before GetReconcileBalance, which looks for the account id and
        // may start the run, and StartImport hands the other two on to it.
        w->Reconcile = true;
        w->ReconcileAccountID = accountId;
        w->ReconcileYodleeAccountID = onlineId;
        w->GetReconcileBalance();
        // A run that already ended closed the window: it is not brought up again.
        if (w && !w->ClosedByRun) UI::OpenWindow(w, true, false, nullptr);
        if (!w) return std::nullopt;
        // Copied out before the window that holds it is deleted. It is empty when the run failed
        // or was given up.
        const std::optional<Platform::Currency> balance = w->ReconcileBalance;
        delete w.data();
        return balance;
      });
}

}  // namespace CWConnect
