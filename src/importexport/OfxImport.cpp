#include "importexport/OfxImport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cmath>

#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "data/FileNotice.h"
#include "data/OpeningBalance.h"
#include "importexport/DuplicateMatcher.h"
#include "importexport/ImportReading.h"
#include "importexport/ImportResolver.h"
#include "importexport/ImportRowStore.h"
#include "importexport/ImportRun.h"
#include "importexport/ImportSecurities.h"
#include "importexport/OfxImportText.h"
#include "platform/files/RegularFile.h"
#include "platform/services/Yield.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/text/FileText.h"
#include "platform/text/ReplyExcerpt.h"
#include "ui/AccountFigures.h"

namespace ImportExport::OfxImport {

using Platform::Currency;

namespace {

constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;
// A currency the statement names that is no code is shown by this many of its characters.
constexpr qsizetype kShownCurrencyChars = 16;

// The most reads a statement of that many bytes takes when each read lets through further end
// tags that close nothing: each read learns one at least, and each takes four bytes ("</X>").
// A read learns every such tag it meets, so a real file takes two.
qsizetype maxReadPasses(const QByteArray& bytes) { return bytes.size() / 4 + 1; }

// The closing figure as the statement gives it; nothing when it gives none.
std::optional<Currency> closingFigure(const QString& text) { return ReadOfxNumber(text); }

// A statement's read with every end tag that closes nothing let through, as the statement
// reader's repeated read does; false when it still fails for another reason.
bool readLeniently(Ofx::Document& doc, const QByteArray& bytes) {
  QStringList accepted;
  QSet<QString> keys;
  for (qsizetype pass = 0; pass < maxReadPasses(bytes); ++pass) {
    if (doc.read(bytes, accepted)) return true;
    bool learned = false;
    for (const QString& tag : doc.unbalancedTags())
      if (!keys.contains(tag.toCaseFolded())) {
        keys.insert(tag.toCaseFolded());
        accepted << tag;
        learned = true;
      }
    if (!learned) return false;
  }
  return false;
}

void showReadError(const Hooks& hooks, const QString& error) {
  if (hooks.showError)
    hooks.showError(QStringLiteral("Error reading import file:\n") + error,
                    QStringLiteral("ImportExport.OfxImport.ReadOfxFile"));
}

}  // namespace

QString OpeningBalanceNote(Data::CWDatabase& db, const OpeningBalanceSet& set) {
  UI::AccountFigures figures(db);
  return QCoreApplication::translate("ImportOFXWindow",
                                     "The opening balance of \"%1\" was changed from %2 to %3, "
                                     "so that the account's balance agrees with the statement's "
                                     "closing balance of %4.")
      .arg(db.GenerateAccountName(set.accountId, false), figures.Format(set.accountId, set.before),
           figures.Format(set.accountId, set.after), figures.Format(set.accountId, set.closing));
}

QString DamageNote(const QStringList& repairs) {
  if (repairs.isEmpty()) return {};
  return QCoreApplication::translate("OfxImport",
                                     "The file is damaged, and its transactions were read as "
                                     "follows: %1. Compare them with the institution's "
                                     "statement.")
      .arg(repairs.join(QStringLiteral("; ")));
}

QString EndNote(Data::CWDatabase& db, const QStringList& damage, const Skipped& skipped,
                const QList<OpeningBalanceSet>& openings) {
  QStringList notes;
  if (!damage.isEmpty()) notes << DamageNote(damage);
  if (skipped.any()) notes << skipped.message();
  if (skipped.sharedBankIds > 0) notes << skipped.sharedIdsMessage();
  for (const OpeningBalanceSet& o : openings) notes << OpeningBalanceNote(db, o);
  return notes.join(QStringLiteral("\n\n"));
}

QString Skipped::message() const {
  if (!any()) return {};
  QStringList parts;
  if (undated > 0)
    parts << QCoreApplication::translate("OfxImport",
                                         "%n transaction(s) without a valid date", nullptr, undated);
  if (unreadable > 0)
    parts << QCoreApplication::translate(
        "OfxImport", "%n transaction(s) whose amount, number of shares or price is no number "
                     "or too large",
        nullptr, unreadable);
  if (unknownActions > 0)
    parts << QCoreApplication::translate(
        "OfxImport", "%n investment transaction(s) of a kind that moves no shares or cash "
                     "(such as a split or a journal entry)",
        nullptr, unknownActions);
  return QCoreApplication::translate("OfxImport", "Not imported: %1. Enter them by hand if "
                                                  "they are needed.")
      .arg(parts.join(QStringLiteral("; ")));
}

std::optional<QString> OtherCurrencyQuestion(const QString& accountName,
                                             const QString& accountCurrency,
                                             const QString& statementCurrency) {
  // The file's text is no currency unless it is a code; shown, it is only ever an excerpt.
  const QStringView named = QStringView(statementCurrency).trimmed();
  const QString code = CurrencyCodeOf(named);
  if (named.isEmpty() || accountCurrency.trimmed().isEmpty() ||
      (!code.isEmpty() && CurrencyFits(accountCurrency, code)))
    return std::nullopt;
  const QString shown =
      !code.isEmpty() ? code
                      : QCoreApplication::translate("OfxImport", "an unknown currency (“%1”)")
                            .arg(Platform::ReplyExcerpt(named.toString(), kShownCurrencyChars));
  return QCoreApplication::translate("OfxImport",
                                     "“%1” keeps its money in %2, the statement in %3: its "
                                     "amounts would be filed in %2 as they stand. Import them "
                                     "all the same?")
      .arg(accountName, accountCurrency.trimmed(), shown);
}

QString Skipped::sharedIdsMessage() const {
  return QCoreApplication::translate(
      "OfxImport",
      "%n transaction(s) shared a bank id with another transaction but were plainly others (a "
      "second row of one statement, or a trade of another kind or security), and were imported "
      "as their own. Compare them with the institution's statement.",
      nullptr, sharedBankIds);
}

std::optional<QDate> GetDateFromString(QStringView text) {
  const QStringView t = text.trimmed();
  if (t.size() < 10) return std::nullopt;
  // The engine writes every date as MM/dd/yyyy: its digits are read by hand, and only another
  // form goes through the general number reading.
  const auto digit = [&t](qsizetype k) {
    const char16_t c = t[k].unicode();
    return c >= u'0' && c <= u'9' ? int(c - u'0') : -1;
  };
  int d[10];
  bool plain = true;
  for (qsizetype k : {0, 1, 3, 4, 6, 7, 8, 9}) plain = plain && (d[k] = digit(k)) >= 0;
  if (plain) {
    const QDate date(d[6] * 1000 + d[7] * 100 + d[8] * 10 + d[9], d[0] * 10 + d[1],
                     d[3] * 10 + d[4]);
    if (!date.isValid()) return std::nullopt;
    return date;
  }
  bool okM = false, okD = false, okY = false;
  const int month = t.sliced(0, 2).toInt(&okM);
  const int day = t.sliced(3, 2).toInt(&okD);
  const int year = t.sliced(6, 4).toInt(&okY);
  if (!okM || !okD || !okY) return std::nullopt;
  const QDate date(year, month, day);
  if (!date.isValid()) return std::nullopt;
  return date;
}

std::optional<Currency> ReadOfxNumber(QStringView text) {
  const QStringView t = text.trimmed();
  if (const auto exact = parseMoney(t, u'.')) return *exact;
  // What the exact reading refuses but is a number all the same: an exponent, more decimals.
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || !std::isfinite(v) || std::fabs(v) > 9e14) return std::nullopt;
  return Currency::fromDouble(v);
}

