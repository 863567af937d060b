// The CSV import as a user runs it: File > Import CSV in a running program with two workspaces
// on the file, the file page and the column mapping filled in from the keyboard, the account
// chooser answered, and the imported rows in both main windows; the checks before the import,
// the saved choices, a file that cannot be read, and the raw preview.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QStackedWidget>

#include "PlantedFiles.h"
#include "Waits.h"
#include "WindowLifeFixture.h"
#include "core/strings/Strings.h"
#include "importexport/DuplicateTransactionsWindow.h"
#include "importexport/ImportCSVWindow.h"
#include "importexport/ImportQIFWindow.h"
#include "importexport/PreviewCSVWindow.h"
#include "importexport/SelectCSVAccountWindow.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/register/RegisterOpening.h"
#include "platform/services/Clock.h"
#include "ui/PageCodes.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

class CsvImportWindowTest : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    app().ImportedTransactionIDs.clear();
    Platform::Clock::setNow(QDateTime(QDate(2025, 3, 20), QTime(8, 0)));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<PreviewCSVWindow*>(w)) delete w;
    app().ImportedTransactionIDs.clear();  // the program's list outlives a test
    QLocale::setDefault(QLocale::system());
    Platform::Clock::reset();
    ProgramWindowsTest::TearDown();
  }
  QString csv(const QString& name, const QByteArray& bytes) {
    const QString path = tempPath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  static std::string sidebarChecking(MainWindow& w) {
    CustomListBox& list = *w.ShortcutsList;
    for (int r = 0; r < list.RowCount(); ++r)
      if (list.Cell(r, 0).contains(QLatin1String("Checking"))) return list.Cell(r, 1).toStdString();
    return "no Checking row";
  }
  static void grabTo(QWidget* w, const char* name) {
    if (const QByteArray dir = qgetenv("CW_CSV_PICTURES"); !dir.isEmpty())
      w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
  }
  // Picks a popup's row from the keyboard: the focus in it, Home, then Down to the row.
  static void pick(SafePopupMenu* popup, int row) {
    popup->setFocus();
    QTest::keyClick(popup, Qt::Key_Home);
    for (int i = 0; i < row; ++i) QTest::keyClick(popup, Qt::Key_Down);
    EXPECT_EQ(popup->currentIndex(), row) << popup->objectName().toStdString();
  }
  static void typeInto(QWidget* w, const QString& text) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Backspace);
    if (!text.isEmpty()) QTest::keyClicks(w, text);
  }
  static QWidget* previewTopLevel() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<PreviewCSVWindow*>(top) && top->isVisible()) return top;
    return nullptr;
  }
  static QPushButton* next(ImportCSVWindow* w) { return w->OKCancelButtonsContainer1->OKButton(); }
  static QPushButton* cancel(ImportCSVWindow* w) {
    return w->OKCancelButtonsContainer1->CancelButton();
  }
  // File > Import CSV of a file of date, payee and one signed amount into Checking, the columns
  // picked from the keyboard; answers what the last step said.
  QString importDatePayeeAmountIntoChecking(const QString& path) {
    QString end;
    UI::ScopedModalHandler handler([&](QWidget* window) {
      if (auto* chooser = qobject_cast<SelectCSVAccountWindow*>(window)) {
        chooser->AccountPopup->setCurrentIndex(chooser->AccountPopup->findText("Checking"));
        chooser->OKButton->click();
        return;
      }
      auto* assistant = qobject_cast<ImportCSVWindow*>(window);
      ASSERT_TRUE(assistant);
      typeInto(assistant->FilenameField, QDir::toNativeSeparators(path));
      QTest::keyClick(assistant->FilenameField, Qt::Key_Return);
      ASSERT_EQ(assistant->MainPanel->currentIndex(), 2);
      pick(assistant->NumberPopup, 0);
      pick(assistant->PayeePopup, 2);
      pick(assistant->MemoPopup, 0);
      pick(assistant->CategoryPopup, 0);
      pick(assistant->WithdrawalPopup, 3);
      pick(assistant->DepositPopup, 3);
      next(assistant)->click();
      end = assistant->StatusText->text();
      cancel(assistant)->click();
    });
    EXPECT_TRUE(app()._FileImportCSV_Action());
    return end;
  }
  QStringList shownTexts() const {
    QStringList texts;
    for (const auto& m : prompts->asked) texts << m.text;
    return texts;
  }
  qint64 rows() const {
    return app().MainDatabase->SelectValue("SELECT count(*) FROM Transactions").toLongLong();
  }
};

