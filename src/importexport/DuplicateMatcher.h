// The one duplicate engine of every importer. Stage K, while rows are stored: is a record's
// online id already on a row of this account, on the other side of a transfer into it, or on
// a split line? Stage P, after the commit: each new row paired with one existing row of equal
// signed amount, by check number, then within the days around its date, then among split
// lines; the profile's id columns keep rows that came from an earlier download out.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "platform/currency/Currency.h"

namespace Data {
class CWDatabase;
}

namespace ImportExport {

// The id columns that take candidates out; empty for the general check.
struct MatcherProfile {
  QString ownIdColumn;    // Transactions, the row's own side (searches 1, 3; stage K 1)
  QString otherIdColumn;  // Transactions, a transfer's other side (searches 2, 4; stage K 2)
  QString splitIdColumn;  // Splits (search 5; stage K 3)
  // Stage K looks only at split lines into this account: an institution's transaction ids are
  // unique within one account, so an equal id on a split line elsewhere is another entry.
  bool splitKnownInAccountOnly = false;

  static MatcherProfile general() { return {}; }
  static MatcherProfile ofx() {
    return {QStringLiteral("FiTId"), QStringLiteral("FiTId2"), QStringLiteral("FiTId"), true};
  }
  static MatcherProfile aggregator() {
    return {QStringLiteral("YodleeTransactionID"), QStringLiteral("YodleeTransactionID2"),
            QStringLiteral("YodleeTransactionID")};
  }
};

// A row that holds an incoming record's online id, as stage K finds it.
struct HeldRow {
  qint64 id = 0;
  bool storedByThisStatement = false;  // stored by the very statement the record is part of
  // The trade it records (its own row in the account, an investment row); none for cash, the
  // other side of a transfer or a split line.
  std::optional<qint64> action;
  std::optional<qint64> security;  // none: a trade of cash, which names no security
  // Its security has neither name nor symbol: the one that funds listed without a ticker were
  // all filed under before, which tells no fund from another.
  bool securityNameless = false;
};

// What an incoming record is, beside its id: a trade's action and the security it would be
// filed under (none: cash, or a security the file does not hold yet).
struct IncomingRecord {
  std::optional<qint64> action;
  std::optional<qint64> security;
};

// Whether a held row is the same bank row as the incoming record: banks re-send a row with
// another date or amount once it is posted, but a row of the same statement, or a trade of
// another action or security, is another transaction that only shares the id.
bool IsSameBankRow(const HeldRow& held, const IncomingRecord& incoming);

enum class MatchKind { KnownSkipped, PairedByNumber, PairedInWindow, PairedSplitLine, Unpaired };

struct MatchResult {
  qint64 newId = 0;
  MatchKind kind = MatchKind::Unpaired;
  int search = 0;  // 1-5, 0 when unpaired
  qint64 existingId = 0;
  qint64 splitId = 0;
  // The pair is a row of the account with the same day, amount, payee, memo and number: the
  // search that finds it (1 when numbered, else 3) takes it before any other candidate.
  bool exactCopy = false;
};

class DuplicateMatcher {
 public:
  DuplicateMatcher(Data::CWDatabase& db, MatcherProfile profile);
  DuplicateMatcher(const DuplicateMatcher&) = delete;
  DuplicateMatcher& operator=(const DuplicateMatcher&) = delete;

  // Stage P over the rows just stored in the account: newIds keeps the paired ids in their
  // order, existingIds and splitIds (when given) get the pairs at the same indices. A row of
  // this run never pairs with another of it. A new row's exact copy pairs first, each copy
  // with one new row only: a file imported twice meets each row it stored the first time.
  // Reads only; database failures raise. `progress` hears of the rows done out of all at each
  // yield (every 256 rows).
  using Progress = std::function<void(int done, int total)>;
  QList<MatchResult> check(QList<qint64>& newIds, QList<qint64>& existingIds, qint64 accountId,
                           QList<qint64>* splitIds = nullptr, const Progress& progress = {});

  // Stage K: whether a record with this online id is already stored for the account. With an
  // amount (> 0 into the account) the row must hold it on the matching side; without one any
  // amount counts. An empty id or "none" is never known.
  bool isKnown(QStringView onlineId, qint64 accountId,
               std::optional<Platform::Currency> amount) const;
  // The rows isKnown would find, each with what tells it apart (HeldRow); ids stored by the
  // caller's statement, as it tells them, are marked.
  QList<HeldRow> heldRows(QStringView onlineId, qint64 accountId,
                          std::optional<Platform::Currency> amount,
                          const QSet<qint64>& storedByThisStatement) const;
  // A run that asks about many ids reads the account's ids once and asks the database only
  // about those it holds; from then on it must tell each row it stores with an online id.
  void noteStored(QStringView onlineId, qint64 accountId);

