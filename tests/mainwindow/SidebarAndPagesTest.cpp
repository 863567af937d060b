// The running main window on a real data file: moving between pages by tab, sidebar and
// Back/Forward, what the status bar and title then show, and the sidebar tree's folders,
// remembered states, clicks and context menu.
#include <QDir>
#include <QFontMetricsF>
#include <QMenuBar>
#include <QPalette>
#include <QStackedWidget>
#include <cmath>

#include "Pictures.h"
#include "WindowLifeFixture.h"
#include "data/FileNotice.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/sidebar/SidebarTags.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/shapes/Shapes.h"
#include "platform/statusbar/StatusBar.h"
#include "ui/ButtonResultWindow.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/Labels.h"

namespace {

class SidebarAndPagesTest : public WindowLifeTest {
 protected:
  // A file with two bank accounts (one with a sub-account), a credit card, a closed cash
  // account, a hidden favourite loan and three saved reports.
  QString makeFile() {
    const QString path = tempPath(QStringLiteral("Home.cwd"));
    auto db = Data::CWDatabase::CreateNewDatabase(path);
    EXPECT_TRUE(db);
    const char* statements[] = {
        "INSERT INTO Accounts (ID, Name, Type, InitialBalance) VALUES (101, 'Checking', 0, 100)",
        "INSERT INTO Accounts (ID, Name, Type, ParentCategoryID) VALUES (102, 'Bills', 0, 101)",
        "INSERT INTO Accounts (ID, Name, Type, Website) VALUES (103, 'savings', 0, 'bank.example')",
        "INSERT INTO Accounts (ID, Name, Type, Favorite) VALUES (104, 'Visa', 1, '1')",
        "INSERT INTO Accounts (ID, Name, Type, Closed) VALUES (105, 'Wallet', 2, '1')",
        "INSERT INTO Accounts (ID, Name, Type, HideSidebar, Favorite) VALUES (106, 'Car loan', 3, "
        "'1', '1')",
        "INSERT INTO SavedReports (ID, Name, Favorite) VALUES (7, 'beta', '0')",
        "INSERT INTO SavedReports (ID, Name, Favorite) VALUES (8, 'Alpha', '1')",
        "INSERT INTO SavedReports (ID, Name, Favorite) VALUES (9, 'gamma', '0')",
        "UPDATE Accounts SET CurrencyID = (SELECT ID FROM Currencies WHERE BaseCurrency = 1) "
        "WHERE ID > 100",
    };
    for (const char* sql : statements)
      db->SQLExecuteSafe(QString::fromUtf8(sql), Data::CommitFlag::Yes);
    db->Close();
    return path;
  }

  MainWindow* open() {
    app().InitialFilename = makeFile();
    MainWindow* w = startWindow();
    app().InitialFilename.clear();
    EXPECT_TRUE(app().MainDatabase);
    return w;
  }

