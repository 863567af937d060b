// The sidebar's width across a quit and a start again, under the window manager: a file the
// setup wizard made, opened with fresh settings, one transfer entered through the register's
// form, the program quit and started again with the settings it left. The same window size
// gives the same sidebar, its names as whole as before the quit; its folders come back open or
// closed as the user left them.
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <functional>
#include <map>
#include <memory>

#include "ProgramRuns.h"
#include "ColumnsRoomFixture.h"
#include "WindowStack.h"
#include "data/preferences/SettingsTable.h"
#include "entities/AccountWindow.h"
#include "entities/CategoryWindow.h"
#include "mainwindow/pages/AccountsPage.h"
#include "platform/animation/AnimationKit.h"
#include "importexport/ImportCSVWindow.h"
#include "importexport/SelectCSVAccountWindow.h"
#include "setup/WelcomeWindow.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionWindows.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

class SidebarRestartTest : public ColumnsRoomTest {
 protected:
  // A file made through File > New File: its name, the base currency, three accounts (what the
  // accounts step's editor records), the other steps as they come; the program then quit.
  QString makeWizardFile(const QString& name, const QString& checking) {
    app().LastFile = makeDataFile(QStringLiteral("Before %1.cwd").arg(name));
    startWindow();
    QString made;
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* wizard = qobject_cast<WelcomeWindow*>(shown);
      if (!wizard) return;
      wizard->FilenameField->setText(name);
      wizard->NextButton->Push();
      wizard->NextButton->Push();
      ASSERT_EQ(wizard->mPage, 2);
      for (const auto& [name, type] : {std::pair{checking, 0},
                                       {QStringLiteral("Rainy Savings"), 0},
                                       {QStringLiteral("Visa Card"), 1}})
        app().MainDatabase->SQLExecuteSafe(
            QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES (?, ?, (SELECT "
                           "ID FROM Currencies WHERE BaseCurrency = 1))"),
            {name, type}, Data::CommitFlag::Yes);
      for (int step = 2; step < 7 && !wizard->mOK(); ++step) wizard->NextButton->Push();
      ASSERT_TRUE(wizard->mOK());
      made = app().MainDatabase->DatabaseFile();
    });
    prompts->answerYes();
    (void)app()._FileNewFile_Action();
    endProgram();
    Preferences::ResetAllToDefaults();
    return made;
  }
  // The wizard's steps as a new user goes through them: the file's name, the base currency,
  // three accounts typed into the accounts step's editor (the checking account with an opening
  // balance), the other steps as they come; file is then the file it made.
  UI::ModalHandler wizardSteps(QString& file) {
    // The handler is called afresh for the editors the wizard opens: the count is shared.
    return [&file, typed = std::make_shared<int>(0)](QWidget* shown) {
      static const struct {
        QString name, opening;
      } accounts[] = {{QStringLiteral("Checking 1111"), QStringLiteral("1000")},
                      {QStringLiteral("Household Emergency Reserve Fund"), {}},
                      {QStringLiteral("Savings"), {}}};
      if (auto* editor = qobject_cast<Entities::AccountWindow*>(shown)) {
        ASSERT_TRUE(TestSupport::activateWindow(editor));
        ASSERT_LT(*typed, 3);
        QTest::keyClicks(editor->NameField, accounts[*typed].name);
        if (!accounts[*typed].opening.isEmpty()) {
          editor->InitialBalanceField->setFocus(Qt::TabFocusReason);
          QTest::keyClicks(editor->InitialBalanceField, accounts[*typed].opening);
          QTest::keyClick(editor->InitialBalanceField, Qt::Key_Tab);
        }
        ++*typed;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return;
      }
      auto* wizard = qobject_cast<WelcomeWindow*>(shown);
      if (!wizard) return;
      wizard->FilenameField->setText(QStringLiteral("Our household"));
      wizard->NextButton->Push();
      wizard->NextButton->Push();
      ASSERT_EQ(wizard->mPage, 2);
      for (int k = 0; k < 3; ++k) wizard->AddAccountButton->Push();
      ASSERT_EQ(*typed, 3);
      for (int step = 2; step < 7 && !wizard->mOK(); ++step) wizard->NextButton->Push();
      ASSERT_TRUE(wizard->mOK());
      file = app().MainDatabase->DatabaseFile();
    };
  }
  MainWindow* open(const QString& file) {
    // As the program starts it: shown, and active once the window manager has framed it.
    auto* w = new MainWindow();
    app().MainWindowPointer = w;
    app().MainWindows.append(w);
    app().InitialFilename = file;
    w->InitiateWindow();
    app().InitialFilename.clear();
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w, 20000));
    EXPECT_TRUE(app().MainDatabase);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->frameGeometry() != w->geometry(); }, 5000));
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    return w;
  }
  // The program's windows gone and its file closed, as when it ends (its files stay on disk).
  void endProgram() { ProgramRuns::endProgram(); }
  // The window closed as on quitting, and the program started again with every setting that
  // run left, as its preferences file carries them.
  void quitAndStartAgain(MainWindow* w) {
    w->close();
    QCoreApplication::processEvents();
    const ProgramRuns::SettingsLeft left = ProgramRuns::settingsLeft();
    endProgram();
    Preferences::ResetAllToDefaults();
    ProgramRuns::takeSettingsLeft(left);
  }
  // 250 from the checking account to the savings, typed into the register's form and recorded.
  static void recordTransfer(MainWindow* w, const QString& checking) {
    recordEntry(w, checking,
                {QStringLiteral("Rainy day fund"),
                 QStringLiteral("Transfer:Rainy Savings"),
                 QStringLiteral("250"),
                 {},
                 {}});
  }
  struct Entry {
    QString payee, category, withdrawal, number, deposit;
  };
  // One entry typed into the account's register form, field by field with Tab (the fields it
  // has), and recorded; typed is called with the form still open, its fields filled.
  static void recordEntry(MainWindow* w, const QString& account, const Entry& entry,
                          const std::function<void()>& typed = {}) {
    clickSidebarRow(w, account);
    Preferences::UseTransactionForm = true;
    bool recorded = false;
    {
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        // A category the entry names that is not in the file yet, recorded as offered.
        if (auto* category = qobject_cast<Entities::CategoryWindow*>(shown)) {
          (void)TestSupport::activateWindow(category);
          category->NameField->setFocus(Qt::OtherFocusReason);
          QTest::keyClick(category->NameField, Qt::Key_Return);
          return;
        }
        auto* e = shown ? shown->findChild<TransactionContainer*>() : nullptr;
        ASSERT_TRUE(e);
        (void)TestSupport::activateWindow(shown);
        ASSERT_TRUE(QTest::qWaitFor([e] { return !e->InitialFocusTimer->isActive(); }, 20000));
        for (const auto& [field, text] :
             {std::pair<QWidget*, QString>{e->NumberField, entry.number},
              {e->PayeeCombo, entry.payee},
              {e->CategoryCombo, entry.category},
              {e->DebitField, entry.withdrawal},
              {e->CreditField, entry.deposit}}) {
          if (text.isEmpty()) continue;
          field->setFocus(Qt::MouseFocusReason);
          QWidget* target = QApplication::focusWidget();
          ASSERT_TRUE(target);
          if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit())
            combo->lineEdit()->selectAll();
          if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->selectAll();
          QTest::keyClicks(target, text);
          QTest::keyClick(target, Qt::Key_Tab);
        }
        if (typed) typed();
        QTest::mouseClick(e->RecordButtonsContainer1->RecordButton(), Qt::LeftButton);
        recorded = true;
      });
      w->registerPage()->NewTxButton->Push();
    }
    ASSERT_TRUE(recorded);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          const CustomListBox& list = *w->registerPage()->RegisterList;
          for (int row = 0; row < list.RowCount(); ++row)
            if (list.Cell(row, UI::RegisterColumns::fromPreferences().payee) == entry.payee)
              return true;
          return false;
        },
        5000));
    EXPECT_TRUE(WindowStack::sizeSettled(w));
  }
  // The accounts' balances as the sidebar shows them, name by name, their figures without the
  // currency's sign ("" where it hides one or cuts it).
  static std::map<QString, QString> balancesShown(const CustomListBox& sidebar) {
    std::map<QString, QString> out;
    for (int row = 0; row < sidebar.RowCount(); ++row) {
      if (sidebar.RowIsFolder(row) || sidebar.Cell(row, 1).isEmpty()) continue;
      const bool whole = sidebar.TextRoom(row, 1) > 0 &&
                         sidebar.CellWidthNeeded(row, 1, size(sidebar)) <= sidebar.TextRoom(row, 1);
      QString figure = sidebar.Cell(row, 1);
      figure.remove(QRegularExpression(QStringLiteral("[^0-9.,-]")));
      out[sidebar.Cell(row, 0).trimmed()] = whole ? figure : QString();
    }
    return out;
  }
  // A first start: no file yet, so the welcome window stands in for the main window.
  static MainWindow* firstStartWithoutAFile() {
    app().LastFile.clear();
    auto* w = new MainWindow();
    app().MainWindowPointer = w;
    app().MainWindows.append(w);
    w->InitiateWindow();
    return w;
  }
  // A first start with no settings and no file, the welcome window's "Setup for the first
  // time" clicked and the wizard gone through: the file it made, and w the main window then
  // shown on it (null where it is not).
  QString setUpThroughTheWelcomeWindow(
      MainWindow*& w, const std::function<void(WelcomeWindow&)>& welcomeShown = {},
      const std::function<void(WelcomeWindow&)>& wizardShown = {}) {
    Platform::Clock::setNow(QDateTime(QDate(2026, 1, 15), QTime(9, 0)));
    w = firstStartWithoutAFile();
    WelcomeWindow* welcome = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<WelcomeWindow*>(top); shown && shown->isVisible())
              welcome = shown;
          return welcome && welcome->isActiveWindow();
        },
        20000));
    EXPECT_FALSE(w->isVisible());
    QString file;
    if (!welcome) return file;
    if (welcomeShown) welcomeShown(*welcome);
    {
      UI::ScopedModalHandler handler([&, steps = wizardSteps(file)](QWidget* shown) {
        if (auto* wizard = qobject_cast<WelcomeWindow*>(shown); wizard && wizardShown)
          wizardShown(*wizard);
        steps(shown);
      });
      QTest::mouseClick(welcome->SetupButton, Qt::LeftButton);
    }
    w = qobject_cast<MainWindow*>(app().MainWindowPointer.data());
    if (file.isEmpty() || !w ||
        !QTest::qWaitFor([&] { return w->isVisible() && w->isActiveWindow(); }, 20000))
      w = nullptr;
    return file;
  }
  // A frame as a failure shows it.
  static std::string shown(const QRect& r) {
    return QStringLiteral("%1, %2 %3×%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
  }
  // The wizard's three accounts as the sidebar shows them when it ends.
  static std::map<QString, QString> wizardFileOpening() {
    return {{QStringLiteral("Checking 1111"), QStringLiteral("1,000.00")},
            {QStringLiteral("Household Emergency Reserve Fund"), QStringLiteral("0.00")},
            {QStringLiteral("Savings"), QStringLiteral("0.00")}};
  }
  // The main window on the wizard's new file, every folder open: its balances shown at once;
  // the sidebar's width then.
  int firstLookAtTheWizardFile(MainWindow* w, const QString& picture) {
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    openEveryFolder(*w->ShortcutsList);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    EXPECT_EQ(balancesShown(*w->ShortcutsList), wizardFileOpening())
        << "as soon as the wizard ends";
    screenShot("CW_WINDOW_PICTURES", picture);
    return w->ShortcutsList->width();
  }
  // The sidebar's names that do not read whole.
  static std::string namesCut(const CustomListBox& sidebar) {
    QStringList out;
    for (int row = 0; row < sidebar.RowCount(); ++row)
      if (sidebar.CellWidthNeeded(row, 0, size(sidebar)) > sidebar.TextRoom(row, 0))
        out << sidebar.Cell(row, 0).trimmed();
    return join(out);
  }
  // The program started as it starts by itself, on the last file.
  MainWindow* startOnTheLastFile(const QString& file) {
    app().LastFile = file;
    return open(QString());
  }
  // The sidebar's rows as it shows them, a folder marked open ("v ") or closed ("> "), one
  // "; " apart.
  static std::string treeShown(const CustomListBox& sidebar) {
    QStringList out;
    for (int row = 0; row < sidebar.RowCount(); ++row) {
      const QString name = sidebar.Cell(row, 0).trimmed();
      if (sidebar.RowIsFolder(row))
        out << (sidebar.Expanded(row) ? QStringLiteral("v ") : QStringLiteral("> ")) + name;
      else
        out << name;
    }
    return out.join(QStringLiteral("; ")).toStdString();
  }
  // Every figure whole, the payees and categories cut before the memos and tags.
  static void figuresWhole(const CustomListBox& list) {
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    figuresTakeTheirTexts(list, {c.date, c.withdrawal, c.deposit, c.cleared, c.balance},
                          {c.payee, c.category, c.memo, c.tags}, {c.payee, c.category},
                          {c.memo, c.tags});
  }
};