// The corpus file of a budgeting program's tests: header row, ISO dates, one signed amount
// column. Seven deposits of 1787.76 and a starting balance of -330000: -317485.68 in all.
TEST_F(CsvImportWindowTest, theFileMenusImportStoresTheFileInEveryWorkspace) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* first = startWindow();
  ASSERT_TRUE(app().MainDatabase);
  MainWindow* second = addWorkspace();
  const QString path = QStringLiteral(CW_IMPORT_TESTDATA "/actual/test.csv");
  ASSERT_TRUE(QFileInfo::exists(path));

  QStringList seen;
  bool progressShownAtChooser = false;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    seen << w->objectName();
    if (auto* chooser = qobject_cast<SelectCSVAccountWindow*>(w)) {
      auto* assistant = qobject_cast<ImportCSVWindow*>(UI::windowList().value(1));
      progressShownAtChooser = assistant && assistant->MainPanel->currentIndex() == 1 &&
                               assistant->height() == 200 &&
                               assistant->StatusText->text() == Strings::kPleaseWait();
      EXPECT_EQ(chooser->windowTitle(), Strings::kImportCSV());
      EXPECT_TRUE(chooser->Bank);
      grabTo(chooser, "csv-chooser.png");
      chooser->AccountPopup->setCurrentIndex(chooser->AccountPopup->findText("Checking"));
      chooser->OKButton->click();
      return;
    }
    auto* assistant = qobject_cast<ImportCSVWindow*>(w);
    ASSERT_TRUE(assistant);
    // A new preferences file: the designed defaults.
    EXPECT_TRUE(assistant->BankRadio->isChecked());
    EXPECT_EQ(assistant->DelimiterPopup->currentText(), ",");
    EXPECT_EQ(assistant->StartingRowCombo->Text(), "1");
    EXPECT_EQ(assistant->DatePopup1->currentData().toString(), "mmddyy");
    EXPECT_EQ(next(assistant)->text(), "Next");
    activate(assistant);
    typeInto(assistant->FilenameField, QDir::toNativeSeparators(path));
    pick(assistant->DatePopup1, 2);              // Year/Month/Day
    typeInto(assistant->StartingRowCombo, "2");  // below the header
    QTest::keyClick(assistant->StartingRowCombo, Qt::Key_Tab);
    ASSERT_WAIT_TRUE(!assistant->StartingRowCombo->popupShown(), 5000);
    EXPECT_EQ(assistant->StartingRowCombo->Text(), "2");
    grabTo(assistant, "csv-file-page.png");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(assistant->MainPanel->currentIndex(), 2);
    EXPECT_EQ(assistant->height(), 380);
    EXPECT_EQ(rows(), 0);
    // Date, Payee, Notes, Category, Amount.
    EXPECT_EQ(assistant->DatePopup->currentText(), "Column 1");
    pick(assistant->NumberPopup, 0);
    pick(assistant->PayeePopup, 2);
    pick(assistant->MemoPopup, 3);
    pick(assistant->CategoryPopup, 4);
    pick(assistant->WithdrawalPopup, 5);
    pick(assistant->DepositPopup, 5);
    grabTo(assistant, "csv-mapping-page.png");
    next(assistant)->click();
    EXPECT_EQ(assistant->MainPanel->currentIndex(), 1);
    // Seven deposits and the starting balance, and where they went.
    EXPECT_EQ(assistant->StatusText->text(), "8 transactions imported into Checking");
    EXPECT_FALSE(next(assistant)->isEnabled());
    EXPECT_TRUE(cancel(assistant)->isEnabled());
    EXPECT_EQ(cancel(assistant)->text(), "Finished");
    EXPECT_EQ(assistant->ButtonResult, 0);
    grabTo(assistant, "csv-finished.png");
    cancel(assistant)->click();
  });
  ASSERT_TRUE(app()._FileImportCSV_Action());

  EXPECT_EQ(seen, (QStringList{"ImportCSVWindow", "SelectCSVAccountWindow"}));
  EXPECT_TRUE(progressShownAtChooser);
  EXPECT_EQ(rows(), 8);
  EXPECT_FALSE(app().MainDatabase->InTransaction());
  EXPECT_EQ(
      app()
          .MainDatabase
          ->SelectValue("SELECT round(sum(coalesce(Deposit, 0) - coalesce(Withdrawal, 0)), 2) "
                        "FROM Transactions t JOIN Accounts a ON a.ID = t.AccountID "
                        "WHERE a.Name = 'Checking'")
          .toString(),
      "-317485.68");
  EXPECT_EQ(
      app()
          .MainDatabase
          ->SelectValue("SELECT count(*) FROM Transactions t JOIN Payees p ON p.ID = t.PayeeID "
                        "WHERE t.TransactionDate LIKE '2024-01-02%' AND t.Withdrawal = 330000 "
                        "AND p.Name = 'Starting Balance'")
          .toInt(),
      1);
  EXPECT_EQ(app().ImportedTransactionIDs.size(), 8);
  // Both workspaces show the new balance, in whole units.
  EXPECT_NE(sidebarChecking(*first).find("-317,486"), std::string::npos) << sidebarChecking(*first);
  EXPECT_EQ(sidebarChecking(*first), sidebarChecking(*second));
  EXPECT_TRUE(prompts->asked.isEmpty()) << shownTexts().join(" | ").toStdString();
  // The choices wait for the next import.
  EXPECT_EQ(Preferences::ImportCSVStartingRow, 2);
  EXPECT_EQ(QString(Preferences::ImportCSVDateFormat), "yymmdd");
  EXPECT_EQ(Preferences::ImportCSVNumber, 0);
  EXPECT_EQ(Preferences::ImportCSVPayee, 2);
  EXPECT_EQ(Preferences::ImportCSVDebit, 5);
  EXPECT_EQ(Preferences::ImportCSVCredit, 5);
}