  // The sidebar as lines: depth, tag text and caption.
  static QStringList rows(MainWindow* w) {
    QStringList out;
    for (int row = 0; row < w->ShortcutsList->RowCount(); ++row)
      out << QString::number(w->ShortcutsList->RowDepth(row)) + QLatin1Char(' ') +
                 w->SidebarRowTag(row).text() + QStringLiteral(" | ") +
                 w->ShortcutsList->Cell(row, 0);
    return out;
  }
  static int rowOf(MainWindow* w, const SidebarTag& tag) {
    for (int row = 0; row < w->ShortcutsList->RowCount(); ++row)
      if (w->SidebarRowTag(row) == tag) return row;
    return -1;
  }
  // A click in the middle of a row, as the list reports it.
  static void click(MainWindow* w, int row) {
    CustomListBox* list = w->ShortcutsList;
    const int y = list->HeaderHeight() + (row - list->ScrollPosition()) * list->RowHeight() +
                  list->RowHeight() / 2;
    ASSERT_EQ(list->RowFromXY(40, y), row);
    w->ShortcutsList_MouseDown(40, y);
  }
  qint64 storedLastAccount() {
    auto rs = app().MainDatabase->SQLSelect(
        QStringLiteral("SELECT LastAccountId FROM Hollenmark WHERE ID = 1"));
    return rs && rs->RecordCount() ? rs->Field(QStringLiteral("LastAccountId")).IntegerValue()
                                   : -99;
  }
};

TEST_F(SidebarAndPagesTest, theSidebarListsFoldersAccountsAndReportsInTheirOrder) {
  MainWindow* w = open();
  const QStringList expected = {
      "0 favorites folder | FAVORITES",
      "1 account;104 | Visa",
      "1 account;106 | Car loan",
      "1 report;8 | Alpha",
      "0 accounts folder | ACCOUNTS",
      "1 account;0 | All transactions",
      "1 bank folder | Bank accounts",
      "2 account;101 | Checking",
      "2 account;102 |      Bills",
      "2 account;103 | savings",
      "1 credit card folder | Credit cards",
      "2 account;104 | Visa",
      "0 reports folder | SAVED REPORTS",
      "1 report;8 | Alpha",
      "1 report;7 | beta",
      "1 report;9 | gamma",
  };
  EXPECT_EQ(rows(w), expected);
  // The hidden loan is cached for its favourite row and shows a balance; a parent has its folder.
  EXPECT_EQ(w->ShortcutsList->Cell(rowOf(w, SidebarTag::account(101)), 1),
            QStringLiteral("$ 100.00"));
  EXPECT_FALSE(w->ShortcutsList->Cell(rowOf(w, SidebarTag::account(106)), 1).isEmpty());
  EXPECT_FALSE(w->ShortcutsList->RowPicture(rowOf(w, SidebarTag::account(101))).isNull());
}

TEST_F(SidebarAndPagesTest, foldersRememberBeingClosedAndReopenFromTheFile) {
  MainWindow* w = open();
  const int bank = rowOf(w, SidebarTag::typeFolder(0));
  click(w, bank);  // a click on a folder closes it
  EXPECT_FALSE(Preferences::ShortcutsBankExpanded);
  EXPECT_EQ(rowOf(w, SidebarTag::account(101)), -1);

  // Refilled: the bank folder stays closed, the others open.
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Accounts (ID, Name, Type) VALUES (110, 'Brokerage', 6)"),
      Data::CommitFlag::Yes);
  w->RefreshWindowContents(true, false);
  EXPECT_FALSE(w->ShortcutsList->Expanded(rowOf(w, SidebarTag::typeFolder(0))));
  EXPECT_NE(rowOf(w, SidebarTag::account(110)), -1);
  EXPECT_NE(rowOf(w, SidebarTag::account(104)), -1);

  // Closing the accounts folder and opening it again rebuilds it from the file.
  const int accounts = rowOf(w, SidebarTag::folder(SidebarTag::AccountsFolder));
  w->ShortcutsList->Expanded(accounts, false);
  EXPECT_FALSE(Preferences::ShortcutsAccountsExpanded);
  EXPECT_EQ(rowOf(w, SidebarTag::account(0)), -1);
  w->ShortcutsList->Expanded(accounts, true);
  EXPECT_TRUE(Preferences::ShortcutsAccountsExpanded);
  EXPECT_NE(rowOf(w, SidebarTag::account(0)), -1);
  EXPECT_NE(rowOf(w, SidebarTag::typeFolder(6)), -1);

  // A folder whose accounts are all hidden is not made.
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET HideSidebar = '1' WHERE ID = 104"),
      Data::CommitFlag::Yes);
  w->PopulateShortcutsList();
  EXPECT_EQ(rowOf(w, SidebarTag::typeFolder(1)), -1);
}

