// Lookups of names, ids and properties: one statement each (one per level for the walks up the
// tree), answering the empty value of their type when nothing matches. They only read and keep
// nothing between calls (but what a recording run on this thread keeps), so report workers may
// call them on their own connections.
#include "data/Lookups.h"

#include <QSet>

#include "data/AccountNameDigits.h"
#include "data/AccountTypes.h"
#include "data/CheckNumbering.h"
#include "data/CWDatabase.h"
#include "data/NameMatch.h"
#include "platform/sqlite/SqlValues.h"

namespace Data {

namespace {

// The innermost recording run of this thread; outer runs hang from it through mOuter. Being
// thread_local, a run is not seen by lookups made on other threads.
thread_local RecordingRun* tRecordingRun = nullptr;

QString idText(qint64 id) { return QString::number(id); }

// "WHERE ID = '<id>'": ids stand as their decimal text between single quotes.
QString quoted(qint64 id) { return QLatin1Char('\'') + idText(id) + QLatin1Char('\''); }

// A stored id as the text that selects its row: the decimal digits of an integer value, else
// empty text, which selects nothing (a NULL or non-numeric value matches no integer key either).
QString storedIdText(const Platform::DatabaseField& field) {
  // The number is parsed and written again, so " 12 " becomes "12", while "12.5" fails to parse
  // and gives empty text.
  bool ok = false;
  const qint64 id = field.StringValue().trimmed().toLongLong(&ok);
  return ok ? idText(id) : QString();
}

// The first row's column through the safe query; NULL (or no row) reads as empty.
QString textOf(CWDatabase& db, const QString& sql, const QString& column) {
  // The record set is used without a null test, unlike in plainTextOf: the safe query raises its
  // failures, so code after it can count on a set.
  return db.SQLSelectSafe(sql)->Field(column).StringValue();
}
qint64 integerOf(CWDatabase& db, const QString& sql, const QString& column) {
  return db.SQLSelectSafe(sql)->Field(column).IntegerValue();
}
bool booleanOf(CWDatabase& db, const QString& sql, const QString& column) {
  return db.SQLSelectSafe(sql)->Field(column).BooleanValue();
}

// The plain members report nothing: a failed query answers the empty value.
QString plainTextOf(CWDatabase& db, const QString& sql, const QString& column) {
  // SQLSelect answers a failed query with null, which has to be tested before the field is read.
  RecordSetPtr rs = db.SQLSelect(sql);
  return rs ? rs->Field(column).StringValue() : QString();
}
// Zero stands for a failed query, a missing row and a stored 0 or NULL alike, so callers cannot
// tell these apart.
qint64 plainIntegerOf(CWDatabase& db, const QString& sql, const QString& column) {
  RecordSetPtr rs = db.SQLSelect(sql);
  return rs ? rs->Field(column).IntegerValue() : 0;
}

// Ids by name: the column's UPPER against the argument's, so both sides change the same letters.
qint64 idByName(CWDatabase& db, const QString& sql, const QString& name) {
  // The name is bound, not written into the statement, so quotes in it do no harm. The statement
  // must therefore hold one placeholder and return a column called ID. No match gives -1, where
  // the lookups by id give 0.
  RecordSetPtr rs = db.SQLSelectSafe(sql, {name});
  return rs->RecordCount() > 0 ? rs->Field(QStringLiteral("ID")).IntegerValue() : -1;
}

// One property of the account's currency: the account's CurrencyID, then the currency's column.
RecordSetPtr accountCurrency(CWDatabase& db, qint64 accountId, const QString& column) {
  // When the account has no row or no numeric CurrencyID, the second statement looks for ID = ''
  // and returns no rows, so the callers read an empty value. The column name is joined into the
  // SQL as it stands and must be a fixed identifier, not user text.
  RecordSetPtr account =
      db.SQLSelectSafe(QStringLiteral("SELECT CurrencyID FROM Accounts WHERE ID = ") +
                       quoted(accountId) + QStringLiteral(" LIMIT 1"));
  const QString currency = storedIdText(account->Field(QStringLiteral("CurrencyID")));
  return db.SQLSelectSafe(QStringLiteral("SELECT ") + column +
                          QStringLiteral(" FROM Currencies WHERE ID = '") + currency +
                          QStringLiteral("' LIMIT 1"));
}

}  // namespace

// ---- Names and display -------------------------------------------------------------------------

QString CWDatabase::GenerateAccountName(qint64 id, bool noDigits) {
  // Only the last level carries digits; each parent level is read with its own statement.
  // The walk stops at a row naming itself (or an already named row) as its parent, and at a
  // parent that has no row.
  QString name;
  // Holds the ids already read. Without it, rows that name each other as parents would keep the
  // loop going for ever.
  QSet<qint64> seen;
  qint64 current = id;
  bool digits = !noDigits;
  for (;;) {
    seen.insert(current);
    RecordSetPtr rs = SQLSelectSafe(
        QStringLiteral("SELECT Name, LastFourDigits, ParentCategoryID FROM Accounts WHERE ID = ") +
        quoted(current) + QStringLiteral(" LIMIT 1"));
    // Only a missing parent ends the walk here. When the starting id itself has no row, the code
    // goes on with the empty fields, and no colon has been added that would need removing.
    if (rs->RecordCount() == 0 && current != id) {
      name.remove(0, 1);  // the ":" put there for the missing parent
      break;
    }
    QString level = rs->Field(QStringLiteral("Name")).StringValue();
    const QString lastFour = rs->Field(QStringLiteral("LastFourDigits")).StringValue();
    // Done before the name is prepended, while level holds this row's name alone. The flag is
    // cleared after the first pass, so parents never get digits.
    if (digits) level = NameWithLastFour(level, lastFour);
    name.prepend(level);
    auto parentField = rs->Field(QStringLiteral("ParentCategoryID"));
    if (parentField.IsNull()) break;
    const qint64 parent = parentField.IntegerValue();
    // With 5 under 6 and 6 under 5, a walk from 5 reads both rows, finds 5 again and stops with
    // the name of 6, a colon and the name of 5.
    if (seen.contains(parent)) break;
    // The colon goes in before the parent's row is read, which is why a missing parent has to take
    // it off again. For "Checking" under "Bank" the text grows from "Checking" to ":Checking" to
    // "Bank:Checking".
    name.prepend(QLatin1Char(':'));
    current = parent;
    digits = false;
  }
  return name;
}

QString CWDatabase::GenerateCategoryName(qint64 id) {
  // The ancestors' names from the top down; the walk stops as GenerateAccountName's does.
  QStringList names;
  // Guards against loops of parents, as in GenerateAccountName. The separators are added only by
  // the final join, so a missing parent leaves nothing to undo.
  QSet<qint64> seen;
  qint64 current = id;
  for (;;) {
    seen.insert(current);
    RecordSetPtr rs =
        SQLSelectSafe(QStringLiteral("SELECT ParentCategoryID, Name FROM Accounts WHERE ID = ") +
                      quoted(current) + QStringLiteral(" LIMIT 1"));
    if (rs->RecordCount() == 0 && current != id) break;
    names.prepend(rs->Field(QStringLiteral("Name")).StringValue());
    auto parentField = rs->Field(QStringLiteral("ParentCategoryID"));
    if (parentField.IsNull()) break;
    const qint64 parent = parentField.IntegerValue();
    if (seen.contains(parent)) break;
    current = parent;
  }
  return names.join(QLatin1Char(':'));
}

QString CWDatabase::GenerateAccountOrCategoryName(qint64 id) {
  // The statement has no space before LIMIT and needs none, because the quote that closes the id
  // ends the literal. A missing row reads as type 0, and that value then picks the branch below.
  const qint64 type = integerOf(*this,
                                QStringLiteral("SELECT Type FROM Accounts WHERE ID =") +
                                    quoted(id) + QStringLiteral("LIMIT 1"),
                                QStringLiteral("Type"));
  return type == kCategoryType ? GenerateCategoryName(id) : GenerateAccountName(id, false);
}

// ---- Ids by name -------------------------------------------------------------------------------

qint64 CWDatabase::GetPayeeID(const QString& name) {
  // nameMatches supplies the condition and idByName binds a single value, so that condition has to
  // hold one placeholder. With LIMIT 1 and no order, which of several matching payees is returned
  // is left to SQLite.
  return idByName(*this,
                  QStringLiteral("SELECT ID FROM Payees WHERE ") +
                      nameMatches(*this, QStringLiteral("Name")) + QStringLiteral(" LIMIT 1"),
                  name);
}

qint64 CWDatabase::GetTagID(const QString& name) {
  // Ordered by ID, so among several matching tags the lowest id is returned; idByName reads just
  // the first row.
  return idByName(*this,
                  QStringLiteral("SELECT ID FROM Tags WHERE ") +
                      nameMatches(*this, QStringLiteral("Name")) + QStringLiteral(" ORDER BY ID"),
                  name);
}

qint64 CWDatabase::GetInvestmentId(const QString& name) {
  return idByName(*this,
                  QStringLiteral("SELECT ID FROM Investments WHERE UPPER(Name) = UPPER(?) LIMIT 1"),
                  name);
}

qint64 CWDatabase::GetInvestmentIdFromSymbol(const QString& symbol) {
  // An investment whose Symbol is NULL is not found by any argument, since a comparison with NULL
  // is never true in SQL.
  return idByName(
      *this, QStringLiteral("SELECT ID FROM Investments WHERE UPPER(Symbol) = UPPER(?) LIMIT 1"),
      symbol);
}

// ---- Properties by id --------------------------------------------------------------------------

int CWDatabase::GetAccountType(qint64 id) {
  // An id without a row gives 0, so check that the account exists first if 0 must not be taken for
  // its type.
  return int(integerOf(*this, QStringLiteral("SELECT Type FROM Accounts WHERE ID = ") + quoted(id),
                       QStringLiteral("Type")));
}

bool CWDatabase::GetAccountClosed(qint64 id) {
  // An id without a row reads as false, which means a missing account counts as open.
  return booleanOf(*this, QStringLiteral("SELECT Closed FROM Accounts WHERE ID = ") + quoted(id),
                   QStringLiteral("Closed"));
}

qint64 CWDatabase::GetAccountCurrencyId(qint64 id) {
  return integerOf(*this,
                   QStringLiteral("SELECT CurrencyID FROM Accounts WHERE ID = ") + quoted(id) +
                       QStringLiteral(" LIMIT 1"),
                   QStringLiteral("CurrencyID"));
}

int CWDatabase::GetAccountDecimalPlaces(qint64 accountId) {
  // Takes two statements, one for the account's CurrencyID and one for the currency. An account
  // without a usable currency gives 0, the same answer as a currency without decimals.
  return int(accountCurrency(*this, accountId, QStringLiteral("Decimals"))
                 ->Field(QStringLiteral("Decimals"))
                 .IntegerValue());
}

QString CWDatabase::GetAccountPrefix(qint64 accountId) {
  return accountCurrency(*this, accountId, QStringLiteral("Prefix"))
      ->Field(QStringLiteral("Prefix"))
      .StringValue();
}

QString CWDatabase::GetAccountSuffix(qint64 accountId) {
  return accountCurrency(*this, accountId, QStringLiteral("Suffix"))
      ->Field(QStringLiteral("Suffix"))
      .StringValue();
}

QString CWDatabase::GetAccountWebsite(qint64 id) {
  // The id is written as a bare number, and the plain query is used, so a failed read looks the
  // same as an account without a website.
  return plainTextOf(*this, QStringLiteral("SELECT Website From Accounts WHERE ID = ") + idText(id),
                     QStringLiteral("Website"));
}

bool CWDatabase::IsTaxRelatedCategory(qint64 id) {
  return booleanOf(*this,
                   QStringLiteral("SELECT TaxRelated FROM Accounts WHERE ID = ") + quoted(id),
                   QStringLiteral("TaxRelated"));
}

bool CWDatabase::IsAccountId(qint64 id) {
  // Null unless a run for this same connection is open on this thread; without one the database is
  // asked on every call.
  RecordingRun* run = RecordingRun::on(*this);
  if (run) {
    if (const std::optional<bool> known = run->knownAccount(id)) return *known;
  }
  // Bound, so that one prepared statement serves every id (a save asks of each line's).
  RecordSetPtr rs = SQLSelectSafe(QStringLiteral("SELECT Type FROM Accounts WHERE ID = ?"), {id});
  // An id of no row is not kept: the answer would change with a row made under it.
  if (rs->RecordCount() == 0) return false;
  // Everything that is not a category counts as an account. Both answers are handed to the run, so
  // a category's id can be known as well as an account's.
  const bool account = rs->Field(QStringLiteral("Type")).IntegerValue() != kCategoryType;
  if (run) run->rememberAccount(id, account);
  return account;
}

bool CWDatabase::IsParentAccount(qint64 id) {
  // Only the presence of a row matters; the Type it selects is not looked at. A category below the
  // id therefore makes it a parent just as an account does.
  return SQLSelectSafe(QStringLiteral("SELECT Type FROM Accounts WHERE ParentCategoryID = ") +
                       quoted(id) + QStringLiteral(" LIMIT 1"))
             ->RecordCount() > 0;
}

QString CWDatabase::GetCurrencyCode(qint64 id) {
  return textOf(*this,
                QStringLiteral("SELECT Code FROM Currencies WHERE ID = ") + quoted(id) +
                    QStringLiteral(" LIMIT 1"),
                QStringLiteral("Code"));
}

int CWDatabase::GetCurrencyDecimalPlaces(qint64 id) {
  return int(integerOf(*this,
                       QStringLiteral("SELECT Decimals FROM Currencies WHERE ID = ") + quoted(id) +
                           QStringLiteral(" LIMIT 1"),
                       QStringLiteral("Decimals")));
}

QString CWDatabase::GetCurrencyPrefix(qint64 id) {
  return textOf(*this, QStringLiteral("SELECT Prefix FROM Currencies WHERE ID = ") + quoted(id),
                QStringLiteral("Prefix"));
}

QString CWDatabase::GetCurrencySuffix(qint64 id) {
  return textOf(*this, QStringLiteral("SELECT Suffix FROM Currencies WHERE ID = ") + quoted(id),
                QStringLiteral("Suffix"));
}

QString CWDatabase::GetBaseCurrencyPrefix() {
  // The statement sets no order, so if several currencies carry the mark, SQLite decides which
  // comes first. With none marked the prefix is empty.
  return textOf(*this, QStringLiteral("SELECT Prefix FROM Currencies WHERE BaseCurrency = '1'"),
                QStringLiteral("Prefix"));
}

QString CWDatabase::GetBaseCurrencySuffix() {
  return textOf(*this, QStringLiteral("SELECT Suffix FROM Currencies WHERE BaseCurrency = '1'"),
                QStringLiteral("Suffix"));
}

QString CWDatabase::GetInvestmentName(qint64 id) {
  return textOf(*this,
                QStringLiteral("SELECT Name FROM Investments WHERE ID = ") + quoted(id) +
                    QStringLiteral(" LIMIT 1"),
                QStringLiteral("Name"));
}

QString CWDatabase::GetInvestmentSymbol(qint64 id) {
  return textOf(*this,
                QStringLiteral("SELECT Symbol FROM Investments WHERE ID = ") + quoted(id) +
                    QStringLiteral(" LIMIT 1"),
                QStringLiteral("Symbol"));
}

qint64 CWDatabase::GetInvestmentCurrencyId(qint64 id) {
  // This is the currency stored with the investment itself; the currency of an account that holds
  // it is not consulted.
  return integerOf(*this,
                   QStringLiteral("SELECT CurrencyID FROM Investments WHERE ID = ") + quoted(id) +
                       QStringLiteral(" LIMIT 1"),
                   QStringLiteral("CurrencyID"));
}

QString CWDatabase::GetPayeeName(qint64 id) {
  return textOf(*this,
                QStringLiteral("SELECT Name FROM Payees WHERE ID = ") + quoted(id) +
                    QStringLiteral(" LIMIT 1"),
                QStringLiteral("Name"));
}

QString CWDatabase::GetPayeeWebsite(qint64 id) {
  return plainTextOf(*this, QStringLiteral("SELECT Website From Payees WHERE ID = ") + idText(id),
                     QStringLiteral("Website"));
}

QString CWDatabase::GetTagName(qint64 id) {
  return textOf(*this, QStringLiteral("SELECT Name FROM Tags WHERE ID = ") + idText(id),
                QStringLiteral("Name"));
}

QString CWDatabase::GetBudgetName(qint64 id) {
  return textOf(*this, QStringLiteral("SELECT Name FROM Budgets WHERE Id = ") + quoted(id),
                QStringLiteral("Name"));
}

qint64 CWDatabase::GetReminderPayeeID(qint64 reminderId) {
  // A result of 0 may mean no payee, no such reminder or a failed query, since the plain helper
  // keeps failures quiet.
  return plainIntegerOf(
      *this, QStringLiteral("SELECT PayeeID From Reminders WHERE ID = ") + idText(reminderId),
      QStringLiteral("PayeeID"));
}

qint64 CWDatabase::GetTransactionAccountId(qint64 transactionId) {
  // Goes through the safe query, so a failure is raised here, whereas GetTransactionPayeeID below
  // answers 0 for one.
  return integerOf(
      *this,
      QStringLiteral("SELECT AccountID FROM Transactions WHERE ID = ") + quoted(transactionId),
      QStringLiteral("AccountID"));
}

qint64 CWDatabase::GetTransactionPayeeID(qint64 transactionId) {
  return plainIntegerOf(
      *this, QStringLiteral("SELECT PayeeID From Transactions WHERE ID = ") + idText(transactionId),
      QStringLiteral("PayeeID"));
}

bool CWDatabase::IsInvestmentTransaction(qint64 transactionId) {
  return booleanOf(*this,
                   QStringLiteral("SELECT InvestmentTransaction FROM Transactions WHERE ID = ") +
                       quoted(transactionId),
                   QStringLiteral("InvestmentTransaction"));
}

QString CWDatabase::GetConnectUsername() {
  return textOf(*this, QStringLiteral("SELECT connect_username FROM Hollenmark WHERE ID = 1"),
                QStringLiteral("connect_username"));
}

QString CWDatabase::GetConnectPassword() {
  return textOf(*this, QStringLiteral("SELECT connect_password FROM Hollenmark WHERE ID = 1"),
                QStringLiteral("connect_password"));
}

// ---- Tree and tests ----------------------------------------------------------------------------

qint64 CWDatabase::GetParentCategory(qint64 id) {
  auto rs = SQLSelectSafe(QStringLiteral("SELECT ParentCategoryId FROM Accounts WHERE ID = ") +
                          quoted(id));
  auto parent = rs->Field(QStringLiteral("ParentCategoryId"));
  // A row at the top of the tree answers its own id, so a caller climbing the tree must stop when
  // the result equals what it passed in.
  return parent.IsNull() ? id : parent.IntegerValue();
}

qint64 CWDatabase::GetUltimateParentID(qint64 id) {
  // The last row of the chain that exists; a loop in the chain ends at its first repeat.
  QSet<qint64> seen;
  // top trails current by one step and moves only once current's row is found. For 5 under 3 under
  // a missing 9 the result is 3, and an id that has no row itself comes back unchanged.
  qint64 top = id;
  qint64 current = id;
  for (;;) {
    seen.insert(current);
    auto rs = SQLSelectSafe(QStringLiteral("SELECT ParentCategoryID FROM Accounts WHERE ID = ") +
                            quoted(current) + QStringLiteral(" LIMIT 1"));
    if (rs->RecordCount() == 0) return top;
    top = current;
    auto parent = rs->Field(QStringLiteral("ParentCategoryID"));
    // Ends at a NULL parent or at the first repeat: with 5 under 6 and 6 under 5, a walk from 5
    // returns 6.
    if (parent.IsNull() || seen.contains(parent.IntegerValue())) return current;
    current = parent.IntegerValue();
  }
}

// Mind the order of the arguments: the ancestor comes first. With 9 under 4 under 2, asking for
// ancestor 2 and id 9 reads the parents 4 and then 2, and answers true.
bool CWDatabase::IsChildOfCategory(qint64 ancestorId, qint64 id) {
  QSet<qint64> seen;
  qint64 current = id;
  for (;;) {
    seen.insert(current);
    auto rs = SQLSelectSafe(QStringLiteral("SELECT ParentCategoryID FROM Accounts WHERE ID = ") +
                            quoted(current));
    auto parentField = rs->Field(QStringLiteral("ParentCategoryID"));
    if (parentField.IsNull()) return false;
    const qint64 parent = parentField.IntegerValue();
    // Tested before the loop check, because the ancestor may itself be in seen when it equals the
    // starting id. An id thus counts as its own child only if its chain of parents leads back to
    // it.
    if (parent == ancestorId) return true;
    if (seen.contains(parent)) return false;
    current = parent;
  }
}

// Decides by the sign of the amount for uncategorised rows and transfers, and by the category's
// own Expense flag otherwise, where the amount plays no part.
bool CWDatabase::IsCategoryExpense(qint64 categoryId, Currency amount, qint64 accountId) {
  // The id is a category column's value: 0 for none, an account for a transfer, or a category.
  if (categoryId == 0) return amount.count() <= 0;
  if (IsAccountId(categoryId)) {
    // A transfer that names the account it is viewed from has its sign read the other way round.
    // For account 8 and an amount of -5, category 3 (another account) gives true and category 8
    // gives false.
    if (categoryId == accountId) return amount.count() > 0;
    return amount.count() <= 0;
  }
  auto rs = SQLSelectSafe(QStringLiteral("SELECT Type, Expense FROM Accounts WHERE ID = ") +
                          quoted(categoryId));
  // An id that belongs to no row also makes IsAccountId answer false, so it arrives here and is
  // reported as no expense.
  if (rs->RecordCount() == 0) return false;
  if (rs->Field(QStringLiteral("Type")).IntegerValue() == kCategoryType)
    return rs->Field(QStringLiteral("Expense")).BooleanValue();
  // Reached only if the row's Type is no category now although IsAccountId has just answered that
  // it was no account, as when the row changes between the two reads.
  return true;
}

qint64 CWDatabase::GetNextCheckNum(qint64 accountId) {
  return ReadCheckNumbering(*this, accountId).Next();
}

// mOuter takes the current innermost run before the body replaces it, so runs nest like a stack.
// They must end in reverse order and on the thread that began them.
RecordingRun::RecordingRun(CWDatabase& db) : mDb(db), mOuter(tRecordingRun) {
  tRecordingRun = this;
}

RecordingRun::~RecordingRun() {
  // Its statements go before the connection can close.
  mTransactionRows.reset();
  // Makes the enclosing run current again, or none if this was the outermost. Without it the
  // pointer would lead lookups to a destroyed object.
  tRecordingRun = mOuter;
}

RecordingRun* RecordingRun::on(const CWDatabase& db) {
  // Searches from the innermost run outwards and compares addresses, so runs for other connections
  // are passed over and, of two nested runs on one connection, the inner is found.
  for (RecordingRun* r = tRecordingRun; r; r = r->mOuter)
    if (&r->mDb == &db) return r;
  return nullptr;
}

const QStringList& RecordingRun::transactionColumns() {
  // Built on the first call and shared afterwards. transactionRows() passes the columns on in this
  // order, so code that gives values by position depends on it.
  static const QStringList names = {QStringLiteral("AccountID"),  QStringLiteral("TransactionDate"),
                                    QStringLiteral("Number"),     QStringLiteral("PayeeID"),
                                    QStringLiteral("CategoryID"), QStringLiteral("Withdrawal"),
                                    QStringLiteral("Deposit"),    QStringLiteral("Memo"),
                                    QStringLiteral("Status"),     QStringLiteral("Status2"),
                                    QStringLiteral("Rate")};
  return names;
}

Platform::RowInserter& RecordingRun::transactionRows() {
  // The inserter is made on first use, so a run that records no transaction never creates one. The
  // reference returned is valid only until the run ends, when the destructor destroys the
  // inserter.
  if (!mTransactionRows)
    mTransactionRows = std::make_unique<Platform::RowInserter>(mDb, QStringLiteral("Transactions"),
                                                               transactionColumns());
  return *mTransactionRows;
}

std::optional<bool> RecordingRun::knownAccount(qint64 id) const {
  const auto it = mAccounts.constFind(id);
  // No value means the id has not been remembered, which differs from a remembered false.
  // IsAccountId asks the database only in the first case.
  if (it == mAccounts.cend()) return std::nullopt;
  return *it;
}

}  // namespace Data
