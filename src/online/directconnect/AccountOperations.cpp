/*
 * Runs statement downloads, payee changes and bill payments for an account of the open data file.
 * Each bank request starts at LookupAccountConnection, which turns the account id into addresses,
 * login and link columns, and goes out once havePassword has filled in a missing password. A
 * statement takes a longer path: the download stays in the library, HeldStatement copies it into a
 * file importer, and its rows are stored in one transaction with the start date of the next
 * download. Passwords live in the keychain, or in the session's typedPasswords when the keychain
 * refuses one.
 */
#include "online/directconnect/AccountOperations.h"

#include <QHash>
#include <QLocale>

#include "app/App.h"
#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "importexport/ImportResolver.h"
#include "importexport/ImportRun.h"
#include "importexport/OfxImport.h"
#include "online/directconnect/OfxRequests.h"
#include "online/directconnect/Session.h"
#include "platform/keychain/Keychain.h"
#include "platform/ofx/OfxEngine.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "platform/text/ReplyExcerpt.h"

namespace DirectConnect {

namespace {

// Throws instead of returning null, so callers use the result unchecked. The reference is good
// only while this data file stays open, so each operation fetches it anew.
Data::CWDatabase& database() {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) throw Platform::RuntimeException(QStringLiteral("No data file is open."));
  return *db;
}

// The amount as the user typed it; nothing (after a message) when it is no number.
std::optional<Platform::Currency> requestAmount(const QString& typed) {
  // Any reading other than an amount ends here, so unreadable text never turns into a payment of
  // zero. The text is trimmed for reading only; the message quotes it as typed.
  const MoneyText::AmountReading r = MoneyText::readAmountText(typed.trimmed());
  if (r.kind != MoneyText::AmountReading::Amount) {
    Platform::msgBox(QCoreApplication::translate("OfxImport", "The amount is not a number: %1")
                         .arg(typed));
    return std::nullopt;
  }
  return r.amount;
}

// Parallel lists: index i in each describes the payee whose list id is ids[i]. The other lists may
// be shorter than ids, so sendPayment checks the length before it reads one.
struct PayeeLists {
  QStringList ids, names, a1, a2, a3, cities, states, postalCodes, countries, phones, accounts;
};

}  // namespace

QString ConnectionPassword(const QString& user, const QString& fiOrg, const QString& fiId,
                           const QStringList& urls) {
  try {
    // The item name is made from the login, the institution and the addresses, so a password kept
    // for other hosts is not found here and cannot go to them.
    const QString kept = app().KeychainGetPassword(
        kDirectConnectKeychainService(), Data::ConnectionKeychainAccount(user, fiOrg, fiId, urls));
    Data::ForgetMovedEarlierConnectionPassword(user, fiOrg, fiId, kept);
    return kept;
  } catch (const Platform::Keychain::KeychainException&) {
    // Empty stands for both no kept password and a keychain that failed; havePassword goes on to
    // its next source either way.
    return {};
  }
}

void StoreConnectionPassword(const QString& user, const QString& fiOrg, const QString& fiId,
                             const QStringList& urls, const QString& password) {
  // Nothing is caught here, unlike in the read and the delete: askConnectionPassword needs the
  // exception to know that it must hold the password for the session instead.
  app().KeychainSetPassword(kDirectConnectKeychainService(),
                            Data::ConnectionKeychainAccount(user, fiOrg, fiId, urls), password);
}

void ForgetConnectionPassword(const QString& user, const QString& fiOrg, const QString& fiId,
                              const QStringList& urls) {
  // A keychain failure ends here silently, so the caller cannot tell from the return whether an
  // item was removed.
  try {
    app().KeychainDeleteItem(kDirectConnectKeychainService(),
                             Data::ConnectionKeychainAccount(user, fiOrg, fiId, urls));
  } catch (const Platform::Keychain::KeychainException&) {
  }
}

