// Reconciling as a person does it in the running program: the real application with two
// workspaces on one file, the register's Reconcile button, the statement typed into the start
// dialog in two locales, rows ticked with Space, a click and the Cleared button, Finish now at
// a difference of 0, the marks in every workspace, and starting again after a quit, also one
// that came in the middle of a reconciliation. The report is printed to a PDF and read back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <set>

#include "../WaitingPairSupport.h"
#include "../WindowLifeFixture.h"
#include "app/ReportDatabases.h"
#include "app/menus/MainMenuBar.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "mainwindow/pages/RegisterPage.h"
#include "platform/listbox/ListBoxModel.h"
#include "platform/services/Clock.h"
#include "platform/statusbar/StatusBar.h"
#include "program/ProgramWindows.h"
#include "reconcile/ReconcileWindow.h"
#include "reconcile/ReconcileWindow2.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionWindows.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"

namespace {

using ReconcileStep = std::function<void(ReconcileWindow2*)>;

class ReconcilingTest : public WindowLifeTest {
 protected:
  void SetUp() override {
    WindowLifeTest::SetUp();
    // Dates and amounts are typed the US way unless a test says otherwise.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Today is after the statement: the end date has to be typed.
    Platform::Clock::setNow(QDateTime(QDate(2026, 1, 20), QTime(9, 30)));
    App::setBundleResourcesFolderOverride(QStringLiteral(CW_BUNDLE_RESOURCES_DIR));
    ReportDatabases::Failure failure;
    app().ReportStagingDB = ReportDatabases::PrepareStagingDatabase(
        Data::GetLogFolder(), ReportDatabases::RunTimeKey(), &failure);
    ASSERT_FALSE(failure.failed());
    app().PSetup = std::make_unique<QPrinter>();
    app().PSetup->setOutputFormat(QPrinter::PdfFormat);
    app().PSetup->setPageOrientation(QPageLayout::Portrait);
    saved = UI::windowOpeners();
    Program::InstallProgramWindows();

    path = tempPath(QStringLiteral("Reconciling.cwd"));
    auto db = Data::CWDatabase::CreateNewDatabase(path);
    ASSERT_TRUE(db);
    const QString base = QStringLiteral("(SELECT ID FROM Currencies WHERE BaseCurrency = 1)");
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
                       "(501, 'Checking', 0, %1, 1000), (502, 'Savings', 0, %1, 500)")
            .arg(base),
        Data::CommitFlag::Yes);
    db->SQLExecuteSafe(
        QStringLiteral(
            "INSERT INTO Accounts (ID, Name, Type, Expense) VALUES (701, 'Food', 10, 1)"),
        Data::CommitFlag::Yes);
    // The statement to 10 January holds the three entries up to then; the 12 January one comes
    // later and the December one was reconciled before. A transfer from savings is the third.
    db->SQLExecuteSafe(
        QStringLiteral(
            "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal, "
            "Deposit, Memo, Status, Status2) VALUES "
            "(1, 501, '2026-01-05', 701, 100, NULL, 'groceries', 0, 0), "
            "(2, 501, '2026-01-08', NULL, NULL, 250, 'salary', 0, 0), "
            "(3, 501, '2026-01-12', 701, 40, NULL, 'later', 0, 0), "
            "(4, 501, '2025-12-20', 701, 10, NULL, 'old', 2, 0), "
            "(5, 502, '2026-01-09', 501, 60, NULL, 'from savings', 0, 0)"),
        Data::CommitFlag::Yes);
    db->Close();
    startBoth();
  }
  void TearDown() override {
    if (app().ReportStagingDB) ReportDatabases::CloseStagingDatabase(app().ReportStagingDB);
    app().PSetup.reset();
    App::setBundleResourcesFolderOverride(QString());
    UI::windowOpeners() = saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Platform::Clock::reset();
    WindowLifeTest::TearDown();
  }
  // The program started on the file, a second workspace beside it, both on the checking
  // register.
  void startBoth() {
    app().InitialFilename = path;
    first = startWindow();
    app().InitialFilename.clear();
    second = addWorkspace();
    second->SwitchPage(4, 501, -1, false);
    activate(first);
    first->SwitchPage(4, 501, -1, false);
    QCoreApplication::processEvents();
  }

  // Presses Reconcile in the first workspace: the statement typed into the start dialog, then
  // `step` with the working window.
  void reconcile(const QString& endDate, const QString& balance, const ReconcileStep& step) {
    bool prompted = false, worked = false;
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      if (auto* prompt = qobject_cast<ReconcileWindow*>(shown)) {
        prompted = true;
        if (endDateKeys)
          endDateKeys(prompt->EndDate);
        else if (!endDate.isEmpty())
          typeInto(prompt->EndDate, endDate);
        typeInto(prompt->BalanceField, balance);
        QTest::keyClick(prompt->BalanceField, Qt::Key_Tab);
        lastPrompt.lastDate = prompt->LastDateLabel->isVisibleTo(prompt)
                                  ? prompt->LastReconcileDate->text()
                                  : QString();
        lastPrompt.balance = prompt->BalanceField->text();
        lastPrompt.endDate = prompt->EndDate->text();
        picture(prompt, "start-dialog");
        prompt->OKCancelButtonsContainer1->OKButton()->click();
        return;
      }
      auto* working = qobject_cast<ReconcileWindow2*>(shown);
      if (!working && otherWindow) return otherWindow(shown);
      ASSERT_TRUE(working);
      worked = true;
      step(working);
    });
    first->registerPage()->ReconcileButton->Push();
    EXPECT_TRUE(prompted);
    EXPECT_TRUE(worked) << messages().join(u'|').toStdString();
  }
  // Keys of the test's own into the end date, in place of typing over it.
  std::function<void(CustomDateControl*)> endDateKeys;
  // Clicks into the field, selects what it holds and types over it.
  static void typeInto(QWidget* field, const QString& text) {
    QWidget* window = field->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    field->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, 20000));
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    if (auto* date = qobject_cast<QAbstractSpinBox*>(field)) date->selectAll();
    QTest::keyClicks(field, text);
  }
  // A window grabbed for a person to look at, when a folder is named for it.
  static void picture(QWidget* w, const char* name) {
    const QString folder = qEnvironmentVariable("CW_RECONCILE_PICTURES");
    if (!folder.isEmpty()) w->grab().save(folder + u'/' + QLatin1String(name) + ".png");
  }

  static QString amount(double v) {
    return UI::FormatAmount(Platform::Currency::fromDouble(v), false, -1);
  }
  static QStringList memos(ReconcileWindow2* w) {
    QStringList out;
    for (int r = 0; r < w->RegisterList->RowCount(); ++r)
      out << (w->RowValue(r) ? w->RowValue(r)->memo() : QStringLiteral("<none>"));
    return out;
  }
  static QStringList figures(ReconcileWindow2* w) {
    return {w->TargetText->text(), w->ClearedText->text(), w->DifferenceText->text(),
            w->WithdrawalsText->text(), w->DepositsText->text()};
  }
  // A click into the row's Cleared box, found across its cell as a pointer would.
  static void clickCleared(ReconcileWindow2* w, int row) {
    RegisterListBox* list = w->RegisterList;
    const int column = int(Preferences::ClearedColumnIndex());
    const QRect rowRect = list->visualRect(list->model()->index(row, 0));
    const int x = list->header()->sectionViewportPosition(column);
    const int width = list->header()->sectionSize(column);
    for (int dx = 2; dx < width; dx += 3) {
      const bool before = list->CellCheck(row, column);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(x + dx, rowRect.center().y()));
      if (list->CellCheck(row, column) != before) return;
    }
    ADD_FAILURE() << "no check box in the Cleared cell";
  }
  static void spaceOn(ReconcileWindow2* w, int row) {
    w->RegisterList->setFocus();
    w->RegisterList->ListIndex(row);
    QTest::keyClick(w->RegisterList, Qt::Key_Space);
  }
  qint64 status(qint64 id, const char* column = "Status") {
    Data::RecordSetPtr rs = app().MainDatabase->SQLSelectSafe(
        QStringLiteral("SELECT %1 FROM Transactions WHERE ID = ?").arg(QLatin1String(column)),
        {id});
    return rs->AfterLastRow() ? -1 : rs->IdxField(1).IntegerValue();
  }
  // The Cleared cell of the transaction's row in a workspace's register.
  static QString registerMark(MainWindow* w, qint64 id) {
    RegisterListBox* list = w->registerPage()->RegisterList;
    for (int r = 0; r < list->RowCount(); ++r)
      if (list->RowTag(r).toString() == QString::number(id)) {
        const int c = int(Preferences::ClearedColumnIndex());
        if (list->CellType(r, c) == Platform::ListBoxModel::kCheckBoxType)
          return list->CellCheck(r, c) ? QStringLiteral("ticked") : QStringLiteral("unticked");
        return list->Cell(r, c);
      }
    return QStringLiteral("<no row>");
  }
  // What the workspace's status bar says on its left, without its lead and mark.
  static QString statusSays(MainWindow* w) {
    QString text = w->StatusBar1->Text(0).trimmed();
    if (text.startsWith(QStringLiteral("ⓘ "))) text = text.mid(2);
    return text;
  }
  QStringList messages() const {
    QStringList out;
    for (const auto& m : prompts->messages()) out << m.text;
    return out;
  }
  static QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
  }

  void wholeReconcile(const QLocale& locale, const QString& endDate, const QString& balance,
                      const QString& shown);

  UI::WindowOpeners saved;
  // Windows other than the two of a reconciliation, shown meanwhile (the transaction editor).
  std::function<void(QWidget*)> otherWindow;
  QString path;
  MainWindow* first = nullptr;
  MainWindow* second = nullptr;
  struct {
    QString lastDate, balance, endDate;
  } lastPrompt;
};

