// The account editor's rules and writes.
#include "entities/AccountRecord.h"

#include <QPointer>
#include <QSet>
#include <cmath>

#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/Deletes.h"
#include "entities/AmountText.h"
#include "platform/services/MainWindows.h"

namespace Entities {

// Turns what the account editor's form holds into rows of the Accounts table, and takes accounts
// out again. The layout and sign rules depend on their arguments alone, while the check, the save
// and the delete work on the database passed in. SaveAccount tests neither names nor signs, so a
// draft should have passed CheckAccountDraft and carry amounts from DeriveAccountAmounts before it
// gets there. A delete clears the references to an account ahead of its row, inside one
// transaction, and turns to the main windows after the commit.
AccountTypeLayout AccountTypeLayoutFor(qint64 type) {
  AccountTypeLayout l;
  switch (type) {
    case kCreditCard:
      l.balanceCaption = Strings::kInitialBalanceOwed();
      l.routingEnabled = false;
      l.interestShown = l.creditLimitShown = true;
      break;
    case kLoan:
      l.balanceCaption = Strings::kLoanPrincipal();
      l.routingEnabled = false;
      l.interestShown = l.lenderShown = true;
      break;
    case kOtherLiability:
      l.balanceCaption = Strings::kInitialBalanceOwed();
      l.routingEnabled = false;
      break;
    default:
      l.balanceCaption = Strings::kInitialBalance();
      break;
  }
  l.parentEnabled = type != kInvestment;
  l.rowsShown = int(l.interestShown) + int(l.creditLimitShown);
  l.height = kAccountBaseHeight + kAccountRowStep * l.rowsShown;
  return l;
}

double SignedOpeningBalance(qint64 type, double typed, bool typedWithPlus, bool lendingLoan) {
  double x = typed;
  // The magnitude is taken before the sign, so a minus typed for an owed amount does not flip it:
  // 250 and -250 on a credit card both become -250. A typed plus counts for credit cards alone;
  // "+250" stays 250 there but becomes -250 on a loan.
  if ((type == kCreditCard && !typedWithPlus) || type == kLoan || type == kOtherLiability)
    x = -std::fabs(x);
  // Has to follow the line above, which has just made the loan negative; a lent 250 ends as 250.
  if (type == kLoan && lendingLoan) x = std::fabs(x);
  return x;
}

// The sign is lost here on purpose of the text: a card owing 50 and one 50 in credit both answer
// 50. What tells them apart is the "+" that DisplayOpeningBalanceText writes and the Record looks
// for.
double DisplayedOpeningBalance(qint64 type, double stored, bool /*lendingLoan*/) {
  // An owed type's text is the amount with no sign or with "+": it reads as the magnitude.
  if (type == kCreditCard || type == kLoan || type == kOtherLiability) return std::fabs(stored);
  return stored;
}

QString DisplayOpeningBalanceText(qint64 type, double stored, bool lendingLoan, qint64 decimals) {
  const bool owedType = type == kCreditCard || type == kLoan || type == kOtherLiability;
  // Owed types are negated first, so an owed -250 shows as 250. A card 50 in credit becomes -50
  // here and its minus is then swapped for a plus. A lent loan stored as 250 takes the same way to
  // "+250" and loses the plus at the end.
  QString text =
      FormatAmountForEditing(Platform::Currency::fromDouble(owedType ? -stored : stored), decimals);
  if (owedType && text.startsWith(QLatin1Char('-'))) text.replace(0, 1, QLatin1Char('+'));
  if (type == kLoan && lendingLoan && text.startsWith(QLatin1Char('+'))) text.remove(0, 1);
  return text;
}

AccountAmounts DeriveAccountAmounts(qint64 type, double balance, bool balanceTypedWithPlus,
                                    double interest, double creditLimit,
                                    bool lendingShownAndChecked) {
  AccountAmounts a;
  a.initialBalance =
      SignedOpeningBalance(type, balance, balanceTypedWithPlus, lendingShownAndChecked);
  // Types without an interest or credit limit row get 0, so a figure entered before the type was
  // switched is not stored with the new type.
  a.interest = (type == kCreditCard || type == kLoan) ? interest : 0;
  a.creditLimit = type == kCreditCard ? std::fabs(creditLimit) : 0;
  return a;
}

AccountCheck CheckAccountDraft(Data::CWDatabase& db, const AccountDraft& draft) {
  const QString name = draft.name.trimmed();
  if (name.isEmpty()) return AccountCheck::BlankName;
  // The reserved name is tested as it will be stored, so " Split" cannot slip through.
  if (name.compare(Strings::kSplit2(), Qt::CaseInsensitive) == 0) return AccountCheck::ReservedName;
  // Excluding the draft's own id lets an edited account be saved under its unchanged name. The
  // stored number is trimmed in the query and the typed one before it, so spaces around either do
  // not hide a duplicate.
  QString sql = QStringLiteral(
      "SELECT ID FROM Accounts WHERE UPPER(Name) = UPPER(?) AND UPPER(TRIM(LastFourDigits)) = "
      "UPPER(?) AND ID <> ? AND " CW_NOT_CATEGORY);
  QVariantList params{name, draft.number.trimmed(), draft.id};
  // The two cases need their own clauses because in SQL a comparison with NULL is not true:
  // "ParentCategoryID = NULL" would find no duplicate among top-level accounts.
  if (draft.parentId) {
    sql += QStringLiteral(" AND ParentCategoryID IS NOT NULL AND ParentCategoryID = ?");
    params << *draft.parentId;
  } else {
    sql += QStringLiteral(" AND ParentCategoryID IS NULL");
  }
  sql += QStringLiteral(" LIMIT 1");
  if (db.SQLSelectSafe(sql, params)->RecordCount() > 0) return AccountCheck::Duplicate;
  return AccountCheck::Ok;
}

QString AccountCheckMessage(AccountCheck check) {
  switch (check) {
    case AccountCheck::BlankName:
      return Strings::kFieldCantBeBlank().arg(Strings::kName());
    case AccountCheck::ReservedName:
      return Strings::kNameCantContain().arg(Strings::kSplit2());
    case AccountCheck::Duplicate:
      return Strings::kItemAlreadyExists();
    case AccountCheck::Ok:
      break;
  }
  return {};
}

namespace {

// The parent is left to SaveAccount, as it may have to become null. IncludeInCashFlow and the Ofx
// columns are not written either, so an edit keeps what the row holds in them.
void setCommonFields(Platform::RecordSet& rs, const AccountDraft& d) {
  rs.Field(QStringLiteral("Name")).setStringValue(d.name.trimmed());
  rs.Field(QStringLiteral("LastFourDigits")).setStringValue(d.number.trimmed());
  rs.Field(QStringLiteral("RoutingNumber")).setStringValue(d.routingNumber.trimmed());
  rs.Field(QStringLiteral("InitialBalance")).setDoubleValue(d.initialBalance);
  rs.Field(QStringLiteral("Interest")).setDoubleValue(d.interest);
  rs.Field(QStringLiteral("CreditLimit")).setDoubleValue(d.creditLimit);
  rs.Field(QStringLiteral("Website")).setStringValue(d.website.trimmed());
  rs.Field(QStringLiteral("Notes")).setStringValue(d.notes.trimmed());
  rs.Field(QStringLiteral("Type")).setIntegerValue(d.type);
  rs.Field(QStringLiteral("CurrencyID")).setValue(d.currencyId);
  rs.Field(QStringLiteral("Closed")).setBooleanValue(d.closed);
  rs.Field(QStringLiteral("LendingLoan")).setBooleanValue(d.lendingLoan);
}

}  // namespace

qint64 SaveAccount(Data::CWDatabase& db, const AccountDraft& d) {
  Data::Transaction transaction(db);
  qint64 id = d.id;
  if (d.id == -1) {
    Platform::DatabaseRecord record;
    record.Column(QStringLiteral("Name"), d.name.trimmed());
    record.IntegerColumn(QStringLiteral("Type"), d.type);
    record.set(QStringLiteral("CurrencyID"), d.currencyId);
    record.Column(QStringLiteral("LastFourDigits"), d.number.trimmed());
    record.Column(QStringLiteral("RoutingNumber"), d.routingNumber.trimmed());
    record.DoubleColumn(QStringLiteral("InitialBalance"), d.initialBalance);
    record.DoubleColumn(QStringLiteral("Interest"), d.interest);
    record.DoubleColumn(QStringLiteral("CreditLimit"), d.creditLimit);
    record.Column(QStringLiteral("Website"), d.website.trimmed());
    record.Column(QStringLiteral("Notes"), d.notes.trimmed());
    // Decided from the type when the row is created. The edit branch does not touch it, so a later
    // change of type leaves the flag as it was.
    record.BooleanColumn(QStringLiteral("IncludeInCashFlow"), d.type == kBank || d.type == kCash);
    record.Column(QStringLiteral("OfxAccountNumber"), QString());
    record.Column(QStringLiteral("OfxRoutingNumber"), QString());
    record.Column(QStringLiteral("OfxBankAccountType"), QString());
    record.Column(QStringLiteral("OfxAccountServiceType"), QString());
    record.BooleanColumn(QStringLiteral("LendingLoan"), d.lendingLoan);
    if (d.parentId) record.IntegerColumn(QStringLiteral("ParentCategoryID"), *d.parentId);
    db.InsertRecordSafe(QStringLiteral("Accounts"), record, false);
    id = db.LastRowID();
  } else {
    Data::RecordSetPtr rs =
        db.SQLSelectSafe(QStringLiteral("SELECT * FROM Accounts WHERE ID = ?"), {d.id});
    if (rs->AfterLastRow())
      db.ReportAndRaise(QStringLiteral("Error editing record:"), QStringLiteral("Data.EditSafe"),
                        {}, false);
    // Read before the parent field is overwritten below. An open account that is detached from its
    // parent still has to reopen the one it had, and by then the record no longer knows it.
    const QVariant formerParent = rs->Field(QStringLiteral("ParentCategoryID")).Value();
    Data::EditSafe(*rs, db);
    setCommonFields(*rs, d);
    if (d.parentId)
      rs->Field(QStringLiteral("ParentCategoryID")).setIntegerValue(*d.parentId);
    else
      rs->Field(QStringLiteral("ParentCategoryID")).setNull();
    // Closing reaches one level down, to the rows whose parent is this account. CommitFlag::No
    // keeps these side updates in the surrounding transaction, so they stand or fall with the
    // account's own row.
    if (d.closed) {
      db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Closed = 1 WHERE ParentCategoryID = ?"),
                        {d.id}, Data::CommitFlag::No);
    } else {
      // An open sub-account reopens its parent: the chosen one, or the one it had.
      const QVariant reopen = d.parentId ? QVariant(*d.parentId) : formerParent;
      if (!reopen.isNull())
        db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Closed = 0 WHERE ID = ?"), {reopen},
                          Data::CommitFlag::No);
    }
    Data::UpdateSafe(*rs, db, false);
  }
  transaction.commit();
  return id;
}

