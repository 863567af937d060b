#include "importexport/QifExport.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <vector>

#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "platform/currency/Currency.h"
#include "platform/files/ReplacingFile.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/sqlite/SqlValues.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"

namespace ImportExport::QIFExport {

using Platform::Currency;

namespace {

// CR, LF and CRLF inside a value would start lines of their own in the file.
QString oneLine(const QString& value) {
  // Nearly every value is one line already; only those with a break are matched.
  if (!value.contains(u'\n') && !value.contains(u'\r')) return value;
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  QString out = value;
  return out.replace(breaks, QStringLiteral(" "));
}

QString typeWord(int type) {
  switch (type) {
    case 0:
    case 3:
      return QStringLiteral("Bank");
    case 1:
      return QStringLiteral("CCard");
    case 2:
      return QStringLiteral("Cash");
    case 4:
      return QStringLiteral("Other A");
    case 5:
      return QStringLiteral("Other L");
    case 6:
      return QStringLiteral("Invst");
    default:
      return {};
  }
}

// One row of a stepped statement, each column read by its place as a record set reads it:
// the common stored types straight, any other through the record set's own conversions.
struct Cells {
  sqlite3_stmt* st;
  int type(int i) const { return sqlite3_column_type(st, i); }
  bool isNull(int i) const { return type(i) == SQLITE_NULL; }
  QString text(int i) const {
    if (type(i) == SQLITE_TEXT)
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                               sqlite3_column_bytes(st, i));
    return Platform::variantToText(Platform::columnValue(st, i));
  }
  qint64 integer(int i) const {
    return type(i) == SQLITE_INTEGER ? sqlite3_column_int64(st, i)
                                     : Platform::variantToInteger(Platform::columnValue(st, i));
  }
  double real(int i) const {
    const int t = type(i);
    return t == SQLITE_FLOAT || t == SQLITE_INTEGER
               ? sqlite3_column_double(st, i)
               : Platform::variantToDouble(Platform::columnValue(st, i));
  }
  bool boolean(int i) const {
    return type(i) == SQLITE_INTEGER ? sqlite3_column_int64(st, i) != 0
                                     : Platform::variantToBoolean(Platform::columnValue(st, i));
  }
  // The stored date, which every exported row must have.
  QDate date(int i) const {
    QDate d;
    const char* c = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    const int n = sqlite3_column_bytes(st, i);
    if (type(i) == SQLITE_TEXT && n >= 10 && c[4] == '-' && c[7] == '-') {
      int parts[3] = {0, 0, 0};
      bool digits = true;
      const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
      for (int p = 0; p < 3 && digits; ++p)
        for (int k = starts[p]; k < starts[p] + lengths[p] && digits; ++k) {
          digits = c[k] >= '0' && c[k] <= '9';
          parts[p] = parts[p] * 10 + (c[k] - '0');
        }
      if (digits) d = QDate(parts[0], parts[1], parts[2]);
    }
    if (!d.isValid()) d = Platform::variantToDate(Platform::columnValue(st, i));
    if (!d.isValid())
      throw std::runtime_error("A transaction without a readable date cannot be exported.");
    return d;
  }
};

// The export only reads, so what is looked up once holds for the whole file.
template <class Value, class Make>
Value cached(QHash<qint64, Value>& known, qint64 key, Make make) {
  auto it = known.constFind(key);
  if (it == known.cend()) it = known.insert(key, make());
  return *it;
}

class Writer {
 public:
  explicit Writer(Data::CWDatabase& db) : mDb(db) {}

  // The file's text, a line break after every line.
  QString run() {
    // Every transaction's split lines in one pass, in the order each transaction's own query
    // of them gave.
    mDb.SQLStepSafe(
        QStringLiteral("SELECT TransactionID, CategoryID, Memo, Withdrawal, Deposit FROM Splits "
                       "WHERE TransactionID IS NOT NULL ORDER BY TransactionID, ID"),
        {}, [&](sqlite3_stmt* st) {
          const Cells c{st};
          mSplits[c.integer(0)].push_back(
              {c.integer(1), c.text(2), c.isNull(3) ? c.real(4) : -c.real(3)});
        });
    mText.reserve(1 << 22);
    exportCategories();
    line(QStringLiteral("!Clear:AutoSwitch"));
    exportSecurities();
    exportAccounts();
    exportTransactions();
    return std::move(mText);
  }
  int accounts() const { return mAccounts; }
  int transactions() const { return mTransactions; }

 private:
  struct SplitLine {
    qint64 category;
    QString memo;
    double amount;  // the negated withdrawal when there is one, else the deposit
  };

