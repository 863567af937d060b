#include "reports/CashFlowDetailReport.h"

#include <sqlite3.h>

#include <QDate>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>

#include "core/strings/Strings.h"
#include "core/text/Csv.h"
#include "data/CWDatabase.h"
#include "platform/reportkit/DBWrapper.h"
#include "platform/reportkit/Preview.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "reports/CashFlow.h"
#include "reports/ReportTemplates.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"
#include "ui/NameCaches.h"

namespace Reporting {

using Platform::Currency;

namespace {

const QStringList& detailColumns() {
  static const QStringList columns = {
      QStringLiteral("DateValue"),   QStringLiteral("DateDisplay"),
      QStringLiteral("Type"),        QStringLiteral("CategorySort"),
      QStringLiteral("Category"),    QStringLiteral("SubCategory"),
      QStringLiteral("Income"),      QStringLiteral("Expense"),
      QStringLiteral("Amount"),      QStringLiteral("Payee"),
      QStringLiteral("Memo"),        QStringLiteral("TransactionID"),
      QStringLiteral("AccountName"), QStringLiteral("CheckNumber")};
  return columns;
}

QString columnText(sqlite3_stmt* s, int c) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
  return text ? QString::fromUtf8(text, sqlite3_column_bytes(s, c)) : QString();
}

struct TransactionFacts {
  QString date;
  qint64 payee = 0, category = 0, account = 0;
  QString number;
};

}  // namespace

QString DetailPeriod(const QStringList& dateRanges) {
  QString start, end;
  for (const QString& range : dateRanges) {
    const QString from = range.section(u':', 0, 0), to = range.section(u':', 1);
    if (start.isEmpty() || from < start) start = from;
    if (end.isEmpty() || to > end) end = to;
  }
  return dateRanges.isEmpty() ? QString() : start + u':' + end;
}

