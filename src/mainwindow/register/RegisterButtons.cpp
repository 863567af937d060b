// The register page's Reconcile, Forecast and Portfolio buttons.
#include "mainwindow/register/RegisterButtons.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <optional>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/FileNotice.h"
#include "forecast/BalanceForecastWindow.h"
#include "forecast/BalanceForecastWindow2.h"
#include "mainwindow/MainWindow.h"
#include "platform/prompts/Prompts.h"
#include "platform/statusbar/StatusBar.h"
#include "reconcile/ReconcileRows.h"
#include "reconcile/ReconcileWindow.h"
#include "reconcile/ReconcileWindow2.h"
#include "ui/ButtonResultWindow.h"
#include "ui/DateTexts.h"
#include "ui/Openers.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpening.h"
#include "ui/controls/Labels.h"

namespace RegisterButtons {

namespace {

// Whether the bar's first part shows its text whole, not cut with "…". A bar not shown cuts
// nothing the user reads.
bool readsWhole(const Platform::StatusBar& bar) {
  if (!bar.isVisible()) return true;
  return bar.ShownText(0).trimmed() == bar.PlainText(0).trimmed();
}

// A modal window shown the common way; gone when the call returns, unless it went by itself.
template <typename W>
qint64 showModal(W* window, bool reuse) {
  const QPointer<QWidget> owned(window);
  const qint64 result = UI::OpenWindow(window, true, reuse, nullptr);
  return owned ? result : 1;
}

// A window's painting held from the moment a prompt over it closes with its OK (its result 0)
// until the window that follows has the keys (or release): the window's requests to paint wait,
// and what they marked is painted once then. A window that was asked for nothing meanwhile is
// not painted again.
class PaintingHeld : public QObject {
 public:
  PaintingHeld(QWidget& w, ButtonResultWindow& prompt) : mWidget(&w), mPrompt(&prompt) {
    prompt.installEventFilter(this);
  }
  ~PaintingHeld() override { release(); }
  PaintingHeld(const PaintingHeld&) = delete;
  PaintingHeld& operator=(const PaintingHeld&) = delete;

  // Released once `next` turns active.
  void releaseWhenActive(QWidget& next) {
    mNext = &next;
    next.installEventFilter(this);
  }

  void release() {
    if (mPrompt) mPrompt->removeEventFilter(this);
    mPrompt = nullptr;
    if (mNext) mNext->removeEventFilter(this);
    mNext = nullptr;
    if (!mHolding || !mWidget) return;
    mHolding = false;
    mWidget->removeEventFilter(this);
    // The window sends no request again until the one it sent has run: asked for it once.
    if (mAsked)
      QCoreApplication::postEvent(mWidget, new QEvent(QEvent::UpdateRequest),
                                  Qt::LowEventPriority);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == mNext && e->type() == QEvent::WindowActivate) {
      release();
      return false;
    }
    if (mHolding && o == mWidget && e->type() == QEvent::UpdateRequest) {
      mAsked = true;
      return true;
    }
    // Read as the prompt it still is: a prompt being destroyed hides as a plain widget.
    const auto* prompt = o == mPrompt ? qobject_cast<const ButtonResultWindow*>(o) : nullptr;
    if (!mHolding && mWidget && prompt && e->type() == QEvent::Hide && prompt->ButtonResult == 0) {
      mHolding = true;
      mWidget->installEventFilter(this);
    }
    return false;
  }

 private:
  QPointer<QWidget> mWidget;
  QPointer<QWidget> mPrompt;
  QPointer<QWidget> mNext;
  bool mHolding = false, mAsked = false;
};

}  // namespace

ReconcileFit reconcileFit(Data::CWDatabase& db, qint64 accountId) {
  ReconcileFit fit;
  Data::RecordSetPtr type =
      db.SQLSelectSafe(QStringLiteral("SELECT Type FROM Accounts WHERE ID = ?"), {accountId});
  if (!type->AfterLastRow()) {
    const qint64 t = type->IdxField(1).IntegerValue();
    fit.liability = t == 1 || t == 3 || t == 5;
  }
  Data::RecordSetPtr children = db.SQLSelectSafe(
      QStringLiteral("SELECT ID FROM Accounts WHERE ParentCategoryID = ?"), {accountId});
  fit.hasSubaccounts = !children->AfterLastRow();
  return fit;
}

