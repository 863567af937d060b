#include "importexport/QifExport.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QRegularExpression>

#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "platform/currency/Currency.h"
#include "platform/files/ReplacingFile.h"
#include "platform/sqlite/RecordSet.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"

namespace ImportExport::QIFExport {

using Platform::Currency;

namespace {

const QString kOpeningMemo = QStringLiteral("Coinwick Initial Account Balance");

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

class Writer {
 public:
  explicit Writer(Data::CWDatabase& db) : mDb(db) {}

  QStringList run() {
    Data::RecordSetPtr withSplits = mDb.SQLSelectSafe(
        QStringLiteral("SELECT DISTINCT TransactionID FROM Splits WHERE TransactionID IS NOT NULL"));
    for (; !withSplits->AfterLastRow(); withSplits->MoveNext())
      mWithSplits.insert(withSplits->IdxField(1).IntegerValue());
    exportCategories();
    line(QStringLiteral("!Clear:AutoSwitch"));
    exportSecurities();
    exportAccounts();
    exportTransactions();
    return mLines;
  }

 private:
  void line(const QString& text) { mLines << text; }
  // The export only reads, so a name looked up once holds for the whole file.
  QString categoryLine(qint64 id) {
    auto it = mCategoryLines.find(id);
    if (it == mCategoryLines.end()) it = mCategoryLines.insert(id, GenerateCategoryLine(mDb, id));
    return *it;
  }
  QString payeeName(qint64 id) {
    auto it = mPayees.find(id);
    if (it == mPayees.end()) it = mPayees.insert(id, mDb.GetPayeeName(id));
    return *it;
  }
  void value(QChar code, const QString& text) { mLines << code + oneLine(text); }
  // A file's rows share few days and few accounts: each day's text and each account's
  // decimals are made once.
  QString shortDate(const QDate& date) {
    if (!date.isValid()) return UI::SafeShortDate(date);
    auto it = mDates.find(date.toJulianDay());
    if (it == mDates.end()) it = mDates.insert(date.toJulianDay(), UI::SafeShortDate(date));
    return *it;
  }
  int decimalsOf(qint64 account) {
    auto it = mDecimals.find(account);
    if (it == mDecimals.end()) it = mDecimals.insert(account, mDb.GetAccountDecimalPlaces(account));
    return *it;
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
  // The negated withdrawal when there is one, else the deposit.
  static double signedAmount(Platform::RecordSet& rs) {
    auto w = rs.Field(QStringLiteral("Withdrawal"));
    return w.IsNull() ? rs.Field(QStringLiteral("Deposit")).DoubleValue() : -w.DoubleValue();
  }

  void exportTransactions() {
    line(QStringLiteral("!Clear:AutoSwitch"));
    line(QStringLiteral("!Option:AutoSwitch"));
    const QMap<QString, qint64> accounts = names(false);
    for (auto it = accounts.begin(); it != accounts.end(); ++it) {
      const qint64 id = it.value();
      const int type = mDb.GetAccountType(id);
      line(QStringLiteral("!Account"));
      accountRecord(it.key(), type);
      line(QStringLiteral("!Type:") + typeWord(type));
      const int decimals = mDb.GetAccountDecimalPlaces(id);
      Data::RecordSetPtr balance =
          mDb.SQLSelectSafe(QStringLiteral("SELECT InitialBalance FROM Accounts WHERE ID = ?"), {id});
      if (balance->RecordCount() > 0) {
        value(u'D', UI::SafeShortDate(QDate(1969, 1, 1)));
        if (type == 6) line(QStringLiteral("NCash"));
        value(u'M', kOpeningMemo);
        line(QStringLiteral("C"));
        value(u'T', amount(balance->IdxField(1).DoubleValue(), decimals));
        line(QStringLiteral("^"));
      }
      Data::RecordSetPtr rs = mDb.SQLSelectSafe(
          QStringLiteral("SELECT * FROM Transactions WHERE AccountID = ? ORDER BY TransactionDate"),
          {id});
      for (; !rs->AfterLastRow(); rs->MoveNext()) record(*rs, decimals);
      counterparts(id);
    }
  }

  static QDate dateOf(Platform::RecordSet& rs) {
    const QDate date = rs.Field(QStringLiteral("TransactionDate")).DateValue();
    if (!date.isValid())
      throw std::runtime_error("A transaction without a readable date cannot be exported.");
    return date;
  }
  // The other side of a transfer: the stored withdrawal as it stands, else the deposit negated.
  static double otherSide(Platform::RecordSet& rs) {
    auto w = rs.Field(QStringLiteral("Withdrawal"));
    return w.IsNull() ? -rs.Field(QStringLiteral("Deposit")).DoubleValue() : w.DoubleValue();
  }

  // Transfers into the account from other accounts' rows and split lines. Their amounts keep
  // the source account's decimals: the target's could round them, and a re-import would then
  // no longer see the two sides as one transfer.
  void counterparts(qint64 id) {
    Data::RecordSetPtr rows = mDb.SQLSelectSafe(
        QStringLiteral("SELECT * FROM Transactions WHERE CategoryID = ? ORDER BY TransactionDate"),
        {id});
    for (; !rows->AfterLastRow(); rows->MoveNext()) {
      const qint64 source = rows->Field(QStringLiteral("AccountID")).IntegerValue();
      value(u'D', shortDate(dateOf(*rows)));
      value(u'T', amount(otherSide(*rows), decimalsOf(source)));
      value(u'M', rows->Field(QStringLiteral("Memo")).StringValue());
      value(u'N', rows->Field(QStringLiteral("Number")).StringValue());
      value(u'P', payeeName(rows->Field(QStringLiteral("PayeeID")).IntegerValue()));
      value(u'L', categoryLine(source));
      if (rows->Field(QStringLiteral("Status2")).IntegerValue() != 0) line(QStringLiteral("C"));
      line(QStringLiteral("^"));
    }
    Data::RecordSetPtr splits = mDb.SQLSelectSafe(
        QStringLiteral("SELECT * FROM Splits WHERE CategoryID = ? AND TransactionID IS NOT NULL"),
        {id});
    for (; !splits->AfterLastRow(); splits->MoveNext()) {
      Data::RecordSetPtr parent =
          mDb.SQLSelectSafe(QStringLiteral("SELECT * FROM Transactions WHERE ID = ?"),
                            {splits->Field(QStringLiteral("TransactionID")).IntegerValue()});
      if (parent->RecordCount() == 0) continue;  // a split whose transaction is gone
      const qint64 source = parent->Field(QStringLiteral("AccountID")).IntegerValue();
      value(u'D', shortDate(dateOf(*parent)));
      value(u'P', payeeName(parent->Field(QStringLiteral("PayeeID")).IntegerValue()));
      value(u'N', parent->Field(QStringLiteral("Number")).StringValue());
      if (parent->Field(QStringLiteral("Status2")).IntegerValue() != 0) line(QStringLiteral("C"));
      value(u'T', amount(otherSide(*splits), decimalsOf(source)));
      value(u'M', splits->Field(QStringLiteral("Memo")).StringValue());
      value(u'L', categoryLine(source));
      line(QStringLiteral("^"));
    }
  }

  void record(Platform::RecordSet& rs, int decimals) {
    value(u'D', shortDate(dateOf(rs)));
    value(u'M', rs.Field(QStringLiteral("Memo")).StringValue());
    if (!rs.Field(QStringLiteral("InvestmentTransaction")).BooleanValue()) {
      value(u'T', amount(signedAmount(rs), decimals));
      value(u'N', rs.Field(QStringLiteral("Number")).StringValue());
      value(u'P', payeeName(rs.Field(QStringLiteral("PayeeID")).IntegerValue()));
    } else {
      investment(rs);
    }
    const qint64 transactionId = rs.Field(QStringLiteral("ID")).IntegerValue();
    Data::RecordSetPtr splits;
    if (mWithSplits.contains(transactionId))
      splits = mDb.SQLSelectSafe(QStringLiteral("SELECT * FROM Splits WHERE TransactionID = ?"),
                                 {transactionId});
    for (; splits && !splits->AfterLastRow(); splits->MoveNext()) {
      value(u'S', categoryLine(splits->Field(QStringLiteral("CategoryID")).IntegerValue()));
      value(u'E', splits->Field(QStringLiteral("Memo")).StringValue());
      value(u'$', amount(signedAmount(*splits), decimals));
    }
    const qint64 category = rs.Field(QStringLiteral("CategoryID")).IntegerValue();
    if ((!splits || splits->RecordCount() == 0) && category != 0)
      value(u'L', categoryLine(category));
    if (rs.Field(QStringLiteral("Status")).IntegerValue() != 0) line(QStringLiteral("C"));
    line(QStringLiteral("^"));
  }

  // Four decimals without grouping, as stored.
  static QString number(double v) { return UI::FormatAmount(Currency::fromDouble(v), true, 4); }

  // The action line and the security, quantity, price, fee and total of an investment row.
  void investment(Platform::RecordSet& rs) {
    auto real = [&](const char* column) { return rs.Field(QString::fromLatin1(column)).DoubleValue(); };
    const int code = int(rs.Field(QStringLiteral("InvestmentAction")).IntegerValue());
    const bool toAccount = [&] {
      return mDb.IsAccountId(rs.Field(QStringLiteral("CategoryID")).IntegerValue());
    }();
    auto w = rs.Field(QStringLiteral("Withdrawal"));
    const double stored = w.IsNull() ? real("Deposit") : w.DoubleValue();
    auto symbol = [&] {
      value(u'Y', mDb.GetInvestmentSymbol(rs.Field(QStringLiteral("InvestmentID")).IntegerValue()));
    };
    auto trade = [&] {
      symbol();
      line(u'Q' + number(real("InvestmentQuantity")));
      line(u'I' + number(real("InvestmentPrice")));
      line(u'O' + number(real("InvestmentFee")));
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
        line(u'O' + number(real("InvestmentFee")));
        line(u'T' + number(stored));
        break;
      case 6:
      case 7:
        action("Cash", false);
        line(u'T' + number(w.IsNull() ? real("Deposit") : -w.DoubleValue()));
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
  QStringList mLines;
  QSet<qint64> mWithSplits;
  QHash<qint64, QString> mCategoryLines;
  QHash<qint64, QString> mPayees;
  QHash<qint64, QString> mDates;  // by Julian day
  QHash<qint64, int> mDecimals;
};

}  // namespace

QString GenerateCategoryLine(Data::CWDatabase& db, qint64 id) {
  const bool account = db.IsAccountId(id);
  if (id == 0) return {};  // no category: the caller's code stands alone
  const QString name = db.GenerateAccountOrCategoryName(id);
  return account ? u'[' + name + u']' : name;
}

QStringList exportLines(Data::CWDatabase& db) {
  // One read transaction: every query sees the same file, and none takes and drops the file's
  // lock of its own (most of a long export's time went there).
  Data::Transaction reading(db);
  QStringList lines = Writer(db).run();
  reading.commit();
  return lines;
}

Result Export(Data::CWDatabase& db, const QString& path) {
  const QStringList lines = exportLines(db);
  QByteArray bytes;
  for (const QString& l : lines) bytes += l.toUtf8() + '\n';
  const QFileDevice::FileError error = Platform::WriteWholeFile(path, bytes);
  if (error != QFileDevice::NoError)
    return {false, QStringLiteral("Error saving QIF file. (%1)").arg(int(error))};
  return {true, {}};
}

}  // namespace ImportExport::QIFExport
