// The QIF import as a user runs it: File > Import QIF in a running program with two workspaces
// on the file, the assistant filled in and Next pressed, the account chooser answered, and the
// imported rows in the sidebar of both main windows; the assistant's checks before it starts.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>
#include <cmath>
#include <utility>

#include "PlantedFiles.h"
#include "WindowLifeFixture.h"
#include "core/strings/Strings.h"
#include "entities/investments/InvestmentManagerWindow.h"
#include "importexport/ImportQIFWindow.h"
#include "importexport/ImportWindows.h"
#include "importexport/QifExport.h"
#include "importexport/SelectQIFAccountWindow.h"
#include "online/ImportDirectConnectCoinwickConnectWindow.h"
#include "platform/services/Clock.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/SafePopupMenu.h"
#include "ui/Openers.h"

namespace {

class QifImportWindowTest : public WindowLifeTest {
 protected:
  void SetUp() override {
    WindowLifeTest::SetUp();
    // The registry as it was comes back afterwards, for the tests of stand-in openers.
    mSavedOpeners = UI::windowOpeners();
    ImportExport::InstallImportWindows();
    CWConnect::InstallDownloadWindows();
    Platform::Clock::setNow(QDateTime(QDate(2025, 3, 20), QTime(8, 0)));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
  void TearDown() override {
    QLocale::setDefault(QLocale::system());
    Platform::Clock::reset();
    UI::windowOpeners() = mSavedOpeners;
    WindowLifeTest::TearDown();
  }
  QString qif(const QString& text) {
    const QString path = tempPath(QStringLiteral("statement.qif"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    return path;
  }
  static std::string sidebarChecking(MainWindow& w) {
    CustomListBox& list = *w.ShortcutsList;
    for (int r = 0; r < list.RowCount(); ++r)
      if (list.Cell(r, 0).contains(QLatin1String("Checking"))) return list.Cell(r, 1).toStdString();
    return "no Checking row";
  }
  static void grabTo(QWidget* w, const char* name) {
    if (const QByteArray dir = qgetenv("CW_QIF_PICTURES"); !dir.isEmpty())
      w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
  }

  UI::WindowOpeners mSavedOpeners;
};

TEST_F(QifImportWindowTest, theFileMenusImportWithTheChooserReachesEveryWorkspace) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* first = startWindow();
  ASSERT_TRUE(app().MainDatabase);
  MainWindow* second = addWorkspace();
  const std::string before = sidebarChecking(*first);
  const QString path = qif(
      "!Type:Bank\nD3/1/2025\nT-12.50\nPCorner Shop\nLFood\n^\n"
      "D3/2/25\nT-7.50\nPCorner Shop\n^\n"
      "D2/1/2025\nT-100\nPToo early\n^\n");

  QStringList seen;
  int progressAtChooser = -1;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    seen << w->objectName();
    if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(w)) {
      auto* assistant = qobject_cast<ImportQIFWindow*>(UI::windowList().value(1));
      if (assistant) progressAtChooser = assistant->ProgressBar1->value();
      grabTo(chooser, "qif-chooser.png");
      chooser->AccountPopup->setCurrentIndex(chooser->AccountPopup->findText("Checking"));
      EXPECT_FALSE(chooser->CustomDateControl1->isEnabled());
      chooser->DateCheck->click();
      EXPECT_TRUE(chooser->CustomDateControl1->isEnabled());
      // Typed as a person types it, separators included, in a month-first locale.
      chooser->CustomDateControl1->setFocus();
      QTest::keyClicks(chooser->CustomDateControl1, QStringLiteral("3/1/2025"));
      EXPECT_EQ(chooser->CustomDateControl1->SafeDateValue().date(), QDate(2025, 3, 1));
      chooser->OKButton->click();
      return;
    }
    auto* assistant = qobject_cast<ImportQIFWindow*>(w);
    ASSERT_TRUE(assistant);
    assistant->FilenameField->setText(QDir::toNativeSeparators(path));
    assistant->BankRadio->click();
    grabTo(assistant, "qif-assistant.png");
    assistant->OKCancelButtonsContainer1->OKButton()->click();
    // Finished: the one button left closes the window; the page says what came in where.
    EXPECT_FALSE(assistant->OKCancelButtonsContainer1->OKButton()->isEnabled());
    EXPECT_EQ(assistant->ProgressBar1->value(), 100);
    // The file's one category is new to the data file.
    EXPECT_EQ(assistant->StatusText->text(),
              "2 transactions imported into Checking\n1 category was added.");
    grabTo(assistant, "qif-finished.png");
    assistant->OKCancelButtonsContainer1->CancelButton()->click();
  });
  ASSERT_TRUE(app()._FileImportQIF_Action());

  EXPECT_EQ(seen, (QStringList{"ImportQIFWindow", "SelectQIFAccountWindow"}));
  EXPECT_EQ(progressAtChooser, 20);
  EXPECT_EQ(app().MainDatabase->SelectValue("SELECT count(*) FROM Transactions").toInt(), 2);
  EXPECT_FALSE(app().MainDatabase->InTransaction());
  EXPECT_EQ(app().ImportedTransactionIDs.size(), 2);
  // Both workspaces show the 20 spent.
  EXPECT_NE(sidebarChecking(*first), before);
  EXPECT_EQ(sidebarChecking(*first), sidebarChecking(*second));
  EXPECT_NE(sidebarChecking(*second).find("20"), std::string::npos) << sidebarChecking(*second);
  EXPECT_TRUE(prompts->messages().isEmpty());
  EXPECT_EQ(Preferences::QIFDate, 0);
}

