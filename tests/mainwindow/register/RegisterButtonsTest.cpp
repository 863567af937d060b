// The register page's Reconcile, Forecast, Portfolio, Find and Import buttons on a real data
// file: which window each opens with which account and values, what a cancelled prompt leaves,
// and what is refreshed afterwards.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>

#include "../pages/PagesTestSupport.h"
#include "Pictures.h"
#include "UiTestSupport.h"
#include "core/strings/Strings.h"
#include "app/menus/MenuWindows.h"
#include "datagen/DataGenerator.h"
#include "entities/investments/Holdings.h"
#include "entities/investments/InvestmentManagerWindow.h"
#include "entities/investments/InvestmentWindow.h"
#include "find/FindWindow.h"
#include "forecast/BalanceForecastWindow.h"
#include "forecast/BalanceForecastWindow2.h"
#include "importexport/ImportCSVWindow.h"
#include "importexport/ImportFileWindow.h"
#include "importexport/ImportOFXWindow.h"
#include "importexport/ImportQIFWindow.h"
#include "importexport/ImportWindows.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/register/RegisterButtons.h"
#include "online/ImportDirectConnectCoinwickConnectWindow.h"
#include "platform/services/Clock.h"
#include "reconcile/ReconcileWindow.h"
#include "reconcile/ReconcileWindow2.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"
#include "ui/OpenerWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

using PagesTest::PageFixture;

// Shared fixture: a new data file with seven accounts under a fixed clock. The usual shape of a
// test is to press a real button and answer the modal windows it raises from a ScopedModalHandler
// lambda. The press returns only when those windows are done, so the lambda copies what it sees
// into locals and the test checks them afterwards. An ASSERT_ inside such a lambda leaves only the
// lambda, which is why flags such as prompted are checked again after the press.
class RegisterButtonsTest : public PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    // Expected values further down hang on this day: the forecast prompt's default range of 1 to
    // 31 January, the reconcile prompt's end date of 10 January and the "1/10/2026" in the refusal
    // messages. Moving the clock means changing all of them.
    Platform::Clock::setNow(QDateTime(QDate(2026, 1, 10), QTime(9, 30)));
    db = Data::CWDatabase::CreateNewDatabase(tempPath(QStringLiteral("Buttons.cwd")));
    ASSERT_TRUE(db);
    app().MainDatabase = db;
    // The types matter to the tests: 502, 503 and 504 get the note in the reconcile prompt and
    // have positive balances negated, 505 shows the Portfolio button, and 507 names 506 as its
    // parent, which makes 506 the account with a sub-account. The currency is looked up by
    // subquery, so no currency ID is assumed.
    db->SQLExecuteSafe(
        QStringLiteral(
            "INSERT INTO Accounts (ID, Name, Type, CurrencyID, ParentCategoryID) VALUES "
            "(501, 'Checking', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0), "
            "(502, 'Visa', 1, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0), "
            "(503, 'Mortgage', 3, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0), "
            "(504, 'Owed', 5, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0), "
            "(505, 'Brokerage', 6, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0), "
            "(506, 'Joint', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0), "
            "(507, 'Joint sub', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 506)"),
        Data::CommitFlag::Yes);
    Entities::InstallInvestmentWindows();
    Find::InstallFindWindows();
    ImportExport::InstallImportWindows();
    CWConnect::InstallDownloadWindows();
  }
  void TearDown() override {
    // Forecast and find windows outlive the button press that opened them, so they are closed here
    // while the database still exists. topLevelWidgets returns a list by value, so closing windows
    // inside the loop does not disturb the iteration.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != window.get() && w->isVisible()) w->close();
    QCoreApplication::processEvents();
    UI::windowOpeners().Clear();
    // The locale the tests found, for the tests after them.
    QLocale::setDefault(mLocale);
    // Without this, tests that run later in the same process would still see 10 January 2026.
    Platform::Clock::reset();
    db.reset();
    PageFixture::TearDown();
  }
  RegisterPage* page() const { return window->registerPage(); }
  RegisterListBox* list() const { return page()->RegisterList; }
  // Loads the account into the register and lets queued work run, so the list is filled when this
  // returns. A row written with addTransaction after this call stays out of the list until
  // something refreshes the register, and the refresh checks depend on that.
  void showRegister(qint64 account) {
    showAt(1110, 766);
    window->SwitchPage(4, account, -1, false);
    QCoreApplication::processEvents();
  }
  // Writes straight to the database and tells no window about it. Status 0 is uncleared, 1 cleared
  // and 2 reconciled; Status2 stays 0, so a test that needs the far side of a transfer reconciled
  // has to insert its own row. The date is ISO text. Each ID must be new within the file.
  void addTransaction(qint64 id, qint64 account, const char* date, double withdrawal, int status,
                      const char* memo = "") {
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, Withdrawal, "
                       "Memo, Status, Status2) VALUES (?, ?, ?, ?, ?, ?, 0)"),
        {id, account, QString::fromLatin1(date), withdrawal, QString::fromLatin1(memo), status},
        Data::CommitFlag::Yes);
  }
  // Compares row tags as text with a transaction ID, so callers pass the number as a string. It
  // reads what the list holds now and refreshes nothing itself.
  bool listed(const QString& tag) const {
    for (int r = 0; r < list()->RowCount(); ++r)
      if (list()->RowTag(r).toString() == tag) return true;
    return false;
  }
  template <typename W>
  static QList<W*> shown() {
    // Only visible windows count, so one that has been closed but not yet destroyed is left out.
    // The order is that of topLevelWidgets; where several windows may be open, tests compare sizes
    // or membership.
    QList<W*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<W*>(w); t && t->isVisible()) out << t;
    return out;
  }
  // Holds everything said since prompts->asked was last cleared. A test that loops over cases
  // therefore clears it at the start of each round, or the texts of earlier rounds would be
  // compared too.
  QStringList messages() const {
    QStringList out;
    for (const auto& m : prompts->messages()) out << m.text;
    return out;
  }

  std::shared_ptr<Data::CWDatabase> db;
  // A default-constructed QLocale takes the current default, and this happens when the fixture is
  // built, before a test body can set another one.
  const QLocale mLocale;
};

