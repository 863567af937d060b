// Recording as a person does it in the running program: the real application, two workspaces on
// one file, the register's New button and Return key opening the real transaction window or
// inline editor through the item opener, fields typed into and Record clicked. The new row
// shows in the register, an edit keeps its stored date, a transfer moves both accounts' sidebar
// balances in every workspace, Control on Record opens the next entry on the recorded date, and
// a paste after a merge names the item the merge kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <optional>

#include "../WindowLifeFixture.h"
#include "Waits.h"
#include "app/App.h"
#include "data/Balances.h"
#include "data/CWDatabase.h"
#include "data/preferences/WindowGeometry.h"
#include "entities/CategoryRecord.h"
#include "entities/CategoryWindow.h"
#include "entities/EntityWindows.h"
#include "entities/PayeeRecord.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/register/RegisterOpening.h"
#include "mainwindow/sidebar/SidebarTags.h"
#include "platform/services/Clock.h"
#include "transactions/FormPlace.h"
#include "transactions/ItemOpener.h"
#include "transactions/SplitsWindow.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionHosts.h"
#include "transactions/TransactionWindows.h"
#include "ui/ButtonResultWindow.h"
#include "ui/DateTexts.h"
#include "ui/FigureWidths.h"
#include "ui/ItemWindows.h"
#include "ui/Openers.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterColumnTable.h"

namespace {

class RecordingThroughTheEditorTest : public WindowLifeTest {
 protected:
  void SetUp() override {
    WindowLifeTest::SetUp();
    // The application's memory of the last entry starts empty, as at the program's start.
    app().LastAddedTransactionID = -1;
    app().LastEditedTransactionID = -1;
    app().LastTransactionDate = QDate();
    app().LastAccountID = 0;
    Platform::Clock::setNow(QDateTime(QDate(2026, 1, 10), QTime(9, 30)));
    saved = UI::windowOpeners();
    Transactions::InstallTransactionHosts();
    Transactions::InstallTransactionWindows();
    const QString path = tempPath(QStringLiteral("Recording.cwd"));
    auto db = Data::CWDatabase::CreateNewDatabase(path);
    ASSERT_TRUE(db);
    const QString base = QStringLiteral("(SELECT ID FROM Currencies WHERE BaseCurrency = 1)");
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
                       "(501, 'Checking', 0, %1, 1000), (502, 'Savings', 0, %1, 0)")
            .arg(base),
        Data::CommitFlag::Yes);
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (ID, Name, Type, Expense) VALUES "
                                      "(701, 'Food', 10, 1), (702, 'Groceries', 10, 1)"),
                       Data::CommitFlag::Yes);
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (ID, Name) VALUES (601, 'Grocer')"),
                       Data::CommitFlag::Yes);
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, PayeeID, "
                       "CategoryID, Withdrawal, Memo, Status, Status2) VALUES "
                       "(1, 501, '2025-12-01 00:00:00', 601, 701, 10, 'bread', 0, 0)"),
        Data::CommitFlag::Yes);
    db->Close();
    app().InitialFilename = path;
    first = startWindow();
    app().InitialFilename.clear();
    second = addWorkspace();
    ASSERT_NE(first, second);
    // Each workspace shows a register of its own: the refresh of the other is what is seen.
    second->SwitchPage(4, 502, -1, false);
    activate(first);
    first->SwitchPage(4, 501, -1, false);
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    UI::windowOpeners() = saved;
    Platform::Clock::reset();
    WindowLifeTest::TearDown();
  }

  UI::WindowOpeners saved;
  Data::CWDatabase& db() { return *app().MainDatabase; }
  QVariant value(const QString& sql, const QVariantList& params = {}) {
    Data::RecordSetPtr rs = db().SQLSelectSafe(sql, params);
    return rs->AfterLastRow() ? QVariant() : rs->IdxField(1).Value();
  }
  RegisterListBox* list(MainWindow* w) const { return w->registerPage()->RegisterList; }
  int rowOf(MainWindow* w, const QString& tag) const {
    for (int r = 0; r < list(w)->RowCount(); ++r)
      if (list(w)->RowTag(r).toString() == tag) return r;
    return -1;
  }
  static QString sidebarBalance(MainWindow* w, qint64 account) {
    for (int row = 0; row < w->ShortcutsList->RowCount(); ++row)
      if (w->SidebarRowTag(row) == SidebarTag::account(account))
        return w->ShortcutsList->Cell(row, 1);
    return QStringLiteral("<no row>");
  }

  // The editor of a shown host, once it has its first focus.
  static TransactionContainer* editorOf(QWidget* shown) {
    auto* e = shown ? shown->findChild<TransactionContainer*>() : nullptr;
    if (!e) return nullptr;
    if (shown->isWindow()) (void)TestSupport::activateWindow(shown);
    const bool focused = QTest::qWaitFor([e] { return !e->InitialFocusTimer->isActive(); }, 20000);
    return focused ? e : nullptr;
  }
  // Focuses the field as a click would, selects what it holds and types over it.
  static void typeInto(QWidget* field, const QString& text) {
    field->setFocus(Qt::MouseFocusReason);
    QWidget* target = QApplication::focusWidget();
    ASSERT_TRUE(target);
    if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->selectAll();
    if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit())
      combo->lineEdit()->selectAll();
    if (auto* date = qobject_cast<QAbstractSpinBox*>(target)) date->selectAll();
    QTest::keyClicks(target, text);
  }
  static QString dateText(TransactionContainer* e, const QDate& d) {
    return QLocale().toString(d, e->TransactionDate->displayFormat());
  }
  static void clickRecord(TransactionContainer* e, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::mouseClick(e->RecordButtonsContainer1->RecordButton(), Qt::LeftButton, m);
  }

  MainWindow* first = nullptr;
  MainWindow* second = nullptr;
};

