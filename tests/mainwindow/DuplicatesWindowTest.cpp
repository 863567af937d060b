// The duplicates window as a user meets it: a bank's QIF file imported twice into the same
// account through File > Import QIF, the second import opening the window with the pairs, the
// user ticking from the keyboard and resolving; every workspace on the file shows the result, a
// refused write leaves the file and the window as they were, and the resolving rules on rows
// of other sides (transfers, split lines, identifiers).
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QPixmap>
#include <QRadioButton>
#include <QScrollBar>

#include "WindowLifeFixture.h"
#include "core/strings/Strings.h"
#include "ui/WindowFrames.h"
#include "importexport/DuplicateResolving.h"
#include "importexport/DuplicateTransactionsWindow.h"
#include "importexport/ImportQIFWindow.h"
#include "importexport/ImportWindows.h"
#include "importexport/UndecidedPairs.h"
#include "importexport/SelectQIFAccountWindow.h"
#include "mainwindow/pages/RegisterPage.h"
#include "online/ImportDirectConnectCoinwickConnectWindow.h"
#include "platform/listbox/CellGraphics.h"
#include "platform/services/Clock.h"
#include "platform/shapes/Shapes.h"
#include "ui/DateTexts.h"
#include "ui/PageCodes.h"
#include "ui/Openers.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

class DuplicatesWindowTest : public WindowLifeTest {
 protected:
  void SetUp() override {
    WindowLifeTest::SetUp();
    ImportExport::InstallImportWindows();
    CWConnect::InstallDownloadWindows();
    Platform::Clock::setNow(QDateTime(QDate(2025, 3, 20), QTime(8, 0)));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    app().ImportedTransactionIDs.clear();
  }
  void TearDown() override {
    app().ImportedTransactionIDs.clear();
    QLocale::setDefault(QLocale::system());
    Platform::Clock::reset();
    WindowLifeTest::TearDown();
  }
  QString qif() {
    const QString path = tempPath(QStringLiteral("statement.qif"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("!Type:Bank\nD3/1/2025\nT-12.50\nPCorner Shop\nMbread\n^\n"
            "D3/2/2025\nT40.00\nPEmployer\n^\n");
    return path;
  }
  // Runs File > Import QIF of the file into Checking; `duplicates` answers the duplicates window.
  // The text the import ended on.
  QString importIntoChecking(const QString& path,
                             const std::function<void(DuplicateTransactionsWindow*)>& duplicates) {
    QString end;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(w)) {
        chooser->AccountPopup->setCurrentIndex(chooser->AccountPopup->findText("Checking"));
        chooser->OKButton->click();
        return;
      }
      if (auto* window = qobject_cast<DuplicateTransactionsWindow*>(w)) {
        ASSERT_TRUE(duplicates) << "no pairs expected";
        duplicates(window);
        return;
      }
      auto* assistant = qobject_cast<ImportQIFWindow*>(w);
      ASSERT_TRUE(assistant);
      assistant->FilenameField->setText(QDir::toNativeSeparators(path));
      assistant->BankRadio->click();
      assistant->OKCancelButtonsContainer1->OKButton()->click();
      end = assistant->StatusText->text();
      assistant->OKCancelButtonsContainer1->CancelButton()->click();
    });
    EXPECT_TRUE(app()._FileImportQIF_Action());
    return end;
  }
  static std::string sidebarChecking(MainWindow& w) {
    CustomListBox& list = *w.ShortcutsList;
    for (int r = 0; r < list.RowCount(); ++r)
      if (list.Cell(r, 0).contains(QLatin1String("Checking"))) return list.Cell(r, 1).toStdString();
    return "no Checking row";
  }
  qint64 count(const QString& sql) { return app().MainDatabase->SelectValue(sql).toLongLong(); }
  QList<qint64> ids() {
    QList<qint64> out;
    auto rs = app().MainDatabase->SQLSelectSafe(QStringLiteral("SELECT ID FROM Transactions ORDER BY ID"));
    for (; !rs->AfterLastRow(); rs->MoveNext()) out << rs->IdxField(1).IntegerValue();
    return out;
  }
};