// A bank's rows into the account both workspaces show, which an earlier import of the session
// reached already: each register takes the new rows as it takes an entry, with the row the user
// selected kept, and both sidebars show the new balance.
TEST_F(CsvImportWindowTest, rowsIntoTheShownRegisterReachBothWorkspacesAndKeepTheirView) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* first = startWindow();
  ASSERT_TRUE(app().MainDatabase);
  MainWindow* second = addWorkspace();
  Data::CWDatabase& db = *app().MainDatabase;
  const qint64 checking =
      db.SelectValue("SELECT ID FROM Accounts WHERE Name = 'Checking'").toLongLong();
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                                   "Withdrawal, PayeeID, Memo) VALUES (?, '2025-02-01', 500, 0, "
                                   "'rent')"),
                    {checking}, Data::CommitFlag::Yes);
  app().ImportedTransactionIDs << db.SelectValue("SELECT max(ID) FROM Transactions").toLongLong();
  for (MainWindow* w : {first, second}) {
    w->RefreshWindowContents(true, true);
    w->SwitchPage(PageNavigation::kRegister, checking, -1, false);
  }
  auto entries = [](MainWindow* w) {
    RegisterListBox& list = *w->registerPage()->RegisterList;
    QList<qint64> ids;
    for (int r = 0; r < list.RowCount(); ++r)
      if (const qint64 id = RegisterOpening::transactionIdOfTag(list.RowTag(r).toString()); id > 0)
        ids << id;
    return ids;
  };
  ASSERT_EQ(entries(first).size(), 1);
  // In both workspaces the user selects the rent.
  const qint64 rent = entries(first).front();
  auto selected = [](MainWindow* w) {
    RegisterListBox& list = *w->registerPage()->RegisterList;
    return list.ListIndex() < 0 || list.SelCount() != 1
               ? qint64(-1)
               : RegisterOpening::transactionIdOfTag(list.RowTag(list.ListIndex()).toString());
  };
  for (MainWindow* w : {first, second}) {
    RegisterListBox& list = *w->registerPage()->RegisterList;
    for (int r = 0; r < list.RowCount(); ++r)
      if (RegisterOpening::transactionIdOfTag(list.RowTag(r).toString()) == rent) list.ListIndex(r);
    ASSERT_EQ(selected(w), rent);
  }
  // Each window has been the front one once, as a user who looked at both.
  for (MainWindow* w : {first, second}) activate(w);
  const int refills[] = {first->mShortcutRefills, second->mShortcutRefills};

  const QString path = csv("two.csv", "03/05/2025,Grocer,-19.78\n03/06/2025,Utility,-42.00\n");
  const QString end = importDatePayeeAmountIntoChecking(path);
  EXPECT_EQ(end, "2 transactions imported into Checking");
  ASSERT_EQ(rows(), 3);

  // Rent, Grocer and Utility in both, the rent still selected.
  for (MainWindow* w : {first, second}) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return entries(w).size() == 3; }, 20000))
        << entries(w).size();
    EXPECT_EQ(selected(w), rent);
  }
  // They came as an entry's row comes: neither sidebar was filled again.
  EXPECT_EQ(first->mShortcutRefills, refills[0]);
  EXPECT_EQ(second->mShortcutRefills, refills[1]);
  // 500 + 19.78 + 42 out: -561.78, in whole units.
  EXPECT_NE(sidebarChecking(*first).find("-562"), std::string::npos) << sidebarChecking(*first);
  EXPECT_EQ(sidebarChecking(*first), sidebarChecking(*second));
}

// An import of rows older than the shown ones, the register at its newest end with a row the
// user selected there: after Finished that row is still selected, where the user saw it, wholly
// in view (rows coming in above it pushed it below the list's bottom edge).
TEST_F(CsvImportWindowTest, theSelectedRowStaysInViewWhenOlderRowsComeInAboveIt) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* w = startWindow();
  ASSERT_TRUE(app().MainDatabase);
  Data::CWDatabase& db = *app().MainDatabase;
  const qint64 checking =
      db.SelectValue("SELECT ID FROM Accounts WHERE Name = 'Checking'").toLongLong();
  for (int i = 0; i < 60; ++i)
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                                     "Withdrawal, PayeeID) VALUES (?, date('2025-01-01', '+%1 "
                                     "days'), %2, 0)")
                          .arg(i)
                          .arg(i + 1),
                      {checking}, Data::CommitFlag::Yes);
  w->RefreshWindowContents(true, true);
  w->SwitchPage(PageNavigation::kRegister, checking, -1, false);
  activate(w);
  RegisterListBox& list = *w->registerPage()->RegisterList;
  ASSERT_TRUE(QTest::qWaitFor([&] { return list.RowCount() >= 60; }, 20000));
  const int inView = list.viewport()->height() / list.RowHeight();
  ASSERT_GT(inView, 7);
  // The newest end shown; the user selects the row sixth from the top of it.
  list.ScrollPosition(list.RowCount() - 1);
  QCoreApplication::processEvents();
  const int top = list.ScrollPosition();
  list.ListIndex(top + 5);
  const QVariant chosen = list.RowTag(top + 5);

  QString csvText;
  for (int i = 0; i < 8; ++i)
    csvText += QStringLiteral("12/%1/2024,Older,-%2.00\n").arg(i + 1).arg(i + 1);
  const QString path = csv("older.csv", csvText.toLatin1());
  const QString end = importDatePayeeAmountIntoChecking(path);
  EXPECT_EQ(end, "8 transactions imported into Checking");
  ASSERT_TRUE(QTest::qWaitFor([&] { return list.RowCount() >= 68; }, 20000));
  QCoreApplication::processEvents();
  ASSERT_GE(list.ListIndex(), 0);
  EXPECT_EQ(list.RowTag(list.ListIndex()), chosen);
  const int row = list.ListIndex();
  const int shownTop = list.ScrollPosition();
  const int shownWhole = list.viewport()->height() / list.RowHeight();
  EXPECT_GE(row, shownTop);
  EXPECT_LT(row, shownTop + shownWhole) << "top " << shownTop << ", " << shownWhole << " in view";
  EXPECT_EQ(row - shownTop, 5);
}