// Elements are compared whole, so taking 1 out of "1,12,21" gives "12,21" and leaves the 12 and 21
// intact. A list whose elements all go answers an empty text, which differs from nothing: the
// first must be written back, the second means no change.
std::optional<QString> IdListWithout(const QString& list, const QList<qint64>& ids) {
  QSet<QString> drop;
  for (qint64 id : ids) drop.insert(QString::number(id));
  const QStringList elements = list.split(QLatin1Char(','));
  QStringList kept;
  for (const QString& e : elements)
    if (!drop.contains(e)) kept << e;
  if (kept.size() == elements.size()) return std::nullopt;
  return kept.join(QLatin1Char(','));
}

// Does not look whether the id is in use; DeleteAccounts asks CheckAccountInUse before calling it.
void ClearReferencesTo(Data::CWDatabase& db, qint64 id) {
  const QVariantList p{id};
  db.SQLExecuteSafe(
      QStringLiteral("UPDATE Payees SET LastCategoryID = NULL WHERE LastCategoryID = ?"), p,
      Data::CommitFlag::No);
  db.SQLExecuteSafe(
      QStringLiteral("UPDATE ImportFilters SET CategoryID = NULL WHERE CategoryID = ?"), p,
      Data::CommitFlag::No);
  db.SQLExecuteSafe(
      QStringLiteral("UPDATE Reminders SET LoanAccountID = NULL WHERE LoanAccountID = ?"), p,
      Data::CommitFlag::No);
  db.SQLExecuteSafe(
      QStringLiteral(
          "UPDATE Reminders SET LoanEscrowCategoryID = NULL WHERE LoanEscrowCategoryID = ?"),
      p, Data::CommitFlag::No);
  db.SQLExecuteSafe(
      QStringLiteral(
          "UPDATE Reminders SET LoanInterestCategoryID = NULL WHERE LoanInterestCategoryID = ?"),
      p, Data::CommitFlag::No);
  // A transfer between budget categories means nothing without both of them.
  db.SQLExecuteSafe(QStringLiteral("DELETE FROM BudgetTransfers WHERE SourceCategoryID = ? OR "
                                   "DestinationCategoryID = ?"),
                    {id, id}, Data::CommitFlag::No);
  db.SQLExecuteSafe(QStringLiteral("DELETE FROM Attachments WHERE AccountID = ?"), p,
                    Data::CommitFlag::No);
  // Ids sit inside comma-separated texts, so the reports are read one by one and taken apart here
  // instead of being matched by a WHERE clause. Both lists are searched because accounts and
  // categories share the Accounts table's ids.
  Data::RecordSetPtr rs =
      db.SQLSelectSafe(QStringLiteral("SELECT ID, Accounts, Categories FROM SavedReports"));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const auto accounts = IdListWithout(rs->Field(QStringLiteral("Accounts")).StringValue(), {id});
    const auto categories =
        IdListWithout(rs->Field(QStringLiteral("Categories")).StringValue(), {id});
    if (accounts)
      db.SQLExecuteSafe(QStringLiteral("UPDATE SavedReports SET Accounts = ? WHERE ID = ?"),
                        {*accounts, rs->Field(QStringLiteral("ID")).Value()}, Data::CommitFlag::No);
    if (categories)
      db.SQLExecuteSafe(QStringLiteral("UPDATE SavedReports SET Categories = ? WHERE ID = ?"),
                        {*categories, rs->Field(QStringLiteral("ID")).Value()},
                        Data::CommitFlag::No);
  }
}

