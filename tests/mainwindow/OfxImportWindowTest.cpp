// The OFX import as a user runs it: File > Import OFX/QFX/QBO in a running program with two
// workspaces on the file, the path typed, Next from the keyboard, the account chooser for a
// statement whose number matches no account (its notice naming the number, a first date typed
// in), and the new rows and balance in both main windows; a second statement whose row meets
// one entered by hand brings up the duplicates window; a dropped file is imported whatever the field says;
// and a file that is no OFX says so; every import ends saying what it did.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include "PlantedFiles.h"
#include "WaitingPairSupport.h"
#include "Waits.h"
#include "WindowLifeFixture.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "importexport/DuplicateTransactionsWindow.h"
#include "importexport/ImportOFXWindow.h"
#include "importexport/SelectOFXAccountWindow.h"
#include "transactions/TransactionWindows.h"
#include "platform/services/Clock.h"
#include "ui/Openers.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

class OfxImportWindowTest : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    app().ImportedTransactionIDs.clear();
    Platform::Clock::setNow(QDateTime(QDate(2025, 3, 20), QTime(8, 0)));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
  void TearDown() override {
    app().ImportedTransactionIDs.clear();  // the program's list outlives a test
    QLocale::setDefault(QLocale::system());
    Platform::Clock::reset();
    ProgramWindowsTest::TearDown();
  }
  QString ofx(const QString& name, const QString& account, const QString& rows,
              const char* currency = "USD") {
    const QString path = tempPath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral(
                "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nCHARSET:1252\r\n\r\n<OFX>\r\n"
                "<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS></SONRS>"
                "</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0</STATUS>"
                "<STMTRS><CURDEF>%3<BANKACCTFROM><BANKID>1<ACCTID>%1<ACCTTYPE>CHECKING"
                "</BANKACCTFROM><BANKTRANLIST>%2</BANKTRANLIST><LEDGERBAL><BALAMT>1000.00"
                "<DTASOF>20250310</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1>\r\n</OFX>\r\n")
                .arg(account, rows, QLatin1String(currency))
                .toLatin1());
    return path;
  }
  static QString row(const char* date, const char* amount, const char* name, const char* fitid) {
    QString r = QStringLiteral("<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>") + QString::fromLatin1(date) +
                QStringLiteral("<TRNAMT>") + QString::fromLatin1(amount) +
                QStringLiteral("<NAME>") + QString::fromLatin1(name);
    if (*fitid) r += QStringLiteral("<FITID>") + QString::fromLatin1(fitid);
    return r + QStringLiteral("</STMTTRN>\r\n");
  }
  static std::string sidebarChecking(MainWindow& w) {
    CustomListBox& list = *w.ShortcutsList;
    for (int r = 0; r < list.RowCount(); ++r)
      if (list.Cell(r, 0).contains(QLatin1String("Checking"))) return list.Cell(r, 1).toStdString();
    return "no Checking row";
  }
  static void grabTo(QWidget* w, const char* name) {
    if (const QByteArray dir = qgetenv("CW_OFX_PICTURES"); !dir.isEmpty())
      w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
  }
  static void typeInto(QWidget* w, const QString& text) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Backspace);
    if (!text.isEmpty()) QTest::keyClicks(w, text);
  }
  // The end page's text: its first line says what the import did, the lines below what the
  // reader noted of the file.
  static QString endLine(const QString& end) { return end.section(u'\n', 0, 0); }
  static QString endNotes(const QString& end) { return end.section(u'\n', 1); }
  QStringList shownTexts() const {
    QStringList texts;
    for (const auto& m : prompts->asked) texts << m.text;
    return texts;
  }
  qint64 rows() const {
    return app().MainDatabase->SelectValue("SELECT count(*) FROM Transactions").toLongLong();
  }
  // The program on a file whose one account, Checking, is a bank account: the chooser proposes
  // it for a bank's statement.
  MainWindow* startOnHome() {
    app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
    MainWindow* w = startWindow();
    app().MainDatabase->SQLExecuteSafe(
        QStringLiteral("UPDATE Accounts SET Type = 0 WHERE Name = 'Checking'"),
        Data::CommitFlag::Yes);
    w->RefreshWindowContents(true, true);
    return w;
  }
  QString writeFile(const char* name, const QByteArray& bytes) {
    const QString path = tempPath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // The picture of the end page importWithoutChooser takes, when set.
  const char* endPicture = nullptr;
  // The assistant from the menu's opener on a file that needs no chooser: the path typed,
  // Next, then Finished, which the import reaches whatever it met; the text it ended on.
  QString importWithoutChooser(const QString& path) {
    QString end;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* assistant = qobject_cast<ImportOFXWindow*>(w);
      ASSERT_TRUE(assistant);
      typeInto(assistant->FilenameField, path);
      assistant->OKCancelButtonsContainer1->OKButton()->click();
      end = assistant->StatusText->text();
      EXPECT_EQ(assistant->OKCancelButtonsContainer1->CancelButton()->text(), "Finished");
      if (endPicture) grabTo(assistant, endPicture);
      assistant->OKCancelButtonsContainer1->CancelButton()->click();
    });
    UI::OpenImportOfxWindow(QString());
    return end;
  }
};

