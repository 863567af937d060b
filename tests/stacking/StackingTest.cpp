// Which window stands in front, under a real window manager: every window of File > Import QIF,
// OFX and CSV and of File > Print Checks stays above the main window it blocks (and a chooser
// above its assistant) at each step, also after the import or the print run has refreshed the
// main windows, until the user closes it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStackedWidget>

#include "ReportStaging.h"
#include "ServiceServer.h"
#include "StackingFixture.h"
#include "app/ReportDatabases.h"
#include "attachments/AttachmentWindow.h"
#include "attachments/ScannerWindow.h"
#include "data/DataFiles.h"
#include "data/DemoFile.h"
#include "datawindows/SmallControls.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "pages/PagesTestSupport.h"
#include "platform/reportkit/Preview.h"
#include "setup/DemoDates.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"
#include "checks/CheckPrinting.h"
#include "checks/CheckWindows.h"
#include "entities/invoices/InvoiceStore.h"
#include "importexport/DuplicateTransactionsWindow.h"
#include "importexport/ImportCSVWindow.h"
#include "online/ImportDirectConnectCoinwickConnectWindow.h"
#include "importexport/ImportOFXWindow.h"
#include "importexport/ImportQIFWindow.h"
#include "importexport/SelectCSVAccountWindow.h"
#include "importexport/SelectOFXAccountWindow.h"
#include "importexport/SelectQIFAccountWindow.h"
#include "online/CoinwickConnectSetupWindow.h"
#include "online/ConnectAutoRefreshWindow.h"
#include "platform/keychain/Keychain.h"
#include "platform/print/Canvas.h"
#include "platform/services/Clock.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

using WindowStack::isAbove;

// The handler runs once for each modal window and is entered again while an earlier call is still
// under way: the assistant's OK click opens the chooser, the nested call answers it, and only then
// does the click return to the outer call.
TEST_F(StackingTest, theOfxAssistantAndItsChooserStayInFrontToFinished) {
  // One debit of 19.78 for account 5550001. No account in the data file has been given that number
  // here, so the assistant has to ask which account is meant; the next test sets the number and
  // gets no chooser.
  const QString path = file(
      QStringLiteral("bank.ofx"),
      "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX><SIGNONMSGSRSV1><SONRS><STATUS>"
      "<CODE>0<SEVERITY>INFO</STATUS></SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS><TRNUID>1"
      "<STATUS><CODE>0</STATUS><STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>5550001"
      "<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20250303"
      "<TRNAMT>-19.78<NAME>Grocer<FITID>B</STMTTRN></BANKTRANLIST><LEDGERBAL><BALAMT>100.00"
      "<DTASOF>20250310</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n");
  UI::ScopedModalHandler handler([&](QWidget* w) {
    // Noted before any check can leave the lambda, so the list compared at the end holds every
    // window that came up, in order of opening.
    seen << w->objectName();
    if (auto* chooser = qobject_cast<SelectOFXAccountWindow*>(w)) {
      // Entry 1 of the window list is taken as the window behind the chooser, here the assistant.
      // Were the list shorter, value(1) would give null and expectInFront would compare with the
      // main window alone.
      expectInFront(chooser, "account chooser", UI::windowList().value(1));
      chooser->AccountPopup->setCurrentIndex(chooser->AccountPopup->findText("Checking"));
      chooser->OKButton->click();
      // Without this return the chooser would fall through to the assistant's cast below and fail
      // its assertion.
      return;
    }
    auto* assistant = qobject_cast<ImportOFXWindow*>(w);
    // A failed ASSERT inside the handler leaves only this lambda; the test body goes on after the
    // action returns.
    ASSERT_TRUE(assistant);
    expectInFront(assistant, "file page");
    assistant->FilenameField->setText(QDir::toNativeSeparators(path));
    assistant->OKCancelButtonsContainer1->OKButton()->click();
    // The Cancel button's new caption is the sign that the import ran to its end inside the click
    // above.
    ASSERT_EQ(assistant->OKCancelButtonsContainer1->CancelButton()->text(), "Finished");
    expectInFront(assistant, "Finished");
    // The main window asking to come to the front (as a click on it would) leaves the window
    // that blocks it in front.
    main->raise();
    // The step text also goes into the picture's file name, its spaces turned to hyphens
    // ("main-window-raised"), so each step in a test needs a text of its own or a later picture
    // replaces an earlier one.
    expectInFront(assistant, "main window raised");
    assistant->OKCancelButtonsContainer1->CancelButton()->click();
  });
  // The whole dialogue takes place inside this call, so the windows seen and the stored rows can
  // be checked right after it.
  ASSERT_TRUE(app()._FileImportOfxQfx_Action());
  EXPECT_EQ(seen, (QStringList{"ImportOFXWindow", "SelectOFXAccountWindow"}));
  // The count covers the whole table, so 1 means the statement's single entry was stored, and
  // stored once.
  EXPECT_EQ(rows(), 1);
}

