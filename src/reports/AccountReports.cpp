#include "reports/AccountReports.h"

#include <algorithm>

#include "core/strings/Strings.h"
#include "core/text/Csv.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "platform/reportkit/DBWrapper.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "reports/ReportTemplates.h"
#include "ui/AccountFigures.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"

namespace Reporting {

using Platform::Currency;
using ReportKit::TemplatePatch;

namespace {

constexpr int kCreditCard = 1;
constexpr int kInvestment = 6;

QString caption(const QString& english) { return QStringLiteral("\"data\":\"") + english + u'"'; }

// A caption patch whose value goes in as JSON string content: localized texts and report values
// can hold quotes too, and must not change the template's structure.
void addCaption(TemplatePatch& patch, const QString& english, const QString& value) {
  patch.replace(caption(english), caption(ReportKit::Json::stringContent(value)));
}

}  // namespace

// ---- Account detail -------------------------------------------------------------------------

std::vector<AccountDetailRow> AccountDetailRows(const std::vector<Register::RegisterRow>& rows) {
  using Register::RowKind;
  std::vector<AccountDetailRow> out;
  out.reserve(rows.size());
  QHash<qint64, QString> dates;
  for (const Register::RegisterRow& r : rows) {
    AccountDetailRow d;
    if (r.kind == RowKind::BalanceOnly || r.kind == RowKind::BlankEntry) {
      if (r.hasBalance) d.balance = UI::FormatAmount(r.balance, false, r.decimals);
      out.push_back(std::move(d));
      continue;
    }
    if (r.date.isValid()) {
      auto it = dates.find(r.date.toJulianDay());
      if (it == dates.end()) it = dates.insert(r.date.toJulianDay(), UI::SafeShortDate(r.date));
      d.date = *it;
    }
    d.number = r.number();
    d.payee = r.payee();
    d.category = r.category();
    d.tags = r.tags();
    d.memo = r.memo();
    if (r.hasWithdrawal) d.withdrawal = UI::FormatAmount(r.withdrawal, false, r.decimals);
    if (r.hasDeposit) d.deposit = UI::FormatAmount(r.deposit, false, r.decimals);
    const bool projected = r.kind == RowKind::Projected;
    if (!projected)
      d.cleared = r.status == 2   ? QStringLiteral("R")
                  : r.status == 1 ? QStringLiteral("C")
                                  : QString();
    if (r.hasBalance) d.balance = UI::FormatAmount(r.balance, false, projected ? -1 : r.decimals);
    // Only a recorded transaction has an id the drill-down can open.
    if (!projected && r.transactionId > 0) d.transactionId = QString::number(r.transactionId);
    out.push_back(std::move(d));
  }
  return out;
}

std::shared_ptr<ReportKit::DBWrapper> AccountDetail(bool outputOnly, QString& templateText,
                                                    const std::vector<Register::RegisterRow>& rows,
                                                    const QString& title,
                                                    const ReportContext& context) {
  {
    StagingTable table(
        context.staging, QStringLiteral("AccountDetail"),
        {QStringLiteral("DateDisplay"), QStringLiteral("Num"), QStringLiteral("Payee"),
         QStringLiteral("Debit"), QStringLiteral("Credit"), QStringLiteral("Category"),
         QStringLiteral("Tag"), QStringLiteral("Memo"), QStringLiteral("Balance"),
         QStringLiteral("C"), QStringLiteral("TransactionID")});
    for (const AccountDetailRow& r : AccountDetailRows(rows)) {
      int c = 0;
      for (const QString* text :
           {&r.date, &r.number, &r.payee, &r.withdrawal, &r.deposit, &r.category, &r.tags, &r.memo,
            &r.balance, &r.cleared, &r.transactionId})
        table.bind(c++, *text);
      table.insertRow();
    }
    table.commit();
  }
  TemplatePatch patch;
  AddColourPatch(patch, context.dark);
  addCaption(patch, QStringLiteral("Account Detail"), title);
  addCaption(patch, QStringLiteral("Date"), Strings::kDate());
  addCaption(patch, QStringLiteral("Balance"), Strings::kBalance());
  addCaption(patch, QStringLiteral("Payee"), Strings::kPayee());
  addCaption(patch, QStringLiteral("Tags"), Strings::kTags());
  addCaption(patch, QStringLiteral("Withdrawal"), Strings::kWithdrawal());
  addCaption(patch, QStringLiteral("Deposit"), Strings::kDeposit());
  addCaption(patch, QStringLiteral("Category"), Strings::kCategory());
  addCaption(patch, QStringLiteral("Memo"), Strings::kMemo());
  AddTextSizePatch(patch, 'A');
  HandOver h =
      HandOverToKit(patch.apply(TemplateText(Templates::AccountDetail())), context, outputOnly);
  templateText = h.templateText;
  return h.wrapper;
}

std::vector<Register::RegisterRow> AccountHistoryRows(Data::CWDatabase& db, qint64 accountId,
                                                      const QDate& start, const QDate& end) {
  Register::BuildOptions o;
  o.accountId = accountId;
  o.startDate = start;
  o.endDate = end;
  std::vector<Register::RegisterRow> rows = Register::BuildRegisterRows(db, o);
  // Oldest first, as a statement reads; the newest row carries the balance at the period's end.
  std::erase_if(rows, [](const Register::RegisterRow& r) {
    return r.kind == Register::RowKind::Projected || r.kind == Register::RowKind::BlankEntry ||
           r.kind == Register::RowKind::BalanceOnly;
  });
  Register::SortRows(rows, Register::SortKey::Date, false);
  const Currency closing = db.GetAccountBalance(accountId, false, end);
  Register::ComputeBalances(rows, false, closing, closing);
  return rows;
}

// ---- Accounts -------------------------------------------------------------------------------

QString AccountTypeCaption(int type) {
  switch (type) {
    case 0:
      return Strings::kBankAccounts();
    case 1:
      return Strings::kCreditCards();
    case 2:
      return Strings::kCashAccounts();
    case 3:
      return Strings::kLoanAccounts();
    case 4:
      return Strings::kOtherAssets();
    case 5:
      return Strings::kOtherLiabilities();
    case 6:
      return Strings::kInvestmentAccounts();
    default:
      return QString::number(type);
  }
}

std::shared_ptr<ReportKit::DBWrapper> Accounts(bool outputOnly, QString& templateText,
                                               const ReportContext& context) {
  Data::CWDatabase& db = *context.data;
  UI::AccountFigures figures(db);
  {
    StagingTable table(context.staging, QStringLiteral("Accounts"),
                       {QStringLiteral("Type"), QStringLiteral("Account"),
                        QStringLiteral("Balance"), QStringLiteral("DisplayBalance")});
    auto rs =
        db.SQLSelectSafe(QStringLiteral("SELECT ID, Name, Type FROM Accounts WHERE Type != 10 AND "
                                        "(Closed IS NULL OR Closed = 0) ORDER BY UPPER(Name)"));
    for (; rs && !rs->AfterLastRow(); rs->MoveNext()) {
      const qint64 id = rs->Field(QStringLiteral("ID")).IntegerValue();
      const int type = int(rs->Field(QStringLiteral("Type")).IntegerValue());
      // The shown balance: for an investment account its cash and its holdings at today's
      // prices, as the accounts page shows it.
      Currency value = figures.Balance(id);
      if (type == kInvestment) value += figures.Holdings(id);
      table.insert({AccountTypeCaption(type), rs->Field(QStringLiteral("Name")).StringValue(),
                    value.toDouble() / figures.BaseRate(id), figures.Format(id, value)});
    }
    table.commit();
  }
  TemplatePatch patch;
  patch.replaceEvery(
      QStringLiteral("[with currency symbol]"),
      UI::GetReportFormatString(false, context.baseDecimals, db.GetBaseCurrencyPrefix(),
                                db.GetBaseCurrencySuffix()));
  AddColourPatch(patch, context.dark);
  addCaption(patch, QStringLiteral("Accounts"), Strings::kAccounts());
  AddTextSizePatch(patch, 'B');
  HandOver h =
      HandOverToKit(patch.apply(TemplateText(Templates::AccountsReport())), context, outputOnly);
  templateText = h.templateText;
  return h.wrapper;
}

// ---- Balance sheet --------------------------------------------------------------------------

namespace {

// Holdings counted up to the day, each at its security's current price (no price: nothing).
Currency DatedHoldings(Data::CWDatabase& db, qint64 accountId, const QDate& asOf) {
  auto rs = db.SQLSelectSafe(
      QStringLiteral("SELECT t.InvestmentAction, t.InvestmentQuantity, i.Price FROM Transactions t "
                     "LEFT JOIN Investments i ON i.ID = t.InvestmentID "
                     "WHERE t.AccountID = ? AND t.InvestmentTransaction = '1' "
                     "AND DATE(t.TransactionDate) <= ? ORDER BY t.ID"),
      {accountId, UI::SafeSQLDate(asOf)});
  Currency holdings;
  for (; rs && !rs->AfterLastRow(); rs->MoveNext()) {
    const QVariant price = rs->IdxField(3).Value();
    if (price.isNull()) continue;
    const Currency p = Currency::fromDouble(price.toDouble());
    const double quantity = rs->IdxField(2).DoubleValue();
    switch (rs->IdxField(1).IntegerValue()) {
      case 0:
      case 3:
      case 5:
      case 10:
        holdings = Currency::fromDouble(holdings.toDouble() + quantity * p.toDouble());
        break;
      case 1:
      case 4:
      case 11:
        holdings = Currency::fromDouble(holdings.toDouble() - quantity * p.toDouble());
        break;
      default:
        break;
    }
  }
  return holdings;
}

struct SheetRow {
  int section;  // 0 assets, 1 liabilities, 2 total: the order the report lists them in
  QString account;
  double balance;
  QString display;
};

}  // namespace

std::shared_ptr<ReportKit::DBWrapper> NetWorth(bool outputOnly, QString& templateText,
                                               const QList<qint64>& accountIds,
                                               const QStringList& dateRanges, const QString& title,
                                               const ReportContext& context, QString* csv) {
  Data::CWDatabase& db = *context.data;
  const QString firstRange = dateRanges.value(0);
  const QDate asOf = QDate::fromString(firstRange.section(u':', 1, 1).trimmed(), Qt::ISODate);
  UI::AccountFigures figures(db, asOf);
  const QString basePrefix = db.GetBaseCurrencyPrefix();
  const QString baseSuffix = db.GetBaseCurrencySuffix();

  std::vector<SheetRow> rows;
  Currency netWorth;
  if (!accountIds.isEmpty()) {
    QStringList ids;
    for (const qint64 id : accountIds) ids.append(QString::number(id));
    auto rs = db.SQLSelectSafe(QStringLiteral("SELECT ID, Name, Type FROM Accounts WHERE ID IN "
                                              "(%1) ORDER BY UPPER(Name)")
                                   .arg(ids.join(QLatin1Char(','))));
    for (; rs && !rs->AfterLastRow(); rs->MoveNext()) {
      const qint64 id = rs->Field(QStringLiteral("ID")).IntegerValue();
      const int type = int(rs->Field(QStringLiteral("Type")).IntegerValue());
      Currency value = figures.Balance(id, asOf);
      if (type == kInvestment) value += DatedHoldings(db, id, asOf);
      // A currency without a usable rate counts as the base currency (no division by 0).
      const Currency converted = figures.InBaseCurrency(id, value);
      if ((type == kInvestment ? value : converted) == Currency()) continue;
      const bool liability = type == kCreditCard || (converted < Currency() && type != kInvestment);
      rows.push_back({liability ? 1 : 0, rs->Field(QStringLiteral("Name")).StringValue(),
                      converted.toDouble(), figures.Format(id, value)});
      netWorth = Currency::fromDouble(netWorth.toDouble() + converted.toDouble());
    }
  }
  // Sections in their fixed order whatever their names sort as in the user's language.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const SheetRow& a, const SheetRow& b) { return a.section < b.section; });
  rows.push_back({2, Strings::kNetWorth(), netWorth.toDouble(),
                  UI::FormatAmount(netWorth, false, context.baseDecimals, basePrefix, baseSuffix)});
  {
    StagingTable table(context.staging, QStringLiteral("NetWorth"),
                       {QStringLiteral("Type"), QStringLiteral("Account"),
                        QStringLiteral("Balance"), QStringLiteral("DisplayBalance")});
    const QString sections[] = {Strings::kAssets(), Strings::kLiabilities(), Strings::kTotal()};
    for (const SheetRow& r : rows)
      table.insert({sections[r.section], r.account, r.balance, r.display});
    table.commit();
  }

  TemplatePatch patch;
  patch.replaceEvery(
      QStringLiteral("[with currency symbol]"),
      UI::GetReportFormatString(false, context.baseDecimals, basePrefix, baseSuffix));
  AddColourPatch(patch, context.dark);
  addCaption(patch, QStringLiteral("Balance Sheet"),
             title.isEmpty() ? UI::SmartTitleCase(Strings::kBalanceSheet()) : title);
  patch.replace(QStringLiteral("New Text Item"),
                ReportKit::Json::stringContent(UI::SafeShortDate(asOf)));
  AddTextSizePatch(patch, 'B');
  HandOver h =
      HandOverToKit(patch.apply(TemplateText(Templates::NetWorthReport())), context, outputOnly);
  templateText = h.templateText;
  if (csv) *csv = NetWorthCSV(*context.staging, context.baseDecimals, basePrefix, baseSuffix);
  return h.wrapper;
}

QString NetWorthCSV(Platform::SQLiteDatabase& staging, qint64 baseDecimals,
                    const QString& basePrefix, const QString& baseSuffix) {
  QString out;
  // Staged in the report's order: the sections in their fixed order, accounts by name.
  auto rs = staging.SQLSelect(
      QStringLiteral("SELECT Type, Account, Balance, DisplayBalance FROM NetWorth ORDER BY rowid"));
  if (!rs) {
    throw StagingError(QStringLiteral("The balance sheet's rows could not be read back: %1")
                           .arg(staging.ErrorMessage()));
  }
  Text::CsvOptions options;
  QString previous;
  bool started = false;
  Currency sum;
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const QString type = rs->IdxField(1).StringValue();
    if (!started || type != previous) {
      if (started)
        out += Text::csvLine(
            {QString(), UI::FormatAmount(sum, false, baseDecimals, basePrefix, baseSuffix)},
            options);
      started = true;
      sum = Currency();
      out += Text::csvLine({type, QString()}, options);
    }
    out += Text::csvLine({rs->IdxField(2).StringValue(), rs->IdxField(4).StringValue()}, options);
    sum += Currency::fromDouble(rs->IdxField(3).DoubleValue());
    previous = type;
  }
  return out;
}

}  // namespace Reporting