TEST_F(DuplicatesWindowTest, aSecondImportOfTheSameFileListsThePairsAndResolvesTheTickedOne) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* first = startWindow();
  MainWindow* second = addWorkspace();
  const QString path = qif();
  importIntoChecking(path, nullptr);
  const QList<qint64> kept = ids();
  ASSERT_EQ(kept.size(), 2);
  app().MainDatabase->SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET Status = 0"),
                                     Data::CommitFlag::Yes);

  bool opened = false;
  importIntoChecking(path, [&](DuplicateTransactionsWindow* w) {
    opened = true;
    const QList<qint64> all = ids();
    ASSERT_EQ(all.size(), 4);
    CustomListBox* list = w->TxList;
    ASSERT_EQ(list->RowCount(), 2);
    EXPECT_EQ(list->ColumnCount(), 9);
    QStringList headings;
    for (int c = 0; c < 9; ++c) headings << list->Heading(c);
    QStringList expected{" ", "#"};
    for (const char* h : {"Amount", "New date", "Existing date", "New payee", "Existing payee",
                          "New memo", "Existing memo"})
      expected << UI::SmartTitleCase(QLatin1String(h));
    EXPECT_EQ(headings, expected);
    // The withdrawal shows negative; the new side beside the existing one.
    QStringList row0;
    for (int c = 1; c < 9; ++c) row0 << list->Cell(0, c);
    EXPECT_EQ(row0, (QStringList{"", "-12.50", "3/1/2025", "3/1/2025", "Corner Shop",
                                 "Corner Shop", "bread", "bread"}));
    EXPECT_EQ(list->Cell(1, 2), QStringLiteral("40.00"));
    EXPECT_EQ(list->RowTag(0).toString(),
              QString::number(all[2]) + ';' + QString::number(kept[0]));
    EXPECT_EQ(list->RowTag(1).toString(),
              QString::number(all[3]) + ';' + QString::number(kept[1]));
    EXPECT_FALSE(list->CellTag(0, 0).isValid());  // no split ids from a QIF import
    // Both are exact copies of the first import's rows: ticked as the window opens.
    EXPECT_TRUE(list->CellCheck(0, 0) && list->CellCheck(1, 0));
    EXPECT_EQ(w->lblAccount->text(), QStringLiteral("Checking"));
    EXPECT_EQ(w->lblNew->text(), QStringLiteral("*New Transaction"));
    EXPECT_EQ(w->lblOriginal->text(), QStringLiteral("*Existing Transaction"));
    EXPECT_EQ(w->OKCancelButtonsContainer1->OKButton()->text(), QStringLiteral("All"));
    EXPECT_EQ(w->size(), QSize(764, 546));

    // All and Clear reach every row; the space bar ticks the selected one.
    w->OKCancelButtonsContainer1->OKButton()->click();
    EXPECT_TRUE(list->CellCheck(0, 0) && list->CellCheck(1, 0));
    w->OKCancelButtonsContainer1->CancelButton()->click();
    EXPECT_FALSE(list->CellCheck(0, 0) || list->CellCheck(1, 0));
    list->setFocus();
    list->ListIndex(0);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(list->CellCheck(0, 0));
    EXPECT_FALSE(list->CellCheck(1, 0));
    if (const QByteArray dir = qgetenv("CW_QIF_PICTURES"); !dir.isEmpty())
      w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("duplicates.png"));
    // Return is OK's.
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
  });
  ASSERT_TRUE(opened);

  const QList<qint64> left = ids();
  ASSERT_EQ(left.size(), 3);
  EXPECT_EQ(left.mid(0, 2), kept);
  EXPECT_EQ(count(QStringLiteral("SELECT Status FROM Transactions WHERE ID = %1").arg(kept[0])), 1);
  EXPECT_EQ(count(QStringLiteral("SELECT Status FROM Transactions WHERE ID = %1").arg(kept[1])), 0);
  EXPECT_EQ(app().ImportedTransactionIDs.size(), 3);
  EXPECT_FALSE(app().MainDatabase->InTransaction());
  // 27.50 from the first import and 40 more from the deposit that stayed: 67.50, shown whole.
  EXPECT_NE(sidebarChecking(*first).find("68"), std::string::npos) << sidebarChecking(*first);
  EXPECT_EQ(sidebarChecking(*first), sidebarChecking(*second));
  // The frame is stored at every close.
  EXPECT_EQ(Preferences::DuplicatesWindowWidth, 764);
  EXPECT_EQ(Preferences::DuplicatesWindowHeight, 546);
}

// The window's answer and the rows the import kept are one change of the file: the workspaces
// hear it when the run is over, not a refresh of their own as the window closes mid-run.
TEST_F(DuplicatesWindowTest, theWorkspacesShowTheAnswerWithTheImportWhenTheRunEnds) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* first = startWindow();
  const QString path = qif();
  importIntoChecking(path, nullptr);
  first->SwitchPage(4, count(QStringLiteral("SELECT ID FROM Accounts WHERE Name = 'Checking'")),
                    -1, false);
  QCoreApplication::processEvents();
  RegisterListBox* list = first->registerPage()->RegisterList;
  ASSERT_EQ(list->RowCount(), 2);
  int shownAsItClosed = -1;
  importIntoChecking(path, [&](DuplicateTransactionsWindow* w) {
    // The deposit's copy is kept: the register gains one row.
    w->TxList->CellCheck(1, 0, false);
    QTest::keyClick(w, Qt::Key_Return);  // resolves the ticked copy
    shownAsItClosed = list->RowCount();
  });
  EXPECT_EQ(shownAsItClosed, 2);
  EXPECT_EQ(ids().size(), 3);
  EXPECT_EQ(list->RowCount(), 3);
}