// A statement row that repeats one entered by hand: the duplicates window stands above the
// assistant, which stands above the main window and its sidebar.
TEST_F(StackingTest, theDuplicatesWindowStaysInFrontOfTheOfxAssistant) {
  // The same payment as in the statement below: TRNAMT -19.78 posted 20250303 is a withdrawal of
  // 19.78 on 2025-03-03. If date or amount differed, the duplicates window would have no pair to
  // show.
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal) "
                     "SELECT ID, '2025-03-03', 19.78 FROM Accounts WHERE Name = 'Checking'"),
      Data::CommitFlag::Yes);
  // Holds the statement's full ACCTID, so the assistant finds Checking by itself and the chooser
  // stays out of the expected windows.
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET LastFourDigits = '5550001' WHERE Name = 'Checking'"),
      Data::CommitFlag::Yes);
  const QString path = file(
      QStringLiteral("bank.ofx"),
      "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX><SIGNONMSGSRSV1><SONRS><STATUS>"
      "<CODE>0<SEVERITY>INFO</STATUS></SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS><TRNUID>1"
      "<STATUS><CODE>0</STATUS><STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>5550001"
      "<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20250303"
      "<TRNAMT>-19.78<NAME>Grocer<FITID>B</STMTTRN></BANKTRANLIST></STMTRS></STMTTRNRS>"
      "</BANKMSGSRSV1></OFX>\r\n");
  // Lives outside the handler because two calls share it: the first stores the assistant here, and
  // the nested one for the duplicates window needs it as the window that must lie beneath.
  ImportOFXWindow* assistant = nullptr;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    seen << w->objectName();
    if (auto* duplicates = qobject_cast<DuplicateTransactionsWindow*>(w)) {
      expectInFront(duplicates, "duplicates", assistant);
      // Closed without deciding anything about the pair; the assistant must still reach Finished
      // afterwards.
      duplicates->close();
      return;
    }
    assistant = qobject_cast<ImportOFXWindow*>(w);
    ASSERT_TRUE(assistant);
    assistant->FilenameField->setText(QDir::toNativeSeparators(path));
    // The duplicates window opens and closes within this click.
    assistant->OKCancelButtonsContainer1->OKButton()->click();
    ASSERT_EQ(assistant->OKCancelButtonsContainer1->CancelButton()->text(), "Finished");
    expectInFront(assistant, "Finished after duplicates");
    assistant->OKCancelButtonsContainer1->CancelButton()->click();
  });
  ASSERT_TRUE(app()._FileImportOfxQfx_Action());
  // The exact list also proves that no account chooser came between the two windows.
  EXPECT_EQ(seen, (QStringList{"ImportOFXWindow", "DuplicateTransactionsWindow"}));
}

TEST_F(StackingTest, theQifAssistantAndItsChooserStayInFrontToFinished) {
  // One bank record: D is the date, T the signed amount, P the payee, and ^ ends it. Nothing in it
  // names an account, so the chooser has to come up.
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
    // Chosen before OK, to agree with the file's !Type:Bank header.
    assistant->BankRadio->click();
    assistant->OKCancelButtonsContainer1->OKButton()->click();
    // This assistant shows its end by a disabled OK button; the test does not look at the caption
    // of Cancel as the OFX and CSV tests do.
    ASSERT_FALSE(assistant->OKCancelButtonsContainer1->OKButton()->isEnabled());
    expectInFront(assistant, "Finished");
    assistant->OKCancelButtonsContainer1->CancelButton()->click();
  });
  ASSERT_TRUE(app()._FileImportQIF_Action());
  EXPECT_EQ(seen, (QStringList{"ImportQIFWindow", "SelectQIFAccountWindow"}));
  EXPECT_EQ(rows(), 1);
}