// A statement with a title line above its header, a starting row typed with a fraction, the
// deposit marker typed with blanks and a first date in the chooser: first as another program's
// file (no duplicate check), then again as the bank's, whose rows all pair with the first ones.
TEST_F(CsvImportWindowTest, theMarkerTheStartDateAndASecondBankImportsDuplicates) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  const QString path = csv("statement.csv",
                           "Statement export\n"
                           "Date,Num,Amount,Payee\n"
                           "02/27/2025,DEP,100.00,Employer\n"
                           "03/01/2025,101,25.00,Shop\n"
                           "03/02/2025,cr,40.00,Refund\n");
  struct Offered {
    qint64 account = 0;
    QList<qint64> newIds, existingIds;
  };
  QList<Offered> offered;
  UI::windowOpeners().Register<UI::MakeDuplicatesWindow>(
      QStringLiteral("DuplicateTransactionsWindow"),
      [&offered](qint64 account, const QList<qint64>& newIds, const QList<qint64>& existing) {
        offered << Offered{account, newIds, existing};
        auto* w = new ButtonResultWindow;
        w->setObjectName(QStringLiteral("DuplicateTransactionsWindow"));
        return w;
      });
  QStringList seen;
  for (bool bank : {false, true}) {
    SCOPED_TRACE(bank ? "bank" : "other program");
    seen.clear();
    UI::ScopedModalHandler handler([&](QWidget* w) {
      seen << w->objectName();
      if (auto* chooser = qobject_cast<SelectCSVAccountWindow*>(w)) {
        activate(chooser);
        EXPECT_EQ(chooser->Bank, bank);
        chooser->DateCheck->click();
        chooser->CustomDateControl1->setFocus();
        QTest::keyClicks(chooser->CustomDateControl1, QStringLiteral("3/1/2025"));
        chooser->OKButton->click();
        return;
      }
      auto* assistant = qobject_cast<ImportCSVWindow*>(w);
      if (!assistant) return;  // the duplicates window: nothing to decide here
      activate(assistant);
      typeInto(assistant->FilenameField, path);
      (bank ? assistant->BankRadio : assistant->PackageRadio)->click();
      typeInto(assistant->StartingRowCombo, "3.7");
      QTest::keyClick(assistant->StartingRowCombo, Qt::Key_Tab);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      ASSERT_EQ(assistant->MainPanel->currentIndex(), 2);
      pick(assistant->WithdrawalPopup, 3);
      pick(assistant->DepositPopup, 3);
      pick(assistant->MemoPopup, 0);
      pick(assistant->CategoryPopup, 0);
      if (!bank) {
        assistant->AmountCheck->setFocus();
        QTest::keyClick(assistant->AmountCheck, Qt::Key_Space);
        ASSERT_TRUE(assistant->Number2Combo->hasFocus());
        typeInto(assistant->Number2Combo, "CR");
        QTest::keyClick(assistant->Number2Combo, Qt::Key_Tab);
        EXPECT_EQ(assistant->Number2Combo->Text(), "CR");  // no row completes it
        // Blanks around the marker (the control drops typed ones) are kept in the setting.
        assistant->Number2Combo->SetText(" CR ");
      } else {
        // The first import's choices came back.
        EXPECT_TRUE(assistant->AmountCheck->isChecked());
        EXPECT_EQ(assistant->Number2Combo->Text(), " CR ");
        EXPECT_EQ(assistant->DelimiterPopup->currentText(), ",");
      }
      next(assistant)->click();
      EXPECT_EQ(assistant->ButtonResult, 0);
      cancel(assistant)->click();
    });
    ASSERT_TRUE(app()._FileImportCSV_Action());
    EXPECT_EQ(Preferences::ImportCSVStartingRow, 3);
    EXPECT_EQ(QString(Preferences::ImportCSVIsACreditText), " CR ");
    EXPECT_TRUE(prompts->asked.isEmpty()) << shownTexts().join(" | ").toStdString();
  }
  // Each import stored the shop's 25 out and the refund's 40 in; the employer's row of 27
  // February is before the first date and the title and header lines are above row 3.
  EXPECT_EQ(rows(), 4);
  EXPECT_EQ(app()
                .MainDatabase
                ->SelectValue("SELECT sum(coalesce(Deposit, 0) - coalesce(Withdrawal, 0)) "
                              "FROM Transactions")
                .toDouble(),
            30.0);
  EXPECT_EQ(seen, (QStringList{"ImportCSVWindow", "SelectCSVAccountWindow",
                               "DuplicateTransactionsWindow"}));
  ASSERT_EQ(offered.size(), 1);
  EXPECT_EQ(offered[0].newIds, app().ImportedTransactionIDs);
  EXPECT_EQ(offered[0].newIds.size(), 2);
  EXPECT_EQ(offered[0].existingIds.size(), 2);
}

// A file whose amount shows no decimal mark, through the window in two locales: the preview
// says how it reads either way, a yen account takes "-120,000" as 120000 and says nothing, and
// a dinar account (three decimals) takes it as 120.000 with the end saying which mark was
// taken, in the user's own marks.
TEST_F(CsvImportWindowTest, anAmountWithoutItsDecimalMarkReadsByTheAccountsCurrency) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  Data::CWDatabase& db = *app().MainDatabase;
  for (const char* code : {"JPY", "BHD"})
    db.SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES (?, 0, "
                       "(SELECT ID FROM Currencies WHERE Code = ?))"),
        {QString::fromLatin1(code) + QStringLiteral(" wallet"), QString::fromLatin1(code)},
        Data::CommitFlag::Yes);
  const QString path = csv("yen.csv", "03/01/2025,Ramen,\"-120,000\"\n03/02/2025,Tea,-500\n");
  const struct {
    QLocale locale;
    const char* account;
    double withdrawal;
    const char* preview;
    const char* end;
  } cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), "JPY wallet", 120000,
       "The amounts do not show their decimal mark: \"-120,000\" (line 1) reads as -120,000 in an "
       "account whose currency has no decimals or two, and as -120.000 in one with three.",
       "2 transactions imported into JPY wallet"},
      {QLocale(QLocale::German, QLocale::Germany), "JPY wallet", 120000,
       "The amounts do not show their decimal mark: \"-120,000\" (line 1) reads as -120.000 in an "
       "account whose currency has no decimals or two, and as -120,000 in one with three.",
       "2 transactions imported into JPY wallet"},
      {QLocale(QLocale::English, QLocale::UnitedStates), "BHD wallet", 120, nullptr,
       "2 transactions imported into BHD wallet. 1 amount of the file does not show its decimal "
       "mark, nor does the account's currency: \",\" was taken as it, so \"-120,000\" (line 1) "
       "reads as -120.000, not -120,000."},
      {QLocale(QLocale::German, QLocale::Germany), "BHD wallet", 120, nullptr,
       "2 transactions imported into BHD wallet. 1 amount of the file does not show its decimal "
       "mark, nor does the account's currency: \",\" was taken as it, so \"-120,000\" (line 1) "
       "reads as -120,000, not -120.000."},
  };
  for (const auto& c : cases) {
    QLocale::setDefault(c.locale);
    SCOPED_TRACE(c.locale.name().toStdString() + " " + c.account);
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions"), Data::CommitFlag::Yes);
    QString previewNote, end;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* chooser = qobject_cast<SelectCSVAccountWindow*>(w)) {
        chooser->AccountPopup->setCurrentIndex(
            chooser->AccountPopup->findText(QString::fromLatin1(c.account)));
        chooser->OKButton->click();
        return;
      }
      auto* assistant = qobject_cast<ImportCSVWindow*>(w);
      ASSERT_TRUE(assistant);
      activate(assistant);
      typeInto(assistant->FilenameField, QDir::toNativeSeparators(path));
      assistant->PackageRadio->click();
      typeInto(assistant->StartingRowCombo, "1");
      QTest::keyClick(assistant->StartingRowCombo, Qt::Key_Tab);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      ASSERT_EQ(assistant->MainPanel->currentIndex(), 2);
      pick(assistant->DatePopup, 1);
      pick(assistant->NumberPopup, 0);
      pick(assistant->PayeePopup, 2);
      pick(assistant->MemoPopup, 0);
      pick(assistant->CategoryPopup, 0);
      pick(assistant->WithdrawalPopup, 3);
      pick(assistant->DepositPopup, 3);
      if (assistant->AmountCheck->isChecked()) assistant->AmountCheck->click();
      assistant->PushButton1->click();
      auto* preview = qobject_cast<PreviewCSVWindow*>(previewTopLevel());
      ASSERT_TRUE(preview);
      previewNote = preview->ReadingText->text();
      preview->close();
      next(assistant)->click();
      end = assistant->StatusText->text();
      cancel(assistant)->click();
    });
    ASSERT_TRUE(app()._FileImportCSV_Action());
    if (c.preview) {
      EXPECT_EQ(previewNote.toStdString(), c.preview);
    }
    EXPECT_EQ(end.toStdString(), c.end);
    EXPECT_EQ(db.SelectValue("SELECT Withdrawal FROM Transactions t JOIN Accounts a ON a.ID = "
                             "t.AccountID WHERE a.Name = ? ORDER BY t.ID",
                             {QString::fromLatin1(c.account)})
                  .toDouble(),
              c.withdrawal);
    EXPECT_TRUE(prompts->asked.isEmpty()) << shownTexts().join(" | ").toStdString();
  }
}