// An import with pairs is one change of the file, however the user answers them: each
// workspace shows it once, on whatever page it stands, whether the answer took copies out or
// not.
TEST_F(DuplicatesWindowTest, eachWorkspaceShowsAnImportWithPairsOnce) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* onRegister = startWindow();
  MainWindow* onOverview = addWorkspace();
  const QString path = qif();
  importIntoChecking(path, nullptr);
  onRegister->SwitchPage(
      4, count(QStringLiteral("SELECT ID FROM Accounts WHERE Name = 'Checking'")), -1, false);
  QCoreApplication::processEvents();
  const struct {
    const char* what;
    bool takeCopies;
    qsizetype rowsAfter;
  } cases[] = {{"the copies kept", false, 4}, {"one copy taken out", true, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto refreshes = [](MainWindow* w) { return w->mRefreshes; };
    const int registerBefore = refreshes(onRegister);
    const int overviewBefore = refreshes(onOverview);
    bool opened = false;
    importIntoChecking(path, [&](DuplicateTransactionsWindow* w) {
      opened = true;
      w->OKCancelButtonsContainer1->CancelButton()->click();  // Clear: nothing ticked
      if (c.takeCopies) w->TxList->CellCheck(1, 0, true);
      QTest::keyClick(w, Qt::Key_Return);
    });
    ASSERT_TRUE(opened);
    EXPECT_EQ(ids().size(), c.rowsAfter);
    EXPECT_EQ(refreshes(onRegister), registerBefore + 1);
    EXPECT_EQ(refreshes(onOverview), overviewBefore + 1);
    EXPECT_EQ(onRegister->registerPage()->RegisterList->RowCount(), c.rowsAfter);
  }
}

// The same file imported a second time, the window answered with Escape as it opened: the
// exact copies it ticked are resolved as OK would, the balance is the first import's, and the
// assistant says nothing new came in. A row the file changed meanwhile is no copy: unticked,
// it stays.
TEST_F(DuplicatesWindowTest, escapeResolvesTheTickedCopiesAndTheImportSaysNothingIsNew) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* w = startWindow();
  const QString path = qif();
  importIntoChecking(path, nullptr);
  const std::string once = sidebarChecking(*w);
  ASSERT_EQ(ids().size(), 2);

  struct Run {
    QByteArray file;
    QList<bool> ticks;
    int rowsAfter;
    const char* end;
  };
  const Run runs[] = {
      {{}, {true, true}, 2, "No new transactions: every row was imported before"},
      // The shop's memo written another way: only the deposit is a copy.
      {"!Type:Bank\nD3/1/2025\nT-12.50\nPCorner Shop\nMBread\n^\n"
       "D3/2/2025\nT40.00\nPEmployer\n^\n",
       {false, true}, 3, "1 transaction imported into Checking"},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.end);
    QString file = path;
    if (!run.file.isEmpty()) {
      file = tempPath(QStringLiteral("changed.qif"));
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(run.file);
    }
    QList<bool> ticks;
    QString end;
    UI::ScopedModalHandler handler([&](QWidget* top) {
      if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(top)) {
        chooser->AccountPopup->setCurrentIndex(chooser->AccountPopup->findText("Checking"));
        chooser->OKButton->click();
        return;
      }
      if (auto* window = qobject_cast<DuplicateTransactionsWindow*>(top)) {
        for (int r = 0; r < window->TxList->RowCount(); ++r)
          ticks << window->TxList->CellCheck(r, 0);
        activate(window);
        // Where the window put the focus, as a user's key goes.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && window->isAncestorOf(focus) ? focus : window, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
        return;
      }
      auto* assistant = qobject_cast<ImportQIFWindow*>(top);
      ASSERT_TRUE(assistant);
      assistant->FilenameField->setText(QDir::toNativeSeparators(file));
      assistant->BankRadio->click();
      assistant->OKCancelButtonsContainer1->OKButton()->click();
      end = assistant->StatusText->text();
      assistant->OKCancelButtonsContainer1->CancelButton()->click();
    });
    ASSERT_TRUE(app()._FileImportQIF_Action());
    EXPECT_EQ(ticks, run.ticks);
    EXPECT_EQ(ids().size(), run.rowsAfter);
    EXPECT_EQ(end.toStdString(), run.end);
    if (run.file.isEmpty()) {
      EXPECT_EQ(sidebarChecking(*w), once);
    }
  }
  // The first run left the balance as one import made it; the second added the changed row.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Transactions WHERE Memo = 'Bread'")), 1);
  EXPECT_NE(sidebarChecking(*w), once);
}