Importer::Importer(Data::CWDatabase& db, Settings settings, Hooks hooks, QList<qint64>* appList)
    : mDb(db), mSettings(settings), mHooks(std::move(hooks)), mAppList(appList) {}

Importer::~Importer() = default;

void Importer::Initialize() { engine.Initialize(); }
void Importer::macSetConfigBank(const QString& setting) { engine.bank.Config(setting); }
void Importer::macSetConfigCC(const QString& setting) { engine.card.Config(setting); }
void Importer::macSetConfigInv(const QString& setting) { engine.investment.Config(setting); }

// ---- The driver ---------------------------------------------------------------------------

qint64 Importer::CountStatements(const QString& path) {
  const QString* text = loadFile(path, true);
  if (!text) return 0;
  const QList<StatementSpan>& spans = mSpans;
  // A file without statements says why when it is no readable OFX or the institution
  // refused the sign-on; one that simply holds none does not.
  if (spans.isEmpty()) {
    Ofx::Document doc;
    if (!doc.read(text->toUtf8())) {
      showReadError(mHooks, doc.error());
    } else if (const Ofx::Status signon = Ofx::signonStatus(doc); !signon.ok()) {
      showReadError(mHooks, Ofx::serverError(signon));
    }
  }
  return spans.size();
}

const QString* Importer::loadFile(const QString& path, bool sayFailure) {
  Initialize();
  // The count and each statement of one run read the same file: it is read and cleaned once.
  const QFileInfo info(path);
  const QString stamp = info.absoluteFilePath() + u'|' + QString::number(info.size()) + u'|' +
                        QString::number(info.lastModified().toMSecsSinceEpoch());
  if (stamp != mCleanedStamp) {
    mCleanedStamp.clear();
    mCleaned.clear();
    mSpans.clear();
    QFile file;
    Platform::RegularFile opened = Platform::RegularFile::Open(path);
    if (!opened.HandTo(file, QIODevice::ReadOnly) || file.size() > kMaxFileBytes) {
      if (sayFailure && mHooks.showError)
        mHooks.showError(QCoreApplication::translate("OfxImport", "Error opening OFX file.") +
                             u'\n' + path + u'\n' +
                             (file.isOpen() ? file.errorString() : opened.WhyNot(path)),
                         QStringLiteral("ImportExport.OfxImport.CountStatements"));
      return nullptr;
    }
    const QByteArray bytes = file.readAll();
    // The file's own charset or XML encoding decides before any guess; the engine then reads
    // the cleaned text as UTF-8.
    Platform::FileText decoded = Platform::decodeFileText(bytes, Ofx::declaredCharset(bytes));
    page = {decoded.name, decoded.pageSure};
    mCleaned = CleanOfxText(std::move(decoded.text));
    mSpans = StatementSpans(mCleaned);
    mCleanedStamp = stamp;
  }
  return &mCleaned;
}