// A file that cannot be opened, a file with no readable row and a row the data file refuses:
// one clear message, no row, and the assistant ends saying nothing was imported; a cancelled
// chooser stores nothing, shows no message and its page ends saying it was cancelled, never
// "Finished".
TEST_F(CsvImportWindowTest, aFileThatGivesNoRowsSaysSoAndWritesNothing) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  const struct {
    const char* name;
    QString path;
    bool cancelChooser;
    QString message;
    const char* end;  // what the page then says
  } cases[] = {
      {"missing", tempPath("gone.csv"), false, QStringLiteral("Error opening CSV file."),
       "Import stopped: nothing was imported"},
      // What is no regular file is refused as File > Open refuses it: in words, with no code.
      {"pipe", tempPath("fifo.csv"), false,
       QStringLiteral(
           "\u201Cfifo.csv\u201D cannot be opened.\n\n\u201Cfifo.csv\u201D is a named pipe"),
       "Import stopped: nothing was imported"},
      {"link", tempPath("link.csv"), false,
       QStringLiteral(
           "\u201Clink.csv\u201D cannot be opened.\n\n\u201Clink.csv\u201D is a symbolic link"),
       "Import stopped: nothing was imported"},
      {"unreadable rows", csv("bad.csv", "when,what,amount\nsoon,tea,lots\nlater,cake,\x01\x02\n"),
       false, QStringLiteral("3 row(s) of the file could not be read"),
       "No transactions were imported"},
      {"chooser cancelled", csv("fine.csv", "03/01/2025,1,-5.00,Shop\n"), true, QString(),
       "Import cancelled: nothing was imported"},
      // The data file's refusal is said once, by the data layer.
      {"row refused", csv("refused.csv", "03/01/2025,1,-5.00,Shop,boom\n"), false,
       QStringLiteral("refused by the test"), "Import stopped: nothing was imported"},
  };
  ASSERT_TRUE(TestPlant::plant(TestPlant::Kind::NamedPipe, tempPath("fifo.csv")));
  ASSERT_TRUE(TestPlant::plant(TestPlant::Kind::SymbolicLink, tempPath("link.csv"),
                               csv("target.csv", "03/01/2025,1,-5.00,Shop\n")));
  app().MainDatabase->SQLExecuteSafe(
      "CREATE TRIGGER boom BEFORE INSERT ON Transactions WHEN NEW.Memo = 'boom' "
      "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END",
      Data::CommitFlag::No);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prompts->asked.clear();
    bool chooserShown = false;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* chooser = qobject_cast<SelectCSVAccountWindow*>(w)) {
        chooserShown = true;
        (c.cancelChooser ? chooser->CancelButton : chooser->OKButton)->click();
        return;
      }
      auto* assistant = qobject_cast<ImportCSVWindow*>(w);
      ASSERT_TRUE(assistant);
      assistant->FilenameField->setText(c.path);
      next(assistant)->click();
      next(assistant)->click();
      EXPECT_EQ(assistant->StatusText->text(), c.end);
      EXPECT_EQ(cancel(assistant)->text(), "Finished");  // the way out, whatever happened
      EXPECT_TRUE(cancel(assistant)->isEnabled());
      EXPECT_EQ(assistant->ButtonResult, 0);
      cancel(assistant)->click();
    });
    ASSERT_TRUE(app()._FileImportCSV_Action());
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(app().MainDatabase->InTransaction());
    const bool refused = c.name == std::string("pipe") || c.name == std::string("link");
    EXPECT_EQ(chooserShown, c.name != std::string("missing") && !refused);
    if (c.message.isEmpty()) {
      EXPECT_TRUE(prompts->asked.isEmpty()) << shownTexts().join(" | ").toStdString();
    } else {
      ASSERT_EQ(prompts->asked.size(), 1);
      EXPECT_TRUE(prompts->asked[0].text.contains(c.message))
          << prompts->asked[0].text.toStdString();
      if (refused) {
        EXPECT_EQ(prompts->asked[0].kind, Platform::ScriptedPrompts::Kind::Message);
      }
    }
  }
}