// The file as a program ended while the duplicates window waited leaves it: every row of the
// second import beside its copy. Opened again through File > Open, it asks the pairs before
// anything else, the copies ticked; OK leaves each row once, and the next import of the same
// file meets the rows that stayed and says nothing is new.
TEST_F(DuplicatesWindowTest, aFileLeftWithItsPairsUnansweredAsksThemWhenOpenedAgain) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* w = startWindow();
  const QString path = qif();
  importIntoChecking(path, nullptr);
  const std::string once = sidebarChecking(*w);
  const QString ended = tempPath(QStringLiteral("Ended.cwd"));
  importIntoChecking(path, [&](DuplicateTransactionsWindow* window) {
    ASSERT_FALSE(app().MainDatabase->InTransaction());
    ASSERT_TRUE(QFile::copy(app().MainDatabase->DatabaseFile(), ended));
    QTest::keyClick(window, Qt::Key_Escape);
  });

  QList<bool> ticks;
  int asked = 0;
  QString netWorthAsked;
  {
    UI::ScopedModalHandler handler([&](QWidget* top) {
      auto* window = qobject_cast<DuplicateTransactionsWindow*>(top);
      ASSERT_TRUE(window) << top->metaObject()->className();
      ++asked;
      EXPECT_EQ(ids().size(), 4);
      // The start page under the question shows the file as it opened: every row twice.
      if (auto* m = qobject_cast<MainWindow*>(app().MainWindowPointer.data()))
        netWorthAsked = m->lblNetWorth->text();
      EXPECT_EQ(window->lblAccount->text(), QStringLiteral("Checking"));
      for (int r = 0; r < window->TxList->RowCount(); ++r)
        ticks << window->TxList->CellCheck(r, 0);
      if (const QByteArray dir = qgetenv("CW_QIF_PICTURES"); !dir.isEmpty())
        window->window()->grab().save(
            QDir(QString::fromLocal8Bit(dir)).filePath("duplicates-at-open.png"));
      window->OKButton->click();
    });
    prompts->asked.clear();
    UI::OpenChosenFile(ended, true, false);
  }
  ASSERT_EQ(app().MainDatabase->DatabaseFile(), ended);
  EXPECT_EQ(asked, 1);
  // The answer says what it did once the window is gone.
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].text.toStdString(),
            "2 copies an earlier import left were removed from Checking.");
  EXPECT_EQ(ticks, (QList<bool>{true, true}));
  EXPECT_EQ(ids().size(), 2);
  MainWindow* reopened = qobject_cast<MainWindow*>(app().MainWindowPointer.data());
  ASSERT_TRUE(reopened);
  EXPECT_EQ(sidebarChecking(*reopened), once);
  // The Overview the file opened on follows the answer: its one account's 40.00 - 12.50, once.
  EXPECT_TRUE(netWorthAsked.endsWith(QStringLiteral("55.00"))) << netWorthAsked.toStdString();
  ASSERT_EQ(reopened->CurrentPage, PageNavigation::kOverview);
  EXPECT_TRUE(reopened->lblNetWorth->text().endsWith(QStringLiteral("27.50")))
      << reopened->lblNetWorth->text().toStdString();

  const QString end = importIntoChecking(
      path, [](DuplicateTransactionsWindow* window) { window->OKButton->click(); });
  EXPECT_EQ(end.toStdString(), "No new transactions: every row was imported before");
  EXPECT_EQ(ids().size(), 2);
  EXPECT_EQ(sidebarChecking(*reopened), once);
}

// The same file as the earlier program left it, its pairs in the table as that program wrote
// them: opened, it asks them all, the copies ticked, and OK leaves each row once.
TEST_F(DuplicatesWindowTest, pairsInTheEarlierProgramsTableAreAskedWhenTheFileOpens) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  const QString path = qif();
  importIntoChecking(path, nullptr);
  const QString ended = tempPath(QStringLiteral("Ended.cwd"));
  importIntoChecking(path, [&](DuplicateTransactionsWindow* window) {
    ASSERT_TRUE(QFile::copy(app().MainDatabase->DatabaseFile(), ended));
    QTest::keyClick(window, Qt::Key_Escape);
  });
  {
    Platform::SQLiteDatabase earlier;
    earlier.setDatabaseFile(ended);
    ASSERT_TRUE(earlier.Connect());
    earlier.SQLExecute(QStringLiteral(
        "CREATE TEMP TABLE Kept AS SELECT ID, AccountID, NewID, ExistingID, SplitID FROM "
        "ImportUndecidedPairs; DROP TABLE ImportUndecidedPairs; CREATE TABLE "
        "ImportUndecidedPairs (ID INTEGER PRIMARY KEY, AccountID INTEGER NOT NULL, NewID INTEGER "
        "NOT NULL, ExistingID INTEGER NOT NULL, SplitID INTEGER); INSERT INTO "
        "ImportUndecidedPairs SELECT * FROM Kept"));
    ASSERT_FALSE(earlier.Error()) << earlier.ErrorMessage().toStdString();
    ASSERT_EQ(earlier.SelectValue(QStringLiteral("SELECT count(*) FROM ImportUndecidedPairs"))
                  .toInt(),
              2);
  }
  QList<bool> ticks;
  int asked = 0;
  {
    UI::ScopedModalHandler handler([&](QWidget* top) {
      auto* window = qobject_cast<DuplicateTransactionsWindow*>(top);
      ASSERT_TRUE(window) << top->metaObject()->className();
      ++asked;
      EXPECT_EQ(window->lblAccount->text(), QStringLiteral("Checking"));
      for (int r = 0; r < window->TxList->RowCount(); ++r)
        ticks << window->TxList->CellCheck(r, 0);
      window->OKButton->click();
    });
    prompts->asked.clear();
    UI::OpenChosenFile(ended, true, false);
  }
  ASSERT_EQ(app().MainDatabase->DatabaseFile(), ended);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(ticks, (QList<bool>{true, true}));
  EXPECT_EQ(ids().size(), 2);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ImportUndecidedPairs")), 0);
}