Importer::StatementRead Importer::ReadStatementAt(const QString& path, qint64 index) {
  StatementRead read;
  const QString* loaded = loadFile(path, false);
  if (!loaded) return read;
  const QString& text = *loaded;
  const QList<StatementSpan>& spans = mSpans;
  read.status = StatementRead::Status::Empty;
  if (index < 0 || index >= spans.size()) return read;

  // The statement alone, in memory: a later statement of another kind is never read in its
  // place, and nothing of the file is written anywhere.
  const QString statement = CutStatement(text, spans, index);
  if (!HasTransactionMark(statement)) {
    // Nothing to store; but a statement the institution refused, or one that does not read,
    // says why.
    read.status = StatementRead::Status::Failed;
    Ofx::Document doc;
    if (!readLeniently(doc, statement.toUtf8())) {
      showReadError(mHooks, doc.error());
      return read;
    }
    if (const Ofx::Status signon = Ofx::signonStatus(doc); !signon.ok()) {
      showReadError(mHooks, Ofx::serverError(signon));
      return read;
    }
    for (const Ofx::StatementReply& r : Ofx::statementReplies(doc)) {
      if (r.status.ok()) continue;
      showReadError(mHooks, Ofx::serverError(r.status));
      return read;
    }
    read.status = StatementRead::Status::Empty;
    return read;
  }
  const std::optional<StatementKind> kind = readFamilies(statement.toUtf8());
  if (!kind) {
    read.status = StatementRead::Status::Failed;
    return read;
  }
  read.status = StatementRead::Status::Read;
  read.statement = StatementOf(*kind);
  return read;
}

