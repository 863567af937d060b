// The income and expense summary by category of one data file over one date range, as a process
// of its own, so it can be timed whole beside hledger's balance of the same postings: the file
// opened read-only in one read transaction as a report worker opens it, every account, payee and
// category chosen, the cash-flow engine's totals printed as hledger prints its CSV ("cat:<id>"
// and the total in the base currency, exact to the money type's four decimals).
//
//   summary-by-category FILE START END     (SQL dates, both included)
//
// It links the engine and the data layer only: a start that loads no window library.
#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "platform/services/RuntimeException.h"
#include "reports/CashFlow.h"

namespace {

QList<qint64> ids(Data::CWDatabase& db, const char* sql) {
  QList<qint64> out;
  db.SQLStepSafe(QString::fromLatin1(sql), {},
                 [&](sqlite3_stmt* s) { out.append(sqlite3_column_int64(s, 0)); });
  return out;
}

// "-12.3400": the exact count of ten-thousandths, never through a double.
std::string amountText(Platform::Currency amount) {
  const qint64 count = amount.count();
  const unsigned long long magnitude = count < 0 ? 0ULL - static_cast<unsigned long long>(count)
                                                 : static_cast<unsigned long long>(count);
  char text[32];
  std::snprintf(text, sizeof text, "%s%llu.%04llu", count < 0 ? "-" : "", magnitude / 10000,
                magnitude % 10000);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FILE START END\n", argc > 0 ? argv[0] : "summary-by-category");
    return 2;
  }
  Data::CWDatabase db;
  db.setDatabaseFile(QString::fromLocal8Bit(argv[1]));
  db.setReadOnly(true);
  if (!db.Connect()) {
    std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(db.ErrorMessage()));
    return 1;
  }
  try {
    db.SQLExecute(QStringLiteral("BEGIN"));
    Reporting::CashFlowQuery query;
    query.startDate = QString::fromLatin1(argv[2]);
    query.endDate = QString::fromLatin1(argv[3]);
    query.withDetails = false;
    query.accounts = ids(db, "SELECT ID FROM Accounts WHERE NOT (" CW_IS_CATEGORY ")");
    query.payees = ids(db, "SELECT ID FROM Payees");
    query.categories = ids(db, "SELECT ID FROM Accounts");  // transfers included
    const Reporting::CashFlowResult result = Reporting::DetermineCashFlow(db, query);
    Reporting::RefuseBeyondMoney(result);
    std::string out = "\"account\",\"balance\"\n";
    for (const qint64 key : result.keys)
      out += "\"cat:" + std::to_string(key) + "\",\"" + amountText(result.total(key)) + "\"\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
  } catch (const Platform::RuntimeException& e) {
    std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(e.Message));
    return 1;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