// A bank's file of day-first dates under the proposed Month/Day/Year (the file's header on the
// first row): Next names the dates that order cannot read and offers the one that reads them
// all. 16 of the file's 27 dates have a day above 12, the first "13/09/2017" on line 13; read
// day first they are 27 rows of September 2017 summing to -419.61. Keeping the order stores
// the 11 it reads (their day and month turned) and says which rows it skipped; Cancel stays on
// the columns with nothing stored.
TEST_F(CsvImportWindowTest, aDayFirstFileUnderMonthFirstAsksBeforeAnythingIsStored) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  const QString path =
      QStringLiteral(CW_IMPORT_TESTDATA "/bank2ynab/test_BOI_TransactionExport.csv");
  const QString asked = QStringLiteral(
      "16 of the 27 dates in this file cannot be read as Month/Day/Year: \"13/09/2017\" on "
      "line 13 is the first. Every date of the file reads as Day/Month/Year.");
  const struct {
    const char* name;
    int answer;
    qint64 rows;
    const char* order;  // the popup after the answer
    const char* range;  // the stored rows' first and last dates
  } cases[] = {
      {"use the file's order", 0, 27, "ddmmyy", "2017-09-01 2017-09-28"},
      {"keep the chosen order", 1, 11, "mmddyy", "2017-01-09 2017-12-09"},
      {"cancel", 2, 0, "mmddyy", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app().MainDatabase->SQLExecuteSafe("DELETE FROM Transactions", Data::CommitFlag::Yes);
    Preferences::ImportCSVDateFormat = QStringLiteral("mmddyy");
    prompts->asked.clear();
    prompts->answerButton(c.answer);
    QString order;
    int pageAfter = -1;
    UI::ScopedModalHandler handler([&](QWidget* window) {
      if (auto* chooser = qobject_cast<SelectCSVAccountWindow*>(window)) {
        chooser->AccountPopup->setCurrentIndex(chooser->AccountPopup->findText("Checking"));
        chooser->OKButton->click();
        return;
      }
      auto* assistant = qobject_cast<ImportCSVWindow*>(window);
      ASSERT_TRUE(assistant);
      typeInto(assistant->FilenameField, QDir::toNativeSeparators(path));
      EXPECT_EQ(assistant->DatePopup1->currentData().toString(), "mmddyy");
      QTest::keyClick(assistant->FilenameField, Qt::Key_Return);
      ASSERT_EQ(assistant->MainPanel->currentIndex(), 2);
      pick(assistant->DatePopup, 1);
      pick(assistant->NumberPopup, 0);
      pick(assistant->PayeePopup, 2);
      pick(assistant->MemoPopup, 0);
      pick(assistant->CategoryPopup, 0);
      pick(assistant->WithdrawalPopup, 3);
      pick(assistant->DepositPopup, 4);
      next(assistant)->click();
      order = assistant->DatePopup1->currentData().toString();
      pageAfter = assistant->MainPanel->currentIndex();
      cancel(assistant)->click();
    });
    ASSERT_TRUE(app()._FileImportCSV_Action());
    ASSERT_FALSE(prompts->asked.isEmpty());
    EXPECT_EQ(prompts->asked[0].text.toStdString(), asked.toStdString());
    EXPECT_EQ(order.toStdString(), c.order);
    EXPECT_EQ(pageAfter, c.answer == 2 ? 2 : 1);
    EXPECT_EQ(rows(), c.rows);
    EXPECT_EQ(app()
                  .MainDatabase
                  ->SelectValue("SELECT coalesce(min(date(TransactionDate)) || ' ' || "
                                "max(date(TransactionDate)), '') FROM Transactions")
                  .toString()
                  .toStdString(),
              c.range);
    if (c.answer == 0) {
      EXPECT_EQ(app()
                    .MainDatabase
                    ->SelectValue("SELECT round(sum(coalesce(Deposit, 0) - "
                                  "coalesce(Withdrawal, 0)), 2) FROM Transactions")
                    .toString(),
                "-419.61");
    }
    // The header row is skipped whatever the order; keeping Month/Day/Year skips the 16 too.
    if (c.answer != 2) {
      ASSERT_EQ(prompts->asked.size(), 2) << shownTexts().join(" | ").toStdString();
      EXPECT_TRUE(prompts->asked[1].text.startsWith(
          c.answer == 0 ? QStringLiteral("1 row(s) of the file could not be read")
                        : QStringLiteral("17 row(s) of the file could not be read")))
          << prompts->asked[1].text.toStdString();
    }
  }
}

// Next asks for the file, then for a date and an amount column; nothing is stored on the way.
TEST_F(CsvImportWindowTest, nextChecksTheFileAndTheMappingBeforeAnything) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  const QString path = csv("a.csv", "03/01/2025,,-5.00,Shop\n");
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* assistant = qobject_cast<ImportCSVWindow*>(w);
    ASSERT_TRUE(assistant);
    typeInto(assistant->FilenameField, "   ");
    next(assistant)->click();
    EXPECT_EQ(assistant->MainPanel->currentIndex(), 0);
    EXPECT_EQ(assistant->focusWidget(), assistant->FilenameField);
    typeInto(assistant->FilenameField, "relative/a.csv");
    next(assistant)->click();
    EXPECT_EQ(assistant->MainPanel->currentIndex(), 0);
    typeInto(assistant->FilenameField, path);
    next(assistant)->click();
    ASSERT_EQ(assistant->MainPanel->currentIndex(), 2);
    pick(assistant->DatePopup, 0);
    next(assistant)->click();
    pick(assistant->DatePopup, 1);
    pick(assistant->WithdrawalPopup, 0);
    pick(assistant->DepositPopup, 0);
    next(assistant)->click();
    EXPECT_EQ(assistant->MainPanel->currentIndex(), 2);
    EXPECT_EQ(assistant->ButtonResult, 1);
    cancel(assistant)->click();
  });
  ASSERT_TRUE(app()._FileImportCSV_Action());
  EXPECT_EQ(shownTexts(), (QStringList{Strings::kSelectFile(), "Error getting folderitem (0)",
                                       "Date cannot be blank", "Amount cannot be blank"}))
      << shownTexts().join(" | ").toStdString();
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(Preferences::ImportCSVDebit, 3);
  EXPECT_EQ(Preferences::ImportCSVDate, 1);
}