TEST_F(RecordingThroughTheEditorTest, theTransferChoicesLeaveOutTheRegistersOwnAccount) {
  QStringList choices;
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      TransactionContainer* e = editorOf(shown);
      ASSERT_TRUE(e);
      for (int i = 0; i < e->CategoryCombo->count(); ++i) choices << e->CategoryCombo->itemText(i);
      e->RecordButtonsContainer1->CancelButton()->click();
    });
    first->registerPage()->NewTxButton->Push();
  }
  EXPECT_TRUE(choices.contains(QStringLiteral("Transfer:Savings"))) << choices.join(u'|').toStdString();
  EXPECT_FALSE(choices.contains(QStringLiteral("Transfer:Checking")));
}

TEST_F(RecordingThroughTheEditorTest, aTransferIsRecordedAndAStoredEntryEditedInBothHosts) {
  const struct {
    const char* name;
    bool form;
  } hosts[] = {{"form window", true}, {"inline editor", false}};
  double moved = 0;
  for (const auto& host : hosts) {
    SCOPED_TRACE(host.name);
    Preferences::UseTransactionForm = host.form;
    int opened = 0;
    bool formShown = false;
    {
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        ++opened;
        formShown = qobject_cast<TransactionWindow*>(shown) != nullptr;
        TransactionContainer* e = editorOf(shown);
        ASSERT_TRUE(e);
        typeInto(e->TransactionDate, dateText(e, QDate(2026, 1, 9)));
        typeInto(e->PayeeCombo, QStringLiteral("Grocer"));
        typeInto(e->CategoryCombo, QStringLiteral("Transfer:Savings"));
        typeInto(e->DebitField, QStringLiteral("125"));
        typeInto(e->MemoField, QStringLiteral("to savings"));
        clickRecord(e);
      });
      first->registerPage()->NewTxButton->Push();
    }
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(formShown, host.form);
    moved += 125;
    const qint64 id = app().LastAddedTransactionID;
    ASSERT_GT(id, 1);
    EXPECT_EQ(app().LastEditedTransactionID, -1);
    EXPECT_EQ(value("SELECT substr(TransactionDate, 1, 10) FROM Transactions WHERE ID = ?", {id})
                  .toString(),
              QStringLiteral("2026-01-09"));
    EXPECT_EQ(value("SELECT CategoryID FROM Transactions WHERE ID = ?", {id}).toLongLong(), 502);
    // The new row is in the register at once, selected.
    const int row = rowOf(first, QString::number(id));
    ASSERT_GE(row, 0);
    EXPECT_EQ(list(first)->ListIndex(), row);
    // Both accounts' balances, in both workspaces, without switching a page.
    const QString checking = QStringLiteral("$ %L1").arg(1000 - 10 - moved, 0, 'f', 2);
    const QString savings = QStringLiteral("$ %L1").arg(moved, 0, 'f', 2);
    for (MainWindow* w : {first, second}) {
      EXPECT_EQ(sidebarBalance(w, 501), checking);
      EXPECT_EQ(sidebarBalance(w, 502), savings);
    }
    // The second workspace shows Savings: the transfer's row is in it at once, and the first
    // keeps its own new row selected.
    int inSecond = 0;
    for (int r = 0; r < list(second)->RowCount(); ++r)
      inSecond += RegisterOpening::transactionIdOfTag(list(second)->RowTag(r).toString()) == id;
    EXPECT_EQ(inSecond, 1);
    EXPECT_EQ(list(first)->ListIndex(), rowOf(first, QString::number(id)));

    // The stored entry opens on its own date, and Save writes that date back.
    const int stored = rowOf(first, QStringLiteral("1"));
    ASSERT_GE(stored, 0);
    list(first)->ListIndex(stored);
    QDate shownDate;
    bool edited = false;
    {
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        TransactionContainer* e = editorOf(shown);
        ASSERT_TRUE(e);
        shownDate = e->TransactionDate->SafeDateValue().date();
        typeInto(e->MemoField, QStringLiteral("bread, %1").arg(host.name));
        clickRecord(e);
        edited = true;
      });
      list(first)->setFocus();
      QTest::keyClick(list(first), Qt::Key_Return);
      // The register opens the row once its deferred open has run.
      ASSERT_WAIT_TRUE(edited, 20000);
    }
    EXPECT_EQ(shownDate, QDate(2025, 12, 1));
    EXPECT_EQ(
        value("SELECT substr(TransactionDate, 1, 10) FROM Transactions WHERE ID = 1").toString(),
        QStringLiteral("2025-12-01"));
    EXPECT_EQ(value("SELECT Memo FROM Transactions WHERE ID = 1").toString(),
              QStringLiteral("bread, %1").arg(host.name));
    EXPECT_EQ(app().LastEditedTransactionID, 1);
    EXPECT_EQ(app().LastAddedTransactionID, id);
  }
}

