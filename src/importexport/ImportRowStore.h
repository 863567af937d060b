// The one store of a statement's rows (ImportRow), whichever reader read them: each row into
// one account inside the driver's transaction, through the resolver with the reader's flags;
// the category a row names found or made, its split lines and tags, and every importer's trade
// with its action, security, shares, price, fee and dividend, by the rules its row and
// statement carry, and the prices trades record. It never begins, commits or rolls back; one store
// serves one transaction, since a rollback takes its payees, categories, tags and securities along.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

#include "importexport/ImportResolver.h"
#include "importexport/ImportStatement.h"

namespace Data {
class CWDatabase;
}

namespace ImportExport {

class ImportCategories;
class ImportSecurities;

// Why a row was left out before it reached the resolver, or by its trade.
enum class RowSkip { None, Undated, Unreadable, UnknownAction };

class ImportRowStore {
 public:
  // The lists a stored row's id goes to, as for the resolver.
  ImportRowStore(Data::CWDatabase& db, ResolverFlags flags, ResolverSettings settings,
                 QList<qint64>* appList = nullptr, QList<qint64>* runList = nullptr);
  ~ImportRowStore();

  // One row of the statement into accountId. A row without a date, or without an amount (or,
  // as a trade into an investment account, without the shares' number or price its action
  // needs), is left out and says why in skip. A security that cannot be added raises
  // SecurityCreationFailed; database failures raise.
  ResolveResult store(const ImportRow& row, const ImportStatement& statement, qint64 accountId,
                      const std::optional<QDateTime>& startDate, RowSkip* skip = nullptr);

  // Whether store would write the row now: the same checks of its date, amount, trade and
  // start date, and the same known-id test, without writing anything (a category it names is
  // neither looked up nor made).
  bool wouldStore(const ImportRow& row, const ImportStatement& statement, qint64 accountId,
                  const std::optional<QDateTime>& startDate);

  // How a split line's category text becomes an id (-1: none), for a reader whose texts also
  // name its own accounts; by default the categories of the data file, found or made.
  using CategorySettler = std::function<qint64(const QString&)>;
  void setCategorySettler(CategorySettler settler) { mSettle = std::move(settler); }

  const QList<qint64>& newIds() const { return *mRunList; }
  const QList<qint64>& appIds() const { return *mAppList; }

  // Whether an investment action moves shares (and so needs their number and price).
  static bool MovesShares(qint64 action);

  // The run's securities, found or added by the shared routine; added ones take the day as
  // their price date (by default today), which is set before the first.
  ImportSecurities& securities();
  void setSecurityDay(const QDate& day) { mSecurityDay = day; }

  // A price for the security's history; the histories are kept and written once, by
  // writePrices, before the commit: the entry that sorts last (the latest day) sets the
  // security's current price.
  void recordPrice(qint64 securityId, Platform::Currency price, const QDate& date);
  void writePrices();

 private:
  bool intoInvestmentAccount(qint64 accountId);
  qint64 settle(const QString& category);
  void writeSplits(const ImportRow& row, qint64 transactionId);
  qint64 tagId(const QString& name);
  void linkTags(const QStringList& names, const QString& column, qint64 id);
  // The record of a cash row; without settleCategory, the category it names is left unread.
  ImportedTransaction cashTransaction(const ImportRow& row, const ImportStatement& statement,
                                      bool settleCategory = true);
  // The row's way in: left out (saying why in skip), as a trade or as cash.
  enum class Route { LeftOut, Trade, Cash };
  Route route(const ImportRow& row, const ImportStatement& statement, qint64 accountId,
              RowSkip* skip);
  // The record of a trade and the resolver that takes it; none when its shares' number or
  // price is missing (said in skip). Without settleCategory, as cashTransaction.
  std::optional<ImportedTransaction> tradeTransaction(const ImportRow& row,
                                                      const ImportTrade& trade,
                                                      const ImportStatement& statement,
                                                      RowSkip* skip, bool settleCategory,
                                                      ImportResolver*& resolver);
  ResolveResult storeTrade(const ImportRow& row, const ImportTrade& trade,
                           const ImportStatement& statement, qint64 accountId,
                           const std::optional<QDateTime>& startDate, RowSkip* skip);
  // The trade's security, added when the file lacks it; with add false, only one it holds.
  // None for a trade that names none.
  std::optional<qint64> securityOf(const ImportTrade& trade, bool withSymbol, bool add = true);
  void writeTradeColumns(Platform::DatabaseRecord& out, const ImportRow& row,
                         const ImportTrade& trade, const ImportStatement& statement);

  Data::CWDatabase& mDb;
  ResolverFlags mFlags;
  ResolverSettings mSettings;
  QList<qint64> mOwnApp, mOwnRun;  // the lists when the caller gives none
  QList<qint64>* mAppList;
  QList<qint64>* mRunList;
  ImportResolver mCash;
  // Made at the first row that needs them.
  std::unique_ptr<ImportResolver> mTrades;
  std::unique_ptr<ImportSecurities> mSecurities;
  std::unique_ptr<ImportCategories> mCategories;
  QDate mSecurityDay;
  CategorySettler mSettle;
  QHash<QString, qint64> mTags;   // by Text::NameKey
  qint64 mInvestmentAccount = 0;  // the account asked last, and its answer
  bool mIsInvestmentAccount = false;
  struct PriceHistory {
    QString history;  // "yyyy-mm-dd=price;" entries in the order they came
    QString latest;   // the entry that sorts last
  };
  QHash<qint64, PriceHistory> mPrices;
};

}  // namespace ImportExport