bool Importer::AcceptsCurrency(const ImportStatement& statement, qint64 accountId,
                               const std::optional<QDateTime>& fromDate,
                               const std::function<bool(const QString& question)>& ask) {
  if (statement.currency.trimmed().isEmpty() || !ask) return true;
  const QList<ProposalAccount> account = ReadProposalAccounts(mDb, {accountId});
  if (account.isEmpty()) return true;
  const std::optional<QString> question = OtherCurrencyQuestion(
      mDb.GenerateAccountName(accountId, false), account.first().currency, statement.currency);
  return !question || !WouldChange(statement, accountId, fromDate) || ask(*question);
}

bool Importer::WouldChange(const ImportStatement& statement, qint64 accountId,
                           const std::optional<QDateTime>& fromDate) {
  if (!heldFamily()) return false;
  if (statement.balance && !Data::AccountHasEntries(mDb, accountId)) return true;
  // The store's own checks, so that a row it would write is never missed.
  ImportRowStore store(mDb, ResolverFlags::ofx(),
                       ResolverSettings{mSettings.dontCategorizeImportedTransactions});
  qsizetype i = 0;
  for (const ImportRow& row : statement.rows) {
    if (i++ % 256 == 255) Platform::yieldToBackground();
    if (store.wouldStore(row, statement, accountId, fromDate)) return true;
  }
  return false;
}

// ---- The statement reader -----------------------------------------------------------------

namespace {

QString readResult(Ofx::StatementFamily& family, const QByteArray& bytes) {
  const qint64 r = family.ReadOFXData(bytes);
  if (r != 0) return family.GetLastError2() + QStringLiteral(" (") + QString::number(r) + u')';
  return family.TxCount() != 0 ? QString() : QStringLiteral("no transactions");
}

}  // namespace

QString Importer::ReadFileBank(const QByteArray& bytes) { return readResult(engine.bank, bytes); }
QString Importer::ReadFileCC(const QByteArray& bytes) { return readResult(engine.card, bytes); }
QString Importer::ReadFileInvestment(const QByteArray& bytes) {
  return readResult(engine.investment, bytes);
}

QString Importer::GetAccountNumber() const {
  if (engine.bank.TxCount() > 0) return engine.bank.AccountId().trimmed();
  if (engine.card.TxCount() > 0) return engine.card.CardNumber().trimmed();
  if (engine.investment.TxCount() > 0) return engine.investment.AccountId().trimmed();
  return {};
}

std::optional<StatementKind> Importer::readFamilies(const QByteArray& bytes) {
  for (qsizetype pass = 0; pass < maxReadPasses(bytes); ++pass) {
    QString results[3];
    results[0] = ReadFileBank(bytes);
    if (!results[0].isEmpty()) results[1] = ReadFileCC(bytes);
    if (!results[0].isEmpty() && !results[1].isEmpty()) results[2] = ReadFileInvestment(bytes);
    // The first family whose read succeeded holds the statement; a bank's account type
    // (checking, savings, money market, credit line) keeps it a bank statement.
    if (results[0].isEmpty()) return StatementKind::Bank;
    if (results[1].isEmpty()) return StatementKind::Card;
    if (results[2].isEmpty()) return StatementKind::Investment;
    // End tags that close nothing: each family that met some is told to let them through and
    // the statement is read again, as long as that teaches a family something new.
    bool learned = false;
    Ofx::StatementFamily* families[3] = {&engine.bank, &engine.card, &engine.investment};
    for (int k = 0; k < 3; ++k) {
      for (const QString& element : families[k]->unbalancedTags()) {
        if (families[k]->acceptsEndTag(element)) continue;
        const QString setting = QStringLiteral("ExtraTags=") + element;
        if (k == 0) macSetConfigBank(setting);
        else if (k == 1) macSetConfigCC(setting);
        else macSetConfigInv(setting);
        learned = true;
      }
    }
    if (!learned) {
      showReadError(mHooks, results[0] + u'\n' + results[1] + u'\n' + results[2]);
      return std::nullopt;
    }
  }
  showReadError(mHooks, engine.bank.GetLastError2());
  return std::nullopt;
}

