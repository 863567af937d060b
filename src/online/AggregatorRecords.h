// The bank-connection service's records of one linked account as its client builds them from a
// reply: every value is the service's text, a member the reply left out an empty text ("0" for
// a transaction's amount). The import reads them; nothing here is converted yet.
#pragma once

#include <QList>
#include <QString>

namespace CWConnect {

struct AggregatorTransaction {
  QString id;      // the aggregator's id of the transaction
  QString date;    // year-month-day
  QString number;  // the check number, else the base type in title case
  QString payee;   // the merchant's name
  QString amount = QStringLiteral("0");  // signed decimal text, > 0 into the account
  QString memo;    // the original description
  QString status;  // only "posted" is stored
  QString action;  // the aggregator's name of an investment transaction's type
  QString price;
  QString quantity;
  QString symbol;
  QString investmentTransaction = QStringLiteral("false");  // "true" in an investment account
  QString categoryID;  // the aggregator's category code, decimal digits
  QString baseType;    // "DEBIT" (money out) or "CREDIT", any letter case
};

struct AggregatorAccount {
  QString id;  // the aggregator's id of the account
  QString name;
  QString owner;
  QString number;
  QString type;  // the service's container name
  QString providerAccountId;
  QString balance;  // signed decimal text; empty when the service reports none
};

using AggregatorTransactions = QList<AggregatorTransaction>;
using AggregatorAccounts = QList<AggregatorAccount>;

}  // namespace CWConnect
