// The main window from the keyboard alone: Return and Space on a sidebar row do what a click
// does with one row highlighted at a time, and Tab meets every button of the register page in
// reading order, each showing where the keys are and pressed by Return or Space.
#include <QDir>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QTest>
#include <QStackedWidget>

#include "ColumnsRoomFixture.h"
#include "WindowLifeFixture.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/sidebar/SidebarKeys.h"
#include "mainwindow/sidebar/SidebarTags.h"
#include "platform/listbox/KeyText.h"
#include "platform/timer/Timer.h"
#include "platform/searchfield/SearchField.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionWindows.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"

namespace {

TEST(SidebarKeysTest, returnEnterOrSpaceOnARowDoesWhatAClickDoes) {
  using Sidebar::RowPress;
  const SidebarTag account = SidebarTag::account(12), report = SidebarTag::report(3),
                   folder = SidebarTag::typeFolder(0), none;
  const struct {
    int key;
    bool command;
    SidebarTag row;
    RowPress expected;
  } cases[] = {
      {Platform::Keys::Return, false, account, RowPress::Open},
      {Platform::Keys::Enter, false, report, RowPress::Open},
      {u' ', false, account, RowPress::Open},
      {u' ', false, SidebarTag::account(0), RowPress::Open},  // all transactions
      {Platform::Keys::Return, false, folder, RowPress::Toggle},
      {u' ', false, SidebarTag::folder(SidebarTag::AccountsFolder), RowPress::Toggle},
      {Platform::Keys::Return, false, none, RowPress::None},
      {Platform::Keys::Return, true, account, RowPress::None},  // the menus' keys
      {Platform::Keys::Down, false, account, RowPress::None},
      {u'a', false, account, RowPress::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row.text().toStdString() + " " + std::to_string(c.key));
    EXPECT_EQ(Sidebar::PressOf(c.key, c.command, c.row), c.expected);
  }
}

TEST(SidebarKeysTest, theBarGivesWayToASelectionOnAnotherRow) {
  const struct {
    int shown, selected, bar;
  } cases[] = {{4, -1, 4}, {4, 4, 4}, {4, 6, -1}, {-1, 6, -1}, {-1, -1, -1}};
  for (const auto& c : cases) EXPECT_EQ(Sidebar::BarRow(c.shown, c.selected), c.bar);
}

// Folded away, the shown account's bar stands on the folder that hides it, never on a row that
// stands for something else.
TEST(SidebarKeysTest, theShownAccountFoldedAwayIsMarkedOnTheFolderThatHidesIt) {
  using Sidebar::FolderRow;
  const struct {
    const char* what;
    int own;
    bool keptOut;
    FolderRow type, accounts;
    int row;
  } cases[] = {
      {"its own row", 5, false, {2, true}, {1, true}, 5},
      {"its type folder closed", -1, false, {2, false}, {1, true}, 2},
      {"the accounts folder closed", -1, false, {}, {1, false}, 1},
      {"all transactions, the accounts folder closed", -1, false, {}, {1, false}, 1},
      {"no row in an open type folder", -1, false, {2, true}, {1, true}, -1},
      {"kept out of the sidebar", -1, true, {2, false}, {1, false}, -1},
      {"no accounts folder at all", -1, false, {}, {}, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Sidebar::ShownAccountRow(c.own, c.keptOut, c.type, c.accounts), c.row) << c.what;
}

// Return and Space act on the row the sidebar shows marked: a selection, else the shown
// account's bar; at a start nothing is marked (the list only holds its first row current), and
// the keys leave every folder as it is.
TEST(SidebarKeysTest, theKeysActOnTheMarkedRowOnly) {
  const struct {
    const char* what;
    int selected, bar, row;
  } cases[] = {{"a start: nothing marked", -1, -1, -1},
               {"a row the arrows selected", 2, -1, 2},
               {"the shown account's bar", -1, 4, 4},
               {"the arrows away from the bar", 6, -1, 6},
               {"the arrows back on the bar", 4, 4, 4}};
  for (const auto& c : cases) EXPECT_EQ(Sidebar::KeyRow(c.selected, c.bar), c.row) << c.what;
}

// A page's keyboard stops by their designed places: the search field's line, the button row from
// the left, then what stands below; a button over a pane's top edge reads on the line of the
// list beside that pane.
TEST(PageKeysTest, stopsReadByLinesFromTheTopEachFromTheLeft) {
  const QRect search(897, 124, 205, 22), find(962, 159, 140, 20), add(230, 169, 100, 22),
      edit(335, 169, 100, 22), list(230, 206, 870, 525), record(727, 159, 90, 22),
      remove(1012, 159, 90, 22), print(239, 200, 112, 22), sideList(655, 199, 444, 533);
  const QRect preview(230, 199, 404, 531);
  const struct {
    const char* page;
    QList<QRect> places;  // in creation order
    QList<int> order;
    QList<bool> holders = {};
  } cases[] = {
      {"register", {list, edit, add, find, search}, {4, 3, 2, 1, 0}},
      {"reminders: buttons made from the right", {remove, record, search, sideList}, {2, 1, 0, 3}},
      {"invoices: a button over the preview beside the list", {sideList, print, search},
       {2, 1, 0}},
      {"the preview's own stops after the buttons over it and the list",
       {preview, sideList, print},
       {2, 1, 0},
       {true, false, false}},
      {"tops 4 apart share a line", {QRect(300, 104, 10, 10), QRect(200, 100, 10, 10)}, {1, 0}},
      {"tops 5 apart do not", {QRect(200, 105, 10, 10), QRect(300, 100, 10, 10)}, {1, 0}},
      {"nothing", {}, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Pages::ReadingOrder(c.places, c.holders), c.order) << c.page;
}

TEST(PageKeysTest, returnOnASelectedRowOpensItAndDeleteDeletesIt) {
  using Pages::RowKey;
  namespace Keys = Platform::Keys;
  const struct {
    int key;
    bool selected;
    RowKey expected;
  } cases[] = {
      {Keys::Return, true, RowKey::Open},     {Keys::Enter, true, RowKey::Open},
      {Keys::Delete, true, RowKey::Delete},   {Keys::Backspace, true, RowKey::Delete},
      {Keys::Return, false, RowKey::None},    {Keys::Delete, false, RowKey::None},
      {Keys::Down, true, RowKey::None},       {u'a', true, RowKey::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Pages::RowKeyOf(c.key, c.selected), c.expected) << c.key << " " << c.selected;
}

// The program's own openers (the registry as it was comes back afterwards): a button the keys
// press opens what it opens for a user, whatever tests before left installed.
class KeyboardNavigationTest : public ProgramWindowsTest {
 protected:
  MainWindow* open() {
    const QString path = tempPath(QStringLiteral("Keys.cwd"));
    {
      auto db = Data::CWDatabase::CreateNewDatabase(path);
      EXPECT_TRUE(db);
      const char* statements[] = {
          "INSERT INTO Accounts (ID, Name, Type, InitialBalance) VALUES (101, 'Compte courant', "
          "0, 100)",
          "INSERT INTO Accounts (ID, Name, Type) VALUES (103, 'Livret', 0)",
          "INSERT INTO Accounts (ID, Name, Type) VALUES (104, 'Carte Visa', 1)",
          "INSERT INTO SavedReports (ID, Name, Favorite) VALUES (8, 'Dépenses', '0')",
          "UPDATE Accounts SET CurrencyID = (SELECT ID FROM Currencies WHERE BaseCurrency = 1) "
          "WHERE ID > 100",
      };
      for (const char* sql : statements)
        db->SQLExecuteSafe(QString::fromUtf8(sql), Data::CommitFlag::Yes);
      db->Close();
    }
    app().InitialFilename = path;
    MainWindow* w = startWindow();
    app().InitialFilename.clear();
    return w;
  }
  static int rowOf(MainWindow* w, const SidebarTag& tag) {
    for (int row = 0; row < w->ShortcutsList->RowCount(); ++row)
      if (w->SidebarRowTag(row) == tag) return row;
    return -1;
  }
  // The rows drawn highlighted: the bar's and the list's selection.
  static QList<int> highlighted(MainWindow* w) {
    QList<int> rows;
    for (int row = 0; row < w->ShortcutsList->RowCount(); ++row)
      if (row == w->SidebarCurrentRow() || w->ShortcutsList->Selected(row)) rows << row;
    return rows;
  }
  // The arrows: the focus in the sidebar, then Down until the row is reached.
  static void arrowTo(MainWindow* w, int row) {
    CustomListBox* list = w->ShortcutsList;
    list->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < list->RowCount() && list->ListIndex() != row; ++i) {
      const int at = list->ListIndex() >= 0 ? list->ListIndex() : list->currentIndex().row();
      QTest::keyClick(list, at > row ? Qt::Key_Up : Qt::Key_Down);
    }
    ASSERT_EQ(list->ListIndex(), row);
  }
  static void shot(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("CW_SHOT_DIR");
    if (!dir.isEmpty()) w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
  }
};

TEST_F(KeyboardNavigationTest, returnOrSpaceOnASidebarRowOpensItWithOneRowHighlighted) {
  MainWindow* w = open();
  CustomListBox* list = w->ShortcutsList;
  const int checking = rowOf(w, SidebarTag::account(101));
  ASSERT_GE(checking, 0);

  arrowTo(w, checking);
  EXPECT_EQ(highlighted(w), QList<int>{checking});
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(w->CurrentPage, 4);
  EXPECT_EQ(w->CurrentAccountID(), 101);
  EXPECT_EQ(w->SidebarCurrentRow(), checking);
  EXPECT_EQ(highlighted(w), QList<int>{checking});
  shot(w, QStringLiteral("sidebar-return"));

  // The arrows go on from the opened row; the bar gives way while they rest elsewhere.
  list->setFocus(Qt::TabFocusReason);
  QTest::keyClick(list, Qt::Key_Down);
  const int next = list->ListIndex();
  ASSERT_GT(next, checking);
  EXPECT_EQ(highlighted(w), QList<int>{next});
  EXPECT_EQ(w->CurrentAccountID(), 101);  // moving opens nothing
  shot(w, QStringLiteral("sidebar-arrow"));

  const int card = rowOf(w, SidebarTag::account(104));
  arrowTo(w, card);
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_EQ(w->CurrentAccountID(), 104);
  EXPECT_EQ(highlighted(w), QList<int>{rowOf(w, SidebarTag::account(104))});

  // Keypad Enter on a saved report opens the reports page with it.
  arrowTo(w, rowOf(w, SidebarTag::report(8)));
  QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(w->CurrentPage, 2);

  // Return on a folder closes it and opens it again, as a click does.
  const int bank = rowOf(w, SidebarTag::typeFolder(0));
  arrowTo(w, bank);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(rowOf(w, SidebarTag::account(101)), -1);
  list->ListIndex(bank);
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_GE(rowOf(w, SidebarTag::account(101)), 0);
  EXPECT_EQ(w->CurrentPage, 2);
}

TEST_F(KeyboardNavigationTest, tabReachesEveryRegisterButtonInReadingOrderAndReturnOrSpacePressesIt) {
  MainWindow* w = open();
  w->SwitchPage(4, 101, -1, false);
  ASSERT_EQ(w->MainPanel->currentIndex(), 4);
  RegisterPage& reg = *w->registerPage();
  QList<QWidget*> expected{w->btnFind};
  for (QWidget* b : QList<QWidget*>{reg.NewTxButton, reg.EditTxButton, reg.ReconcileButton,
                                    reg.ForecastButton, reg.ImportBtn, reg.PortfolioButton})
    if (b->isVisibleTo(w) && b->isEnabled()) expected << b;
  expected << reg.RegisterList;
  ASSERT_GE(expected.size(), 6);  // the find button, Add, Reconcile, Forecast, Import, the rows

  reg.sfRegister->setFocus(Qt::TabFocusReason);
  QList<QWidget*> reached;
  for (qsizetype i = 0; i < expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    reached << QApplication::focusWidget();
  }
  EXPECT_EQ(reached, expected);

  // A focused button draws its frame in the highlight colour; without the keys it has none.
  auto* add = reg.NewTxButton;
  const QColor ring = add->palette().color(QPalette::Active, QPalette::Highlight);
  auto ringPixels = [&] {
    const QImage image = add->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == ring) ++n;
    return n;
  };
  add->setFocus(Qt::TabFocusReason);
  shot(w, QStringLiteral("register-add-focused"));
  EXPECT_GT(ringPixels(), 2 * add->width());
  reg.RegisterList->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(ringPixels(), 0);

  // Return and Space on the focused button press it, once each, as a click does: each opens
  // the entry form, which is closed again unsaved.
  int pressed = 0, forms = 0;
  QObject::connect(add, &MyBevelButton::Action, add, [&] { ++pressed; });
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    if (qobject_cast<TransactionWindow*>(shown)) ++forms;
  });
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
    add->setFocus(Qt::TabFocusReason);
    QTest::keyClick(add, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
  }
  EXPECT_EQ(pressed, 3);
  EXPECT_EQ(forms, 3);
  // Return with Control stays the window's (it records and adds another elsewhere).
  add->setFocus(Qt::TabFocusReason);
  QTest::keyClick(add, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(pressed, 3);
  EXPECT_EQ(forms, 3);
}

// Return on a selected reminder opens what a double click on it opens (its record form); with
// none selected it opens nothing.
TEST_F(KeyboardNavigationTest, returnOnASelectedReminderOpensItAsADoubleClickDoes) {
  MainWindow* w = open();
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Reminders (ID, Description, ReminderDate, TransactionReminder, "
                     "AccountID, Withdrawal) VALUES (7, 'Rent', '2025-03-01', 1, 101, 800)"),
      Data::CommitFlag::Yes);
  w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
  CustomListBox* reminders = w->remindersPage()->ReminderList;
  ASSERT_GE(reminders->RowCount(), 1);
  QStringList opened;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    opened << QString::fromLatin1(shown->metaObject()->className());
  });
  reminders->setFocus(Qt::TabFocusReason);
  QTest::keyClick(reminders, Qt::Key_Return);  // nothing selected: nothing opens
  QTest::qWait(200);
  EXPECT_TRUE(opened.isEmpty());
  reminders->ListIndex(0);
  reminders->onDoubleClick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 1; }, 20000));
  QTest::keyClick(reminders, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 2; }, 20000));
  EXPECT_EQ(opened[1], opened[0]);
  EXPECT_TRUE(opened[1].contains(QLatin1String("Transaction"))) << opened[1].toStdString();
}