namespace {

// Asks for the password of a login that has none kept; empty when none was given. The request
// about to go is to `requestUrl`, one of the connection's addresses.
QString askConnectionPassword(const QString& user, const QString& fiOrg, const QString& fiId,
                              const QStringList& urls, const QString& requestUrl) {
  // The session map uses the keychain's account name as its key, so a password typed for one set
  // of addresses is not reused for another.
  const QString account = Data::ConnectionKeychainAccount(user, fiOrg, fiId, urls);
  QHash<QString, QString>& kept = Session::current().typedPasswords;
  // A password is put in this map when the keychain refused it, so a hit here spares the user a
  // second prompt for the same login.
  if (const auto it = kept.constFind(account); it != kept.constEnd()) return *it;
  Platform::PasswordRequest request;
  request.title = QStringLiteral("Direct Connect");
  request.prompt = Strings::kEnterTheBankLoginPassword();
  // The hosts it will go to, as the addresses name them, this request's first: a file whose
  // address was changed shows it here, before the password is typed. The window wraps the text,
  // so each host is read whole however long the others are.
  request.fileName = QCoreApplication::translate("Strings", "“%1” at %2, sent to %3")
                         .arg(Platform::ReplyExcerpt(user), Platform::ReplyExcerpt(fiOrg),
                              Data::ShownConnectionHosts(QStringList{requestUrl} + urls));
  const std::optional<QString> typed = Platform::prompts().password(request);
  // Cancel and an empty entry count alike. Nothing is remembered of the refusal, so the next
  // request asks again.
  if (!typed || typed->isEmpty()) {
    // Both texts are filled in by one arg call, so a %2 inside the login name stays as it is and
    // is not replaced by the institution.
    Platform::msgBox(Strings::kTheBankLoginHasNoPassword().arg(Platform::ReplyExcerpt(user),
                                                                Platform::ReplyExcerpt(fiOrg)));
    return {};
  }
  try {
    StoreConnectionPassword(user, fiOrg, fiId, urls, *typed);
  } catch (const Platform::Keychain::KeychainException&) {
    // Without this, one payment would ask twice: sendPayment fetches the payee list first and then
    // needs the password again for the payment itself.
    kept.insert(account, *typed);
  }
  return *typed;
}

// The password an earlier edition kept for the login alone, once the user agreed (asked with
// the hosts named, No the default) to send it to these addresses; it is then kept for them.
QString takeEarlierPassword(const QString& user, const QString& fiOrg, const QString& fiId,
                            const QStringList& urls) {
  const std::optional<QString> earlier = Data::FindEarlierConnectionPassword(user, fiOrg, fiId);
  // With no host to name, the question could not say where the password would go, so the earlier
  // one is left alone.
  if (!earlier || Data::ShownConnectionHosts(urls).isEmpty()) return {};
  if (!Platform::yesNo(Data::EarlierConnectionPasswordQuestion(user, fiOrg, urls), {}, false,
                       Platform::MessageIcon::Warning))
    return {};
  try {
    Data::MoveEarlierConnectionPassword(user, fiOrg, fiId, urls, *earlier);
  } catch (const Platform::Keychain::KeychainException&) {
    // The earlier password is used only once it has been moved. If the keychain refuses the move,
    // the result is empty and havePassword asks the user.
    return {};
  }
  return *earlier;
}

}  // namespace