// ---- Reconcile ----------------------------------------------------------------------------------

TEST_F(RegisterButtonsTest, theStatementPromptFitsTheAccountAndTheTypedBalanceBecomesTheTarget) {
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  const QLocale de(QLocale::German, QLocale::Germany);
  struct Case {
    qint64 account;
    QLocale locale;
    QString typed;
    // The expected sign depends on the account and on what was typed. On 502, "500" becomes -500
    // because it is an amount owed, while "+500" stays 500. On 503, "-30.00" stays -30. On 501,
    // "1,234.56" keeps its sign because nothing is owed there.
    double target;
    bool note, subaccounts;
    // The full prompt would be 282 high. Without the sub-account box it loses 20, giving 262;
    // without the note it loses 60, giving 222; without both it loses 80, giving 202. A change to
    // either part's height moves several of these numbers.
    int height;
  } cases[] = {
      {502, us, "1,234.56", -1234.56, true, false, 262},  // a card's balance owed
      {502, us, "+50.00", 50.0, true, false, 262},        // a credit on the card keeps its sign
      {502, us, "+500", 500.0, true, false, 262},         // also once the field has evaluated it
      {502, us, "500", -500.0, true, false, 262},
      {503, us, "-30.00", -30.0, true, false, 262},       // only positive amounts turn
      {504, de, "1.234,56", -1234.56, true, false, 262},
      {501, us, "1,234.56", 1234.56, false, false, 202},  // no note, no box: 80 shorter
      {505, de, "-12,5", -12.5, false, false, 202},
      {506, us, "75", 75.0, false, true, 222},  // a parent account offers its sub-accounts
  };
  // The rounds share one database and account 502 comes up four times, so the IDs count on across
  // all nine cases, from 901 to 909. Each round then looks for a row that no earlier round could
  // have listed.
  qint64 written = 900;
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::number(c.account).toStdString() + " " + c.typed.toStdString());
    QLocale::setDefault(c.locale);
    showRegister(c.account);
    addTransaction(++written, c.account, "2026-01-09", 1, 0);  // written while it is open
    bool prompted = false;
    ReconcileWindow2* working = nullptr;
    Platform::Currency target;
    qint64 workingAccount = 0;
    bool workingSubaccounts = false;
    // The handler runs twice per press: first for the prompt, which it fills in and confirms, then
    // for the working window that the confirmed prompt leads to. Anything that is not the prompt
    // must be the working window, or the assertion below fails.
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* prompt = qobject_cast<ReconcileWindow*>(w)) {
        prompted = true;
        EXPECT_EQ(prompt->lblNote->isVisibleTo(prompt), c.note);
        EXPECT_EQ(prompt->chkSub->isVisibleTo(prompt), c.subaccounts);
        EXPECT_EQ(prompt->height(), c.height);
        // No service link: no download button, and the prompt is its width narrower.
        EXPECT_EQ(prompt->width(), 426);
        EXPECT_FALSE(prompt->btnDownload->isVisibleTo(prompt));
        EXPECT_EQ(prompt->BalanceText->text().toStdString(), "Statement balance:");
        EXPECT_FALSE(prompt->LastDateLabel->isVisibleTo(prompt));
        if (c.subaccounts) prompt->chkSub->setChecked(true);
        prompt->activateWindow();
        // A widget has keyboard focus only in the active window. Without the wait, the field might
        // not get the focus loss on Tab that evaluates and formats the typed text.
        ASSERT_TRUE(QTest::qWaitForWindowActive(prompt));
        prompt->BalanceField->setFocus();
        QTest::keyClicks(prompt->BalanceField, c.typed);
        // Left as a person leaves it: the field evaluates and formats what was typed.
        QTest::keyClick(prompt->BalanceField, Qt::Key_Tab);
        EXPECT_FALSE(prompt->BalanceField->hasFocus());
        prompt->OKCancelButtonsContainer1->OKButton()->click();
        // 0 is the result of an accepted prompt. A refused one keeps a result other than 0, as the
        // date tests further down check.
        EXPECT_EQ(prompt->ButtonResult, 0);
        // Nothing in the account is reconciled yet, so the period starts at 1 January 1800 and no
        // last date is shown. The end is the clock's day at midnight, with the 09:30 dropped.
        EXPECT_EQ(prompt->StartD, QDateTime(QDate(1800, 1, 1), QTime(0, 0)));
        EXPECT_EQ(prompt->EndD, QDateTime(QDate(2026, 1, 10), QTime(0, 0)));
        return;
      }
      working = qobject_cast<ReconcileWindow2*>(w);
      ASSERT_TRUE(working);
      // Copied while the window exists. After the press returns, the pointer is only tested for
      // null and not followed, because the window may be gone by then.
      target = working->mBalance;
      workingAccount = working->mAccountID;
      workingSubaccounts = working->Subaccounts;
      // Formatted under the default locale set for this case, so the German rounds also check that
      // the target is shown with German separators.
      EXPECT_EQ(working->TargetText->text(),
                UI::FormatAmount(Platform::Currency::fromDouble(c.target), false, -1));
    });
    page()->ReconcileButton->Push();
    EXPECT_TRUE(prompted);
    ASSERT_TRUE(working);
    EXPECT_EQ(workingAccount, c.account);
    EXPECT_EQ(target, Platform::Currency::fromDouble(c.target));
    EXPECT_EQ(workingSubaccounts, c.subaccounts);
    // Closing the working window refreshes the register page.
    EXPECT_TRUE(listed(QString::number(written)));
  }
}