// Another program's whole file through File > Import: its six listed accounts are made, in the
// file's order, and its 75 categories (the new data file has only Checking and no category);
// the end says so after what it said before, every account by name. The user's Day/Month/Year
// from an earlier import stands until the file is named; its m/d/yy dates then turn the popup,
// and the end says the order that read them.
TEST_F(QifImportWindowTest, aWholeFileFromAnotherProgramSaysTheAccountsAndCategoriesItMade) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  Preferences::QIFDate = 1;
  startWindow();
  ASSERT_TRUE(app().MainDatabase);
  const QString path = QStringLiteral(CW_IMPORT_TESTDATA) + QStringLiteral("/gnucash/abc-all.qif");
  QString said;
  {
    UI::ScopedModalHandler handler([&](QWidget* d) {
      auto* assistant = qobject_cast<ImportQIFWindow*>(d);
      ASSERT_TRUE(assistant) << d->objectName().toStdString();
      EXPECT_EQ(assistant->DatePopup->currentData().toString(), "ddmmyy");
      assistant->FilenameField->setFocus();
      QTest::keyClicks(assistant->FilenameField, QDir::toNativeSeparators(path));
      assistant->PackageRadio->click();
      assistant->OKCancelButtonsContainer1->OKButton()->click();
      said = assistant->StatusText->text();
      // The end's box holds every line whole.
      QLabel* status = assistant->StatusText;
      EXPECT_TRUE(status->wordWrap());
      EXPECT_GE(status->height(), status->heightForWidth(status->width()));
      EXPECT_LE(status->geometry().right(), status->parentWidget()->width());
      grabTo(assistant, "qif-whole-file.png");
      assistant->OKCancelButtonsContainer1->CancelButton()->click();
    });
    ASSERT_TRUE(app()._FileImportQIF_Action());
  }
  EXPECT_EQ(said.toStdString(),
            "10 transactions imported into ABC Bank. The dates were read as Month/Day/Year: 4 "
            "of the 10 are no Day/Month/Year date, the first \"6/17/97\" on line 433.\n"
            "The file's Class and Memorized sections were not imported.\n"
            "6 accounts were added: ABC Bank, Swipe Brokers, SlaveCardt, pocket cash, my assets "
            "and libilities yeah. "
            "75 categories were added.");
  EXPECT_TRUE(prompts->messages().isEmpty());
}

// The same file with the user's Day/Month/Year kept at the question: the 6 records whose dates
// read so are stored, and the end says how many dates that order leaves unread, the first by
// its line, and that their records were not imported. By hand: "6/17/97" (line 433),
// "7/16/97" (440) and both "11/28/97" (496, 502) are no day/month dates; the rest read as
// 8 January twice, 9 December, 11 November twice and 11 December, and sum to 3,300.00 +
// 543.00 - 5,000.00 + 12.00 + 11.00 + 500.00 = -634.00.
TEST_F(QifImportWindowTest, keepingTheUsersOrderSaysTheRecordsItsDatesLeftOut) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  Preferences::QIFDate = 1;
  startWindow();
  ASSERT_TRUE(app().MainDatabase);
  Data::CWDatabase& db = *app().MainDatabase;
  const QString path = QStringLiteral(CW_IMPORT_TESTDATA) + QStringLiteral("/gnucash/abc-all.qif");
  prompts->answerButton(1);  // Keep Day/Month/Year
  QString said;
  {
    UI::ScopedModalHandler handler([&](QWidget* d) {
      auto* assistant = qobject_cast<ImportQIFWindow*>(d);
      ASSERT_TRUE(assistant) << d->objectName().toStdString();
      assistant->FilenameField->setText(QDir::toNativeSeparators(path));
      ASSERT_EQ(assistant->DatePopup->currentData().toString(), "mmddyy");
      // The user turns the popup back to their own order.
      assistant->DatePopup->setFocus();
      QTest::keyClick(assistant->DatePopup, Qt::Key_Down);
      ASSERT_EQ(assistant->DatePopup->currentData().toString(), "ddmmyy");
      assistant->PackageRadio->click();
      assistant->OKCancelButtonsContainer1->OKButton()->click();
      said = assistant->StatusText->text();
      // The longer end still shows whole.
      EXPECT_GE(assistant->StatusText->height(),
                assistant->StatusText->heightForWidth(assistant->StatusText->width()));
      grabTo(assistant, "qif-kept-order.png");
      assistant->OKCancelButtonsContainer1->CancelButton()->click();
    });
    ASSERT_TRUE(app()._FileImportQIF_Action());
  }
  EXPECT_EQ(said.toStdString(),
            "6 transactions imported into ABC Bank. 4 of the 10 dates are no Day/Month/Year "
            "date, the first \"6/17/97\" on line 433; their records were not imported.\n"
            "The file's Class and Memorized sections were not imported.\n"
            "6 accounts were added: ABC Bank, Swipe Brokers, SlaveCardt, pocket cash, my assets "
            "and libilities yeah. "
            "75 categories were added.");
  QStringList asked;
  for (const auto& m : prompts->messages()) asked << m.text;
  EXPECT_EQ(asked.join(" | ").toStdString(),
            "4 of the 10 dates in this file cannot be read as Day/Month/Year: \"6/17/97\" on "
            "line 433 is the first. Every date of the file reads as Month/Day/Year. | "
            "4 record(s) of the file could not be read (a date, an amount or an investment "
            "action that is not one) and were skipped; the first at line(s) 433, 440, 496, 502.");
  EXPECT_EQ(Preferences::QIFDate, 1);
  const qint64 bank =
      db.SelectValue("SELECT ID FROM Accounts WHERE Name = 'ABC Bank'").toLongLong();
  EXPECT_EQ(db.SelectValue("SELECT group_concat(d, ' ') FROM (SELECT DATE(TransactionDate) d "
                           "FROM Transactions WHERE AccountID = ? ORDER BY d)",
                           {bank})
                .toString()
                .toStdString(),
            "1997-01-08 1997-01-08 1997-11-11 1997-11-11 1997-12-09 1997-12-11");
  EXPECT_EQ(db.GetAccountBalance(bank, false).toDouble(), -634.0);
}