// Three rows, one of 28 February before the first date typed in the chooser: two stored, the
// opening balance making the account agree with the statement's 1000.00, in both workspaces,
// and the end of the import saying so (the file's currency shows no decimals).
TEST_F(OfxImportWindowTest, theFileMenusImportAsksForTheAccountAndReachesEveryWorkspace) {
  MainWindow* first = startOnHome();
  ASSERT_TRUE(app().MainDatabase);
  MainWindow* second = addWorkspace();
  const QString path = ofx("bank.ofx", "5550001",
                           row("20250228", "-7.00", "Early", "A") +
                               row("20250303", "-19.78", "Grocer", "B") +
                               row("20250305", "250.00", "Refund", "C"));
  QStringList seen;
  bool progressShownAtChooser = false;
  QString end;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    seen << w->objectName();
    if (auto* chooser = qobject_cast<SelectOFXAccountWindow*>(w)) {
      auto* assistant = qobject_cast<ImportOFXWindow*>(UI::windowList().value(1));
      progressShownAtChooser = assistant && assistant->MainPanel->currentIndex() == 1 &&
                               assistant->height() == 200 &&
                               assistant->StatusText->text() == Strings::kPleaseWait();
      activate(chooser);
      EXPECT_EQ(chooser->windowTitle(), Strings::kImportOFXQFX());
      EXPECT_EQ(chooser->NoticeText->text(),
                "Select account to import to: (Account number: 5550001)");
      EXPECT_EQ(chooser->AccountPopup->currentText(), "Checking");
      chooser->DateCheck->setFocus();
      QTest::keyClick(chooser->DateCheck, Qt::Key_Space);
      EXPECT_TRUE(chooser->CustomDateControl1->isEnabled());
      chooser->CustomDateControl1->setFocus();
      QTest::keyClicks(chooser->CustomDateControl1, QStringLiteral("3/1/2025"));
      grabTo(chooser, "ofx-chooser.png");
      chooser->OKButton->setFocus();
      QTest::keyClick(chooser->OKButton, Qt::Key_Space);
      return;
    }
    auto* assistant = qobject_cast<ImportOFXWindow*>(w);
    ASSERT_TRUE(assistant);
    activate(assistant);
    EXPECT_EQ(assistant->OKCancelButtonsContainer1->OKButton()->text(), "Next");
    typeInto(assistant->FilenameField, QDir::toNativeSeparators(path));
    grabTo(assistant, "ofx-file-page.png");
    QTest::keyClick(assistant->FilenameField, Qt::Key_Return);
    end = assistant->StatusText->text();
    EXPECT_EQ(endLine(end), "2 transactions imported into Checking");
    EXPECT_FALSE(assistant->OKCancelButtonsContainer1->OKButton()->isEnabled());
    QPushButton* finished = assistant->OKCancelButtonsContainer1->CancelButton();
    EXPECT_TRUE(finished->isEnabled());
    EXPECT_EQ(finished->text(), "Finished");
    EXPECT_EQ(assistant->ButtonResult, 0);
    grabTo(assistant, "ofx-finished.png");
    QTest::keyClick(finished, Qt::Key_Space);
  });
  ASSERT_TRUE(app()._FileImportOfxQfx_Action());

  EXPECT_EQ(seen, (QStringList{"ImportOFXWindow", "SelectOFXAccountWindow"}));
  EXPECT_TRUE(progressShownAtChooser);
  // The opening balance is said on the end page, in the one text; no message comes first.
  EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(" | ").toStdString();
  EXPECT_TRUE(endNotes(end).startsWith("The opening balance of \"Checking\" was changed from 0 "
                                       "to ")) << end.toStdString();
  EXPECT_TRUE(endNotes(end).endsWith(", so that the account's balance agrees with the "
                                     "statement's closing balance of 1,000."))
      << end.toStdString();
  EXPECT_EQ(rows(), 2);
  EXPECT_FALSE(app().MainDatabase->InTransaction());
  EXPECT_EQ(app().ImportedTransactionIDs.size(), 2);
  EXPECT_EQ(app().MainDatabase->SelectValue("SELECT count(*) FROM Transactions WHERE "
                                            "PlaidTransactionID = 1 AND Status = 1")
                .toInt(),
            2);
  EXPECT_NE(sidebarChecking(*first).find("1,000"), std::string::npos) << sidebarChecking(*first);
  EXPECT_EQ(sidebarChecking(*first), sidebarChecking(*second));

  // A payment the user entered by hand two days before the bank posted it: the next statement's
  // row pairs with it; the rows of the first statement carry FITIDs and are left to that test.
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal, PayeeID) "
                     "SELECT ID, '2025-03-08', 42, 0 FROM Accounts WHERE Name = 'Checking'"),
      Data::CommitFlag::Yes);
  const QString again = ofx("again.ofx", "5550001",
                            row("20250303", "-19.78", "Grocer", "B") +
                                row("20250310", "-42.00", "Utility", "D"));
  seen.clear();
  QList<qint64> offeredIds;
  // The pairs' window and the rows kept are one change: each workspace shows it once.
  const auto refreshes = [](MainWindow* w) { return w->mRefreshes; };
  const int firstBefore = refreshes(first);
  const int secondBefore = refreshes(second);
  UI::ScopedModalHandler second2([&](QWidget* w) {
    seen << w->objectName();
    if (auto* chooser = qobject_cast<SelectOFXAccountWindow*>(w)) {
      chooser->OKButton->click();
      return;
    }
    if (auto* duplicates = qobject_cast<DuplicateTransactionsWindow*>(w)) {
      for (const auto& p : duplicates->mPairs) offeredIds << p.newId;
      grabTo(duplicates, "ofx-duplicates.png");
      duplicates->close();
      return;
    }
    auto* assistant = qobject_cast<ImportOFXWindow*>(w);
    ASSERT_TRUE(assistant);
    typeInto(assistant->FilenameField, again);
    assistant->OKCancelButtonsContainer1->OKButton()->click();
    end = assistant->StatusText->text();
    assistant->OKCancelButtonsContainer1->CancelButton()->click();
  });
  ASSERT_TRUE(app()._FileImportOfxQfx_Action());
  EXPECT_EQ(seen, (QStringList{"ImportOFXWindow", "SelectOFXAccountWindow",
                               "DuplicateTransactionsWindow"}));
  EXPECT_EQ(offeredIds.size(), 1);
  EXPECT_EQ(rows(), 4);
  EXPECT_EQ(refreshes(first), firstBefore + 1);
  EXPECT_EQ(refreshes(second), secondBefore + 1);
  // The account held rows already: its opening balance stays, and nothing more is said.
  EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(" | ").toStdString();
  EXPECT_TRUE(endNotes(end).isEmpty()) << end.toStdString();
}