// A file holding pairs no import makes — a row paired with itself, a pair and its mirror, a
// cycle of three — asks them once as it opens, no row beside itself, and Escape leaves one row
// of each copy: the kept row of a ticked pair is never one another ticked pair removes.
TEST_F(DuplicatesWindowTest, pairsNoImportMakesAreAskedSoThatEscapeLeavesOneRowOfEachCopy) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  importIntoChecking(qif(), nullptr);
  Data::CWDatabase& db = *app().MainDatabase;
  const qint64 shop =
      db.SelectValue(QStringLiteral("SELECT ID FROM Transactions WHERE Withdrawal = 12.5"))
          .toLongLong();
  const qint64 employer =
      db.SelectValue(QStringLiteral("SELECT ID FROM Transactions WHERE Deposit = 40")).toLongLong();
  const auto copyOf = [&](qint64 id) {
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                                     "Number, PayeeID, CategoryID, Withdrawal, Deposit, Memo, "
                                     "Status) SELECT AccountID, TransactionDate, Number, PayeeID, "
                                     "CategoryID, Withdrawal, Deposit, Memo, Status FROM "
                                     "Transactions WHERE ID = ?"),
                      {id}, Data::CommitFlag::Yes);
    return db.SelectValue(QStringLiteral("SELECT max(ID) FROM Transactions")).toLongLong();
  };
  const qint64 shop2 = copyOf(shop), employer2 = copyOf(employer), employer3 = copyOf(employer);
  const qint64 checking =
      db.SelectValue(QStringLiteral("SELECT AccountID FROM Transactions WHERE ID = ?"), {shop})
          .toLongLong();
  {
    Data::Transaction marking(db);
    ImportExport::MarkUndecided(
        db, {checking,
             {shop, shop2, shop, employer, employer2, employer3},
             {shop, shop, shop2, employer2, employer3, employer},
             std::nullopt});
    marking.commit();
  }
  const QString crafted = tempPath(QStringLiteral("Crafted.cwd"));
  ASSERT_TRUE(QFile::copy(db.DatabaseFile(), crafted));

  QList<bool> ticks;
  QStringList listed;
  int asked = 0;
  {
    UI::ScopedModalHandler handler([&](QWidget* top) {
      auto* window = qobject_cast<DuplicateTransactionsWindow*>(top);
      ASSERT_TRUE(window) << top->metaObject()->className();
      ++asked;
      for (int r = 0; r < window->TxList->RowCount(); ++r) {
        ticks << window->TxList->CellCheck(r, 0);
        listed << window->TxList->RowTag(r).toString();
      }
      if (const QByteArray dir = qgetenv("CW_QIF_PICTURES"); !dir.isEmpty())
        window->window()->grab().save(
            QDir(QString::fromLocal8Bit(dir)).filePath("duplicates-of-a-crafted-file.png"));
      QTest::keyClick(window, Qt::Key_Escape);
    });
    prompts->asked.clear();
    UI::OpenChosenFile(crafted, true, false);
  }
  ASSERT_EQ(app().MainDatabase->DatabaseFile(), crafted);
  EXPECT_EQ(asked, 1);
  // One of the two 12.50 rows and one of the three 40.00 rows go.
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].text.toStdString(),
            "2 copies an earlier import left were removed from Checking.");
  const auto tag = [](qint64 n, qint64 e) { return QStringLiteral("%1;%2").arg(n).arg(e); };
  EXPECT_EQ(listed, (QStringList{tag(shop2, shop), tag(shop, shop2), tag(employer, employer2),
                                 tag(employer2, employer3), tag(employer3, employer)}));
  EXPECT_EQ(ticks, (QList<bool>{true, false, true, false, false}));
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Transactions WHERE Withdrawal = 12.5")), 1);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Transactions WHERE Deposit = 40")), 2);
  EXPECT_TRUE(ImportExport::ReadUndecided(*app().MainDatabase).isEmpty());
}

TEST_F(DuplicatesWindowTest, theSidebarStaysDrawnAsItWasWhileTheWindowIsUp) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* w = startWindow();
  const QString path = qif();
  importIntoChecking(path, nullptr);
  QCoreApplication::processEvents();
  // The user shows Checking's register from the sidebar.
  CustomListBox& sidebar = *w->ShortcutsList;
  int checking = -1;
  for (int r = 0; r < sidebar.RowCount(); ++r)
    if (sidebar.Cell(r, 0).contains(QLatin1String("Checking"))) checking = r;
  ASSERT_GE(checking, 0);
  activate(w);
  const int y = sidebar.HeaderHeight() +
                (checking - int(sidebar.ScrollPosition())) * sidebar.RowHeight() +
                sidebar.RowHeight() / 2;
  ASSERT_EQ(sidebar.RowFromXY(40, y), checking);
  QTest::mouseClick(sidebar.viewport(), Qt::LeftButton, {},
                    sidebar.viewport()->mapFrom(&sidebar, QPoint(40, y)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->CurrentAccountID() > 0; }, 5000));
  QCoreApplication::processEvents();
  const auto shown = [&] {
    QStringList out;
    for (int r = 0; r < sidebar.RowCount(); ++r)
      out << sidebar.Cell(r, 0) + QLatin1Char('|') + sidebar.Cell(r, 1);
    return out;
  };
  const QStringList before = shown();
  EXPECT_FALSE(sidebarChecking(*w).empty());
  const int currentRow = w->SidebarCurrentRow();
  ASSERT_EQ(currentRow, checking);
  const QImage drawn = sidebar.viewport()->grab().toImage();

  bool opened = false;
  importIntoChecking(path, [&](DuplicateTransactionsWindow* dialog) {
    opened = true;
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(w->SidebarCurrentRow(), currentRow);
    EXPECT_TRUE(sidebar.viewport()->grab().toImage() == drawn)
        << "the sidebar is drawn otherwise behind the window";
    // What resolving pairs (and the bank-connection setup) does before its window closes:
    // every window on the file refilled while the window is still up.
    const int selected = sidebar.ListIndex();
    w->RefreshWindowContents(true, true);
    QCoreApplication::processEvents();
    // The same rows, each account with its balance, and no other row marked or selected.
    ASSERT_EQ(sidebar.RowCount(), before.size());
    for (int r = 0; r < sidebar.RowCount(); ++r)
      if (w->SidebarRowTag(r).kind == SidebarTag::Account && w->SidebarRowTag(r).id > 0) {
        EXPECT_FALSE(sidebar.Cell(r, 1).isEmpty()) << sidebar.Cell(r, 0).toStdString();
      }
    EXPECT_EQ(w->SidebarCurrentRow(), currentRow);
    EXPECT_EQ(sidebar.ListIndex(), selected);
    // CW_PICTURES_DIR names a folder for a picture of the screen to look at.
    if (const QString dir = qEnvironmentVariable("CW_PICTURES_DIR"); !dir.isEmpty())
      QGuiApplication::primaryScreen()->grabWindow(0).save(
          QDir(dir).filePath(QStringLiteral("sidebar-behind-duplicates.png")));
    dialog->close();
  });
  EXPECT_TRUE(opened);
}

