// The report builders' tests: a new data file with currencies and accounts, the staging
// database made as the application makes it, the bundled templates, and reading a report back
// from its preview and from its PDF.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

#include "TestSupport.h"
#include "data/CWDatabase.h"
#include "platform/reportkit/Preview.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "reports/ReportPipeline.h"

namespace ReportTest {

class ReportFixture : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  void exec(const QString& sql, const QVariantList& params = {});
  qint64 addCurrency(const QString& code, const QString& prefix, const QString& suffix,
                     int decimals, const QVariant& rate, bool base);
  qint64 addAccount(const QString& name, int type, double initial, qint64 currency,
                    bool closed = false);
  qint64 addRow(qint64 account, const QDate& date, double deposit, double withdrawal,
                int status = 0, const QString& payee = {}, const QString& memo = {});
  qint64 addSecurity(const QVariant& price);
  void addShares(qint64 account, qint64 security, int action, double quantity, const QDate& date);

  Reporting::ReportContext context(ReportKit::PreviewCC* preview = nullptr) const;
  // The rows of a staging table in rowid order, each row's columns joined by "|".
  QStringList staged(const QString& sql) const;
  // Loads nothing itself: waits for the preview's report and gives the texts of every item of
  // every page, in order.
  static QStringList shownTexts(ReportKit::PreviewCC& preview);
  // The preview's report as a PDF read back as text (pdftotext -layout).
  QString pdfText(ReportKit::PreviewCC& preview, const QString& name);

  std::shared_ptr<Data::CWDatabase> db;
  std::unique_ptr<Platform::SQLiteDatabase> staging;
  qint64 usd = 0, eur = 0, noRate = 0;
};

}  // namespace ReportTest

// Readable failure messages for texts and lists of texts.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}
