// What a user meets in the forecast, the entry form's tags, the new-file wizard's steps and the
// welcome window, under a real window manager with the real keyboard: the forecast's chart
// shows the asked-for period and its balance reads whole at the window's first size, Return
// in the tags field saves (a suggestion shown is taken first), a bill with no day ticked is
// recorded on its date's day and listed by the wizard, and the welcome window's file choosers
// belong to it.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <climits>

#include "StackingFixture.h"
#include "entities/reminders/ReminderWindow.h"
#include "forecast/BalanceForecastWindow.h"
#include "forecast/BalanceForecastWindow2.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/pages/RegisterPage.h"
#include "platform/animation/AnimationKit.h"
#include "setup/WelcomeWindow.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionWindows.h"
#include "ui/AmountFormat.h"
#include "ui/FigureWidths.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"
#include "ui/register/RegisterFill.h"

namespace {

class FiguresKeysWordsTest : public StackingTest {
 protected:
  static void press(const char* key) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("key"), QString::fromLatin1(key)}),
              0);
  }
  static void typeKeys(const QString& text) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), text}), 0);
  }
  qint64 checking() const {
    return app()
        .MainDatabase
        ->SelectValue(QStringLiteral("SELECT ID FROM Accounts WHERE Name = 'Checking'"))
        .toLongLong();
  }
  void exec(const QString& sql) { app().MainDatabase->SQLExecuteSafe(sql, Data::CommitFlag::Yes); }
};

