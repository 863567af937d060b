// The QIF import's storing side: the case-folded name look-ups of one run (categories,
// accounts, securities), the adders that create what a file names, the transfer keys that
// keep a transfer listed in both registers from being stored twice, and the opening records;
// every record, a bank, card or cash one and an investment register's trade, goes on as a row
// to the shared row store, which also keeps the prices. Everything writes inside the driver's
// transaction.
#pragma once

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

#include "importexport/ImportCategories.h"
#include "importexport/ImportResolver.h"
#include "importexport/ImportRowStore.h"
#include "importexport/ImportSecurities.h"
#include "importexport/QifImportReport.h"
#include "importexport/QifReading.h"

namespace Data {
class CWDatabase;
}

namespace ImportExport::QIFImport {

// A store refused a record (no payee could be had): the driver rolls the import back.
struct StoreFailure {
  QString message;
};

// One register as the reader reads it.
struct Register {
  QString accountName;  // empty on the chooser path
  qint64 accountType = 0;
  qint64 accountId = -1;  // -1: looked up by the name at the first record
  std::optional<QDate> startDate;
  bool accountList = false;  // read after its account record
  QString ownKey;  // "[name]" case-folded, as transfer keys hold it; set at the first record
};

class Store {
 public:
  Store(Data::CWDatabase& db, const Options& options, const Settings& settings, Report& report);

  const Options& options() const { return mOptions; }

  void loadCategories();
  void loadAccounts();

  qint64 accountId(const QString& name) const;
  // A category path or a bracketed account name; -1 when the run does not know it.
  qint64 categoryId(const QString& field) const;
  qint64 accountType(qint64 id);

  void addAccount(const QString& name, qint64 type, const QString& description);
  void addCategory(const QString& name, const QString& parentPath, bool isExpense);
  int categoriesAdded() const { return mCategories.added(); }
  // The run's securities, found or added by the shared routine.
  ImportSecurities& securities() { return mRows.securities(); }
  // A price of the prices section, for the security of exactly that symbol (added when none).
  void addSymbolPrice(const QString& symbol, Currency price, const QDate& date);
  // The price histories the run added to, into their rows; before the commit.
  void writePrices();

  // A finished record: transfer check, missing categories and accounts, the store.
  void storeRecord(Register& reg, QIFRecordState& record, const QDate& date, qint64 actionCode);

 private:
  qint64 settleCategory(const QString& text);
  qint64 parentOf(const QString& name, QString* leaf) const;

  // A transfer key's account and amount; its date is kept apart, so that one recorded
  // transfer answers for every day within reach.
  struct TransferKey {
    QString account;  // the bracketed name, case-folded
    qint64 amount = 0;
    bool operator==(const TransferKey&) const = default;
    friend size_t qHash(const TransferKey& k, size_t seed = 0) {
      return qHashMulti(seed, k.account, k.amount);
    }
  };
  static TransferKey turnedKey(const QString& foldedAccount, Currency amount);

  bool singleRowIsDuplicate(const Register& reg, QIFRecordState& record, const QDate& date,
                            qint64 actionCode);
  bool splitsAreDuplicates(const Register& reg, QIFRecordState& record, const QDate& date);
  // The transfer as the other register will list it, on its own day and the six either side.
  void addMirrorKeys(const TransferKey& key, const QDate& date);
  // How many recorded transfers the key and date match.
  int keyCount(const QString& account, Currency amount, const QDate& date) const;

  // A record the export writes for an account's opening balance, or the one other programs
  // write as "Opening Balance" to the register's own account.
  static bool isOpeningRecord(const QIFRecordState& record);
  // The opening balance an account has: InitialBalance when it is not zero, else the amount of
  // a row of it that carries the opening memo; nothing when it has neither.
  std::optional<Currency> heldOpening(qint64 accountId);

  void storeTransaction(const Register& reg, const QIFRecordState& record, const QDate& date,
                        qint64 categoryId);
  void storeInvestment(const Register& reg, const QIFRecordState& record, const QDate& date,
                       qint64 actionCode, qint64 categoryId);
  void storeRow(const Register& reg, const ImportRow& row);

  Data::CWDatabase& mDb;
  Options mOptions;
  Settings mSettings;
  Report& mReport;
  ImportRowStore mRows;
  ImportStatement mStatement;  // the file's rows carry their signs
  qint64 mBaseCurrency = 0;  // of the accounts it adds

  ImportCategories mCategories;
  // Keys are Text::NameKey forms.
  QHash<QString, qint64> mAccounts;    // display name
  QHash<QString, qint64> mParentNames;  // display name without the last four digits
  // Category and bracketed account fields as the file spells them, once found.
  mutable QHash<QString, qint64> mKnownFields;
  QHash<qint64, int> mAccountTypes;  // every account (never a category) of the run
  QSet<qint64> mAddedAccounts;       // accounts the run created
  QHash<TransferKey, QList<qint64>> mTransferKeys;  // → the recorded days (Julian), repeats kept
};

}  // namespace ImportExport::QIFImport