DetailRows CashFlowDetailRows(Data::CWDatabase& db, const SummaryRequest& request,
                              const std::function<bool()>& cancelled) {
  UI::CacheDatabaseScope scope(db);
  DetailRows out;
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
  const CashFlowResult flow = DetermineCashFlow(db, query);
  out.income = flow.income;
  out.expense = flow.expense;

  // The engine's records of each key, in their order.
  QHash<qint64, std::vector<const CashFlowDetail*>> byKey;
  for (const CashFlowDetail& d : flow.details) byKey[d.key].push_back(&d);

  // The facts of every transaction behind the records, read in one statement in date order
  // (then id): each key lists its transactions in that order.
  struct Facts {
    int rank = 0;
    TransactionFacts facts;
  };
  QHash<qint64, Facts> facts;
  {
    QStringList ids;
    QSet<qint64> seen;
    for (const CashFlowDetail& d : flow.details)
      if (!seen.contains(d.transactionId)) {
        seen.insert(d.transactionId);
        ids.append(QString::number(d.transactionId));
      }
    facts.reserve(ids.size());
    int rank = 0;
    if (!ids.isEmpty() && !(cancelled && cancelled()))
      db.SQLStepSafe(QStringLiteral("SELECT ID, TransactionDate, PayeeID, CategoryID, AccountID, "
                                    "Number FROM Transactions WHERE ID IN (%1) ORDER BY "
                                    "TransactionDate, ID")
                         .arg(ids.join(u',')),
                     {}, [&](sqlite3_stmt* s) {
                       Facts& f = facts[sqlite3_column_int64(s, 0)];
                       f.rank = rank++;
                       f.facts.date = columnText(s, 1);
                       f.facts.payee = sqlite3_column_int64(s, 2);
                       f.facts.category = sqlite3_column_int64(s, 3);
                       f.facts.account = sqlite3_column_int64(s, 4);
                       f.facts.number = columnText(s, 5);
                     });
  }

  // The short date of each day once: formatting it is most of a row's cost.
  QHash<QString, QString> shortDates;
  const auto shortDate = [&](const QString& stored) {
    const QString day = stored.left(10);
    auto it = shortDates.constFind(day);
    if (it == shortDates.constEnd()) {
      const QDate date = QDate::fromString(day, Qt::ISODate);
      it = shortDates.insert(day, date.isValid() ? UI::SafeShortDate(date) : stored);
    }
    return *it;
  };
  const QString expenseLabel = Strings::kExpense();
  const QString incomeLabel = u' ' + Strings::kIncome();
  const int subtotal = request.subtotal;
  out.rows.reserve(flow.details.size() + 2);
  for (const qint64 key : flow.keys) {
    if (cancelled && cancelled()) break;
    const std::vector<const CashFlowDetail*>& entries = byKey[key];
    // The key's transactions in date order, each with its entries under the key.
    QHash<qint64, std::vector<const CashFlowDetail*>> ofTransaction;
    std::vector<std::pair<int, qint64>> transactions;  // rank, id
    for (const CashFlowDetail* d : entries) {
      auto& list = ofTransaction[d->transactionId];
      if (list.empty()) {
        const auto f = facts.constFind(d->transactionId);
        if (f != facts.constEnd()) transactions.emplace_back(f->rank, d->transactionId);
      }
      list.push_back(d);
    }
    std::sort(transactions.begin(), transactions.end());
    const QString name =
        subtotal == kCashFlowByPayee ? UI::GetCachedPayee(key) : UI::GetCachedCategory(key);
    QString type, category, sub;
    switch (subtotal) {
      case kCashFlowByParent: {
        const QStringList parts = name.split(u':');
        category = parts.first();
        sub = parts.last();
        type = UI::GetCachedCategoryExpense(UI::GetCachedUltimateParentID(key)) ? expenseLabel
                                                                                : incomeLabel;
        break;
      }
      case kCashFlowByPayee:
        category = sub = name;
        type = QStringLiteral(" ");
        break;
      default:
        category = sub = name;
        type = UI::GetCachedCategoryExpense(key) ? expenseLabel : incomeLabel;
        break;
    }
    for (const auto& [rank, id] : transactions) {
      const TransactionFacts& f = facts.constFind(id)->facts;
      const QString payee = subtotal == kCashFlowByPayee ? UI::GetCachedCategory(f.category)
                                                         : UI::GetCachedPayee(f.payee);
      const QString account = UI::GetCachedAccount(f.account);
      const QString idText = QString::number(id);
      const QString dateDisplay = shortDate(f.date);
      // Every entry of the transaction under this key, each split line on its own row.
      for (const CashFlowDetail* d : ofTransaction.value(id)) {
        DetailRow row;
        row.dateValue = f.date;
        row.dateDisplay = dateDisplay;
        row.type = subtotal == kCashFlowByTag ? UI::GetCachedTag(d->tagId) : type;
        row.categorySort = category;
        row.category = category;
        row.subCategory = sub;
        // The engine's classification: an incoming transfer is income, as in its totals.
        (d->expense ? row.expense : row.income) = d->amount.toDouble();
        row.amount = d->amount.toDouble();
        row.payee = payee;
        row.memo = d->memo;
        row.transactionId = idText;
        row.accountName = account;
        row.checkNumber = f.number;
        out.rows.push_back(std::move(row));
      }
    }
  }
  if (subtotal == kCashFlowByCategory || subtotal == kCashFlowByParent) {
    for (const bool income : {true, false}) {
      DetailRow row;
      row.type = Strings::kSummary();
      row.categorySort = DetailSummarySortKey();
      row.category = Strings::kTotal();
      row.subCategory = income ? u' ' + Strings::kTotalIncome() : Strings::kTotalExpense();
      row.amount = (income ? out.income : out.expense).toDouble();
      out.rows.push_back(std::move(row));
    }
  }
  return out;
}