// Closing the folder of the account shown moves its mark to that folder, not to the row after
// it (the next type's heading), while the register stays on the account.
TEST_F(SidebarAndPagesTest, closingTheShownAccountsFolderMarksThatFolder) {
  MainWindow* w = open();
  CustomListBox* list = w->ShortcutsList;
  click(w, rowOf(w, SidebarTag::account(101)));
  ASSERT_EQ(w->CurrentAccountID(), 101);
  ASSERT_EQ(w->SidebarCurrentRow(), rowOf(w, SidebarTag::account(101)));

  const int bank = rowOf(w, SidebarTag::typeFolder(0));
  click(w, bank);
  ASSERT_FALSE(list->Expanded(bank));
  EXPECT_EQ(w->CurrentAccountID(), 101);
  EXPECT_EQ(w->SidebarCurrentRow(), bank);
  EXPECT_EQ(list->ListIndex(), -1);  // the credit cards' heading below is not highlighted

  click(w, bank);  // open again: the mark goes back to the account's row
  EXPECT_EQ(w->SidebarCurrentRow(), rowOf(w, SidebarTag::account(101)));

  const int accounts = rowOf(w, SidebarTag::folder(SidebarTag::AccountsFolder));
  click(w, accounts);
  EXPECT_EQ(w->SidebarCurrentRow(), accounts);
  EXPECT_EQ(list->ListIndex(), -1);
  click(w, accounts);

  // The arrows resting on the account: the selection goes to the folder, the one mark there.
  list->ListIndex(rowOf(w, SidebarTag::account(101)));
  list->Expanded(rowOf(w, SidebarTag::typeFolder(0)), false);
  EXPECT_EQ(list->ListIndex(), rowOf(w, SidebarTag::typeFolder(0)));
  EXPECT_EQ(w->SidebarCurrentRow(), rowOf(w, SidebarTag::typeFolder(0)));
}

TEST_F(SidebarAndPagesTest, tabsSidebarAndBackForwardMoveBetweenPages) {
  MainWindow* w = open();
  ASSERT_EQ(w->CurrentPage, 7);
  const qint64 start = w->PageHistory.size();

  w->NavAccountsLabel_MouseDown(0, 0);
  EXPECT_EQ(w->CurrentPage, 5);
  EXPECT_EQ(w->MainPanel->currentIndex(), 5);
  EXPECT_EQ(w->NavAccountsRect->FillColor(), QColor(QRgb(0x006FF5)));
  EXPECT_TRUE(w->StatusBar1->Text(0).endsWith(QStringLiteral("ⓘ 5 Accounts")));
  EXPECT_EQ(w->StatusBar1->Text(1).trimmed(), QStringLiteral("✅ Total: $ 100.00"));

  click(w, rowOf(w, SidebarTag::account(101)));
  EXPECT_EQ(w->CurrentPage, 4);
  EXPECT_EQ(w->CurrentAccountID(), 101);
  EXPECT_EQ(storedLastAccount(), 101);
  EXPECT_EQ(w->SidebarCurrentRow(), rowOf(w, SidebarTag::account(101)));
  EXPECT_EQ(w->NavAccountsRect->FillColor(), QColor(QRgb(0x006FF5)));  // still the Accounts tab
  EXPECT_FALSE(w->StatusBar1->HelpTag(0).isEmpty());

  click(w, rowOf(w, SidebarTag::report(9)));
  EXPECT_EQ(w->CurrentPage, 2);
  EXPECT_EQ(w->reportsPage()->mReportName, QStringLiteral("gamma"));
  EXPECT_TRUE(w->StatusBar1->Text(0).endsWith(QStringLiteral("ⓘ 3 Saved reports")));

  // The same tab twice is one entry; a refresh adds none.
  w->NavRemindersLabel_MouseDown(0, 0);
  w->NavRemindersLabel_MouseDown(0, 0);
  w->RefreshWindowContents(true, true);
  EXPECT_EQ(w->CurrentPage, 1);
  EXPECT_EQ(w->PageHistory.size(), start + 4);

  w->btnBackForward_Pressed(0);
  EXPECT_EQ(w->CurrentPage, 2);
  w->btnBackForward_Pressed(0);
  EXPECT_EQ(w->CurrentPage, 4);
  EXPECT_EQ(w->CurrentAccountID(), 101);
  // A new page after going back drops what lay ahead.
  w->NavBudgetLabel_MouseDown(0, 0);
  EXPECT_EQ(w->CurrentPage, 3);
  w->btnBackForward_Pressed(1);
  EXPECT_EQ(w->CurrentPage, 3);
  EXPECT_EQ(w->PageHistory.size(), start + 3);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Home - Coinwick 2025"));
}