// The file's first rows come with the transfer: its registers are measured then, as the next
// start measures them. At 1024×700 (the window 1022 wide) beside them at their least (a
// checking account's empty deposits their heading's "…") the names read whole; a longer
// checking account's name ends in "…" as far as they leave it, before the quit and after.
TEST_F(SidebarRestartTest, aStartAgainAtTheSameSizeGivesTheSidebarTheWidthItHadBeforeTheQuit) {
  const struct {
    const char* checking;
    bool whole;
  } cases[] = {{"Main Checking", true}, {"Main Checking of the household", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.checking);
    const QString checking = QString::fromUtf8(c.checking);
    const QString file = makeWizardFile(QStringLiteral("Household %1").arg(int(c.whole)), checking);
    ASSERT_FALSE(file.isEmpty());
    Platform::Clock::setNow(QDateTime(QDate(2026, 1, 15), QTime(9, 0)));
    MainWindow* w = open(file);
    openEveryFolder(*w->ShortcutsList);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    // Before the file has a row: the same width on the overview, beside the register; after
    // the first transfer as its rows need, a name the registers at their least would cut taking
    // no room (the rows it makes whole grow with their balances).
    const int first = w->ShortcutsList->width();
    const bool cutFirst = !namesCut(*w->ShortcutsList).empty();
    clickSidebarRow(w, checking);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    EXPECT_EQ(w->ShortcutsList->width(), first) << "beside the empty register";
    recordTransfer(w, checking);
    const int before = w->ShortcutsList->width();
    EXPECT_TRUE(namesAsTheRoomHasThem(w)) << "after the first transfer";
    // On 1024×700 the longer name is cut before the file has a row.
    if (QGuiApplication::primaryScreen()->size() == QSize(1024, 700)) {
      EXPECT_EQ(cutFirst, !c.whole);
    }
    const std::string cutBefore = namesCut(*w->ShortcutsList);
    // The longer name ends in "…" where the screen is too narrow for it beside the registers.
    if (c.whole) {
      EXPECT_EQ(cutBefore, "");
    }
    screenShot("CW_WINDOW_PICTURES", QStringLiteral("before-quit-register-%1").arg(c.whole));
    w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    EXPECT_EQ(w->ShortcutsList->width(), before) << "on the overview";
    const QSize size = w->size();

    quitAndStartAgain(w);
    EXPECT_FALSE(Preferences::ShortcutsSplitterDragged);
    Platform::Clock::setNow(QDateTime(QDate(2026, 1, 15), QTime(9, 0)));
    w = open(file);
    ASSERT_EQ(w->size(), size);
    const CustomListBox& sidebar = *w->ShortcutsList;
    EXPECT_EQ(sidebar.width(), before);
    EXPECT_EQ(namesCut(sidebar), cutBefore);
    for (const int page :
         {PageNavigation::kOverview, PageNavigation::kAccounts, PageNavigation::kReminders,
          PageNavigation::kBudget, PageNavigation::kReports, PageNavigation::kInvoices}) {
      SCOPED_TRACE(page);
      w->SwitchPage(page, -1, -1, false);
      EXPECT_TRUE(WindowStack::sizeSettled(w));
      EXPECT_EQ(sidebar.width(), before);
      screenShot("CW_WINDOW_PICTURES", QStringLiteral("restart-%1-%2").arg(page).arg(c.whole));
    }
    for (const QString& account :
         {checking, QStringLiteral("Rainy Savings"), QStringLiteral("Visa Card")}) {
      SCOPED_TRACE(account.toStdString());
      clickSidebarRow(w, account);
      EXPECT_TRUE(WindowStack::sizeSettled(w));
      EXPECT_EQ(sidebar.width(), before);
      EXPECT_EQ(namesCut(sidebar), cutBefore);
      figuresWhole(*w->registerPage()->RegisterList);
      screenShot("CW_WINDOW_PICTURES",
                 QStringLiteral("restart-register-%1-%2").arg(account).arg(c.whole));
    }
    // The frame and the width the quit left settled it all: no register was measured for them.
    EXPECT_FALSE(w->RegistersRoomTaken());
    endProgram();
    Preferences::ResetAllToDefaults();
  }
}