TEST_F(StackingTest, theCsvAssistantItsPagesAndItsChooserStayInFrontToFinished) {
  // A single line without a header: date, payee and one signed amount, in that order. The popups
  // set below depend on this order.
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
    // One button drives both pages: its first click leads to the column page, its second runs the
    // import.
    QPushButton* next = assistant->OKCancelButtonsContainer1->OKButton();
    next->click();
    // Stops here if the date format or file was refused, since the popups below belong to the page
    // with index 2.
    ASSERT_EQ(assistant->MainPanel->currentIndex(), 2);
    expectInFront(assistant, "column page");
    // Index 2 stands for the second column, Corner Shop, and index 3 for the third, -12.50.
    // Withdrawal and deposit both point to the third because the file has one signed amount
    // instead of two columns.
    assistant->PayeePopup->setCurrentIndex(2);
    assistant->WithdrawalPopup->setCurrentIndex(3);
    assistant->DepositPopup->setCurrentIndex(3);
    // The account chooser opens and is answered within this second click.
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
  // A withdrawal whose Number is 'Print check' gives the window a check to print.
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal, Number) "
                     "SELECT ID, '2025-03-01', 25, 'Print check' FROM Accounts WHERE Name = "
                     "'Checking'"),
      Data::CommitFlag::Yes);
  // The answer has to be ready before the handler clicks OK, as printing starts inside that click.
  prompts->answerPrint(Platform::PrintAnswer{});
  // Checks are drawn on a recording canvas, so the run needs no paper or printer. The call hands
  // back the maker used until now, kept to be restored after the action.
  const Checks::CanvasMaker before = Checks::SetCanvasMaker(
      [](QPrinter&) { return std::make_unique<Platform::Print::RecordingCanvas>(); });
  UI::ScopedModalHandler handler([&](QWidget* w) {
    seen << w->objectName();
    if (auto* verify = qobject_cast<Checks::VerifyChecksWindow*>(w)) {
      // The verify window comes up while the options window is still open, so it must stand above
      // that one too.
      expectInFront(verify, "verify", UI::windowList().value(1));
      verify->OKCancelButtonsContainer1->OKButton()->click();
      return;
    }
    auto* print = qobject_cast<Checks::PrintChecksWindow*>(w);
    ASSERT_TRUE(print);
    expectInFront(print, "options");
    // Printing and the verify window are both over when this click returns; the options window
    // stays open and is checked once more.
    print->OKCancelButtonsContainer1->OKButton()->click();
    ASSERT_EQ(print->ButtonResult, 0);
    expectInFront(print, "printed");
    print->close();
  });
  ASSERT_TRUE(app()._FilePrintChecks_Action());
  Checks::SetCanvasMaker(before);
  EXPECT_EQ(seen, (QStringList{"PrintChecksWindow", "VerifyChecksWindow"}));
}