// The whole reconciliation with the statement typed as a person of the locale types it: the
// end date, the balance with grouping, and what the balance field shows once left.
void ReconcilingTest::wholeReconcile(const QLocale& locale, const QString& endDate,
                                     const QString& balance, const QString& shown) {
  QLocale::setDefault(locale);
  {
    reconcile(endDate, balance, [&](ReconcileWindow2* w) {
      EXPECT_EQ(w->mEndDate, QDateTime(QDate(2026, 1, 10), QTime(0, 0)));
      EXPECT_EQ(w->windowTitle(), "Reconcile");
      EXPECT_EQ(w->lblAccount->text(), "Checking");
      // The period's unreconciled rows in date order: the transfer in is the last.
      EXPECT_EQ(memos(w), (QStringList{"groceries", "salary", "from savings"}));
      // Cleared: 1000 less the reconciled 10. Difference: 1200 - 990.
      EXPECT_EQ(figures(w),
                (QStringList{amount(1200), amount(990), amount(210), amount(0), amount(0)}));

      // Space ticks the selected row, written to the file at once.
      spaceOn(w, 0);
      EXPECT_EQ(status(1), 1);
      EXPECT_EQ(figures(w),
                (QStringList{amount(1200), amount(890), amount(310), amount(100), amount(0)}));
      // A click on the salary's box: 890 + 250.
      clickCleared(w, 1);
      EXPECT_EQ(status(2), 1);
      EXPECT_EQ(figures(w)[2], amount(60));
      // Not yet 0: Finish now refuses and writes nothing.
      w->FinishNowButton->click();
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(messages().last(),
                "The target balance and cleared balance must match before you finish");
      EXPECT_EQ(status(1), 1);
      // The transfer through the Cleared button: its side in this account.
      w->RegisterList->ListIndex(2);
      w->MarkClearedButton->click();
      EXPECT_EQ(status(5, "Status2"), 1);
      EXPECT_EQ(figures(w),
                (QStringList{amount(1200), amount(1200), amount(0), amount(100), amount(310)}));
      picture(w, "reconcile-at-zero");
      w->FinishNowButton->click();
      EXPECT_FALSE(w->isVisible());
    });
    // Its frame is kept for the next reconciliation.
    EXPECT_EQ(Preferences::ReconcileWindowWidth, 1011);
    EXPECT_EQ(Preferences::ReconcileWindowHeight, 600);
    EXPECT_EQ(lastPrompt.balance, shown);
    EXPECT_EQ(lastPrompt.lastDate, UI::SafeShortDate(QDate(2025, 12, 20)));
    EXPECT_EQ(status(1), 2);
    EXPECT_EQ(status(2), 2);
    EXPECT_EQ(status(5, "Status2"), 2);
    EXPECT_EQ(status(5), 0);  // the savings side is not this statement's
    EXPECT_EQ(status(3), 0);
    // Both workspaces show the marks without a page switch.
    for (MainWindow* w : {first, second}) {
      EXPECT_EQ(registerMark(w, 1), "R");
      EXPECT_EQ(registerMark(w, 5), "R");
      EXPECT_EQ(registerMark(w, 3), "unticked");
    }
    // The workspace it was done in says what was done: the two entries and the transfer in.
    EXPECT_EQ(statusSays(first), QStringLiteral("Checking: the statement to %1 is reconciled; 3 "
                                                "transactions marked reconciled.")
                                     .arg(UI::SafeShortDate(QDate(2026, 1, 10))));
    EXPECT_FALSE(statusSays(second).contains(QStringLiteral("reconciled")));

    // Quit, start again, reconcile the next statement: the reconciled rows are gone from the
    // list, the last reconcile date is the transfer's, and the balance is already matched.
    ASSERT_TRUE(app().Quit());
    EXPECT_FALSE(app().MainDatabase);
    startBoth();
    reconcile(endDate, balance, [&](ReconcileWindow2* w) {
      EXPECT_EQ(w->RegisterList->RowCount(), 0);
      EXPECT_EQ(figures(w)[1], amount(1200));
      EXPECT_EQ(figures(w)[2], amount(0));
      w->FinishLaterButton->click();
    });
    EXPECT_EQ(lastPrompt.lastDate, UI::SafeShortDate(QDate(2026, 1, 9)));
    EXPECT_EQ(statusSays(first),
              QStringLiteral("Checking: the reconciliation is left for later; nothing was "
                             "reconciled."));
  }
}

TEST_F(ReconcilingTest, aWholeReconcileToZeroFinishesAndStartingAgainShowsItReconciledInTheUS) {
  wholeReconcile(QLocale(QLocale::English, QLocale::UnitedStates), "1/10/2026", "1,200", "1200.00");
}

TEST_F(ReconcilingTest, aWholeReconcileToZeroFinishesAndStartingAgainShowsItReconciledInGermany) {
  wholeReconcile(QLocale(QLocale::German, QLocale::Germany), "10.01.2026", "1.200,00", "1200,00");
}