  // The statements' plans (searches 1-5, the rows around a run of days, then the known-id
  // lookups), for tests that the indexes serve them.
  QStringList queryPlans(qint64 accountId) const;

 private:
  class Reading;
  struct NewRows;
  struct RowsAround;
  // The steps of check: whether any row not new could pair at all; every row the searches by
  // date could meet in the days around the new rows (and the amounts they let through); one
  // new row's pair.
  bool anyOtherRow(qint64 accountId, const NewRows& fresh) const;
  void readRowsAround(qint64 accountId, const NewRows& fresh, RowsAround& around) const;
  QString aroundArm(int side, const QString& dayColumns, const QString& gate) const;
  QString runRowsSql(const NewRows& fresh) const;
  bool metInSpan(qint64 accountId, const NewRows& fresh, const RowsAround& around,
                 double amount) const;
  MatchResult pairOne(qint64 newId, qint64 accountId, const NewRows& fresh,
                      const RowsAround& around, QSet<qint64>& copiesTaken) const;
  QString exactCopySql() const;
  // Searches 1 and 2, by the check number; 3 to 5 run as one statement in windowSearch.
  bool numberSearch(int number, qint64 accountId, qint64 newId, const QString& numberText,
                    double amount, const QSet<qint64>& excluded, MatchResult& result) const;
  bool windowSearch(qint64 accountId, qint64 newId, const QString& firstDay,
                    const QString& lastDay, double amount, const QSet<qint64>& excluded,
                    MatchResult& result) const;
  // The row of the account that holds the same day, amount, payee, memo and number, not
  // excluded and not yet taken by another new row.
  bool exactCopySearch(qint64 accountId, qint64 newId, const QVariantList& fields,
                       const QSet<qint64>& excluded, const QSet<qint64>& taken,
                       MatchResult& result) const;
  QString searchSql(int number) const;
  QString windowSql() const;
  QStringList knownSql(bool withAmount, bool withdrawal, bool rows = false) const;
  // Whether the account's known ids could hold this one (false: surely not).
  bool mayBeKnown(QStringView onlineId, qint64 accountId) const;
  // The statement of the three look-ups, naming the rows or not; none when the id cannot be
  // known (no id column, no id, or one the account's ids surely lack).
  const QString* knownStatement(QStringView onlineId, qint64 accountId,
                                std::optional<Platform::Currency> amount, bool rows) const;
  QVariantList knownParams(QStringView onlineId, qint64 accountId,
                           std::optional<Platform::Currency> amount) const;

  Data::CWDatabase& mDb;
  MatcherProfile mProfile;
  // The statements' texts, built once: every row asks for them. The connection keeps each
  // prepared statement for the next row that runs its text.
  mutable QString mSearchSql[6];
  mutable QString mWindowSql;
  mutable QString mExactSql;
  mutable QString mKnownSql[3];  // without an amount, a deposit's, a withdrawal's
  mutable QString mHeldSql[3];   // the same, naming the rows
  // Per account: the look-ups asked so far, and once there were many, the hash of every id
  // (upper-cased as the database does, in UTF-8) that any of the three look-ups could find.
  struct KnownIds {
    int asked = 0;
    bool read = false;
    std::vector<size_t> stored;  // the ids read, sorted
    QSet<size_t> noted;          // those stored since
    bool mayHold(size_t key) const {
      return std::binary_search(stored.begin(), stored.end(), key) || noted.contains(key);
    }
  };
  mutable QHash<qint64, KnownIds> mKnownIds;
};

// The named entry points the importers call, over the engine.
void CheckForDuplicates(Data::CWDatabase& db, QList<qint64>& newIds, QList<qint64>& existingIds,
                        qint64 accountId, const DuplicateMatcher::Progress& progress = {});
void CheckForDuplicatesOFX(Data::CWDatabase& db, QList<qint64>& newIds,
                           QList<qint64>& existingIds, qint64 accountId,
                           QList<qint64>& splitIds,
                           const DuplicateMatcher::Progress& progress = {});
void CheckForDuplicatesYodlee(Data::CWDatabase& db, QList<qint64>& newIds,
                              QList<qint64>& existingIds, qint64 accountId,
                              QList<qint64>& splitIds,
                              const DuplicateMatcher::Progress& progress = {});

}  // namespace ImportExport
