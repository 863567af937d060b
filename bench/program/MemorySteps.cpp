/*
 * Drives the running program through a fixed list of user steps, so that another process can weigh
 * it between them. A 50 ms poll waits for the start to finish; then next() runs one step, prints
 * its name and row count, and leaves the event loop running until a line arrives on standard
 * input. That line leads to the next step. After the last step, or at the end of input, the main
 * window is closed.
 */
#include "MemorySteps.h"

#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "find/FindWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/RegisterPage.h"
#include "platform/shapes/Shapes.h"
#include "platform/timer/Timer.h"
#include "transactions/TransactionContainer.h"
#include "ui/AppShell.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"

namespace Bench {

namespace {

class MemorySteps : public QObject {
 public:
  MemorySteps(qint64 account, bool withFind) : QObject(qApp), mAccount(account) {
    // The find window stays open through the entry and the refresh, so both are weighed with it
    // there. Without the Find steps three remain: start, entry and refresh.
    mSteps.push_back([this] { return showRegister(); });
    if (withFind) mSteps.push_back([this] { return findAllDates(); });
    mSteps.push_back([this] { return enterOne(); });
    mSteps.push_back([this] { return refreshWhole(); });
    if (withFind) mSteps.push_back([this] { return closeFind(); });
    mPoll.setInterval(50);
    connect(&mPoll, &QTimer::timeout, this, &MemorySteps::pollStart);
    mPoll.start();
  }

 private:
  // What a step reports; rows is -1 where it could not reach the list or form it needs.
  struct Done {
    const char* name;
    int rows;
  };

  MainWindow* window() const { return qobject_cast<MainWindow*>(app().MainWindowPointer.data()); }

  // The start is over once the window shows its figures and its start-up timers have run.
  void pollStart() {
    MainWindow* w = window();
    if (!w || !w->isVisible() || !w->lblNetWorth || w->lblNetWorth->text().isEmpty() ||
        w->StartWorkPending() || w->tmrSoftwareUpdate->RunMode() != 0 ||
        w->tmrProcessReminders->RunMode() != 0)
      return;
    // The poll stops before the first step, whose event handling would otherwise deliver more
    // ticks and queue next() again.
    mPoll.stop();
    QTimer::singleShot(0, this, &MemorySteps::next);
  }

  void next() {
    if (mStep >= mSteps.size()) {
      if (MainWindow* w = window()) w->close();
      return;
    }
    // mStep moves on before the step runs, and the notifier is not yet made or is switched off, so
    // events handled inside a step cannot start another one.
    const Done done = mSteps[mStep++]();
    settle();
    std::printf("step %s %d\n", done.name, done.rows);
    // Output to a pipe is held in a buffer: without the flush the reader would wait for this line
    // while the program waits for its answer.
    std::fflush(stdout);
    // The program rests while it is weighed, its loop running as for a user who reads the
    // screen: what it does once at rest (freed room given back) is in the figure.
    if (!mAnswer) {
      mAnswer = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
      connect(mAnswer, &QSocketNotifier::activated, this, &MemorySteps::answered);
    }
    mAnswer->setEnabled(true);
  }

  void answered() {
    // The notifier fires for as long as input is unread, so it rests until next() has printed
    // another step.
    mAnswer->setEnabled(false);
    char line[64];
    // What the line says does not matter. At the end of input fgets gives null, and the jump past
    // the last step makes next() close the window.
    if (!std::fgets(line, sizeof line, stdin)) mStep = mSteps.size();
    QTimer::singleShot(0, this, &MemorySteps::next);
  }

  // Until every event and paint the step posted has been handled.
  static void settle() {
    // Handling one event can post others, hence several rounds, each limited to about 50 ms.
    for (int i = 0; i < 5; ++i) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      QCoreApplication::sendPostedEvents();
    }
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible()) top->repaint();
    QCoreApplication::processEvents();
  }

  // The register's recorded rows: no projected row.
  int registerRows() const {
    RegisterListBox* list = window() ? window()->registerList() : nullptr;
    if (!list) return -1;
    int rows = 0;
    for (int r = 0; r < list->RowCount(); ++r) {
      // Rows tagged "41", "reminder;7" and with no valid tag count as 1: only the first is a
      // recorded row.
      const QVariant& tag = list->RowTagRef(r);
      if (tag.isValid() && !tag.toString().startsWith(QLatin1String("reminder;"))) ++rows;
    }
    return rows;
  }