// Saved choices come back; the starting row and the deposit marker behave as typed.
TEST_F(CsvImportWindowTest, savedChoicesOpenAndTheFieldsCleanUpWhenLeft) {
  Preferences::ImportCSVDelimiter = QStringLiteral("TAB");
  Preferences::ImportCSVDateFormat = QStringLiteral("yymmdd");
  Preferences::ImportCSVDate = 0;
  Preferences::ImportCSVPayee = 99;  // only an edited file holds it: the designed row stays
  Preferences::ImportCSVIsACredit = true;
  Preferences::ImportCSVFinancialInstitution = false;
  ImportCSVWindow w(QStringLiteral("/in/dropped.csv"));
  w.show();
  activate(&w);
  EXPECT_EQ(w.FilenameField->text(), QDir::toNativeSeparators("/in/dropped.csv"));
  EXPECT_TRUE(w.PackageRadio->isChecked());
  EXPECT_EQ(w.DelimiterPopup->currentText(), "tab");
  EXPECT_EQ(w.DatePopup1->currentText(), "Year/Month/Day (yy/mm/dd)");
  EXPECT_EQ(w.DatePopup->currentText(), "Ignore");
  EXPECT_EQ(w.PayeePopup->currentText(), "Column 4");
  EXPECT_TRUE(w.AmountCheck->isChecked());
  EXPECT_TRUE(w.Number2Combo->isEnabled());
  EXPECT_EQ(w.Number2Combo->Text(), "Credit");

  const struct {
    const char* typed;
    const char* left;
  } rowsTyped[] = {{"0", "1"}, {"-2", "1"},  {"abc", "1"},  {"0.5", "1"},
                   {"", "1"},  {"25", "25"}, {"2.5", "2.5"}};
  for (const auto& r : rowsTyped) {
    typeInto(w.StartingRowCombo, QString::fromLatin1(r.typed));
    w.FilenameField->setFocus();
    EXPECT_EQ(w.StartingRowCombo->Text(), r.left) << r.typed;
  }

  w.MainPanel->setCurrentIndex(2);
  w.AmountCheck->setFocus();
  QTest::keyClick(w.AmountCheck, Qt::Key_Space);
  EXPECT_FALSE(w.Number2Combo->isEnabled());
  QTest::keyClick(w.AmountCheck, Qt::Key_Space);
  EXPECT_TRUE(w.Number2Combo->isEnabled());
  EXPECT_TRUE(w.Number2Combo->hasFocus());
}

// Tab walks the file page in reading order; Escape is Cancel, with nothing refreshed.
TEST_F(CsvImportWindowTest, theKeyboardWalksThePagesAndEscapeCancels) {
  ImportCSVWindow w;
  w.show();
  activate(&w);
  w.FilenameField->setFocus();
  QStringList order;
  for (int i = 0; i < 8; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order << QApplication::focusWidget()->objectName();
  }
  // The radio pair is one stop: the chosen one.
  EXPECT_EQ(order, (QStringList{"BrowseButton", "BankRadio", "DatePopup1", "DelimiterPopup",
                                "StartingRowCombo", "EncodingPopup", "PushButton1", "OKButton"}));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.ButtonResult, 1);
}

