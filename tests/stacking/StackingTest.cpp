// Which window stands in front, under a real window manager: every window of File > Import QIF,
// OFX and CSV and of File > Print Checks stays above the main window it blocks (and a chooser
// above its assistant) at each step, also after the import or the print run has refreshed the
// main windows, until the user closes it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>

#include "WindowLifeFixture.h"
#include "WindowStack.h"
#include "checks/CheckPrinting.h"
#include "checks/CheckWindows.h"
#include "importexport/ImportCSVWindow.h"
#include "importexport/ImportOFXWindow.h"
#include "importexport/ImportQIFWindow.h"
#include "importexport/SelectCSVAccountWindow.h"
#include "importexport/SelectOFXAccountWindow.h"
#include "importexport/SelectQIFAccountWindow.h"
#include "platform/print/Canvas.h"
#include "platform/services/Clock.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

using WindowStack::isAbove;

class StackingTest : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    app().ImportedTransactionIDs.clear();
    Platform::Clock::setNow(QDateTime(QDate(2025, 3, 20), QTime(8, 0)));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
    main = startWindow();
    ASSERT_TRUE(app().MainDatabase);
  }
  void TearDown() override {
    app().ImportedTransactionIDs.clear();
    QLocale::setDefault(QLocale::system());
    Platform::Clock::reset();
    ProgramWindowsTest::TearDown();
  }
  QString file(const QString& name, const QByteArray& bytes) {
    const QString path = tempPath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // The window at this step stands above the main window, and above the one it was opened
  // over when there is one.
  void expectInFront(QWidget* w, const char* step, QWidget* over = nullptr) {
    EXPECT_TRUE(isAbove(w, main)) << step;
    if (over) EXPECT_TRUE(isAbove(w, over)) << step;
  }
  qint64 rows() const {
    return app().MainDatabase->SelectValue("SELECT count(*) FROM Transactions").toLongLong();
  }

  MainWindow* main = nullptr;
  QStringList seen;
};

TEST_F(StackingTest, theOfxAssistantAndItsChooserStayInFrontToFinished) {
  const QString path = file(
      QStringLiteral("bank.ofx"),
      "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX><SIGNONMSGSRSV1><SONRS><STATUS>"
      "<CODE>0<SEVERITY>INFO</STATUS></SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS><TRNUID>1"
      "<STATUS><CODE>0</STATUS><STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>5550001"
      "<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20250303"
      "<TRNAMT>-19.78<NAME>Grocer<FITID>B</STMTTRN></BANKTRANLIST><LEDGERBAL><BALAMT>100.00"
      "<DTASOF>20250310</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n");
  UI::ScopedModalHandler handler([&](QWidget* w) {
    seen << w->objectName();
    if (auto* chooser = qobject_cast<SelectOFXAccountWindow*>(w)) {
      expectInFront(chooser, "account chooser", UI::windowList().value(1));
      chooser->OKButton->click();
      return;
    }
    auto* assistant = qobject_cast<ImportOFXWindow*>(w);
    ASSERT_TRUE(assistant);
    expectInFront(assistant, "file page");
    assistant->FilenameField->setText(QDir::toNativeSeparators(path));
    assistant->OKCancelButtonsContainer1->OKButton()->click();
    ASSERT_EQ(assistant->OKCancelButtonsContainer1->CancelButton()->text(), "Finished");
    expectInFront(assistant, "Finished");
    assistant->OKCancelButtonsContainer1->CancelButton()->click();
  });
  ASSERT_TRUE(app()._FileImportOfxQfx_Action());
  EXPECT_EQ(seen, (QStringList{"ImportOFXWindow", "SelectOFXAccountWindow"}));
  EXPECT_EQ(rows(), 1);
}