TEST_F(SidebarAndPagesTest, theAllTransactionsRowAndRowsOfNoKindAreSafe) {
  MainWindow* w = open();
  click(w, rowOf(w, SidebarTag::account(0)));
  EXPECT_EQ(w->CurrentPage, 4);
  EXPECT_EQ(w->CurrentAccountID(), 0);
  EXPECT_EQ(storedLastAccount(), 0);
  EXPECT_TRUE(w->StatusBar1->Text(1).trimmed().isEmpty());

  // A row of no known kind leads nowhere; the file stays open.
  w->ShortcutsList->AddRow(QStringLiteral("odd"));
  w->ShortcutsList->RowTag(w->ShortcutsList->LastIndex(), QStringLiteral("something"));
  click(w, w->ShortcutsList->LastIndex());
  EXPECT_EQ(w->CurrentPage, 4);
  EXPECT_TRUE(app().MainDatabase);
  // A click below the rows is taken and does nothing.
  EXPECT_TRUE(w->ShortcutsList_MouseDown(40, w->ShortcutsList->height() - 2));
  EXPECT_EQ(w->CurrentPage, 4);
}

TEST_F(SidebarAndPagesTest, theContextMenuOffersWhatApplies) {
  MainWindow* w = open();
  auto enabled = [&](const SidebarTag& tag) {
    QStringList out;
    for (const auto& item : w->SidebarMenuItems(tag))
      out << item.name + (item.enabled ? QStringLiteral("+") : QStringLiteral("-"));
    return out;
  };
  EXPECT_EQ(
      enabled(SidebarTag::account(0)),
      QStringList({"GoToWebsiteShortcuts-", "FileAttachmentShortcuts-", "EditAccountShortcuts-"}));
  EXPECT_EQ(
      enabled(SidebarTag::account(101)),
      QStringList({"GoToWebsiteShortcuts-", "FileAttachmentShortcuts+", "EditAccountShortcuts+"}));
  EXPECT_EQ(enabled(SidebarTag::account(103)).first(), QStringLiteral("GoToWebsiteShortcuts+"));
  EXPECT_EQ(enabled(SidebarTag::report(8)), QStringList({"EditSavedReportsShortcuts+"}));
  EXPECT_TRUE(enabled(SidebarTag::folder(SidebarTag::AccountsFolder)).isEmpty());

  // The website opens as an https address; another scheme never opens.
  w->SidebarMenuAction(SidebarTag::account(103), QStringLiteral("GoToWebsiteShortcuts"));
  ASSERT_EQ(desktop->addresses.size(), 1);
  EXPECT_EQ(desktop->addresses.first(), QUrl(QStringLiteral("https://bank.example")));
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET Website = 'file:///etc/passwd' WHERE ID = 103"),
      Data::CommitFlag::Yes);
  w->SidebarMenuAction(SidebarTag::account(103), QStringLiteral("GoToWebsiteShortcuts"));
  EXPECT_EQ(desktop->addresses.size(), 1);

  // A context click on a folder opens or closes it and shows no menu.
  bool asked = false;
  w->SidebarMenuChooser = [&](const QList<MainWindow::SidebarMenuItem>&) {
    asked = true;
    return QString();
  };
  const int reports = rowOf(w, SidebarTag::folder(SidebarTag::ReportsFolder));
  ASSERT_TRUE(w->ShortcutsList->Expanded(reports));
  w->ShortcutsList->Expanded(reports, false);
  EXPECT_FALSE(asked);
}

TEST_F(SidebarAndPagesTest, withoutAFileTheTabsDoNothingAndTheWindowStaysInSight) {
  MainWindow* w = startWindow();
  ASSERT_FALSE(app().MainDatabase);
  EXPECT_EQ(w->CurrentPage, 0);
  w->NavBudgetLabel_MouseDown(0, 0);
  w->btnBackForward_Pressed(0);
  w->RefreshWindowContents(true, true);
  EXPECT_EQ(w->CurrentPage, 0);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Coinwick 2025"));
}