// A new user's first session: File > New File, three accounts recorded through the accounts
// step's editor (one with an opening balance), the wizard finished into the main window the
// program already shows. The sidebar shows every balance at once; a withdrawal to a long payee
// leaves its width as it was, and a quit and a start again at the same size gives the same width
// and the same balances.
TEST_F(SidebarRestartTest,
       aWizardFileShowsItsBalancesInItsFirstSessionAndKeepsTheWidthOverAStartAgain) {
  Platform::Clock::setNow(QDateTime(QDate(2026, 1, 15), QTime(9, 0)));
  // A first start: no file yet, the welcome window standing in for the main window, which is
  // first shown with the wizard's file.
  auto* w = firstStartWithoutAFile();
  QCoreApplication::processEvents();
  EXPECT_FALSE(w->isVisible());
  QString file;
  {
    UI::ScopedModalHandler handler(wizardSteps(file));
    prompts->answerYes();
    (void)app()._FileNewFile_Action();
  }
  ASSERT_FALSE(file.isEmpty());
  // The same program goes on with the new file in its main window.
  w = qobject_cast<MainWindow*>(app().MainWindowPointer.data());
  ASSERT_TRUE(w);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->isVisible() && w->isActiveWindow(); }, 20000));
  const std::map<QString, QString> opened = wizardFileOpening();
  const int first = firstLookAtTheWizardFile(w, QStringLiteral("wizard-file-first"));

  recordEntry(w, QStringLiteral("Checking 1111"),
              {QStringLiteral("Northwestern Regional Utilities Cooperative"),
               QStringLiteral("Bills:Electric"),
               QStringLiteral("84.20"),
               {},
               {}});
  std::map<QString, QString> after = opened;
  after[QStringLiteral("Checking 1111")] = QStringLiteral("915.80");
  EXPECT_EQ(balancesShown(*w->ShortcutsList), after) << "after the first withdrawal";
  EXPECT_EQ(w->ShortcutsList->width(), first) << "after the first withdrawal";
  // A check and a pay deposit: the register's # and deposit columns then hold figures.
  recordEntry(w, QStringLiteral("Checking 1111"),
              {QStringLiteral("City Water"),
               QStringLiteral("Bills:Electric"),
               QStringLiteral("60.10"),
               QStringLiteral("1001"),
               {}});
  recordEntry(w, QStringLiteral("Checking 1111"),
              {QStringLiteral("Employer"), {}, {}, {}, QStringLiteral("1385.00")});
  // 915.80 - 60.10 + 1,385.00
  after[QStringLiteral("Checking 1111")] = QStringLiteral("2,240.70");
  EXPECT_EQ(balancesShown(*w->ShortcutsList), after) << "after the check and the deposit";
  EXPECT_EQ(w->ShortcutsList->width(), first) << "after the check and the deposit";
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("wizard-file-after-entry"));
  w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  EXPECT_TRUE(WindowStack::sizeSettled(w));
  const int before = w->ShortcutsList->width();
  EXPECT_EQ(before, first) << "on the overview";
  const QSize size = w->size();

  quitAndStartAgain(w);
  Platform::Clock::setNow(QDateTime(QDate(2026, 1, 15), QTime(9, 0)));
  w = open(file);
  ASSERT_EQ(w->size(), size);
  EXPECT_TRUE(WindowStack::sizeSettled(w));
  EXPECT_EQ(w->ShortcutsList->width(), before) << "after the start again";
  EXPECT_EQ(balancesShown(*w->ShortcutsList), after) << "after the start again";
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("wizard-file-restart"));
  clickSidebarRow(w, QStringLiteral("Checking 1111"));
  EXPECT_TRUE(WindowStack::sizeSettled(w));
  EXPECT_EQ(w->ShortcutsList->width(), before) << "beside the register after the start again";
  figuresWhole(*w->registerPage()->RegisterList);
  endProgram();
  Preferences::ResetAllToDefaults();
}