// The register's attachment window opens the scanner window over it, on SANE's test device;
// once the scanner window has closed (after a scan, by its close box or by Escape), the
// attachment window is the active one again, so the keyboard reaches it: the first Escape
// closes it.
TEST_F(StackingTest, afterTheScannerWindowTheAttachmentWindowTakesTheKeyboardAgain) {
  // SANE's own test device, in a configuration of its own.
  QFile dll(tempPath(QStringLiteral("dll.conf")));
  // The file lists the backend "test" alone, so real scanners attached to the machine can't change
  // what the window shows.
  ASSERT_TRUE(dll.open(QIODevice::WriteOnly));
  dll.write("test\n");
  dll.close();
  // The test backend reads its own settings from the same folder. The copy fails, and the test
  // with it, where SANE's test.conf is not installed.
  ASSERT_TRUE(QFile::copy(QStringLiteral("/etc/sane.d/test.conf"), tempPath(QStringLiteral("test.conf"))));
  const QByteArray saneBefore = qgetenv("SANE_CONFIG_DIR");
  // Kept beside the value because qgetenv returns an empty array both for an unset variable and
  // for one set to nothing; putBack needs to tell them apart.
  const bool saneWasSet = qEnvironmentVariableIsSet("SANE_CONFIG_DIR");
  // Set before the scanner window first opens, so that its search for devices reads this folder.
  qputenv("SANE_CONFIG_DIR", QFileInfo(dll).absolutePath().toLocal8Bit());
  // Runs however the test ends, also when an ASSERT returns early, so later tests in the process
  // see the former environment.
  const auto putBack = qScopeGuard([&] {
    if (saneWasSet)
      qputenv("SANE_CONFIG_DIR", saneBefore);
    else
      qunsetenv("SANE_CONFIG_DIR");
  });
  const qint64 account = app().MainDatabase->SelectValue(
      QStringLiteral("SELECT ID FROM Accounts WHERE Type != 10 ORDER BY ID LIMIT 1")).toLongLong();
  // The fixed ID 900 lets ShowAttachments below name the transaction without a query.
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, Withdrawal) "
                     "VALUES (900, ?, '2025-03-01', 5)"),
      {account}, Data::CommitFlag::Yes);
  bool escaped = false;
  // The handler reads this by reference to pick the way of closing, so the loop at the end has to
  // count with this very variable.
  int round = 0;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    seen << QString::fromLatin1(w->metaObject()->className());
    if (auto* scanner = dynamic_cast<winScanMac*>(w)) {
      // Devices turn up some time after the window opens, hence the wait for the first row.
      ASSERT_TRUE(QTest::qWaitFor([&] { return scanner->List->RowCount() > 0; }, 60000));
      expectInFront(scanner, "scanner", scanner->winAttach);
      // The keys below go to whichever window has the focus, so the scanner window must be active
      // before one is sent.
      ASSERT_TRUE(QTest::qWaitForWindowActive(scanner, 20000));
      scanner->List->setFocus();
      scanner->List->ListIndex(0);
      // The button becomes usable only some time after a device is selected; a Return sent sooner
      // would scan nothing.
      ASSERT_TRUE(QTest::qWaitFor([&] { return scanner->ScanButton->isEnabled(); }, 60000));
      if (round == 0) {
        // Its page scanned from the keyboard: the window closes itself.
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
      } else if (round == 1) {
        WindowStack::pressCloseBox(scanner);
      } else {
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
      }
      // One wait serves all three rounds; its two minutes leave room for a real scan. The nested
      // call returns only once the window is gone, so the attachment window's checks start after
      // that.
      EXPECT_TRUE(QTest::qWaitFor([&] { return !scanner->isVisible(); }, 120000));
      return;
    }
    auto* attach = dynamic_cast<AttachmentWindow*>(w);
    ASSERT_TRUE(attach);
    expectInFront(attach, "attachments");
    attach->btnScan->setFocus();
    // The scanner window opens, is handled and closes within this key click, so the lines below
    // already see the result.
    QTest::keyClick(attach->btnScan, Qt::Key_Space);
    // Back in front, and active: the key goes where the window system sends it.
    EXPECT_EQ(attach->FileList->RowCount(), 1) << round;
    // The one file expected above holds in every round: round 0 scans it, and rounds 1 and 2 close
    // the scanner without adding another.
    EXPECT_TRUE(isAbove(attach, main));
    // The window manager hands the focus back in its own time, so this waits instead of comparing
    // once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == attach->windowHandle(); }, 20000))
        << "the active window is "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
    // Sent to the focus window and not to attach itself: a key posted straight to attach would
    // close it even if the keyboard had gone elsewhere.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
    // Read at once, without waiting or a second key, so that the first Escape has to be enough.
    escaped = !attach->isVisible();
  });
  for (round = 0; round < 3; ++round) {
    SCOPED_TRACE(round == 0 ? "a scan" : round == 1 ? "the close box" : "Escape");
    // Both results are cleared each round; otherwise the names would pile up and an earlier
    // success could hide a failure.
    seen.clear();
    escaped = false;
    main->ShowAttachments(account, 900);
    EXPECT_EQ(seen, (QStringList{"AttachmentWindow", "winScanMac"}));
    EXPECT_TRUE(escaped);
  }
}