// A statement end date that is no date (a month-first one in a day-first order, a day the
// month has not, a month 13), typed as a person types it and left with Tab: Next says the text
// is no date and keeps the prompt open with the focus on the date, so no row after the
// statement is reconciled against its balance. Typed over, the working window gets that date.
TEST_F(ReconcilingTest, anEndDateThatIsNoDateIsRefusedByNextAndTheDateTypedOverIsUsed) {
  struct Case {
    const char* locale;
    const char* typed;
    const char* today;  // as the refusal shows it
    const char* retyped;
  } cases[] = {
      {"en_US", "13/45/2026", "1/20/2026", "1/10/2026"},
      {"en_US", "02/30/2025", "1/20/2026", "1/10/26"},
      {"en_GB", "01/20/2027", "20/01/2026", "10/01/26"},
      {"de_DE", "31.02.2026", "20.01.2026", "10.01.2026"},
      {"ru_RU", "30.02.2025", "20.01.2026", "10.01.2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    const QString typed = QString::fromLatin1(c.typed);
    QStringList said;
    QString shownAfterTab;
    bool stayed = false, focusOnDate = false;
    endDateKeys = [&](CustomDateControl* date) {
      auto* prompt = qobject_cast<ReconcileWindow*>(date->window());
      ASSERT_TRUE(prompt);
      typeInto(date, typed);
      QTest::keyClick(date, Qt::Key_Tab);
      shownAfterTab = date->text();
      typeInto(prompt->BalanceField, QStringLiteral("1200"));
      QTest::keyClick(prompt->BalanceField, Qt::Key_Tab);
      const qsizetype before = prompts->messages().size();
      prompt->OKCancelButtonsContainer1->OKButton()->click();
      for (const auto& m : prompts->messages().mid(before)) said << m.text;
      stayed = prompt->isVisible();
      focusOnDate = prompt->focusWidget() == date;
      // The text is selected in the field, to be typed over.
      QTest::keyClicks(date, QString::fromLatin1(c.retyped));
    };
    QDateTime used;
    reconcile(QString(), QStringLiteral("1200"), [&](ReconcileWindow2* w) {
      used = w->mEndDate;
      w->FinishLaterButton->click();
    });
    EXPECT_EQ(shownAfterTab, typed);
    EXPECT_EQ(said, QStringList{
                        Strings::kTheDateDoesNotExist().arg(typed, QString::fromLatin1(c.today))});
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(focusOnDate);
    EXPECT_EQ(used, QDateTime(QDate(2026, 1, 10), QTime(0, 0)));
  }
}

// The end date erased from its end with Backspace through the separators, or selected whole
// with Ctrl+A, then typed again: the working window gets the date typed.
TEST_F(ReconcilingTest, theEndDateIsErasedOrSelectedWholeAndTypedAgainInTwoLocales) {
  struct Case {
    const char* locale;
    int backspaces;  // after End; none: Ctrl+A
    const char* typed;
    const char* shown;  // before the field is left
    const char* left;
  } cases[] = {
      {"en_GB", 12, "10/01/2026", "10/01/2026", "10/01/2026"},
      {"en_GB", 0, "10/01/20265", "10/01/2026", "10/01/2026"},
      {"en_US", 12, "1/10/2026", "1/10/2026", "1/10/2026"},
      {"en_US", 0, "1/10/26", "1/10/26", "1/10/2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    QString typed;
    endDateKeys = [&](CustomDateControl* date) {
      QWidget* window = date->window();
      window->activateWindow();
      QApplication::setActiveWindow(window);
      date->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(QTest::qWaitFor([date] { return date->hasFocus(); }, 20000));
      eraseThenType(date, c.backspaces, QString::fromLatin1(c.typed));
      typed = date->text();
    };
    QDateTime used;
    reconcile(QString(), QStringLiteral("1200"), [&](ReconcileWindow2* w) {
      used = w->mEndDate;
      w->FinishLaterButton->click();
    });
    EXPECT_EQ(typed, QString::fromLatin1(c.shown));
    EXPECT_EQ(lastPrompt.endDate, QString::fromLatin1(c.left));
    EXPECT_EQ(used, QDateTime(QDate(2026, 1, 10), QTime(0, 0)));
  }
}

// The end date proposed: today, but never a day before the newest reconciled entry, which the
// last statement already held (a demo's dates follow today's month, so they can lie ahead).
TEST(ReconcileProposal, theEndDateIsTodayOrTheLastReconcileDateWhenThatIsLater) {
  const QDate today(2027, 1, 3);
  const struct {
    QDate last;
    QDate proposed;
  } cases[] = {
      {QDate(), today},                          // never reconciled
      {QDate(2026, 12, 20), today},              // the usual: the last statement is past
      {today, today},                            // reconciled up to today
      {QDate(2027, 1, 6), QDate(2027, 1, 6)},    // an entry ahead of today is reconciled
      {QDate(2027, 3, 31), QDate(2027, 3, 31)},  // months ahead
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(Reconcile::ProposedStatementEnd(today, c.last), c.proposed);
  }
}

// An entry three days ahead of today reconciled: the prompt shows it as the last reconcile
// date and proposes that day, not today, and Next without a date typed lists every unreconciled
// row up to it, also one dated between today and that day.
TEST_F(ReconcilingTest, aReconciledEntryAheadOfTodayIsTheProposedEndDateInTwoLocales) {
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, "
                     "Withdrawal, Memo, Status, Status2) VALUES "
                     "(6, 501, '2026-01-23', 701, 5, 'ahead', 2, 0), "
                     "(7, 501, '2026-01-22', 701, 7, 'after today', 0, 0)"),
      Data::CommitFlag::Yes);
  for (const char* locale : {"en_US", "de_DE"}) {
    SCOPED_TRACE(locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    QDateTime used;
    QStringList listed;
    reconcile(QString(), QStringLiteral("1200"), [&](ReconcileWindow2* w) {
      used = w->mEndDate;
      listed = memos(w);
      w->FinishLaterButton->click();
    });
    EXPECT_EQ(lastPrompt.lastDate, UI::SafeShortDate(QDate(2026, 1, 23)));
    EXPECT_EQ(lastPrompt.endDate, UI::SafeShortDate(QDate(2026, 1, 23)));
    EXPECT_EQ(used, QDateTime(QDate(2026, 1, 23), QTime(0, 0)));
    EXPECT_EQ(listed, (QStringList{"groceries", "salary", "from savings", "later", "after today"}));
  }
}

// The ending of a reconciliation reads whole wherever it is said: in a window too narrow for
// its sentence, the same facts in fewer words, shown whole left of the whole cleared balance;
// where even those would be cut, in a message of its own.
TEST_F(ReconcilingTest, inANarrowWindowTheFinishMessageReadsWholeInFewerWordsOrInAMessage) {
  const QString whole = QStringLiteral(
                            "Checking: the statement to %1 is reconciled; 3 transactions marked "
                            "reconciled.")
                            .arg(UI::SafeShortDate(QDate(2026, 1, 10)));
  const QString fewer = QStringLiteral("Checking: reconciled to %1; 3 transactions marked.")
                            .arg(UI::SafeShortDate(QDate(2026, 1, 10)));
  first->resize(800, 700);
  QCoreApplication::processEvents();
  const qsizetype before = prompts->messages().size();
  reconcile(QStringLiteral("1/10/2026"), QStringLiteral("1200"), [&](ReconcileWindow2* w) {
    for (const int row : {0, 1, 2}) spaceOn(w, row);
    w->FinishNowButton->click();
    EXPECT_FALSE(w->isVisible());
  });
  Platform::StatusBar* bar = first->StatusBar1;
  ASSERT_EQ(statusSays(first), fewer);
  EXPECT_EQ(bar->ShownText(0).trimmed().toStdString(), bar->PlainText(0).trimmed().toStdString());
  EXPECT_EQ(prompts->messages().size(), before);
  // The balance whole beside it.
  EXPECT_EQ(bar->ShownText(1).trimmed().toStdString(), bar->Text(1).trimmed().toStdString());
  EXPECT_TRUE(bar->Text(1).contains(QStringLiteral("Cleared")));
  EXPECT_EQ(bar->PartRect(0).right() + 1, bar->PartRect(1).left());
  EXPECT_EQ(bar->PartRect(1).right() + 1, bar->PartsWidth());

  // Narrower than the fewer words: the whole sentence in a message.
  first->resize(first->minimumWidth(), 700);
  QCoreApplication::processEvents();
  ASSERT_LT(bar->PartRect(0).width(), QFontMetrics(bar->font()).horizontalAdvance(fewer) / 2);
  reconcile(QStringLiteral("1/10/2026"), QStringLiteral("1200"), [&](ReconcileWindow2* w) {
    w->FinishNowButton->click();
    EXPECT_FALSE(w->isVisible());
  });
  ASSERT_GT(prompts->messages().size(), before);
  EXPECT_EQ(prompts->messages().last().text,
            QStringLiteral("Checking: the statement to %1 is reconciled; no transaction was "
                           "marked reconciled.")
                .arg(UI::SafeShortDate(QDate(2026, 1, 10))));
}

// Said whole in a wide window, the ending still reads whole as the window is shrunk step by
// step: the sentence beside the whole balance, then the fewer words beside it, then the balance
// gives way to the sentence, then to the fewer words; only a bar too narrow for those cuts them,
// and the tooltip holds every word.
TEST_F(ReconcilingTest, asTheWindowShrinksTheFinishMessageStillReadsWholeAndTheBalanceGivesWay) {
  const QString day = UI::SafeShortDate(QDate(2026, 1, 10));
  const QString whole = QStringLiteral(
                            "Checking: the statement to %1 is reconciled; 3 transactions marked "
                            "reconciled.")
                            .arg(day);
  const QString fewer =
      QStringLiteral("Checking: reconciled to %1; 3 transactions marked.").arg(day);
  first->resize(1400, 700);
  QCoreApplication::processEvents();
  reconcile(QStringLiteral("1/10/2026"), QStringLiteral("1200"), [&](ReconcileWindow2* w) {
    for (const int row : {0, 1, 2}) spaceOn(w, row);
    w->FinishNowButton->click();
  });
  Platform::StatusBar* bar = first->StatusBar1;
  const auto readsWhole = [bar](int part) {
    return bar->ShownText(part).trimmed() == bar->PlainText(part).trimmed();
  };
  ASSERT_EQ(statusSays(first), whole);
  // What each text needs: its letters and the part's insets (4 each side).
  QFont font = bar->font();
  font.setPixelSize(bar->TextSize());
  const QFontMetricsF metrics(font);
  const auto need = [&](const QString& t) {
    return int(std::ceil(metrics.horizontalAdvance(t))) + 8;
  };
  const int wholeNeed = need(QStringLiteral("ⓘ ") + whole);
  const int fewerNeed = need(QStringLiteral("ⓘ ") + fewer);
  const int balanceNeed = need(bar->Text(1).trimmed());
  enum Seen { kBesideWhole, kBesideFewer, kAloneWhole, kAloneFewer, kCut };
  std::set<int> seen;
  for (int width = 1400; width >= first->minimumWidth(); width -= 10) {
    first->resize(width, 700);
    QCoreApplication::processEvents();
    const int room = bar->PartsWidth();
    SCOPED_TRACE(room);
    const Seen expected = room >= wholeNeed + balanceNeed   ? kBesideWhole
                          : room >= fewerNeed + balanceNeed ? kBesideFewer
                          : room >= wholeNeed               ? kAloneWhole
                          : room >= fewerNeed               ? kAloneFewer
                                                            : kCut;
    seen.insert(expected);
    const bool inFewer = expected == kBesideFewer || expected == kAloneFewer || expected == kCut;
    EXPECT_EQ(statusSays(first).toStdString(), (inFewer ? fewer : whole).toStdString());
    EXPECT_EQ(readsWhole(0), expected != kCut) << bar->ShownText(0).toStdString();
    EXPECT_EQ(readsWhole(1), expected <= kBesideFewer) << bar->ShownText(1).toStdString();
    if (!readsWhole(1)) {
      EXPECT_TRUE(bar->ToolTipText(1).contains(QStringLiteral("Cleared")));
    }
    if (inFewer) {
      EXPECT_TRUE(bar->ToolTipText(0).contains(whole));
    }
  }
  EXPECT_TRUE(seen.count(kBesideFewer) && seen.count(kAloneWhole) && seen.count(kAloneFewer))
      << "the window's widths did not reach every reading";
}

// The working window's button row keeps the window's margins: Finish now ends where the list
// does, as the first button starts where the list starts, at the size it opens with and after a
// widening and a narrowing by the user; no button lies over another.
TEST_F(ReconcilingTest, theButtonRowEndsAtTheListsRightEdgeAtEverySize) {
  reconcile(QStringLiteral("1/10/2026"), QStringLiteral("1200"), [&](ReconcileWindow2* w) {
    const QList<QWidget*> row = {w->AddItemButton,     w->EditItemButton,      w->DeleteItemsButton,
                                 w->MarkClearedButton, w->MarkUnclearedButton, w->PrintButton,
                                 w->FinishLaterButton, w->FinishNowButton};
    for (const int width : {0, 1300, 900}) {
      SCOPED_TRACE(width);
      if (width > 0) {
        w->resize(width, w->height());
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->width() == width; }, 20000));
        QCoreApplication::processEvents();
      }
      const QRect list = w->RegisterList->geometry();
      EXPECT_EQ(row.first()->geometry().left(), list.left());
      EXPECT_EQ(w->FinishNowButton->geometry().right(), list.right());
      for (qsizetype i = 1; i < row.size(); ++i)
        EXPECT_GT(row[i]->geometry().left(), row[i - 1]->geometry().right() + 1) << i;
    }
    w->FinishLaterButton->click();
  });
}