// Another program's investment register through File > Import into a brokerage account: the
// portfolio holds each record's shares at the four decimals of the money type, so Microsoft's
// 25 quantities of six decimals (net 159.074482) come to 159.0747 by hand, worth 159.0747 times
// the last price 196.0417; the sidebar shows the holdings to the cent.
TEST_F(QifImportWindowTest, anInvestmentRegisterFillsThePortfolioWithEveryRecordsShares) {
  const QString file = makeDataFile(QStringLiteral("Home.cwd"));
  {
    Data::CWDatabase db;
    db.setDatabaseFile(file);
    ASSERT_TRUE(db.Connect());
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES "
                                     "('Brokerage', 6, (SELECT ID FROM Currencies WHERE "
                                     "BaseCurrency = '1'))"),
                      Data::CommitFlag::Yes);
    db.Close();
  }
  app().LastFile = file;
  MainWindow* w = startWindow();
  ASSERT_TRUE(app().MainDatabase);
  Entities::InstallInvestmentWindows();
  const QString path =
      QStringLiteral(CW_IMPORT_TESTDATA) + QStringLiteral("/gnucash/Money95stocks_fr.qif");
  {
    UI::ScopedModalHandler handler([&](QWidget* d) {
      if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(d)) {
        chooser->AccountPopup->setCurrentIndex(chooser->AccountPopup->findText("Brokerage"));
        chooser->OKButton->click();
        return;
      }
      auto* assistant = qobject_cast<ImportQIFWindow*>(d);
      ASSERT_TRUE(assistant);
      assistant->FilenameField->setText(QDir::toNativeSeparators(path));
      assistant->PackageRadio->click();
      assistant->DatePopup->setCurrentIndex(0);  // month/day/year
      assistant->OKCancelButtonsContainer1->OKButton()->click();
      // Its transfers name the savings account the data file lacks.
      EXPECT_EQ(assistant->StatusText->text(),
                "28 transactions imported into Brokerage\n1 account was added: Livret bleu.");
      assistant->OKCancelButtonsContainer1->CancelButton()->click();
    });
    ASSERT_TRUE(app()._FileImportQIF_Action());
  }
  EXPECT_TRUE(prompts->messages().isEmpty());

  QStringList holdings;
  UI::ScopedModalHandler handler([&](QWidget* d) {
    auto* portfolio = qobject_cast<InvestmentManagerWindow*>(d);
    ASSERT_TRUE(portfolio);
    QCoreApplication::processEvents();
    grabTo(portfolio, "qif-portfolio.png");
    CustomListBox& list = *portfolio->InvestmentList;
    for (int r = 0; r < list.RowCount(); ++r) {
      QStringList cells;
      for (int c = 1; c <= 4; ++c) cells << list.Cell(r, c);
      holdings << cells.join(u'|');
    }
    d->close();
  });
  UI::OpenPortfolio();
  EXPECT_EQ(holdings, (QStringList{"Microsoft|196.0417|159.0747|31185.2746",
                                   "Usinor/Sacilor|218.0000|260.0000|56680.0000",
                                   "|||87865.2746"}))
      << holdings.join(u'/').toStdString();
  CustomListBox& sidebar = *w->ShortcutsList;
  QString brokerage = QStringLiteral("no Brokerage row");
  for (int r = 0; r < sidebar.RowCount(); ++r)
    if (sidebar.Cell(r, 0).trimmed() == QLatin1String("Brokerage")) brokerage = sidebar.Cell(r, 1);
  EXPECT_TRUE(brokerage.contains(QLatin1String("87,865.27"))) << brokerage.toStdString();
}

// The sidebar marks every account an import moved, split lines' included, as the import's end
// decides: a split into Savings marks it at once, and a plain transfer into it afterwards keeps
// the mark, in both workspaces, with no refill of the sidebar between.
TEST_F(QifImportWindowTest, theSidebarMarksEveryAccountTheImportMovedAtOnce) {
  app().ImportedTransactionIDs.clear();
  const auto forget = qScopeGuard([] { app().ImportedTransactionIDs.clear(); });
  const QString file = makeDataFile(QStringLiteral("Home.cwd"));
  {
    Data::CWDatabase db;
    db.setDatabaseFile(file);
    ASSERT_TRUE(db.Connect());
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Savings', 1)"),
                      Data::CommitFlag::Yes);
    db.Close();
  }
  app().LastFile = file;
  MainWindow* first = startWindow();
  ASSERT_TRUE(app().MainDatabase);
  MainWindow* second = addWorkspace();
  const auto marked = [](MainWindow& w, const char* name) {
    CustomListBox& list = *w.ShortcutsList;
    for (int r = 0; r < list.RowCount(); ++r)
      if (list.Cell(r, 0).trimmed() == QLatin1String(name))
        return list.CellTag(r, 0).toString() == QLatin1String("imported");
    ADD_FAILURE() << "no sidebar row " << name;
    return false;
  };
  const auto import = [&](const char* text, const char* said) {
    const QString path = qif(QString::fromUtf8(text));
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(w)) {
        chooser->AccountPopup->setCurrentIndex(chooser->AccountPopup->findText("Checking"));
        chooser->OKButton->click();
        return;
      }
      auto* assistant = qobject_cast<ImportQIFWindow*>(w);
      ASSERT_TRUE(assistant);
      assistant->FilenameField->setText(QDir::toNativeSeparators(path));
      assistant->BankRadio->click();
      assistant->OKCancelButtonsContainer1->OKButton()->click();
      EXPECT_EQ(assistant->StatusText->text(), QString::fromUtf8(said));
      assistant->OKCancelButtonsContainer1->CancelButton()->click();
    });
    ASSERT_TRUE(app()._FileImportQIF_Action());
  };
  import("!Type:Bank\nD3/1/2025\nT-50.00\nPSplit\nS[Savings]\n$-30.00\nSFood\n$-20.00\n^\n",
         "1 transaction imported into Checking\n1 category was added.");
  for (MainWindow* w : {first, second}) {
    EXPECT_TRUE(marked(*w, "Checking"));
    EXPECT_TRUE(marked(*w, "Savings")) << "a split line into it";
  }
  import("!Type:Bank\nD3/2/2025\nT-10.00\nPMove\nL[Savings]\n^\n",
         "1 transaction imported into Checking");
  for (MainWindow* w : {first, second}) {
    EXPECT_TRUE(marked(*w, "Checking"));
    EXPECT_TRUE(marked(*w, "Savings"));
  }
  EXPECT_EQ(app().ImportedTransactionIDs.size(), 2);
}

// A first day that is no date, typed as a person types it and left with Tab, imports nothing:
// OK says the text is no date and keeps the focus on it, where the import ran from the day
// shown before; typed over, only the records from the day typed come in.
TEST_F(QifImportWindowTest, aFirstDayThatIsNoDateIsRefusedAndTheDayTypedOverIsImportedFrom) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  ASSERT_TRUE(app().MainDatabase);
  const QString path = qif(
      "!Type:Bank\nD3/1/2025\nT-12.50\nPCorner Shop\n^\n"
      "D3/2/25\nT-7.50\nPCorner Shop\n^\n"
      "D2/1/2025\nT-100\nPToo early\n^\n");
  QStringList said;
  bool stayed = false, focusOnDate = false;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(w)) {
      chooser->AccountPopup->setCurrentIndex(chooser->AccountPopup->findText("Checking"));
      chooser->DateCheck->click();
      chooser->CustomDateControl1->setFocus(Qt::TabFocusReason);
      chooser->CustomDateControl1->selectAll();
      QTest::keyClicks(chooser->CustomDateControl1, QStringLiteral("02/30/2025"));
      QTest::keyClick(chooser->CustomDateControl1, Qt::Key_Tab);
      chooser->OKButton->click();
      for (const auto& m : prompts->messages()) said << m.text;
      stayed = chooser->isVisible();
      focusOnDate = chooser->focusWidget() == chooser->CustomDateControl1;
      QTest::keyClicks(chooser->CustomDateControl1, QStringLiteral("3/2/2025"));
      QTest::keyClick(chooser->CustomDateControl1, Qt::Key_Tab);
      chooser->OKButton->click();
      return;
    }
    auto* assistant = qobject_cast<ImportQIFWindow*>(w);
    ASSERT_TRUE(assistant);
    assistant->FilenameField->setText(QDir::toNativeSeparators(path));
    assistant->BankRadio->click();
    assistant->OKCancelButtonsContainer1->OKButton()->click();
    assistant->OKCancelButtonsContainer1->CancelButton()->click();
  });
  ASSERT_TRUE(app()._FileImportQIF_Action());
  EXPECT_EQ(said, QStringList{Strings::kTheDateDoesNotExist().arg(QStringLiteral("02/30/2025"),
                                                                  QStringLiteral("3/20/2025"))});
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(focusOnDate);
  // The record of 2 March alone.
  EXPECT_EQ(app().MainDatabase->SelectValue("SELECT count(*) FROM Transactions").toInt(), 1);
}