// An entry saved from the form with a payee or a category the file does not know yet, or a
// transfer, takes its row summed onto the balances the windows kept: every running balance the
// registers show, the cleared balance and the sidebar's balances are what a workspace opened
// afresh reads, and the accounts' balances are a fresh reading's and the hand sums.
TEST_F(RecordingThroughTheEditorTest, aNewPayeeANewCategoryOrATransferLeavesEveryBalanceAsAFreshReadingHasIt) {
  Preferences::UseTransactionForm = true;
  Entities::InstallEntityWindows();
  const struct {
    const char* name;
    const char* payee;
    const char* category;
    QDate day;
    const char* debit;
    bool newCategory;
  } entries[] = {
      {"a new payee", "Baker", "Food", QDate(2025, 11, 20), "20", false},
      {"a new category", "Grocer", "Garden", QDate(2025, 12, 5), "15", true},
      {"a transfer", "Grocer", "Transfer:Savings", QDate(2025, 11, 25), "30", false},
  };
  const int balance = UI::RegisterColumns::fromPreferences().balance;
  // Each row's running balance by its tag.
  const auto balances = [&](MainWindow* w) {
    QMap<QString, QString> shown;
    for (int r = 0; r < list(w)->RowCount(); ++r)
      shown.insert(list(w)->RowTag(r).toString(), list(w)->Cell(r, balance));
    return shown;
  };
  double checking = 1000 - 10, savings = 0;
  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.name);
    bool categoryMade = false;
    {
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        if (auto* category = qobject_cast<Entities::CategoryWindow*>(shown)) {
          activate(category);
          category->NameField->setFocus();
          QTest::keyClick(category->NameField, Qt::Key_Return);
          categoryMade = true;
          return;
        }
        TransactionContainer* e = editorOf(shown);
        ASSERT_TRUE(e);
        typeInto(e->TransactionDate, dateText(e, entry.day));
        typeInto(e->PayeeCombo, QString::fromLatin1(entry.payee));
        typeInto(e->CategoryCombo, QString::fromLatin1(entry.category));
        typeInto(e->DebitField, QString::fromLatin1(entry.debit));
        if (entry.newCategory) prompts->answerYes();  // Category does not exist, add it now?
        clickRecord(e);
      });
      first->registerPage()->NewTxButton->Push();
    }
    EXPECT_EQ(categoryMade, entry.newCategory);
    const qint64 id = app().LastAddedTransactionID;
    ASSERT_GE(rowOf(first, QString::number(id)), 0);
    checking -= QString::fromLatin1(entry.debit).toDouble();
    if (QByteArray(entry.category).startsWith("Transfer"))
      savings += QString::fromLatin1(entry.debit).toDouble();

    // A workspace opened now reads every figure afresh.
    MainWindow* fresh = addWorkspace();
    for (const auto& [account, kept] : {std::pair{501, first}, std::pair{502, second}}) {
      SCOPED_TRACE(account);
      fresh->SwitchPage(4, account, -1, false);
      QCoreApplication::processEvents();
      EXPECT_EQ(balances(kept), balances(fresh));
      EXPECT_EQ(kept->registerPage()->ClearedBalance(), fresh->registerPage()->ClearedBalance());
      const Data::AccountTally read = Data::ReadAccountTally(db(), account, false);
      EXPECT_EQ(read.balance, Platform::Currency::fromDouble(account == 501 ? checking : savings));
      for (MainWindow* w : {first, second}) {
        EXPECT_EQ(w->mAccountBalanceDict.value(account).toLongLong(), read.balance.count());
        EXPECT_EQ(sidebarBalance(w, account), sidebarBalance(fresh, account));
      }
    }
    fresh->close();
    activate(first);
  }
  EXPECT_EQ(sidebarBalance(first, 501), QStringLiteral("$ 925.00"));
  EXPECT_EQ(sidebarBalance(first, 502), QStringLiteral("$ 30.00"));
}