// Fills the result in two stages, first the account's link columns, then its connection row and
// password. An early return hands back what was read so far with connected still false, so callers
// must not take a filled account number as proof of a connection.
AccountConnection LookupAccountConnection(qint64 accountId) {
  Data::CWDatabase& db = database();
  AccountConnection c;
  Data::RecordSetPtr account =
      db.SQLSelectSafe(QStringLiteral("SELECT * FROM Accounts WHERE ID = ?"), {accountId});
  if (!account || account->AfterLastRow()) return c;
  c.accountNumber = account->Field(QStringLiteral("OfxAccountNumber")).StringValue();
  c.routingNumber = account->Field(QStringLiteral("OfxRoutingNumber")).StringValue();
  c.bankAccountType = account->Field(QStringLiteral("OfxBankAccountType")).StringValue();
  c.serviceType = account->Field(QStringLiteral("OfxAccountServiceType")).StringValue();
  // A null or unreadable date leaves lastDate without a value, which ImportDirectConnect passes on
  // to the statement request as it is.
  const Platform::DatabaseField last = account->Field(QStringLiteral("OfxLastDate"));
  if (!last.IsNull() && last.DateTimeValue().isValid()) c.lastDate = last.DateTimeValue();
  // Read before the record set is closed, because the second query needs it.
  const qint64 connectionId = account->Field(QStringLiteral("OFXConnectionID")).IntegerValue();
  account->Close();
  std::unique_ptr<Platform::RecordSet> row = db.SQLSelect(
      QStringLiteral("SELECT * FROM OFXConnections WHERE ID = ?"), {connectionId});
  // The link columns read above are still returned for an account whose connection row is not
  // found.
  if (!row || row->AfterLastRow()) return c;
  c.connected = true;
  const auto text = [&row](const char* column) {
    return row->Field(QLatin1String(column)).StringValue();
  };
  c.user = text("User");
  c.fiOrg = text("FiOrg");
  c.fiId = text("FiId");
  c.fiVer = text("FiVer");
  c.clientUId = text("ClientUId");
  c.fiBrokerId = text("FiBrokerId");
  c.bankUrl = text("BankURL");
  c.creditCardUrl = text("CreditCardURL");
  c.investmentUrl = text("InvestmentURL");
  c.billPayUrl = text("BillPayURL");
  // The password lives in the keychain; a file of an older edition may still hold one.
  c.password = ConnectionPassword(c.user, c.fiOrg, c.fiId,
                                  {c.bankUrl, c.creditCardUrl, c.investmentUrl, c.billPayUrl});
  // Without a keychain a file may still hold its password; one longer than any is none.
  if (c.password.isEmpty()) c.password = text("Password");
  // This covers both sources above. The password is dropped whole, not cut, since a shortened one
  // would be wrong; havePassword then treats it as missing.
  if (c.password.size() > Data::kMaxConnectionPasswordLength) c.password.clear();
  return c;
}

namespace {

// The password of a connection about to sign on at `requestUrl`; false (said already) when none
// is kept and none was given. A copy of the file, or a keychain that lost the item: the bank is
// never asked with an empty password, which it would only refuse.
bool havePassword(AccountConnection& c, const QString& requestUrl) {
  // Without a login name there is nothing to look up or ask for. True therefore means that the
  // request may go on, not that a password is set.
  if (!c.password.isEmpty() || c.user.isEmpty()) return true;
  const QStringList urls{c.bankUrl, c.creditCardUrl, c.investmentUrl, c.billPayUrl};
  // The keychain is read again although the lookup did so, because an earlier request may have
  // stored a password after this connection was read, as GetPayees can within sendPayment.
  c.password = ConnectionPassword(c.user, c.fiOrg, c.fiId, urls);
  // Each source is tried only when the one before gave nothing: the keychain, then the earlier
  // password with the user's consent, then the prompt.
  if (c.password.isEmpty()) c.password = takeEarlierPassword(c.user, c.fiOrg, c.fiId, urls);
  if (c.password.isEmpty())
    c.password = askConnectionPassword(c.user, c.fiOrg, c.fiId, urls, requestUrl);
  return !c.password.isEmpty();
}

}  // namespace

// ---- Statement import ---------------------------------------------------------------------