// A security the file refuses to take: one message, the one that says what to do (no report
// of the data layer before it), and nothing of the file stays (the account its list made
// included).
TEST_F(QifImportWindowTest, aSecurityThatCannotBeAddedSaysSoAndKeepsNothing) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  ASSERT_TRUE(app().MainDatabase);
  Data::CWDatabase& db = *app().MainDatabase;
  db.SQLExecuteSafe(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Investments BEGIN "
                                   "SELECT RAISE(ABORT, 'refused by the test'); END"),
                    Data::CommitFlag::Yes);
  const qint64 accountsBefore = db.SelectValue("SELECT count(*) FROM Accounts").toLongLong();
  const QString path = qif(
      "!Account\nNBroker\nTInvst\n^\n!Type:Invst\nD3/1/2025\nNXIn\nT500\n^\n"
      "D3/2/2025\nNBuy\nYAcme Fund\nI10\nQ2\nT-20\n^\n");
  QStringList others;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* assistant = qobject_cast<ImportQIFWindow*>(w);
    if (!assistant) {
      others << w->objectName();
      w->close();
      return;
    }
    assistant->FilenameField->setText(QDir::toNativeSeparators(path));
    assistant->PackageRadio->click();  // another program's file, with its own account list
    assistant->OKCancelButtonsContainer1->OKButton()->click();
    EXPECT_EQ(assistant->StatusText->text(), "Import stopped: nothing was imported");
    assistant->OKCancelButtonsContainer1->CancelButton()->click();
  });
  ASSERT_TRUE(app()._FileImportQIF_Action());

  QStringList messages;
  for (const auto& m : prompts->messages()) messages << m.text;
  EXPECT_EQ(others.join(" | ").toStdString(), "");
  QStringList errors;
  for (const auto& e : prompts->errors()) errors << e.text;
  EXPECT_EQ(errors.join(" | ").toStdString(), "");
  EXPECT_EQ(messages.join(" | ").toStdString(),
            "The investment 'Acme Fund' could not be added (error: refused by the test)\n\nYou "
            "must manually add this investment in the Portfolio Manager before you can import "
            "transactions for it.");
  EXPECT_EQ(db.SelectValue("SELECT count(*) FROM Transactions").toInt(), 0);
  EXPECT_EQ(db.SelectValue("SELECT count(*) FROM Investments").toInt(), 0);
  EXPECT_EQ(db.SelectValue("SELECT count(*) FROM Accounts").toLongLong(), accountsBefore);
  EXPECT_FALSE(db.InTransaction());
}

// A file whose writer ends it without the last record's "^", with or without a line end after
// its last line: the record is stored and the page counts it; a last record of which a field
// cannot be read is named as cut off, by its line, in the one message.
TEST_F(QifImportWindowTest, theLastRecordWithoutItsCaretIsStoredUnlessAFieldCannotBeRead) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  const struct {
    const char* text;
    int rows;
    const char* end;
    const char* message;
  } cases[] = {
      {"!Type:Bank\nD3/1/2025\nT-12.50\nPCorner Shop\n^\nD3/2/2025\nT-7.50\nPBakery\n", 2,
       "2 transactions imported into Checking", nullptr},
      {"!Type:Bank\nD01/15/2025\nT-42.00\nPCorner Shop", 1, "1 transaction imported into Checking",
       nullptr},
      {"!Type:Bank\nD3/1/2025\nT-12.50\nPCorner Shop\n^\nD3/2/2025\nT-7.5", 2,
       "2 transactions imported into Checking", nullptr},
      {"!Type:Bank\nD3/1/2025\nT-12.50\nPCorner Shop\n^\nD3/2/2025\nT-7.50-", 1,
       "1 transaction imported into Checking",
       "The file ends inside the record that starts at line 6: it is cut off, so it was not "
       "imported."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    app().MainDatabase->SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions"),
                                       Data::CommitFlag::Yes);
    prompts->asked.clear();
    const QString path = qif(QString::fromLatin1(c.text));
    QString end;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(w)) {
        chooser->AccountPopup->setCurrentIndex(chooser->AccountPopup->findText("Checking"));
        chooser->OKButton->click();
        return;
      }
      auto* assistant = qobject_cast<ImportQIFWindow*>(w);
      ASSERT_TRUE(assistant);
      assistant->FilenameField->setText(QDir::toNativeSeparators(path));
      assistant->PackageRadio->click();
      assistant->OKCancelButtonsContainer1->OKButton()->click();
      end = assistant->StatusText->text();
      assistant->OKCancelButtonsContainer1->CancelButton()->click();
    });
    ASSERT_TRUE(app()._FileImportQIF_Action());
    EXPECT_EQ(app().MainDatabase->SelectValue("SELECT count(*) FROM Transactions").toInt(), c.rows);
    EXPECT_EQ(end.toStdString(), c.end);
    QStringList texts;
    for (const auto& m : prompts->messages()) texts << m.text;
    EXPECT_EQ(texts, c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{});
  }
}

