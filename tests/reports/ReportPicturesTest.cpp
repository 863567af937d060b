// Pictures of each report as the preview shows it and as its PDF pages, light and dark, for a
// person to look at; they assert nothing, so make test never runs them. Run with
// --gtest_also_run_disabled_tests --gtest_filter='ReportPictures*'; CW_REPORT_SHOTS names the
// folder (else /tmp/report-shots).
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTest>

#include "ReportTestSupport.h"
#include "platform/reportkit/Hooks.h"
#include "reports/AccountReports.h"
#include "reports/DocumentReports.h"

namespace {

using Platform::Currency;

// Adds three accounts in two currencies and a filled ledger to the shared fixture, so that the
// reports have something to draw, and holds the helpers that save each picture.
class ReportPicturesTest : public ReportTest::ReportFixture {
 protected:
  void SetUp() override {
    folder = qEnvironmentVariable("CW_REPORT_SHOTS", QStringLiteral("/tmp/report-shots"));
    ReportFixture::SetUp();
    QDir().mkpath(folder);
    // The test below names accounts by the plain IDs 1, 2 and 3, so the order of these calls
    // matters.
    const qint64 bank = addAccount(QStringLiteral("Checking"), 0, 1500, usd);
    addAccount(QStringLiteral("Visa"), 1, -320.4, usd);
    addAccount(QStringLiteral("Euro savings"), 0, 800, eur);
    // The rows run from 2 February to 13 March 2025, the day before the fixture's fixed today.
    // Every third row is a deposit of 250; the others are withdrawals that grow from 12.50 to 500.
    // Every fourth row has status 1, and the quotes in one payee name test how such text is shown.
    for (int i = 1; i <= 40; ++i)
      addRow(bank, QDate(2025, 2, 1).addDays(i), i % 3 ? 0 : 250, i % 3 ? 12.5 * i : 0, i % 4 == 0,
             i % 2 ? QStringLiteral("Grocer") : QStringLiteral("Employer \"Co\""),
             QStringLiteral("note %1").arg(i));
  }
  void shoot(ReportKit::PreviewCC& preview, const QString& name) {
    // Called only for its wait: it returns once the preview is no longer busy. Grabbing the widget
    // earlier could catch a half-built report.
    shownTexts(preview);
    preview.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    const QString pdf = QDir(folder).filePath(name + QStringLiteral(".pdf"));
    ASSERT_TRUE(preview.SaveAsPDF(pdf));
    // Turns the first two PDF pages into small PNG files at 60 dpi. The exit code is not looked
    // at, so where pdftoppm is not installed the preview picture and the PDF are still there.
    QProcess::execute(
        QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"), pdf,
         QDir(folder).filePath(name + QStringLiteral("-pdf"))});
  }
  // Runs build twice, each time on a new preview, and saves the results under name with "-light"
  // or "-dark" added.
  void eachAppearance(const std::function<void(ReportKit::PreviewCC&, bool)>& build,
                      const QString& name) {
    for (const bool dark : {false, true}) {
      ReportKit::Hooks hooks;
      hooks.amountColour = [dark](bool negative) {
        return negative ? QColor(dark ? 0x9E1200 : 0x800000) : QColor(dark ? 0x00A000 : 0x008000);
      };
      // The hooks are not tied to one preview, so they are set before it is made, stay through the
      // drawing in shoot, and are cleared afterwards so that no colour carries over to the next
      // pass.
      ReportKit::setHooks(hooks);
      ReportKit::PreviewCC preview;
      preview.resize(1000, 760);
      preview.setBackgroundColor(dark ? QColor(30, 30, 30) : Qt::white);
      // Qt works out the other palette colours from this one button colour; the light pass takes
      // the default palette.
      preview.setPalette(dark ? QPalette(QColor(45, 45, 45)) : QPalette());
      build(preview, dark);
      shoot(preview, name + (dark ? QStringLiteral("-dark") : QStringLiteral("-light")));
      ReportKit::setHooks({});
    }
  }
  QString folder;
};

TEST_F(ReportPicturesTest, DISABLED_everyReportLightAndDark) {
  eachAppearance(
      [&](ReportKit::PreviewCC& p, bool dark) {
        auto c = context(&p);
        // The report's own dark flag is separate from the hooks and palette set by eachAppearance,
        // so each build function has to pass it on.
        c.dark = dark;
        QString text;
        const auto rows = Reporting::AccountHistoryRows(*db, 1, QDate(), QDate());
        Reporting::AccountDetail(false, text, rows, QStringLiteral("Checking"), c);
      },
      QStringLiteral("account-detail"));
  eachAppearance(
      [&](ReportKit::PreviewCC& p, bool dark) {
        auto c = context(&p);
        c.dark = dark;
        QString text;
        Reporting::Accounts(false, text, c);
      },
      QStringLiteral("accounts"));
  eachAppearance(
      [&](ReportKit::PreviewCC& p, bool dark) {
        auto c = context(&p);
        c.dark = dark;
        QString text, csv;
        Reporting::NetWorth(false, text, {1, 2, 3}, {QStringLiteral("2025-01-01:2025-03-14")},
                            QString(), c, &csv);
      },
      QStringLiteral("balance-sheet"));
  eachAppearance(
      [&](ReportKit::PreviewCC& p, bool dark) {
        auto c = context(&p);
        c.dark = dark;
        QString text;
        auto rows = Reporting::AccountHistoryRows(*db, 1, QDate(), QDate());
        // Keeps the report short with the first twelve of the forty ledger rows. The amounts
        // passed below are fixed texts and are not worked out from these rows.
        rows.resize(12);
        Reporting::ReconcileReportPrint(
            false, text, rows,
            {"$ 1,020.00", "$ 1,100.00", "$ -80.00", "$ 500.00", "$ -230.00", "3/31/2025"}, c);
      },
      QStringLiteral("reconcile"));
  // The ID is written out so that the invoice can refer to it, and it lies above the forty payees
  // that SetUp adds.
  exec(QStringLiteral("INSERT INTO Payees (ID, Name) VALUES (90, 'Acme Ltd')"));
  // Items holds one line per item with its fields split by tabs, as in 4 chairs at 55.5 making
  // 222. The ampersand and the line breaks in the addresses show how the report treats such text.
  exec(
      QStringLiteral("INSERT INTO Invoices (ID, Name, Address, PayeeID, PayeeAddress, Number, "
                     "InvoiceDate, DueDate, PaidDate, Items, Message) VALUES (1, 'Me & Co', "
                     "'1 Road\nTown', 90, '2 Lane\nCity', 'INV-7', '2025-03-01', '2025-03-31', "
                     "'2025-03-10', 'Desk\tOak desk\t1\t400\t400\nChair\tSwivel\t4\t55.5\t222\n', "
                     "'Thank you\nfor your business')"));
  eachAppearance(
      [&](ReportKit::PreviewCC& p, bool dark) {
        auto c = context(&p);
        c.dark = dark;
        Reporting::InvoiceReport(1, c);
      },
      QStringLiteral("invoice"));
}

}  // namespace