// The first start with no settings and no file: the welcome window stands in for the main
// window, and its "Setup for the first time" runs the wizard in that same window. The main window
// then shows the new file's balances at once, keeps them while the Add Transaction window
// stands over the register, and shows the new one when the entry is recorded.
TEST_F(SidebarRestartTest, theWelcomeWindowsSetupShowsTheBalancesFromTheFirstSession) {
  MainWindow* w = nullptr;
  const QString file = setUpThroughTheWelcomeWindow(w);
  ASSERT_TRUE(w);
  EXPECT_EQ(app().LastFile, file);
  const std::map<QString, QString> opened = wizardFileOpening();
  const int first = firstLookAtTheWizardFile(w, QStringLiteral("welcome-setup-first"));

  recordEntry(w, QStringLiteral("Checking 1111"),
              {QStringLiteral("Northwestern Regional Utilities Cooperative"),
               QStringLiteral("Bills:Electric"),
               QStringLiteral("84.20"),
               QStringLiteral("1001"),
               {}},
              [&] {
                EXPECT_EQ(balancesShown(*w->ShortcutsList), opened)
                    << "beside the Add Transaction window";
              });
  std::map<QString, QString> after = opened;
  after[QStringLiteral("Checking 1111")] = QStringLiteral("915.80");
  EXPECT_EQ(balancesShown(*w->ShortcutsList), after) << "after the first withdrawal";
  EXPECT_EQ(w->ShortcutsList->width(), first) << "after the first withdrawal";
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("welcome-setup-after-entry"));
  endProgram();
  Preferences::ResetAllToDefaults();
}