// Through the window in two locales: "T-120,000" in a file that shows no decimal mark goes into
// a yen account as 120000 with nothing said, into a dinar account (three decimals) as 120.000
// with the end saying which mark was taken, in the user's own marks; and the last record's date
// that names no day is said to be no date, not a cut, at the end and in the skipped message.
TEST_F(QifImportWindowTest, amountsReadByTheAccountsCurrencyAndAnImpossibleLastDateIsNoDate) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  Data::CWDatabase& db = *app().MainDatabase;
  for (const char* code : {"JPY", "BHD"})
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES (?, 0, "
                                     "(SELECT ID FROM Currencies WHERE Code = ?))"),
                      {QString::fromLatin1(code) + QStringLiteral(" wallet"), QString::fromLatin1(code)},
                      Data::CommitFlag::Yes);
  const QString noMark = "!Type:Bank\nD3/1/2025\nT-120,000\nPRamen\n^\n";
  const struct {
    QLocale locale;
    const char* text;
    const char* account;
    double withdrawal;
    const char* end;
    const char* message;
  } cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), "", "JPY wallet", 120000,
       "1 transaction imported into JPY wallet", nullptr},
      {QLocale(QLocale::German, QLocale::Germany), "", "JPY wallet", 120000,
       "1 transaction imported into JPY wallet", nullptr},
      {QLocale(QLocale::English, QLocale::UnitedStates), "", "BHD wallet", 120,
       "1 transaction imported into BHD wallet. 1 amount of the file does not show its decimal "
       "mark, nor does the account's currency: \",\" was taken as it, so \"-120,000\" (line 3) "
       "reads as -120.000, not -120,000.",
       nullptr},
      {QLocale(QLocale::German, QLocale::Germany), "", "BHD wallet", 120,
       "1 transaction imported into BHD wallet. 1 amount of the file does not show its decimal "
       "mark, nor does the account's currency: \",\" was taken as it, so \"-120,000\" (line 3) "
       "reads as -120,000, not -120.000.",
       nullptr},
      {QLocale(QLocale::English, QLocale::UnitedStates), "D13/45/2025\nT-7.50\nPBakery\n",
       "JPY wallet", 120000,
       "1 transaction imported into JPY wallet. 1 of the 2 dates is no Month/Day/Year date: "
       "\"13/45/2025\" on line 6; its record was not imported.",
       "1 record(s) of the file could not be read (a date, an amount or an investment action "
       "that is not one) and were skipped; the first at line(s) 6."},
      {QLocale(QLocale::German, QLocale::Germany), "D13/45/2025\nT-7.50\nPBakery\n", "JPY wallet",
       120000,
       "1 transaction imported into JPY wallet. 1 of the 2 dates is no Month/Day/Year date: "
       "\"13/45/2025\" on line 6; its record was not imported.",
       "1 record(s) of the file could not be read (a date, an amount or an investment action "
       "that is not one) and were skipped; the first at line(s) 6."},
  };
  for (const auto& c : cases) {
    QLocale::setDefault(c.locale);
    SCOPED_TRACE(c.locale.name().toStdString() + " " + c.account + " " + c.text);
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions"), Data::CommitFlag::Yes);
    prompts->asked.clear();
    const QString path = qif(noMark + QString::fromLatin1(c.text));
    QString end;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(w)) {
        chooser->AccountPopup->setCurrentIndex(
            chooser->AccountPopup->findText(QString::fromLatin1(c.account)));
        chooser->OKButton->click();
        return;
      }
      auto* assistant = qobject_cast<ImportQIFWindow*>(w);
      ASSERT_TRUE(assistant);
      assistant->FilenameField->setText(QDir::toNativeSeparators(path));
      assistant->PackageRadio->click();
      assistant->OKCancelButtonsContainer1->OKButton()->click();
      end = assistant->StatusText->text();
      assistant->OKCancelButtonsContainer1->CancelButton()->click();
    });
    ASSERT_TRUE(app()._FileImportQIF_Action());
    EXPECT_EQ(db.SelectValue("SELECT count(*) FROM Transactions").toInt(), 1);
    EXPECT_EQ(db.SelectValue("SELECT Withdrawal FROM Transactions t JOIN Accounts a ON a.ID = "
                             "t.AccountID WHERE a.Name = ?",
                             {QString::fromLatin1(c.account)})
                  .toDouble(),
              c.withdrawal);
    EXPECT_EQ(end.toStdString(), c.end);
    QStringList texts;
    for (const auto& m : prompts->messages()) texts << m.text;
    EXPECT_EQ(texts, c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{});
  }
}

// Next first asks for the file and for its origin; a cancelled chooser stores nothing, shows
// no message, and the assistant's page ends saying it was cancelled, never "Finished".
TEST_F(QifImportWindowTest, nextChecksTheFieldsAndACancelledChooserStoresNothing) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  const QString path = qif("!Type:Cat\nNNew\n^\n!Type:Bank\nD15.03.2025\nT-1,50\n^\n");
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(w)) {
      chooser->CancelButton->click();
      return;
    }
    auto* assistant = qobject_cast<ImportQIFWindow*>(w);
    ASSERT_TRUE(assistant);
    QPushButton* next = assistant->OKCancelButtonsContainer1->OKButton();
    next->click();
    assistant->FilenameField->setText(path);
    next->click();
    assistant->PackageRadio->click();
    assistant->DatePopup->setCurrentIndex(1);
    next->click();
    EXPECT_EQ(assistant->ButtonResult, 0);
    EXPECT_EQ(assistant->StatusText->text(), "Import cancelled: nothing was imported");
    assistant->OKCancelButtonsContainer1->CancelButton()->click();
  });
  ASSERT_TRUE(app()._FileImportQIF_Action());
  QStringList texts;
  for (const auto& m : prompts->messages()) texts << m.text;
  EXPECT_EQ(texts, (QStringList{Strings::kSelectFile(), Strings::kPleaseSpecifyWhetherThisFileIs()}));
  EXPECT_EQ(app().MainDatabase->SelectValue("SELECT count(*) FROM Transactions").toInt(), 0);
  EXPECT_EQ(app().MainDatabase->SelectValue("SELECT count(*) FROM Accounts WHERE Name = 'New'").toInt(), 0);
  EXPECT_EQ(Preferences::QIFDate, 1);
}

// Before a file is named the assistant proposes the order the user writes dates in; a named
// file whose dates read only month first decides over it, and the order chosen at Next is the
// one the next import opens with.
TEST_F(QifImportWindowTest, theUsersOwnDateOrderIsProposedUntilAFileOrAChoiceDecides) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  const QString path = qif("!Type:Bank\nD12/31/2025\nT-5\n^\nD1/2/2026\nT-7\n^\n");
  QStringList proposed;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(w)) {
      chooser->CancelButton->click();
      return;
    }
    auto* assistant = qobject_cast<ImportQIFWindow*>(w);
    ASSERT_TRUE(assistant) << w->objectName().toStdString();
    proposed << assistant->DatePopup->currentData().toString();
    if (proposed.size() > 1) {
      assistant->OKCancelButtonsContainer1->CancelButton()->click();
      return;
    }
    assistant->FilenameField->setText(QDir::toNativeSeparators(path));
    proposed << assistant->DatePopup->currentData().toString();
    assistant->PackageRadio->click();
    assistant->OKCancelButtonsContainer1->OKButton()->click();
    assistant->OKCancelButtonsContainer1->CancelButton()->click();
  });
  ASSERT_EQ(Preferences::QIFDate, -1) << "no order chosen yet";
  ASSERT_TRUE(app()._FileImportQIF_Action());
  EXPECT_EQ(Preferences::QIFDate, 0);
  ASSERT_TRUE(app()._FileImportQIF_Action());
  EXPECT_EQ(proposed, (QStringList{"ddmmyy", "mmddyy", "mmddyy"}));
  QStringList said;
  for (const auto& m : prompts->messages()) said << m.text;
  for (const auto& e : prompts->errors()) said << e.text;
  EXPECT_EQ(said.join(" | ").toStdString(), "");
}