TEST_F(SidebarAndPagesTest, showingPagesLeavesTheStampAloneAndTheBudgetFallsBackToTheOldest) {
  MainWindow* w = open();
  Data::CWDatabase& db = *app().MainDatabase;
  db.SQLExecuteSafe(
      QStringLiteral("INSERT INTO Budgets (ID, Name) VALUES (5, 'B'), (3, 'A'), (9, 'C')"),
      Data::CommitFlag::Yes);
  db.SQLExecuteSafe(QStringLiteral("UPDATE Hollenmark SET BudgetId = 77, LastUpdateDate = NULL"),
                    Data::CommitFlag::Yes);
  w->CurrentBudgetId = -1;
  for (int page : {7, 5, 1, 3, 2, 6, 7}) w->SwitchPage(page, -1, -1, false);
  EXPECT_EQ(w->CurrentBudgetId, 3);  // the stored budget is gone: the oldest one
  auto stamp = [&db] {
    return db.SQLSelect(QStringLiteral("SELECT LastUpdateDate FROM Hollenmark WHERE ID = 1"))
        ->Field(QStringLiteral("LastUpdateDate"))
        .Value();
  };
  EXPECT_TRUE(stamp().isNull());          // showing pages wrote no stamp
  w->RefreshWindowContents(true, true);   // nor showing them again
  EXPECT_TRUE(stamp().isNull());
  Data::tellWholeFileChanged(db, false);  // a change of data stamps itself
  EXPECT_FALSE(stamp().isNull());
  EXPECT_TRUE(w->StatusBar1->Text(0).contains(QStringLiteral("Last updated")));

  // A saved report deleted while it stays in the history applies nothing when replayed.
  click(w, rowOf(w, SidebarTag::report(9)));
  w->NavRemindersLabel_MouseDown(0, 0);
  db.SQLExecuteSafe(QStringLiteral("DELETE FROM SavedReports WHERE ID = 9"), Data::CommitFlag::Yes);
  EXPECT_FALSE(w->ApplySavedReport(9));
  w->btnBackForward_Pressed(0);
  EXPECT_EQ(w->CurrentPage, 2);
  EXPECT_EQ(w->CurrentAccountID(), -1);
}

// A done note on the overview in a window whose status bar holds both texts' letters but not
// the six blanks that lead the note and end today's date: both read whole, the blanks given
// way; a pixel narrower, the note (the job's report) still reads whole and the date gives way,
// ending in "…", whole in its tooltip.
TEST_F(SidebarAndPagesTest, theStatusBarReadsBothTextsWholeWhileItHasRoomForTheirLetters) {
  MainWindow* w = open();
  w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  w->SayDone(
      QStringLiteral("Checking: the statement to 31 January 2027 is reconciled, 4 "
                     "transactions marked reconciled and 2 left open"));
  Platform::StatusBar* bar = w->StatusBar1;
  const QString left = bar->Text(0), right = bar->Text(1);
  ASSERT_TRUE(left.startsWith(QStringLiteral("      ⓘ Checking")));
  ASSERT_TRUE(right.endsWith(QStringLiteral("      ")));
  QFont font = bar->font();
  font.setPixelSize(bar->TextSize());
  const QFontMetricsF m(font);
  const auto width = [&](const QString& t) { return int(std::ceil(m.horizontalAdvance(t))); };
  // Each text without its blanks and the insets of 4 either side.
  const int letters = width(left.trimmed()) + 8 + width(right.trimmed()) + 8;
  for (const int room : {letters, letters - 1}) {
    SCOPED_TRACE(room);
    w->resize(w->width() + room - bar->width(), w->height());
    QCoreApplication::processEvents();
    ASSERT_EQ(bar->width(), room);
    EXPECT_EQ(bar->ShownText(0).trimmed().toStdString(), left.trimmed().toStdString());
    if (room == letters) {
      EXPECT_EQ(bar->ShownText(1).trimmed(), right.trimmed());
    } else {
      EXPECT_TRUE(bar->ShownText(1).endsWith(QChar(0x2026))) << bar->ShownText(1).toStdString();
      EXPECT_TRUE(bar->ToolTipText(1).contains(right.trimmed()));
    }
  }
}