// The first entry files under a category of the user's own, added from the Add Transaction
// window as it offers. The category is shorter than the ten characters a first row was
// foreseen with, so the registers measured again with that row leave more room beside them;
// but a category is no name of the sidebar's, and the sidebar keeps its width on the register
// and on the overview.
TEST_F(SidebarRestartTest, aCategoryAddedFromTheFirstEntryLeavesTheSidebarAsWide) {
  MainWindow* w = nullptr;
  const QString file = setUpThroughTheWelcomeWindow(w);
  ASSERT_TRUE(w);
  const int first = firstLookAtTheWizardFile(w, QStringLiteral("new-category-first"));
  prompts->answerYes();  // Category does not exist, add it now?
  // The Add Transaction window stands centred on the main window, wholly on the screen.
  const auto besideTheSidebar = [&] {
    const QWidget* form = QApplication::activeModalWidget();
    ASSERT_TRUE(form);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->frameGeometry() != form->geometry(); }, 5000));
    const QPoint off = form->frameGeometry().center() - w->frameGeometry().center();
    EXPECT_LE(std::abs(off.x()), 6) << shown(form->frameGeometry());
    EXPECT_LE(std::abs(off.y()), 6) << shown(form->frameGeometry());
    EXPECT_TRUE(form->screen()->availableGeometry().contains(form->frameGeometry()))
        << shown(form->frameGeometry());
    screenShot("CW_WINDOW_PICTURES", QStringLiteral("new-category-form"));
  };
  recordEntry(w, QStringLiteral("Checking 1111"),
              {QStringLiteral("Corner Hobby Shop"),
               QStringLiteral("Pets"),
               QStringLiteral("42.00"),
               {},
               {}},
              besideTheSidebar);
  EXPECT_EQ(app()
                .MainDatabase
                ->SQLSelectSafe(QStringLiteral("SELECT ID FROM Accounts WHERE Name = 'Pets'"))
                ->RecordCount(),
            1);
  EXPECT_TRUE(WindowStack::sizeSettled(w));
  std::map<QString, QString> after = wizardFileOpening();
  after[QStringLiteral("Checking 1111")] = QStringLiteral("958.00");  // 1,000.00 - 42.00
  EXPECT_EQ(balancesShown(*w->ShortcutsList), after);
  EXPECT_EQ(w->ShortcutsList->width(), first) << "beside the register";
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("new-category-after-entry"));
  w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  EXPECT_TRUE(WindowStack::sizeSettled(w));
  EXPECT_EQ(w->ShortcutsList->width(), first) << "on the overview";
  endProgram();
  Preferences::ResetAllToDefaults();
}

