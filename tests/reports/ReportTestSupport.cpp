/*
 * Gives report tests a fixed setting: a new data file, a staging database, three known currencies,
 * US English formats and a clock that stands at 14 March 2025. The add functions insert rows with
 * plain SQL, and the IDs most of them return are what later calls take as account, currency or
 * security. A test then passes context() to a report builder and reads the outcome back through
 * staged(), shownTexts() or pdfText(). Settings shared by the whole process, such as the locale,
 * preferences and template folder, are set in SetUp and put back in TearDown, so an override must
 * call both.
 */
#include "ReportTestSupport.h"

#include <QLocale>
#include <QProcess>
#include <QTest>

#include "app/ReportDatabases.h"
#include "data/preferences/Preferences.h"
#include "platform/reportkit/Document.h"
#include "platform/services/Clock.h"
#include "reports/ReportTemplates.h"

namespace ReportTest {

void ReportFixture::SetUp() {
  IsolatedTest::SetUp();
  Preferences::ResetAllToDefaults();
  // Expected texts such as "$ 1,020.00" and "3/31/2025" depend on the locale, so the machine's own
  // must not show through.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  Platform::Clock::setNow(QDateTime(QDate(2025, 3, 14), QTime(9, 30)));
  Reporting::SetTemplateFolder([] { return QStringLiteral(CW_REPORT_TEMPLATES_DIR); });
  // Drops templates that were loaded earlier, so that the next report reads from the folder just
  // set.
  Reporting::ForgetTemplates();
  db = Data::CWDatabase::CreateNewDatabase(tempPath(QStringLiteral("report.cwd")));
  ASSERT_TRUE(db);
  // Leaves the three currencies below as the only ones. Their rates of 1, 2 and 0 all differ, so a
  // total that uses the wrong rate stands out.
  exec(QStringLiteral("DELETE FROM Currencies"));
  usd = addCurrency(QStringLiteral("USD"), QStringLiteral("$"), QString(), 2, 1, true);
  eur = addCurrency(QStringLiteral("EUR"), QString(), QStringLiteral("EUR"), 2, 2, false);
  noRate = addCurrency(QStringLiteral("XNR"), QString(), QStringLiteral("XNR"), 2, 0, false);
  ReportDatabases::Failure failure;
  staging =
      ReportDatabases::PrepareStagingDatabase(tempPath(QString()), QStringLiteral("k"), &failure);
  // A failed assertion here skips the test body, but gtest still runs TearDown.
  ASSERT_FALSE(failure.failed()) << failure.message.toStdString();
}

void ReportFixture::TearDown() {
  // Undoes SetUp from the end: staging first, then the data file, then the shared settings, with
  // the base class last.
  ReportDatabases::CloseStagingDatabase(staging);
  db.reset();
  Reporting::SetTemplateFolder({});
  Reporting::ForgetTemplates();
  QLocale::setDefault(QLocale::system());
  Preferences::ResetAllToDefaults();
  IsolatedTest::TearDown();
}

void ReportFixture::exec(const QString& sql, const QVariantList& params) {
  // All the add functions write through this one connection, which is why they can ask it for
  // LastRowID straight afterwards.
  db->SQLExecuteSafe(sql, params, Data::CommitFlag::No);
}

qint64 ReportFixture::addCurrency(const QString& code, const QString& prefix, const QString& suffix,
                                  int decimals, const QVariant& rate, bool base) {
  exec(QStringLiteral("INSERT INTO Currencies (Name, Code, Prefix, Suffix, Decimals, Rate,"
                      " BaseCurrency) VALUES (?, ?, ?, ?, ?, ?, ?)"),
       {code, code, prefix, suffix, decimals, rate, base ? 1 : 0});
  return db->LastRowID();
}

qint64 ReportFixture::addAccount(const QString& name, int type, double initial, qint64 currency,
                                 bool closed) {
  exec(QStringLiteral("INSERT INTO Accounts (Name, Type, InitialBalance, CurrencyID, Closed)"
                      " VALUES (?, ?, ?, ?, ?)"),
       {name, type, initial, currency, closed ? 1 : 0});
  return db->LastRowID();
}

qint64 ReportFixture::addRow(qint64 account, const QDate& date, double deposit, double withdrawal,
                             int status, const QString& payee, const QString& memo) {
  // Stays null when no payee is given, so the column gets NULL. Otherwise each call inserts a new
  // payee, even for a name used before, and it has to do so before the transaction so that the
  // LastRowID returned at the end is the transaction's.
  QVariant payeeId;
  if (!payee.isEmpty()) {
    exec(QStringLiteral("INSERT INTO Payees (Name) VALUES (?)"), {payee});
    payeeId = db->LastRowID();
  }
  exec(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Deposit,"
                      " Withdrawal, Status, PayeeID, Memo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
       {account, date.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"),
        deposit != 0 ? QVariant(deposit) : QVariant(),
        withdrawal != 0 ? QVariant(withdrawal) : QVariant(), status, payeeId, memo});
  return db->LastRowID();
}

qint64 ReportFixture::addSecurity(const QVariant& price) {
  // A null price is stored as NULL. Each security gets the same name, so tests tell them apart by
  // the returned ID.
  exec(QStringLiteral("INSERT INTO Investments (Name, Price) VALUES ('Fund', ?)"), {price});
  return db->LastRowID();
}

void ReportFixture::addShares(qint64 account, qint64 security, int action, double quantity,
                              const QDate& date) {
  exec(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, InvestmentTransaction,"
                      " InvestmentID, InvestmentAction, InvestmentQuantity) VALUES (?, ?, '1', ?,"
                      " ?, ?)"),
       {account, date.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"), security, action,
        quantity});
}

