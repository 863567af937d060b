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

// Whether a row is stored, and cleared: a pending row of the service is listed and left
// out (its date still reaches the next download).
enum class RowStatus { Uncleared, Cleared, Pending };

// How a trade names its security: by the symbol (found, else added with it as name and
// symbol), by the symbol where it has one and else none (the service), or by the name, else
// the symbol, added with the text as both (a QIF record).
enum class SecurityKey { Symbol, SymbolOrNone, NameOrSymbol };

// What an investment row carries beside its cash, with the rules its source writes it by.
struct ImportTrade {
  // The shared code: 0 buy, 1 sell, 2 dividend, 3 reinvest, 4 short sell, 5 cover, 6 cash
  // out, 7 cash in, 10 shares in, 11 shares out; -1 a kind that moves neither shares nor cash.
  qint64 action = 0;
  QString security;
  SecurityKey securityKey = SecurityKey::Symbol;
  // By the symbol, a security the source names without one: its unique id (an OFX CUSIP or the
  // statement's own id) and the name its list gives (ImportSecurities::byUniqueId).
  QString securityUniqueId;
  QString securityName;
  // The number of shares and their price; absent when the source's text is no number. A short
  // sale or a cover without them (the service gives none) is stored without its shares.
  std::optional<double> quantity = 0.0;
  std::optional<Platform::Currency> price = Platform::Currency();
  // The quantity keeps the sign the source gives it (QIF, the service); else the action says
  // which way the shares go and the quantity is their number.
  bool quantityAsGiven = false;
  // The fee parts the source names; absent when it names none, and the total tells the fee.
  std::optional<Platform::Currency> commission, fees;
  // A dividend's column holds the total's size (QIF, the service); else the total as signed.
  bool dividendAsSize = false;
  // A price the stored trade adds to its security's price history (a QIF record's).
  std::optional<Platform::Currency> priceToRecord;
  // A trade the institution reports has settled; a QIF record and the service say their own.
  RowStatus status = RowStatus::Cleared;
  QString typeName;  // the service's name of the kind, from which its store sets the action
};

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
  // The category a row takes when neither it nor its payee names one (the service's, by its
  // code); -1 none.
  qint64 fallbackCategoryId = -1;
  QString onlineId;  // FITID, the service's id; empty: none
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
  // A trade is one of the source's rows: its payee, number and category stand and it goes
  // through the importer's own preset, filters included (the service); else it has neither
  // payee nor number and goes through the importer's investment preset.
  bool tradesAsRows = false;
  // A trade is stored as one whatever the account's kind (a QIF investment register), else
  // only into an investment account, and as its cash into any other.
  bool tradesInAnyAccount = false;
  // A trade is dated by its day alone, also where a start date is given (a QIF file).
  bool tradeDaysOnly = false;
};

}  // namespace ImportExport