// The welcome window at a first start stands centred on the screen's free area, its frame and
// title bar included; its "Setup for the first time" runs the wizard in that same window, which
// grows to the wizard's size in place, its frame's left and top edge where they were, wholly on
// the screen.
TEST_F(SidebarRestartTest, theWelcomeWindowStandsCentredAndItsSetupKeepsItsCentre) {
  const auto settled = [](WelcomeWindow& window, const QSize& face) {
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return window.size() == face && window.frameGeometry() != window.geometry() &&
                 Platform::AnimationKit::MovesRunning() == 0;
        },
        5000))
        << window.width() << "×" << window.height();
    EXPECT_TRUE(WindowStack::sizeSettled(&window));
    screenShot("CW_WINDOW_PICTURES", QStringLiteral("welcome-%1").arg(face.width()));
    EXPECT_TRUE(window.screen()->availableGeometry().contains(window.frameGeometry()))
        << shown(window.frameGeometry());
    return window.frameGeometry();
  };
  QRect welcomeFrame;
  MainWindow* w = nullptr;
  const QString file = setUpThroughTheWelcomeWindow(
      w,
      [&](WelcomeWindow& welcome) {
        welcomeFrame = settled(welcome, QSize(550, 420));
        const QRect area = welcome.screen()->availableGeometry();
        // As far from the area's left as from its right, and from its top as its bottom (to a
        // pixel, where the room left is odd).
        EXPECT_LE(
            std::abs((welcomeFrame.left() - area.left()) - (area.right() - welcomeFrame.right())),
            1)
            << shown(welcomeFrame);
        EXPECT_LE(
            std::abs((welcomeFrame.top() - area.top()) - (area.bottom() - welcomeFrame.bottom())),
            1)
            << shown(welcomeFrame);
      },
      [&](WelcomeWindow& wizard) {
        const QRect frame = settled(wizard, QSize(732, 385));
        // Centred where the welcome page stood, to a pixel where the change in size is odd.
        const QPoint off = frame.center() - welcomeFrame.center();
        EXPECT_LE(std::abs(off.x()), 1) << shown(frame);
        EXPECT_LE(std::abs(off.y()), 1) << shown(frame);
      });
  ASSERT_TRUE(w);
  endProgram();
  Preferences::ResetAllToDefaults();
}

// The accounts tree across a quit and a start again, the file reopened at the start as the last
// one: left open, a type's folder closed, or the whole ACCOUNTS folder closed by a click, it
// comes back as the user left it, the sidebar as wide as its tree. Return, pressed as the window comes up with no row of the
// sidebar marked, closes nothing.
TEST_F(SidebarRestartTest, theAccountsTreeComesBackAsTheUserLeftItAtTheNextStart) {
  // A card listed first by name, and a bank account of a long name.
  const QString file = tempPath(QStringLiteral("Tree.cwd"));
  {
    auto db = Data::CWDatabase::CreateNewDatabase(file);
    ASSERT_TRUE(db);
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Amex Gold "
                                      "Card', 1), ('Household Everyday Checking Account at "
                                      "First Bank', 0)"),
                       Data::CommitFlag::Yes);
    db->Close();
  }
  const std::string opened =
      "v ACCOUNTS; All transactions; v Bank accounts; Household Everyday Checking Account at "
      "First Bank; v Credit cards; Amex Gold Card";
  const struct {
    const char* left;
    QString folder;  // the folder the user closes with a click; none when empty
    std::string tree;
  } cases[] = {{"every folder open", {}, opened},
               {"the credit cards closed", QStringLiteral("Credit cards"),
                "v ACCOUNTS; All transactions; v Bank accounts; Household Everyday Checking "
                "Account at First Bank; > Credit cards"},
               {"the accounts closed", QStringLiteral("ACCOUNTS"), "> ACCOUNTS"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    Preferences::ResetAllToDefaults();
    MainWindow* w = startOnTheLastFile(file);
    CustomListBox& sidebar = *w->ShortcutsList;
    ASSERT_EQ(treeShown(sidebar), opened);
    // The keys in the sidebar, as the start leaves them, on no marked row.
    sidebar.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sidebar.hasFocus(); }, 20000));
    ASSERT_EQ(sidebar.ListIndex(), -1);
    ASSERT_TRUE(WindowStack::pressKey(QStringLiteral("Return")));
    QCoreApplication::processEvents();
    EXPECT_EQ(treeShown(sidebar), opened) << "after Return at the start";
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    const int tree = sidebar.width();
    if (!c.folder.isEmpty()) {
      int row = -1;
      for (int r = 0; r < sidebar.RowCount(); ++r)
        if (sidebar.RowIsFolder(r) && sidebar.Cell(r, 0).trimmed() == c.folder) row = r;
      ASSERT_GE(row, 0);
      const QRect cell = sidebar.visualRect(sidebar.model()->index(row, 0));
      ASSERT_TRUE(WindowStack::clickAt(sidebar.viewport()->mapToGlobal(cell.center())));
      ASSERT_TRUE(QTest::qWaitFor([&] { return !sidebar.Expanded(row); }, 20000));
    }
    ASSERT_EQ(treeShown(sidebar), c.tree);
    quitAndStartAgain(w);
    w = startOnTheLastFile(file);
    EXPECT_EQ(treeShown(*w->ShortcutsList), c.tree) << "after the start again";
    // As wide as its tree, folded or not, at the start as in the run.
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    EXPECT_EQ(w->ShortcutsList->width(), tree) << "after the start again";
    screenShot("CW_WINDOW_PICTURES", QStringLiteral("tree-%1").arg(QString::fromLatin1(c.left)));
    endProgram();
  }
  Preferences::ResetAllToDefaults();
}