// A Return held down in the window that chose the file repeats into the register that shows
// after it: its repeats (release and press pairs at one time, marked as repeats or not) open no
// row; the user's own Return then opens the selected row in the inline entry.
class HeldReturnTest : public ColumnsRoomTest {};

TEST_F(HeldReturnTest, aReturnHeldFromTheChooserOpensNoRowAndTheUsersOwnReturnDoes) {
  const auto back = qScopeGuard([] { Preferences::UseTransactionForm = true; });
  Preferences::UseTransactionForm = false;
  MainWindow* w = openDemo(false);
  ASSERT_GT(clickSidebarRow(w, QStringLiteral("Visa")), 0);
  QCoreApplication::processEvents();
  RegisterListBox& list = *w->registerPage()->RegisterList;
  ASSERT_GT(list.RowCount(), 1);
  list.ListIndex(1);
  list.setFocus(Qt::OtherFocusReason);
  int opened = 0;
  UI::ScopedModalHandler handler([&](QWidget* host) {
    ++opened;
    if (auto* e = host ? host->findChild<TransactionContainer*>() : nullptr)
      e->RecordButtonsContainer1->CancelButton()->click();
  });
  quint64 time = 70000;
  auto send = [&](QEvent::Type type, bool autoRepeat) {
    QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), autoRepeat);
    event.setTimestamp(time);
    QApplication::sendEvent(&list, &event);
  };
  for (int i = 0; i < 6; ++i) {
    time += 40;
    send(QEvent::KeyRelease, i % 3 == 0);
    send(QEvent::KeyPress, i % 3 == 0);
  }
  time += 40;
  send(QEvent::KeyRelease, false);
  // An open the key asked for waits on the double-click timer.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->DoubleClickTimer->RunMode() == 0; }, 5000));
  QCoreApplication::processEvents();
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(list.ListIndex(), 1);

  time += 600;
  send(QEvent::KeyPress, false);
  time += 90;
  send(QEvent::KeyRelease, false);
  EXPECT_TRUE(QTest::qWaitFor([&] { return opened == 1; }, 5000));
}

}  // namespace
