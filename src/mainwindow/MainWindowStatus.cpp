// The main window's frame texts: the status bar of the page shown, the title, and the count
// badges on the Reminders and Invoices tabs.
#include <QFontMetricsF>

#include "app/App.h"
#include "core/money/AmountReading.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/NavigationTabs.h"
#include "mainwindow/StatusBarTexts.h"
#include "mainwindow/WindowTitle.h"
#include "mainwindow/invoices/InvoicePane.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/reminders/ReminderPane.h"
#include "platform/anchors/AnchorLayout.h"
#include "platform/badge/Badge.h"
#include "platform/services/Clock.h"
#include "platform/shapes/Shapes.h"
#include "platform/statusbar/StatusBar.h"
#include "ui/AmountFormat.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpening.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/dialogs/winDateRange.h"

StatusBarTexts::PageState MainWindow::StatusState() const {
  StatusBarTexts::PageState s;
  s.page = CurrentPage;
  s.accountId = CurrentAccountID();
  s.accountCount = mAccountCount;
  s.accountTotal = mAccountTotal;
  s.reminderCount = mReminderCount;
  s.reminderDue = mReminderDue;
  s.budgetCategoryCount = mBudgetCategoryCount;
  s.budgetOverExpense = mBudgetOverCountExpense;
  s.budgetOverTransfer = mBudgetOverCountTransfer;
  s.dueInvoicesCount = mDueInvoicesCount;
  s.registerRange = Preferences::RegisterTxRange;
  s.today = Platform::Clock::now().date();
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return s;

  if (CurrentPage == PageNavigation::kRegister) {
    if (const RegisterListBox* list = registerPage()->RegisterList) {
      const int rows = list->RowCount();
      // The blank entry row alone is no transaction.
      s.registerRows = rows == 1 && list->RowTag(0).toString().isEmpty() ? 0 : rows;
      s.registerSelected = list->SelCount();
    }
    // A sum beyond the money type says so instead of a wrapped figure.
    const auto sum = [](const std::optional<Platform::Currency>& c) {
      return c ? UI::FormatAmount(*c, false, -1) : MoneyText::beyondAmountText();
    };
    s.selectedWithdrawals = sum(registerPage()->SelectedWithdrawals());
    s.selectedDeposits = sum(registerPage()->SelectedDeposits());
    if (CurrentAccountID() != 0)
      s.clearedBalance = UI::FormatAmount(
          registerPage()->ClearedBalance(), false, db->GetAccountDecimalPlaces(CurrentAccountID()),
          db->GetAccountPrefix(CurrentAccountID()), db->GetAccountSuffix(CurrentAccountID()));
  } else if (CurrentPage == PageNavigation::kOverview) {
    // A plain read that reports nothing: a stamp that cannot be read is left out.
    if (auto rs =
            db->SQLSelect(QStringLiteral("SELECT LastUpdateDate FROM Hollenmark WHERE ID = 1"));
        rs && rs->RecordCount() > 0) {
      const QDateTime stamp = rs->Field(QStringLiteral("LastUpdateDate")).DateTimeValue();
      if (stamp.isValid()) s.lastUpdated = stamp;
    }
  } else if (CurrentPage == PageNavigation::kReports) {
    if (auto rs = db->SQLSelect(QStringLiteral("SELECT COUNT(*) AS n FROM SavedReports")))
      s.savedReportCount =
          rs->RecordCount() > 0 ? rs->Field(QStringLiteral("n")).IntegerValue() : 0;
  } else if (CurrentPage == PageNavigation::kInvoices) {
    if (invoicesPage()->InvoiceList) s.invoiceCount = invoicesPage()->InvoiceList->RowCount();
    s.dueInvoicesBalance =
        mDueInvoicesBalance
            ? UI::FormatAmount(*mDueInvoicesBalance, false, app().BaseDecimalPlaces,
                               db->GetBaseCurrencyPrefix(), db->GetBaseCurrencySuffix())
            : MoneyText::beyondAmountText();
  }
  return s;
}

MainWindow::DoneNote MainWindow::doneNoteWhereTheUserIs() const {
  DoneNote here;
  here.page = CurrentPage;
  here.accountId = CurrentAccountID();
  if (CurrentPage == PageNavigation::kRegister && registerPage())
    if (const RegisterListBox* list = registerPage()->RegisterList) {
      here.selected = list->SelCount();
      here.listIndex = list->ListIndex();
    }
  return here;
}

void MainWindow::SayDone(const QString& text) { SayDone(text, QString()); }

void MainWindow::SayDone(const QString& text, const QString& fewerWords) {
  mDoneNote = doneNoteWhereTheUserIs();
  mDoneNote.text = text;
  mDoneNote.fewerWords = fewerWords;
  UpdateStatusBar();
}