// A pipe, a link or a folder typed as the file is refused in the plain words File > Open uses
// (no code, no report) and the assistant ends saying nothing was imported.
TEST_F(QifImportWindowTest, aChosenFileThatIsNoRegularFileIsRefusedPlainly) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  const QString real = qif("!Type:Bank\nD3/1/2025\nT-1\nPFirst\n^\n");
  for (const auto kind :
       {TestPlant::Kind::NamedPipe, TestPlant::Kind::SymbolicLink, TestPlant::Kind::Folder}) {
    SCOPED_TRACE(TestPlant::nameOf(kind));
    const QString name = QStringLiteral("chosen%1.qif").arg(int(kind));
    ASSERT_TRUE(TestPlant::plant(kind, tempPath(name), real));
    prompts->asked.clear();
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* assistant = qobject_cast<ImportQIFWindow*>(w);
      ASSERT_TRUE(assistant) << w->metaObject()->className();
      assistant->FilenameField->setText(QDir::toNativeSeparators(tempPath(name)));
      assistant->PackageRadio->click();
      assistant->OKCancelButtonsContainer1->OKButton()->click();
      EXPECT_EQ(assistant->StatusText->text(), "Import stopped: nothing was imported");
      assistant->OKCancelButtonsContainer1->CancelButton()->click();
    });
    ASSERT_TRUE(app()._FileImportQIF_Action());
    EXPECT_TRUE(prompts->errors().isEmpty());
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_TRUE(prompts->messages()[0].text.startsWith(
        QStringLiteral("\u201C%1\u201D cannot be opened.\n\n").arg(name)))
        << prompts->messages()[0].text.toStdString();
  }
  EXPECT_EQ(app().MainDatabase->SelectValue("SELECT count(*) FROM Transactions").toInt(), 0);
}

// A row the data file refuses stops the import: the data layer's one report, nothing of the
// file kept (its category and payees included), and the assistant ends "Finished".
TEST_F(QifImportWindowTest, aRefusedRowIsReportedOnceAndNothingStays) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  app().MainDatabase->SQLExecuteSafe(
      "CREATE TRIGGER boom BEFORE INSERT ON Transactions WHEN NEW.Memo = 'boom' "
      "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END",
      Data::CommitFlag::No);
  const qint64 before = app().MainDatabase->SelectValue("SELECT count(*) FROM Accounts").toInt();
  const QString path = qif("!Type:Cat\nNBrand New\n^\n!Type:Bank\nD3/1/2025\nT-1\nPFirst\n^\n"
                           "D3/2/2025\nT-2\nPSecond\nMboom\n^\n");
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(w)) {
      chooser->AccountPopup->setCurrentIndex(chooser->AccountPopup->findText("Checking"));
      chooser->OKButton->click();
      return;
    }
    auto* assistant = qobject_cast<ImportQIFWindow*>(w);
    ASSERT_TRUE(assistant);
    assistant->FilenameField->setText(QDir::toNativeSeparators(path));
    assistant->PackageRadio->click();
    assistant->OKCancelButtonsContainer1->OKButton()->click();
    EXPECT_EQ(assistant->StatusText->text(), "Import stopped: nothing was imported");
    assistant->OKCancelButtonsContainer1->CancelButton()->click();
  });
  ASSERT_TRUE(app()._FileImportQIF_Action());
  const auto errors = prompts->errors();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].text.contains("refused by the test")) << errors[0].text.toStdString();
  EXPECT_TRUE(prompts->messages().isEmpty());
  EXPECT_EQ(app().MainDatabase->SelectValue("SELECT count(*) FROM Transactions").toInt(), 0);
  EXPECT_EQ(app().MainDatabase->SelectValue("SELECT count(*) FROM Payees").toInt(), 0);
  EXPECT_EQ(app().MainDatabase->SelectValue("SELECT count(*) FROM Accounts").toInt(), before);
  EXPECT_FALSE(app().MainDatabase->InTransaction());
}