TEST_F(StackingTest, theQifAssistantAndItsChooserStayInFrontToFinished) {
  const QString path =
      file(QStringLiteral("statement.qif"), "!Type:Bank\nD3/1/2025\nT-12.50\nPCorner Shop\n^\n");
  UI::ScopedModalHandler handler([&](QWidget* w) {
    seen << w->objectName();
    if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(w)) {
      expectInFront(chooser, "account chooser", UI::windowList().value(1));
      chooser->AccountPopup->setCurrentIndex(chooser->AccountPopup->findText("Checking"));
      chooser->OKButton->click();
      return;
    }
    auto* assistant = qobject_cast<ImportQIFWindow*>(w);
    ASSERT_TRUE(assistant);
    expectInFront(assistant, "file page");
    assistant->FilenameField->setText(QDir::toNativeSeparators(path));
    assistant->BankRadio->click();
    assistant->OKCancelButtonsContainer1->OKButton()->click();
    ASSERT_FALSE(assistant->OKCancelButtonsContainer1->OKButton()->isEnabled());
    expectInFront(assistant, "Finished");
    assistant->OKCancelButtonsContainer1->CancelButton()->click();
  });
  ASSERT_TRUE(app()._FileImportQIF_Action());
  EXPECT_EQ(seen, (QStringList{"ImportQIFWindow", "SelectQIFAccountWindow"}));
  EXPECT_EQ(rows(), 1);
}

TEST_F(StackingTest, theCsvAssistantItsPagesAndItsChooserStayInFrontToFinished) {
  const QString path = file(QStringLiteral("bank.csv"), "2025-03-01,Corner Shop,-12.50\n");
  UI::ScopedModalHandler handler([&](QWidget* w) {
    seen << w->objectName();
    if (auto* chooser = qobject_cast<SelectCSVAccountWindow*>(w)) {
      expectInFront(chooser, "account chooser", UI::windowList().value(1));
      chooser->AccountPopup->setCurrentIndex(chooser->AccountPopup->findText("Checking"));
      chooser->OKButton->click();
      return;
    }
    auto* assistant = qobject_cast<ImportCSVWindow*>(w);
    ASSERT_TRUE(assistant);
    expectInFront(assistant, "file page");
    assistant->FilenameField->setText(QDir::toNativeSeparators(path));
    assistant->DatePopup1->setCurrentIndex(2);  // Year/Month/Day
    QPushButton* next = assistant->OKCancelButtonsContainer1->OKButton();
    next->click();
    ASSERT_EQ(assistant->MainPanel->currentIndex(), 2);
    expectInFront(assistant, "column page");
    assistant->PayeePopup->setCurrentIndex(2);
    assistant->WithdrawalPopup->setCurrentIndex(3);
    assistant->DepositPopup->setCurrentIndex(3);
    next->click();
    ASSERT_EQ(assistant->OKCancelButtonsContainer1->CancelButton()->text(), "Finished");
    expectInFront(assistant, "Finished");
    assistant->OKCancelButtonsContainer1->CancelButton()->click();
  });
  ASSERT_TRUE(app()._FileImportCSV_Action());
  EXPECT_EQ(seen, (QStringList{"ImportCSVWindow", "SelectCSVAccountWindow"}));
  EXPECT_EQ(rows(), 1);
}

TEST_F(StackingTest, printChecksAndItsVerifyWindowStayInFrontAfterPrinting) {
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal, Number) "
                     "SELECT ID, '2025-03-01', 25, 'Print check' FROM Accounts WHERE Name = "
                     "'Checking'"),
      true);
  prompts->answerPrint(Platform::PrintAnswer{});
  const Checks::CanvasMaker before = Checks::SetCanvasMaker(
      [](QPrinter&) { return std::make_unique<Platform::Print::RecordingCanvas>(); });
  UI::ScopedModalHandler handler([&](QWidget* w) {
    seen << w->objectName();
    if (auto* verify = qobject_cast<Checks::VerifyChecksWindow*>(w)) {
      expectInFront(verify, "verify", UI::windowList().value(1));
      verify->OKCancelButtonsContainer1->OKButton()->click();
      return;
    }
    auto* print = qobject_cast<Checks::PrintChecksWindow*>(w);
    ASSERT_TRUE(print);
    expectInFront(print, "options");
    print->OKCancelButtonsContainer1->OKButton()->click();
    ASSERT_EQ(print->ButtonResult, 0);
    expectInFront(print, "printed");
    print->close();
  });
  ASSERT_TRUE(app()._FilePrintChecks_Action());
  Checks::SetCanvasMaker(before);
  EXPECT_EQ(seen, (QStringList{"PrintChecksWindow", "VerifyChecksWindow"}));
}

}  // namespace