// Three years of history and a monthly rent: Forecast from the register, up to the end of
// January next year. The chart runs from the first of this month (20 March 2025) to that end
// date, its labels name the years, and every column up to the balance and the tick is inside
// the list at the window's first size, which shows ten of its rows where the screen and the main
// window have room.
TEST_F(FiguresKeysWordsTest, theForecastShowsItsPeriodAndItsBalanceWhole) {
  const qint64 account = checking();
  for (int i = 0; i < 36; ++i)
    exec(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Deposit, Memo, "
                        "Status, Status2) VALUES (%1, '%2', 10, 'a memo of the kind a bank "
                        "writes, long and hard to read', 2, 0)")
             .arg(account)
             .arg(QDate(2022, 3, 5).addMonths(i).toString(Qt::ISODate)));
  exec(
      QStringLiteral("INSERT INTO Payees (Name) VALUES ('The landlord of the flat on the "
                     "corner of the square')"));
  exec(QStringLiteral("INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, "
                      "AccountID, PayeeID, Withdrawal, Memo, Repeat) VALUES ('Rent', "
                      "'2025-03-25', 1, %1, (SELECT MAX(ID) FROM Payees), 100, 'the monthly "
                      "rent, paid on the 25th', '2,0,25')")
           .arg(account));
  main->SwitchPage(PageNavigation::kRegister, account, -1, false);
  activate(main);
  bool prompted = false;
  {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* prompt = qobject_cast<BalanceForecastWindow*>(w);
      if (!prompt) return;
      prompted = true;
      prompt->EndDate->setDateValue(QDateTime(QDate(2026, 1, 31), QTime(0, 0)));
      prompt->OKCancelButtonsContainer1->OKButton()->click();
    });
    main->registerPage()->ForecastButton->Push();
  }
  ASSERT_TRUE(prompted);
  const QList<BalanceForecastWindow2*> windows =
      BalanceForecastWindow2::WindowsOf(app().MainDatabase.get());
  ASSERT_EQ(windows.size(), 1);
  BalanceForecastWindow2* w = windows.first();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w, 20000));
  WindowStack::settle();
  EXPECT_EQ(w->mStartDate, QDate(2025, 3, 1));
  const Charts::LineChart& chart = w->cForecast;
  ASSERT_GT(chart.pointCount(), 1);
  const int middle = chart.plotArea().center().y();
  QStringList first, last;
  chart.trackLine(chart.xCoor(0), middle, &first);
  chart.trackLine(chart.xCoor(chart.pointCount() - 1), middle, &last);
  ASSERT_GE(first.size(), 2);
  ASSERT_GE(last.size(), 2);
  // 36 deposits of 10 before the period; ten rents of 100 from 25 March to 25 December, and
  // one on 25 January.
  EXPECT_EQ(first[0], "Mar 01, 2025");
  EXPECT_EQ(first[1], UI::FormatAmount(Platform::Currency::fromDouble(360), false, -1));
  EXPECT_EQ(last[0], "Jan 31, 2026");
  EXPECT_EQ(last[1], UI::FormatAmount(Platform::Currency::fromDouble(360 - 1100), false, -1));

  RegisterListBox* list = w->ForecastList;
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->viewport()->width() > 0; }, 20000));
  for (const int column : {c.balance, BalanceForecastWindow2::kIncludeColumn}) {
    const int end =
        list->header()->sectionViewportPosition(column) + list->header()->sectionSize(column);
    EXPECT_LE(end, list->viewport()->width())
        << column << " at " << w->width() << "x" << w->height();
  }
  EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
  // Ten rows of the list where the screen has the room for them, else the window as tall as
  // the screen lets it be (its frame counted), and no taller than a main window not maximized.
  const int rowsShown = list->viewport()->height() / list->RowHeight();
  const int frameHigh = w->frameGeometry().height() - w->height();
  int room = w->screen()->availableGeometry().height() - frameHigh;
  if (!main->isMaximized())
    room = std::min(room, main->frameGeometry().height() - frameHigh);
  const int needed = w->height() - list->viewport()->height() + 10 * list->RowHeight();
  if (needed <= room) {
    EXPECT_GE(rowsShown, 10) << w->height() << " of " << room;
  } else {
    EXPECT_GE(w->height(), room - 40) << rowsShown << " rows";
  }
  // As wide as its rows need where the screen and its owner have the room: the landlord's name
  // and the bank's memos whole beside the figures; else as wide as the screen lets it be, and
  // no wider than the main window where that is not maximized.
  bool textsWhole = true;
  for (const int column : {c.payee, c.memo})
    textsWhole = textsWhole && list->header()->sectionSize(column) >=
                                   UI::MeasuredNeed(*list, column).value_or(INT_MAX);
  const int border = w->frameGeometry().width() - w->width();
  int roomWide = w->screen()->availableGeometry().width() - border;
  if (!main->isMaximized()) {
    roomWide = std::min(roomWide, main->frameGeometry().width() - border);
    EXPECT_LE(WindowStack::nativeFrame(w).width(), WindowStack::nativeFrame(main).width());
  }
  // The frame is guessed before the window manager has framed the window: a few points off.
  if (!textsWhole) {
    EXPECT_GE(w->width(), roomWide - 40 - 8) << "the payees are cut";
  }
  shoot(w, QStringLiteral("forecast"));
  w->close();
}

// Add Transaction from the register's New button with the keyboard: the amount, then a new tag
// typed in the tags field and Return there, which saves the entry with the tag.
TEST_F(FiguresKeysWordsTest, returnInTheTagsFieldSavesTheEntry) {
  Preferences::UseTransactionForm = true;
  showCheckingWithOneRow();
  activate(main);
  const qint64 before = rows();
  bool typed = false;
  {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* form = qobject_cast<TransactionWindow*>(w);
      if (!form) return;
      ASSERT_TRUE(TestSupport::activateWindow(form));
      TransactionContainer* e = form->mTransactionContainer;
      // The form puts the keys in its first field a moment after it opens.
      ASSERT_TRUE(QTest::qWaitFor([&] { return !e->InitialFocusTimer->isActive(); }, 20000));
      e->DebitField->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(QTest::qWaitFor([&] { return e->DebitField->hasFocus(); }, 20000));
      typeKeys(QStringLiteral("23.40"));
      ASSERT_TRUE(QTest::qWaitFor([&] { return e->DebitField->text().contains("23"); }, 20000));
      TokenField* tags = e->TagFieldContainer1->TagField();
      tags->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(QTest::qWaitFor([&] { return tags->hasFocus(); }, 20000));
      typeKeys(QStringLiteral("holiday"));
      ASSERT_TRUE(QTest::qWaitFor([&] { return tags->GetRawText().contains("holiday"); }, 20000));
      shoot(form, QStringLiteral("tag typed"));
      typed = true;
      press("Return");
      EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, 20000));
    });
    main->registerPage()->NewTxButton->Push();
  }
  ASSERT_TRUE(typed);
  ASSERT_EQ(rows(), before + 1);
  EXPECT_EQ(app()
                .MainDatabase
                ->SelectValue(
                    QStringLiteral("SELECT Tags.Name FROM TransactionTags JOIN Tags ON Tags.ID "
                                   "= TransactionTags.TagID WHERE TransactionTags.TransactionID "
                                   "= (SELECT MAX(ID) FROM Transactions)"))
                .toString(),
            QStringLiteral("holiday"));
  Preferences::UseTransactionForm = false;
}