// In a language whose short date has a month name ("5 Feb 2025"), a file that the export wrote
// is read back whole through the assistant into a fresh file: no record skipped, the trade
// with its action, the transfer to a sub-account into that sub-account under its parent.
TEST_F(QifImportWindowTest, theExportOfAnotherFileReadsBackInALanguageWithMonthNames) {
  QLocale::setDefault(QLocale::c());
  const QString source = tempPath(QStringLiteral("Source.cwd"));
  {
    auto db = Data::CWDatabase::CreateNewDatabase(source);
    ASSERT_TRUE(db);
    const qint64 base =
        db->SelectValue("SELECT ID FROM Currencies WHERE BaseCurrency = '1'").toLongLong();
    auto account = [&](const char* name, int type, double initial, QVariant parent = {}) {
      db->SQLExecuteSafe(
          "INSERT INTO Accounts (Name, Type, InitialBalance, CurrencyID, "
          "ParentCategoryID) VALUES (?, ?, ?, ?, ?)",
          {QString::fromLatin1(name), type, initial, base, parent}, Data::CommitFlag::Yes);
      return db->LastRowID();
    };
    const qint64 checking = account("Household checking", 0, 1000);
    const qint64 reserve = account("Reserve", 0, 0);
    const qint64 rainy = account("Rainy day", 0, 0, reserve);
    const qint64 broker = account("Broker", 6, 100);
    db->SQLExecuteSafe("INSERT INTO Investments (Name, Symbol) VALUES ('Acme Fund', 'ACME')", {},
                       Data::CommitFlag::Yes);
    const qint64 acme = db->LastRowID();
    db->SQLExecuteSafe(
        "INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal, "
        "CategoryID) VALUES (?, '2025-02-05', 250, ?)",
        {checking, rainy}, Data::CommitFlag::Yes);
    db->SQLExecuteSafe(
        "INSERT INTO Transactions (AccountID, TransactionDate, Deposit, "
        "InvestmentTransaction, InvestmentAction, InvestmentID, "
        "InvestmentQuantity, InvestmentPrice, InvestmentFee) VALUES (?, "
        "'2025-02-17', 235, 1, 1, ?, 4, 60, 5)",
        {broker, acme}, Data::CommitFlag::Yes);
    ASSERT_TRUE(ImportExport::QIFExport::Export(*db, tempPath("source.qif")).ok);
    db->Close();
  }
  QFile written(tempPath("source.qif"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  ASSERT_TRUE(written.readAll().contains("\nD5 Feb 2025\n"));

  app().LastFile = makeDataFile(QStringLiteral("Fresh.cwd"));
  startWindow();
  ASSERT_TRUE(app().MainDatabase);
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* assistant = qobject_cast<ImportQIFWindow*>(w);
    ASSERT_TRUE(assistant) << w->objectName().toStdString();
    assistant->FilenameField->setText(QDir::toNativeSeparators(tempPath("source.qif")));
    assistant->PackageRadio->click();
    assistant->DatePopup->setCurrentIndex(0);
    assistant->OKCancelButtonsContainer1->OKButton()->click();
    // Four opening balances, the transfer (stored once) and the trade, into the four accounts
    // the file lists by name, all new to the fresh file (the sub-account under its parent).
    EXPECT_EQ(assistant->StatusText->text().toStdString(),
              "6 transactions imported into 4 accounts\n4 accounts were added: Broker, "
              "Household checking, Reserve and Reserve:Rainy day.");
    assistant->OKCancelButtonsContainer1->CancelButton()->click();
  });
  ASSERT_TRUE(app()._FileImportQIF_Action());
  QStringList said;
  for (const auto& m : prompts->messages()) said << m.text;
  for (const auto& e : prompts->errors()) said << e.text;
  EXPECT_EQ(said.join(" | ").toStdString(), "");
  Data::CWDatabase& db = *app().MainDatabase;
  auto idOf = [&](const char* name) {
    return db.SelectValue("SELECT ID FROM Accounts WHERE Name = ? AND Type <> 10",
                          {QString::fromLatin1(name)})
        .toLongLong();
  };
  ASSERT_GT(idOf("Rainy day"), 0);
  EXPECT_EQ(db.SelectValue("SELECT ParentCategoryID FROM Accounts WHERE ID = ?", {idOf("Rainy day")})
                .toLongLong(),
            idOf("Reserve"));
  EXPECT_EQ(db.SelectValue("SELECT count(*) FROM Accounts WHERE Name LIKE '%:%'").toInt(), 0);
  const QDate end(2030, 1, 1);
  // By hand: 1000 - 250; 0 + 250; 100 + 235.
  EXPECT_EQ(db.GetAccountBalance(idOf("Household checking"), false, end).toDouble(), 750.0);
  EXPECT_EQ(db.GetAccountBalance(idOf("Rainy day"), false, end).toDouble(), 250.0);
  EXPECT_EQ(db.GetAccountBalance(idOf("Broker"), false, end).toDouble(), 335.0);
  EXPECT_EQ(db.SelectValue("SELECT InvestmentAction || ' ' || TransactionDate FROM Transactions "
                           "WHERE AccountID = ? AND InvestmentQuantity = 4",
                           {idOf("Broker")})
                .toString(),
            "1 2025-02-17");
}

// A new user in a language that writes the day first reads an export back into the account
// they made with its opening balance: naming the file proposes Day/Month/Year; turned back to
// Month/Day/Year, Next says which date cannot be read so and offers the order that reads them
// all. The arrow keys choose the file's origin. The balance is the opening one and the rows,
// the opening balance counted once.
TEST_F(QifImportWindowTest, anExportInTheUsersOwnDateOrderReadsBackOnceWithItsDays) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  Platform::Clock::setNow(QDateTime(QDate(2026, 12, 30), QTime(8, 0)));
  const QString exported = tempPath(QStringLiteral("current.qif"));
  {
    auto db = Data::CWDatabase::CreateNewDatabase(tempPath(QStringLiteral("Old.cwd")));
    ASSERT_TRUE(db);
    const qint64 base =
        db->SelectValue("SELECT ID FROM Currencies WHERE BaseCurrency = '1'").toLongLong();
    db->SQLExecuteSafe(
        "INSERT INTO Accounts (Name, Type, InitialBalance, CurrencyID) VALUES "
        "('Current account', 0, 2774.95, ?)",
        {base}, Data::CommitFlag::Yes);
    const qint64 current = db->LastRowID();
    const std::pair<const char*, double> rows[] = {
        {"2026-01-22", -120.40}, {"2026-06-15", -15.19}, {"2026-12-03", 500.0}};
    for (const auto& [date, amount] : rows)
      db->SQLExecuteSafe(amount < 0 ? "INSERT INTO Transactions (AccountID, TransactionDate, "
                                      "Withdrawal) VALUES (?, ?, ?)"
                                    : "INSERT INTO Transactions (AccountID, TransactionDate, "
                                      "Deposit) VALUES (?, ?, ?)",
                         {current, QString::fromLatin1(date), std::abs(amount)},
                         Data::CommitFlag::Yes);
    ASSERT_TRUE(ImportExport::QIFExport::Export(*db, exported).ok);
    db->Close();
  }
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  ASSERT_TRUE(app().MainDatabase);
  Data::CWDatabase& db = *app().MainDatabase;
  const qint64 base = db.SelectValue("SELECT ID FROM Currencies WHERE BaseCurrency = '1'").toLongLong();
  db.SQLExecuteSafe(
      "INSERT INTO Accounts (Name, Type, InitialBalance, CurrencyID) VALUES "
      "('Current account', 0, 2774.95, ?)",
      {base}, Data::CommitFlag::Yes);
  const qint64 current = db.LastRowID();
  Preferences::QIFDate = 0;
  prompts->answerButton(0);  // use the order that reads every date
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* assistant = qobject_cast<ImportQIFWindow*>(w);
    ASSERT_TRUE(assistant) << w->objectName().toStdString();
    EXPECT_EQ(assistant->DatePopup->currentData().toString(), "mmddyy");
    assistant->FilenameField->setText(QDir::toNativeSeparators(exported));
    EXPECT_EQ(assistant->DatePopup->currentData().toString(), "ddmmyy");
    assistant->DatePopup->setCurrentIndex(0);
    QTest::keyClick(assistant->BankRadio, Qt::Key_Down);
    EXPECT_TRUE(assistant->PackageRadio->isChecked());
    QTest::keyClick(assistant->PackageRadio, Qt::Key_Up);
    EXPECT_TRUE(assistant->BankRadio->isChecked());
    QTest::keyClick(assistant->BankRadio, Qt::Key_Right);
    EXPECT_TRUE(assistant->PackageRadio->isChecked());
    EXPECT_FALSE(assistant->BankRadio->isChecked());
    assistant->OKCancelButtonsContainer1->OKButton()->click();
    // The account keeps its own opening balance: the three rows.
    EXPECT_EQ(assistant->StatusText->text(), "3 transactions imported into Current account");
    assistant->OKCancelButtonsContainer1->CancelButton()->click();
  });
  ASSERT_TRUE(app()._FileImportQIF_Action());

  QStringList said;
  for (const auto& m : prompts->messages()) said << m.text;
  for (const auto& e : prompts->errors()) said << e.text;
  ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
  EXPECT_NE(said[0].indexOf("\"22/01/2026\""), -1) << said[0].toStdString();
  EXPECT_NE(said[0].indexOf("Month/Day/Year"), -1) << said[0].toStdString();
  EXPECT_EQ(prompts->messages()[0].messageRequest.buttons.value(0), "Use Day/Month/Year");
  EXPECT_EQ(Preferences::QIFDate, 1);
  // By hand: 2,774.95 - 120.40 - 15.19 + 500.00.
  EXPECT_EQ(db.GetAccountBalance(current, false, QDate(2030, 1, 1)).toDouble(), 3139.36);
  EXPECT_EQ(db.SelectValue("SELECT group_concat(TransactionDate, ' ') FROM (SELECT "
                           "TransactionDate FROM Transactions WHERE AccountID = ? ORDER BY "
                           "TransactionDate)",
                           {current})
                .toString(),
            "2026-01-22 2026-06-15 2026-12-03");
}

