// A window at rest costs nothing: once a page or a window has settled, the event loop delivers
// nothing more while nobody touches the program (a timer the window owns aside). Counted as
// events delivered, not as time, so a busy machine cannot make the check pass or fail. The
// reports page with each report shown, at three sizes; the duplicates window waiting for the
// user in its own loop; the register; the overview.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QStackedWidget>
#include <QTest>

#include "ShownReportFixture.h"
#include <QFile>

#include "importexport/DuplicateTransactionsWindow.h"
#include "importexport/ImportOFXWindow.h"
#include "importexport/ImportWindows.h"
#include "ui/controls/ButtonBars.h"
#include "ui/WindowOpening.h"
#include "idlework/IdleWork.h"

namespace {

// What a settled window may still do in a watch of 25 rounds (a cursor's blink, a tooltip's
// timer): a window that keeps working delivers something in every round.
constexpr int kWatchRounds = 25;
constexpr qint64 kRestingEvents = 6;

// Settles the event loop and watches it; the failure says what kept working.
void expectAtRest(const std::string& what) {
  const bool settled = Bench::SettleEventLoop();
  const Bench::IdleWork work = Bench::WatchIdle(kWatchRounds);
  EXPECT_TRUE(settled) << what << ": never came to rest";
  EXPECT_LE(work.events, kRestingEvents)
      << what << ": " << work.events << " events while at rest, "
      << work.cpuNanoseconds / 1000000 << " ms of CPU, most of them "
      << work.busiest.toStdString() << " (" << work.busiestCount << ")";
}

class SettledWindowsTest : public ReportsTest::ShownReportFixture {};

TEST_F(SettledWindowsTest, theReportsPageRestsWithEveryReportShownAtEverySize) {
  using namespace Reports;
  ReportsPage& p = page();
  expectAtRest("the balance sheet");
  const int types[] = {kIncomeVsExpenseSummary, kIncomeVsExpenseDetail, kDateComparison,
                       kAccountHistory,         kTransactionHistory,    kBalanceSheet,
                       kExpensesChart,          kNetWorthTrendChart,    kBudgetReport};
  for (const int type : types) {
    p.ReportTypePopup->setCurrentIndex(p.ReportTypePopup->findData(type));
    p.Filters().Accounts.CheckAll(true);
    QTest::mouseClick(p.btnGenerateReport, Qt::LeftButton);
    for (ReportKit::PreviewCC* preview : {p.SummaryPreviewCC, p.DetailPreviewCC})
      ASSERT_TRUE(QTest::qWaitFor([&] { return !preview->isBusy(); }, kPatience));
    const std::string name = p.ReportTypePopup->currentText().toStdString();
    expectAtRest(name + " at 1110x766");
    // A resize fits the rows once more, then rests again.
    window->resize(1024, 700);
    expectAtRest(name + " at 1024x700");
    window->resize(1280, 800);
    expectAtRest(name + " at 1280x800");
  }
}

TEST_F(SettledWindowsTest, theRegisterAndTheOverviewRest) {
  window->SwitchPage(PageNavigation::kRegister, 501, -1, false);
  expectAtRest("the register");
  window->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  expectAtRest("the overview");
}

// The duplicates window waits over the import window that opened it: neither keeps working.
TEST_F(SettledWindowsTest, theDuplicatesWindowRestsWhileItWaitsForTheUserOverTheImport) {
  window->SwitchPage(PageNavigation::kRegister, 501, -1, false);
  exec("UPDATE Accounts SET LastFourDigits = '4321' WHERE ID = 501");
  const QString statement = tempPath(QStringLiteral("statement.ofx"));
  {
    QFile f(statement);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The withdrawal of 45.50 the account holds, sent again.
    f.write(
        "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nCHARSET:1252\r\n\r\n<OFX>\r\n"
        "<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS></SONRS>"
        "</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0</STATUS>"
        "<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>4321<ACCTTYPE>CHECKING"
        "</BANKACCTFROM><BANKTRANLIST><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20260102<TRNAMT>-45.50"
        "<NAME>Landlord<FITID>F1</STMTTRN>\r\n</BANKTRANLIST><LEDGERBAL><BALAMT>954.50"
        "<DTASOF>20260103</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1>\r\n</OFX>\r\n");
  }
  ImportOFXWindow import(statement);
  bool waited = false;
  {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (w == &import) {
        import.OKCancelButtonsContainer1->OKButton()->click();
        import.OKCancelButtonsContainer1->CancelButton()->click();
        return;
      }
      auto* duplicates = qobject_cast<DuplicateTransactionsWindow*>(w);
      ASSERT_TRUE(duplicates) << w->metaObject()->className();
      waited = true;
      expectAtRest("the duplicates window over the import");
      duplicates->close();
    });
    UI::OpenWindow(&import, true, false, window.get());
  }
  EXPECT_TRUE(waited);
}

}  // namespace