TEST_F(RecordingThroughTheEditorTest, aSplitWithATransferLineIsRecordedFromTheRegister) {
  Preferences::UseTransactionForm = true;
  bool splitsTyped = false;
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      if (auto* s = qobject_cast<SplitsWindow*>(shown)) {
        // The split editor opened from the form: two lines, one a transfer, then OK.
        (void)TestSupport::activateWindow(s);
        const auto line = [](SplitsWindow& w, const QString& category, const QString& amount) {
          w.SCategoryCombo->setFocus();
          QTest::keyClicks(QApplication::focusWidget(), category);
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
          QTest::keyClicks(QApplication::focusWidget(), amount);
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
          w.SMemoField->setFocus();
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        line(*s, QStringLiteral("Food"), QStringLiteral("30"));
        line(*s, QStringLiteral("Transfer:Savings"), QStringLiteral("20"));
        splitsTyped = s->SplitList->RowCount() >= 2;
        s->OKCancelButtonsContainer1->OKButton()->click();
        return;
      }
      TransactionContainer* e = editorOf(shown);
      ASSERT_TRUE(e);
      typeInto(e->TransactionDate, dateText(e, QDate(2026, 1, 8)));
      typeInto(e->DebitField, QStringLiteral("50"));
      QTest::mouseClick(e->TSplitButton, Qt::LeftButton);
      EXPECT_EQ(e->CategoryCombo->Text(), QStringLiteral("Split"));
      clickRecord(e);
    });
    first->registerPage()->NewTxButton->Push();
  }
  ASSERT_TRUE(splitsTyped);
  const qint64 id = app().LastAddedTransactionID;
  ASSERT_GT(id, 1);
  EXPECT_EQ(value("SELECT COUNT(*) FROM Splits WHERE TransactionID = ?", {id}).toLongLong(), 2);
  EXPECT_GE(rowOf(first, QString::number(id)), 0);
  // The transfer line moves the savings balance in both workspaces.
  for (MainWindow* w : {first, second}) {
    EXPECT_EQ(sidebarBalance(w, 501), QStringLiteral("$ 940.00"));
    EXPECT_EQ(sidebarBalance(w, 502), QStringLiteral("$ 20.00"));
  }
}

TEST_F(RecordingThroughTheEditorTest, controlOnRecordOpensTheNextEntryOnTheRecordedDate) {
  Preferences::UseTransactionForm = true;
  QList<QDate> opensOn;
  QList<qint64> results;
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      TransactionContainer* e = editorOf(shown);
      ASSERT_TRUE(e);
      opensOn << e->TransactionDate->SafeDateValue().date();
      if (opensOn.size() == 1) {
        typeInto(e->TransactionDate, dateText(e, QDate(2026, 1, 4)));
        typeInto(e->CategoryCombo, QStringLiteral("Food"));
        typeInto(e->DebitField, QStringLiteral("3"));
        clickRecord(e, Qt::ControlModifier);
        results << qobject_cast<ButtonResultWindow*>(shown)->ButtonResult;
      }
      // The next blank entry is closed unrecorded.
    });
    first->registerPage()->NewTxButton->Push();
  }
  ASSERT_EQ(opensOn.size(), 2);
  EXPECT_EQ(opensOn[0], QDate(2026, 1, 10));
  EXPECT_EQ(opensOn[1], QDate(2026, 1, 4));
  EXPECT_EQ(results, (QList<qint64>{2}));
  EXPECT_EQ(value("SELECT COUNT(*) FROM Transactions").toLongLong(), 2);
}

// A trigger the file brings that calls the program's own sum runs nothing of the program's when
// the user records a row: the row is not stored, the failure is said in the program's words, and
// the program goes on.
TEST_F(RecordingThroughTheEditorTest, aTriggerOfTheFileCallingTheProgramsSumFailsTheRecordAndSaysSo) {
  db().SQLExecuteSafe(QStringLiteral("CREATE TRIGGER Crafted AFTER INSERT ON Transactions BEGIN "
                                     "SELECT cw_currency_sum(); END"),
                      Data::CommitFlag::Yes);
  Preferences::UseTransactionForm = true;
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      TransactionContainer* e = editorOf(shown);
      if (!e) return;
      typeInto(e->TransactionDate, dateText(e, QDate(2026, 1, 4)));
      typeInto(e->CategoryCombo, QStringLiteral("Food"));
      typeInto(e->DebitField, QStringLiteral("3"));
      clickRecord(e);
      if (shown->isVisible()) shown->close();
    });
    first->registerPage()->NewTxButton->Push();
  }
  EXPECT_EQ(value("SELECT COUNT(*) FROM Transactions").toLongLong(), 1);
  // Said in the program's words; SQLite's own text stays in the report the window offers.
  ASSERT_FALSE(prompts->errors().isEmpty());
  for (const auto& e : prompts->errors()) {
    EXPECT_EQ(e.text.toStdString(),
              "This data file uses something the program does not allow: a view or trigger of "
              "its own calls one of the program's functions. Nothing was changed.");
    EXPECT_TRUE(e.errorRequest.reportText.contains(QStringLiteral("Error inserting record:")))
        << e.errorRequest.reportText.toStdString();
    EXPECT_TRUE(e.errorRequest.reportText.contains(QStringLiteral("cw_currency_sum()")));
  }
  EXPECT_EQ(value("SELECT COUNT(*) FROM Accounts WHERE ID = 501").toLongLong(), 1);
}