// Two rows ticked, then Finish later, and then the window's close box with one of them
// unticked again: each time the register's window says the ticks stay as cleared marks and
// nothing was reconciled.
TEST_F(ReconcilingTest, finishLaterSaysHowManyRowsStayClearedAndThatNoneWasReconciled) {
  reconcile(QStringLiteral("1/10/2026"), QStringLiteral("1200"), [&](ReconcileWindow2* w) {
    spaceOn(w, 0);
    spaceOn(w, 1);
    w->FinishLaterButton->click();
  });
  EXPECT_EQ(status(1), 1);
  EXPECT_EQ(status(2), 1);
  EXPECT_EQ(statusSays(first), QStringLiteral("Checking: the reconciliation is left for later; 2 "
                                              "transactions stay cleared, none was reconciled."));
  reconcile(QStringLiteral("1/10/2026"), QStringLiteral("1200"), [&](ReconcileWindow2* w) {
    spaceOn(w, 1);
    w->close();
  });
  EXPECT_EQ(status(2), 0);
  EXPECT_EQ(statusSays(first), QStringLiteral("Checking: the reconciliation is left for later; 1 "
                                              "transaction stays cleared, none was reconciled."));
}

TEST_F(ReconcilingTest, ticksWrittenAtOnceSurviveAQuitInTheMiddleOfAReconciliation) {
  reconcile("1/10/2026", "1,200", [&](ReconcileWindow2* w) {
    spaceOn(w, 0);
    clickCleared(w, 2);
    // The user quits with the window open: it closes like Finish later, then everything else.
    EXPECT_TRUE(app().Quit());
    EXPECT_FALSE(w->isVisible());
  });
  EXPECT_FALSE(app().MainDatabase);
  EXPECT_TRUE(app().MainWindows.isEmpty());

  startBoth();
  EXPECT_EQ(status(1), 1);
  EXPECT_EQ(status(5, "Status2"), 1);
  EXPECT_EQ(status(2), 0);
  EXPECT_EQ(registerMark(first, 1), "ticked");
  // Reconciling again shows the ticks where they were, nothing reconciled.
  reconcile("1/10/2026", "1,200", [&](ReconcileWindow2* w) {
    const int c = int(Preferences::ClearedColumnIndex());
    QList<bool> ticks;
    for (int r = 0; r < w->RegisterList->RowCount(); ++r) ticks << w->RegisterList->CellCheck(r, c);
    EXPECT_EQ(ticks, (QList<bool>{true, false, true}));
    // 990 - 100 + 60.
    EXPECT_EQ(figures(w)[1], amount(950));
    w->close();
  });
  EXPECT_EQ(status(1), 1);
}

