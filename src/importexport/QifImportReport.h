// What a QIF import is given and what it says: the file's options, the user's settings for
// imported rows, and the report of the run, which the driver and the store fill alike.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "importexport/ImportEnd.h"
#include "platform/currency/Currency.h"
#include "platform/text/FileText.h"

namespace ImportExport::QIFImport {

using Platform::Currency;

struct Options {
  bool importFilter = false;                      // the file is from a financial institution
  QString dateFormat = QStringLiteral("mmddyy");  // "mmddyy", "ddmmyy" or "yymmdd"
};

struct Settings {
  bool dontClearImportedTransaction = false;
  bool dontCategorizeImportedTransactions = false;
};

struct Report {
  qint64 accountId = -1;   // the chosen account of a completed chooser import, else -1
  bool completed = false;  // committed
  bool cancelled = false;  // the chooser was cancelled: nothing stored, nothing to say
  // The ids the stores recorded, as the resolver's flags list them: for the duplicates check
  // (bank files; investment rows always), and for the application's list (bank files), handed
  // on once committed.
  QList<qint64> newIds;
  QList<qint64> appIds;
  int stored = 0;
  // The accounts whose registers took the stored rows, in the order the file fills them.
  QList<qint64> storedInto;
  void noteStoredInto(qint64 accountId) {
    if (storedInto.isEmpty() || storedInto.back() != accountId)
      if (!storedInto.contains(accountId)) storedInto << accountId;
  }
  int skipped = 0;          // records whose date, amount or action could not be read
  QList<int> skippedLines;  // 1-based lines of the first ones
  // The last record when the file ends before its "^" and a field of it cannot be read: not
  // stored, its first line named.
  int cutOff = 0;
  int cutOffLine = 0;
  // Records that the next section's header ends before their "^" and of which a field cannot
  // be read: not stored; the first one's first line, and the headers' lines of the first ones.
  int unclosed = 0;
  int unclosedStartLine = 0;
  QList<int> unclosedEndLines;
  // Sections of the file that the import does not take ("Payee", "Budget", …), in the file's
  // order.
  QStringList sectionsNotImported;
  // Records of a file without an account list left out because their register is of the other
  // kind than the chosen account's (investment or not), with the first ones' lines.
  int otherKind = 0;
  QList<int> otherKindLines;
  bool intoInvestmentAccount = false;  // the chosen account is an investment account
  // Opening-balance records not stored because their account, there before the import, has an
  // opening balance already: the same one (a file read back), or another one, which it keeps.
  int openingsAlreadyHeld = 0;
  struct KeptOpening {
    QString account;
    Currency fileAmount, heldAmount;
  };
  QList<KeptOpening> openingsKept;  // the other ones
  // The page the file was read in, and whether its bytes told it.
  Platform::PageGuess page;
  QString error;                    // what failed; empty when nothing did
  bool errorShown = false;          // the data layer has shown the failure already
  // A security that could not be added: what the user is told in a message, nothing stored.
  QString securityMessage;
  // Amounts whose decimal mark neither the file nor their account's currency settles; its end
  // says the mark taken (MarkGuesses::message).
  ImportExport::MarkGuesses markGuesses;
  // The accounts the run made (listed by the file or named by its transfers), by the names the
  // user reads, in the order made; and how many categories it added, parent levels included.
  QStringList accountsAdded;
  int categoriesAdded = 0;
  // What a completed import says about the records it skipped or left out; empty when none.
  QString skippedMessage() const;
  // "3 accounts were added: ABC Bank, SlaveCardt and pocket cash. 75 categories were added.";
  // beyond ten accounts the first nine and how many more; empty when it made none.
  QString addedMessage() const;
};

}  // namespace ImportExport::QIFImport
