/*
 * Picks the account to propose for a statement by narrowing the accounts on offer and then ranking
 * what is left. ReadProposalAccounts loads them from the database; ProposeAccount keeps those
 * whose type and currency fit, sorts them, and tries the number, the current account and the first
 * in turn. Only the loading step touches the database, the rest works on its arguments alone.
 */
#include "importexport/AccountProposal.h"

#include <QHash>
#include <algorithm>

#include "data/AccountOrder.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"

namespace ImportExport {

StatementKind KindOfAccountType(qint64 accountType) {
  switch (accountType) {
    case Data::kBank: return StatementKind::Bank;
    case Data::kCreditCard: return StatementKind::Card;
    case Data::kCash: return StatementKind::Cash;
    case Data::kLoan: return StatementKind::Loan;
    case Data::kOtherAsset: return StatementKind::OtherAsset;
    case Data::kOtherLiability: return StatementKind::OtherLiability;
    case Data::kInvestment: return StatementKind::Investment;
    default: return StatementKind::Unknown;
  }
}

QList<qint64> AccountTypesFor(StatementKind kind) {
  switch (kind) {
    case StatementKind::Bank: return {Data::kBank};
    case StatementKind::Card: return {Data::kCreditCard};
    case StatementKind::Investment: return {Data::kInvestment};
    case StatementKind::Cash: return {Data::kCash};
    case StatementKind::OtherAsset: return {Data::kOtherAsset};
    case StatementKind::OtherLiability: return {Data::kOtherLiability};
    case StatementKind::Loan: return {Data::kLoan};
    case StatementKind::CsvFile: return {Data::kBank, Data::kCash, Data::kCreditCard};
    case StatementKind::Unknown: break;
  }
  // Unknown ends here: with no types to match, ProposeAccount filters out every account and
  // returns -1.
  return {};
}

namespace {

// Gives the form in which numbers are compared: "12-34 ab" becomes "1234AB".
QString numberKey(QStringView number) {
  QString key;
  for (QChar c : number)
    if (c != u'-' && !c.isSpace()) key += c.toUpper();
  return key;
}

// The last four characters when they are digits; empty otherwise.
QStringView lastFourDigits(QStringView key) {
  if (key.size() < 4) return {};
  const QStringView tail = key.right(4);
  for (QChar c : tail)
    if (c < u'0' || c > u'9') return {};
  return tail;
}

}  // namespace

bool AccountNumbersMatch(QStringView stored, QStringView statement) {
  const QString a = numberKey(stored), b = numberKey(statement);
  // A missing number matches nothing, not even another missing one; otherwise the equality test
  // below would pair two blanks.
  if (a.isEmpty() || b.isEmpty()) return false;
  if (a == b) return true;
  const QStringView fourA = lastFourDigits(a), fourB = lastFourDigits(b);
  // Without the empty check, two different numbers that both lack a four-digit tail would match.
  // "xxxx1234" and "55-1234" match through "1234".
  return !fourA.isEmpty() && fourA == fourB;
}

bool CurrencyFits(QStringView account, QStringView statement) {
  const QStringView a = account.trimmed(), b = statement.trimmed();
  return a.isEmpty() || b.isEmpty() || a.compare(b, Qt::CaseInsensitive) == 0;
}

QString CurrencyCodeOf(QStringView named) {
  // The text is not trimmed, so "USD " with its blank has four characters and gives no code.
  const bool code = named.size() == 3 && std::all_of(named.begin(), named.end(), [](QChar c) {
                      return c >= u'A' && c <= u'Z';
                    });
  return code ? named.toString() : QString();
}

qint64 ProposeAccount(StatementKind kind, QStringView statementNumber,
                      const QList<ProposalAccount>& accounts, qint64 currentAccountId,
                      QStringView statementCurrency) {
  const QList<qint64> types = AccountTypesFor(kind);
  // Points into `accounts`, which stays unchanged for the whole call.
  QList<const ProposalAccount*> ofKind;
  for (const ProposalAccount& a : accounts)
    if (types.contains(a.type) && CurrencyFits(a.currency, statementCurrency)) ofKind << &a;
  // The last line's first() needs a list that is not empty.
  if (ofKind.isEmpty()) return -1;
  // A CSV file's kinds are several; the sidebar puts bank accounts before cards and cash.
  std::stable_sort(ofKind.begin(), ofKind.end(),
                   [](const ProposalAccount* a, const ProposalAccount* b) {
                     return Data::ListedBefore(Data::AccountListKey(a->type, a->name),
                                               Data::AccountListKey(b->type, b->name));
                   });
  // This pass ends before the current account is looked at, so a matching number wins over the
  // open register. An empty statement number matches none and falls through.
  for (const ProposalAccount* a : ofKind)
    if (AccountNumbersMatch(a->number, statementNumber)) return a->id;
  for (const ProposalAccount* a : ofKind)
    if (a->id == currentAccountId) return a->id;
  return ofKind.first()->id;
}

QList<ProposalAccount> ReadProposalAccounts(Data::CWDatabase& db, const QList<qint64>& ids) {
  QHash<qint64, ProposalAccount> byId;
  // The LEFT JOIN keeps accounts whose currency is not found.
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT a.ID, a.Type, a.LastFourDigits, c.Code FROM Accounts a LEFT JOIN "
                     "Currencies c ON c.ID = a.CurrencyID WHERE a." CW_NOT_CATEGORY));
  for (; rs && !rs->AfterLastRow(); rs->MoveNext()) {
    // Field indexes count from 1, in the order of the SELECT.
    const qint64 id = rs->IdxField(1).IntegerValue();
    byId.insert(id, {id,
                     rs->IdxField(2).IntegerValue(),
                     rs->IdxField(3).StringValue(),
                     {},
                     rs->IdxField(4).StringValue()});
  }
  QList<ProposalAccount> out;
  out.reserve(ids.size());
  for (qint64 id : ids)
    if (const auto it = byId.constFind(id); it != byId.constEnd()) {
      out << *it;
      // Names are built only for the accounts asked for, not for every row read.
      out.last().name = db.GenerateAccountName(id, true);
    }
  return out;
}

}  // namespace ImportExport