// Use is checked as the loop reaches an id, after the earlier deletions, so the order counts: a
// sub-account listed before its parent lets the parent go too, while the parent listed first is
// still named by it and stays.
QList<qint64> DeleteAccounts(Data::CWDatabase& db, const QList<qint64>& ids,
                             const std::function<void(qint64)>& inUse) {
  QList<qint64> deleted;
  {
    Data::Transaction transaction(db);
    for (qint64 id : ids) {
      if (Data::CheckAccountInUse(db, id)) {
        // An empty std::function throws when called, so a caller may leave the callback out.
        if (inUse) inUse(id);
        continue;
      }
      ClearReferencesTo(db, id);
      Data::DeleteAccountFromDB(db, id);
      deleted << id;
    }
    transaction.commit();
  }
  // Stands outside the transaction's block: a failed delete leaves by exception before this point,
  // and no window gives up an account that the rollback kept.
  MainWindowsLeave(deleted);
  return deleted;
}

void MainWindowsLeave(const QList<qint64>& deletedIds) {
  // Every workspace, not only the front one.
  for (Platform::MainWindowFace* window : Platform::mainWindows()) {
    if (deletedIds.contains(window->CurrentAccountID())) window->SetCurrentAccountID(-1);
  }
}

}  // namespace Entities