TEST_F(ReconcilingTest, theReportPrintsTheShownRowsAndFiguresInLandscapeThroughFilePrint) {
  const QString pdf = tempPath(QStringLiteral("reconcile.pdf"));
  QString text, info;
  reconcile("1/10/2026", "1,200", [&](ReconcileWindow2* w) {
    spaceOn(w, 0);
    clickCleared(w, 1);
    // Hidden rows are not printed: the groceries and salary rows go, the transfer stays.
    w->HideClearedCheck->click();
    EXPECT_EQ(memos(w), QStringList{"from savings"});
    app().PSetup->setOutputFileName(pdf);
    prompts->answerPrint(Platform::PrintAnswer{1, 99, 1});
    EXPECT_TRUE(MainMenuBar::Shared().Choose(QStringLiteral("FilePrint")));
    text = run("pdftotext", {"-layout", pdf, "-"});
    info = run("pdfinfo", {pdf});
    // One staged row per shown row, its mark as the box shows it.
    auto staged = app().ReportStagingDB->SQLSelect(
        QStringLiteral("SELECT TransactionID, Memo, IFNULL(C, '') FROM Reconcile ORDER BY rowid"));
    ASSERT_TRUE(staged);
    QStringList rows;
    for (; !staged->AfterLastRow(); staged->MoveNext())
      rows << staged->IdxField(1).StringValue() + u'|' + staged->IdxField(2).StringValue() + u'|' +
                  staged->IdxField(3).StringValue();
    EXPECT_EQ(rows, QStringList{"5|from savings|"});
    // Unhidden, all three are back in date order.
    w->HideClearedCheck->click();
    EXPECT_EQ(memos(w), (QStringList{"groceries", "salary", "from savings"}));
    w->FinishLaterButton->click();
  });
  EXPECT_TRUE(text.contains("Reconcile (" + UI::SafeShortDate(QDate(2026, 1, 10)) + ")"))
      << text.toStdString();
  // Target 1,200.00; cleared 990 - 100 + 250 = 1,140.00; difference 60.00; the ticked rows'
  // withdrawals 100.00 and deposits 250.00, hidden rows counted.
  for (const char* figure : {"1,200.00", "1,140.00", "60.00", "100.00", "250.00"})
    EXPECT_TRUE(text.contains(QLatin1String(figure))) << figure << "\n" << text.toStdString();
  EXPECT_TRUE(text.contains("from savings"));
  EXPECT_FALSE(text.contains("groceries"));
  EXPECT_FALSE(text.contains("salary"));
  // Printed in landscape; the user's portrait setup is back afterwards.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("Page size:\\s+(\\d+\\.?\\d*) x (\\d+\\.?\\d*)"))
                  .match(info)
                  .hasMatch());
  const auto m =
      QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
  EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble()) << info.toStdString();
  EXPECT_EQ(app().PSetup->pageLayout().orientation(), QPageLayout::Portrait);
}

}  // namespace

namespace {

class ReconcilingDetailsTest : public ReconcilingTest {
 protected:
  void exec(const QString& sql) { app().MainDatabase->SQLExecuteSafe(sql, Data::CommitFlag::Yes); }
  // Presses Reconcile with the sub-accounts box ticked.
  void reconcileWithSubaccounts(const QString& balance, const ReconcileStep& step) {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      if (auto* prompt = qobject_cast<ReconcileWindow*>(shown)) {
        EXPECT_TRUE(prompt->chkSub->isVisibleTo(prompt));
        typeInto(prompt->EndDate, QStringLiteral("1/10/2026"));
        typeInto(prompt->BalanceField, balance);
        QTest::keyClick(prompt->chkSub, Qt::Key_Space);
        prompt->OKCancelButtonsContainer1->OKButton()->click();
        return;
      }
      auto* working = qobject_cast<ReconcileWindow2*>(shown);
      ASSERT_TRUE(working);
      step(working);
    });
    first->registerPage()->ReconcileButton->Push();
  }
  int rowOf(ReconcileWindow2* w, const QString& memo, qint64 side) {
    for (int r = 0; r < w->RegisterList->RowCount(); ++r)
      if (const auto* v = w->RowValue(r);
          v && v->memo() == memo && Reconcile::SideAccount(*v, 501) == side)
        return r;
    return -1;
  }
};

TEST_F(ReconcilingDetailsTest, atItsOwnSizeTheWindowShowsEveryDateAndAmountWhole) {
  exec(
      QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, "
                     "Withdrawal, Deposit, Memo, Status, Status2) VALUES "
                     "(21, 501, '2026-01-03', 701, 1757.25, NULL, 'rent', 0, 0), "
                     "(22, 501, '2026-01-04', NULL, NULL, 4017.00, 'bonus', 0, 0)"));
  reconcile("1/10/2026", "1,200", [&](ReconcileWindow2* w) {
    EXPECT_EQ(w->size(), QSize(1011, 600));
    QCoreApplication::processEvents();
    RegisterListBox* list = w->RegisterList;
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    ASSERT_EQ(list->RowCount(), 5);
    for (const int column : {c.date, c.withdrawal, c.deposit, c.cleared}) {
      EXPECT_LE(list->HeadingWidthNeeded(column), list->ColumnWidthActual(column))
          << list->Heading(column).toStdString();
      for (int r = 0; r < list->RowCount(); ++r)
        EXPECT_LE(list->CellWidthNeeded(r, column), list->ColumnWidthActual(column))
            << list->Cell(r, column).toStdString();
    }
    picture(w, "reconcile-working-window");
    w->FinishLaterButton->click();
  });
}