namespace {

// The statement the library holds, in the family given (all three in turn when none is), read
// as a statement file's is: bank, card and investment rows alike, by the file import's reader.
class HeldStatement {
 public:
  // The importer is given the app's own ImportedTransactionIDs by address, so its work shares that
  // state with the rest of the program.
  explicit HeldStatement(std::optional<Family> only)
      : mImporter(database(),
                  {Preferences::DontClearImportedTransaction,
                   Preferences::DontCategorizeImportedTransactions},
                  hooks(), &app().ImportedTransactionIDs) {
    const auto take = [&](Family f, Ofx::StatementFamily& into) {
      if (only && *only != f) return;
      const Ofx::StatementFamily& held = library().Statement(f);
      // A negative statement index means that the family holds none; the importer's own empty one
      // then stays in place. Otherwise the whole family is copied into the importer's engine.
      if (held.statement() >= 0) into = held;
    };
    take(Family::BankStatement, mImporter.engine.bank);
    take(Family::CCStatement, mImporter.engine.card);
    take(Family::InvStatement, mImporter.engine.investment);
    // Must follow the copies, since it reads what they put into the engine. The kind is left
    // Unknown here; ImportDirectConnect sets it later from the account's service type.
    statement = mImporter.StatementOf(ImportExport::StatementKind::Unknown);
  }

  ImportExport::ImportStatement statement;

  // The rows into the account, inside the caller's transaction; the new ids are appended.
  bool store(qint64 accountId, QList<qint64>& newTransactionIds,
             const std::optional<QDateTime>& startDate, StatementNotes* notes) {
    QList<qint64> ids;
    // The importer reports new ids through this pointer. The list lives only as long as this call,
    // so the pointer is set anew each time.
    mImporter.mNewTransactionIds = &ids;
    const bool ok = mImporter.StoreRows(statement, accountId, startDate);
    // Appended before the result is checked, so after a false the list may name rows that the
    // caller rolls back. ImportDirectConnect passes a list of its own for that reason.
    newTransactionIds.append(ids);
    if (!ok) return false;
    // The reply read past damage in its markup is said as a damaged file is.
    StatementNotes said{mImporter.StatementRepairs(), mImporter.skipped, {}};
    if (mImporter.StatementOpening()) said.openings << *mImporter.StatementOpening();
    // With notes given, nothing is shown here, so no message box waits on the user while the
    // caller's transaction is open.
    if (notes) {
      *notes = said;
    } else {
      const QString text =
          ImportExport::OfxImport::EndNote(database(), said.damage, said.skipped, said.openings);
      if (!text.isEmpty()) Platform::msgBox(text);
    }
    return true;
  }

 private:
  // Static because the constructor calls it in its initializer list, before the object is
  // complete.
  static ImportExport::OfxImport::Hooks hooks() {
    ImportExport::OfxImport::Hooks h;
    h.showError = [](const QString& message, const QString& method) {
      app().ShowError(message, 0, method);
    };
    h.message = [](const QString& message) { Platform::msgBox(message); };
    return h;
  }

  // Members are built in the order they are declared, so statement exists before the importer
  // does. That is why the constructor fills statement in its body and not in the initializer list.
  ImportExport::OfxImport::Importer mImporter;
};

}  // namespace

bool ParseOfxTransactions(qint64 accountId, QList<qint64>& newTransactionIds,
                          const std::optional<QDateTime>& startDate, std::optional<Family> only,
                          StatementNotes* notes) {
  // Opens no transaction of its own; the caller's must enclose this call. With null notes the
  // closing message is shown before this returns.
  return HeldStatement(only).store(accountId, newTransactionIds, startDate, notes);
}