TEST_F(DuplicatesWindowTest, everyColumnEndsInsideTheListAndOnlyLongTextsAreCutAtTheWindowsSize) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  const QString path = tempPath(QStringLiteral("long.qif"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("!Type:Bank\nD3/1/2025\nT-1234.50\nPNorthern Regional Electricity Board\n"
            "MQuarterly statement for the meter at the back of the house\n^\n");
  }
  importIntoChecking(path, nullptr);
  app().MainDatabase->SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET Status = 0"),
                                     Data::CommitFlag::Yes);
  bool opened = false;
  importIntoChecking(path, [&](DuplicateTransactionsWindow* w) {
    opened = true;
    // Its designed height; as wide as the screen lets it grow for these texts.
    EXPECT_EQ(w->height(), 546);
    EXPECT_GE(w->width(), 764);
    EXPECT_LE(w->frameGeometry().right(), w->screen()->availableGeometry().right());
    QCoreApplication::processEvents();
    CustomListBox* list = w->TxList;
    ASSERT_EQ(list->RowCount(), 1);
    // Wider together than the list, grown as far as the screen lets it: the memos give way
    // before the payees, cut inside their columns, where the list draws "…"; the number,
    // amount and dates show whole, and no column runs past the list's edge.
    int total = 0;
    for (int c = 0; c < list->ColumnCount(); ++c) total += list->ColumnWidthActual(c);
    EXPECT_LE(total, list->ColumnsAreaWidth());
    for (int c : {1, 2, 3, 4, 5, 6})
      EXPECT_LE(list->CellWidthNeeded(0, c), list->ColumnWidthActual(c))
          << list->Cell(0, c).toStdString();
    // The room the payees leave holds one memo whole rather than both cut: the other gives it
    // what it lacks.
    int memosCut = 0;
    for (int c : {7, 8})
      if (list->CellWidthNeeded(0, c) > list->ColumnWidthActual(c)) ++memosCut;
    EXPECT_EQ(memosCut, 1);
    if (const QByteArray dir = qgetenv("CW_QIF_PICTURES"); !dir.isEmpty())
      w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("duplicates-long.png"));
    w->close();
  });
  EXPECT_TRUE(opened);
}

TEST_F(DuplicatesWindowTest, aRefusedDeleteRollsBackAndKeepsTheWindowOpenForAnotherTry) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  const QString path = qif();
  importIntoChecking(path, nullptr);
  importIntoChecking(path, [&](DuplicateTransactionsWindow* w) {
    Data::CWDatabase& db = *app().MainDatabase;
    db.SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET Status = 0"), Data::CommitFlag::Yes);
    db.SQLExecuteSafe(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE DELETE ON Transactions "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                      Data::CommitFlag::Yes);
    w->OKCancelButtonsContainer1->OKButton()->click();
    const auto shown = [&] { return prompts->errors().size() + prompts->messages().size(); };
    const auto before = shown();
    w->OKButton->click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(shown(), before + 1);
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Transactions")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Transactions WHERE Status = 1")), 0);
    EXPECT_EQ(app().ImportedTransactionIDs.size(), 4);
    EXPECT_TRUE(w->TxList->CellCheck(0, 0) && w->TxList->CellCheck(1, 0));

    db.SQLExecuteSafe(QStringLiteral("DROP TRIGGER refuse"), Data::CommitFlag::Yes);
    w->OKButton->click();
    EXPECT_FALSE(w->isVisible());
  });
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Transactions")), 2);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Transactions WHERE Status = 1")), 2);
  EXPECT_EQ(app().ImportedTransactionIDs.size(), 2);
}