TEST_F(SidebarAndPagesTest, editAccountRefreshesOnlyWhenAnEditorRecorded) {
  MainWindow* w = open();
  QList<qint64> answers;
  QStringList shown;
  UI::ScopedModalHandler modal([&](QWidget* window) {
    shown << window->metaObject()->className();
    if (auto* r = qobject_cast<ButtonResultWindow*>(window))
      r->ButtonResult = answers.isEmpty() ? 1 : answers.takeFirst();
  });
  const int before = w->mShortcutRefills;
  answers = {1};  // cancelled
  w->SidebarMenuAction(SidebarTag::account(101), QStringLiteral("EditAccountShortcuts"));
  EXPECT_EQ(w->mShortcutRefills, before);
  // Recorded with "add another", then the blank editor cancelled: the window is refreshed.
  answers = {2, 1};
  w->SidebarMenuAction(SidebarTag::account(101), QStringLiteral("editaccountshortcuts"));
  EXPECT_EQ(shown.size(), 3);
  EXPECT_EQ(w->mShortcutRefills, before + 1);
  // The all-transactions row edits nothing.
  w->SidebarMenuAction(SidebarTag::account(0), QStringLiteral("EditAccountShortcuts"));
  EXPECT_EQ(shown.size(), 3);
}

// Pictures of the window on each page reached by tab, sidebar and Back, light and dark, written
// to the folder CW_NAV_SHOTS names. Run on request: scripts/pictures.
CW_PICTURE(SidebarAndPagesTest, picturesOfEveryPageLightAndDark) {
  const QString folder = qEnvironmentVariable("CW_NAV_SHOTS", QStringLiteral("/tmp/cw-nav"));
  QDir().mkpath(folder);
  const QPalette light = QApplication::palette();
  for (const bool dark : {false, true}) {
    if (dark) {
      QPalette p = light;
      p.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
      p.setColor(QPalette::WindowText, Qt::white);
      p.setColor(QPalette::Base, QColor(0x10, 0x10, 0x10));
      p.setColor(QPalette::Text, Qt::white);
      QApplication::setPalette(p);
    }
    MainWindow* w = open();
    w->resize(1110, 766 + w->menuBar()->height());
    w->InitiateColors();
    auto shoot = [&](const QString& name) {
      QCoreApplication::processEvents();
      w->grab().save(QStringLiteral("%1/%2-%3.png").arg(folder, name, dark ? "dark" : "light"));
      w->StatusBar1->grab().save(
          QStringLiteral("%1/%2-%3-status.png").arg(folder, name, dark ? "dark" : "light"));
    };
    w->NavAccountsLabel_MouseDown(0, 0);
    shoot(QStringLiteral("1-accounts-tab"));
    click(w, rowOf(w, SidebarTag::account(101)));
    shoot(QStringLiteral("2-register-sidebar"));
    click(w, rowOf(w, SidebarTag::report(8)));
    shoot(QStringLiteral("3-report-sidebar"));
    w->NavRemindersLabel_MouseDown(0, 0);
    shoot(QStringLiteral("4-reminders-tab"));
    w->btnBackForward_Pressed(0);
    shoot(QStringLiteral("5-back-to-report"));
    w->btnBackForward_Pressed(0);
    shoot(QStringLiteral("6-back-to-register"));
    w->NavOverviewLabel_MouseDown(0, 0);
    shoot(QStringLiteral("7-overview-tab"));
    w->NavBudgetLabel_MouseDown(0, 0);
    shoot(QStringLiteral("8-budget-tab"));
    w->NavInvoicesLabel_MouseDown(0, 0);
    shoot(QStringLiteral("9-invoices-tab"));
    TearDown();
    SetUp();
  }
  QApplication::setPalette(light);
}

}  // namespace