// The date of the last entry is offered again in its own file only: a file opened after it
// starts its first entry on today.
TEST_F(RecordingThroughTheEditorTest, anotherFilesFirstEntryOpensOnTodayNotOnTheLastEntrysDate) {
  Preferences::UseTransactionForm = true;
  const QString otherPath = tempPath(QStringLiteral("Other.cwd"));
  {
    auto other = Data::CWDatabase::CreateNewDatabase(otherPath);
    ASSERT_TRUE(other);
    other->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
                       "(801, 'Checking 1234', 0, (SELECT ID FROM Currencies WHERE "
                       "BaseCurrency = 1), 1000)"),
        Data::CommitFlag::Yes);
    other->Close();
  }
  // Pushes New on the current main window's register and answers the date its entry opens on;
  // the entry is recorded on `recordOn` when that is a date, else closed unrecorded.
  const auto newEntryOpensOn = [&](const QDate& recordOn) {
    QDate opensOn;
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      TransactionContainer* e = editorOf(shown);
      ASSERT_TRUE(e);
      opensOn = e->TransactionDate->SafeDateValue().date();
      if (!recordOn.isValid()) return;
      typeInto(e->TransactionDate, dateText(e, recordOn));
      typeInto(e->CategoryCombo, QStringLiteral("Food"));
      typeInto(e->DebitField, QStringLiteral("4"));
      clickRecord(e);
    });
    auto* w = qobject_cast<MainWindow*>(app().MainWindowPointer.data());
    EXPECT_TRUE(w);
    if (w) w->registerPage()->NewTxButton->Push();
    return opensOn;
  };

  EXPECT_EQ(newEntryOpensOn(QDate(2025, 11, 15)), QDate(2026, 1, 10));
  EXPECT_EQ(newEntryOpensOn(QDate()), QDate(2025, 11, 15));

  UI::OpenChosenFile(otherPath, true, false);
  ASSERT_TRUE(app().MainDatabase);
  ASSERT_EQ(app().MainDatabase->DatabaseFile(), otherPath);
  auto* w = qobject_cast<MainWindow*>(app().MainWindowPointer.data());
  ASSERT_TRUE(w);
  w->SwitchPage(4, 801, -1, false);
  QCoreApplication::processEvents();
  EXPECT_EQ(newEntryOpensOn(QDate()), QDate(2026, 1, 10));
}

// The last entry of one file has the number the next file's first new row gets: a due reminder
// recorded there still says what its form entered.
TEST_F(RecordingThroughTheEditorTest, aReminderRecordedInAnotherFileSaysWhatItsFormEntered) {
  Preferences::UseTransactionForm = true;
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      TransactionContainer* e = editorOf(shown);
      ASSERT_TRUE(e);
      typeInto(e->CategoryCombo, QStringLiteral("Food"));
      typeInto(e->DebitField, QStringLiteral("4"));
      clickRecord(e);
    });
    first->registerPage()->NewTxButton->Push();
  }
  ASSERT_EQ(app().LastAddedTransactionID, 2);

  const QString otherPath = tempPath(QStringLiteral("Other.cwd"));
  {
    auto other = Data::CWDatabase::CreateNewDatabase(otherPath);
    ASSERT_TRUE(other);
    for (const char* sql :
         {"INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES (801, "
          "'Household', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1000)",
          "INSERT INTO Payees (ID, Name) VALUES (901, 'Landlord')",
          "INSERT INTO Transactions (ID, AccountID, TransactionDate, Withdrawal, Status, Status2) "
          "VALUES (1, 801, '2025-12-20 00:00:00', 30, 0, 0)",
          "INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, LoanReminder, "
          "AccountID, PayeeID, Withdrawal, Repeat, AutoRecord) VALUES ('Rent', '2026-01-05', 1, "
          "0, 801, 901, 875, '2,0,5', 0)"})
      other->SQLExecuteSafe(QString::fromLatin1(sql), Data::CommitFlag::Yes);
    other->Close();
  }
  UI::OpenChosenFile(otherPath, true, false);
  ASSERT_TRUE(app().MainDatabase);
  ASSERT_EQ(app().MainDatabase->DatabaseFile(), otherPath);
  auto* w = qobject_cast<MainWindow*>(app().MainWindowPointer.data());
  ASSERT_TRUE(w);
  w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
  QCoreApplication::processEvents();
  RemindersPage& page = *w->remindersPage();
  ASSERT_EQ(page.ReminderList->RowCount(), 1);
  page.ReminderList->ListIndex(0);
  const qsizetype said = prompts->messages().size();
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      TransactionContainer* e = editorOf(shown);
      ASSERT_TRUE(e);
      clickRecord(e);
    });
    page.btnRecordReminder->Push();
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts->messages().size() > said; }, 10000));
  }
  EXPECT_EQ(value("SELECT max(ID) FROM Transactions").toLongLong(), 2);
  EXPECT_EQ(app().LastAddedTransactionID, 2);
  const QString text = prompts->messages().last().text;
  EXPECT_TRUE(text.startsWith(QStringLiteral("Entered into Household: Landlord, ")) &&
              text.contains(QStringLiteral("875")))
      << text.toStdString();
}