QString PatchDetailTemplate(const QString& templateText, int subtotal, const QString& period,
                            const QString& title, qint64 baseDecimals, const QString& basePrefix,
                            const QString& baseSuffix, bool dark) {
  ReportKit::TemplatePatch patch;
  patch.replaceEvery(QStringLiteral("[no currency symbol]"),
                     UI::GetReportFormatString(false, baseDecimals));
  patch.replaceEvery(QStringLiteral("[with currency symbol]"),
                     UI::GetReportFormatString(false, baseDecimals, basePrefix, baseSuffix));
  AddColourPatch(patch, dark);
  // By payee the payee and category columns change places: the groups are payees.
  const QString payeeCaption =
      subtotal == kCashFlowByPayee ? Strings::kCategory() : Strings::kPayee();
  const QString categoryCaption =
      subtotal == kCashFlowByPayee ? Strings::kPayee() : Strings::kCategory();
  patch.caption(QStringLiteral("Category"), categoryCaption);
  patch.caption(QStringLiteral("Date"), Strings::kDate());
  patch.caption(QStringLiteral("Payee"), payeeCaption);
  patch.caption(QStringLiteral("Memo"), Strings::kMemo());
  patch.caption(QStringLiteral("Account"), Strings::kAccount());
  patch.caption(QStringLiteral("Amount"), Strings::kAmount());
  const QString to = u' ' + Strings::kTo() + u' ';
  const QDate start = QDate::fromString(period.section(u':', 0, 0), Qt::ISODate);
  const QDate end = QDate::fromString(period.section(u':', 1), Qt::ISODate);
  if (start.isValid() && end.isValid())
    patch.replace(
        QStringLiteral("New Text Item"),
        ReportKit::Json::stringContent(UI::SafeShortDate(start) + to + UI::SafeShortDate(end)));
  patch.caption(QStringLiteral("Income vs. Expense Detail"), title);
  AddTextSizePatch(patch, 'D');
  return patch.apply(templateText);
}

void HideDetailBands(QJsonObject& root, int subtotal) {
  if (subtotal == kCashFlowByParent) return;
  ReportKit::Json::setItemMember(root, QStringLiteral("1"),
                                 QStringLiteral("CashFlowDetail.Category1"),
                                 QStringLiteral("visible"), QStringLiteral("false"));
}

namespace {

// The CSV text of the detail's transaction rows in their order.
class DetailCsvWriter {
 public:
  explicit DetailCsvWriter(int subtotal) : mSubtotal(subtotal) {
    mHeading.quoteAll = false;
    QStringList head;
    switch (subtotal) {
      case kCashFlowByParent:
        head << Strings::kCategory() << Strings::kSubcategory() << Strings::kDate()
             << Strings::kPayee();
        break;
      case kCashFlowByPayee:
        head << Strings::kPayee() << Strings::kDate() << Strings::kCategory();
        break;
      case kCashFlowByTag:
        head << Strings::kTag() << Strings::kCategory() << Strings::kDate() << Strings::kPayee();
        break;
      default:
        head << Strings::kCategory() << Strings::kDate() << Strings::kPayee();
        break;
    }
    head << Strings::kMemo() << Strings::kAccount() << QStringLiteral("#") << Strings::kAmount();
    mOut = Text::csvLine(head, mHeading);
  }

  void add(const QString& type, const QString& category, const QString& subCategory,
           const QString& dateDisplay, const QString& payee, const QString& memo,
           const QString& account, const QString& checkNumber, double amount) {
    group(category, amount);
    // The line as Text::csvLine writes it, without a list and a text per cell.
    mOut.reserve(mOut.size() + 160);
    if (mSubtotal == kCashFlowByTag) {
      cell(type);
      mOut += u',';
    }
    cell(category);
    if (mSubtotal == kCashFlowByParent) {
      mOut += u',';
      cell(subCategory);
    }
    for (const QString* text : {&dateDisplay, &payee, &memo, &account, &checkNumber}) {
      mOut += u',';
      cell(*text);
    }
    mOut += u',';
    const QString number = PlainNumber(amount);
    // A plain signed number is a value to a spreadsheet, never a formula: quoted as it is.
    if (isPlainNumber(number))
      quoted(number);
    else
      mOut += Text::csvCell(number);
    mOut += u'\n';
  }

  // A line made by Text::csvLine from the cells of the staged table.
  void addLine(const QString& category, double amount, const QStringList& cells) {
    group(category, amount);
    mOut += Text::csvLine(cells);
  }

  QString finish() {
    if (mInGroup) mOut += subtotalLine();
    return std::move(mOut);
  }