TEST_F(RegisterButtonsTest, aCancelledOrRefusedPromptOpensNoReconcileWindowAndRefreshesNothing) {
  // The newest reconciled entry is a transfer into the account, reconciled on its side.
  db->SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (ID, AccountID, CategoryID, "
                                    "TransactionDate, Withdrawal, Status, Status2) VALUES "
                                    "(70, 506, 501, '2025-12-20', 5, 0, 2), "
                                    "(71, 501, 0, '2025-11-02', 5, 2, 0)"),
                     Data::CommitFlag::Yes);
  showRegister(501);
  // Written after the register was loaded. If a cancelled prompt refreshed the page, row 77 would
  // show up and the last check would fail.
  addTransaction(77, 501, "2026-01-09", 1, 0);
  QStringList opened;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    // Recorded before the cast, so a working window opened after the cancel would leave a second
    // name in the list and fail the comparison, whatever its type.
    opened << w->objectName();
    auto* prompt = qobject_cast<ReconcileWindow*>(w);
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(prompt->LastReconcileDate->isVisibleTo(prompt));
    // Row 71 is the account's own entry of 2 November with Status 2. Row 70 belongs to 506, names
    // 501 as its CategoryID and has only Status2 at 2. Expecting 20 December shows that both sides
    // of a transfer are looked at and the later date wins.
    EXPECT_EQ(prompt->LastReconcileDate->text(), UI::SafeShortDate(QDate(2025, 12, 20)));
    // A blank balance is refused, then the user gives up.
    prompt->OKCancelButtonsContainer1->OKButton()->click();
    // The refused OK must leave the prompt open; otherwise the Cancel below would act on a window
    // that has already finished.
    EXPECT_TRUE(prompt->isVisible());
    prompt->OKCancelButtonsContainer1->CancelButton()->click();
  });
  page()->ReconcileButton->Push();
  EXPECT_EQ(opened, QStringList{"ReconcileWindow"});
  EXPECT_EQ(messages(), QStringList{"Balance cannot be blank"});
  EXPECT_FALSE(listed(QStringLiteral("77")));
}

// The register behind turns active and inactive as the prompt comes and goes and the working
// window comes: from the prompt's OK until the working window stands it is painted once at most,
// and it paints as ever afterwards.
TEST_F(RegisterButtonsTest, theRegisterBehindIsPaintedOnceWhileTheReconcileWindowOpens) {
  // Enough rows that reading them lets other work run in between.
  db->SQLExecuteSafe(
      QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                     "400) INSERT INTO Transactions (ID, AccountID, TransactionDate, Withdrawal, "
                     "Status, Status2) SELECT 1000 + i, 501, '2025-12-01', i, i % 3, 0 FROM n"),
      Data::CommitFlag::Yes);
  showRegister(501);
  // The list draws on its viewport, so the paint events are counted there and not on the list
  // widget itself.
  UiTest::PaintCount paints(list()->viewport());
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  int whileOpening = -1;
  // The final value of 267 shows that the handler reached the working window. The paint count
  // alone would not, since its starting value of -1 also passes the check for at most one.
  int listed = 0;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* prompt = qobject_cast<ReconcileWindow*>(w)) {
      // Typed and confirmed at once, before the prompt has become the active window.
      prompt->BalanceField->setFocus();
      QTest::keyClicks(prompt->BalanceField, QStringLiteral("12.00"));
      QTest::keyClick(prompt->BalanceField, Qt::Key_Tab);
      // Zeroed just before OK, so paints caused by the prompt appearing and by the typing are left
      // out. Only the stretch from OK to the standing working window is measured.
      paints.count = 0;
      prompt->OKCancelButtonsContainer1->OKButton()->click();
      return;
    }
    auto* working = qobject_cast<ReconcileWindow2*>(w);
    ASSERT_TRUE(working);
    ASSERT_TRUE(QTest::qWaitForWindowActive(working));
    // Runs paints that are still queued, so that a second one cannot slip past the count read on
    // the next line.
    QCoreApplication::processEvents();
    whileOpening = paints.count;
    listed = working->RegisterList->RowCount();
    working->FinishLaterButton->click();
  });
  page()->ReconcileButton->Push();
  // The 400 rows have status i % 3. The value 2 falls on i = 2, 5 and so on up to 398, which is
  // 133 rows, and leaves 400 - 133 = 267 still to be reconciled.
  EXPECT_EQ(listed, 267);  // every third row is reconciled
  EXPECT_LE(whileOpening, 1);
  // Held no longer: the register paints when it changes.
  EXPECT_TRUE(window->updatesEnabled());
  EXPECT_TRUE(list()->viewport()->updatesEnabled());
  // Asks for a paint and expects it to arrive. With updates still switched off on the viewport or
  // the window, Qt would drop the request and the count would stay 0.
  paints.count = 0;
  list()->viewport()->update();
  QCoreApplication::processEvents();
  EXPECT_GE(paints.count, 1);
}

// ---- Forecast -----------------------------------------------------------------------------------