TEST_F(RecordingThroughTheEditorTest, aPasteAfterAMergeNamesWhatTheMergeKept) {
  db().SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (ID, Name) VALUES (602, 'Grocer Ltd')"),
                      Data::CommitFlag::Yes);
  db().SQLExecuteSafe(QStringLiteral("INSERT INTO Tags (ID, Name) VALUES (801, 'Trip')"),
                      Data::CommitFlag::Yes);
  db().SQLExecuteSafe(
      QStringLiteral("INSERT INTO TransactionTags (TagID, TransactionID) VALUES (801, 1)"),
      Data::CommitFlag::Yes);
  const int stored = rowOf(first, QStringLiteral("1"));
  ASSERT_GE(stored, 0);
  list(first)->ListIndex(stored);
  ASSERT_TRUE(first->CopyTransactions());
  // Merged away and deleted while the copy waits on the clipboard.
  ASSERT_TRUE(Entities::MergeCategories(db(), {701, 702}, 702));
  Entities::MergePayees(db(), {601, 602}, 602);
  db().SQLExecuteSafe(QStringLiteral("DELETE FROM Tags WHERE ID = 801"), Data::CommitFlag::Yes);
  first->EditPasteMenuHandler();
  const qint64 pasted =
      value("SELECT MAX(ID) FROM Transactions WHERE AccountID = 501").toLongLong();
  ASSERT_GT(pasted, 1);
  EXPECT_EQ(value("SELECT CategoryID FROM Transactions WHERE ID = ?", {pasted}).toLongLong(), 702);
  EXPECT_EQ(value("SELECT PayeeID FROM Transactions WHERE ID = ?", {pasted}).toLongLong(), 602);
  EXPECT_EQ(
      value("SELECT COUNT(*) FROM TransactionTags WHERE TransactionID = ?", {pasted}).toLongLong(),
      0);
}

// The form's date erased from its end with Backspace through the separators, or selected whole
// with Ctrl+A over the main window's own Select All, then typed again: what is shown is what
// was typed, and the entry is recorded on it.
TEST_F(RecordingThroughTheEditorTest, theFormsDateIsErasedOrSelectedWholeAndTypedAgain) {
  Preferences::UseTransactionForm = true;
  struct Case {
    const char* locale;
    int backspaces;  // after End; none: Ctrl+A
    const char* typed;
    const char* shown;
    const char* stored;
  } cases[] = {
      {"en_GB", 12, "20/12/2025", "20/12/2025", "2025-12-20"},
      {"en_GB", 4, "2024", "09/01/2024", "2024-01-09"},
      {"en_GB", 0, "20/12/20255", "20/12/2025", "2025-12-20"},
      {"en_US", 12, "12/15/2025", "12/15/2025", "2025-12-15"},
      {"en_US", 0, "12/15/2025", "12/15/2025", "2025-12-15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    QString shown;
    {
      UI::ScopedModalHandler handler([&](QWidget* window) {
        TransactionContainer* e = editorOf(window);
        ASSERT_TRUE(e);
        CustomDateControl* date = e->TransactionDate;
        date->setDateValue(QDateTime(QDate(2026, 1, 9), QTime(0, 0)));
        date->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([date] { return date->hasFocus(); }, 20000));
        eraseThenType(date, c.backspaces, QString::fromLatin1(c.typed));
        shown = date->text();
        QTest::keyClick(date, Qt::Key_Tab);
        typeInto(e->CategoryCombo, QStringLiteral("Food"));
        typeInto(e->DebitField, QStringLiteral("5"));
        clickRecord(e);
      });
      first->registerPage()->NewTxButton->Push();
    }
    EXPECT_EQ(shown, QString::fromLatin1(c.shown));
    EXPECT_EQ(value("SELECT substr(TransactionDate, 1, 10) FROM Transactions WHERE ID = ?",
                    {app().LastAddedTransactionID})
                  .toString(),
              QString::fromLatin1(c.stored));
  }
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

}  // namespace

