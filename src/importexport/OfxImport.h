// The OFX file import: a statement file cleaned, counted and cut statement by statement, each
// statement read by the OFX engine as a bank, card or investment statement, matched to an
// account by its number (or the user picks one), its rows read into the statement value and
// stored in one transaction per statement through the shared row store (ImportRowStore). The
// reader and the store also serve the Direct Connect download, which reads its replies into the
// same engine.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "importexport/AccountProposal.h"
#include "importexport/ImportRun.h"
#include "importexport/ImportStatement.h"
#include "importexport/OfxImportText.h"
#include "platform/currency/Currency.h"
#include "platform/ofx/OfxEngine.h"

namespace Data {
class CWDatabase;
}

namespace ImportExport::OfxImport {

struct Settings {
  bool dontClearImportedTransaction = false;
  bool dontCategorizeImportedTransactions = false;
};

struct Hooks {
  // A failure report (App.ShowError with code 0 and the method name).
  std::function<void(const QString& message, const QString& method)> showError;
  // A modal message.
  std::function<void(const QString& message)> message;
};

// What to ask before a statement in another currency than its account's goes in, as the
// bank-connection link asks (CurrencyFits); nothing when the currencies fit or either names none.
// A statement's currency that is no code (CurrencyCodeOf) is an unknown one, asked about as
// another is, and quoted only as an excerpt.
std::optional<QString> OtherCurrencyQuestion(const QString& accountName,
                                             const QString& accountCurrency,
                                             const QString& statementCurrency);

// What a run left out that the user should hear of, once, at its end.
struct Skipped {
  int undated = 0;          // no date, or one that no calendar has
  int unreadable = 0;       // an amount, number of shares or price that is no number the
                            // money type holds
  int unknownActions = 0;   // investment actions that are no trade of shares or cash
  bool any() const { return undated + unreadable + unknownActions > 0; }
  QString message() const;
  // Not left out but worth a look: rows stored although a row held their bank id, as another
  // action, security or row of the same statement told them apart.
  int sharedBankIds = 0;
  QString sharedIdsMessage() const;
};

// An opening balance a statement changed so that its account's balance agrees with the
// statement's closing figure (an account without entries before the import).
struct OpeningBalanceSet {
  qint64 accountId = 0;
  Platform::Currency before, after, closing;
};
// What the end of an import says of it, the figures in the account's own currency.
QString OpeningBalanceNote(Data::CWDatabase& db, const OpeningBalanceSet& set);

// What the end of an import says of a file whose markup was damaged and read all the same: how
// it was read (Ofx::Document::repairs); empty for none.
QString DamageNote(const QStringList& repairs);
// Everything the end of an import says, in one message, for a file as for a download: the
// damage read past, the rows left out, the opening balances changed; empty for nothing.
QString EndNote(Data::CWDatabase& db, const QStringList& damage, const Skipped& skipped,
                const QList<OpeningBalanceSet>& openings);

// "MM/dd/yyyy" as the engine writes dates; nothing for a text that names no date.
std::optional<QDate> GetDateFromString(QStringView text);
// A number as the engine writes it, with a point; nothing for text that is no number or one
// beyond what the money type holds.
std::optional<Platform::Currency> ReadOfxNumber(QStringView text);

// One import's module state and its operations. The list of new ids is the caller's own list,
// shared, as the window hands it in for each statement.
class Importer {
 public:
  Importer(Data::CWDatabase& db, Settings settings, Hooks hooks, QList<qint64>* appList = nullptr);
  ~Importer();

  Ofx::Engine engine;
  QList<qint64>* mNewTransactionIds = nullptr;
  Skipped skipped;
  // The statements' changed opening balances, once their statement is committed.
  QList<OpeningBalanceSet> openingBalances;
  // How damaged markup of the committed statements was read, each note once.
  QStringList damage;
  // The page the file was read in, and whether its bytes told it.
  Platform::PageGuess page;
  // Rows of the committed statements left out as ones their account held (their online id),
  // and whether the user cancelled the chooser of a statement.
  int alreadyHeld = 0;
  bool cancelled = false;
  // The one the last walk set, committed or not.
  const std::optional<OpeningBalanceSet>& StatementOpening() const { return mStatementOpening; }
  // How the last walk's statement was read past damage in its markup, committed or not.
  const QStringList& StatementRepairs() const { return mStatementRepairs; }

  // The engine's start-up, and its families' settings ("ExtraTags=X").
  void Initialize();
  void macSetConfigBank(const QString& setting);
  void macSetConfigCC(const QString& setting);
  void macSetConfigInv(const QString& setting);

