#include "online/directconnect/OfxRequests.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <functional>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "online/directconnect/AccountOperations.h"
#include "online/directconnect/OfxLibrary.h"
#include "platform/http/Hosts.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "platform/services/Host.h"
#include "platform/text/ReplyExcerpt.h"

namespace DirectConnect {

namespace {

const QString kAppId = QStringLiteral("QWIN");

enum class Line { OFXDateFormat, OFXDateOnly, DateFormat, UserAgent, OFXLog, ClientUId, NewPassword };

QString logFile() {
  const QString folder = Data::GetLogFolder();
  if (folder.isEmpty()) return {};
  return QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("ofxlog.txt")));
}

// Sends the lines in their order; ClientUId and NewPassword only when not empty.
void configure(Family f, std::initializer_list<Line> order, const QString& log,
               const QString& clientUId, const QString& newPassword = {}) {
  OfxLibrary& lib = library();
  for (Line l : order) {
    switch (l) {
      case Line::OFXDateFormat:
        lib.Config(f, QStringLiteral("OFXDateFormat=YYYYMMddHHmmss.xxx"));
        break;
      case Line::OFXDateOnly:
        lib.Config(f, QStringLiteral("OFXDateFormat=YYYYMMdd"));
        break;
      case Line::DateFormat:
        lib.Config(f, QStringLiteral("DateFormat=MM/dd/yyyy hh:mm:ss a"));
        break;
      case Line::UserAgent:
        lib.Config(f, QStringLiteral("UserAgent=httpclient"));
        break;
      case Line::OFXLog:
        lib.Config(f, QStringLiteral("OFXLog=") + log);
        break;
      case Line::ClientUId:
        if (!clientUId.isEmpty()) lib.Config(f, QStringLiteral("ClientUId=") + clientUId);
        break;
      case Line::NewPassword:
        if (!newPassword.isEmpty()) lib.Config(f, QStringLiteral("NewPassword=") + newPassword);
        break;
    }
  }
}

// The tag text after "unbalanced element tag: ", or nothing when the error names none.
std::optional<QString> unbalancedTag(const QString& error) {
  if (!error.contains(u"unbalanced element tag", Qt::CaseInsensitive)) return std::nullopt;
  const QString words = QStringLiteral("unbalanced element tag: ");
  const qsizetype p = error.indexOf(words, 0, Qt::CaseInsensitive);
  return p < 0 ? error.mid(23) : error.mid(p + words.size());
}

// Runs the attempt (configure, call, success test) and repeats it on unbalanced element
// tags; the last error when it gave up, nothing on success.
std::optional<QString> runFrame(Family f, const std::function<bool()>& attempt) {
  QStringList tried;
  for (;;) {
    if (attempt()) return std::nullopt;
    const QString error = library().GetLastError2(f);
    const std::optional<QString> tag = unbalancedTag(error);
    if (!tag || tried.size() >= kMaxTagRepeats || tried.contains(*tag, Qt::CaseInsensitive))
      return error;
    tried << *tag;
    library().Config(f, QStringLiteral("ExtraTags=") + *tag);
  }
}

QString place(const char* routine) { return QStringLiteral("ImportExport.OfxImport.") + QLatin1String(routine); }

// The error may quote the server (its status message, a tag it sent): quoted as every server's
// text is, short and with nothing that lays out or reorders the message.
void showFailure(const QString& error, const char* routine) {
  Platform::host().ShowError(
      ConnectionErrorText() + QStringLiteral("\n\n") + Platform::ReplyExcerpt(error), 0,
                             place(routine));
}

// The user's own Cancel of the wait for the bank is no error: it is said plainly, and true.
bool saidCancelled(Family f) {
  if (!library().LastRequestCancelled(f)) return false;
  Platform::msgBox(QCoreApplication::translate(
      "OfxImport", "The connection to your financial institution was cancelled before it "
                   "answered."));
  return true;
}