// A dropped file is imported even after another path was typed; a file that is no OFX gives
// one message and nothing, and the assistant ends saying nothing was imported; Cancel before
// Next leaves the result 1.
// The account chooser from the keyboard: Escape is Cancel (nothing stored), Return is OK.
TEST_F(OfxImportWindowTest, theChooserAnswersEscapeWithCancelAndReturnWithOk) {
  startOnHome();
  ASSERT_TRUE(app().MainDatabase);
  const QString path = ofx("bank.ofx", "5550001", row("20250303", "-19.78", "Grocer", "B"));
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    SCOPED_TRACE(int(key));
    bool chooserClosed = false;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* chooser = qobject_cast<SelectOFXAccountWindow*>(w)) {
        activate(chooser);
        chooser->AccountPopup->setFocus();
        QTest::keyClick(chooser->AccountPopup, key);
        chooserClosed = !chooser->isVisible();
        return;
      }
      auto* assistant = qobject_cast<ImportOFXWindow*>(w);
      ASSERT_TRUE(assistant);
      typeInto(assistant->FilenameField, QDir::toNativeSeparators(path));
      QTest::keyClick(assistant->FilenameField, Qt::Key_Return);
      assistant->OKCancelButtonsContainer1->CancelButton()->click();
    });
    ASSERT_TRUE(app()._FileImportOfxQfx_Action());
    EXPECT_TRUE(chooserClosed);
    EXPECT_EQ(rows(), key == Qt::Key_Return ? 1 : 0);
  }
}

// A new entry typed in the register with the form off, not recorded, then File > Import: the
// import's refill of the register asks first, and Record keeps what was typed beside the
// imported row (the entry was dropped without a word).
TEST_F(OfxImportWindowTest, anEntryBeingTypedIsAskedForBeforeTheImportRefillsItsRegister) {
  MainWindow* w = startOnHome();
  ASSERT_TRUE(app().MainDatabase);
  const TestSupport::ScopedValue noForm(Preferences::UseTransactionForm, false);
  const qint64 checking =
      app().MainDatabase->SelectValue("SELECT ID FROM Accounts WHERE Name = 'Checking'").toLongLong();
  w->SwitchPage(4, checking, -1, false);
  const QString path = ofx("bank.ofx", "5550001", row("20250303", "-19.78", "Grocer", "B"));
  prompts->answerButton(0);  // Record
  bool typed = false;
  UI::ScopedModalHandler entryHandler([&](QWidget* editor) {
    auto* host = qobject_cast<InlineTransactionWindow*>(editor);
    ASSERT_TRUE(host) << editor->metaObject()->className();
    TransactionContainer* e = host->mTransactionContainer;
    ASSERT_WAIT_TRUE(!e->InitialFocusTimer->isActive(), 5000);
    e->PayeeCombo->setFocus();
    QTest::keyClicks(e->PayeeCombo, QStringLiteral("Corner Shop"));
    QTest::keyClick(e->PayeeCombo, Qt::Key_Tab);
    e->DebitField->setFocus();
    QTest::keyClicks(e->DebitField, QStringLiteral("12"));
    QTest::keyClick(e->DebitField, Qt::Key_Tab);
    typed = true;
    UI::ScopedModalHandler importHandler([&](QWidget* win) {
      if (auto* chooser = qobject_cast<SelectOFXAccountWindow*>(win)) {
        chooser->OKButton->click();
        return;
      }
      auto* assistant = qobject_cast<ImportOFXWindow*>(win);
      ASSERT_TRUE(assistant) << win->metaObject()->className();
      typeInto(assistant->FilenameField, QDir::toNativeSeparators(path));
      QTest::keyClick(assistant->FilenameField, Qt::Key_Return);
      assistant->OKCancelButtonsContainer1->CancelButton()->click();
    });
    ASSERT_TRUE(app()._FileImportOfxQfx_Action());
    EXPECT_FALSE(host->isVisible());
  });
  ASSERT_TRUE(app()._FileNewTransaction_Action());
  EXPECT_TRUE(typed);
  EXPECT_EQ(shownTexts(), QStringList{Strings::kTheEntryYouAreTypingIsNotRecorded()});
  EXPECT_EQ(prompts->pendingAnswers(), 0);
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(app().MainDatabase
                ->SelectValue("SELECT Withdrawal FROM Transactions WHERE PayeeID = (SELECT ID FROM "
                              "Payees WHERE Name = 'Corner Shop')")
                .toDouble(),
            12.0);
}