namespace {

// A new entry opened inline from the register's New button in the real window, in the ways dates
// read (with a month's name in the C locale, in figures elsewhere, where the field's calendar
// button and frame make it some 20 points wider than the column's widest date), at the screens
// a new user meets and each text size. Its date field holds its widest date whole in a column
// just wide enough for it, which takes that room from the other columns first: only where they
// are all at their floors (a figure's heading at its first letter, the memos the list cuts at
// their shortest) do the payees and categories give, never under their first letters, rather
// than the list pushing its balance and cleared mark out of view; it scrolls sideways only if it
// did. Cancelled, the columns are as they were.
TEST_F(RecordingThroughTheEditorTest, anInlineEntryTakesItsDateFieldsRoomFromWhatShowsNothing) {
  Preferences::UseTransactionForm = false;
  // A card's rows as the demo holds them: short payees that read whole, longer categories and
  // memos that do not.
  db().SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (ID, Name) VALUES (610, 'Northside "
                                     "Pharmacy'), (611, 'Riverside Grocery'), (612, 'City "
                                     "Bakery'), (613, 'Oak Street Power')"),
                      Data::CommitFlag::Yes);
  db().SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (ID, Name, Type, Expense) VALUES "
                                     "(710, 'Healthcare:Prescriptions', 10, 1), (711, "
                                     "'Bills:Electric', 10, 1)"),
                      Data::CommitFlag::Yes);
  for (int i = 0; i < 24; ++i)
    db().SQLExecuteSafe(
        QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, "
                       "CategoryID, Withdrawal, Memo, Status, Status2) VALUES (501, '%1', %2, "
                       "%3, %4, '%5', 0, 0)")
            .arg(QDate(2025, 12, 2).addDays(i).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"))
            .arg(610 + i % 4)
            .arg(i % 3 == 0 ? 710 : i % 3 == 1 ? 711 : 702)
            .arg(12.34 + 7 * i)
            .arg(i % 4 == 0 ? QStringLiteral("Refill for the month of December") : QString()),
        Data::CommitFlag::Yes);
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const QLocale before;
  const auto back = qScopeGuard([&] {
    Preferences::TextSize = 0;
    QLocale::setDefault(before);
  });
  const auto sum = [](const QList<int>& widths) {
    int total = 0;
    for (const int w : widths) total += w;
    return total;
  };
  // What a column gives down to before the list scrolls sideways: a figure's heading its first
  // letter and "…" (never under its cells), a memo's or tags' heading its first letters.
  const auto floorOf = [](const UI::ColumnRoom& r, int width) {
    switch (r.kind) {
      case UI::ColumnRoom::Whole:
        return r.shortHeading > 0 ? std::min(width, r.shortHeading) : width;
      case UI::ColumnRoom::Text:
        return std::min(width, std::max(r.narrowest > 0 ? r.narrowest : r.shortHeading, 1));
      case UI::ColumnRoom::Kept:
        break;
    }
    return width;
  };
  // What a memo or tags column the list cuts gives down to first: its shortest.
  const auto shortest = [](const UI::ColumnRoom& r) {
    return std::max({r.shortest, r.emptyShortest, r.shortHeading, r.narrowest});
  };
  const auto firstLetters = [](const UI::ColumnRoom& r) {
    return std::max(r.narrowest > 0 ? r.narrowest : r.shortHeading, 1);
  };
  for (const char* locale : {"C", "en_US", "en_GB", "de_DE", "fr_FR"}) {
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    for (const int textSize : {0, 1, 2}) {
      for (const QSize screen : {QSize(820, 600), QSize(1024, 700), QSize(1366, 768)}) {
        SCOPED_TRACE(testing::Message() << locale << ", " << screen.width() << "x"
                                        << screen.height() << ", text size " << textSize);
        Preferences::TextSize = textSize;
        // Away and back: the register's dates written again in the locale.
        first->SwitchPage(4, 502, -1, false);
        first->SwitchPage(4, 501, -1, false);
        first->resize(screen - QSize(0, 40));
        EXPECT_TRUE(UiTest::resizeSettled(first));
        QCoreApplication::processEvents();
        RegisterListBox* l = list(first);
        ASSERT_EQ(l->Cell(0, c.date), UI::SafeShortDate(QDate(2025, 12, 1)));
        QList<int> plain;
        for (int col = 0; col < l->ColumnCount(); ++col) plain.append(l->ColumnWidthActual(col));
        const QList<UI::ColumnRoom> rooms = UI::RoomsAsLastFitted(*l);
        ASSERT_EQ(rooms.size(), plain.size());
        const int viewport = l->viewport()->width();
        const bool scrolled = l->horizontalScrollBar()->maximum() > 0;
        // The room the entry may take beside the payees and categories: what the list leaves
        // unused and every other column's down to its floor.
        int spare = std::max(0, viewport - sum(plain));
        for (int col = 0; col < plain.size(); ++col)
          if (col != c.date && col != c.number && col != c.payee && col != c.category)
            spare += plain[col] - floorOf(rooms[col], plain[col]);
        bool shown = false;
        {
          UI::ScopedModalHandler handler([&](QWidget* host) {
            TransactionContainer* e = editorOf(host);
            ASSERT_TRUE(e);
            shown = true;
            CustomDateControl* date = e->TransactionDate;
            const int least = date->LeastWidth();
            EXPECT_GE(date->width(), least);
            // The column holds the field and no more than it.
            EXPECT_EQ(l->ColumnWidthActual(c.date), std::max(plain[c.date], least + 2));
            EXPECT_LE(date->width(), l->ColumnWidthActual(c.date) - 2);
            // Its widest day of the year reads whole in it, from its first figure.
            date->setDate(QDate(2026, 12, 28));
            auto* edit = date->findChild<QLineEdit*>();
            ASSERT_TRUE(edit);
            const QMargins margins = edit->textMargins();
            EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()) + 2 * 2 + 1,
                      edit->contentsRect().width() - margins.left() - margins.right())
                << edit->text().toStdString();
            QList<int> open;
            for (int col = 0; col < l->ColumnCount(); ++col) open.append(l->ColumnWidthActual(col));
            // What the date and # fields took.
            const int took = open[c.date] - plain[c.date] + open[c.number] - plain[c.number];
            if (!scrolled) {
              EXPECT_LE(sum(open), viewport);
              EXPECT_EQ(l->horizontalScrollBar()->maximum(), 0);
            }
            // The payees and categories give only where the list would else scroll sideways, and
            // after the memos it cuts have given down to their shortest.
            const bool textsGave =
                open[c.payee] < plain[c.payee] || open[c.category] < plain[c.category];
            if (textsGave) {
              EXPECT_LT(spare, took);
              for (const int text : {c.memo, c.tags})
                if (plain[text] < rooms[text].need)
                  EXPECT_LE(open[text], shortest(rooms[text])) << text;
            }
            for (const int text : {c.payee, c.category})
              EXPECT_GE(open[text], std::min(plain[text], firstLetters(rooms[text]))) << text;
            EXPECT_GE(e->PayeeCombo->width(), open[c.payee] - 2);
            EXPECT_GE(e->CategoryCombo->width(), open[c.category] - 2);
            e->RecordButtonsContainer1->CancelButton()->click();
          });
          first->registerPage()->NewTxButton->Push();
        }
        EXPECT_TRUE(shown);
        QCoreApplication::processEvents();
        for (int col = 0; col < l->ColumnCount(); ++col)
          EXPECT_EQ(l->ColumnWidthActual(col), plain[col]) << col;
      }
    }
  }
}

}  // namespace