class ForecastButtonTest : public RegisterButtonsTest {
 protected:
  void SetUp() override {
    // The base SetUp comes first because it creates the database that the rows below go into.
    RegisterButtonsTest::SetUp();
    Preferences::ShowFutureTransactions = 1;
    // One entry for each way a forecast can treat it. The uncleared 10 and 20 are counted as
    // coming movements, while the cleared 30 and the reconciled 40 are already part of the cleared
    // balance. The monthly reminder of 900 falls only once, on 25 January, in the default range.
    addTransaction(11, 501, "2026-01-05", 10, 0, "past");
    addTransaction(12, 501, "2026-01-20", 20, 0, "future");
    addTransaction(13, 501, "2026-01-06", 30, 1, "cleared");
    addTransaction(14, 501, "2026-01-07", 40, 2, "reconciled");
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, "
                       "AccountID, Withdrawal, Repeat) VALUES ('Rent', '2026-01-25', 1, 501, "
                       "900, 'Monthly')"),
        Data::CommitFlag::Yes);
  }
  // Presses Forecast, confirms (or cancels) the prompt, for another account when one is given;
  // the forecast windows opened.
  QList<BalanceForecastWindow2*> pressForecast(bool confirm, qint64 otherAccount = -1) {
    // Forecast windows from earlier presses stay open, so the new ones are found by comparing the
    // windows after the press with this snapshot.
    const auto before = shown<BalanceForecastWindow2>();
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* prompt = qobject_cast<BalanceForecastWindow*>(w);
      ASSERT_TRUE(prompt);
      // These defaults hold only when the register shows 501, so a test has to call
      // showRegister(501) before using this helper, even if it then picks another account in the
      // prompt.
      EXPECT_EQ(prompt->AccountPopup->currentData().toLongLong(), 501);
      EXPECT_EQ(prompt->StartDate->DateValue().date(), QDate(2026, 1, 1));
      EXPECT_EQ(prompt->EndDate->DateValue().date(), QDate(2026, 1, 31));
      if (otherAccount != -1)
        prompt->AccountPopup->setCurrentIndex(prompt->AccountPopup->findData(otherAccount));
      if (confirm)
        prompt->OKCancelButtonsContainer1->OKButton()->click();
      else
        prompt->OKCancelButtonsContainer1->CancelButton()->click();
    });
    page()->ForecastButton->Push();
    QList<BalanceForecastWindow2*> added;
    for (auto* w : shown<BalanceForecastWindow2>())
      if (!before.contains(w)) added << w;
    return added;
  }
};

// The counted rows of a forecast window (the uncleared entries and reminder occurrences).
QStringList countedMemos(const BalanceForecastWindow2* f) {
  QStringList out;
  for (const auto& r : f->mRows)
    if (r.kind != Forecast::RowKind::Recorded) out << r.memo;
  // Sorted so that comparisons do not depend on the order of the forecast's rows. The reminder has
  // no memo, and its empty text sorts first.
  out.sort();
  return out;
}

TEST_F(ForecastButtonTest, theForecastCountsTheFilesUnclearedEntriesWhateverTheRegisterShows) {
  showRegister(501);
  // A search narrows what the register shows; the forecast still counts every uncleared entry.
  window->PerformSearch(QStringLiteral("future"));
  QCoreApplication::processEvents();
  const auto opened = pressForecast(true);
  ASSERT_EQ(opened.size(), 1);
  const BalanceForecastWindow2* f = opened[0];
  EXPECT_EQ(f->mAccountId, 501);
  EXPECT_EQ(f->mStartDate, QDate(2026, 1, 1));
  EXPECT_EQ(f->mEndDate, QDate(2026, 1, 31));
  EXPECT_EQ(countedMemos(f), (QStringList{"", "future", "past"}));
  EXPECT_EQ(f->ForecastList->RowCount(), 5);  // four recorded (two uncleared), one reminder
  const Platform::Currency cleared = db->GetAccountBalance(501, true);
  // The forecast starts from the cleared balance, so only the uncleared 10 and 20 and the
  // reminder's 900 are taken off, 930 in all. Subtracting the 30 or the 40 as well would count
  // them twice.
  EXPECT_EQ(f->mBalances.back(), cleared - Platform::Currency::fromDouble(10 + 20 + 900));

  // Pressed again: a second window.
  EXPECT_EQ(pressForecast(true).size(), 1);
  EXPECT_EQ(shown<BalanceForecastWindow2>().size(), 2);
  // Cancel opens nothing. The two windows from the earlier presses are still there, but the
  // snapshot keeps them out of the result.
  EXPECT_TRUE(pressForecast(false).isEmpty());
}

TEST_F(ForecastButtonTest, theForecastOfAnotherAccountShowsThatAccount) {
  showRegister(501);
  const auto opened = pressForecast(true, 506);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0]->mAccountId, 506);
  // All of the fixture's entries and its reminder belong to 501. An empty list therefore shows
  // that the account chosen in the prompt was used and not the register's.
  EXPECT_TRUE(countedMemos(opened[0]).isEmpty());
}

TEST_F(ForecastButtonTest, anEndDateBeforeTheStartIsRefusedAsTyped) {
  struct Case {
    QLocale locale;
    QString typed;
  } cases[] = {{QLocale(QLocale::English, QLocale::UnitedStates), "12/31/2025"},
               {QLocale(QLocale::German, QLocale::Germany), "31.12.2025"}};
  for (const Case& c : cases) {
    QLocale::setDefault(c.locale);
    prompts->asked.clear();
    // Built directly, with no button press. The start date is left at its default of 1 January
    // 2026, so the typed 31 December 2025 is one day too early.
    BalanceForecastWindow prompt(501);
    prompt.show();
    prompt.EndDate->setFocus();
    prompt.EndDate->selectAll();
    QTest::keyClicks(prompt.EndDate, c.typed);
    // No Tab comes before this click, and a click made in code does not move the focus. The prompt
    // has to judge the text as it stands in the field, not a value stored when the field was left.
    prompt.OKCancelButtonsContainer1->OKButton()->click();
    EXPECT_EQ(messages(), QStringList{"End date can\u2019t be before start date"})
        << c.typed.toStdString();
    EXPECT_EQ(prompt.ButtonResult, 1);
    EXPECT_TRUE(prompt.isVisible());
  }
}