// No log folder: the request cannot name its traffic log and is not made.
bool logFolderMissing(const QString& log, const char* routine) {
  if (!log.isEmpty()) return false;
  showFailure(QCoreApplication::translate("OfxImport", "The log folder cannot be made."), routine);
  return true;
}

QString appVersion() { return Preferences::OFXAppVer; }

// The sign-on of a login, with the program's own application id and version.
Ofx::Requests::SignOn signOn(const QString& user, const QString& password, const QString& fiOrg,
                             const QString& fiId) {
  Ofx::Requests::SignOn s;
  s.user = user;
  s.password = password;
  s.fiOrg = fiOrg;
  s.fiId = fiId;
  s.appId = kAppId;
  s.appVersion = appVersion();
  return s;
}

Ofx::Requests::SignOn signOn(const AccountConnection& c) {
  Ofx::Requests::SignOn s = signOn(c.user, c.password, c.fiOrg, c.fiId);
  s.clientUid = c.clientUId;
  s.ofxVersion = c.fiVer;
  return s;
}

// CHECKING, SAVINGS, MONEYMRKT or CREDITLINE: the account's type as a request names it.
QString accountTypeName(const QString& bankAccountType) {
  static const char* const kNames[] = {"CHECKING", "SAVINGS", "MONEYMRKT", "CREDITLINE"};
  return QLatin1String(kNames[AccountTypeCode(bankAccountType)]);
}

Ofx::Requests::BankAccount ownAccount(const AccountConnection& c) {
  return {c.routingNumber, c.accountNumber, accountTypeName(c.bankAccountType)};
}

// Every bill-pay request's frame: the traffic log and its folder, the family's settings, the
// request with its repeats, and the failure shown under the routine's name; true on success.
bool billPayRequest(const AccountConnection& c, const char* routine,
                    const std::function<bool(OfxLibrary&, const Ofx::Requests::SignOn&)>& call) {
  const QString log = logFile();
  if (logFolderMissing(log, routine)) return false;
  const Ofx::Requests::SignOn s = signOn(c);
  const std::optional<QString> error = runFrame(Family::BillPayment, [&] {
    configure(Family::BillPayment,
              {Line::OFXDateFormat, Line::DateFormat, Line::UserAgent, Line::OFXLog,
               Line::ClientUId},
              log, c.clientUId);
    return call(library(), s);
  });
  if (error && !saidCancelled(Family::BillPayment)) showFailure(*error, routine);
  return !error;
}

QDateTime shiftedDays(QDateTime d, int days) {
  d.setDate(d.date().addDays(days));
  return d;
}

}  // namespace

QString ConnectionErrorText() {
  return QCoreApplication::translate(
      "OfxImport", "The following error occurred while connecting to your financial institution:");
}

qint64 AccountTypeCode(const QString& type) {
  const QString t = type.trimmed();
  if (t.compare(u"CHECKING", Qt::CaseInsensitive) == 0) return 0;
  if (t.compare(u"SAVINGS", Qt::CaseInsensitive) == 0) return 1;
  if (t.compare(u"MONEYMRKT", Qt::CaseInsensitive) == 0) return 2;
  if (t.compare(u"CREDITLINE", Qt::CaseInsensitive) == 0) return 3;
  return 0;
}

// ---- Profile ------------------------------------------------------------------------------