  void line(const QString& text) {
    mText += text;
    mText += u'\n';
  }
  QString categoryLine(qint64 id) {
    return cached(mCategoryLines, id, [&] { return GenerateCategoryLine(mDb, id); });
  }
  QString payeeName(qint64 id) {
    return cached(mPayees, id, [&] { return mDb.GetPayeeName(id); });
  }
  void value(QChar code, const QString& text) {
    mText += code;
    mText += oneLine(text);
    mText += u'\n';
  }
  // A file's rows share few days and few accounts: each day's text and each account's
  // decimals are made once.
  QString shortDate(const QDate& date) {
    if (!date.isValid()) return UI::SafeShortDate(date);
    return cached(mDates, date.toJulianDay(), [&] { return UI::SafeShortDate(date); });
  }
  int decimalsOf(qint64 account) {
    return cached(mDecimals, account, [&] { return mDb.GetAccountDecimalPlaces(account); });
  }

  QMap<QString, qint64> names(bool categories) {
    QMap<QString, qint64> out;
    Data::RecordSetPtr rs = mDb.SQLSelectSafe(
        categories ? QStringLiteral("SELECT ID FROM Accounts WHERE Type = ? ORDER BY ID")
                   : QStringLiteral("SELECT ID FROM Accounts WHERE Type <> ? ORDER BY ID"),
        {qint64(Data::kCategoryType)});
    QList<qint64> ids;
    for (; !rs->AfterLastRow(); rs->MoveNext()) ids << rs->IdxField(1).IntegerValue();
    for (qint64 id : ids)
      out.insert(categories ? mDb.GenerateCategoryName(id) : mDb.GenerateAccountName(id, false),
                 id);
    return out;
  }

  void exportCategories() {
    line(QStringLiteral("!Type:Cat"));
    const QMap<QString, qint64> categories = names(true);
    for (auto it = categories.begin(); it != categories.end(); ++it) {
      value(u'N', it.key());
      line(mDb.IsCategoryExpense(it.value(), Currency(), 0) ? QStringLiteral("E")
                                                             : QStringLiteral("I"));
      line(QStringLiteral("^"));
    }
  }

  void exportSecurities() {
    Data::RecordSetPtr rs =
        mDb.SQLSelectSafe(QStringLiteral("SELECT Name, Symbol FROM Investments ORDER BY Name"));
    for (; !rs->AfterLastRow(); rs->MoveNext()) {
      line(QStringLiteral("!Type:Security"));
      value(u'N', rs->IdxField(1).StringValue());
      value(u'S', rs->IdxField(2).StringValue());
      line(QStringLiteral("TStock"));
      line(QStringLiteral("^"));
    }
  }

  void accountRecord(const QString& name, int type) {
    value(u'N', name);
    const QString word = typeWord(type);
    if (!word.isEmpty()) line(u'T' + word);
    line(QStringLiteral("^"));
  }

  void exportAccounts() {
    line(QStringLiteral("!Option:AutoSwitch"));
    line(QStringLiteral("!Account"));
    const QMap<QString, qint64> accounts = names(false);
    for (auto it = accounts.begin(); it != accounts.end(); ++it)
      accountRecord(it.key(), mDb.GetAccountType(it.value()));
  }

  QString amount(double v, int decimals) const {
    return UI::FormatAmount(Currency::fromDouble(v), false, decimals);
  }

  void exportTransactions() {
    line(QStringLiteral("!Clear:AutoSwitch"));
    line(QStringLiteral("!Option:AutoSwitch"));
    const QMap<QString, qint64> accounts = names(false);
    mAccounts = int(accounts.size());
    for (auto it = accounts.begin(); it != accounts.end(); ++it) {
      const qint64 id = it.value();
      const int type = mDb.GetAccountType(id);
      line(QStringLiteral("!Account"));
      accountRecord(it.key(), type);
      line(QStringLiteral("!Type:") + typeWord(type));
      const int decimals = mDb.GetAccountDecimalPlaces(id);
      // The account was listed from its row just now, so it has an opening balance to write.
      const Currency opening = mDb.GetAccountStart(id).initial;
      value(u'D', UI::SafeShortDate(QDate(1969, 1, 1)));
      if (type == 6) line(QStringLiteral("NCash"));
      value(u'M', QString::fromUtf16(kOpeningMemo));
      line(QStringLiteral("C"));
      value(u'T', amount(opening.toDouble(), decimals));
      line(QStringLiteral("^"));
      mDb.SQLStepSafe(
          QStringLiteral(
              "SELECT ID, TransactionDate, Memo, InvestmentTransaction, Withdrawal, Deposit, "
              "Number, PayeeID, CategoryID, Status, InvestmentAction, InvestmentID, "
              "InvestmentQuantity, InvestmentPrice, InvestmentFee FROM Transactions WHERE "
              "AccountID = ? ORDER BY TransactionDate"),
          {id}, [&](sqlite3_stmt* st) { record(Cells{st}, decimals); });
      counterparts(id);
    }
  }