void MainWindow::UpdateStatusBar() {
  // A refill that keeps the page, the account and the selection keeps the note too.
  if (!mDoneNote.text.isEmpty()) {
    const DoneNote here = doneNoteWhereTheUserIs();
    if (here.page != mDoneNote.page || here.accountId != mDoneNote.accountId ||
        here.selected != mDoneNote.selected || here.listIndex != mDoneNote.listIndex)
      mDoneNote = DoneNote();
  }
  // The bar only reads the file: the stamp the overview shows is written by the change itself
  // (the data layer's notice), so showing a page never modifies the file.
  StatusBarTexts::PageState state = StatusState();
  state.doneNote = mDoneNote.text;
  state.doneNoteFewer = mDoneNote.fewerWords;
  const StatusBarTexts::Texts texts = StatusBarTexts::Compose(state);
  // A job's report reads whole before the page's other text, in fewer words where it must.
  if (texts.leftIsReport)
    StatusBar1->SetReport(texts.left, texts.leftFewer, 0, Platform::StatusBar::AlignLeft);
  else
    StatusBar1->SetText(texts.left, 0, Platform::StatusBar::AlignLeft);
  StatusBar1->SetHelpTag(texts.helpTag, 0);
  StatusBar1->SetText(texts.right, 1, Platform::StatusBar::AlignRight);
  UpdateBadges();
}

void MainWindow::StatusBar1_ClickedPart(int part) {
  if (part != 0 || CurrentPage != PageNavigation::kRegister) return;
  const RegisterListBox* list = registerPage()->RegisterList;
  if (list && list->SelCount() >= 2) return;
  if (UI::OpenWindow(new winDateRange(), true, false, nullptr) == 0) {
    RefreshRegister();
    UpdateStatusBar();
  }
}

void MainWindow::UpdateWindowTitle(const QString& text) {
  if (!text.isEmpty()) mTitleText = text;
  const auto& db = app().MainDatabase;
  int workspace = 0;
  const auto windows = app().MainWindows;
  if (windows.size() >= 2) {
    for (qsizetype i = 0; i < windows.size(); ++i) {
      if (windows[i] == this) {
        workspace = int(i + 1);
        break;
      }
    }
  }
  const QString title =
      WindowTitle::Compose(db ? db->DatabaseFile() : QString(), app().GetVersion(), workspace);
  if (title.compare(windowTitle(), Qt::CaseInsensitive) != 0) setWindowTitle(title);
}

void MainWindow::UpdateBadges() {
  // Counted by the database, the same rules as the lists' due rows, without refilling a list
  // (a refill would bring back rows a search hides).
  if (Data::CWDatabase* db = app().MainDatabase.get(); db && db->IsConnected()) {
    const QDate today = Platform::Clock::today();
    try {
      mReminderDue = ReminderPane::CountDueReminders(*db, today);
      const InvoicePane::DueInvoices due = InvoicePane::CountDueInvoices(*db, today);
      mDueInvoicesCount = due.count;
      mDueInvoicesBalance = due.balance;
    } catch (const Data::CWDatabaseException&) {
    }
  }
  // Each badge set to what it shows now; one that shows the same is left alone, so the bar is
  // not laid out and drawn again after every sort.
  auto set = [](Platform::Badge* badge, bool shown, bool active, qint64 count) {
    badge->Active(active);
    if (!shown) {
      badge->hide();
      return;
    }
    badge->Value(count);
    if (badge->isHidden()) {
      badge->show();
      badge->raise();
    }
  };
  set(BadgeReminder, mReminderDue > 0, CurrentPage == PageNavigation::kReminders, mReminderDue);
  set(BadgeInvoice, mDueInvoicesCount > 0 && !NavInvoicesRect->isHidden(),
      CurrentPage == PageNavigation::kInvoices, mDueInvoicesCount);
  // A badge shown or gone changes the room of the tabs beside it.
  relayNavigationTabs();
}

void MainWindow::placeNavBadges() {
  // A badge sits 5 points past its tab's caption, centred on the tab, as far as the next tab's
  // caption or the bar's end leaves it (MainWindowLayout::NavBadgeLeft); the bar's layout keeps
  // it there when the tabs are laid out again.
  auto place = [this](Platform::Badge* badge, Platform::RoundRectangle* rect,
                      Platform::Label* label, Platform::RoundRectangle* next) {
    if (!badge || badge->isHidden()) return;
    const int textWidth = int(QFontMetricsF(label->font()).horizontalAdvance(label->text()));
    const int limit = next ? next->x() + MainWindowLayout::kCaptionInset
                           : (NavigationRect ? NavigationRect->width() : rect->x() + rect->width());
    const int x =
        MainWindowLayout::NavBadgeLeft(rect->geometry(), textWidth, limit, badge->width());
    const QRect at(x, badge->y(), badge->width(), badge->height());
    if (mNavigationBarLayout)
      mNavigationBarLayout->SetCurrentGeometry(badge, at);
    else
      badge->setGeometry(at);
  };
  place(BadgeReminder, NavRemindersRect, NavRemindersLabel, NavBudgetRect);
  place(BadgeInvoice, NavInvoicesRect, NavInvoicesLabel, nullptr);
}