Reporting::ReportContext ReportFixture::context(ReportKit::PreviewCC* preview) const {
  Reporting::ReportContext c;
  // These are plain pointers into the fixture, so the context must not be used after TearDown.
  c.staging = staging.get();
  c.data = db.get();
  c.baseDecimals = 2;
  c.preview = preview;
  return c;
}

QStringList ReportFixture::staged(const QString& sql) const {
  QStringList out;
  auto rs = staging->SQLSelect(sql);
  EXPECT_TRUE(rs) << staging->ErrorMessage().toStdString();
  // EXPECT_TRUE does not stop the function, so the loop tests rs itself; a failed query then gives
  // an empty list. Fields are numbered from 1.
  for (; rs && !rs->AfterLastRow(); rs->MoveNext()) {
    QStringList cells;
    for (int i = 1; i <= rs->FieldCount(); ++i) cells << rs->IdxField(i).StringValue();
    out << cells.join(u'|');
  }
  return out;
}

QStringList ReportFixture::shownTexts(ReportKit::PreviewCC& preview) {
  // The limit is two minutes in milliseconds. Running out of time marks the test as failed but
  // still returns the texts found so far.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !preview.isBusy(); }, 120000));
  QStringList out;
  const auto doc = preview.ctlViewer->Document();
  // A preview with no document gives an empty list. Items that are not text, or are hidden, are
  // left out below.
  if (!doc) return out;
  for (int p = 0; p < doc->PageCount(); ++p)
    for (const auto& group : doc->Page(p)->groups())
      for (const auto& item : group->Items)
        if (const auto* text = dynamic_cast<const ReportKit::TextItem*>(item.get()))
          if (text->visible) out << text->Text;
  return out;
}

QString ReportFixture::pdfText(ReportKit::PreviewCC& preview, const QString& name) {
  EXPECT_TRUE(QTest::qWaitFor([&] { return !preview.isBusy(); }, 120000));
  const QString pdf = tempPath(name + QStringLiteral(".pdf"));
  EXPECT_TRUE(preview.SaveAsPDF(pdf));
  QProcess p;
  // The final "-" makes pdftotext write to standard output, which is read below.
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  EXPECT_TRUE(p.waitForFinished(120000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace ReportTest
