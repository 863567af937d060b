// The account proposed for a statement: the one rule behind the OFX, QIF and CSV import's
// account choosers and the bank-connection link window, so that a user's Return files rows in
// an account of the statement's own kind. The rule is a pure function of the accounts on
// offer; the windows read the accounts and show the answer.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace Data {
class CWDatabase;
}

namespace ImportExport {

// What kind of account a statement's rows belong in, as its file or service says.
enum class StatementKind {
  Unknown,         // the file names no kind: nothing is proposed
  Bank,            // OFX bank statement (checking, savings, money market, credit line), QIF Bank
  Card,            // OFX card statement, QIF CCard
  Investment,      // OFX investment statement, QIF Invst
  Cash,            // QIF Cash
  OtherAsset,      // QIF Oth A
  OtherLiability,  // QIF Oth L
  Loan,            // an online loan or mortgage
  CsvFile,         // a CSV file: bank rows, for a bank, cash or card account
};

// The kind of a statement whose rows are for an account of this type (Accounts.Type).
StatementKind KindOfAccountType(qint64 accountType);

// The account types that take a statement of the kind, in the order they are equal (none for
// Unknown).
QList<qint64> AccountTypesFor(StatementKind kind);

// One account on offer.
struct ProposalAccount {
  qint64 id = -1;
  qint64 type = -1;  // Accounts.Type
  QString number;    // Accounts.LastFourDigits: a whole or a short number, may be empty
  QString name;      // the full name without digits, as the sidebar shows it
  QString currency;  // the code of its currency ("USD"); empty when the file names none
};

// Whether an account's currency takes a statement's money: the same code, letter case
// ignored, or either one unknown (a file that names no currency leaves the choice to the kind).
bool CurrencyFits(QStringView account, QStringView statement);

// The currency code a file or a service names, when it is three letters A-Z ("USD"); anything
// else ("usd", "US", "USDX", none, or a text with controls in it) is an unknown currency: empty.
QString CurrencyCodeOf(QStringView named);

// Whether an account's stored number is the statement's: the same once blanks and dashes are
// dropped and letter case ignored, or the same last four digits (banks send whole and masked
// numbers, "xxxx1234").
bool AccountNumbersMatch(QStringView stored, QStringView statement);

// The account proposed, -1 for none. Only accounts of the statement's kind and currency
// (CurrencyFits) count, taken in the sidebar's order (Data::AccountListKey), whatever order the
// chooser lists them in: among them the first whose number matches the statement's, else the
// current account (the register the main window shows; -1 for none), else the first. With no
// such account nothing is proposed, and the user picks one or adds one; never an account of
// another kind or currency, whose choice the windows ask about.
qint64 ProposeAccount(StatementKind kind, QStringView statementNumber,
                      const QList<ProposalAccount>& accounts, qint64 currentAccountId,
                      QStringView statementCurrency = {});

// The accounts with these ids, in the given order, with their types, numbers, names and
// currencies; an id that no account has is left out.
QList<ProposalAccount> ReadProposalAccounts(Data::CWDatabase& db, const QList<qint64>& ids);

}  // namespace ImportExport