bool GetFiProfile(const QString& user, const QString& password, const QString& fiOrg,
                  const QString& fiId, const QString& url, bool& pinChangeFirst,
                  bool& availableAccounts, QString& signupUrl, QString& bankUrl,
                  QString& creditCardUrl, QString& investmentUrl, QString& billPayUrl,
                  const QString& newPassword, const QString& fiVersion, QString& clientUId) {
  const Family f = Family::FiProfile;
  const QString log = logFile();
  if (logFolderMissing(log, "GetFiProfile")) return false;
  OfxLibrary& lib = library();
  const std::optional<QString> error = runFrame(f, [&] {
    configure(f, {Line::OFXDateFormat, Line::DateFormat, Line::UserAgent, Line::OFXLog,
                  Line::ClientUId, Line::NewPassword},
              log, clientUId, newPassword);
    Ofx::Requests::SignOn s = signOn(user, password, fiOrg, fiId);
    s.newPassword = newPassword;
    s.clientUid = clientUId;
    s.ofxVersion = fiVersion;
    return lib.RequestProfile(s, url) == 0;
  });
  if (!error) {
    pinChangeFirst = lib.Flag(QStringLiteral("FiProfile_SignonPinChangeFirst"), 0);
    if (lib.Flag(QStringLiteral("FiProfile_SignonClientUIdReq"), 0)) {
      if (Data::CWDatabase* db = app().MainDatabase.get()) clientUId = db->GetOFXClientId(user);
    }
    const qint64 count = lib.Count(QStringLiteral("FiProfile_MessageSetCount"));
    // Every later request carries the password: an address on another host than the one set up
    // is taken only when the user, told that host, agrees.
    const QUrl asked(url);
    QStringList agreedHosts;
    for (qint64 i = 0; i < count; ++i) {
      const QUrl named(lib.Text(QStringLiteral("FiProfile_MessageSetUrl"), i).trimmed());
      if (named.isEmpty()) continue;
      // Compared whole in the encoded form the request contacts, never as a message shows it.
      const QString key = Platform::HostKey(named);
      const bool sameHost = key == Platform::HostKey(asked) &&
                            named.port(443) == asked.port(443) &&
                            named.scheme().compare(asked.scheme(), Qt::CaseInsensitive) == 0;
      if (sameHost || agreedHosts.contains(key)) continue;
      const QString host = Platform::ShownHost(named);
      // The hosts alone, in their ASCII form: user-info, a look-alike of another script or a
      // bidi override in the path would hide where the password goes.
      if (!Platform::yesNo(Strings::kTheProfileNamesAnotherHost().arg(
                               host.isEmpty() ? Platform::ReplyExcerpt(named.toString()) : host,
                               Platform::ShownHost(asked)),
                           {}, false, Platform::MessageIcon::Warning)) {
        Platform::msgBox(Strings::kNothingWasSentToTheOtherHost().arg(host));
        return false;
      }
      agreedHosts << key;
    }
    for (qint64 i = 0; i < count; ++i) {
      const QString name = lib.Text(QStringLiteral("FiProfile_MessageSetName"), i).trimmed();
      const auto is = [&name](QStringView n) { return name.compare(n, Qt::CaseInsensitive) == 0; };
      const auto urlOf = [&] { return lib.Text(QStringLiteral("FiProfile_MessageSetUrl"), i); };
      if (is(u"SIGNUPMSGSET")) {
        availableAccounts = lib.Text(QStringLiteral("FiProfile_MessageSetAggregate"), i)
                                .contains(u"<AVAILACCTS>Y", Qt::CaseInsensitive);
        signupUrl = urlOf();
      } else if (is(u"BANKMSGSET")) {
        bankUrl = urlOf();
      } else if (is(u"CREDITCARDMSGSET")) {
        creditCardUrl = urlOf();
      } else if (is(u"INVSTMTMSGSET")) {
        investmentUrl = urlOf();
      } else if (is(u"BILLPAYMSGSET")) {
        billPayUrl = urlOf();
      }
    }
    return true;
  }
  // The log holds this request's exchange only, so its answer is this institution's.
  QString traffic;
  QFile file(QDir::fromNativeSeparators(log));
  if (file.open(QIODevice::ReadOnly)) traffic = QString::fromUtf8(file.readAll()).remove(QChar(0));
  if (!lib.TryProfileAgainClientUId &&
      (traffic.contains(u"<CLIENTUIDREQ>Y", Qt::CaseInsensitive) ||
       error->contains(u"OFX server error (2000)", Qt::CaseInsensitive) ||
       error->contains(u"OFX server error (15510)", Qt::CaseInsensitive))) {
    lib.TryProfileAgainClientUId = true;
    return false;
  }
  if (!saidCancelled(f)) showFailure(*error, "GetFiProfile");
  return false;
}