const Ofx::StatementFamily* Importer::heldFamily() const {
  if (engine.bank.TxCount() > 0) return &engine.bank;
  if (engine.card.TxCount() > 0) return &engine.card;
  if (engine.investment.TxCount() > 0) return &engine.investment;
  return nullptr;
}

ImportStatement Importer::StatementOf(StatementKind kind) const {
  ImportStatement s;
  s.kind = kind;
  s.accountNumber = GetAccountNumber().trimmed();
  s.check = DuplicateCheck::Ofx;
  const Ofx::StatementFamily* f = heldFamily();
  if (!f) return s;
  const bool investment = f == &engine.investment;
  s.currency = f->CurrencyCode().trimmed();
  s.balance = closingFigure(investment ? f->AvailableCash() : f->LedgerBalance());

  const qint64 count = f->TxCount();
  auto amountText = [&](qint64 i) { return investment ? f->TxTotal(i) : f->TxAmount(i); };
  // A transfer of shares, and the kinds that move neither shares nor cash, name no total.
  auto totalOptional = [&](qint64 i) {
    if (!investment) return false;
    const qint64 type = f->TxType(i);
    return type == 19 || InvestmentAction(type, Currency(), {}) == -1;
  };
  // A bank that writes every amount unsigned says by the type which way a row goes; where the
  // amounts carry both signs, the bank's own sign stands.
  // Each amount is looked up and read once: the rows take them from here.
  QList<QString> amounts(count);
  QList<std::optional<Currency>> readAmounts(count);
  s.unsignedAmounts = true;
  for (qint64 i = 0; i < count; ++i) {
    amounts[i] = amountText(i);
    readAmounts[i] = ReadOfxNumber(amounts[i]);
    if (readAmounts[i] && readAmounts[i]->count() < 0) s.unsignedAmounts = false;
  }
  // A number the row needs: nothing when it does not read, 0 when it may be and is left out.
  auto figure = [](const QString& text, bool optional) -> std::optional<Currency> {
    if (optional && text.trimmed().isEmpty()) return Currency();
    return ReadOfxNumber(text);
  };
  const RowStatus status =
      mSettings.dontClearImportedTransaction ? RowStatus::Uncleared : RowStatus::Cleared;

  s.rows.reserve(count);
  for (qint64 i = 0; i < count; ++i) {
    ImportRow& row = s.rows.emplace_back();
    row.onlineId = f->TxFITID(i).trimmed();
    row.memo = f->TxMemo(i).trimmed();
    row.status = status;
    QString dateText;
    if (f == &engine.bank) {
      row.number = f->TxCheckNumber(i).trimmed();
      if (row.number.isEmpty()) row.number = f->TxTypeDescription(i).trimmed();
      row.payee = f->TxPayeeName(i).trimmed();
      dateText = f->TxDatePosted(i);
    } else if (f == &engine.card) {
      row.number = f->TxTypeDescription(i).trimmed();
      row.payee = f->TxPayeeName(i).trimmed();
      dateText = f->TxDatePosted(i);
    } else {
      row.number = CheckNumberIn(f->TxAggregate(i));
      row.payee = f->TxName(i).trimmed();
      dateText = f->TxDate(i);
    }
    row.date = GetDateFromString(dateText);
    row.amount = totalOptional(i) && amounts[i].trimmed().isEmpty() ? Currency() : readAmounts[i];
    if (!investment || !row.amount) continue;
    // Into an investment account the row is a trade; into any other, its cash.
    ImportTrade& trade = row.trade.emplace();
    const QString transferAction = f->TxTransferAction(i);
    trade.action = InvestmentAction(f->TxType(i), *row.amount, transferAction);
    const QString securityId = f->TxSecurityId(i);
    trade.security = GetSecurityTicker(securityId);
    // A fund listed without a ticker goes by its own id and the list's name.
    trade.securityUniqueId = securityId.trimmed();
    if (const qint64 listed = securityIndex(securityId); listed >= 0)
      trade.securityName = engine.investment.SecName(listed).trimmed();
    if (MovesShares(trade.action)) {
      if (const auto units = figure(f->TxUnits(i), false))
        trade.quantity = units->toDouble();
      else
        trade.quantity.reset();
      trade.price = figure(f->TxUnitPrice(i), trade.action == 10 || trade.action == 11);
      // A fee part that does not read counts as not named: the total then tells the fee.
      trade.commission = ReadOfxNumber(f->TxCommission(i));
      trade.fees = ReadOfxNumber(f->TxFees(i));
    }
  }
  return s;
}

