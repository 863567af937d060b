// The reports of accounts: the account detail (a register's rows as a report), the accounts
// list with balances, and the balance sheet with its CSV text. Each builder stages its rows,
// patches its template, binds a wrapper to the staging connection and, unless it only makes
// output for print or PDF, loads the preview its caller names.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "reports/ReportPipeline.h"
#include "ui/register/RegisterRows.h"

namespace Reporting {

// One staged row of the account detail: the register's texts as the register shows them.
struct AccountDetailRow {
  QString date, number, payee, withdrawal, deposit, category, tags, memo, balance, cleared;
  // The transaction's id for a transaction or split row (the drill-down opens it); empty for
  // projected reminder rows and the balance row, which have no transaction.
  QString transactionId;
};
// The rows of a register, in their order, with the register's own texts.
std::vector<AccountDetailRow> AccountDetailRows(const std::vector<Register::RegisterRow>& rows);

// The account detail of the rows (in their order) under the title.
std::shared_ptr<ReportKit::DBWrapper> AccountDetail(bool outputOnly, QString& templateText,
                                                    const std::vector<Register::RegisterRow>& rows,
                                                    const QString& title,
                                                    const ReportContext& context);

// The register rows of the account history: the account's rows in the period, sorted by date,
// with their running balances.
std::vector<Register::RegisterRow> AccountHistoryRows(Data::CWDatabase& db, qint64 accountId,
                                                      const QDate& start, const QDate& end);

// The account history report of one account over the period, read straight from the data file:
// the rows, texts and order of AccountDetail over AccountHistoryRows, without the register's rows
// in between. The kit takes the rows from memory; only a template with a query of its own has
// them staged.
struct AccountHistoryReport {
  std::shared_ptr<ReportKit::DBWrapper> wrapper;
  // The report's CSV text, made when first asked from the rows the report keeps for it.
  std::function<QString()> csv;
};
AccountHistoryReport AccountHistory(bool outputOnly, QString& templateText, Data::CWDatabase& db,
                                    qint64 accountId, const QDate& start, const QDate& end,
                                    const QString& title, const ReportContext& context);

// The open accounts with their balances by type.
std::shared_ptr<ReportKit::DBWrapper> Accounts(bool outputOnly, QString& templateText,
                                               const ReportContext& context);

// The caption of an account type; an unknown type as its number.
QString AccountTypeCaption(int type);

// The balance sheet of the accounts as of the end of the first date range ("start:end", SQL
// dates). `csv` receives the report's CSV text, which belongs with the preview showing it.
std::shared_ptr<ReportKit::DBWrapper> NetWorth(bool outputOnly, QString& templateText,
                                               const QList<qint64>& accountIds,
                                               const QStringList& dateRanges, const QString& title,
                                               const ReportContext& context, QString* csv);

// The CSV text of the staged balance sheet: the page's headings, a group line per section, its
// account lines (in the account's currency and in the base currency), and a subtotal line (in
// the base currency) before every group but the first.
QString NetWorthCSV(Platform::SQLiteDatabase& staging, qint64 baseDecimals,
                    const QString& basePrefix, const QString& baseSuffix);

}  // namespace Reporting