// A German user's own order cannot read the file's dates: naming the file moves the popup to
// the order that can, and the end says which order read them and the first date the user's own
// could not, and names the payee list it passed over. A file of which no order reads every date
// is read in the one that reads most, and the end names the first date that order leaves. A
// file that the order left from the last import reads as well is read in it, and nothing more
// is said.
TEST_F(QifImportWindowTest, theEndSaysWhichOrderReadTheDatesWhenItIsNotTheUsers) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  ASSERT_TRUE(app().MainDatabase);
  Data::CWDatabase& db = *app().MainDatabase;
  const QString swapped =
      qif("!Type:Payee\nNCorner Shop\n^\n!Type:Bank\nD12/19/18\nT-12.50\nPCorner Shop\n^\n"
          "D01/05/18\nT-3\nPBakery\n^\nD01/06/18\nT-4\nPBakery\n^\n");
  const QString mixed = tempPath(QStringLiteral("mixed.qif"));
  {
    QFile f(mixed);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("!Type:Bank\nD12/20/18\nT-1\nPKiosk\n^\nD21/12/18\nT-2\nPKiosk\n^\n");
  }
  const QString either = tempPath(QStringLiteral("either.qif"));
  {
    QFile f(either);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("!Type:Bank\nD03/04/18\nT-7\nPNewsagent\n^\n");
  }
  QString file, proposed, said;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(w)) {
      chooser->AccountPopup->setCurrentIndex(chooser->AccountPopup->findText("Checking"));
      chooser->OKButton->click();
      return;
    }
    auto* assistant = qobject_cast<ImportQIFWindow*>(w);
    ASSERT_TRUE(assistant) << w->objectName().toStdString();
    EXPECT_EQ(assistant->DatePopup->currentData().toString(), "ddmmyy");
    EXPECT_EQ(assistant->DatePopup->currentText().toStdString(), "Day/Month/Year (dd/mm/yy)");
    assistant->FilenameField->setFocus();
    QTest::keyClicks(assistant->FilenameField, QDir::toNativeSeparators(file));
    proposed = assistant->DatePopup->currentData().toString();
    assistant->BankRadio->click();
    assistant->OKCancelButtonsContainer1->OKButton()->click();
    said = assistant->StatusText->text();
    // The whole text shows, above the bar, and the footer under the page.
    QLabel* status = assistant->StatusText;
    const int lines = status->wordWrap() ? status->heightForWidth(status->width()) : 0;
    EXPECT_GE(status->height(), lines);
    EXPECT_LT(status->geometry().bottom(), assistant->ProgressBar1->geometry().top());
    EXPECT_LE(assistant->ProgressBar1->geometry().bottom(), status->parentWidget()->height());
    EXPECT_LE(assistant->MainPanel->geometry().bottom(),
              assistant->OKCancelButtonsContainer1->geometry().top());
    EXPECT_LE(assistant->OKCancelButtonsContainer1->geometry().bottom(), assistant->height());
    grabTo(assistant, file == swapped ? "qif-other-order.png"
                      : file == mixed ? "qif-mixed.png"
                                      : "qif-either.png");
    assistant->OKCancelButtonsContainer1->CancelButton()->click();
  });
  ASSERT_EQ(Preferences::QIFDate, -1) << "no order chosen yet: the user's own stands";
  file = swapped;
  ASSERT_TRUE(app()._FileImportQIF_Action());
  EXPECT_EQ(proposed, "mmddyy");
  EXPECT_EQ(said.toStdString(),
            "3 transactions imported into Checking. The dates were read as Month/Day/Year: 1 of "
            "the 3 is no Day/Month/Year date, \"12/19/18\" on line 5.\nThe file's Payee "
            "section was not imported.");
  EXPECT_EQ(Preferences::QIFDate, 0);

  Preferences::QIFDate = 1;  // Day/Month/Year, chosen at an earlier import
  file = mixed;
  ASSERT_TRUE(app()._FileImportQIF_Action());
  EXPECT_EQ(proposed, "mmddyy");
  EXPECT_EQ(said.toStdString(),
            "1 transaction imported into Checking. 1 of the 2 dates is no Month/Day/Year date: "
            "\"21/12/18\" on line 6; its record was not imported.");
  QStringList skippedSaid;
  for (const auto& m : prompts->messages()) skippedSaid << m.text;
  EXPECT_EQ(skippedSaid.join(" | ").toStdString(),
            "1 record(s) of the file could not be read (a date, an amount or an investment action "
            "that is not one) and were skipped; the first at line(s) 6.");
  prompts->asked.clear();

  Preferences::QIFDate = 1;
  file = either;
  ASSERT_TRUE(app()._FileImportQIF_Action());
  EXPECT_EQ(proposed, "ddmmyy");
  EXPECT_EQ(said, "1 transaction imported into Checking");
  EXPECT_EQ(Preferences::QIFDate, 1);

  QStringList asked;
  for (const auto& m : prompts->messages()) asked << m.text;
  for (const auto& e : prompts->errors()) asked << e.text;
  EXPECT_EQ(asked.join(" | ").toStdString(), "");
  EXPECT_EQ(db.SelectValue("SELECT group_concat(TransactionDate, ' ') FROM (SELECT "
                           "TransactionDate FROM Transactions ORDER BY TransactionDate)")
                .toString(),
            "2018-01-05 2018-01-06 2018-04-03 2018-12-19 2018-12-20");
}

}  // namespace
