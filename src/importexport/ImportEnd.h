// What the end of every import says of it, the same words for every importer: how many rows it
// kept and in which account, that every row was there before, or that it was cancelled or
// stopped with nothing kept.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace Data {
class CWDatabase;
}

namespace ImportExport {

// Rows an earlier import left beside their copies that the answer to its pairs removed from one
// account.
struct CopiesRemoved {
  QString account;  // by the name the user reads
  int rows = 0;
  bool operator==(const CopiesRemoved&) const = default;
};

struct ImportOutcome {
  bool cancelled = false;  // the user cancelled a chooser
  bool failed = false;     // a failure stopped it; it was shown on its own
  // The accounts the kept rows went into, by the names the user reads, in the file's order.
  QStringList accounts;
  int imported = 0;     // rows kept: stored, less those the duplicates window took out
  int alreadyHeld = 0;  // rows left out or taken out as ones the account held before
  // What failed on the way, one line each, where the run went on past it (a download's
  // account); empty when the failure was shown on its own.
  QStringList failures;
  // The rows kept in each of accounts, in the same order; empty when a unit's rows went into
  // several accounts uncounted (a file with its own account list).
  QList<int> accountRows;
  // Rows an earlier import left beside their copies that the answer to its pairs, asked at this
  // import's start, removed, by account: a change the end says even when the import itself kept
  // nothing.
  QList<CopiesRemoved> earlierCopiesRemoved{};
};

// "3 transactions imported into Savings", "5 transactions imported: 3 into Checking and 2 into
// Savings", "No new transactions: every row was imported before", "Import cancelled: nothing
// was imported", …; with the copies of an earlier import removed, that too ("Import cancelled:
// no new transactions were imported; 2 copies an earlier import left were removed from
// Checking"), and never "nothing".
QString ImportEndText(const ImportOutcome& outcome);

// "2 copies an earlier import left were removed from Checking", "1 copy … was removed from …",
// "3 copies an earlier import left were removed: 2 from Checking and 1 from Savings"; empty for
// none.
QString EarlierCopiesRemovedText(const QList<CopiesRemoved>& removed);

// The line that names the sections of a file an import passes over: "The file's Payee and
// Budget sections were not imported." Empty for none.
QString SectionsNotImportedText(const QStringList& sections);

// The line that names the page a file was read in where its bytes did not tell it: "The file
// was read as Windows-1251 (Cyrillic): too few of its letters are beyond ASCII to tell its
// code page." Empty where they told it.
QString PageGuessedText(const QString& pageName, bool pageSure);

// The decimal places of the account's currency; nothing when the account names no currency row
// or the row gives none.
std::optional<int> accountCurrencyDecimals(Data::CWDatabase& db, qint64 accountId);

// The amounts of an import whose decimal mark was guessed, for its end to say.
struct MarkGuesses {
  int count = 0;
  int firstLine = 0;  // 1-based
  QString firstText;  // as the file writes it
  void note(QStringView text, int line);
  // "2 amounts of the file do not show their decimal mark, nor does the account's currency:
  // "," was taken as it, so "120,000" (line 3) reads as 120.000, not 120,000." (the figures in
  // the user's own marks); empty for none.
  QString message() const;
};

// What a preview says of a file's amounts that show no decimal mark before the account is
// known: how the first of them ("120,000", line 3) reads in a currency of no or two decimals
// and in one of three. Empty for none.
QString unsettledAmountNote(QStringView text, int line);

// How many of an import's rows are rows of the file still (the duplicates window deletes the
// new side of each pair it resolves).
int CountKept(Data::CWDatabase& db, const QList<qint64>& ids);
// Those of the ids still in the file, in the order of their ids.
QList<qint64> KeptIds(Data::CWDatabase& db, const QList<qint64>& ids);

}  // namespace ImportExport