// The user's own file: an account of a long name added through the account window widens the
// sidebar to it, and a quit and a start again at the same size keep that width without a
// measure of the registers. The account deleted, the sidebar gives the room back at once, as
// the file's first start had it, with no blank beside the names left; it is kept so over the
// next start, and stored as no drag.
TEST_F(SidebarRestartTest, aLongNameGoneGivesTheRoomBackInTheRunAndAtTheNextStart) {
  const QString longName = QStringLiteral("Toronto chequing account (CAD)");
  const QString file = makeWizardFile(QStringLiteral("Household names"), QStringLiteral("Checking"));
  ASSERT_FALSE(file.isEmpty());
  const auto rowOf = [](const CustomListBox& list, const QString& name) {
    for (int row = 0; row < list.RowCount(); ++row)
      if (list.Cell(row, 0).trimmed() == name) return row;
    return -1;
  };
  Platform::Clock::setNow(QDateTime(QDate(2026, 1, 15), QTime(9, 0)));
  MainWindow* w = open(file);
  openEveryFolder(*w->ShortcutsList);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  const int first = w->ShortcutsList->width();
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* editor = qobject_cast<Entities::AccountWindow*>(shown);
      if (!editor) return;
      ASSERT_TRUE(TestSupport::activateWindow(editor));
      QTest::keyClicks(editor->NameField, longName);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    w->NewAccountAction();
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(*w->ShortcutsList, longName) >= 0; }, 20000));
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  const int wide = w->ShortcutsList->width();
  // Where it would stay cut beside the registers at their least (1024×700) it takes no room.
  EXPECT_TRUE(namesAsTheRoomHasThem(w));
  if (w->SidebarWidthNeeded() > SidebarRoom::NamesBound(w->SidebarRoomHere(true))) {
    EXPECT_EQ(wide, first) << "the long name added, cut";
  } else {
    EXPECT_GT(wide, first) << "the long name added";
  }
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("long-name-added"));
  const QSize size = w->size();

  quitAndStartAgain(w);
  w = open(file);
  ASSERT_EQ(w->size(), size);
  EXPECT_EQ(w->ShortcutsList->width(), wide) << "the start again with the long name";
  // A file with rows takes no measure; one with none may measure its empty registers (no row
  // to fill) to tell whether the width it was quit with cuts the names beside their room.
  EXPECT_TRUE(!w->RegistersRoomTaken() || w->RegistersRoomRows() == 0);

  w->SwitchPage(PageNavigation::kAccounts, -1, -1, false);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  CustomListBox& accounts = *w->accountsPage()->AccountsList;
  const int row = rowOf(accounts, longName);
  ASSERT_GE(row, 0);
  accounts.ListIndex(row);
  prompts->answerYes();
  w->accountsPage()->DeleteAccountButton->Push();
  ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(*w->ShortcutsList, longName) < 0; }, 20000));
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  EXPECT_EQ(w->ShortcutsList->width(), first) << "the account deleted, in the same run";

  quitAndStartAgain(w);
  w = open(file);
  ASSERT_EQ(w->size(), size);
  EXPECT_EQ(w->ShortcutsList->width(), first) << "the start again without the long name";
  EXPECT_FALSE(Preferences::ShortcutsSplitterDragged);
  EXPECT_FALSE(w->NavShortcutsSplitter->Dragged);
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("long-name-gone-restart"));
  endProgram();
  Preferences::ResetAllToDefaults();
}

}  // namespace