// A bank's file in its own code page: the window names the one it guessed, the preview shows
// the file in whichever the user picks at once, and the rows come in with their payees whole,
// so a payee the file already knows is matched.
TEST_F(CsvImportWindowTest, aFileInItsBanksCodePageIsReadInItAndAnotherMayBeChosen) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  Data::CWDatabase& db = *app().MainDatabase;
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (Name) VALUES (?)"),
                    {QStringLiteral("Пятёрочка")}, Data::CommitFlag::Yes);
  const qint64 known = db.SelectValue(QStringLiteral("SELECT ID FROM Payees WHERE Name = ?"),
                                      {QStringLiteral("Пятёрочка")})
                           .toLongLong();
  QFile fixture(QStringLiteral(CW_CODEPAGE_FIXTURES "/cyrillic-1251.csv"));
  ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
  const QString path = csv("bank.csv", fixture.readAll());
  const auto previewText = [] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<PreviewCSVWindow*>(top); p && p->isVisible())
        return p->CsvField->toPlainText();
    return QString();
  };
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* chooser = qobject_cast<SelectCSVAccountWindow*>(w)) {
      chooser->AccountPopup->setCurrentIndex(chooser->AccountPopup->findText("Checking"));
      chooser->OKButton->click();
      return;
    }
    auto* assistant = qobject_cast<ImportCSVWindow*>(w);
    ASSERT_TRUE(assistant);
    activate(assistant);
    typeInto(assistant->FilenameField, QDir::toNativeSeparators(path));
    QTest::keyClick(assistant->FilenameField, Qt::Key_Tab);
    EXPECT_EQ(assistant->EncodingPopup->currentText(), "Automatic (Windows-1251)");
    // The guess reads whole, and the row's controls stand apart within the page.
    EXPECT_EQ(assistant->EncodingPopup->shownText(), assistant->EncodingPopup->currentText());
    EXPECT_LE(assistant->StartingRowCombo->geometry().right() + 15,
              assistant->EncodingPopup->geometry().left());
    EXPECT_LE(assistant->DelimiterPopup->geometry().right() + 15,
              assistant->StartingRowCombo->geometry().left());
    EXPECT_LE(assistant->EncodingPopup->geometry().right(), assistant->MainPanel->width());
    assistant->PushButton1->click();
    EXPECT_TRUE(previewText().contains(QStringLiteral("01.03.2024;Пятёрочка;-1250,40")))
        << previewText().toStdString();
    // Western European: the preview shows at once what that reading makes of the payees.
    pick(assistant->EncodingPopup, 4);
    EXPECT_EQ(assistant->EncodingPopup->currentText(), "Windows-1252 (Western European)");
    EXPECT_TRUE(
        previewText().contains(QStringLiteral("\u00CF\u00FF\u00F2\u00B8\u00F0\u00EE"
                                              "\u00F7\u00EA\u00E0")))
        << previewText().toStdString();
    grabTo(previewTopLevel(), "csv-preview-1252.png");
    pick(assistant->EncodingPopup, 3);
    EXPECT_EQ(assistant->EncodingPopup->currentText(), "Windows-1251 (Cyrillic)");
    EXPECT_TRUE(previewText().contains(QStringLiteral("Пятёрочка")));
    grabTo(assistant, "csv-encoding.png");
    grabTo(previewTopLevel(), "csv-preview-1251.png");
    pick(assistant->DatePopup1, 1);      // Day/Month/Year
    pick(assistant->DelimiterPopup, 3);  // ;
    typeInto(assistant->StartingRowCombo, "2");
    QTest::keyClick(assistant->StartingRowCombo, Qt::Key_Tab);
    next(assistant)->click();
    ASSERT_EQ(assistant->MainPanel->currentIndex(), 2);
    pick(assistant->DatePopup, 1);
    pick(assistant->NumberPopup, 0);
    pick(assistant->PayeePopup, 2);
    pick(assistant->MemoPopup, 0);
    pick(assistant->CategoryPopup, 0);
    pick(assistant->WithdrawalPopup, 3);
    pick(assistant->DepositPopup, 3);
    next(assistant)->click();
    EXPECT_EQ(assistant->StatusText->text(), "3 transactions imported into Checking");
    cancel(assistant)->click();
  });
  ASSERT_TRUE(app()._FileImportCSV_Action());
  QStringList payees;
  auto rs = db.SQLSelectSafe(QStringLiteral(
      "SELECT p.ID, p.Name FROM Transactions t JOIN Payees p ON p.ID = t.PayeeID ORDER BY "
      "t.TransactionDate"));
  for (; !rs->AfterLastRow(); rs->MoveNext()) payees << rs->IdxField(2).StringValue();
  EXPECT_EQ(payees, (QStringList{"Пятёрочка", "Магнит у дома", "ООО Ромашка"}));
  EXPECT_EQ(
      db.SelectValue(QStringLiteral("SELECT count(*) FROM Transactions WHERE PayeeID = ?"), {known})
          .toInt(),
      1);
}

// The encoding popup takes what the delimiter's column leaves over (its popup down to its
// widest row, its label whole), then a wider window as far as the screen allows.
TEST(CsvFileRowTest, theEncodingTakesTheDelimitersSpareRoomThenTheScreens) {
  struct Case {
    const char* name;
    int delimiterNeed, labelNeed, encodingNeed, windowRoom;
    ImportExport::CsvFileRow want;
  };
  const Case cases[] = {
      // 155 - max(40 + 15, 100 + 12) = 43 spare; 184 + 43 = 227 holds 200.
      {"the label's room is spared", 40, 100, 200, 300, {97, 43, 227, 0}},
      {"a narrow label: the popup's room", 40, 30, 200, 300, {40, 100, 284, 0}},
      // A label wider than the column spares nothing; 116 more points from the screen.
      {"the window widens", 40, 160, 300, 320, {116, 0, 300, 116}},
      {"no wider than the screen", 40, 160, 300, 50, {116, 0, 234, 50}},
      {"a screen narrower than the design", 40, 160, 300, -80, {116, 0, 184, 0}},
      {"a short caption keeps its width", 40, 160, 100, 300, {116, 0, 184, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImportExport::CsvFileRow got =
        ImportExport::FitCsvFileRow(c.delimiterNeed, c.labelNeed, c.encodingNeed, c.windowRoom);
    EXPECT_EQ(got.delimiterWidth, c.want.delimiterWidth);
    EXPECT_EQ(got.shift, c.want.shift);
    EXPECT_EQ(got.encodingWidth, c.want.encodingWidth);
    EXPECT_EQ(got.windowGrowth, c.want.windowGrowth);
  }
}

// The preview shows the file as it stands, whatever its line ends, one window per press.
TEST_F(CsvImportWindowTest, previewShowsTheRawTextOfTheFile) {
  const QByteArray lines[] = {"Date,\"Payee, Inc.\",Amount", "03/01/2025,\"He said \"\"hi\"\"\",5"};
  const QString crlf = csv("crlf.csv", lines[0] + "\r\n" + lines[1] + "\r\n");
  const QString cr = csv("cr.csv", lines[0] + "\r" + lines[1] + "\r");
  const QString lf = csv("lf.csv", lines[0] + "\n" + lines[1] + "\n");
  const QString want = QString::fromUtf8(lines[0] + "\n" + lines[1] + "\n");
  for (const QString& file : {crlf, cr, lf}) {
    PreviewCSVWindow preview;
    preview.Populate(file);
    EXPECT_EQ(preview.CsvField->toPlainText(), want) << file.toStdString();
  }
  PreviewCSVWindow empty;
  empty.Populate(csv("empty.csv", ""));
  EXPECT_TRUE(empty.CsvField->toPlainText().isEmpty());

  ImportCSVWindow w;
  w.show();
  typeInto(w.FilenameField, "  ");
  w.PushButton1->click();
  EXPECT_EQ(shownTexts(), QStringList{"Filename cannot be blank"});
  typeInto(w.FilenameField, lf);
  w.PushButton1->click();
  w.PushButton1->click();
  QList<PreviewCSVWindow*> shown;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<PreviewCSVWindow*>(top); p && p->isVisible()) shown << p;
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0]->CsvField->toPlainText(), want);
  EXPECT_EQ(shown[1]->CsvField->toPlainText(), want);
  EXPECT_EQ(shown[0]->size(), QSize(750, 400));
  grabTo(shown[0], "csv-preview.png");
}

}  // namespace