 private:
  QString subtotalLine() const {
    return QStringLiteral(",,,,,,") + Text::csvCell(Strings::kSubtotal(), mHeading) + u',' +
           Text::csvQuote(PlainNumber(mSum.toDouble())) + u'\n';
  }
  // By parent category a subtotal line closes each group.
  void group(const QString& category, double amount) {
    if (mSubtotal != kCashFlowByParent) return;
    if (mInGroup && category != mGroup) {
      mOut += subtotalLine();
      mSum = Currency();
    }
    mInGroup = true;
    mGroup = category;
    mSum += Currency::fromDouble(amount);
  }
  static bool isPlainNumber(const QString& s) {
    qsizetype i = s.startsWith(u'-') ? 1 : 0;
    if (i >= s.size()) return false;
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
      const QChar c = s[i];
      if (c >= u'0' && c <= u'9') {
        digits = true;
      } else if (c == u'.' && digits && !point) {
        point = true;
      } else {
        return false;
      }
    }
    return digits;
  }
  void quoted(const QString& text) {
    mOut += u'"';
    if (text.contains(u'"')) {
      for (const QChar c : text) {
        if (c == u'"') mOut += u'"';
        mOut += c;
      }
    } else {
      mOut += text;
    }
    mOut += u'"';
  }
  // Text::csvCell with its default options: a cell that could start a formula goes through it.
  void cell(const QString& text) {
    if (!text.isEmpty()) {
      const QChar first = text.front();
      if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' ||
          first == u'\r') {
        mOut += Text::csvCell(text);
        return;
      }
    }
    quoted(text);
  }
  int mSubtotal;
  Text::CsvOptions mHeading;
  QString mOut, mGroup;
  bool mInGroup = false;
  Currency mSum;
};

// Two texts in the order the staging database sorts them: by code point (its UTF-8 bytes),
// with ASCII letters alone folded when upper() is asked for, as its built-in upper() does.
int compareStored(QStringView a, QStringView b, bool upper) {
  // Rows of one group share their texts.
  if (a.data() == b.data() && a.size() == b.size()) return 0;
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    char16_t x = a[i].unicode(), y = b[i].unicode();
    if (upper) {
      if (x >= u'a' && x <= u'z') x = char16_t(x - 32);
      if (y >= u'a' && y <= u'z') y = char16_t(y - 32);
    }
    if (x == y) continue;
    // Surrogates (characters above U+FFFF) come after U+E000...U+FFFF in code point order.
    const auto fix = [](char16_t c) {
      return c >= 0xD800 ? (c >= 0xE000 ? int(c) - 0x800 : int(c) + 0x2000) : int(c);
    };
    return fix(x) < fix(y) ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

QString DetailCSV(const DetailRows& rows, int subtotal) {
  // The rows as the staged table gives them back (the same order as DetailCSV(staging)):
  // the grouping's keys case-blind, then date, payee, memo, account, number, amount, rowid.
  std::vector<const DetailRow*> order;
  order.reserve(rows.rows.size());
  const QString summary = DetailSummarySortKey();
  for (const DetailRow& r : rows.rows)
    if (r.categorySort != summary) order.push_back(&r);
  const auto keys = [subtotal](const DetailRow& r) -> std::pair<const QString*, const QString*> {
    switch (subtotal) {
      case kCashFlowByParent:
        return {&r.categorySort, &r.subCategory};
      case kCashFlowByTag:
        return {&r.type, &r.category};
      default:
        return {&r.category, nullptr};
    }
  };
  std::sort(order.begin(), order.end(), [&](const DetailRow* a, const DetailRow* b) {
    const auto [a1, a2] = keys(*a);
    const auto [b1, b2] = keys(*b);
    if (const int c = compareStored(*a1, *b1, true)) return c < 0;
    if (a2)
      if (const int c = compareStored(*a2, *b2, true)) return c < 0;
    for (const auto field : {&DetailRow::dateValue, &DetailRow::payee, &DetailRow::memo,
                             &DetailRow::accountName, &DetailRow::checkNumber})
      if (const int c = compareStored(a->*field, b->*field, false)) return c < 0;
    if (a->amount != b->amount) return a->amount < b->amount;
    return a < b;  // rowid: the order they were staged in
  });
  DetailCsvWriter csv(subtotal);
  for (const DetailRow* r : order)
    csv.add(r->type, r->category, r->subCategory, r->dateDisplay, r->payee, r->memo, r->accountName,
            r->checkNumber, r->amount);
  return csv.finish();
}

QString DetailCSV(Platform::SQLiteDatabase& staging, int subtotal) {
  // Dates in calendar order (DateValue), whatever the short date format.
  const QString tail =
      QStringLiteral("DateValue, Payee, Memo, AccountName, CheckNumber, Amount, rowid");
  QString order;
  switch (subtotal) {
    case kCashFlowByParent:
      order = QStringLiteral("Upper(CategorySort), Upper(SubCategory), ") + tail;
      break;
    case kCashFlowByTag:
      order = QStringLiteral("Upper(Type), Upper(Category), ") + tail;
      break;
    default:
      order = QStringLiteral("Upper(Category), ") + tail;
      break;
  }
  auto rs = staging.SQLSelect(
      QStringLiteral("SELECT CategorySort, Type, Category, SubCategory, DateDisplay, Payee, Memo, "
                     "AccountName, CheckNumber, Amount FROM CashFlowDetail WHERE CategorySort IS "
                     "NOT ? ORDER BY ") +
          order,
      {DetailSummarySortKey()});
  if (!rs)
    throw StagingError(
        QStringLiteral("The detail's rows could not be read back: %1").arg(staging.ErrorMessage()));
  DetailCsvWriter csv(subtotal);
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const auto f = [&](int i) { return rs->IdxField(i).StringValue(); };
    const QString category = f(3);
    const double amount = rs->IdxField(10).DoubleValue();
    QStringList cells;
    if (subtotal == kCashFlowByTag) cells << f(2);
    cells << category;
    if (subtotal == kCashFlowByParent) cells << f(4);
    cells << f(5) << f(6) << f(7) << f(8) << f(9) << PlainNumber(amount);
    csv.addLine(category, amount, cells);
  }
  return csv.finish();
}