// An end date that is no date, typed as a person types it and left with Tab, forecasts
// nothing: Next, and the forecast window's Refresh, say the text is no date and keep the focus
// on it, where the forecast ran to the date the field showed before; typed over, the forecast
// runs to the day typed.
TEST_F(ForecastButtonTest, anEndDateThatIsNoDateIsRefusedAndTheDayTypedOverIsForecast) {
  const struct {
    const char* locale;
    const char* typed;
    // The message quotes the refused text and then a sample date in the same locale. That sample
    // is the clock's day, 10 January, not the 31 January the field showed before.
    const char* today;
    const char* retyped;
    const char* later;  // typed over in the forecast window
  } cases[] = {
      {"en_US", "13/45/2026", "1/10/2026", "2/20/2026", "2/25/2026"},
      {"de_DE", "31.02.2026", "10.01.2026", "20.02.2026", "25.02.2026"},
      {"ru_RU", "30.02.2026", "10.01.2026", "20.02.2026", "25.02.2026"},
  };
  const QLocale localeBefore;
  // A failed ASSERT_ returns from the test early, and the guard puts the locale back on that path
  // too.
  const auto restore = qScopeGuard([&] { QLocale::setDefault(localeBefore); });
  showRegister(501);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    const QString typed = QString::fromLatin1(c.typed);
    prompts->asked.clear();
    QStringList said;
    bool stayed = false, focusOnDate = false;
    const auto before = shown<BalanceForecastWindow2>();
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* prompt = qobject_cast<BalanceForecastWindow*>(w);
      ASSERT_TRUE(prompt);
      prompt->EndDate->setFocus(Qt::TabFocusReason);
      prompt->EndDate->selectAll();
      QTest::keyClicks(prompt->EndDate, typed);
      QTest::keyClick(prompt->EndDate, Qt::Key_Tab);
      prompt->OKCancelButtonsContainer1->OKButton()->click();
      // Taken before the second OK, so only the refusal is in it. The forecast window's Refresh is
      // later expected to say exactly the same.
      said = messages();
      stayed = prompt->isVisible() && prompt->ButtonResult != 0;
      // focusWidget names the child that would get the keys even when the window is not active, so
      // this does not depend on window activation as hasFocus would.
      focusOnDate = prompt->focusWidget() == prompt->EndDate;
      // Neither setFocus nor selectAll comes first. The refusal itself has to leave the field
      // focused and ready to be typed over, or the end date would not come out as 20 February.
      QTest::keyClicks(prompt->EndDate, QString::fromLatin1(c.retyped));
      QTest::keyClick(prompt->EndDate, Qt::Key_Tab);
      prompt->OKCancelButtonsContainer1->OKButton()->click();
    });
    page()->ForecastButton->Push();
    EXPECT_EQ(said, QStringList{Strings::kTheDateDoesNotExist().arg(
                        typed, QString::fromLatin1(c.today))});
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(focusOnDate);
    QList<BalanceForecastWindow2*> added;
    for (auto* w : shown<BalanceForecastWindow2>())
      if (!before.contains(w)) added << w;
    ASSERT_EQ(added.size(), 1);
    BalanceForecastWindow2* forecast = added.first();
    EXPECT_EQ(forecast->mEndDate, QDate(2026, 2, 20));
    // So does the forecast window's Refresh.
    ASSERT_TRUE(TestSupport::activateWindow(forecast));
    prompts->asked.clear();
    forecast->EndDate->setFocus(Qt::TabFocusReason);
    forecast->EndDate->selectAll();
    QTest::keyClicks(forecast->EndDate, typed);
    QTest::keyClick(forecast->EndDate, Qt::Key_Tab);
    forecast->PushButton1->click();
    EXPECT_EQ(messages(), said);
    EXPECT_EQ(forecast->focusWidget(), forecast->EndDate);
    // A refused Refresh must leave the forecast as it was, at 20 February. Only the valid date
    // typed next moves it to 25 February.
    EXPECT_EQ(forecast->mEndDate, QDate(2026, 2, 20));
    QTest::keyClicks(forecast->EndDate, QString::fromLatin1(c.later));
    QTest::keyClick(forecast->EndDate, Qt::Key_Tab);
    forecast->PushButton1->click();
    EXPECT_EQ(forecast->mEndDate, QDate(2026, 2, 25));
    forecast->close();
  }
}

// ---- Portfolio, Find ----------------------------------------------------------------------------

TEST_F(RegisterButtonsTest, portfolioRefreshesOnlyAnInvestmentRegisterAfterTheManagerCloses) {
  struct Case {
    qint64 account;
    bool visible, refreshed;
  } cases[] = {{505, true, true}, {501, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account);
    showRegister(c.account);
    // Listed as the program lists its main windows, so the manager's notice reaches it.
    app().MainWindows.append(window.get());
    // Takes the window off the list at the end of each round, so it is not listed twice in the
    // next one and no pointer to it stays behind after the test.
    const auto unlist = qScopeGuard([&] { app().MainWindows.removeAll(window.get()); });
    EXPECT_EQ(page()->PortfolioButton->isVisible(), c.visible);
    addTransaction(800 + c.account, c.account, "2026-01-09", 1, 0);
    QStringList opened;
    UI::ScopedModalHandler handler([&](QWidget* w) { opened << w->objectName(); });
    // Called directly because the button is hidden on 501. The manager opens for both accounts,
    // and the cases differ only in whether the new row is listed afterwards.
    page()->PortfolioButton_Action();
    EXPECT_EQ(opened, QStringList{"InvestmentManagerWindow"});
    EXPECT_EQ(listed(QString::number(800 + c.account)), c.refreshed);
  }
}