TEST_F(ReconcilingDetailsTest, subAccountsAreListedByNameAndHiddenTickedRowsAreReconciledToo) {
  // A closed sub-account with an entry of its own and a transfer into the parent; the transfer
  // is listed on both sides, each with its own mark.
  exec(
      QStringLiteral("INSERT INTO Accounts (ID, Name, Type, CurrencyID, ParentCategoryID, Closed) "
                     "VALUES (503, 'Pocket', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = "
                     "1), 501, 1)"));
  exec(
      QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, "
                     "Withdrawal, Memo, Status, Status2) VALUES "
                     "(6, 503, '2026-01-03', 701, 20, 'snack', 0, 0), "
                     "(7, 503, '2026-01-04', 501, 30, 'top up', 0, 0)"));
  // Cleared 990 (the parent; the pocket holds nothing cleared yet); after ticking the pocket's
  // snack (-20) and both sides of the top-up (+30 in, -30 out): 970.
  reconcileWithSubaccounts(QStringLiteral("970"), [&](ReconcileWindow2* w) {
    EXPECT_EQ(w->RegisterList->ColumnCount(), 11);
    EXPECT_EQ(w->RegisterList->Heading(10), "Account");
    EXPECT_EQ(w->RegisterList->RowCount(), 6);
    const int snack = rowOf(w, "snack", 503);
    const int in = rowOf(w, "top up", 501);
    const int out = rowOf(w, "top up", 503);
    ASSERT_GE(snack, 0);
    ASSERT_GE(in, 0);
    ASSERT_GE(out, 0);
    EXPECT_EQ(w->RegisterList->Cell(snack, 10), "Checking:Pocket");
    EXPECT_EQ(w->RegisterList->Cell(in, 10), "");
    EXPECT_EQ(figures(w)[1], amount(990));
    for (int r : {snack, in, out}) w->RegisterList->Selected(r, true);
    w->MarkClearedButton->click();
    EXPECT_EQ(status(7), 1);
    EXPECT_EQ(status(7, "Status2"), 1);
    EXPECT_EQ(figures(w)[1], amount(970));
    EXPECT_EQ(figures(w)[2], amount(0));
    // Printed, the top-up is on the report once on each side, each with its mark.
    app().PSetup->setOutputFileName(tempPath(QStringLiteral("sub.pdf")));
    prompts->answerPrint(Platform::PrintAnswer{1, 99, 1});
    w->PrintButton->click();
    // Printed to a file, the print says how many pages went where; a file that cannot be
    // written is said as a failure.
    ASSERT_FALSE(prompts->messages().isEmpty());
    EXPECT_EQ(
        prompts->messages().last().text.toStdString(),
        ("1 page was printed to:\n" + QDir::toNativeSeparators(tempPath(QStringLiteral("sub.pdf"))))
            .toStdString());
    const auto errorsBefore = prompts->errors().size();
    app().PSetup->setOutputFileName(tempPath(QStringLiteral("no/such/folder/sub.pdf")));
    prompts->answerPrint(Platform::PrintAnswer{1, 99, 1});
    w->PrintButton->click();
    ASSERT_EQ(prompts->errors().size(), errorsBefore + 1);
    EXPECT_TRUE(prompts->errors().back().text.startsWith(QStringLiteral("Error printing.")));
    app().PSetup->setOutputFileName(tempPath(QStringLiteral("sub.pdf")));
    auto staged = app().ReportStagingDB->SQLSelect(
        QStringLiteral("SELECT COUNT(*), SUM(C = 'C') FROM Reconcile WHERE TransactionID = '7'"));
    ASSERT_TRUE(staged);
    EXPECT_EQ(staged->IdxField(1).IntegerValue(), 2);
    EXPECT_EQ(staged->IdxField(2).IntegerValue(), 2);
    // Hidden rows are only out of sight: the sums still hold them and Finish now reconciles them.
    w->HideClearedCheck->click();
    EXPECT_EQ(w->RegisterList->RowCount(), 3);
    EXPECT_EQ(figures(w)[3], amount(50));
    EXPECT_EQ(figures(w)[4], amount(30));
    w->FinishNowButton->click();
    EXPECT_FALSE(w->isVisible());
  });
  EXPECT_EQ(status(6), 2);
  EXPECT_EQ(status(7), 2);
  EXPECT_EQ(status(7, "Status2"), 2);
  EXPECT_EQ(status(1), 0);
}

TEST_F(ReconcilingDetailsTest, deleteAsksFirstAndASplitLineSaysItsWholeTransactionGoes) {
  // A savings entry split between a transfer here and food.
  exec(
      QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, Withdrawal, "
                     "Memo, Status, Status2) VALUES (8, 502, '2026-01-06', 25, 'split', 0, 0)"));
  exec(
      QStringLiteral("INSERT INTO Splits (ID, TransactionID, CategoryID, Withdrawal, Memo, "
                     "Status) VALUES (81, 8, 501, 15, 'to checking', 0), (82, 8, 701, 10, "
                     "'lunch', 0)"));
  reconcile("1/10/2026", "1,200", [&](ReconcileWindow2* w) {
    ASSERT_EQ(memos(w), (QStringList{"groceries", "to checking", "salary", "from savings"}));
    // Nothing selected: said, and nothing asked.
    w->RegisterList->ListIndex(-1);
    w->DeleteItemsButton->click();
    EXPECT_EQ(messages().last(), "No item is selected");
    // Backspace in the list asks about the groceries row; No keeps it.
    prompts->answerNo();
    spaceOn(w, 0);  // ticks it too, which stays
    QTest::keyClick(w->RegisterList, Qt::Key_Backspace);
    EXPECT_EQ(messages().last(), "Are you sure you want to delete the selected item?");
    // Named by date and amount as the row shows them (it has no payee).
    EXPECT_EQ(prompts->messages().last().messageRequest.explanation,
              QStringLiteral("“1/5/2026  -100.00” will be deleted."));
    EXPECT_EQ(w->RegisterList->RowCount(), 4);
    // The split line: the question names the whole transaction; Yes deletes all of it.
    w->RegisterList->ListIndex(1);
    prompts->answerYes();
    w->DeleteItemsButton->click();
    EXPECT_TRUE(messages().last().startsWith("A selected row is a split line"));
    EXPECT_EQ(memos(w), (QStringList{"groceries", "salary", "from savings"}));
    // Select all selects every row, and pressed again clears the selection.
    w->btnSelectAll->click();
    EXPECT_EQ(w->RegisterList->SelCount(), 3);
    w->btnSelectAll->click();
    EXPECT_EQ(w->RegisterList->SelCount(), 0);
    w->FinishLaterButton->click();
  });
  EXPECT_EQ(status(8), -1);
  Data::RecordSetPtr lines = app().MainDatabase->SQLSelectSafe(
      QStringLiteral("SELECT COUNT(*) FROM Splits WHERE ID IN (81, 82)"));
  EXPECT_EQ(lines->IdxField(1).IntegerValue(), 0);
  EXPECT_EQ(status(1), 1);
  // The savings register in the second workspace no longer lists the deleted entry.
  second->SwitchPage(4, 502, -1, false);
  EXPECT_EQ(registerMark(second, 8), "<no row>");
}

// The copy an import left waiting, deleted from the reconcile window, ends its pair: the row
// typed next, given its id, is never asked about as the import's copy.
TEST_F(ReconcilingDetailsTest, deletingAWaitingCopyEndsItsPairAndTheRowGivenItsIdIsNeverAsked) {
  const TestSupport::WaitingPair pair =
      TestSupport::LeaveWaitingPair(*app().MainDatabase, 501, QStringLiteral("2026-01-07"), 7.77);
  reconcile("1/10/2026", "1,200", [&](ReconcileWindow2* w) {
    int at = -1;
    for (int r = 0; r < w->RegisterList->RowCount(); ++r)
      if (const auto* v = w->RowValue(r); v && v->transactionId == pair.copy) at = r;
    ASSERT_GE(at, 0);
    w->RegisterList->ListIndex(at);
    prompts->answerYes();
    w->DeleteItemsButton->click();
    w->FinishLaterButton->click();
  });
  TestSupport::ExpectTypedRowNeverTheCopy(*app().MainDatabase, pair, 501,
                                          QStringLiteral("2026-01-07"), 7.77);
}