namespace {

// The form closed where it was centred keeps no corner of its own, so the next one, of another
// height or over an owner moved since, is centred again; a form the user moved keeps that place.
TEST(FormKeepsPlace, onlyAPlaceOfTheUsersOrOneKeptBeforeIsKept) {
  const struct {
    const char* name;
    bool placeKept;
    std::optional<QPoint> openedAt;
    QPoint closedAt;
    bool keeps;
  } cases[] = {
      {"centred and closed there", false, QPoint(182, 109), QPoint(182, 109), false},
      {"moved by the user", false, QPoint(182, 109), QPoint(300, 80), true},
      {"opened at a kept place", true, std::nullopt, QPoint(40, 40), true},
      {"placed by nothing", false, std::nullopt, QPoint(40, 40), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Transactions::KeepsPlace(c.placeKept, c.openedAt, c.closedAt), c.keeps);
  }
}

}  // namespace

TEST_F(RecordingThroughTheEditorTest, aFormClosedWhereItWasCentredLeavesTheNextOneCentred) {
  Preferences::UseTransactionForm = true;
  Preferences::TransactionWindowLeft = Preferences::kUnsetGeometry;
  Preferences::TransactionWindowTop = Preferences::kUnsetGeometry;
  const auto open = [&](const std::function<void(TransactionWindow*)>& look) {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* form = qobject_cast<TransactionWindow*>(shown);
      ASSERT_TRUE(form);
      look(form);
      form->mTransactionContainer->RecordButtonsContainer1->CancelButton()->click();
    });
    first->registerPage()->NewTxButton->Push();
  };
  QPoint centred;
  open([&](TransactionWindow* form) { centred = form->pos(); });
  EXPECT_EQ(Preferences::TransactionWindowLeft, Preferences::kUnsetGeometry);
  // Moved by the user: that place is the next form's.
  open([&](TransactionWindow* form) {
    EXPECT_EQ(form->pos(), centred);
    form->move(centred + QPoint(37, -21));
  });
  EXPECT_EQ(Preferences::TransactionWindowLeft, centred.x() + 37);
  EXPECT_EQ(Preferences::TransactionWindowTop, centred.y() - 21);
  open([&](TransactionWindow* form) { EXPECT_EQ(form->pos(), centred + QPoint(37, -21)); });
  Preferences::TransactionWindowLeft = Preferences::kUnsetGeometry;
  Preferences::TransactionWindowTop = Preferences::kUnsetGeometry;
  // Opened with no register under it (a reminder recorded from its page): placed by its opener
  // over the window it came from, and closed there, it keeps nothing either.
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* form = qobject_cast<TransactionWindow*>(shown);
      ASSERT_TRUE(form);
      form->mTransactionContainer->RecordButtonsContainer1->CancelButton()->click();
    });
    UI::ItemWindowRequest request;
    request.kind = UI::ItemKind::Transaction;
    request.accountId = 501;
    request.forceForm = true;
    request.parentWindow = first;
    UI::OpenItemWindow(request);
  }
  EXPECT_EQ(Preferences::TransactionWindowLeft, Preferences::kUnsetGeometry);
}