bool ImportDirectConnect(qint64 accountId, const QString& accountLabel,
                         QList<qint64>& newTransactionIds) {
  AccountConnection c = LookupAccountConnection(accountId);
  // Case and outer spaces do not matter: " creditcard " becomes CREDITCARD and selects the card
  // family. Any value other than the two named below, an empty one included, counts as a bank
  // account.
  const QString service = c.serviceType.trimmed().toUpper();
  const Family family = service == u"INVESTMENT"   ? Family::InvStatement
                        : service == u"CREDITCARD" ? Family::CCStatement
                                                   : Family::BankStatement;
  // Must follow the same family as the statement request, because the password prompt names this
  // address's host first. It refers into c, so c has to outlive it.
  const QString& url = family == Family::InvStatement  ? c.investmentUrl
                       : family == Family::CCStatement ? c.creditCardUrl
                                                       : c.bankUrl;
  if (!havePassword(c, url)) return false;
  library().Initialize();
  // Taken before the download and used for both the request and the next start date, so the time
  // spent downloading and storing cannot open a gap between two downloads.
  const QDateTime moment = Platform::Clock::now();
  if (!GetStatement(c, accountLabel, c.lastDate, moment)) return false;
  Data::CWDatabase& db = database();
  namespace IE = ImportExport;
  // Shared by reference: the store step below fills it, and showEnd reads it. It is declared
  // before the hooks and the run so that it outlives both.
  StatementNotes notes;
  IE::ImportRun::Hooks hooks;
  // A download has no end page: what a file import says besides its end text comes alone.
  hooks.showEnd = [&](const IE::ImportOutcome&) {
    const QString said = IE::OfxImport::EndNote(db, notes.damage, notes.skipped, notes.openings);
    if (!said.isEmpty()) Platform::msgBox(said);
  };
  IE::ImportRun run(db, hooks);
  HeldStatement held(family);
  IE::ImportStatement& statement = held.statement;
  statement.accountId = accountId;  // the link names it
  // The account's own number replaces whatever the reply carried, in line with the account id set
  // above.
  statement.accountNumber = c.accountNumber;
  statement.kind = family == Family::InvStatement  ? IE::StatementKind::Investment
                   : family == Family::CCStatement ? IE::StatementKind::Card
                                                   : IE::StatementKind::Bank;
  // Rows held before stop at their ids; the caller gets the new ones.
  statement.check = IE::DuplicateCheck::None;
  // The callback does the storing for the account that the run chose, and its result comes back
  // through import, which is how the new ids get out of the transaction.
  const IE::StoreResult result =
      run.import(statement, [&](const IE::ImportStatement&, const IE::AccountChoice& choice) {
        IE::StoreResult r;
        // Failure is the preset, so the early return below needs to set nothing; Stored is set
        // only after the commit.
        r.outcome = IE::StoreResult::Outcome::Failed;
        // The rows and the date move together: a failed store leaves neither.
        Data::Transaction guard(db);
        // Kept apart from the caller's list, so ids of rows that are rolled back never reach it.
        QList<qint64> ids;
        if (!held.store(choice.accountId, ids, std::nullopt, &notes)) {
          guard.rollback();
          return r;
        }
        try {
          Data::RecordSetPtr rs =
              db.SQLSelectSafe(QStringLiteral("SELECT ID, OfxLastDate FROM Accounts WHERE ID = ?"),
                               {choice.accountId});
          if (rs && !rs->AfterLastRow()) {
            Data::EditSafe(*rs, db);
            // The next download starts seven days before this one: a download on the 20th stores
            // the 13th. The overlap adds no rows twice, because rows already held are stopped by
            // their ids.
            rs->Field(QStringLiteral("OfxLastDate")).setDateTimeValue(moment.addDays(-7));
            Data::UpdateSafe(*rs, db, true);
          }
        } catch (const Data::CWDatabaseException&) {
          // Shown by the wrapper; the transactions stay and the next download starts as this
          // one.
        }
        // Reached also when the date could not be written; the rows are committed either way.
        guard.commit();
        r.outcome = IE::StoreResult::Outcome::Stored;
        r.accountId = choice.accountId;
        r.ids = ids;
        return r;
      });
  // A failed import leaves the caller's id list untouched and ends without the closing note.
  if (result.outcome != IE::StoreResult::Outcome::Stored) return false;
  newTransactionIds.append(result.ids);
  // Comes last, after the commit and once the notes are filled, so the closing message tells of
  // rows that are really stored.
  run.end();
  return true;
}

// ---- Payees -------------------------------------------------------------------------------