TEST_F(ReconcilingDetailsTest, selectAllThenClearedMarksEveryRowOfALongStatementAtOnce) {
  // Fifty more withdrawals of 2.00 in the period: the statement holds 53 rows.
  for (int i = 0; i < 50; ++i)
    exec(QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, "
                        "Withdrawal, Memo, Status, Status2) VALUES (%1, 501, '2026-01-06', 701, "
                        "2, 'coffee', 0, 0)")
             .arg(100 + i));
  // Cleared after every tick: 990 - 100 + 250 + 60 - 50 * 2 = 1,100.
  reconcile("1/10/2026", "1,100", [&](ReconcileWindow2* w) {
    ASSERT_EQ(w->RegisterList->RowCount(), 53);
    w->btnSelectAll->click();
    EXPECT_EQ(w->RegisterList->SelCount(), 53);
    EXPECT_EQ(w->RegisterList->selectionModel()->selection().size(), 1);
    w->MarkClearedButton->click();
    EXPECT_EQ(figures(w),
              (QStringList{amount(1100), amount(1100), amount(0), amount(200), amount(310)}));
    const int column = int(Preferences::ClearedColumnIndex());
    for (int r = 0; r < w->RegisterList->RowCount(); ++r)
      EXPECT_TRUE(w->RegisterList->CellCheck(r, column)) << r;
    EXPECT_EQ(status(5, "Status2"), 1);
    EXPECT_EQ(status(5), 0);  // the savings side is not this statement's
    Data::RecordSetPtr ticked = app().MainDatabase->SQLSelectSafe(
        QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE AccountID = 501 AND Status = 1"));
    EXPECT_EQ(ticked->IdxField(1).IntegerValue(), 52);
    // Uncleared takes every tick off again.
    w->MarkUnclearedButton->click();
    EXPECT_EQ(figures(w)[1], amount(990));
    EXPECT_EQ(status(5, "Status2"), 0);
    w->FinishLaterButton->click();
  });
}

TEST_F(ReconcilingDetailsTest, theStartDialogDownloadsALinkedBalanceAndRefusesANonNumber) {
  exec(QStringLiteral("UPDATE Accounts SET YodleeAccountID = 'svc-7' WHERE ID = 501"));
  std::optional<Platform::Currency> answer = Platform::Currency::fromDouble(1234.5);
  QString askedFor;
  UI::windowOpeners().Register<ReconcileWindow::BalanceDownload>(
      ReconcileWindow::BalanceDownloadOpener(), [&](qint64, const QString& service) {
        askedFor = service;
        return answer;
      });
  Preferences::ReconcileStartWindowLeft = 40;
  Preferences::ReconcileStartWindowTop = 30;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    auto* prompt = qobject_cast<ReconcileWindow*>(shown);
    ASSERT_TRUE(prompt);
    // Linked: the download button and its width; a bank account without sub-accounts.
    EXPECT_EQ(prompt->size(), QSize(454, 202));
    EXPECT_TRUE(prompt->btnDownload->isVisibleTo(prompt));
    EXPECT_EQ(prompt->pos(), QPoint(40, 30));
    prompt->btnDownload->click();
    EXPECT_EQ(askedFor, "svc-7");
    EXPECT_EQ(prompt->BalanceField->text(), "1,234.50");
    // A download that brings nothing leaves the typed balance.
    answer.reset();
    typeInto(prompt->BalanceField, QStringLiteral("77"));
    prompt->btnDownload->click();
    EXPECT_EQ(prompt->BalanceField->text(), "77");
    // A balance that is no number is refused, not taken as 0.
    typeInto(prompt->BalanceField, QStringLiteral("1..2"));  // letters never get in
    prompt->OKCancelButtonsContainer1->OKButton()->click();
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_EQ(prompt->ButtonResult, 1);
    prompt->move(60, 50);
    prompt->OKCancelButtonsContainer1->CancelButton()->click();
  });
  first->registerPage()->ReconcileButton->Push();
  EXPECT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(Preferences::ReconcileStartWindowLeft, 60);
  EXPECT_EQ(Preferences::ReconcileStartWindowTop, 50);
  UI::windowOpeners().Unregister(ReconcileWindow::BalanceDownloadOpener());
}

TEST_F(ReconcilingDetailsTest, fileNewTransactionAddsATickedEntryThatCountsInTheSumsOnly) {
  Preferences::UseTransactionForm = true;
  int editors = 0;
  otherWindow = [&](QWidget* shown) {
    ++editors;
    auto* e = shown->findChild<TransactionContainer*>();
    ASSERT_TRUE(e);
    ASSERT_TRUE(QTest::qWaitFor([e] { return !e->InitialFocusTimer->isActive(); }, 20000));
    // Entered cleared, dated after the statement.
    EXPECT_TRUE(e->ClearedBox->isChecked());
    typeInto(e->TransactionDate, QStringLiteral("1/15/2026"));
    typeInto(e->CategoryCombo, QStringLiteral("Food"));
    typeInto(e->DebitField, QStringLiteral("45"));
    typeInto(e->MemoField, QStringLiteral("bakery"));
    QTest::mouseClick(e->RecordButtonsContainer1->RecordButton(), Qt::LeftButton);
  };
  reconcile("1/10/2026", "1,200", [&](ReconcileWindow2* w) {
    // The menu bar's choice goes to the front window first: the reconcile window's Add.
    EXPECT_TRUE(MainMenuBar::Shared().Choose(QStringLiteral("FileNewTransaction")));
    ASSERT_EQ(editors, 1);
    EXPECT_EQ(memos(w), (QStringList{"groceries", "salary", "from savings", "bakery"}));
    const int added = w->RegisterList->ListIndex();
    ASSERT_GE(added, 0);
    EXPECT_EQ(w->RowValue(added)->memo(), "bakery");
    // Its withdrawal is among the ticked ones; the cleared balance, as of 10 January, is not.
    EXPECT_EQ(figures(w)[3], amount(45));
    EXPECT_EQ(figures(w)[1], amount(990));
    w->FinishLaterButton->click();
  });
  // The entry is the register's in both workspaces, ticked.
  const qint64 id = app().LastAddedTransactionID;
  EXPECT_EQ(status(id), 1);
  for (MainWindow* w : {first, second}) EXPECT_EQ(registerMark(w, id), "ticked");
}

TEST_F(ReconcilingDetailsTest, aDoubleClickOrReturnEditsTheRowWhichShowsTheNewAmountInPlace) {
  Preferences::UseTransactionForm = true;
  QList<bool> clearedShown;
  QString amountTyped = QStringLiteral("300");
  otherWindow = [&](QWidget* shown) {
    auto* e = shown->findChild<TransactionContainer*>();
    ASSERT_TRUE(e);
    ASSERT_TRUE(QTest::qWaitFor([e] { return !e->InitialFocusTimer->isActive(); }, 20000));
    clearedShown << e->ClearedBox->isChecked();
    typeInto(e->CreditField, amountTyped);
    QTest::mouseClick(e->RecordButtonsContainer1->RecordButton(), Qt::LeftButton);
  };
  reconcile("1/10/2026", "1,200", [&](ReconcileWindow2* w) {
    clickCleared(w, 1);
    // A double click on the salary row edits it a moment later, as Edit would.
    RegisterListBox* list = w->RegisterList;
    const QRect rowRect = list->visualRect(list->model()->index(1, 0));
    // A double click as the pointer makes it: a click, then the second press.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowRect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowRect.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return clearedShown.size() == 1; }, 20000));
    EXPECT_EQ(memos(w), (QStringList{"groceries", "salary", "from savings"}));
    EXPECT_EQ(list->ListIndex(), 1);
    // 990 + 300 cleared; the ticked deposits are the new 300.
    EXPECT_EQ(figures(w)[1], amount(1290));
    EXPECT_EQ(figures(w)[4], amount(300));
    // Return in the list presses the default button, Edit, on the selected row.
    amountTyped = QStringLiteral("275");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(clearedShown.size(), 2);
    EXPECT_EQ(figures(w)[4], amount(275));
    w->FinishLaterButton->click();
  });
  // The editor showed the row's tick each time.
  EXPECT_EQ(clearedShown, (QList<bool>{true, true}));
  EXPECT_EQ(status(2), 1);
}