bool negatePositive(bool liability, const QString& typedBalance) {
  return liability && !typedBalance.startsWith(QLatin1Char('+'));
}

void Reconcile(MainWindow& window) {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  const qint64 account = window.CurrentAccountID();
  const QPointer<MainWindow> self(&window);
  QPointer<ReconcileWindow> prompt;
  QPointer<ReconcileWindow2> working;
  QSet<qint64> touched;
  // What the window did, said once it has closed.
  std::optional<bool> reconciled;
  int ticked = 0;
  QDate endDate;
  try {
    const ReconcileFit fit = reconcileFit(*db, account);
    prompt = new ReconcileWindow(account);
    prompt->BalanceText->SetText(Strings::kStatementBalance());
    if (fit.liability)
      prompt->lblNote->setVisible(true);
    else
      prompt->ShrinkHeight(prompt->lblNote->height());
    if (!fit.hasSubaccounts) {
      prompt->chkSub->hide();
      prompt->ShrinkHeight(prompt->chkSub->height());
    }
    // From Next on, the register behind may turn active again for the moment the rows are read
    // and inactive again under the working window: painted once, when that has the keys, not for
    // each turn, and not at all when it keeps its look.
    PaintingHeld held(window, *prompt);
    if (showModal(prompt.data(), true) != 0) {
      delete prompt.data();
      return;
    }
    working = new ReconcileWindow2(account, prompt->StartD, prompt->EndD, prompt->Balance,
                                   negatePositive(fit.liability, prompt->BalanceText2),
                                   prompt->subaccounts);
    held.release();
    delete prompt.data();
    UI::OpenWindow(working.data(), true, false, nullptr);
    touched = working ? working->mTouchedAccounts : QSet<qint64>{};
    if (working) {
      reconciled = working->ButtonResult == 0;
      ticked = Reconcile::TickedRows(working->Rows());
      endDate = working->mEndDate.date();
    }
    touched.insert(account);
    delete working.data();
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper; no reconcile window, no refresh.
    delete prompt.data();
    delete working.data();
    return;
  }
  // A quit while the window was open has closed the file and its windows: nothing to show.
  if (!self || app().MainDatabase.get() != db) return;
  // Every window on the file shows the new marks and balances of those accounts, each once,
  // this one first.
  window.FileChanged(Platform::FileChange::Accounts(touched.values()));
  Data::tellAccountsTouched(*db, touched, &window);
  if (self && reconciled) {
    const QString name = db->GenerateAccountName(account, false);
    const QString day = UI::SafeShortDate(endDate);
    const QString whole = Reconcile::FinishedText(name, day, *reconciled, ticked);
    // The job's report is read whole: in fewer words where the bar is too narrow for it (also
    // after a later shrink), and in a message where even those would be cut.
    window.SayDone(whole, Reconcile::FinishedShortText(name, day, *reconciled, ticked));
    if (readsWhole(*window.StatusBar1)) return;
    Platform::msgBox(whole);
  }
}

void Forecast(MainWindow& window) {
  auto* prompt = new BalanceForecastWindow(window.CurrentAccountID());
  const QPointer<BalanceForecastWindow> owned(prompt);
  if (showModal(prompt, false) != 0) {
    delete owned.data();
    return;
  }
  const QDate start = prompt->StartD.date();
  const QDate end = prompt->EndD.date();
  const qint64 account = prompt->AccountID;
  delete owned.data();
  // The window reads the account's uncleared entries from the file itself: what this register
  // shows may be narrowed by a date range, a search or a view.
  BalanceForecastWindow2* forecast = nullptr;
  try {
    forecast = new BalanceForecastWindow2(account, start, end);
  } catch (const Data::CWDatabaseException&) {
    return;  // shown by the wrapper; no window
  }
  UI::OpenWindow(forecast, false, false, nullptr);
}

// The manager's changes reach every workspace through its opener.
void Portfolio(MainWindow&) { UI::OpenPortfolio(); }

}  // namespace RegisterButtons