// "hol" typed in the tags field of a file with a tag "holiday": the suggestion opens, the first
// Return takes it and the form stays; the second Return saves the entry with the tag.
TEST_F(FiguresKeysWordsTest, returnWithTheSuggestionOpenTakesItAndTheNextSaves) {
  Preferences::UseTransactionForm = true;
  exec(QStringLiteral("INSERT INTO Tags (Name) VALUES ('holiday')"));
  showCheckingWithOneRow();
  activate(main);
  const qint64 before = rows();
  bool stayedAfterFirst = false, savedAfterSecond = false;
  {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* form = qobject_cast<TransactionWindow*>(w);
      if (!form) return;
      ASSERT_TRUE(TestSupport::activateWindow(form));
      TransactionContainer* e = form->mTransactionContainer;
      ASSERT_TRUE(QTest::qWaitFor([&] { return !e->InitialFocusTimer->isActive(); }, 20000));
      e->DebitField->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(QTest::qWaitFor([&] { return e->DebitField->hasFocus(); }, 20000));
      typeKeys(QStringLiteral("23.40"));
      ASSERT_TRUE(QTest::qWaitFor([&] { return e->DebitField->text().contains("23"); }, 20000));
      TokenField* tags = e->TagFieldContainer1->TagField();
      tags->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(QTest::qWaitFor([&] { return tags->hasFocus(); }, 20000));
      typeKeys(QStringLiteral("hol"));
      ASSERT_TRUE(QTest::qWaitFor([&] { return tags->AutoCompleteShown(); }, 20000));
      shoot(form, QStringLiteral("tag suggested"));
      press("Return");
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return !tags->AutoCompleteShown() && tags->SelectedTokens().size() == 1; }, 20000));
      WindowStack::settle();
      QCoreApplication::processEvents();
      stayedAfterFirst = form->isVisible() && rows() == before && tags->hasFocus();
      EXPECT_EQ(tags->SelectedTokens().first()->myText, "holiday");
      press("Return");
      savedAfterSecond = QTest::qWaitFor([&] { return !form->isVisible(); }, 20000);
    });
    main->registerPage()->NewTxButton->Push();
  }
  EXPECT_TRUE(stayedAfterFirst);
  EXPECT_TRUE(savedAfterSecond);
  ASSERT_EQ(rows(), before + 1);
  EXPECT_EQ(app()
                .MainDatabase
                ->SelectValue(
                    QStringLiteral("SELECT group_concat(Tags.Name) FROM TransactionTags JOIN Tags "
                                   "ON Tags.ID = TransactionTags.TagID WHERE "
                                   "TransactionTags.TransactionID = (SELECT MAX(ID) FROM "
                                   "Transactions)"))
                .toString(),
            QStringLiteral("holiday"));
  Preferences::UseTransactionForm = false;
}