// The rows of other sides: only the importing account's side is cleared, and the identifiers
// go to the side the new row's account names.
TEST_F(DuplicatesWindowTest, resolvingClearsOnlyTheImportingSideAndCarriesTheIdentifiers) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  Data::CWDatabase& db = *app().MainDatabase;
  const qint64 checking =
      db.SelectValue(QStringLiteral("SELECT ID FROM Accounts WHERE Name = 'Checking'")).toLongLong();
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (Name, Type) SELECT 'Savings', Type "
                                   "FROM Accounts WHERE ID = ?"),
                    {checking}, Data::CommitFlag::Yes);
  const qint64 other = db.LastRowID();
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Groceries', 10)"),
                    Data::CommitFlag::Yes);
  const qint64 category = db.LastRowID();
  ASSERT_GT(checking, 0);
  ASSERT_GT(other, 0);
  ASSERT_GT(category, 0);
  const auto row = [&](qint64 account, qint64 cat, int status, const QString& fit,
                       const QString& agg) {
    db.SQLExecuteSafe(
        QStringLiteral(
            "INSERT INTO Transactions (AccountID, CategoryID, Status, Status2, FiTId, "
            "YodleeTransactionID, TransactionDate, Withdrawal) VALUES (?, ?, ?, 0, ?, ?, "
            "'2025-03-01', 5)"),
        {account, cat, status, fit, agg}, Data::CommitFlag::Yes);
    return db.LastRowID();
  };
  const auto value = [&](const QString& sql, qint64 id) {
    return db.SelectValue(sql, {id}).toString();
  };
  const QString tx = QStringLiteral("SELECT %1 FROM Transactions WHERE ID = ?");

  // A transfer held by the other account: its Status2 is Checking's side.
  const qint64 transfer = row(other, checking, 0, {}, {});
  const qint64 newOfTransfer = row(checking, category, 1, QStringLiteral("F1"), {});
  // Reconciled in Checking: stays reconciled, its FiTId is replaced, an empty one carries nothing.
  const qint64 reconciled = row(checking, category, 2, QStringLiteral("OLD"), QStringLiteral("Y0"));
  const qint64 newOfReconciled = row(checking, category, 1, QStringLiteral("NEW"), {});
  // A split line of the other account's row whose category is Checking.
  const qint64 parent = row(other, -2, 0, QStringLiteral("P"), {});
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID, Status, "
                                   "Withdrawal) VALUES (?, ?, 0, 5)"),
                    {parent, checking}, Data::CommitFlag::Yes);
  const qint64 split = db.LastRowID();
  const qint64 newOfSplit = row(checking, category, 1, {}, QStringLiteral("A1"));
  // Left unticked.
  const qint64 untouched = row(checking, category, 0, {}, {});
  const qint64 newOfUntouched = row(checking, category, 1, QStringLiteral("U"), {});

  const std::vector<ImportExport::DuplicatePair> pairs{
      {newOfTransfer, transfer, 0, true},
      {newOfReconciled, reconciled, 0, true},
      {newOfSplit, parent, split, true},
      {newOfUntouched, untouched, 0, false}};
  EXPECT_EQ(pairs[2].rowTagText(), QString::number(newOfSplit) + ';' + QString::number(parent));
  EXPECT_EQ(pairs[2].splitTagText(), QString::number(split));
  const QList<qint64> deleted = ImportExport::ResolveDuplicates(db, checking, pairs, false);
  EXPECT_EQ(deleted, (QList<qint64>{newOfTransfer, newOfReconciled, newOfSplit}));

  EXPECT_EQ(value(tx.arg("Status"), transfer), "0");
  EXPECT_EQ(value(tx.arg("Status2"), transfer), "1");
  EXPECT_EQ(value(tx.arg("FiTId2"), transfer), "F1");
  EXPECT_EQ(value(tx.arg("IFNULL(FiTId, '')"), transfer), "");
  EXPECT_EQ(value(tx.arg("Status"), reconciled), "2");
  EXPECT_EQ(value(tx.arg("FiTId"), reconciled), "NEW");
  EXPECT_EQ(value(tx.arg("YodleeTransactionID"), reconciled), "Y0");
  EXPECT_EQ(value(tx.arg("Status"), parent), "0");
  EXPECT_EQ(value(tx.arg("FiTId"), parent), "P");
  EXPECT_EQ(value(QStringLiteral("SELECT Status FROM Splits WHERE ID = ?"), split), "1");
  EXPECT_EQ(value(QStringLiteral("SELECT YodleeTransactionID FROM Splits WHERE ID = ?"), split),
            "A1");
  EXPECT_EQ(value(tx.arg("Status"), untouched), "0");
  for (qint64 id : deleted)
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Transactions WHERE ID = ?"), id), "0");
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Transactions WHERE ID = ?"), newOfUntouched),
            "1");

  // With the preference on nothing is cleared; the new row still goes.
  const qint64 plain = row(checking, category, 0, {}, {});
  const qint64 newOfPlain = row(checking, category, 1, {}, {});
  ImportExport::ResolveDuplicates(db, checking, {{newOfPlain, plain, std::nullopt, true}}, true);
  EXPECT_EQ(value(tx.arg("Status"), plain), "0");
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Transactions WHERE ID = ?"), newOfPlain), "0");
}

