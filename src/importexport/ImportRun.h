// The one order every import runs over its readers' units (ImportStatement): the account
// (the linked one, the one the number names, else the chooser), the store with its resolver
// and the duplicate check of the unit's new rows inside one transaction, which also keeps the
// pairs found until they are answered (UndecidedPairs), then the duplicates window, and at the
// end what of the rows stayed and the text that says so (ImportEndText). It asks the window
// only through its hooks.
#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <functional>
#include <optional>

#include "importexport/ImportEnd.h"
#include "importexport/ImportStatement.h"
#include "importexport/UndecidedPairs.h"

namespace Data {
class CWDatabase;
}

namespace ImportExport {

// The chooser's answer.
struct AccountChoice {
  qint64 accountId = -1;
  std::optional<QDate> startDate;
};

// What the reader's store did with a unit, inside its own transaction and committed or
// rolled back as a whole.
struct StoreResult {
  enum class Outcome { Stored, Cancelled, Failed };
  Outcome outcome = Outcome::Stored;
  qint64 accountId = -1;     // where the rows went (a store that chose may have added it)
  QList<qint64> accountIds;  // a unit with its own account list: counted, never checked
  QList<qint64> ids;         // the new rows the check may pair
  int count = -1;            // rows stored; -1: as many as ids
  int alreadyHeld = 0;       // rows left out as ones the account held (their online id)
  QString failure;           // what failed, for an end that names it; empty when shown
};

class ImportRun {
 public:
  // The pairs of one unit's rows with rows the account held: the duplicates window, modal.
  // splitIds only from the OFX and the service's checks.
  using ShowDuplicates = ShowDuplicatePairs;
  struct Hooks {
    // Which account takes a statement no link or number names; nothing: cancelled.
    std::function<std::optional<AccountChoice>(const ImportStatement&)> chooseAccount;
    ShowDuplicates showDuplicates;
    // How far the duplicate check of a unit's rows has come: rows done out of all, heard as it
    // goes (a check of many rows into a long account can take a while).
    std::function<void(int done, int total)> checkProgress;
    // The end of the run, once.
    std::function<void(const ImportOutcome&)> showEnd;
    // A question only the user answers before a unit goes in (a statement in another currency
    // than its account's): yes or no. Without it every unit goes in.
    std::function<bool(const QString& question)> ask;
    // Pairs an earlier import left unanswered (it ended while its window waited) are shown
    // before this run stores its first unit, so that its own rows meet the rows that stay.
    bool offersUndecided = false;
  };
  // Stores a unit into the account given (-1 when the statement chooses within the store);
  // it may raise a database exception, which the run counts as a failure shown.
  using Store = std::function<StoreResult(const ImportStatement&, const AccountChoice&)>;

  ImportRun(Data::CWDatabase& db, Hooks hooks);
  ImportRun(Data::CWDatabase& db, ShowDuplicates showDuplicates);

  const Hooks& hooks() const { return mHooks; }

  // One unit in the order: account, store, duplicates. Answers what the store did (Cancelled
  // for a cancelled chooser).
  StoreResult import(const ImportStatement& statement, const Store& store);
  // The end: what the import did, shown through the end hook.
  ImportOutcome end();
  // The hooks' question about a unit going into the account, asked once in the run: a later
  // unit into the same account meets the same question answered as the first was.
  bool askOnce(qint64 accountId, const QString& question);

  // A committed unit: count rows were stored into accountId, ids of them those the check may
  // pair; the pairs are kept until answered. A failed check has been shown by the data layer;
  // the unit stands.
  void stored(qint64 accountId, const QList<qint64>& ids, int count, DuplicateCheck check);
  // A unit whose rows went into several accounts (a file with its own account list): counted
  // and named, never checked, as no one account's rows are new there.
  void stored(const QList<qint64>& accountIds, int count);
  // Rows the reader left out as ones the account held (their online id).
  void alreadyHeld(int rows) { mOutcome.alreadyHeld += rows; }
  void cancelled() { mOutcome.cancelled = true; }
  void failed() { mOutcome.failed = true; }
  // A failure the end names (one line), the run going on past it.
  void failed(const QString& what) {
    mOutcome.failed = true;
    mOutcome.failures << what;
  }

  // What the import did: the rows stored less those the duplicates window took out, by the
  // names of the accounts that kept any.
  ImportOutcome finish();

 private:
  struct Unit {
    QList<qint64> accountIds;
    int kept;  // counted as the window closed, before a later unit may take the ids it freed
  };
  // The check's pairs among ids; none without any or when the check failed (shown).
  std::optional<UndecidedPairs> pairsOf(qint64 accountId, const QList<qint64>& ids,
                                        DuplicateCheck check);
  // The window over the unit's pairs, then what of its rows stayed.
  void settle(qint64 accountId, int count, const std::optional<UndecidedPairs>& pairs);
  Data::CWDatabase& mDb;
  Hooks mHooks;
  QList<Unit> mUnits;
  ImportOutcome mOutcome;
  bool mOfferedUndecided = false;
  QHash<QPair<qint64, QString>, bool> mAnswers;
};

// The first account whose whole stored number is the statement's (AccountNumbersMatch:
// blanks, dashes and letter case aside); -1 when none. The last four digits alone only make
// the chooser's proposal.
qint64 AccountNamedByNumber(Data::CWDatabase& db, const QString& accountNumber);

}  // namespace ImportExport
