// An inline entry typed in the register and not recorded, then a click on a command beside it:
// the register's Edit menu, Reconcile, Import and Add buttons, another account in the sidebar.
// Each either works beside the entry, shows it, or asks the question about it first, in words
// that name the step (and speak of changes for an edit of a recorded row); after Record or
// Discard the step goes on, after Cancel nothing happens and the entry stays as typed. And with
// two workspaces, the quit from the other one asks over the window that holds the entry, and a
// Cancel leaves both windows and their numbers as they were.
#include <QApplication>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include "Waits.h"
#include "WindowLifeFixture.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/pages/MainWindowPage.h"
#include "mainwindow/pages/RegisterPage.h"
#include "platform/segmented/SegmentedButton.h"
#include "platform/shapes/Shapes.h"
#include "transactions/TransactionWindows.h"
#include "ui/DateTexts.h"
#include "ui/NamedQuestions.h"
#include "ui/PageCodes.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"

namespace {

// The first three values are button positions: they go to `answerButton` as they stand, so they
// must follow the order Record, Discard, Cancel in which the question offers its buttons.
// `kNotAsked` marks a case where no question may come, and is kept from `answerButton`.
enum Answer { kRecord = 0, kDiscard = 1, kCancel = 2, kNotAsked = -1 };

// Prompts that also note which window was active when each question was asked.
class NotingPrompts : public Platform::ScriptedPrompts {
 public:
  // The window is noted before the base class gives the scripted answer, since the answer lets the
  // step go on and may close or activate windows. One entry is added per message, so the list's
  // size is also the number of messages shown.
  int message(const Platform::MessageRequest& request) override {
    activeAtAsking.append(QApplication::activeWindow());
    return ScriptedPrompts::message(request);
  }
  // Guarded pointers, because a quit can destroy the noted window before the test looks at it; the
  // entry then reads as null instead of dangling.
  QList<QPointer<QWidget>> activeAtAsking;
};

class TypedEntryBesideCommandsTest : public ProgramWindowsTest {
 protected:
  // The inline entry needs the transaction form off, and `typeThen` recognises the entry by its
  // inline window class. The setting is held by pointer because it has to outlive this method and
  // end in `TearDown`, before the base class takes the program down.
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    noForm = std::make_unique<TestSupport::ScopedValue<bool>>(Preferences::UseTransactionForm,
                                                              false);
  }
  void TearDown() override {
    // The answer set by a test is a function that stays installed after the test ends, so it is
    // removed here and cannot reply to a menu of a later test.
    Pages::SetPopupAnswer(nullptr);
    noForm.reset();
    ProgramWindowsTest::TearDown();
  }
  // The program on a file with two bank accounts and one recorded payment, Checking's register
  // shown.
  QPointer<MainWindow> startOnChecking() {
    // The counter gives each start its own file, Home1.cwd, then Home2.cwd and so on, so rows
    // recorded in one case are not counted in the next.
    file = makeDataFile(QStringLiteral("Home%1.cwd").arg(++files));
    app().LastFile = file;
    MainWindow* w = startWindow();
    Data::CWDatabase& db = *app().MainDatabase;
    db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Type = 0 WHERE Name = 'Checking'"),
                      Data::CommitFlag::Yes);
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Savings', 0)"),
                      Data::CommitFlag::Yes);
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (Name) VALUES ('Baker')"),
                      Data::CommitFlag::Yes);
    // Baker must already be among the payees, as the inner SELECT looks up the ID. `typeThen`
    // finds this payment with a SELECT that has no WHERE, so it has to be the only transaction in
    // the file when an edit begins.
    db.SQLExecuteSafe(
        QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, "
                       "Withdrawal, Status, Status2) VALUES (?, '2026-03-02', (SELECT ID FROM "
                       "Payees WHERE Name = 'Baker'), 5, 0, 0)"),
        {accountId("Checking")}, Data::CommitFlag::Yes);
    // The rows above were written straight to the database, behind the window's back, so the
    // window is refreshed before it is sent to the register.
    w->RefreshWindowContents(true, true);
    w->SwitchPage(PageNavigation::kRegister, accountId("Checking"), -1, false);
    QCoreApplication::processEvents();
    return w;
  }
  // The name is pasted between quotes in the SQL, so it must not contain an apostrophe. A file
  // must be open, because `MainDatabase` is dereferenced unchecked.
  static qint64 accountId(const char* name) {
    return app()
        .MainDatabase->SelectValue(
            QStringLiteral("SELECT ID FROM Accounts WHERE Name = '%1'").arg(QLatin1String(name)))
        .toLongLong();
  }
  // Gives 0 both for a payee without transactions and for one that was never added, which is what
  // a discarded entry may leave. Like `accountId`, it can only be called while the file is open.
  static qint64 rowsOf(const char* payee) {
    return app()
        .MainDatabase
        ->SelectValue(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE PayeeID IN (SELECT "
                                     "ID FROM Payees WHERE Name = '%1')")
                          .arg(QLatin1String(payee)))
        .toLongLong();
  }
  // The questions asked about an entry being typed, whatever their step.
  QStringList entryQuestions() const {
    // Every step is taken in both wordings, for a new entry and for an edit, so a question that
    // names the wrong step is still found here and then fails the comparison of its text. Repeats
    // are kept in the result, so a size of 1 also shows that the user was not asked twice.
    QSet<QString> texts;
    for (UI::EntryStep step : UI::kEveryEntryStep)
      texts << UI::TypedEntryQuestion(step, false) << UI::TypedEntryQuestion(step, true);
    QStringList out;
    for (const auto& a : prompts->messages())
      if (texts.contains(a.text)) out << a.text;
    return out;
  }
  static void clickSidebarRow(MainWindow* w, const char* name) {
    CustomListBox& sidebar = *w->ShortcutsList;
    int row = -1;
    for (int r = 0; r < sidebar.RowCount(); ++r)
      if (sidebar.Cell(r, 0).trimmed() == QLatin1String(name)) row = r;
    // A failure here returns from this helper only; the calling test runs on without the click.
    ASSERT_GE(row, 0) << name;
    // A row scrolled out of sight has its rectangle outside the viewport, and the click would miss
    // it.
    sidebar.scrollTo(sidebar.model()->index(row, 0));
    QTest::mouseClick(sidebar.viewport(), Qt::LeftButton, {},
                      sidebar.visualRect(sidebar.model()->index(row, 0)).center());
  }
  // Chooses the item of that caption in the next menu that pops up, by the keys.
  static void chooseInNextMenu(const QString& caption) {
    // Call this before the click that opens the menu. The click may not return while the menu is
    // up, but the timer still ticks inside the menu's own event loop and can choose the item from
    // there.
    auto* look = new QTimer(qApp);
    QObject::connect(look, &QTimer::timeout, look, [look, caption] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      look->deleteLater();
      // `deleteLater` acts only once control is back in an event loop, so it is the stop that
      // prevents another tick while the chosen action runs, for instance with a question on
      // screen.
      look->stop();
      for (QAction* a : menu->actions()) {
        if (a->text() == caption) {
          menu->setActiveAction(a);
          QTest::keyClick(menu, Qt::Key_Return);
          return;
        }
      }
      // No item has the caption: the menu is closed so that the test can go on to its checks
      // instead of waiting in an open menu.
      menu->close();
    });
    look->start(10);
  }

  // What a step beside the typed entry led to.
  struct Run {
    QStringList windows;  // the windows that opened besides the entry, each closed at once
    // Taken as soon as the step returns, before the helper itself records an entry that was left
    // open.
    bool entryOpenAfterStep = false;
    // Stays empty when the step closed the entry.
    QString payeeAfterStep;
  };
  // Opens an entry (a new one, or the recorded payment's row for an edit), types a payee and
  // an amount, takes the step, and records the entry if the step left it open; then waits for
  // `done` (a step that goes on runs once the entry's opener has returned).
  Run typeThen(MainWindow* w, bool edit, const std::function<void()>& step,
               const std::function<bool(const Run&)>& done) {
    Run run;
    bool typed = false;
    // One handler serves all windows. The step runs inside the handler's first call, so a window
    // opened by the step enters this same function again while that call is still under way;
    // `typed` tells the two apart and must be set before the step is taken. A second inline entry
    // would therefore be listed among the windows too.
    UI::ScopedModalHandler handler([&](QWidget* win) {
      auto* host = qobject_cast<InlineTransactionWindow*>(win);
      if (!host || typed) {
        run.windows << QString::fromLatin1(win->metaObject()->className());
        return;
      }
      typed = true;
      TransactionContainer* e = host->mTransactionContainer;
      // The entry's own focus timer has to run out first, or it could move the focus in the middle
      // of the typing. A failed wait leaves the handler at once, with the step not taken.
      ASSERT_WAIT_TRUE(!e->InitialFocusTimer->isActive(), 5000);
      e->PayeeCombo->setFocus();
      // An edit opens with Baker already in the field; selecting it all makes the typed name
      // replace it.
      if (edit) QTest::keyClick(e->PayeeCombo, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(e->PayeeCombo, QStringLiteral("Corner Shop"));
      QTest::keyClick(e->PayeeCombo, Qt::Key_Tab);
      e->DebitField->setFocus();
      QTest::keyClick(e->DebitField, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(e->DebitField, QStringLiteral("12"));
      QTest::keyClick(e->DebitField, Qt::Key_Tab);
      // The step may destroy the entry, and `e` with it, so `e` is not touched again until this
      // pointer has shown that the entry still exists.
      const QPointer<InlineTransactionWindow> entry(host);
      step();
      run.entryOpenAfterStep = entry && entry->isVisible();
      if (run.entryOpenAfterStep) {
        run.payeeAfterStep = e->PayeeCombo->currentText();
        // Ends the entry in the cases where the step left it open, so nothing is still being typed
        // when the opener returns. After a Cancel this is the row that the quit test counts.
        e->RecordButtonsContainer1->RecordButton()->click();
      }
    });
    if (edit) {
      RegisterListBox* list = w->registerPage()->RegisterList;
      const QString baker =
          app().MainDatabase->SelectValue("SELECT ID FROM Transactions").toString();
      // The row is searched by its tag, which holds the transaction's ID, so the payment's
      // position in the list does not matter.
      int row = -1;
      for (int r = 0; r < list->RowCount(); ++r)
        if (list->RowTag(r).toString() == baker) row = r;
      EXPECT_GE(row, 0);
      list->ListIndex(row);
      w->OpenTransaction(baker, row, false, false, false, -1);
    } else {
      app()._FileNewTransaction_Action();
    }
    // Without this check a run in which no entry opened could pass, because `done` may be true at
    // once and the result would merely hold its defaults.
    EXPECT_TRUE(typed);
    // The handler is still in scope during this wait, so a window that opens only after the entry
    // has closed is added to `run.windows`, where `done` can see it.
    EXPECT_WAIT_TRUE(done(run), 5000);
    return run;
  }

  std::unique_ptr<TestSupport::ScopedValue<bool>> noForm;
  QString file;
  int files = 0;
};

// A new value needs a branch in the test's `step`, and a decision on its wording in `words`, on
// `opensWindow` and on `pageStep`, which tells what to wait for.
enum class Click {
  EditAccount,
  EditTransaction,
  Reconcile,
  ImportQif,
  OtherAccount,
  Add,
  Forecast,
  BudgetTab,
  Back
};

// Each case runs a fresh program on its own file, scripts at most one answer and takes the click
// while the entry is open. For "Reconcile over an edit, Cancel", Baker's payment is opened and
// retyped as Corner Shop, answer 2 is queued, and the check is for one question in the words for
// changes, no further window, and the entry still open with Corner Shop in it.
TEST_F(TypedEntryBesideCommandsTest, aClickBesideTheEntryWorksShowsItOrAsksInWordsThatNameTheStep) {
  struct Case {
    Click click;
    bool edit;
    Answer answer;
    const char* name;
  };
  const Case cases[] = {
      {Click::EditAccount, false, kDiscard, "Edit > Edit account, Discard"},
      {Click::EditAccount, false, kCancel, "Edit > Edit account, Cancel"},
      {Click::EditTransaction, false, kNotAsked, "Edit > Edit transaction shows the entry"},
      {Click::Reconcile, false, kRecord, "Reconcile, Record"},
      {Click::Reconcile, true, kCancel, "Reconcile over an edit, Cancel"},
      {Click::ImportQif, false, kDiscard, "Import > QIF, Discard"},
      {Click::ImportQif, false, kCancel, "Import > QIF, Cancel"},
      {Click::OtherAccount, false, kRecord, "sidebar Savings, Record"},
      {Click::OtherAccount, true, kDiscard, "sidebar Savings over an edit, Discard"},
      {Click::OtherAccount, false, kCancel, "sidebar Savings, Cancel"},
      {Click::Add, false, kNotAsked, "Add shows the entry"},
      {Click::Forecast, false, kNotAsked, "Forecast works beside the entry"},
      {Click::BudgetTab, false, kDiscard, "the Budget tab, Discard"},
      {Click::BudgetTab, true, kCancel, "the Budget tab over an edit, Cancel"},
      {Click::Back, false, kRecord, "the back button, Record"},
      {Click::Back, false, kCancel, "the back button, Cancel"},
  };
  // The wording is spelled out here and not taken from `UI::TypedEntryQuestion`, so that a wrong
  // text there is noticed. Only cases that expect a question call this.
  const auto words = [](Click click) {
    switch (click) {
      case Click::Reconcile:
        return QStringLiteral("the account is about to be reconciled");
      case Click::OtherAccount:
      case Click::BudgetTab:
      case Click::Back:
        return QStringLiteral("another page is about to be shown");
      default:
        return QStringLiteral("the register is about to be shown again");
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QPointer<MainWindow> w = startOnChecking();
    ASSERT_TRUE(w);
    RegisterPage* page = w->registerPage();
    const qint64 checking = accountId("Checking");
    const qint64 savings = accountId("Savings");
    // Drops whatever was asked during the start, so the first message left is the one this step
    // caused.
    prompts->asked.clear();
    // An answer queued for a case without a question would stay unused and fail the check on
    // pending answers.
    if (c.answer != kNotAsked) prompts->answerButton(c.answer);
    // Import's menu is answered through this hook, with the tag of the QIF item, whereas the Edit
    // menu is worked by keys in `chooseInNextMenu`. A menu without that item gets no choice.
    Pages::SetPopupAnswer([](QWidget*, const QList<Pages::PopupItem>& items) {
      for (const auto& item : items)
        if (item.text == QLatin1String("QIF/QMTF")) return std::optional(item.tag);
      return std::optional<int>();
    });
    const bool goesOn = c.answer == kRecord || c.answer == kDiscard;
    const bool opensWindow = c.click == Click::EditAccount || c.click == Click::Reconcile ||
                             c.click == Click::ImportQif || c.click == Click::Forecast;
    const auto step = [&] {
      switch (c.click) {
        case Click::EditAccount:
          chooseInNextMenu(UI::SmartTitleCase(Strings::kEditAccount()));
          QTest::mouseClick(page->EditTxButton, Qt::LeftButton);
          break;
        case Click::EditTransaction:
          chooseInNextMenu(UI::SmartTitleCase(Strings::kEditTransaction()));
          QTest::mouseClick(page->EditTxButton, Qt::LeftButton);
          break;
        case Click::Reconcile:
          QTest::mouseClick(page->ReconcileButton, Qt::LeftButton);
          break;
        case Click::ImportQif:
          QTest::mouseClick(page->ImportBtn, Qt::LeftButton);
          break;
        case Click::OtherAccount:
          clickSidebarRow(w, "Savings");
          break;
        case Click::Add:
          QTest::mouseClick(page->NewTxButton, Qt::LeftButton);
          break;
        case Click::Forecast:
          QTest::mouseClick(page->ForecastButton, Qt::LeftButton);
          break;
        case Click::BudgetTab:
          QTest::mouseClick(w->NavBudgetLabel, Qt::LeftButton);
          break;
        case Click::Back:
          // The back segment, at the button's left end.
          QTest::mouseClick(w->btnBackForward, Qt::LeftButton, {},
                            QPoint(4, w->btnBackForward->height() / 2));
          break;
      }
    };
    const bool pageStep = c.click == Click::BudgetTab || c.click == Click::Back;
    // After Record or Discard the step resumes only once the entry's opener has returned, so its
    // visible result is waited for: the Savings account, a page other than the register, or a
    // window. After Cancel, or with no question, there is nothing to wait for.
    const Run run = typeThen(w, c.edit, step, [&](const Run& sofar) {
      if (!goesOn) return true;
      if (c.click == Click::OtherAccount) return w->CurrentAccountID() == savings;
      if (pageStep) return w->CurrentPage != PageNavigation::kRegister;
      return !sofar.windows.isEmpty();
    });

    const QStringList asked = entryQuestions();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(prompts->unscriptedCount(), 0);
    if (c.answer == kNotAsked) {
      EXPECT_TRUE(asked.isEmpty()) << asked.value(0).toStdString();
      EXPECT_TRUE(run.entryOpenAfterStep);
      EXPECT_EQ(run.payeeAfterStep, QStringLiteral("Corner Shop"));
      // Checked in both directions: Forecast has to open a window, while Add and Edit transaction
      // must open none and so show the entry already there, not a second one.
      EXPECT_EQ(!run.windows.isEmpty(), c.click == Click::Forecast);
      EXPECT_EQ(w->CurrentAccountID(), checking);
    } else {
      ASSERT_EQ(asked.size(), 1);
      const QString expected =
          c.edit ? QStringLiteral("The changes you made to this transaction have not been "
                                  "recorded, and %1. Record them, or discard them?")
                       .arg(words(c.click))
                 : QStringLiteral("The entry you are typing has not been recorded, and %1. "
                                  "Record it, or discard what was typed?")
                       .arg(words(c.click));
      EXPECT_EQ(asked.first(), expected);
      // The order matters as well as the captions, since the scripted answers choose a button by
      // its position.
      EXPECT_EQ(prompts->messages().first().messageRequest.buttons,
                (QStringList{Strings::kRecord(), Strings::kDiscard(), Strings::kCancel()}));
      if (goesOn) {
        EXPECT_FALSE(run.entryOpenAfterStep);
        EXPECT_EQ(!run.windows.isEmpty(), opensWindow);
        if (c.click == Click::BudgetTab)
          EXPECT_EQ(w->CurrentPage, PageNavigation::kBudget);
        else if (c.click == Click::Back)
          EXPECT_NE(w->CurrentPage, PageNavigation::kRegister);
        else
          EXPECT_EQ(w->CurrentAccountID(), c.click == Click::OtherAccount ? savings : checking);
        EXPECT_EQ(rowsOf("Corner Shop"), c.answer == kRecord ? 1 : 0);
        // A discarded edit leaves the payment as it was.
        if (c.edit) {
          EXPECT_EQ(rowsOf("Baker"), 1);
        }
      } else {
        // Nothing began, and the entry kept what was typed.
        EXPECT_TRUE(run.windows.isEmpty()) << run.windows.join(u' ').toStdString();
        EXPECT_TRUE(run.entryOpenAfterStep);
        EXPECT_EQ(run.payeeAfterStep, QStringLiteral("Corner Shop"));
        EXPECT_EQ(w->CurrentAccountID(), checking);
        EXPECT_EQ(w->CurrentPage, PageNavigation::kRegister);
      }
    }
    closeProgram();
  }
}

// The entry is typed in the first workspace while the quit comes from the second, so the window
// active at the question shows whether the program brought the entry's own window forward. Cancel
// runs first, then Discard on a newly started program.
TEST_F(TypedEntryBesideCommandsTest, theQuitFromTheOtherWorkspaceAsksOverTheEntrysWindow) {
  // The old prompts are destroyed before the new ones are built; assigning over them would do it
  // the other way round.
  prompts.reset();
  auto noting = std::make_unique<NotingPrompts>();
  // Keeps access to the noted windows after ownership has passed to `prompts`. It stays valid
  // because `prompts` is not replaced again in this test.
  NotingPrompts* asking = noting.get();
  prompts = std::move(noting);
  for (const Answer answer : {kCancel, kDiscard}) {
    SCOPED_TRACE(answer == kCancel ? "Cancel" : "Discard");
    QPointer<MainWindow> first = startOnChecking();
    QPointer<MainWindow> second = addWorkspace();
    ASSERT_TRUE(first && second);
    // Both titles are kept from before the quit, to show after Cancel that neither workspace was
    // renumbered.
    const QString firstTitle = first->windowTitle();
    const QString secondTitle = second->windowTitle();
    EXPECT_TRUE(firstTitle.endsWith(QLatin1String("Workspace 1"))) << firstTitle.toStdString();
    EXPECT_TRUE(secondTitle.endsWith(QLatin1String("Workspace 2"))) << secondTitle.toStdString();
    prompts->asked.clear();
    // Both runs share one prompts object, so the windows noted in the Cancel run have to go before
    // the Discard run.
    asking->activeAtAsking.clear();
    prompts->answerButton(answer);
    // `typeThen` starts a new entry through the application, without naming a window, so the first
    // workspace must be the active one for the entry to open there.
    activate(first);
    const Run run = typeThen(
        first, false,
        [&] {
          // The user goes to the other workspace and quits from there.
          activate(second);
          app().Quit();
        },
        [](const Run&) { return true; });

    ASSERT_EQ(entryQuestions().size(), 1);
    EXPECT_EQ(entryQuestions().first(),
              QStringLiteral("The entry you are typing has not been recorded, and Coinwick 2025 "
                             "is about to quit. Record it, or discard what was typed?"));
    ASSERT_EQ(asking->activeAtAsking.size(), 1);
    EXPECT_EQ(asking->activeAtAsking.first().data(), first.data());
    if (answer == kCancel) {
      EXPECT_TRUE(run.entryOpenAfterStep);
      EXPECT_TRUE(desktop->quits.isEmpty());
      ASSERT_TRUE(first && second);
      EXPECT_TRUE(first->isVisible() && second->isVisible());
      EXPECT_EQ(app().MainWindows.size(), 2);
      // The order is checked as well as the count, so a window removed and added again at the end
      // would be noticed.
      EXPECT_EQ(app().MainWindows.value(0).data(), first.data());
      EXPECT_EQ(app().MainWindows.value(1).data(), second.data());
      EXPECT_EQ(first->windowTitle(), firstTitle);
      EXPECT_EQ(second->windowTitle(), secondTitle);
      EXPECT_FALSE(first->mDontQuit || second->mDontQuit);
      EXPECT_EQ(rowsOf("Corner Shop"), 1);  // recorded by the user afterwards
    } else {
      EXPECT_FALSE(run.entryOpenAfterStep);
      EXPECT_FALSE(desktop->quits.isEmpty());
      // With the file closed, `rowsOf` cannot be called in this branch.
      EXPECT_FALSE(app().MainDatabase);
    }
    closeProgram();
  }
}

}  // namespace