TEST_F(OfxImportWindowTest, aDroppedFileAFileThatIsNoOfxAndCancel) {
  startOnHome();
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET LastFourDigits = '777-1' WHERE Name = 'Checking'"),
      Data::CommitFlag::Yes);
  const QString dropped = ofx("dropped.qfx", "7771", row("20250303", "-5.00", "Kiosk", "K"));
  const QString junk = writeFile("junk.ofx", "this is totally not an ofx file\n");
  int results[3] = {-9, -9, -9};
  int run = 0;
  QString droppedEnd;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* assistant = qobject_cast<ImportOFXWindow*>(w);
    ASSERT_TRUE(assistant);
    if (run == 2) {
      assistant->OKCancelButtonsContainer1->CancelButton()->click();
      results[run] = int(assistant->ButtonResult);
      return;
    }
    if (run == 0) {
      EXPECT_EQ(assistant->FilenameField->text(), QDir::toNativeSeparators(dropped));
      typeInto(assistant->FilenameField, junk);  // the dropped file still wins
    } else {
      typeInto(assistant->FilenameField, junk);
    }
    assistant->OKCancelButtonsContainer1->OKButton()->click();
    if (run == 0) droppedEnd = assistant->StatusText->text();
    EXPECT_EQ(endLine(assistant->StatusText->text()),
              run == 0 ? "1 transaction imported into Checking 777-1"
                       : "Import stopped: nothing was imported");
    EXPECT_TRUE(assistant->OKCancelButtonsContainer1->CancelButton()->isEnabled());
    results[run] = int(assistant->ButtonResult);
    assistant->OKCancelButtonsContainer1->CancelButton()->click();
  });
  UI::OpenImportOfxWindow(dropped);
  EXPECT_EQ(rows(), 1);
  // 1,000.00 at the statement's end after a payment of 5.00.
  EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(" | ").toStdString();
  EXPECT_EQ(endNotes(droppedEnd).toStdString(),
            "The opening balance of \"Checking 777-1\" was changed from 0 to 1,005, so that the "
            "account's balance agrees with the statement's closing balance of 1,000.");
  prompts->asked.clear();
  run = 1;
  UI::OpenImportOfxWindow(QString());
  EXPECT_EQ(rows(), 1);
  ASSERT_EQ(prompts->errors().size(), 1);
  const QString error = prompts->errors()[0].errorRequest.message;
  EXPECT_TRUE(error.startsWith("Error reading import file:\nno <OFX> element")) << error.toStdString();
  run = 2;
  UI::OpenImportOfxWindow(QString());
  EXPECT_EQ(results[0], 0);
  EXPECT_EQ(results[1], 0);
  EXPECT_EQ(results[2], 1);
}

}  // namespace

// A pipe or a folder typed as the file is refused in the plain words File > Open uses (no code,
// no report) and the assistant ends saying nothing was imported.
TEST_F(OfxImportWindowTest, aChosenFileThatIsNoRegularFileIsRefusedPlainly) {
  startOnHome();
  for (const auto kind : {TestPlant::Kind::NamedPipe, TestPlant::Kind::Folder}) {
    SCOPED_TRACE(TestPlant::nameOf(kind));
    const QString path = tempPath(QStringLiteral("chosen%1.ofx").arg(int(kind)));
    ASSERT_TRUE(TestPlant::plant(kind, path));
    prompts->asked.clear();
    EXPECT_EQ(importWithoutChooser(path), "Import stopped: nothing was imported");
    EXPECT_TRUE(prompts->errors().isEmpty()) << shownTexts().join(" | ").toStdString();
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_TRUE(prompts->messages()[0].text.startsWith(
        QStringLiteral("\u201Cchosen%1.ofx\u201D cannot be opened.\n\n").arg(int(kind))))
        << prompts->messages()[0].text.toStdString();
  }
}

// A file whose only reply is a refused sign-on: the bank's code and words in one message, the
// assistant ends saying nothing was imported, and nothing is stored.
TEST_F(OfxImportWindowTest, aRefusedSignOnSaysTheBanksWords) {
  startOnHome();
  const QString path = writeFile(
      "refused.ofx",
      "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nCHARSET:1252\r\n\r\n<OFX>\r\n"
      "<SIGNONMSGSRSV1><SONRS><STATUS><CODE>15500<SEVERITY>ERROR<MESSAGE>Wrong password"
      "</STATUS><DTSERVER>20250310<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1>\r\n</OFX>\r\n");
  const qint64 before = rows();
  EXPECT_EQ(importWithoutChooser(path), "Import stopped: nothing was imported");
  ASSERT_EQ(prompts->errors().size(), 1) << shownTexts().join(" | ").toStdString();
  EXPECT_EQ(prompts->errors()[0].errorRequest.message.toStdString(),
            "Error reading import file:\nOFX server error (15500) Wrong password (0)");
  EXPECT_EQ(rows(), before);
}

// A statement ended twice while its transaction list is never closed: the row is kept, and the
// end of the import says on its end page that the file was damaged and how it was read.
TEST_F(OfxImportWindowTest, aDamagedFileKeepsItsRowsAndSaysHowItWasRead) {
  startOnHome();
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET LastFourDigits = '4242' WHERE Name = 'Checking'"),
      Data::CommitFlag::Yes);
  const QString path = writeFile(
      "damaged.ofx",
      "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nCHARSET:1252\r\n\r\n<OFX>\r\n"
      "<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS></SONRS>"
      "</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0</STATUS>"
      "<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>4242<ACCTTYPE>CHECKING"
      "</BANKACCTFROM><BANKTRANLIST><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20250305"
      "<TRNAMT>-7.25<NAME>Bakery<FITID>B1</STMTTRN>\r\n</STMTRS></STMTRS></STMTTRNRS>"
      "</BANKMSGSRSV1>\r\n</OFX>\r\n");
  const qint64 before = rows();
  const QString end = importWithoutChooser(path);
  EXPECT_EQ(endLine(end), "1 transaction imported into Checking 4242");
  EXPECT_TRUE(prompts->errors().isEmpty());
  EXPECT_EQ(rows(), before + 1);
  EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(" | ").toStdString();
  EXPECT_EQ(endNotes(end).toStdString(),
            "The file is damaged, and its transactions were read as follows: <BANKTRANLIST> has "
            "no end tag and was taken to end with </STMTRS>; the end tag </STMTRS> closes "
            "nothing and was passed over. Compare them with the institution's statement.");
}