bool Importer::StoreStatement(const ImportStatement& statement, qint64 accountId,
                              const std::optional<QDateTime>& fromDate) {
  // What this statement adds to the lists goes again when it is rolled back.
  const qsizetype idsBefore = mNewTransactionIds ? mNewTransactionIds->size() : 0;
  const qsizetype appBefore = mAppList ? mAppList->size() : 0;
  auto forgetIds = [&] {
    if (mNewTransactionIds) mNewTransactionIds->resize(idsBefore);
    if (mAppList) mAppList->resize(appBefore);
  };
  try {
    Data::Transaction guard(mDb);
    if (!StoreRows(statement, accountId, fromDate)) {
      guard.rollback();
      forgetIds();
      return false;
    }
    guard.commit();
    alreadyHeld += mStatementHeld;
    if (mStatementOpening) openingBalances << *mStatementOpening;
    for (const QString& note : mStatementRepairs)
      if (!damage.contains(note)) damage << note;
  } catch (...) {
    forgetIds();
    throw;
  }
  return true;
}

FileImport ImportFile(Importer& importer, ImportRun& run, const QString& path) {
  FileImport file;
  const qint64 statements = importer.CountStatements(path);
  bool stopped = false;
  for (qint64 i = 0; i < statements && !stopped; ++i) {
    QList<qint64> newIds;
    importer.mNewTransactionIds = &newIds;
    const Importer::StatementRead read = importer.ReadStatementAt(path, i);
    if (read.status == Importer::StatementRead::Status::Failed) {
      run.failed();
      file.accounts << -1;
      continue;
    }
    if (read.status == Importer::StatementRead::Status::Empty) {
      file.accounts << 0;
      continue;
    }
    const StoreResult result =
        run.import(read.statement, [&](const ImportStatement&, const AccountChoice& choice) {
          StoreResult r;
          r.outcome = StoreResult::Outcome::Failed;
          // Asked first, before anything is written.
          // Once for each account in the import: a second statement into it is not asked again.
          std::function<bool(const QString&)> askOnce;
          if (run.hooks().ask)
            askOnce = [&run, &choice](const QString& q) {
              return run.askOnce(choice.accountId, q);
            };
          std::optional<QDateTime> from;
          if (choice.startDate) from = QDateTime(*choice.startDate, QTime(0, 0));
          if (!importer.AcceptsCurrency(read.statement, choice.accountId, from, askOnce)) {
            r.outcome = StoreResult::Outcome::Cancelled;
            return r;
          }
          const int heldBefore = importer.alreadyHeld;
          try {
            if (!importer.StoreStatement(read.statement, choice.accountId, from)) return r;
          } catch (const Data::CWDatabaseException&) {
            // Shown by the wrapper and rolled back by the reader; the statements before it stay.
            stopped = true;
            return r;
          }
          r.outcome = StoreResult::Outcome::Stored;
          r.accountId = choice.accountId;
          r.ids = newIds;
          r.alreadyHeld = importer.alreadyHeld - heldBefore;
          return r;
        });
    const bool committed = result.outcome == StoreResult::Outcome::Stored;
    file.stored = file.stored || committed;
    file.accounts << (committed ? result.accountId : -1);
    if (committed) file.newIds << result.ids;
  }
  importer.mNewTransactionIds = nullptr;
  return file;
}

// ---- The statement walk -------------------------------------------------------------------