bool ImportFiProfile(const QString& user, const QString& password, const QString& fiOrg,
                     const QString& fiId, const QString& url, bool& pinChangeFirst,
                     bool& availableAccounts, QString& signupUrl, QString& bankUrl,
                     QString& creditCardUrl, QString& investmentUrl, QString& billPayUrl,
                     const QString& newPassword, const QString& fiVersion, QString& clientUId) {
  library().Initialize();
  return GetFiProfile(user, password, fiOrg, fiId, url, pinChangeFirst, availableAccounts,
                      signupUrl, bankUrl, creditCardUrl, investmentUrl, billPayUrl, newPassword,
                      fiVersion, clientUId);
}

// ---- Account list -------------------------------------------------------------------------

bool GetAccountInfo(const QString& user, const QString& password, const QString& fiOrg,
                    const QString& fiId, const QString& url, QList<OfxAccount>& accounts,
                    const QString& fiVersion, const QString& clientUId) {
  const Family f = Family::Account;
  const QString log = logFile();
  if (logFolderMissing(log, "GetAccountInfo")) return false;
  OfxLibrary& lib = library();
  const std::optional<QString> error = runFrame(f, [&] {
    configure(f, {Line::OFXDateFormat, Line::DateFormat, Line::OFXLog, Line::UserAgent,
                  Line::ClientUId},
              log, clientUId);
    Ofx::Requests::SignOn s = signOn(user, password, fiOrg, fiId);
    s.clientUid = clientUId;
    s.ofxVersion = fiVersion;
    return lib.RequestAccountInfo(s, url) == 0;
  });
  if (error) {
    if (!saidCancelled(f)) showFailure(*error, "GetAccountInfo");
    return false;
  }
  const qint64 count = lib.Count(QStringLiteral("Account_GetAccCount"));
  for (qint64 i = 0; i < count; ++i) {
    OfxAccount a;
    a.name = lib.Text(QStringLiteral("Account_GetAccDescription"), i);
    a.routingnumber = lib.Text(QStringLiteral("Account_GetAccBankId"), i);
    a.accountnumber = lib.Text(QStringLiteral("Account_GetAccId"), i);
    a.bankAccountType = lib.Text(QStringLiteral("Account_GetAccType"), i);
    a.accountServiceType = lib.Text(QStringLiteral("Account_GetAccServiceType"), i);
    const QString aggregate = lib.Text(QStringLiteral("Account_AccAggregate"), i);
    const qsizetype p = aggregate.indexOf(u"<BROKERID>", 0, Qt::CaseInsensitive);
    if (p >= 0) {
      QString rest = aggregate.mid(p + 10);
      rest.remove(u'\r').remove(u'\n');
      const qsizetype q = rest.indexOf(u"</BROKERID>", 0, Qt::CaseInsensitive);
      // An SGML leaf has no end tag: its value runs to the next tag.
      const qsizetype end = q >= 0 ? q : rest.indexOf(u'<');
      a.brokerID = (end >= 0 ? rest.left(end) : rest).trimmed();
    }
    accounts.append(a);
  }
  return true;
}

bool ImportAccountInfo(const QString& user, const QString& password, const QString& fiOrg,
                       const QString& fiId, const QString& url, QList<OfxAccount>& accounts,
                       const QString& fiVersion, const QString& clientUId) {
  library().Initialize();
  return GetAccountInfo(user, password, fiOrg, fiId, url, accounts, fiVersion, clientUId);
}

// ---- Statements ---------------------------------------------------------------------------

StatementDates StatementDateWindow(const std::optional<QDateTime>& startDate,
                                   const QDateTime& endDate, const QStringList& serverUrls) {
  QDateTime start = startDate.value_or(Platform::Clock::now());
  QDateTime end = endDate;
  bool hit = false;
  for (const QString& word : {QString(Preferences::OFXInstitutionWord1),
                              QString(Preferences::OFXInstitutionWord2)}) {
    // An empty word would be found in every address.
    if (word.isEmpty()) continue;
    for (const QString& url : serverUrls)
      if (url.contains(word, Qt::CaseInsensitive)) hit = true;
    if (hit) break;
  }
  if (hit) {
    end = shiftedDays(end, -1);
    start = shiftedDays(start, -2);
  }
  return {start.date(), end.date()};
}