// Transactions whose end tags are missing before the next one: every row of the file comes
// in, and the end page says how many transactions the repair ended.
TEST_F(OfxImportWindowTest, aTransactionWithoutItsEndTagLosesNoRowAfterIt) {
  startOnHome();
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET LastFourDigits = '4242' WHERE Name = 'Checking'"),
      Data::CommitFlag::Yes);
  const struct {
    const char* what;
    QList<int> unclosed;  // the rows, of ten, whose end tag is missing
    const char* note;
  } cases[] = {
      {"the first", {0},
       "1 transaction (<STMTTRN>) has no end tag and was taken to end where the next one "
       "begins or its list ends"},
      {"a later one", {3},
       "1 transaction (<STMTTRN>) has no end tag and was taken to end where the next one "
       "begins or its list ends"},
      {"three, the last among them", {1, 5, 9},
       "3 transactions (<STMTTRN>) have no end tag and were each taken to end where the next "
       "one begins or their list ends"},
  };
  int file = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ++file;
    QString rows10;
    for (int i = 0; i < 10; ++i) {
      const QByteArray day = "202503" + QByteArray::number(10 + i);
      const QByteArray fitid = "F" + QByteArray::number(file * 100 + i);
      QString r = row(day.constData(), "-1.00", "Shop", fitid.constData());
      if (c.unclosed.contains(i)) r.remove(QStringLiteral("</STMTTRN>"));
      rows10 += r;
    }
    const qint64 before = rows();
    endPicture = file == 3 ? "ofx-end-unclosed.png" : nullptr;
    const QString end = importWithoutChooser(ofx(QStringLiteral("unclosed%1.ofx").arg(file),
                                                 QStringLiteral("4242"), rows10));
    EXPECT_EQ(endLine(end), "10 transactions imported into Checking 4242");
    EXPECT_EQ(rows(), before + 10);
    // The damage first; the opening balance the statement's closing figure set follows it.
    EXPECT_EQ(endNotes(end).section(QStringLiteral("\n\n"), 0, 0).toStdString(),
              std::string("The file is damaged, and its transactions were read as follows: ") +
                  c.note + ". Compare them with the institution's statement.");
  }
}

// An end tag of the statement among its rows: every row after it comes in, and the end page
// says how the file was read; rows no repair can take back into their list are counted there.
TEST_F(OfxImportWindowTest, aStrayEndTagAmongTheRowsLosesNoRowAfterItOrSaysHowManyWereLeft) {
  startOnHome();
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET LastFourDigits = '4242' WHERE Name = 'Checking'"),
      Data::CommitFlag::Yes);
  const struct {
    const char* what;
    const char* afterFifth;
    int imported;
    const char* read;
  } cases[] = {
      {"the statement's end tag", "</STMTRS>", 10,
       "</STMTRS> stands before more transactions (<STMTTRN>) and was taken to end after them"},
      {"the list's end tag, then a balance",
       "</BANKTRANLIST><LEDGERBAL><BALAMT>1000.00<DTASOF>20250310</LEDGERBAL>", 5,
       "5 transactions (<STMTTRN>) stand outside a list of transactions and were not read; the "
       "end tag </BANKTRANLIST> closes nothing and was passed over"},
  };
  int file = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ++file;
    QString rows10;
    for (int i = 0; i < 10; ++i) {
      const QByteArray day = "202503" + QByteArray::number(10 + i);
      const QByteArray fitid = "S" + QByteArray::number(file * 100 + i);
      rows10 += row(day.constData(), "-1.00", "Shop", fitid.constData());
      if (i == 4) rows10 += QString::fromLatin1(c.afterFifth) + QStringLiteral("\r\n");
    }
    const qint64 before = rows();
    const QString end = importWithoutChooser(
        ofx(QStringLiteral("stray%1.ofx").arg(file), QStringLiteral("4242"), rows10));
    EXPECT_EQ(endLine(end).toStdString(),
              std::to_string(c.imported) + " transactions imported into Checking 4242");
    EXPECT_EQ(rows(), before + c.imported);
    EXPECT_EQ(endNotes(end).section(QStringLiteral("\n\n"), 0, 0).toStdString(),
              std::string("The file is damaged, and its transactions were read as follows: ") +
                  c.read + ". Compare them with the institution's statement.");
  }
}

// A file of two statements into two accounts: the end gives each account its own count.
TEST_F(OfxImportWindowTest, theEndOfTwoStatementsCountsEachAccountsRows) {
  startOnHome();
  Data::CWDatabase& db = *app().MainDatabase;
  db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET LastFourDigits = '5550001' WHERE Name = "
                                   "'Checking'"),
                    Data::CommitFlag::Yes);
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (Name, Type, LastFourDigits) VALUES "
                                   "('Savings', 0, '5550002')"),
                    Data::CommitFlag::Yes);
  const auto statement = [](const char* number, const QString& rows) {
    return QStringLiteral("<STMTTRNRS><TRNUID>1<STATUS><CODE>0</STATUS><STMTRS><CURDEF>USD"
                          "<BANKACCTFROM><BANKID>1<ACCTID>%1<ACCTTYPE>CHECKING</BANKACCTFROM>"
                          "<BANKTRANLIST>%2</BANKTRANLIST></STMTRS></STMTTRNRS>\r\n")
        .arg(QString::fromLatin1(number), rows);
  };
  const QString path = writeFile(
      "two-accounts.ofx",
      (QStringLiteral("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nCHARSET:1252\r\n\r\n"
                      "<OFX>\r\n<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS>"
                      "</SONRS></SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>") +
       statement("5550001", row("20250302", "-12.50", "Shop", "C1") +
                                row("20250305", "-3.50", "Shop", "C2") +
                                row("20250306", "-4.00", "Kiosk", "C3")) +
       statement("5550002", row("20250303", "-7.00", "Bus", "S1") +
                                row("20250306", "-9.00", "Cafe", "S2")) +
       QStringLiteral("</BANKMSGSRSV1>\r\n</OFX>\r\n"))
          .toLatin1());
  endPicture = "ofx-end-two-accounts.png";
  const QString end = importWithoutChooser(path);
  EXPECT_EQ(end.toStdString(),
            "5 transactions imported: 3 into Checking 5550001 and 2 into Savings 5550002");
}