// Pictures only (run with CW_WINDOW_PICTURES set): the demo file's invoices page, its register
// with the cloud sync button in the status bar, and the scanner window without a scanner.
TEST_F(StackingTest, picture_invoicesStatusBarAndScanner) {
  if (pictures.isEmpty()) GTEST_SKIP() << "pictures are made only when asked for";
  ASSERT_TRUE(ReportStaging::Open());
  // Replaces the main window, so pointers into the former one must not be used from here on.
  openDemoFile();
  // An invoice as a user writes one, to look at in the preview.
  Invoices::Invoice invoice;
  invoice.name = QStringLiteral("Pat Doe Consulting");
  invoice.address = QStringLiteral("1 Main Street\nSpringfield");
  invoice.payeeId = app().MainDatabase->SelectValue(
      QStringLiteral("SELECT ID FROM Payees ORDER BY ID LIMIT 1")).toLongLong();
  invoice.payeeAddress = QStringLiteral("Acme Corporation\n22 Harbour Road\nPortsmouth");
  invoice.number = QStringLiteral("INV-2025-0042");
  // With the fixture's clock at 20 March 2025 the invoice is dated 10 March and due 9 April.
  invoice.invoiceDate = Platform::Clock::today().addDays(-10);
  invoice.dueDate = Platform::Clock::today().addDays(20);
  // Quantity 12 at 85 makes 1020, the same figure as the invoice's amount below; the two are given
  // separately and have to be kept in step.
  invoice.items = {{QStringLiteral("Consulting"), QStringLiteral("Bookkeeping review, December"),
                    Platform::Currency::fromDouble(12), Platform::Currency::fromDouble(85),
                    Platform::Currency::fromDouble(1020)}};
  invoice.amount = Platform::Currency::fromDouble(1020);
  // Saved before the switch, so the invoices page finds it when it is shown.
  ASSERT_TRUE(Invoices::SaveInvoice(*app().MainDatabase, invoice, false));
  main->SwitchPage(PageNavigation::kInvoices, -1, -1, false);
  InvoicesPage& invoices = *main->invoicesPage();
  if (invoices.InvoiceList->RowCount() > 0) invoices.InvoiceList->ListIndex(0);
  (void)QTest::qWaitFor([&] { return !invoices.InvoicePreview->isBusy(); }, 60000);
  // Taken once the preview is idle, or after a minute regardless, since the result of the wait is
  // ignored.
  shoot(main, QStringLiteral("invoices"));

  // Shown by hand for the pictures, and hidden again at the end.
  main->btnCloudSync->show();
  main->SwitchPage(PageNavigation::kRegister, app().MainDatabase->SelectValue(
      QStringLiteral("SELECT ID FROM Accounts WHERE Type != 10 ORDER BY ID LIMIT 1")).toLongLong(),
      -1, false);
  shoot(main, QStringLiteral("register-cloud-sync"));
  main->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  shoot(main, QStringLiteral("overview-cloud-sync"));

  // CW_WINDOW_PICTURES_SCANNER=sane looks at the system's scanners (SANE's test device when
  // SANE_CONFIG_DIR names a dll.conf that loads it); else none is found.
  const bool sane = qEnvironmentVariable("CW_WINDOW_PICTURES_SCANNER") == QLatin1String("sane");
  if (!sane)
    winScanMac::SetBackendFactory([]() -> std::unique_ptr<Platform::Scanner::Backend> {
      return std::make_unique<Platform::Scanner::FakeBackend>();
    });
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* scanner = dynamic_cast<winScanMac*>(w)) {
      (void)QTest::qWaitFor(
          [&] { return scanner->NoScannerLabel->isVisible() || scanner->List->RowCount() > 0; },
          60000);
      // The wait above ends on either outcome, a label or a row, so the list may be empty here.
      if (scanner->List->RowCount() > 0) scanner->List->ListIndex(0);
      expectInFront(scanner, "scanner");
      scanner->close();
      return;
    }
    if (auto* attach = dynamic_cast<AttachmentWindow*>(w)) {
      expectInFront(attach, "attachments");
      // Opens the scanner window, which comes back to this same handler in a nested call.
      attach->btnScan->click();
    }
  });
  auto attach = std::make_unique<AttachmentWindow>();
  // The transaction is named before LoadFiles, and the files loaded before the window opens.
  attach->TransactionID = app().MainDatabase->SelectValue(
      QStringLiteral("SELECT ID FROM Transactions ORDER BY ID LIMIT 1")).toLongLong();
  attach->LoadFiles();
  UI::OpenWindow(attach.get(), true, false, nullptr);
  // Clears the static factory, which would otherwise outlast this test.
  winScanMac::SetBackendFactory({});
  main->btnCloudSync->hide();
  ReportStaging::Close();
}