TEST_F(RegisterButtonsTest, portfolioOpensTheManagerOnTheRegistersAccountWithItsHoldings) {
  db->SQLExecuteSafe(QStringLiteral("INSERT INTO Investments (ID, Name, Symbol, Price) VALUES "
                                    "(71, 'Acme', 'ACME', 12.5), (72, 'Bolt', 'BOLT', 2); "),
                     Data::CommitFlag::Yes);
  // 505 holds ten Acme; Bolt is held only in a closed account that the chooser leaves out.
  db->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Accounts (ID, Name, Type, Closed) VALUES (508, 'Old', 6, 1)"),
      Data::CommitFlag::Yes);
  db->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, InvestmentTransaction, "
                     "InvestmentID, InvestmentAction, InvestmentQuantity, Withdrawal) VALUES "
                     "(505, '2026-01-02', 1, 71, 0, 10, 100), (508, '2026-01-02', 1, 72, 0, 5, 8)"),
      Data::CommitFlag::Yes);
  showRegister(505);
  QStringList accounts, names;
  QString chosen;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* manager = qobject_cast<InvestmentManagerWindow*>(w);
    ASSERT_TRUE(manager);
    for (int r = 0; r < manager->AccountPopup->count(); ++r)
      accounts << manager->AccountPopup->itemText(r);
    chosen = manager->AccountPopup->currentText();
    for (int r = 0; r < manager->InvestmentList->RowCount(); ++r)
      names << manager->InvestmentList->Cell(r, 1) + "=" + manager->InvestmentList->Cell(r, 3);
    manager->close();
  });
  page()->PortfolioButton_Action();
  EXPECT_EQ(accounts, (QStringList{"<All>", "Brokerage"}));
  EXPECT_EQ(chosen, "Brokerage");
  EXPECT_EQ(names, (QStringList{"Acme=10.0000", "="}));
  EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();

  // From the closed account, which the chooser does not list: all accounts, never an empty list.
  showRegister(508);
  // The handler is still installed and appends, so both lists must be emptied before the second
  // press. chosen is simply overwritten.
  accounts.clear();
  names.clear();
  page()->PortfolioButton_Action();
  EXPECT_EQ(chosen, "<All>");
  // Bolt's five are held only in the closed account. They turn up here because the fallback to
  // <All> covers that account as well, although the chooser does not offer it.
  EXPECT_EQ(names, (QStringList{"Acme=10.0000", "Bolt=5.0000", "="}));
}

// A price day that is no date, typed as a person types it into the security editor opened from
// Portfolio and left with Tab, saves nothing: OK says the text is no date and keeps the focus
// on it, where the price was dated the day shown before; typed over, the price has that day.
TEST_F(RegisterButtonsTest, aPriceDayThatIsNoDateIsRefusedAndTheDayTypedOverIsSaved) {
  const QLocale before;
  const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
  QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
  db->SQLExecuteSafe(QStringLiteral("INSERT INTO Investments (ID, Name, Symbol, Price, PriceDate) "
                                    "VALUES (71, 'Acme', 'ACME', 12.5, '2026-01-02')"),
                     Data::CommitFlag::Yes);
  showRegister(505);
  QStringList said;
  bool edited = false, stayed = false, focusOnDate = false;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* manager = qobject_cast<InvestmentManagerWindow*>(w)) {
      // Acme has no transactions in this test and so is not a holding. The list is switched to
      // another view before its row is looked for.
      manager->ShowPopup->setCurrentIndex(1);
      for (int r = 0; r < manager->InvestmentList->RowCount(); ++r)
        if (manager->InvestmentList->Cell(r, 1) == QLatin1String("Acme"))
          manager->InvestmentList->ListIndex(r);
      // Opens the editor as a second modal window, so this same handler is entered again for it
      // while the click is still running. The manager is closed only after the editor has
      // finished.
      manager->EditButton->click();
      manager->close();
      return;
    }
    auto* editor = qobject_cast<InvestmentWindow*>(w);
    ASSERT_TRUE(editor) << w->metaObject()->className();
    edited = true;
    ASSERT_TRUE(TestSupport::activateWindow(editor));
    editor->PriceDate->setFocus(Qt::TabFocusReason);
    editor->PriceDate->selectAll();
    QTest::keyClicks(editor->PriceDate, QStringLiteral("31.02.2026"));
    QTest::keyClick(editor->PriceDate, Qt::Key_Tab);
    editor->OKButton->click();
    said = messages();
    stayed = editor->isVisible() && editor->ButtonResult != 0;
    focusOnDate = editor->focusWidget() == editor->PriceDate;
    QTest::keyClicks(editor->PriceDate, QStringLiteral("08.01.2026"));
    QTest::keyClick(editor->PriceDate, Qt::Key_Tab);
    editor->OKButton->click();
  });
  page()->PortfolioButton_Action();
  EXPECT_TRUE(edited);
  // The sample date in the message is the clock's day in German form, not the stored price date of
  // 2 January.
  EXPECT_EQ(said, QStringList{Strings::kTheDateDoesNotExist().arg(QStringLiteral("31.02.2026"),
                                                                  QStringLiteral("10.01.2026"))});
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(focusOnDate);
  // Read back from the file rather than from the window, which proves the save. SQLite's date()
  // cuts off any time of day, so only the day is compared.
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT date(PriceDate) FROM Investments WHERE ID = 71"))
                .toString(),
            QStringLiteral("2026-01-08"));
}

TEST_F(RegisterButtonsTest, theManagerOnTheGeneratedFileListsTheBrokeragesHoldingsLightAndDark) {
  Bench::DataGeneratorOptions options;
  options.transactions = 3000;
  options.years = 2;
  const Bench::GeneratedDataFile generated =
      Bench::generateDataFile(tempPath(QStringLiteral("Generated.cwd")), options);
  ASSERT_FALSE(generated.path.isEmpty());
  // Swaps the fixture's file for the generated one. MainDatabase must be changed too, and before
  // showRegister, so that the page reads the same file as the checks. The account IDs come from
  // the generator, since 501 to 507 belong to the file being replaced.
  db = std::make_shared<Data::CWDatabase>();
  db->setDatabaseFile(generated.path);
  ASSERT_TRUE(db->Connect());
  app().MainDatabase = db;
  showRegister(generated.brokerage);
  // The expected rows and total are worked out apart from the window, from the same file, so the
  // test does not rest on fixed figures of generated data.
  const Investments::Holdings expected =
      Investments::LoadHoldings(*db, generated.brokerage, Investments::HoldingsShown::InPortfolio);
  ASSERT_FALSE(expected.rows.isEmpty());
  int rows = 0;
  QString chosen, total;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* manager = qobject_cast<InvestmentManagerWindow*>(w);
    ASSERT_TRUE(manager);
    chosen = manager->AccountPopup->currentText();
    rows = manager->InvestmentList->RowCount();
    total = manager->InvestmentList->Cell(manager->TotalsRow(), 4);
    QDir().mkpath(QStringLiteral("/tmp/i32-shots"));
    QCoreApplication::processEvents();
    manager->grab().save(QStringLiteral("/tmp/i32-shots/portfolio-generated-light.png"));
    const QPalette light = QApplication::palette();
    QApplication::setPalette(PagesTest::DarkPalette(light));
    // Fills the list again so that its rows are built under the dark palette. The row count and
    // total were read before this, so the dark pass only produces a picture.
    manager->PopulateInvestmentList();
    QCoreApplication::processEvents();
    manager->grab().save(QStringLiteral("/tmp/i32-shots/portfolio-generated-dark.png"));
    QApplication::setPalette(light);
    manager->close();
  });
  page()->PortfolioButton_Action();
  EXPECT_EQ(chosen, db->GenerateAccountName(generated.brokerage, false));
  // One row more than the holdings, for the totals.
  EXPECT_EQ(rows, expected.rows.size() + 1);
  EXPECT_EQ(total, UI::FormatAmount(expected.totals->marketValue.AsCurr(), true, 4));
}