// A savings statement opened while Checking's register is shown: its number names Savings, so
// it goes there without a chooser, every one of its three transaction lists is read, and the
// end of the import names the account the rows went to. Imported again, it adds nothing and
// says so.
TEST_F(OfxImportWindowTest, aStatementGoesToTheAccountItsNumberNamesAndTheEndSaysWhere) {
  MainWindow* w = startOnHome();
  Data::CWDatabase& db = *app().MainDatabase;
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (Name, Type, LastFourDigits) VALUES "
                                   "('Savings 12300', 0, '000012345678')"),
                    Data::CommitFlag::Yes);
  const qint64 savings =
      db.SelectValue("SELECT ID FROM Accounts WHERE Name = 'Savings 12300'").toLongLong();
  w->RefreshWindowContents(true, true);
  // The user shows Checking's register from the sidebar.
  CustomListBox& sidebar = *w->ShortcutsList;
  int checking = -1;
  for (int r = 0; r < sidebar.RowCount(); ++r)
    if (sidebar.Cell(r, 0).startsWith(QLatin1String("Checking"))) checking = r;
  ASSERT_GE(checking, 0);
  activate(w);
  const int y = sidebar.HeaderHeight() +
                (checking - int(sidebar.ScrollPosition())) * sidebar.RowHeight() +
                sidebar.RowHeight() / 2;
  QTest::mouseClick(sidebar.viewport(), Qt::LeftButton, {},
                    sidebar.viewport()->mapFrom(&sidebar, QPoint(40, y)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->CurrentAccountID() > 0; }, 5000));
  ASSERT_NE(w->CurrentAccountID(), savings);

  QString lists;
  const char* rowsOfLists[][3] = {{"20250302", "-10.00", "L1"}, {"20250309", "-20.00", "L2"},
                                  {"20250316", "500.00", "L3"}};
  for (const auto& r : rowsOfLists)
    lists += QStringLiteral("<BANKTRANLIST><DTSTART>%1<DTEND>%1").arg(QLatin1String(r[0])) +
             row(r[0], r[1], "Payee", r[2]) + QStringLiteral("</BANKTRANLIST>\r\n");
  const QString path = writeFile(
      "savings.ofx",
      QStringLiteral(
          "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nCHARSET:1252\r\n\r\n<OFX>\r\n"
          "<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS></SONRS>"
          "</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0</STATUS>"
          "<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>000012345678<ACCTTYPE>SAVINGS"
          "</BANKACCTFROM>%1<LEDGERBAL><BALAMT>1470.00<DTASOF>20250320</LEDGERBAL></STMTRS>"
          "</STMTTRNRS></BANKMSGSRSV1>\r\n</OFX>\r\n")
          .arg(lists)
          .toLatin1());

  const QString end = importWithoutChooser(path);
  EXPECT_EQ(endLine(end), "3 transactions imported into Savings 12300 000012345678");
  EXPECT_EQ(db.SelectValue("SELECT count(*) FROM Transactions WHERE AccountID = ?", {savings})
                .toInt(),
            3);
  EXPECT_EQ(rows(), 3);
  // 1,470.00 at the end less the three rows (470.00): an opening balance of 1,000.
  EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(" | ").toStdString();
  const QString said = endNotes(end);
  EXPECT_TRUE(said.contains("the statement held 3 transaction lists")) << said.toStdString();
  EXPECT_TRUE(said.contains("changed from 0 to 1,000,")) << said.toStdString();

  prompts->asked.clear();
  EXPECT_EQ(endLine(importWithoutChooser(path)),
            "No new transactions: every row was imported before");
  EXPECT_EQ(rows(), 3);
}

// A statement in Canadian dollars for the Checking account, which keeps US dollars: the
// import asks first, as linking an online account does; No ends it cancelled with nothing
// stored, Yes imports it.
TEST_F(OfxImportWindowTest, aStatementInAnotherCurrencyAsksBeforeItGoesIn) {
  startOnHome();
  Data::CWDatabase& db = *app().MainDatabase;
  db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET LastFourDigits = '4242', CurrencyID = "
                                   "(SELECT ID FROM Currencies WHERE Code = 'USD') WHERE Name = "
                                   "'Checking'"),
                    Data::CommitFlag::Yes);
  const QString path = ofx("cad.ofx", "4242", row("20250305", "-7.25", "Bakery", "B1"), "CAD");
  const QString question =
      "“Checking 4242” keeps its money in USD, the statement in CAD: its amounts would be filed "
      "in USD as they stand. Import them all the same?";
  prompts->answerNo();
  EXPECT_EQ(importWithoutChooser(path), "Import cancelled: nothing was imported");
  ASSERT_FALSE(shownTexts().isEmpty());
  EXPECT_EQ(shownTexts()[0], question);
  EXPECT_EQ(prompts->asked[0].messageRequest.defaultButton, 1);  // No
  EXPECT_EQ(rows(), 0);

  prompts->asked.clear();
  prompts->answerYes();
  EXPECT_EQ(endLine(importWithoutChooser(path)), "1 transaction imported into Checking 4242");
  ASSERT_FALSE(shownTexts().isEmpty());
  EXPECT_EQ(shownTexts()[0], question);
  EXPECT_EQ(rows(), 1);

  // The same file again adds nothing: it says so without a question whose answer changes
  // nothing. One new row behind the held one is asked about again.
  prompts->asked.clear();
  endPicture = "ofx-end-nothing-new-no-question.png";
  EXPECT_EQ(endLine(importWithoutChooser(path)),
            "No new transactions: every row was imported before");
  endPicture = nullptr;
  EXPECT_EQ(shownTexts(), QStringList());
  prompts->answerNo();
  EXPECT_EQ(importWithoutChooser(ofx("cad2.ofx", "4242",
                                     row("20250305", "-7.25", "Bakery", "B1") +
                                         row("20250307", "-3.00", "Bakery", "B3"),
                                     "CAD")),
            "Import cancelled: nothing was imported");
  EXPECT_EQ(shownTexts(), QStringList{question});
  EXPECT_EQ(rows(), 1);

  // A currency that is no code is an unknown one: asked about, its text a short excerpt with
  // nothing in it that could lay out or reorder the question.
  prompts->asked.clear();
  prompts->answerNo();
  const QByteArray crafted = QByteArray(3000, 'Z') + "\x1b[31m\t";
  EXPECT_EQ(importWithoutChooser(ofx("odd.ofx", "4242", row("20250306", "-1.00", "Bakery", "B2"),
                                     crafted.constData())),
            "Import cancelled: nothing was imported");
  ASSERT_FALSE(shownTexts().isEmpty());
  EXPECT_EQ(shownTexts()[0],
            "“Checking 4242” keeps its money in USD, the statement in an unknown currency "
            "(“ZZZZZZZZZZZZZZZZ…”): its amounts would be filed in USD as they stand. Import them "
            "all the same?");
  EXPECT_EQ(rows(), 1);
}