// The statement's rows of every kind: own rows cleared and not, one reconciled, one after the
// end date, transfers in and out, split lines into the account and an own split transaction.
class ReconcilingStatementTest : public ReconcilingDetailsTest {
 protected:
  void SetUp() override {
    ReconcilingDetailsTest::SetUp();
    exec(QStringLiteral(
        "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal, "
        "Deposit, Memo, Status, Status2) VALUES "
        "(30, 501, '2026-01-07', 701, 25, NULL, 'ticked before', 1, 0), "
        "(31, 501, '2026-01-11 09:00:00', 701, 5, NULL, 'ticked later', 1, 0), "
        "(32, 502, '2026-01-06', NULL, 80, NULL, 'split from savings', 0, 0), "
        "(33, 502, '2026-01-04', NULL, 20, NULL, 'ticked split', 0, 0), "
        "(34, 502, '2025-12-28', 501, 15, NULL, 'reconciled transfer', 0, 2), "
        "(35, 501, '2026-01-10', 502, 70, NULL, 'to savings', 1, 0), "
        "(36, 501, '2026-01-03', NULL, 45, NULL, 'own split', 0, 0)"));
    exec(QStringLiteral(
        "INSERT INTO Splits (ID, TransactionID, CategoryID, Withdrawal, Deposit, Memo, Status) "
        "VALUES (61, 32, 501, 30, NULL, 'line in', 0), (62, 32, 701, 50, NULL, 'line out', 0), "
        "(63, 33, 501, 20, NULL, 'ticked line', 1), (64, 36, 701, 45, NULL, 'own line', 0)"));
    // Two hundred withdrawals of 1.00 reconciled long ago, as a file reconciled for years has
    // most of its rows: the statement's rows are then read by their transactions.
    exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
        "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal, Memo, "
        "Status, Status2) SELECT 1000 + i, 501, '2025-06-01', 701, 1, 'long ago', 2, 0 FROM n"));
  }
  // The rows in the list's order, each as its memo and its mark.
  static QStringList shown(ReconcileWindow2* w) {
    QStringList out;
    const int column = int(Preferences::ClearedColumnIndex());
    for (int r = 0; r < w->RegisterList->RowCount(); ++r)
      out << memos(w)[r] + (w->RegisterList->CellCheck(r, column) ? QStringLiteral(" [x]")
                                                                  : QStringLiteral(" [ ]"));
    return out;
  }
};

TEST_F(ReconcilingStatementTest, theRowsAndFiguresOfEveryKindOfRowAndAfterMarkingThemAllCleared) {
  // Cleared by 10 January: 1,000 - 200 - 10 (reconciled) - 25 + 20 (ticked line) + 15
  // (reconciled transfer) - 70 = 730; the 11 January tick comes after the statement.
  reconcile("1/10/2026", "925", [&](ReconcileWindow2* w) {
    QStringList rows{"own split [ ]",     "ticked line [x]", "groceries [ ]",    "line in [ ]",
                     "ticked before [x]", "salary [ ]",      "from savings [ ]", "to savings [x]"};
    if (Preferences::RegisterSortDescending) std::reverse(rows.begin(), rows.end());
    EXPECT_EQ(shown(w), rows);
    EXPECT_EQ(figures(w),
              (QStringList{amount(925), amount(730), amount(195), amount(95), amount(20)}));
    // Every row ticked: 730 - 45 - 100 + 30 + 250 + 60 = 925.
    w->btnSelectAll->click();
    w->MarkClearedButton->click();
    for (QString& r : rows) r.replace(QStringLiteral("[ ]"), QStringLiteral("[x]"));
    EXPECT_EQ(shown(w), rows);
    EXPECT_EQ(figures(w),
              (QStringList{amount(925), amount(925), amount(0), amount(240), amount(360)}));
    w->FinishLaterButton->click();
  });
}

TEST_F(ReconcilingStatementTest, theClearedBalanceReadWithTheRowsIsThePassesOwnForEveryStoredForm) {
  // Dates and statuses as other programs and old files leave them: each withdrawal a power of
  // two, so a row counted wrongly shows in the sum.
  exec(QStringLiteral(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, Withdrawal, Memo, Status) VALUES "
      "(80, 501, '2026-01-10 23:59:59', 1, 'last second', 1), "
      "(81, 501, '2026-01-10 24:00:00', 2, 'midnight after', 1), "
      "(82, 501, '2025-12-32', 4, 'no such day', 1), "
      "(83, 501, '2025-11-31', 8, 'a day past the month', 1), "
      "(84, 501, '2026-01-09T10:00', 16, 'with a T', 1), "
      "(85, 501, 2461049.5, 32, 'a day number', 1), "
      "(86, 501, NULL, 64, 'no date', 1), "
      "(87, 501, '2026-01-02', 128, 'status in words', '1x'), "
      "(88, 501, '2026-01-02', 256, 'status a fraction', 0.5), "
      "(89, 501, '2026-02-01', 512, 'reconciled later', 2), "
      "(90, 501, '0000-06-01', 1024, 'year nought', 1), "
      "(91, 501, '2026-01-02', 2048, 'status two in words', '2x'), "
      "(92, 501, '2026-01-02', 4096, 'status past two', 2.5)"));
  Data::CWDatabase& db = *app().MainDatabase;
  for (const QDate& end : {QDate(2026, 1, 10), QDate(2025, 12, 31), QDate()}) {
    const Reconcile::Reconciliation read =
        Reconcile::LoadReconciliation(db, 501, QDate(), end, false);
    ASSERT_TRUE(read.cleared) << end.toString().toStdString();
    EXPECT_EQ(read.cleared->count(), db.GetAccountBalance(501, true, end).count())
        << end.toString().toStdString();
    // The same rows in the same order as the register's own reading of the statement.
    QStringList keys, expected;
    for (const auto& r : read.rows) keys << Reconcile::RowKey(r, 501) + u' ' + r.memo();
    for (const auto& r : Reconcile::LoadRows(db, 501, QDate(), end, false))
      expected << Reconcile::RowKey(r, 501) + u' ' + r.memo();
    EXPECT_EQ(keys, expected) << end.toString().toStdString();
  }
  // Without a bound every cleared row counts: 730 - 5 (11 January) - 1 - 2 - 4 - 8 - 16 - 32 -
  // 64 - 128 - 512 - 1,024 - 2,048 - 4,096 = -7,210.
  EXPECT_EQ(Reconcile::LoadReconciliation(db, 501, QDate(), QDate(), false).cleared,
            Platform::Currency::fromDouble(-7210));
}

TEST(ReconcileFigures, aFigureIsRoundedToTheShownDecimalsHalfAwayFromZero) {
  const struct {
    double value;
    qint64 decimals;
    double rounded;
  } cases[] = {{100.004, 2, 100.00}, {100.005, 2, 100.01}, {-100.005, 2, -100.01}, {2.5, 0, 3},
               {-2.5, 0, -3},        {1.2345, 3, 1.235},   {1.2345, 4, 1.2345}};
  for (const auto& c : cases)
    EXPECT_EQ(Reconcile::RoundToDecimals(Platform::Currency::fromDouble(c.value), c.decimals),
              Platform::Currency::fromDouble(c.rounded))
        << c.value << " to " << c.decimals;
}

}  // namespace