HandOver ShowCashFlowDetail(const DetailRows& rows, const SummaryRequest& request,
                            const ReportContext& context, bool outputOnly, QString* csv) {
  {
    StagingTable table(context.staging, QStringLiteral("CashFlowDetail"), detailColumns());
    for (const DetailRow& r : rows.rows) {
      int c = 0;
      for (const QString* text :
           {&r.dateValue, &r.dateDisplay, &r.type, &r.categorySort, &r.category, &r.subCategory})
        table.bind(c++, *text);
      for (const std::optional<double>* v : {&r.income, &r.expense}) {
        if (*v)
          table.bind(c, **v);
        else
          table.bindNull(c);
        ++c;
      }
      table.bind(c++, r.amount);
      for (const QString* text :
           {&r.payee, &r.memo, &r.transactionId, &r.accountName, &r.checkNumber})
        table.bind(c++, *text);
      table.insertRow();
    }
    table.commit();
  }
  Data::CWDatabase& db = *context.data;
  const QString title = request.name.isEmpty() ? Strings::kIncomeVsExpenseDetail() : request.name;
  const QString patched = PatchDetailTemplate(
      TemplateText(Templates::CashFlowDetail()), request.subtotal, rows.period, title,
      context.baseDecimals, db.GetBaseCurrencyPrefix(), db.GetBaseCurrencySuffix(), context.dark);
  QJsonObject json = ReportKit::Json::parseTemplate(CleanUpText(patched));
  HideDetailBands(json, request.subtotal);
  HandOver h = HandOverToKit(std::move(json), context, outputOnly);
  // From the rows just staged: the same text as reading the table back, without the wait.
  if (csv) *csv = DetailCSV(rows, request.subtotal);
  return h;
}

HandOver CashFlowDetailReport(const SummaryRequest& request, const ReportContext& context,
                              bool outputOnly, QString* csv) {
  UI::ResetCachedItems();
  return ShowCashFlowDetail(CashFlowDetailRows(*context.data, request), request, context,
                            outputOnly, csv);
}

QVariant CashFlowDetailWorker::Compute(Data::CWDatabase& snapshot, const QVariant& request) {
  auto result = std::make_shared<DetailResult>();
  result->request = request.value<SummaryRequest>();
  result->rows = CashFlowDetailRows(snapshot, result->request, [this] { return Cancelled(); });
  return QVariant::fromValue(DetailResultPtr(std::move(result)));
}

}  // namespace Reporting