  // The number of statements in the file; 0 for one that cannot be opened or read (said).
  qint64 CountStatements(const QString& path);
  // The statement at index read into the engine and its account as it names it (the import
  // driver's value), for StoreStatement.
  struct StatementRead {
    enum class Status { Read, Empty, Failed } status = Status::Failed;  // Failed: said already
    ImportStatement statement;
  };
  StatementRead ReadStatementAt(const QString& path, qint64 index);
  // The statement the engine holds (the bank's, the card's or the investment family's, the
  // first with rows) as the driver's value, with its rows as the engine reads them.
  ImportStatement StatementOf(StatementKind kind) const;
  // The statement read into accountId, in its own transaction, its new ids into the caller's
  // list: false when it was rolled back (a failure shown). A database failure raises, rolled
  // back.
  bool StoreStatement(const ImportStatement& statement, qint64 accountId,
                      const std::optional<QDateTime>& fromDate);
  // Whether the statement may go into accountId: its currency fits the account's, it would
  // change nothing there (every row held before or left out, no opening balance to set), or the
  // user said to file it all the same (the run's question, ImportRun::Hooks::ask). A question
  // that changes nothing is never asked.
  bool AcceptsCurrency(const ImportStatement& statement, qint64 accountId,
                       const std::optional<QDateTime>& fromDate,
                       const std::function<bool(const QString& question)>& ask);
  // Whether storing the statement would change the account: a row it would write, or the
  // opening balance of an account without entries. Reads only.
  bool WouldChange(const ImportStatement& statement, qint64 accountId,
                   const std::optional<QDateTime>& fromDate);
  QString ReadFileBank(const QByteArray& bytes);
  QString ReadFileCC(const QByteArray& bytes);
  QString ReadFileInvestment(const QByteArray& bytes);
  QString GetAccountNumber() const;

  // The statement the engine holds into accountId, inside the caller's transaction.
  bool ParseOfxTransactions(qint64 accountId, const std::optional<QDateTime>& fromDate);
  // A statement's rows through the shared row store, its skipped rows counted, then the opening
  // balance of an account without entries before; inside the caller's transaction.
  bool StoreRows(const ImportStatement& statement, qint64 accountId,
                 const std::optional<QDateTime>& fromDate);
  QString GetSecurityTicker(const QString& securityId) const;
  // The place of the security in the statement's list, -1 when it lists none of that id.
  qint64 securityIndex(const QString& securityId) const;

  // The investment action of an engine type code, -1 for one that is left out.
  static qint64 InvestmentAction(qint64 typeCode, Platform::Currency total,
                                 QStringView transferAction);
  // Whether an investment action moves shares (and so needs their number and price).
  static bool MovesShares(qint64 action);

 private:
  // The family holding the statement: the first with rows; none without any.
  const Ofx::StatementFamily* heldFamily() const;
  // The three families' reads, again with the end tags that closed nothing let through: the
  // kind of the family that read the statement, or none (said already) when no family reads it.
  std::optional<StatementKind> readFamilies(const QByteArray& bytes);
  // The file read and cleaned once per run; nothing when it cannot be opened (said when asked).
  const QString* loadFile(const QString& path, bool sayFailure);

  Data::CWDatabase& mDb;
  Settings mSettings;
  Hooks mHooks;
  QList<qint64>* mAppList;
  std::optional<OpeningBalanceSet> mStatementOpening;  // the statement's, until its commit
  QStringList mStatementRepairs;                        // the same for its damage
  int mStatementHeld = 0;                               // and for its rows held before
  QString mCleaned, mCleanedStamp;     // the file's cleaned text, and which file it is
  QList<StatementSpan> mSpans;         // where the cleaned text's statements stand
};

// What a file's import did, statement by statement.
struct FileImport {
  // Each statement's account: the one its rows went to, 0 for one without rows, -1 for one of
  // which nothing was stored (a read failure shown, the chooser cancelled, a store refused).
  QList<qint64> accounts;
  QList<qint64> newIds;  // the new rows of every statement, in the file's order
  bool stored = false;   // whether any statement was committed
};
// Every statement of the file through the import run, in the file's order, each committed in
// its own transaction and checked for duplicates before the next may ask for its account. The
// end is the caller's (ImportRun::end), after the notes of EndNote.
FileImport ImportFile(Importer& importer, ImportRun& run, const QString& path);

}  // namespace ImportExport::OfxImport