// A stored frame comes back only whole and on the main screen's available area; the cells take
// their side's legend colours and the amount its sign's colour.
TEST_F(DuplicatesWindowTest, theStoredFrameComesBackOnlyWhenItFitsAndCellsTakeTheirColours) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  Data::CWDatabase& db = *app().MainDatabase;
  const auto row = [&](const char* amountColumn) {
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, %1) "
                                     "VALUES (1, '2025-03-01', 9)")
                          .arg(QLatin1String(amountColumn)),
                      Data::CommitFlag::Yes);
    return db.LastRowID();
  };
  const qint64 out = row("Withdrawal"), in = row("Deposit"), kept = row("Deposit");
  const Preferences::Frame area = Preferences::MainScreenAvailableArea();
  struct Case {
    const char* name;
    qint64 left, top, width, height;
    bool applied;
  };
  const Case cases[] = {
      {"inside", area.left + 10, area.top + 10, 500, 300, true},
      {"unset", Preferences::kUnsetGeometry, area.top, 500, 300, false},
      {"below the minimum", area.left, area.top, 63, 300, false},
      {"one point past the right", area.left + area.width - 499, area.top, 500, 300, false},
      {"one point past the bottom", area.left, area.top + area.height - 299, 500, 300, false},
  };
  for (const Case& c : cases) {
    Preferences::DuplicatesWindowLeft = c.left;
    Preferences::DuplicatesWindowTop = c.top;
    Preferences::DuplicatesWindowWidth = c.width;
    Preferences::DuplicatesWindowHeight = c.height;
    DuplicateTransactionsWindow w(1, {out, in}, {kept, kept}, QList<qint64>{0, 7});
    w.show();
    const QSize size = c.applied ? QSize(500, 300) : QSize(764, 546);
    EXPECT_EQ(w.size(), size) << c.name;
    if (c.applied) {
      EXPECT_EQ(w.geometry().topLeft(), QPoint(int(c.left), int(c.top))) << c.name;
    }
    if (c.applied) {
      // Split ids given: 0 for a whole match, the line's id for a split match.
      EXPECT_EQ(w.TxList->CellTag(0, 0).toString(), QStringLiteral("0"));
      EXPECT_EQ(w.TxList->CellTag(1, 0).toString(), QStringLiteral("7"));
      QPixmap pixmap(40, 20);
      QPainter painter(&pixmap);
      const auto textColour = [&](int r, int column) {
        Platform::CellGraphics g(painter, 40, 20, w.font(), Qt::black);
        w.TxList->onCellTextPaint(g, r, column, 0, 0);
        return g.ForeColor();
      };
      EXPECT_EQ(textColour(0, 2), Preferences::ToQColor(Preferences::DebitColor));
      EXPECT_EQ(textColour(1, 2), Preferences::ToQColor(Preferences::CreditColor));
      EXPECT_EQ(textColour(0, 5), QColor(255, 255, 255));
      EXPECT_EQ(textColour(1, 8), QColor(4, 50, 255));
      EXPECT_EQ(textColour(0, 1), QColor(Qt::black));
      const auto background = [&](int r, int column) {
        Platform::CellGraphics g(painter, 40, 20, w.font(), Qt::black);
        w.TxList->onCellBackgroundPaint(g, r, column);
        return g.ForeColor();
      };
      EXPECT_EQ(background(0, 3), QColor(0, 143, 81));
      EXPECT_EQ(background(1, 6), QColor(0, 252, 255));
      EXPECT_EQ(background(2, 3), QColor(Qt::black));  // below the last row: stripes only
    }
    w.close();
  }
}

}  // namespace

namespace {

// The list's widths the rule gives at 700 and 900 points: the check box 25, the number 20, the
// amount 70, the dates 80 and 90; the new payee 120 (heading 80), the existing payee 130 (95),
// the new memo 230 (75) and the existing memo as wide as its heading, 100 (25 as "E…").
TEST(DuplicatesColumnsTest, anEmptyColumnGivesItsHeadingsRoomToTheMemoBesideIt) {
  const struct {
    const char* what;
    int available;
    bool existingMemoEmpty;
    QList<int> widths;
  } cases[] = {
      // Every column holds a text: the payees first, the memos their headings.
      {"all filled", 700, false, {25, 20, 70, 80, 90, 112, 128, 75, 100}},
      // The existing memo empty: the payees whole and the new memo take its heading's room.
      {"an empty memo", 700, true, {25, 20, 70, 80, 90, 120, 130, 140, 25}},
      // Room for all: the empty column keeps its heading, the texts share the spare.
      {"room for all", 900, true, {25, 20, 70, 80, 90, 131, 141, 243, 100}},
  };
  for (const auto& c : cases) {
    UI::ColumnsAsTheyStand now;
    now.designed = {25, 100, 100, 100, 100, 100, 100, 100, 100};
    now.hidden = QList<bool>(9, false);
    now.chosen = QList<bool>(9, false);
    now.needs = {{1, 20}, {2, 70}, {3, 80}, {4, 90}, {5, 120}, {6, 130}, {7, 230}, {8, 100}};
    now.headings = {{5, 80}, {6, 95}, {7, 75}, {8, 100}};
    QList<bool> empty(9, false);
    empty[8] = c.existingMemoEmpty;
    const UI::ColumnRoles roles =
        ImportExport::DuplicatesColumnRoles(empty, {{5, 25}, {6, 25}, {7, 25}, {8, 25}});
    EXPECT_EQ(UI::GiveTextsTheRest(UI::ColumnRooms(roles, now), c.available), c.widths) << c.what;
  }
}

}  // namespace