bool GetStatement(const AccountConnection& c, const QString& accountLabel,
                  const std::optional<QDateTime>& startDate, const QDateTime& endDate) {
  using Ofx::Requests::StatementKind;
  const StatementDates dates =
      StatementDateWindow(startDate, endDate, {c.bankUrl, c.creditCardUrl, c.investmentUrl});
  const QString service = c.serviceType.trimmed();
  Family f;
  QString url;
  Ofx::Requests::StatementValues v;
  if (service.compare(u"INVESTMENT", Qt::CaseInsensitive) == 0) {
    f = Family::InvStatement;
    url = c.investmentUrl;
    v.kind = StatementKind::Investment;
    v.account.accountId = c.accountNumber;
    v.brokerId = c.fiBrokerId;
  } else if (service.compare(u"CREDITCARD", Qt::CaseInsensitive) == 0) {
    f = Family::CCStatement;
    url = c.creditCardUrl;
    v.kind = StatementKind::CreditCard;
    v.account.accountId = c.accountNumber;
  } else if (service.compare(u"BANKING", Qt::CaseInsensitive) == 0) {
    f = Family::BankStatement;
    url = c.bankUrl;
    v.kind = StatementKind::Bank;
    v.account = ownAccount(c);
  } else {
    return false;
  }
  v.start = dates.start;
  v.end = dates.end;
  // The statements' settings ask for dates without a time.
  v.dateOnly = true;
  const QString log = logFile();
  if (logFolderMissing(log, "GetStatement")) return false;
  OfxLibrary& lib = library();
  qint64 answer = 0;
  const Ofx::Requests::SignOn s = signOn(c);
  const std::optional<QString> error = runFrame(f, [&] {
    configure(f, {Line::OFXLog, Line::OFXDateOnly, Line::DateFormat, Line::UserAgent,
                  Line::ClientUId},
              log, c.clientUId);
    answer = lib.RequestStatement(s, url, v);
    return answer == 0;
  });
  if (!error) return true;
  if (saidCancelled(f)) return false;
  Platform::host().ShowError(
      QCoreApplication::translate(
          "OfxImport",
          "The following error occurred while connecting to your financial institution (%1):")
              .arg(accountLabel) +
          QStringLiteral("\n\n") + Platform::ReplyExcerpt(*error) +
          QStringLiteral(" (%1)").arg(answer),
      0, place("GetStatement"));
  return false;
}

// ---- Bill-pay payees ----------------------------------------------------------------------

QString AddPayee(const AccountConnection& c, const Ofx::Requests::PayeeValues& payee,
                 const QString& accountNumber) {
  if (!billPayRequest(c, "AddPayee", [&](OfxLibrary& lib, const Ofx::Requests::SignOn& s) {
        return lib.RequestAddPayee(s, c.billPayUrl, payee, accountNumber) == 0;
      }))
    return QStringLiteral("-1");
  return library().Text(QStringLiteral("BillPayment_GetPayeeListId"), -1);
}

bool ModifyPayee(const AccountConnection& c, const QString& payeeListId,
                 const Ofx::Requests::PayeeValues& payee, const QString& accountNumber) {
  return billPayRequest(c, "ModifyPayee", [&](OfxLibrary& lib, const Ofx::Requests::SignOn& s) {
    return lib.RequestModifyPayee(s, c.billPayUrl, payeeListId, payee, accountNumber) == 0;
  });
}

bool DeletePayee(const AccountConnection& c, const QString& payeeListId) {
  return billPayRequest(c, "DeletePayee", [&](OfxLibrary& lib, const Ofx::Requests::SignOn& s) {
    return lib.RequestDeletePayee(s, c.billPayUrl, payeeListId) == 0;
  });
}