TEST_F(ForecastButtonTest, aYearOfTheGeneratedFilesChecking) {
  Bench::DataGeneratorOptions options;
  options.transactions = 3000;
  options.years = 2;
  options.richData = true;
  const Bench::GeneratedDataFile generated =
      Bench::generateDataFile(tempPath(QStringLiteral("Generated.cwd")), options);
  ASSERT_FALSE(generated.path.isEmpty());
  db = std::make_shared<Data::CWDatabase>();
  db->setDatabaseFile(generated.path);
  ASSERT_TRUE(db->Connect());
  app().MainDatabase = db;
  showRegister(generated.checking);
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* prompt = qobject_cast<BalanceForecastWindow*>(w);
    ASSERT_TRUE(prompt);
    // A full year from the default start, 1 January 2026 to 1 January 2027, to bring in many
    // reminder occurrences.
    prompt->EndDate->setDateValue(prompt->StartDate->DateValue().addYears(1));
    QDir().mkpath(QStringLiteral("/tmp/i45-shots"));
    prompt->grab().save(QStringLiteral("/tmp/i45-shots/forecast-prompt-light.png"));
    prompt->OKCancelButtonsContainer1->OKButton()->click();
  });
  page()->ForecastButton->Push();
  const auto opened = shown<BalanceForecastWindow2>();
  ASSERT_EQ(opened.size(), 1);
  BalanceForecastWindow2* f = opened[0];
  int reminders = 0;
  qint64 entries = 0;
  Platform::Currency counted, recorded;
  for (const auto& r : f->mRows) {
    reminders += r.kind == Forecast::RowKind::Reminder;
    // Sums every row, reminders included, while recorded below leaves the reminders out. The first
    // sum must lead to the last forecast balance, the second to the account's balance today.
    counted += r.effect();
    if (r.kind != Forecast::RowKind::Reminder) {
      recorded += r.effect();
      ++entries;
    }
  }
  EXPECT_GT(reminders, 12);
  // From the opening balance, the recorded entries as shown (each rounded to its cents) come to
  // the account's balance.
  const qint64 off =
      (f->mStart + recorded - db->GetAccountBalance(generated.checking, false)).count();
  // The allowance grows with the number of entries, 50 counts for each: with 100 entries the sum
  // may be off by 5000. A fixed limit would fail on rounding alone as the file grows.
  EXPECT_LE(std::abs(off), 50 * entries) << off;
  EXPECT_EQ(f->mBalances.back(), f->mStart + counted);
  EXPECT_EQ(f->ForecastList->RowCount(), int(f->mRows.size()));
  // The list has a row for every movement, but the chart must stay within 50 points even for a
  // year of them.
  EXPECT_LE(f->cForecast.pointCount(), 50);

  const QString dir = QStringLiteral("/tmp/i45-shots");
  QDir().mkpath(dir);
  QCoreApplication::processEvents();
  f->grab().save(dir + "/forecast-generated-light.png");
  f->trackLineLegend(450, 150);
  f->grab().save(dir + "/forecast-generated-hover-light.png");
  const QPalette light = QApplication::palette();
  QApplication::setPalette(PagesTest::DarkPalette(light));
  // Refresh rebuilds the forecast under the dark palette before the second picture is taken.
  f->PushButton1->Push();
  QCoreApplication::processEvents();
  f->trackLineLegend(300, 150);
  f->grab().save(dir + "/forecast-generated-dark.png");
  QApplication::setPalette(light);
}

TEST_F(RegisterButtonsTest, everyFindPressOpensOneMoreFindWindow) {
  showRegister(501);
  EXPECT_TRUE(window->btnFind->text().endsWith(QStringLiteral("...")));
  // No modal handler is needed: a find window does not hold up the press, so the second press can
  // follow while the first window is still open.
  window->btnFind->Push();
  window->btnFind->Push();
  EXPECT_EQ(shown<FindWindow>().size(), 2);
  EXPECT_TRUE(messages().isEmpty());
}

// ---- Import -------------------------------------------------------------------------------------