QString AddOfxPayee(qint64 accountId, const QString& name, const QString& address1,
                    const QString& address2, const QString& address3, const QString& city,
                    const QString& state, const QString& postalCode, const QString& country,
                    const QString& phone, const QString& accountNumber) {
  AccountConnection c = LookupAccountConnection(accountId);
  library().Initialize();
  // The text -1 is the failure result, as the return type has no other way to say it. The address
  // is checked first, so an account without bill pay is never asked for a password.
  if (c.billPayUrl.isEmpty() || !havePassword(c, c.billPayUrl)) return QStringLiteral("-1");
  return AddPayee(c, {name, address1, address2, address3, city, state, postalCode, country, phone},
                  accountNumber);
}

bool ModifyOfxPayee(qint64 accountId, const QString& payeeListId, const QString& name,
                    const QString& address1, const QString& address2, const QString& address3,
                    const QString& city, const QString& state, const QString& postalCode,
                    const QString& country, const QString& phone, const QString& accountNumber) {
  AccountConnection c = LookupAccountConnection(accountId);
  library().Initialize();
  // As in AddOfxPayee, a missing bill-pay address ends the call before any password prompt.
  if (c.billPayUrl.isEmpty() || !havePassword(c, c.billPayUrl)) return false;
  return ModifyPayee(c, payeeListId,
                     {name, address1, address2, address3, city, state, postalCode, country, phone},
                     accountNumber);
}

bool DeleteOfxPayee(qint64 accountId, const QString& payeeListId) {
  AccountConnection c = LookupAccountConnection(accountId);
  library().Initialize();
  if (c.billPayUrl.isEmpty() || !havePassword(c, c.billPayUrl)) return false;
  return DeletePayee(c, payeeListId);
}

// The lists are parallel: one index stands for one payee in each. A false from the checks before
// the request leaves them untouched.
bool GetPayees(qint64 accountId, QStringList& listIds, QStringList& names,
               QStringList& addresses1, QStringList& addresses2, QStringList& addresses3,
               QStringList& cities, QStringList& states, QStringList& postalCodes,
               QStringList& countries, QStringList& phones, QStringList& accountNumbers) {
  AccountConnection c = LookupAccountConnection(accountId);
  library().Initialize();
  if (c.billPayUrl.isEmpty() || !havePassword(c, c.billPayUrl)) return false;
  return SynchronizePayees(c, listIds, names, addresses1, addresses2, addresses3, cities, states,
                           postalCodes, countries, phones, accountNumbers);
}

// ---- Payments -----------------------------------------------------------------------------

namespace {

// Paying and changing: the bank's payee list first, then the payment with the payee's
// details. A payee the fresh list no longer holds is said here, whoever sends.
PaymentSent sendPayment(qint64 accountId, const QString& paymentId, const QString& payeeListId,
                        const QString& payeeAccountNumber, const QString& memo,
                        const QString& amount, const QDate& dueDate, bool modify) {
  // Read before the payee list is fetched, so its password may still be empty after GetPayees has
  // asked for one; havePassword below then picks that one up.
  AccountConnection c = LookupAccountConnection(accountId);
  PayeeLists p;
  if (!GetPayees(accountId, p.ids, p.names, p.a1, p.a2, p.a3, p.cities, p.states, p.postalCodes,
                 p.countries, p.phones, p.accounts))
    return PaymentSent::Failed;
  qsizetype row = -1;
  // Stops at the first match, and case does not count: looking for ab1 in X9, AB1 gives row 1. A
  // row of -1 means the payee is gone.
  for (qsizetype i = 0; i < p.ids.size() && row < 0; ++i)
    if (p.ids[i].compare(payeeListId, Qt::CaseInsensitive) == 0) row = i;
  if (row < 0) {
    Platform::msgBox(Strings::kThePayeeIsNoLongerAtTheBank());
    return PaymentSent::PayeeGone;
  }
  // A list too short for this row yields an empty text instead of a read past its end.
  const auto at = [row](const QStringList& l) { return row < l.size() ? l[row] : QString(); };
  Ofx::Requests::PaymentValues payment;
  // Filled by position, in the same order as the payee calls above: name, three address lines,
  // city, state, postal code, country, phone.
  payment.payee = {at(p.names),       at(p.a1),        at(p.a2),    at(p.a3),    at(p.cities),
                   at(p.states), at(p.postalCodes), at(p.countries), at(p.phones)};
  library().Initialize();
  const std::optional<Platform::Currency> sent = requestAmount(amount);
  // The bill-pay address needs no check here, since GetPayees has already failed when it is empty.
  // An unreadable amount stops before a password is asked for.
  if (!sent || !havePassword(c, c.billPayUrl)) return PaymentSent::Failed;
  payment.paymentId = paymentId;
  payment.payeeListId = payeeListId;
  payment.payeeAccount = payeeAccountNumber;
  payment.memo = memo;
  payment.amount = *sent;
  payment.due = dueDate;
  const bool ok = modify ? ModifyBill(c, payment) : PayBill(c, payment);
  return ok ? PaymentSent::Sent : PaymentSent::Failed;
}

}  // namespace