  // Transfers into the account from other accounts' rows and split lines. Their amounts keep
  // the source account's decimals: the target's could round them, and a re-import would then
  // no longer see the two sides as one transfer. The other side is the stored withdrawal as it
  // stands, else the deposit negated.
  void counterparts(qint64 id) {
    mDb.SQLStepSafe(
        QStringLiteral("SELECT AccountID, TransactionDate, Withdrawal, Deposit, Memo, Number, "
                       "PayeeID, Status2 FROM Transactions WHERE CategoryID = ? ORDER BY "
                       "TransactionDate"),
        {id}, [&](sqlite3_stmt* st) {
          const Cells c{st};
          const qint64 source = c.integer(0);
          value(u'D', shortDate(c.date(1)));
          value(u'T', amount(c.isNull(2) ? -c.real(3) : c.real(2), decimalsOf(source)));
          value(u'M', c.text(4));
          value(u'N', c.text(5));
          value(u'P', payeeName(c.integer(6)));
          value(u'L', categoryLine(source));
          if (c.integer(7) != 0) line(QStringLiteral("C"));
          line(QStringLiteral("^"));
        });
    // A split line whose transaction is gone has no side to export.
    mDb.SQLStepSafe(
        QStringLiteral("SELECT t.AccountID, t.TransactionDate, t.PayeeID, t.Number, t.Status2, "
                       "s.Withdrawal, s.Deposit, s.Memo FROM Splits s JOIN Transactions t ON "
                       "t.ID = s.TransactionID WHERE s.CategoryID = ? AND s.TransactionID IS NOT "
                       "NULL ORDER BY s.ID"),
        {id}, [&](sqlite3_stmt* st) {
          const Cells c{st};
          const qint64 source = c.integer(0);
          value(u'D', shortDate(c.date(1)));
          value(u'P', payeeName(c.integer(2)));
          value(u'N', c.text(3));
          if (c.integer(4) != 0) line(QStringLiteral("C"));
          value(u'T', amount(c.isNull(5) ? -c.real(6) : c.real(5), decimalsOf(source)));
          value(u'M', c.text(7));
          value(u'L', categoryLine(source));
          line(QStringLiteral("^"));
        });
  }

  // The columns of exportTransactions' rows, by their place.
  enum Column {
    kId, kDate, kMemo, kInvestment, kWithdrawal, kDeposit, kNumber, kPayee, kCategory, kStatus,
    kAction, kSecurity, kQuantity, kPrice, kFee
  };

  void record(const Cells& c, int decimals) {
    ++mTransactions;
    value(u'D', shortDate(c.date(kDate)));
    value(u'M', c.text(kMemo));
    if (!c.boolean(kInvestment)) {
      value(u'T', amount(c.isNull(kWithdrawal) ? c.real(kDeposit) : -c.real(kWithdrawal), decimals));
      value(u'N', c.text(kNumber));
      value(u'P', payeeName(c.integer(kPayee)));
    } else {
      investment(c);
    }
    const auto splits = mSplits.constFind(c.integer(kId));
    if (splits != mSplits.cend())
      for (const SplitLine& split : *splits) {
        value(u'S', categoryLine(split.category));
        value(u'E', split.memo);
        value(u'$', amount(split.amount, decimals));
      }
    const qint64 category = c.integer(kCategory);
    if ((splits == mSplits.cend() || splits->isEmpty()) && category != 0)
      value(u'L', categoryLine(category));
    if (c.integer(kStatus) != 0) line(QStringLiteral("C"));
    line(QStringLiteral("^"));
  }

  // Four decimals without grouping, as stored.
  static QString number(double v) { return UI::FormatAmount(Currency::fromDouble(v), true, 4); }

  bool isAccount(qint64 id) {
    return cached(mIsAccount, id, [&] { return mDb.IsAccountId(id); });
  }
  QString symbolOf(qint64 security) {
    return cached(mSymbols, security, [&] { return mDb.GetInvestmentSymbol(security); });
  }