TEST_F(RegisterButtonsTest, theImportMenuOpensTheChosenImporterWithNoFile) {
  showRegister(501);
  EXPECT_TRUE(page()->ImportBtn->text().startsWith(QStringLiteral(" Import")));
  struct Case {
    // The tag that the popup answers with. No value stands for a menu closed without a choice, and
    // its empty window name means that nothing may open.
    std::optional<int> tag;
    const char* window;
  } cases[] = {{1, "ImportOFXWindow"},
               {0, "ImportQIFWindow"},
               {2, "ImportCSVWindow"},
               {3, "ImportDirectConnectCoinwickConnectWindow"},
               {std::nullopt, ""}};
  for (const Case& c : cases) {
    // Emptied for each round, so the size check below proves that one press shows exactly one
    // menu.
    menus.clear();
    popupAnswers = {c.tag};
    QStringList opened;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      opened << w->objectName();
      if (auto* file = dynamic_cast<ImportOFXWindow*>(w)) {
        EXPECT_TRUE(file->FilenameField->text().isEmpty());
      }
    });
    page()->ImportBtn->Push();
    ASSERT_EQ(menus.size(), 1);
    QStringList texts;
    QList<int> tags;
    for (const auto& item : menus[0].items) {
      texts << item.text;
      tags << item.tag;
    }
    EXPECT_EQ(texts, (QStringList{"OFX/QFX/QBO", "QIF/QMTF", "CSV", "Coinwick Connect"}));
    // The tags do not follow the order of the items: OFX comes first with tag 1 and QIF second
    // with tag 0. Choosing an importer by its position in the menu would open the wrong one.
    EXPECT_EQ(tags, (QList<int>{1, 0, 2, 3}));
    EXPECT_EQ(opened, *c.window ? QStringList{c.window} : QStringList{});
  }
}

TEST_F(RegisterButtonsTest, anImporterAlreadyOpenComesToTheFrontAndNothingIsRefreshed) {
  showRegister(501);
  auto* open = new ImportOFXWindow;
  // Opened beforehand without blocking, so the press below meets a window that is already up.
  UI::OpenWindow(open, false, false, nullptr);
  addTransaction(66, 501, "2026-01-09", 1, 0);
  popupAnswers = {1};
  QStringList opened;
  UI::ScopedModalHandler handler([&](QWidget* w) { opened << w->objectName(); });
  page()->ImportBtn->Push();
  EXPECT_TRUE(opened.isEmpty());
  // Compares pointers, so it proves that the same window is still the only one, not that a new one
  // of the same type took its place.
  EXPECT_EQ(shown<ImportOFXWindow>(), QList<ImportOFXWindow*>{open});
  EXPECT_FALSE(listed(QStringLiteral("66")));

  // Next without a file asks for one, and the window's result stays 1.
  open->OKCancelButtonsContainer1->OKButton()->click();
  EXPECT_EQ(messages(), QStringList{"Select file"});
  EXPECT_EQ(open->ButtonResult, 1);
}

// Run by hand (scripts/pictures, CW_SCREENSHOT_DIR set): the new windows.
CW_PICTURE(RegisterButtonsTest, pictures) {
  const QString dir = qEnvironmentVariable("CW_SCREENSHOT_DIR", QStringLiteral("/tmp"));
  showRegister(502);
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* prompt = qobject_cast<ReconcileWindow*>(w)) {
      QTest::keyClicks(prompt->BalanceField, QStringLiteral("1234.5"));
      // Called by hand because no Tab is sent here. It formats the typed amount before the picture
      // is taken.
      prompt->BalanceField_LostFocus();
      // The account ID in the name keeps the pictures of the three presses, for 502, 506 and 501,
      // from overwriting each other.
      prompt->grab().save(dir + "/reconcile-prompt-" + QString::number(window->CurrentAccountID()) +
                          ".png");
      prompt->OKCancelButtonsContainer1->OKButton()->click();
      return;
    }
    if (auto* prompt = qobject_cast<BalanceForecastWindow*>(w)) {
      prompt->grab().save(dir + "/forecast-prompt.png");
      prompt->OKCancelButtonsContainer1->OKButton()->click();
      return;
    }
    w->grab().save(dir + "/" + w->objectName() + QString::number(window->CurrentAccountID()) +
                   ".png");
  });
  page()->ReconcileButton->Push();
  showRegister(506);
  page()->ReconcileButton->Push();
  showRegister(501);
  addTransaction(20, 501, "2025-12-28", 5, 2, "reconciled");
  addTransaction(21, 501, "2026-01-08", 12.5, 0, "groceries");
  addTransaction(22, 501, "2026-01-18", 80, 0, "phone");
  // addTransaction does not tell the page, so the three new rows need this refresh to show.
  window->RefreshRegister();
  page()->ReconcileButton->Push();
  page()->ForecastButton->Push();
  for (auto* f : shown<BalanceForecastWindow2>()) f->grab().save(dir + "/forecast-window.png");
  page()->PortfolioButton_Action();
  window->btnFind->Push();
  for (auto* f : shown<FindWindow>()) f->grab().save(dir + "/find-window.png");
  for (const char* name : {"ImportOFXWindow", "ImportCSVWindow"}) {
    // The two new expressions have unrelated pointer types, so one is cast to the common base to
    // give the conditional a single type. The window has no other owner and is deleted at the end
    // of the round.
    ButtonResultWindow* w = QString::fromLatin1(name) == "ImportOFXWindow"
                                ? static_cast<ButtonResultWindow*>(new ImportOFXWindow)
                                : new ImportCSVWindow;
    w->show();
    w->grab().save(dir + "/" + name + ".png");
    delete w;
  }
  ImportQIFWindow qif;
  qif.show();
  qif.grab().save(dir + "/ImportQIFWindow.png");
  ImportDirectConnectCoinwickConnectWindow download;
  download.show();
  download.grab().save(dir + "/download-window.png");

  // The same windows in the dark appearance's palette.
  const QPalette light = QApplication::palette();
  QPalette dark(QColor(0x3A3A3A), QColor(0x1B1B1B));
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::ButtonText, Qt::white);
  dark.setColor(QPalette::Base, QColor(0x2A2A2A));
  QApplication::setPalette(dark);
  {
    // The inner block destroys both windows before the light palette comes back, so they are never
    // repainted in a mix of the two.
    ReconcileWindow prompt(502);
    prompt.lblNote->show();
    prompt.show();
    prompt.grab().save(dir + "/dark-reconcile-prompt.png");
    BalanceForecastWindow2 forecast(501, QDate(2026, 1, 1), QDate(2026, 3, 31));
    forecast.show();
    forecast.grab().save(dir + "/dark-forecast-window.png");
  }
  QApplication::setPalette(light);
}

}  // namespace