// Pictures only: the bank-connection setup over the main window and its sidebar, then File >
// Import Coinwick Connect from its choice page to Finished, against the local service.
TEST_F(StackingTest, picture_bankConnection) {
  if (pictures.isEmpty()) GTEST_SKIP() << "pictures are made only when asked for";
  TestServers::ServiceServer server;
  // Started first, because the host preference below is read from the running server.
  ASSERT_TRUE(server.start());
  TestSupport::ScopedValue<QString> host(Preferences::ServiceHost, server.host());
  // The test authority's certificate lets the program accept the local service's own certificate.
  TestSupport::ScopedValue<QString> authorities(
      Preferences::ServiceCertificateAuthorities,
      TestSupport::TestPki::instance()->caCertificatePath);
  Platform::Keychain::MemoryBackend keychain;
  // The backend is registered by address and lives on this stack frame, so it has to be taken out
  // again before the test returns.
  Platform::Keychain::setBackend(&keychain);
  app().ConnectUsername = QStringLiteral("me@example.com");
  app().ConnectPassword = QStringLiteral("secret");
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("UPDATE Hollenmark SET connect_username = 'me@example.com' WHERE ID = 1"),
      Data::CommitFlag::Yes);
  // An opener that does nothing, so a request for the refresh form brings up no window.
  UI::windowOpeners().Register<ConnectAutoRefreshWindow::RefreshForm>(
      ConnectAutoRefreshWindow::RefreshFormOpener(), [](QWidget*, const QString&) {});
  {
    // The inner block ends this handler before the one for the download is set up.
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* setup = qobject_cast<CoinwickConnectSetupWindow*>(w);
      // Windows of other kinds are passed over, not failed: this test is for looking at.
      if (!setup) return;
      (void)QTest::qWaitFor(
          [&] { return setup->AccountList->RowCount() > 0 && setup->WaitWheel->isHidden(); },
          60000);
      expectInFront(setup, "bank-connection setup");
      setup->close();
    });
    main->_ToolsCoinwickConnectSetup_Action();
  }
  // Links Checking to an account of the service only after the setup window's picture, and before
  // the download that needs the link.
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET YodleeAccountID = '101' WHERE Name = 'Checking'"),
      Data::CommitFlag::Yes);
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* refresh = qobject_cast<ConnectAutoRefreshWindow*>(w)) {
      // This window is only pictured; it closes by itself, and the handler waits for that.
      shoot(refresh, QStringLiteral("refresh"));
      (void)QTest::qWaitFor([&] { return !refresh->isVisible(); }, 60000);
      return;
    }
    auto* download = qobject_cast<ImportDirectConnectCoinwickConnectWindow*>(w);
    if (!download) return;
    expectInFront(download, "download choice");
    QTest::keyClick(download, Qt::Key_Return);
    // The Cancel button doubles as Finished: it becomes enabled when the download is over.
    CustomPushButton* finished = download->OKCancelButtonsContainer1->CancelButton();
    (void)QTest::qWaitFor([&] { return finished->isEnabled(); }, 60000);
    expectInFront(download, "download finished");
    finished->click();
  });
  main->_FileDirectConnectCoinwickConnect_Action();
  // Taken out while keychain still exists, so the program is not left with a pointer to a dead
  // object.
  Platform::Keychain::setBackend(nullptr);
  // The application object is shared with later tests, which should not find this sign-in.
  app().ConnectUsername.clear();
  app().ConnectPassword.clear();
}

}  // namespace