// A file of two Canadian statements for Checking, which keeps US dollars, opened while a copy an
// earlier import left waits beside its row: the import first offers the pair (OK takes the copy
// out), then asks the currency question once for the account, not once per statement. No ends
// it cancelled, and its end says what the answer at its start did.
TEST_F(OfxImportWindowTest, aCancelledImportSaysTheCopiesItsStartRemovedAndAsksEachAccountOnce) {
  startOnHome();
  Data::CWDatabase& db = *app().MainDatabase;
  db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET LastFourDigits = '4242', CurrencyID = "
                                   "(SELECT ID FROM Currencies WHERE Code = 'USD') WHERE Name = "
                                   "'Checking'"),
                    Data::CommitFlag::Yes);
  const qint64 checking =
      db.SelectValue("SELECT ID FROM Accounts WHERE Name = 'Checking'").toLongLong();
  const TestSupport::WaitingPair pair =
      TestSupport::LeaveWaitingPair(db, checking, QStringLiteral("2025-03-01"), 20);
  const auto statement = [](const QString& rows) {
    return QStringLiteral("<STMTTRNRS><TRNUID>1<STATUS><CODE>0</STATUS><STMTRS><CURDEF>CAD"
                          "<BANKACCTFROM><BANKID>1<ACCTID>4242<ACCTTYPE>CHECKING</BANKACCTFROM>"
                          "<BANKTRANLIST>%1</BANKTRANLIST></STMTRS></STMTTRNRS>\r\n")
        .arg(rows);
  };
  const QString path = writeFile(
      "two-cad.ofx",
      (QStringLiteral("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nCHARSET:1252\r\n\r\n"
                      "<OFX>\r\n<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS>"
                      "</SONRS></SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>") +
       statement(row("20250302", "-12.50", "Shop", "C1")) +
       statement(row("20250303", "-7.00", "Bus", "C2")) +
       QStringLiteral("</BANKMSGSRSV1>\r\n</OFX>\r\n"))
          .toLatin1());

  QString end;
  int windows = 0;
  prompts->answerNo();
  prompts->answerNo();  // a second question, were it asked, would be answered the same
  {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* duplicates = qobject_cast<DuplicateTransactionsWindow*>(w)) {
        ++windows;
        EXPECT_TRUE(duplicates->TxList->CellCheck(0, 0));  // an exact copy
        duplicates->OKButton->click();
        return;
      }
      auto* assistant = qobject_cast<ImportOFXWindow*>(w);
      ASSERT_TRUE(assistant);
      typeInto(assistant->FilenameField, path);
      assistant->OKCancelButtonsContainer1->OKButton()->click();
      end = assistant->StatusText->text();
      grabTo(assistant, "ofx-end-earlier-copies.png");
      assistant->OKCancelButtonsContainer1->CancelButton()->click();
    });
    UI::OpenImportOfxWindow(QString());
  }
  EXPECT_EQ(windows, 1);
  const QString question =
      "“Checking 4242” keeps its money in USD, the statement in CAD: its amounts would be filed "
      "in USD as they stand. Import them all the same?";
  EXPECT_EQ(shownTexts().join(u'|').toStdString(), question.toStdString());
  EXPECT_EQ(endLine(end).toStdString(),
            "Import cancelled: no new transactions were imported; 1 copy an earlier import left "
            "was removed from Checking 4242");
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(db.SelectValue("SELECT count(*) FROM Transactions WHERE ID = ?", {pair.held}).toInt(),
            1);
}