namespace {

// A new file with one long account name and its first entry, then a bank's CSV of wide figures
// imported into it through File > Import CSV: the balance grows from "1 147,11" to
// "-316 338,57" and the registers, measured again with those rows, need more room at their
// least than the first row did. Where the name was cut (1024×700), the sidebar grows only as far
// as the balance needs beside its name's start, the name taking no room; where it read whole
// (1600×1000), it grows with the balance and the name stays whole.
// Either width then holds after the window is shrunk to 820×600 and grown back, maximized and
// restored, and after a quit and a start again at the same size.
TEST_F(SidebarRestartTest, anImportOfWideFiguresLeavesTheSidebarAsWideAtEverySizeAndAfterAStart) {
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  const QString name = QString::fromUtf8("Compte courant Crédit Agricole principal");
  app().LastFile = makeDataFile(QStringLiteral("Before.cwd"));
  startWindow();
  QString file;
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* wizard = qobject_cast<WelcomeWindow*>(shown);
      if (!wizard) return;
      wizard->FilenameField->setText(QStringLiteral("My finances"));
      wizard->NextButton->Push();
      wizard->NextButton->Push();
      app().MainDatabase->SQLExecuteSafe(
          QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID, InitialBalance) VALUES "
                         "(?, 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1234.56)"),
          {name}, Data::CommitFlag::Yes);
      for (int step = 2; step < 7 && !wizard->mOK(); ++step) wizard->NextButton->Push();
      ASSERT_TRUE(wizard->mOK());
      file = app().MainDatabase->DatabaseFile();
    });
    prompts->answerYes();
    (void)app()._FileNewFile_Action();
  }
  endProgram();
  Preferences::ResetAllToDefaults();
  ASSERT_FALSE(file.isEmpty());
  Platform::Clock::setNow(QDateTime(QDate(2026, 12, 28), QTime(9, 0)));
  MainWindow* w = open(file);
  openEveryFolder(*w->ShortcutsList);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  prompts->answerYes();  // the category is new
  recordEntry(w, name,
              {QStringLiteral("Supermarche"),
               QStringLiteral("Alimentation"),
               QStringLiteral("87,45"),
               {},
               {}});
  w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  const int before = w->ShortcutsList->width();
  const bool cutBefore = !namesCut(*w->ShortcutsList).empty();
  if (QGuiApplication::primaryScreen()->size() == QSize(1024, 700)) {
    EXPECT_TRUE(cutBefore);
  }
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("import-before"));

  // Year/Month/Day, from the second row; Date, Payee, Notes, Category and one signed Amount.
  QString end;
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      if (auto* chooser = qobject_cast<SelectCSVAccountWindow*>(shown)) {
        chooser->AccountPopup->setCurrentIndex(chooser->AccountPopup->findText(name));
        chooser->OKButton->click();
        return;
      }
      auto* assistant = qobject_cast<ImportCSVWindow*>(shown);
      ASSERT_TRUE(assistant);
      const auto pick = [](SafePopupMenu* popup, int row) {
        popup->setFocus();
        QTest::keyClick(popup, Qt::Key_Home);
        for (int i = 0; i < row; ++i) QTest::keyClick(popup, Qt::Key_Down);
        ASSERT_EQ(popup->currentIndex(), row);
      };
      assistant->FilenameField->setText(QStringLiteral(CW_IMPORT_TESTDATA "/actual/test.csv"));
      pick(assistant->DatePopup1, 2);
      assistant->StartingRowCombo->setFocus();
      QTest::keyClick(assistant->StartingRowCombo, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(assistant->StartingRowCombo, QStringLiteral("2"));
      QTest::keyClick(assistant->StartingRowCombo, Qt::Key_Tab);
      ASSERT_TRUE(
          QTest::qWaitFor([&] { return !assistant->StartingRowCombo->popupShown(); }, 5000));
      assistant->OKCancelButtonsContainer1->OKButton()->click();
      ASSERT_EQ(assistant->MainPanel->currentIndex(), 2);
      for (const auto& [popup, column] : {std::pair{assistant->NumberPopup, 0},
                                          {assistant->PayeePopup, 2},
                                          {assistant->MemoPopup, 3},
                                          {assistant->CategoryPopup, 4},
                                          {assistant->WithdrawalPopup, 5},
                                          {assistant->DepositPopup, 5}})
        pick(popup, column);
      assistant->OKCancelButtonsContainer1->OKButton()->click();
      end = assistant->StatusText->text();
      assistant->OKCancelButtonsContainer1->CancelButton()->click();
    });
    ASSERT_TRUE(app()._FileImportCSV_Action());
  }
  EXPECT_EQ(end, QStringLiteral("8 transactions imported into ") + name);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  // 1 234,56 - 87,45 + 7 × 1 787,76 - 330 000
  EXPECT_EQ(balancesShown(*w->ShortcutsList)[name], QStringLiteral("-316338,57"));
  if (cutBefore) {
    EXPECT_EQ(w->ShortcutsList->width(), std::max(before, w->SidebarLeastWidth()))
        << "after the import";
    EXPECT_TRUE(namesAsTheRoomHasThem(w)) << "after the import";
  } else {
    EXPECT_EQ(namesCut(*w->ShortcutsList), "") << "after the import";
    EXPECT_EQ(w->ShortcutsList->width(), w->SidebarWidthNeeded()) << "after the import";
  }
  const int after = w->ShortcutsList->width();
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("import-after"));
  const auto sameAsBefore = [&](const char* when) {
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    EXPECT_EQ(w->ShortcutsList->width(), after) << when;
    EXPECT_FALSE(balancesShown(*w->ShortcutsList)[name].isEmpty()) << when;
    EXPECT_FALSE(Preferences::ShortcutsSplitterDragged);
  };
  clickSidebarRow(w, name);
  sameAsBefore("beside the register");
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("import-register"));
  const QSize size = w->size();
  restoreAndSize(w, 820, 600);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  EXPECT_LE(w->ShortcutsList->width(), after) << "at 820×600";
  restoreAndSize(w, size.width(), w->menuBar()->height() + size.height());
  sameAsBefore("grown back");
  maximizeAndWait(w);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  EXPECT_GE(w->ShortcutsList->width(), after) << "maximized";
  w->showNormal();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isMaximized() && w->size() == size; }, 10000));
  sameAsBefore("restored");
  w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  sameAsBefore("on the overview");
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("import-overview-back"));

  quitAndStartAgain(w);
  w = open(file);
  ASSERT_EQ(w->size(), size);
  sameAsBefore("after the start again");
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("import-restart"));
  endProgram();
  Preferences::ResetAllToDefaults();
  QLocale::setDefault(QLocale::system());
}

}  // namespace
