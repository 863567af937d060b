/*
 * Turns the cash flow of a period into dated rows with a running balance, stages them and hands a
 * patched template to the report kit. TransactionHistoryRows does the reading and needs just a
 * connection, so it can run on a worker's snapshot; ShowTransactionHistory takes the finished rows
 * on to the staging database, the template and the CSV text. TransactionHistoryReport runs both in
 * one call. The CSV is read back from the staged table, so staging has to come first.
 */
#include "reports/TransactionHistoryReport.h"

#include <sqlite3.h>

#include <QDate>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>

#include "core/strings/Strings.h"
#include "core/text/Csv.h"
#include "core/money/AmountReading.h"
#include "data/CWDatabase.h"
#include "platform/reportkit/DBWrapper.h"
#include "platform/reportkit/Preview.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "reports/CashFlow.h"
#include "reports/CashFlowDetailReport.h"
#include "reports/ReportTemplates.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"
#include "ui/NameCaches.h"

namespace Reporting {

using Platform::Currency;

namespace {

// The order here is the order of the values ShowTransactionHistory inserts: a column added or
// moved in one place must be changed in the other, or values land under the wrong name.
const QStringList& historyColumns() {
  static const QStringList columns = {
      QStringLiteral("TransactionID"), QStringLiteral("DateValue"), QStringLiteral("DateDisplay"),
      QStringLiteral("Num"),           QStringLiteral("Payee"),     QStringLiteral("Category"),
      QStringLiteral("Tags"),          QStringLiteral("Memo"),      QStringLiteral("Amount"),
      QStringLiteral("AmountValue"),   QStringLiteral("Balance"),   QStringLiteral("C"),
      QStringLiteral("Account")};
  return columns;
}

QString columnText(sqlite3_stmt* s, int c) {
  // The text is fetched before its byte count, so that the count is that of the UTF-8 form. NULL
  // becomes a null QString.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
  return text ? QString::fromUtf8(text, sqlite3_column_bytes(s, c)) : QString();
}

// What a row shows of its transaction beyond the cash flow entry. The defaults stand when
// Transactions has no row for the id: no date, payee and account 0, no status mark.
struct Facts {
  QString date, number;
  qint64 payee = 0, account = 0;
  int status = 0;
};

}  // namespace

HistoryRows TransactionHistoryRows(Data::CWDatabase& db, const SummaryRequest& request,
                                   const std::function<bool()>& cancelled) {
  // Points the name caches at this connection until the function returns, so the payee, category,
  // tag and account names below come from the same snapshot as the amounts.
  UI::CacheDatabaseScope scope(db);
  HistoryRows out;
  out.period = DetailPeriod(request.dateRanges);
  CashFlowQuery query;
  if (!query.setRange(out.period))
    throw Platform::RuntimeException(QStringLiteral("The report has no date range."));
  query.subtotal = request.subtotal;
  query.accounts = request.accounts;
  query.payees = request.payees;
  query.categories = request.categories;
  query.taxRelated = request.taxRelated;
  query.tagIds = request.tagIds;
  QString prefix, suffix;
  qint64 decimals = 0;
  {
    auto rs = db.SQLSelectSafe(QStringLiteral(
        "SELECT Prefix, Suffix, Decimals FROM Currencies WHERE BaseCurrency = '1' LIMIT 1"));
    // Without a base currency the amounts are formatted with no prefix or suffix and 0 decimals.
    if (rs->RecordCount() > 0) {
      prefix = rs->IdxField(1).StringValue();
      suffix = rs->IdxField(2).StringValue();
      decimals = rs->IdxField(3).IntegerValue();
    }
  }
  const CashFlowResult flow = DetermineCashFlow(db, query);
  RefuseBeyondMoney(flow);

  // What the rows show of each transaction, read once for all of them.
  QHash<qint64, Facts> facts;
  QHash<qint64, QString> tags;
  QSet<qint64> split;
  QStringList ids;
  // A transaction split over three categories can give three details but must be listed once; the
  // empty Facts inserted here marks its id as taken and is filled by the query below.
  for (const CashFlowDetail& d : flow.details)
    if (!facts.contains(d.transactionId)) {
      facts.insert(d.transactionId, Facts());
      ids.append(QString::number(d.transactionId));
    }
  const QString idList = ids.join(u',');
  // An IN list with nothing in it is avoided; a period without entries then ends with no rows and
  // a zero closing balance.
  if (!ids.isEmpty()) {
    db.SQLStepSafe(QStringLiteral("SELECT ID, TransactionDate, PayeeID, AccountID, Number, Status "
                                  "FROM Transactions WHERE ID IN (%1)")
                       .arg(idList),
                   {}, [&](sqlite3_stmt* s) {
                     Facts& f = facts[sqlite3_column_int64(s, 0)];
                     f.date = columnText(s, 1);
                     f.payee = sqlite3_column_int64(s, 2);
                     f.account = sqlite3_column_int64(s, 3);
                     f.number = columnText(s, 4);
                     f.status = sqlite3_column_int(s, 5);
                   });
    // Having any line in Splits is what marks a transaction as split, however many of its lines
    // fall in this report.
    db.SQLStepSafe(
        QStringLiteral("SELECT DISTINCT TransactionID FROM Splits WHERE TransactionID IN (%1)")
            .arg(idList),
        {}, [&](sqlite3_stmt* s) { split.insert(sqlite3_column_int64(s, 0)); });
    db.SQLStepSafe(QStringLiteral("SELECT TransactionID, TagID FROM TransactionTags WHERE "
                                  "TransactionID IN (%1) ORDER BY ID")
                       .arg(idList),
                   {}, [&](sqlite3_stmt* s) {
                     QString& text = tags[sqlite3_column_int64(s, 0)];
                     // Links arrive in ID order, so tags linked as Food, then Trip, read "Food,
                     // Trip".
                     if (!text.isEmpty()) text += QStringLiteral(", ");
                     text += UI::GetCachedTag(sqlite3_column_int64(s, 1));
                   });
  }

  // Rows by key in the engine's order, each key's rows by date; then the whole list by date,
  // rows of one day keeping that order, for one running balance over all of them.
  QHash<qint64, std::vector<const CashFlowDetail*>> byKey;
  // The pointers refer into flow.details, so flow must stay alive and unchanged until the rows are
  // built.
  for (const CashFlowDetail& d : flow.details) byKey[d.key].push_back(&d);
  // The short date of each day once: formatting it is most of a row's cost.
  QHash<QString, QString> shortDates;
  // "2024-03-05" and "2024-03-05 10:30:00" share one entry, as the first ten characters are the
  // key. A value that is no ISO date is shown as stored.
  const auto shortDate = [&](const QString& stored) {
    const QString day = stored.left(10);
    auto it = shortDates.constFind(day);
    if (it == shortDates.constEnd()) {
      const QDate date = QDate::fromString(day, Qt::ISODate);
      it = shortDates.insert(day, date.isValid() ? UI::SafeShortDate(date) : stored);
    }
    return *it;
  };
  const QString splitWord = Strings::kSplit2();
  for (const qint64 key : flow.keys) {
    // Stopping here returns the rows made so far, sorted and balanced like a full list, with
    // nothing in the result to tell it is partial; whoever cancels must discard it. An empty
    // function means the run goes to its end.
    if (cancelled && cancelled()) break;
    std::vector<const CashFlowDetail*> entries = byKey.value(key);
    // Compares the whole stored text, time included, so within a key 09:00 comes before 17:00 of
    // the same day. The later sort sees just the day and, being stable, keeps this order.
    std::stable_sort(
        entries.begin(), entries.end(), [&](const CashFlowDetail* a, const CashFlowDetail* b) {
          return facts.value(a->transactionId).date < facts.value(b->transactionId).date;
        });
    const QString category = UI::GetCachedCategory(key);
    for (const CashFlowDetail* d : entries) {
      const Facts& f = facts[d->transactionId];
      const QDate date = QDate::fromString(f.date.left(10), Qt::ISODate);
      HistoryRow row;
      row.transactionId = QString::number(d->transactionId);
      // Normalised to the bare day, because the list and the CSV both sort on this text; an
      // unreadable date sorts by its stored text.
      row.dateValue = date.isValid() ? date.toString(Qt::ISODate) : f.date;
      row.dateDisplay = shortDate(f.date);
      row.num = f.number;
      row.payee = UI::GetCachedPayee(f.payee);
      row.category = category;
      // A split transaction shows the split word in place of its tags, even when it has some.
      row.tags = split.contains(d->transactionId) ? splitWord : tags.value(d->transactionId);
      row.memo = d->memo;
      row.amount = UI::FormatAmount(d->amount, false, decimals, prefix, suffix);
      row.amountValue = d->amount.toDouble();
      row.c = f.status == 2 ? QStringLiteral("R") : f.status == 1 ? QStringLiteral("C") : QString();
      row.account = UI::GetCachedAccount(f.account);
      out.rows.push_back(std::move(row));
    }
  }
  // Must stay stable and come before the balances: rows of one day keep the order of flow.keys,
  // and each balance depends on the rows above it.
  std::stable_sort(out.rows.begin(), out.rows.end(), [](const HistoryRow& a, const HistoryRow& b) {
    return a.dateValue < b.dateValue;
  });
  // Each row its own balance: a transaction staged twice shows the balance after each row.
  Currency balance;
  // Amounts of 100, -30 and 50 give balances of 100, 70 and 120, and 120 becomes the closing
  // balance.
  for (HistoryRow& row : out.rows) {
    balance = Currency::saturatingAdd(balance, Currency::fromDouble(row.amountValue));
    row.balance = MoneyText::totalText(
        balance, [&](Currency c) { return UI::FormatAmount(c, false, decimals, prefix, suffix); });
  }
  out.closingBalance = balance;
  return out;
}

// Collects the replacements in one patch and applies them together at the end, leaving
// templateText itself unchanged. The captions are found by their English wording in the template,
// so a reworded template needs the matching change here.
QString PatchHistoryTemplate(const QString& templateText, const QString& period,
                             const QString& title, qint64 baseDecimals, const QString& basePrefix,
                             const QString& baseSuffix, bool dark) {
  ReportKit::TemplatePatch patch;
  patch.replaceEvery(QStringLiteral("[no currency symbol]"),
                     UI::GetReportFormatString(false, baseDecimals));
  patch.replaceEvery(QStringLiteral("[with currency symbol]"),
                     UI::GetReportFormatString(false, baseDecimals, basePrefix, baseSuffix));
  AddColourPatch(patch, dark);
  // The period is "start:end", such as "2024-01-01:2024-03-31". Unless both halves are valid
  // dates, the template's placeholder text is left in place.
  const QDate start = QDate::fromString(period.section(u':', 0, 0), Qt::ISODate);
  const QDate end = QDate::fromString(period.section(u':', 1), Qt::ISODate);
  if (start.isValid() && end.isValid())
    patch.replace(QStringLiteral("New Text Item"),
                  ReportKit::Json::stringContent(UI::SafeShortDate(start) + u' ' + Strings::kTo() +
                                                 u' ' + UI::SafeShortDate(end)));
  patch.caption(QStringLiteral("Transaction History"), title);
  patch.caption(QStringLiteral("Date"), Strings::kDate());
  patch.caption(QStringLiteral("Amount"), Strings::kAmount());
  patch.caption(QStringLiteral("Payee"), Strings::kPayee());
  patch.caption(QStringLiteral("Total"), Strings::kTotal());
  patch.caption(QStringLiteral("Account"), Strings::kAccount());
  patch.caption(QStringLiteral("Category"), Strings::kCategory());
  patch.caption(QStringLiteral("Tags"), Strings::kTags());
  patch.caption(QStringLiteral("Memo"), Strings::kMemo());
  AddTextSizePatch(patch, 'C');
  return patch.apply(templateText);
}

// Reads the staged rows rather than the HistoryRows in memory, so it needs a filled, committed
// table. The heading's Tag and Total stand over the Tags and Balance columns.
QString HistoryCSV(Platform::SQLiteDatabase& staging) {
  Text::CsvOptions heading;
  heading.quoteAll = false;
  QString out =
      Text::csvLine({Strings::kDate(), QStringLiteral("#"), Strings::kPayee(), Strings::kMemo(),
                     Strings::kCategory(), Strings::kTag(), Strings::kAmount(), Strings::kTotal(),
                     QStringLiteral("C"), Strings::kAccount()},
                    heading);
  // The rowid keeps same-day rows in the order they were inserted; any other order would make the
  // running balance jump about.
  auto rs = staging.SQLSelect(
      QStringLiteral("SELECT DateDisplay, Num, Payee, Memo, Category, Tags, Amount, Balance, C, "
                     "Account FROM TransactionHistory ORDER BY DateValue, rowid"));
  if (!rs)
    throw StagingError(QStringLiteral("The history's rows could not be read back: %1")
                           .arg(staging.ErrorMessage()));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    QStringList cells;
    // IdxField counts from 1, and 10 is the number of columns selected above; the two must change
    // together.
    for (int i = 1; i <= 10; ++i) cells << rs->IdxField(i).StringValue();
    out += Text::csvLine(cells);
  }
  return out;
}