bool SynchronizePayees(const AccountConnection& c, QStringList& listIds, QStringList& names,
                       QStringList& addresses1, QStringList& addresses2,
                       QStringList& addresses3, QStringList& cities, QStringList& states,
                       QStringList& postalCodes, QStringList& countries, QStringList& phones,
                       QStringList& accountNumbers) {
  if (!billPayRequest(c, "SynchronizePayees",
                      [&](OfxLibrary& lib, const Ofx::Requests::SignOn& s) {
                        lib.RequestSyncPayees(s, c.billPayUrl, QStringLiteral("REFRESH"));
                        return lib.GetLastError2(Family::BillPayment).isEmpty();
                      }))
    return false;
  OfxLibrary& lib = library();
  const std::pair<const char*, QStringList*> readers[] = {
      {"ListId", &listIds},         {"Name", &names},         {"Address1", &addresses1},
      {"Address2", &addresses2},    {"Address3", &addresses3}, {"City", &cities},
      {"State", &states},           {"PostalCode", &postalCodes}, {"Country", &countries},
      {"Phone", &phones},           {"AccountNum", &accountNumbers}};
  for (qint64 i = 0; i <= lib.Count(QStringLiteral("BillPayment_GetSyncPayeeCount")) - 1; ++i)
    for (const auto& [field, list] : readers)
      list->append(lib.Text(QStringLiteral("BillPayment_GetSyncPayee") + QLatin1String(field), i));
  return true;
}

// ---- Bill payments ------------------------------------------------------------------------

bool PayBill(const AccountConnection& c, const Ofx::Requests::PaymentValues& payment) {
  Ofx::Requests::PaymentValues p = payment;
  p.from = ownAccount(c);
  return billPayRequest(c, "PayBill", [&](OfxLibrary& lib, const Ofx::Requests::SignOn& s) {
    return lib.RequestPayBill(s, c.billPayUrl, p) == 0;
  });
}

bool ModifyBill(const AccountConnection& c, const Ofx::Requests::PaymentValues& payment) {
  Ofx::Requests::PaymentValues p = payment;
  p.from = ownAccount(c);
  return billPayRequest(c, "ModifyBill", [&](OfxLibrary& lib, const Ofx::Requests::SignOn& s) {
    return lib.RequestModifyBill(s, c.billPayUrl, p) == 0;
  });
}

bool CancelPayment(const AccountConnection& c, const QString& paymentId) {
  return billPayRequest(c, "CancelPayment", [&](OfxLibrary& lib, const Ofx::Requests::SignOn& s) {
    return lib.RequestCancelPayment(s, c.billPayUrl, paymentId) == 0;
  });
}

bool SynchronizePayments(const AccountConnection& c, QStringList& payeeListIds,
                         QStringList& memos, QStringList& payeeAccountNumbers,
                         QStringList& amounts, QStringList& dueDates, QStringList& statuses,
                         QStringList& paymentIds) {
  if (!billPayRequest(c, "SynchronizePayments",
                      [&](OfxLibrary& lib, const Ofx::Requests::SignOn& s) {
                        lib.RequestSyncPayments(s, c.billPayUrl, ownAccount(c),
                                                QStringLiteral("0"));
                        return lib.GetLastError2(Family::BillPayment).isEmpty();
                      }))
    return false;
  OfxLibrary& lib = library();
  const std::pair<const char*, QStringList*> readers[] = {
      {"PayeeListId", &payeeListIds}, {"Memo", &memos},       {"Amount", &amounts},
      {"DateDue", &dueDates},         {"Status", &statuses},  {"Id", &paymentIds},
      {"PayeeAccount", &payeeAccountNumbers}};
  for (qint64 i = 0; i <= lib.Count(QStringLiteral("BillPayment_GetSyncPaymentCount")) - 1; ++i)
    for (const auto& [field, list] : readers)
      list->append(lib.Text(QStringLiteral("BillPayment_GetSyncPayment") + QLatin1String(field), i));
  return true;
}

}  // namespace DirectConnect