// A broker's statement with a buy and a later sale under one bank id, and two funds listed by
// name and CUSIP without a ticker: every row goes in, the end says that two rows shared a
// bank id, and each fund is a security of its own under the list's name.
TEST_F(OfxImportWindowTest, aSaleUnderABuysIdAndFundsWithoutATickerAllGoIn) {
  startOnHome();
  Data::CWDatabase& db = *app().MainDatabase;
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (Name, Type, LastFourDigits) VALUES "
                                   "('Broker', 6, 'B-77')"),
                    Data::CommitFlag::Yes);
  auto trade = [](const char* kind, const char* fitid, const char* date, const char* cusip,
                  const char* units, const char* total) {
    const QString k = QLatin1String(kind), part = k.startsWith(u"BUY") ? "INVBUY" : "INVSELL";
    return QStringLiteral(
               "<%1><%2><INVTRAN><FITID>%3<DTTRADE>%4</INVTRAN><SECID><UNIQUEID>%5"
               "<UNIQUEIDTYPE>CUSIP</SECID><UNITS>%6<UNITPRICE>10.00<TOTAL>%7</%2>"
               "</%1>")
        .arg(k, part, QLatin1String(fitid), QLatin1String(date), QLatin1String(cusip),
             QLatin1String(units), QLatin1String(total));
  };
  // A security the user typed whose symbol is one fund's id: no fund of the statement.
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Investments (Name, Symbol) VALUES ('Typed Co', "
                                   "'922908108')"),
                    Data::CommitFlag::Yes);
  const QString trades = trade("BUYMF", "T1", "20250303", "316146109", "10", "-100.00") +
                         trade("SELLMF", "T1", "20250310", "316146109", "-4", "40.00") +
                         trade("BUYMF", "T2", "20250311", "922908108", "5", "-50.00");
  const QString path = writeFile(
      "broker.ofx",
      QStringLiteral(
          "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nCHARSET:1252\r\n\r\n<OFX>\r\n"
          "<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS></SONRS>"
          "</SIGNONMSGSRSV1>\r\n<INVSTMTMSGSRSV1><INVSTMTTRNRS><TRNUID>1<STATUS><CODE>0</STATUS>"
          "<INVSTMTRS><CURDEF>USD<INVACCTFROM><BROKERID>b<ACCTID>B77</INVACCTFROM><INVTRANLIST>"
          "<DTSTART>20250301<DTEND>20250320%1</INVTRANLIST></INVSTMTRS></INVSTMTTRNRS>"
          "</INVSTMTMSGSRSV1>\r\n<SECLISTMSGSRSV1><SECLIST><MFINFO><SECINFO><SECID><UNIQUEID>"
          "316146109<UNIQUEIDTYPE>CUSIP</SECID><SECNAME>Growth Fund</SECINFO></MFINFO><MFINFO>"
          "<SECINFO><SECID><UNIQUEID>922908108<UNIQUEIDTYPE>CUSIP</SECID><SECNAME>Index Fund"
          "</SECINFO></MFINFO></SECLIST></SECLISTMSGSRSV1>\r\n</OFX>\r\n")
          .arg(trades)
          .toLatin1());
  const QString end = importWithoutChooser(path);
  EXPECT_EQ(endLine(end), "3 transactions imported into Broker B-77");
  EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(" | ").toStdString();
  const QString said = endNotes(end);
  EXPECT_TRUE(said.contains("1 transaction(s) shared a bank id with another transaction"))
      << said.toStdString();
  EXPECT_EQ(db.SelectValue("SELECT group_concat(Name || ' ' || Symbol, ', ') FROM (SELECT * "
                           "FROM Investments ORDER BY ID)")
                .toString(),
            "Typed Co 922908108, Growth Fund 316146109, Index Fund 922908108");
  EXPECT_EQ(db.SelectValue("SELECT count(*) FROM Transactions t JOIN Investments i ON i.ID = "
                           "t.InvestmentID WHERE i.Name = 'Typed Co'")
                .toInt(),
            0);
  // 10 bought, 4 sold: 6 units of the growth fund are held.
  EXPECT_DOUBLE_EQ(
      db.SelectValue("SELECT total(CASE InvestmentAction WHEN 0 THEN InvestmentQuantity WHEN 1 "
                     "THEN -InvestmentQuantity END) FROM Transactions t JOIN Investments i ON "
                     "i.ID = t.InvestmentID WHERE i.Name = 'Growth Fund'")
          .toDouble(),
      6);

  prompts->asked.clear();
  EXPECT_EQ(importWithoutChooser(path), "No new transactions: every row was imported before");
  EXPECT_EQ(rows(), 3);
}

// Two statements: the first one's rows were all in Checking, entered by hand, and the
// duplicates window takes them out; the second's rows come into Savings under the very ids
// that freed. The end counts the rows that stayed and names only the account they went to.
TEST_F(OfxImportWindowTest, theEndOfTwoStatementsCountsOnlyTheRowsThatStayed) {
  startOnHome();
  Data::CWDatabase& db = *app().MainDatabase;
  db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET LastFourDigits = '111' WHERE Name = "
                                   "'Checking'"),
                    Data::CommitFlag::Yes);
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (Name, Type, LastFourDigits) VALUES "
                                   "('Savings', 0, '222')"),
                    Data::CommitFlag::Yes);
  const qint64 checking =
      db.SelectValue("SELECT ID FROM Accounts WHERE Name = 'Checking'").toLongLong();
  for (const char* day : {"2025-03-02", "2025-03-05"})
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                                     "Withdrawal) VALUES (?, ?, 12.5)"),
                      {checking, QString::fromLatin1(day)}, Data::CommitFlag::Yes);
  const auto statement = [](const char* number, const QString& rows) {
    return QStringLiteral("<STMTTRNRS><TRNUID>1<STATUS><CODE>0</STATUS><STMTRS><CURDEF>USD"
                          "<BANKACCTFROM><BANKID>1<ACCTID>%1<ACCTTYPE>CHECKING</BANKACCTFROM>"
                          "<BANKTRANLIST>%2</BANKTRANLIST></STMTRS></STMTTRNRS>\r\n")
        .arg(QString::fromLatin1(number), rows);
  };
  const QString path = writeFile(
      "two.ofx",
      (QStringLiteral("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nCHARSET:1252\r\n\r\n"
                      "<OFX>\r\n<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS>"
                      "</SONRS></SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>") +
       statement("111", row("20250302", "-12.50", "Shop", "C1") +
                            row("20250305", "-12.50", "Shop", "C2")) +
       statement("222", row("20250303", "-7.00", "Bus", "S1") +
                            row("20250306", "-9.00", "Cafe", "S2")) +
       QStringLiteral("</BANKMSGSRSV1>\r\n</OFX>\r\n"))
          .toLatin1());

  QString end;
  int windows = 0;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* duplicates = qobject_cast<DuplicateTransactionsWindow*>(w)) {
      ++windows;
      EXPECT_EQ(duplicates->TxList->RowCount(), 2);
      duplicates->OKCancelButtonsContainer1->OKButton()->click();  // All
      duplicates->OKButton->click();
      return;
    }
    auto* assistant = qobject_cast<ImportOFXWindow*>(w);
    ASSERT_TRUE(assistant);
    typeInto(assistant->FilenameField, path);
    assistant->OKCancelButtonsContainer1->OKButton()->click();
    end = assistant->StatusText->text();
    assistant->OKCancelButtonsContainer1->CancelButton()->click();
  });
  UI::OpenImportOfxWindow(QString());
  EXPECT_EQ(windows, 1);
  EXPECT_EQ(end.toStdString(), "2 transactions imported into Savings 222");
  EXPECT_EQ(rows(), 4);
}