qint64 Importer::securityIndex(const QString& securityId) const {
  const Ofx::InvStatement& inv = engine.investment;
  for (qint64 i = 0; i < inv.SecCount(); ++i)
    if (inv.SecSecurityId(i).compare(securityId, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString Importer::GetSecurityTicker(const QString& securityId) const {
  const qint64 i = securityIndex(securityId);
  return i >= 0 ? engine.investment.SecTicker(i) : QString();
}

bool Importer::ParseOfxTransactions(qint64 accountId, const std::optional<QDateTime>& fromDate) {
  return StoreRows(StatementOf(StatementKind::Unknown), accountId, fromDate);
}

bool Importer::StoreRows(const ImportStatement& statement, qint64 accountId,
                         const std::optional<QDateTime>& fromDate) {
  mStatementOpening.reset();
  mStatementRepairs.clear();
  mStatementHeld = 0;
  const bool hadEntries = Data::AccountHasEntries(mDb, accountId);
  const Ofx::StatementFamily* f = heldFamily();
  if (!f) return true;
  mStatementRepairs = f->document().repairs();
  // One list a statement, as the format has it; a bank that writes more means all their rows.
  if (const qint64 lists = f->TransactionListCount(); lists > 1)
    mStatementRepairs << QCoreApplication::translate(
                             "OfxImport",
                             "the statement held %1 transaction lists, and the "
                             "transactions of all of them were read")
                             .arg(lists);
  // A statement rolled back takes its payees and securities along: each is read anew.
  ImportRowStore store(mDb, ResolverFlags::ofx(),
                       ResolverSettings{mSettings.dontCategorizeImportedTransactions}, mAppList,
                       mNewTransactionIds);
  qsizetype i = 0;
  for (const ImportRow& row : statement.rows) {
    if (i++ % 256 == 255) Platform::yieldToBackground();
    RowSkip why = RowSkip::None;
    ResolveResult r;
    try {
      r = store.store(row, statement, accountId, fromDate, &why);
    } catch (const SecurityCreationFailed& e) {
      if (mHooks.message) mHooks.message(e.Message);
      // The statement's reader rolls everything of it back, this security included.
      return false;
    }
    switch (why) {
      case RowSkip::Undated:
        ++skipped.undated;
        break;
      case RowSkip::Unreadable:
        ++skipped.unreadable;
        break;
      case RowSkip::UnknownAction:
        ++skipped.unknownActions;
        break;
      case RowSkip::None:
        break;
    }
    if (r.outcome == ResolveOutcome::AlreadyStored) ++mStatementHeld;
    if (r.sharedOnlineId) ++skipped.sharedBankIds;
    if (!r.ok()) return false;
  }
  // Without a closing figure there is nothing to agree with: no opening balance is made up.
  if (!hadEntries && statement.balance) {
    const Data::OpeningBalanceChange change =
        Data::SetOpeningBalanceToMatch(mDb, accountId, *statement.balance);
    if (change.after != change.before) {
      mStatementOpening =
          OpeningBalanceSet{accountId, change.before, change.after, *statement.balance};
      Data::tellAccountsTouched(mDb, {accountId});
    }
  }
  return true;
}

// ---- Storing ------------------------------------------------------------------------------

qint64 Importer::InvestmentAction(qint64 typeCode, Currency total, QStringView transferAction) {
  switch (typeCode) {
    case 0: case 1: case 2: case 3: case 4:
      return 0;
    case 13: case 14: case 15: case 16: case 17:
      return 1;
    case 6: case 12:
      return 2;
    case 11:
      return 3;
    case 7: case 10:
      return 6;
    case 20:
      return total.count() > 0 ? 7 : 6;
    case 19:
      // The statement says which way the shares went; only without that does the total tell.
      if (transferAction.compare(u"IN", Qt::CaseInsensitive) == 0) return 10;
      if (transferAction.compare(u"OUT", Qt::CaseInsensitive) == 0) return 11;
      return total.count() > 0 ? 11 : 10;
    case 5: case 8: case 9: case 18:
      return -1;  // option closures, journal entries and splits move neither shares nor cash
    default:
      return 0;
  }
}

bool Importer::MovesShares(qint64 action) { return ImportRowStore::MovesShares(action); }

}  // namespace ImportExport::OfxImport