// File > New File: on the bills step a bill with a Next date and no day ticked is recorded on
// that day, with no "cannot be blank", and the step lists it, as the accounts step lists its
// accounts.
TEST_F(FiguresKeysWordsTest, theWizardRecordsABillWithNoDayTickedAndListsIt) {
  Platform::AnimationKit::SetInstant(true);
  bool finished = false;
  QString listed, asked, repeat;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* reminder = qobject_cast<ReminderWindow*>(w)) {
      ASSERT_TRUE(TestSupport::activateWindow(reminder));
      const auto typeInto = [](QLineEdit* field, const QString& text) {
        field->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 20000));
        typeKeys(text);
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->text().contains(text); }, 20000));
      };
      typeInto(reminder->DescriptionField, QStringLiteral("Water"));
      typeInto(reminder->DebitField, QStringLiteral("42"));
      reminder->NextDateField->setDateValue(QDateTime(QDate(2025, 4, 12), QTime()));
      shoot(reminder, QStringLiteral("bill without a day"));
      reminder->RecordButtonsContainer1->RecordButton()->click();
      if (reminder->isVisible()) {
        asked = QStringLiteral("the editor stayed open");
        reminder->close();
      }
      return;
    }
    auto* setup = dynamic_cast<WelcomeWindow*>(w);
    if (!setup) return;
    setup->FilenameField->setText(QStringLiteral("Wizard bills"));
    setup->NextButton->Push();
    setup->NextButton->Push();
    app().MainDatabase->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Checking', 0)"),
        Data::CommitFlag::Yes);
    setup->NextButton->Push();
    ASSERT_EQ(setup->mPage, 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return setup->AddReminderButton->isVisible(); }, 20000));
    setup->AddReminderButton->Push();
    listed = setup->AddedRemindersText->text();
    repeat = app()
                 .MainDatabase
                 ->SelectValue(
                     QStringLiteral("SELECT Repeat FROM Reminders WHERE Description = 'Water'"))
                 .toString();
    shoot(setup, QStringLiteral("bills listed"));
    finished = true;
    // Cancelled over the open file, as the user leaves it; the main window back first, so the
    // close quits nothing.
    main->show();
    prompts->answerYes();
    setup->CancelButton->Push();
  });
  prompts->answerYes();
  (void)app()._FileNewFile_Action();
  Platform::AnimationKit::SetInstant(false);
  ASSERT_TRUE(finished);
  EXPECT_EQ(asked, QString());
  // File > New File's question and the cancel's, no word from the editor.
  QStringList said;
  for (const auto& m : prompts->messages()) said << m.text;
  EXPECT_EQ(said,
            (QStringList{"Are you sure you want to proceed?", "Are you sure you want to cancel?"}));
  EXPECT_EQ(listed, QStringLiteral("Reminders added: Water"));
  EXPECT_EQ(repeat, QStringLiteral("2,0,12"));
}

// The welcome window of a start without a file (a first start, and a later one whose last file
// is gone): Open existing file and Restore backup file show their chooser as a window of the
// welcome window, which the window manager keeps in front of it.
class WelcomeChoosersTest : public ProgramWindowsTest {};

TEST_F(WelcomeChoosersTest, theChoosersBelongToTheWelcomeWindow) {
  ASSERT_TRUE(WindowStack::waitForWindowManager());
  const struct {
    const char* start;
    QString lastFile;
    bool restore;
  } cases[] = {{"first start, Open", {}, false},
               {"first start, Restore", {}, true},
               {"later start, Open", tempPath(QStringLiteral("Gone.cwd")), false},
               {"later start, Restore", tempPath(QStringLiteral("Gone.cwd")), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    app().LastFile = c.lastFile;
    auto* window = new MainWindow();
    window->mDontQuit = true;
    app().MainWindowPointer = window;
    app().MainWindows.append(window);
    window->InitiateWindow();
    WelcomeWindow* welcome = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<WelcomeWindow*>(w); found && found->isVisible())
              welcome = found;
          return welcome != nullptr;
        },
        20000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(welcome, 20000));
    ASSERT_TRUE(TestSupport::activateWindow(welcome));
    bool checked = false;
    {
      UI::ScopedModalHandler handler([&](QWidget* w) {
        if (qobject_cast<WelcomeWindow*>(w)) return;
        checked = true;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w, 20000));
        EXPECT_TRUE(WindowStack::belongsTo(w, welcome)) << w->metaObject()->className();
        EXPECT_TRUE(WindowStack::isAbove(w, welcome));
        w->close();
      });
      (c.restore ? welcome->RestoreButton : welcome->OpenButton)->Push();
    }
    EXPECT_TRUE(checked);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* left = qobject_cast<WelcomeWindow*>(w); left && left->isVisible()) {
        left->mCanceled = false;
        left->close();
      }
    app().MainWindows.removeAll(window);
    app().MainWindowPointer = nullptr;
    delete window;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Minimizing the welcome window while its chooser is open minimizes the chooser with it, and