PaymentSent SendBillPayment(qint64 accountId, const QString& payeeListId,
                            const QString& payeeAccountNumber, const QString& memo,
                            const QString& amount, const QDate& dueDate) {
  // A new payment has no id yet, so an empty one is passed; the last argument picks PayBill over
  // ModifyBill.
  return sendPayment(accountId, {}, payeeListId, payeeAccountNumber, memo, amount, dueDate, false);
}

PaymentSent SendBillChange(qint64 accountId, const QString& paymentId,
                           const QString& payeeListId, const QString& payeeAccountNumber,
                           const QString& memo, const QString& amount, const QDate& dueDate) {
  return sendPayment(accountId, paymentId, payeeListId, payeeAccountNumber, memo, amount, dueDate,
                     true);
}

bool PayBillOnline(qint64 accountId, const QString& payeeListId,
                   const QString& payeeAccountNumber, const QString& memo, const QString& amount,
                   const QDate& dueDate) {
  // Failed and PayeeGone both become false. A caller that must tell them apart uses
  // SendBillPayment.
  return SendBillPayment(accountId, payeeListId, payeeAccountNumber, memo, amount, dueDate) ==
         PaymentSent::Sent;
}

bool ModifyOnlineBill(qint64 accountId, const QString& paymentId, const QString& payeeListId,
                      const QString& payeeAccountNumber, const QString& memo,
                      const QString& amount, const QDate& dueDate) {
  // Folds the three results into two just as PayBillOnline does; SendBillChange keeps them apart.
  return SendBillChange(accountId, paymentId, payeeListId, payeeAccountNumber, memo, amount,
                        dueDate) == PaymentSent::Sent;
}

bool CancelOnlinePayment(qint64 accountId, const QString& paymentId) {
  AccountConnection c = LookupAccountConnection(accountId);
  library().Initialize();
  // Needs only the payment id, so unlike a change it fetches no payee list first.
  if (c.billPayUrl.isEmpty() || !havePassword(c, c.billPayUrl)) return false;
  return CancelPayment(c, paymentId);
}

bool GetOnlinePayments(qint64 accountId, QStringList& payeeListIds, QStringList& memos,
                       QStringList& payeeAccountNumbers, QStringList& amounts,
                       QStringList& dueDates, QStringList& statuses, QStringList& paymentIds) {
  AccountConnection c = LookupAccountConnection(accountId);
  library().Initialize();
  if (c.billPayUrl.isEmpty() || !havePassword(c, c.billPayUrl)) return false;
  // Again parallel lists, one index per payment; the amounts and due dates arrive as text.
  return SynchronizePayments(c, payeeListIds, memos, payeeAccountNumbers, amounts, dueDates,
                             statuses, paymentIds);
}

}  // namespace DirectConnect