  // As a click on the account in the sidebar shows it.
  Done showRegister() {
    window()->SwitchPage(PageNavigation::kRegister, mAccount, -1, false);
    settle();
    return {"start", registerRows()};
  }

  Done findAllDates() {
    window()->btnFind->Push();
    settle();
    // The opened window is looked up among the top-level ones; mFind turns null by itself if that
    // window is destroyed.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<FindWindow*>(top); f && f->isVisible()) mFind = f;
    if (!mFind) return {"find", -1};
    mFind->DateCheck->setChecked(true);
    mFind->StartDate->setDateValue(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    // CW_MEMORY_FIND_NONE: a day no row is dated, so the window's own room is told from its rows'.
    const bool none = !qEnvironmentVariableIsEmpty("CW_MEMORY_FIND_NONE");
    mFind->EndDate->setDateValue(
        QDateTime(none ? QDate(1900, 1, 1) : QDate(2100, 12, 31), QTime(0, 0)));
    mFind->FindButton->click();
    settle();
    return {"find", mFind->TxList->RowCount()};
  }

  // One withdrawal from the register's New button, with the payee and category of the
  // account's latest row, saved by the form's Record.
  Done enterOne() {
    MainWindow& w = *window();
    w.activateWindow();
    Preferences::UseTransactionForm = true;
    Data::CWDatabase& db = *app().MainDatabase;
    // The latest row is the one with the highest ID, whatever its date. An account without rows
    // gives a blank payee and category.
    auto rs = db.SQLSelectSafe(QStringLiteral("SELECT PayeeID, CategoryID FROM Transactions "
                                              "WHERE AccountID = ? ORDER BY ID DESC LIMIT 1"),
                               {mAccount});
    const QString payee = rs->RecordCount() ? db.GetPayeeName(rs->at(0, 0).toLongLong()) : QString();
    const QString category =
        rs->RecordCount() ? db.GenerateCategoryName(rs->at(0, 1).toLongLong()) : QString();
    bool pressed = false;
    {
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        auto* e = shown ? shown->findChild<TransactionContainer*>() : nullptr;
        if (!e || pressed) return;
        while (e->InitialFocusTimer->isActive())
          QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        e->TransactionDate->setDateValue(QDateTime(QDate(2015, 3, 7), QTime(0, 0)));
        e->PayeeCombo->setEditText(payee);
        e->CategoryCombo->setEditText(category);
        e->DebitField->setText(QStringLiteral("12.34"));
        e->MemoField->setText(QStringLiteral("memory"));
        QCoreApplication::processEvents();
        // Set before the click, so that a further dialog shown while the entry is saved does not
        // fill and record the form again.
        pressed = true;
        e->RecordButtonsContainer1->RecordButton()->click();
      });
      w.registerPage()->NewTxButton->Push();
    }
    settle();
    return {"entry", pressed ? registerRows() : -1};
  }

  Done refreshWhole() {
    UI::shell().RefreshWindowContents(true, true);
    settle();
    return {"refresh", registerRows()};
  }

  Done closeFind() {
    if (mFind) mFind->close();
    settle();
    return {"find-closed", registerRows()};
  }

  qint64 mAccount;
  QTimer mPoll;
  std::vector<std::function<Done()>> mSteps;
  size_t mStep = 0;
  QPointer<FindWindow> mFind;
  QSocketNotifier* mAnswer = nullptr;
};

}  // namespace

void RunMemoryStepsWhenAsked() {
  const qint64 account = qEnvironmentVariableIntValue("CW_MEMORY_STEPS");
  // An unset variable, or one that is not a number, reads as 0, so an ordinary run makes no object
  // here.
  if (account <= 0) return;
  // The application object owns the new object. Any text in CW_MEMORY_STEPS_NO_FIND, even "0",
  // leaves the Find steps out.
  new MemorySteps(account, qEnvironmentVariableIsEmpty("CW_MEMORY_STEPS_NO_FIND"));
}

}  // namespace Bench
