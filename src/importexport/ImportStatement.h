// What a reader hands the import driver for one unit (a file, an OFX statement, a download of
// one account): who the account is, as the source names it, and the rows it read.
// Every reader fills one: the OFX file and Direct Connect from the statement, QIF and CSV from
// the window's choices, the download from the linked account and the service's figures. The
// OFX statement, Direct Connect and the download carry their rows in it; the CSV file and a QIF
// file hand each row to the store as they read it (they hold one record at a time), a QIF file
// after its own checks of transfers and opening balances.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "importexport/AccountProposal.h"
#include "platform/currency/Currency.h"

namespace ImportExport {

// How a unit's rows are checked: not at all (a file of another application, Direct Connect,
// whose rows stop at their ids), by the general check, by the OFX check, which leaves rows of
// earlier downloads to their ids and names the paired split lines, or by the service's.
enum class DuplicateCheck { None, General, Ofx, Aggregator };

// One split line of a row, as the source names it.
struct ImportSplitLine {
  QString category;  // a category path, or an account name in brackets
  QString memo;
  Platform::Currency amount;  // > 0 into the account
  QStringList tags;
};

// What an investment row carries beside its cash.
struct ImportTrade {
  qint64 action = 0;  // the shared code, 0 buy ... 11 shares out; -1 a kind that moves neither
                      // shares nor cash
  QString security;   // the symbol, or for a QIF record the name (else the symbol)
  // The number of shares (its sign aside, the action says which way they go) and their price;
  // absent when the source's text is no number.
  std::optional<double> quantity = 0.0;
  std::optional<Platform::Currency> price = Platform::Currency();
  // The fee parts the source names; absent when it names none.
  std::optional<Platform::Currency> commission, fees;
  QString typeName;         // the service's name of the kind, which sets the action at storing
  QString transferAccount;  // where a QIF record's cash went ("X")
};

// Whether a row is stored, and cleared: a pending row of the service is listed and left
// out (its date still reaches the next download).
enum class RowStatus { Uncleared, Cleared, Pending };

// One row as the reader read it: texts decoded and cut to the readers' cap; a date or amount
// whose text does not read is absent, and the store counts and leaves the row out.
struct ImportRow {
  std::optional<QDate> date;
  QString number;
  QString payee;
  QString memo;
  std::optional<Platform::Currency> amount;  // > 0 into the account
  QString category;  // the category or transfer as the source names it; empty: none
  // The category the reader settled itself (a QIF file, whose brackets name its accounts and
  // whose one split line stands for the row's category); -1 none. It replaces category.
  std::optional<qint64> categoryId;
  QStringList tags;
  qint64 categoryCode = 0;  // the service's category code; 0 none
  QString onlineId;         // FITID, the service's id; empty: none
  RowStatus status = RowStatus::Uncleared;
  QList<ImportSplitLine> splits;
  std::optional<ImportTrade> trade;  // an investment row
  int line = 0;  // the 1-based line it starts on; 0 where the source has no lines
};

struct ImportStatement {
  StatementKind kind = StatementKind::Unknown;
  // The account's number as the source writes it (an OFX ACCTID, the linked online id); empty
  // when it names none.
  QString accountNumber;
  QString currency;  // the statement's own currency code; empty when it names none
  // The institution's closing figure: absent is no 0.
  std::optional<Platform::Currency> balance;
  // The account the source is linked to; -1: found by the number, else chosen.
  qint64 accountId = -1;
  // The account is chosen inside the store, whose transaction holds an account the chooser
  // adds (a QIF file).
  bool choosesWithinStore = false;
  bool fromBank = true;  // the origin flag: a bank's own file
  DuplicateCheck check = DuplicateCheck::General;
  QList<ImportRow> rows;  // as read, in the source's order
  // The source writes every amount unsigned (an OFX statement): a "debit" above zero goes out.
  bool unsignedAmounts = false;
};

}  // namespace ImportExport