// no more: restored, the same welcome window shows the same chooser, whose Cancel (Escape) then
// brings a fresh welcome window as before.
TEST_F(WelcomeChoosersTest, minimizingTheWelcomeWindowKeepsItsChooserOpen) {
  ASSERT_TRUE(WindowStack::waitForWindowManager());
  for (const bool restore : {false, true}) {
    SCOPED_TRACE(restore ? "Restore" : "Open");
    app().LastFile.clear();
    auto* window = new MainWindow();
    window->mDontQuit = true;
    app().MainWindowPointer = window;
    app().MainWindows.append(window);
    window->InitiateWindow();
    const auto visibleWelcomes = [] {
      QList<WelcomeWindow*> out;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<WelcomeWindow*>(w); found && found->isVisible())
          out.append(found);
      return out;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleWelcomes().size() == 1; }, 20000));
    QPointer<WelcomeWindow> welcome = visibleWelcomes().first();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(welcome, 20000));
    ASSERT_TRUE(TestSupport::activateWindow(welcome));

    // The steps run from the chooser's own modal wait, each returning to it, as a user's do.
    QPointer<QWidget> chooser;
    bool minimizedWithIt = false, sameWelcomeMeanwhile = false, backAfterRestore = false;
    bool minimizeAsked = false, done = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (!minimizeAsked) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == welcome || !modal->windowHandle() ||
            !modal->windowHandle()->isExposed())
          return;
        chooser = modal;
        minimizeAsked = true;
        welcome->showMinimized();
        return;
      }
      if (!chooser) {  // gone: the wait ended while it was minimized
        poll.stop();
        done = true;
        return;
      }
      if (!chooser->windowHandle() || chooser->windowHandle()->isExposed()) return;
      // The window manager has taken the chooser off the screen with the welcome window. The
      // restore comes as a later step of the wait, as the user's click would.
      poll.stop();
      minimizedWithIt = true;
      WindowStack::settle();
      QCoreApplication::processEvents();
      sameWelcomeMeanwhile = visibleWelcomes() == QList<WelcomeWindow*>{welcome.data()};
      QTimer::singleShot(0, qApp, [&] {
        if (chooser && welcome) {
          welcome->showNormal();
          backAfterRestore = QTest::qWaitForWindowExposed(chooser, 20000) &&
                             QApplication::activeModalWidget() == chooser;
          if (chooser && TestSupport::activateWindow(chooser)) WindowStack::pressKey("Escape");
        }
        done = true;
      });
    });
    poll.start();
    (restore ? welcome->RestoreButton : welcome->OpenButton)->Push();
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 20000));
    poll.stop();
    EXPECT_TRUE(minimizedWithIt);
    EXPECT_TRUE(sameWelcomeMeanwhile);
    EXPECT_TRUE(backAfterRestore);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chooser; }, 20000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(welcome);
    EXPECT_EQ(visibleWelcomes().size(), 1);
    for (WelcomeWindow* left : visibleWelcomes()) {
      left->mCanceled = false;
      left->close();
    }
    app().MainWindows.removeAll(window);
    app().MainWindowPointer = nullptr;
    delete window;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