  // The action line and the security, quantity, price, fee and total of an investment row.
  void investment(const Cells& c) {
    const int code = int(c.integer(kAction));
    const bool toAccount = isAccount(c.integer(kCategory));
    const bool noWithdrawal = c.isNull(kWithdrawal);
    const double stored = noWithdrawal ? c.real(kDeposit) : c.real(kWithdrawal);
    auto symbol = [&] { value(u'Y', symbolOf(c.integer(kSecurity))); };
    auto trade = [&] {
      symbol();
      line(u'Q' + number(c.real(kQuantity)));
      line(u'I' + number(c.real(kPrice)));
      line(u'O' + number(c.real(kFee)));
      line(u'T' + number(stored));
    };
    auto action = [&](const char* word, bool xForm) {
      line(u'N' + QString::fromLatin1(word) + (xForm && toAccount ? QStringLiteral("X") : QString()));
    };
    switch (code) {
      case 0: action("Buy", true), trade(); break;
      case 10: action("ShrsIn", false), trade(); break;
      case 1: action("Sell", true), trade(); break;
      case 11: action("ShrsOut", false), trade(); break;
      case 5: action("CvrShrt", true), trade(); break;
      case 3: action("ReinvDiv", false), trade(); break;
      case 4: action("ShtSell", false), trade(); break;
      case 2:
        action("Div", true), symbol();
        line(u'O' + number(c.real(kFee)));
        line(u'T' + number(stored));
        break;
      case 6:
      case 7:
        action("Cash", false);
        line(u'T' + number(noWithdrawal ? c.real(kDeposit) : -c.real(kWithdrawal)));
        break;
      // Without an action line these rows would reach the file as records of no amount.
      case 8:
      case 9:
        action(code == 8 ? "MiscInc" : "MiscExp", false), symbol();
        line(u'T' + number(stored));
        break;
      default:
        break;
    }
  }

  Data::CWDatabase& mDb;
  QString mText;
  QHash<qint64, QList<SplitLine>> mSplits;  // by transaction
  QHash<qint64, bool> mIsAccount;
  QHash<qint64, QString> mSymbols;
  QHash<qint64, QString> mCategoryLines;
  QHash<qint64, QString> mPayees;
  QHash<qint64, QString> mDates;  // by Julian day
  QHash<qint64, int> mDecimals;
  int mAccounts = 0, mTransactions = 0;
};

}  // namespace

QString GenerateCategoryLine(Data::CWDatabase& db, qint64 id) {
  const bool account = db.IsAccountId(id);
  if (id == 0) return {};  // no category: the caller's code stands alone
  const QString name = db.GenerateAccountOrCategoryName(id);
  return account ? u'[' + name + u']' : name;
}

namespace {

QString exportText(Data::CWDatabase& db, Result* counted = nullptr) {
  // One read transaction: every query sees the same file, and none takes and drops the file's
  // lock of its own (most of a long export's time went there).
  Data::Transaction reading(db);
  Writer writer(db);
  QString text = writer.run();
  reading.commit();
  if (counted) {
    counted->accounts = writer.accounts();
    counted->transactions = writer.transactions();
  }
  return text;
}

}  // namespace

QStringList exportLines(Data::CWDatabase& db) {
  QString text = exportText(db);
  text.chop(1);
  return text.isEmpty() ? QStringList() : text.split(u'\n');
}

Result Export(Data::CWDatabase& db, const QString& path) {
  // The text is made whole and converted once: line by line, the conversions and the list of
  // lines took more than the reading.
  Result counted;
  const QByteArray bytes = exportText(db, &counted).toUtf8();
  const QFileDevice::FileError error = Platform::WriteWholeFile(path, bytes);
  // Written whole or not at all: a file of that name stays as it was.
  if (error != QFileDevice::NoError) {
    const QDir folder = QFileInfo(path).absoluteDir();
    const QString why = folder.exists()
                            ? QStringLiteral("it could not be written")
                            : QStringLiteral("its folder %1 does not exist")
                                  .arg(QDir::toNativeSeparators(folder.absolutePath()));
    Result failed;
    failed.error = QStringLiteral("Error saving QIF file. Nothing was written to %1: %2.")
                       .arg(QDir::toNativeSeparators(path), why);
    failed.code = int(error);
    return failed;
  }
  counted.ok = true;
  return counted;
}

QString ExportEndText(const Result& result, const QString& path) {
  const QString where = u'\n' + QDir::toNativeSeparators(path);
  const int a = result.accounts, t = result.transactions;
  if (a <= 0)
    return QStringLiteral("The data file has no accounts: only its categories were exported to:") +
           where;
  const QString accounts =
      a == 1 ? QStringLiteral("1 account") : QStringLiteral("%1 accounts").arg(a);
  if (t <= 0)
    return QStringLiteral("%1 with no transactions %2 exported to:")
               .arg(accounts, a == 1 ? QStringLiteral("was") : QStringLiteral("were")) +
           where;
  const QString transactions =
      t == 1 ? QStringLiteral("1 transaction") : QStringLiteral("%1 transactions").arg(t);
  return QStringLiteral("%1 and %2 were exported to:").arg(accounts, transactions) + where;
}

}  // namespace ImportExport::QIFExport