HandOver ShowTransactionHistory(const HistoryRows& rows, const SummaryRequest& request,
                                const ReportContext& context, bool outputOnly, QString* csv) {
  {
    // The block ends the staging table's lifetime before the kit is handed the report. Since
    // commit comes last, an insert that throws leaves before it.
    StagingTable table(context.staging, QStringLiteral("TransactionHistory"), historyColumns());
    for (const HistoryRow& r : rows.rows)
      table.insert({r.transactionId, r.dateValue, r.dateDisplay, r.num, r.payee, r.category, r.tags,
                    r.memo, r.amount, r.amountValue, r.balance, r.c, r.account});
    table.commit();
  }
  Data::CWDatabase& db = *context.data;
  const QString title =
      request.name.isEmpty() ? UI::SmartTitleCase(Strings::kTransactionHistory()) : request.name;
  const QString patched = PatchHistoryTemplate(
      TemplateText(Templates::TransactionHistory()), rows.period, title, context.baseDecimals,
      db.GetBaseCurrencyPrefix(), db.GetBaseCurrencySuffix(), context.dark);
  HandOver h = HandOverToKit(patched, context, outputOnly);
  // A null csv skips the text, for callers that want just the preview or output.
  if (csv) *csv = HistoryCSV(*context.staging);
  return h;
}

// Computes on the calling thread with no way to cancel. The caches are reset first, so that names
// changed since an earlier report are read again.
HandOver TransactionHistoryReport(const SummaryRequest& request, const ReportContext& context,
                                  bool outputOnly, QString* csv) {
  UI::ResetCachedItems();
  return ShowTransactionHistory(TransactionHistoryRows(*context.data, request), request, context,
                                outputOnly, csv);
}

}  // namespace Reporting
