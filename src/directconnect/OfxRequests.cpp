/*
 * Carries out the Direct Connect requests for profiles, account lists, statements, payees and bill
 * payments through library(), and copies the answers into the caller's variables. Before it calls
 * out, a request needs the path of its traffic log and gives up without one. It then hands
 * runFrame an attempt that sends the family's settings and makes the call, and runFrame repeats
 * that attempt while the failure names a new unbalanced tag. Results are read straight after
 * success, because the library keeps just those of a family's last request. ImportFiProfile and
 * ImportAccountInfo initialise the library first; the other functions here do not.
 */
#include "directconnect/OfxRequests.h"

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
#include "directconnect/OfxLibrary.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "platform/services/Host.h"

namespace ImportExport::OfxImport {

// Shared with the callers of GetFiProfile, which sets it when a failure points at the client id
// and then returns false without a message. While it is true the same failure is shown to the user
// instead, so a second try cannot end silently.
bool TryProfileAgainClientUId = false;

namespace {

const QString kAppId = QStringLiteral("QWIN");
// Sent with both the profile and the account list request, as month/day/year text like the dates
// dateText makes.
const QString kProfileDate = QStringLiteral("01/01/1990");

// The settings a request can send, named so that each family can list its own selection and order.
// OFXDateFormat and OFXDateOnly write the same key, one with the time and one without, so a list
// holds one of them: statements use the date alone, the other requests the full form.
enum class Line { OFXDateFormat, OFXDateOnly, DateFormat, UserAgent, OFXLog, ClientUId, NewPassword };

// Empty when there is no log folder, which logFolderMissing turns into a refused request.
// Otherwise the path has the platform's separators, so GetFiProfile converts it back before it
// opens the file.
QString logFile() {
  const QString folder = Data::GetLogFolder();
  if (folder.isEmpty()) return {};
  return QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("ofxlog.txt")));
}

// Sends the lines in their order; ClientUId and NewPassword only when not empty.
void configure(Family f, std::initializer_list<Line> order, const QString& log,
               const QString& clientUId, const QString& newPassword = {}) {
  // Runs again at the start of each attempt, so a repeated request sends its whole set of settings
  // anew. The caller's list decides the order; the switch has no default, so a new Line value
  // needs its own case here or it sends nothing.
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
        // The log path is never empty here, since the requests have passed logFolderMissing before
        // they configure anything.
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
  // An empty optional means the failure is of another kind and must not be repeated. The match
  // ignores case, so "Unbalanced element tag: FOO" gives "FOO".
  if (!error.contains(u"unbalanced element tag", Qt::CaseInsensitive)) return std::nullopt;
  const QString words = QStringLiteral("unbalanced element tag: ");
  const qsizetype p = error.indexOf(words, 0, Qt::CaseInsensitive);
  // With the colon form the text after the 24 characters of the phrase is taken, wherever it
  // stands in the error. Without the colon the cut is at position 23: an error that begins with
  // the 22-character phrase loses it and one separator, so "unbalanced element tag FOO" also gives
  // "FOO".
  return p < 0 ? error.mid(23) : error.mid(p + words.size());
}

// Runs the attempt (configure, call, success test) and repeats it on unbalanced element
// tags; the last error when it gave up, nothing on success.
std::optional<QString> runFrame(Family f, const std::function<bool()>& attempt) {
  // Tags already passed to the library during this request. They end the loop: a tag that comes
  // back did not help, and the size limits the number of repeats.
  QStringList tried;
  for (;;) {
    if (attempt()) return std::nullopt;
    // Read before the next Config or call, because the library repeats an error just until the
    // family's next operation. The text may be empty; the returned optional is still set then, so
    // callers treat the request as failed.
    const QString error = library().GetLastError2(f);
    const std::optional<QString> tag = unbalancedTag(error);
    // Three ways to give up: the error names no tag, kMaxTagRepeats tags have been tried, or this
    // tag was tried before in either case of letters. At most kMaxTagRepeats + 1 attempts are
    // made.
    if (!tag || tried.size() >= kMaxTagRepeats || tried.contains(*tag, Qt::CaseInsensitive))
      return error;
    tried << *tag;
    // Sends the newest tag alone, not the list gathered so far. It goes out after the failed
    // attempt and before the next one, whose configure call does not touch ExtraTags.
    library().Config(f, QStringLiteral("ExtraTags=") + *tag);
  }
}

// The origin given to ShowError, for example "ImportExport.OfxImport.PayBill". The routine must be
// plain Latin-1 text, as it is a name written in the source.
QString place(const char* routine) { return QStringLiteral("ImportExport.OfxImport.") + QLatin1String(routine); }

// Puts the common opening sentence, a blank line and the library's own text into one message.
// GetStatement builds its own message instead, because it also names the account and the answer
// code.
void showFailure(const QString& error, const char* routine) {
  Platform::host().ShowError(ConnectionErrorText() + QStringLiteral("\n\n") + error, 0,
                             place(routine));
}

// No log folder: the request cannot name its traffic log and is not made.
bool logFolderMissing(const QString& log, const char* routine) {
  // True means that the user has been told and the caller must return its failure value at once,
  // before it touches the library.
  if (!log.isEmpty()) return false;
  showFailure(QCoreApplication::translate("OfxImport", "The log folder cannot be made."), routine);
  return true;
}

QString appVersion() { return Preferences::OFXAppVer; }

// The bill-payment family's frame: the lines of every bill-pay request, then the call.
std::optional<QString> billPayFrame(const QString& clientUId,
                                    const std::function<bool()>& call, const QString& log) {
  // The lambdas hold references to the caller's arguments; that works because runFrame finishes
  // all attempts before it returns. The call reports success as true and must leave the family's
  // last error in place on failure, as runFrame reads it next.
  return runFrame(Family::BillPayment, [&] {
    configure(Family::BillPayment,
              {Line::OFXDateFormat, Line::DateFormat, Line::UserAgent, Line::OFXLog,
               Line::ClientUId},
              log, clientUId);
    return call();
  });
}

QDateTime shiftedDays(QDateTime d, int days) {
  // Works on its own copy and moves the calendar date, so month and year ends roll over while the
  // time of day is kept: 1 March 2024 less 2 days is 28 February 2024.
  d.setDate(d.date().addDays(days));
  return d;
}

QString dateText(const QDate& d) {
  // Built from the numbers and not from a locale, so the text is month/day/year on each machine: 5
  // March 2024 becomes "03/05/2024".
  return QStringLiteral("%1/%2/%3")
      .arg(d.month(), 2, 10, QLatin1Char('0'))
      .arg(d.day(), 2, 10, QLatin1Char('0'))
      .arg(d.year());
}

}  // namespace

QString ConnectionErrorText() {
  return QCoreApplication::translate(
      "OfxImport", "The following error occurred while connecting to your financial institution:");
}

// Turns the account type text into the number that the bank statement and bill-pay entries take.
// Outer spaces and letter case do not matter, so " savings " gives 1. An empty or unknown type
// gives 0, the same as CHECKING, so the result does not tell the two apart.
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
  // Asks for the institution's profile, has the user confirm addresses on other hosts, and then
  // fills the outputs by message set. An address output whose set the profile does not name keeps
  // the caller's value. False has several meanings: no log folder, a refused host, a silent
  // request for another try through TryProfileAgainClientUId, or a failure that was shown.
  const Family f = Family::FiProfile;
  const QString log = logFile();
  if (logFolderMissing(log, "GetFiProfile")) return false;
  OfxLibrary& lib = library();
  const std::optional<QString> error = runFrame(f, [&] {
    configure(f, {Line::OFXDateFormat, Line::DateFormat, Line::UserAgent, Line::OFXLog,
                  Line::ClientUId, Line::NewPassword},
              log, clientUId, newPassword);
    return lib.Call(QStringLiteral("FiProfile_GetProfile"),
                    {user, password, url, fiId, fiOrg, kProfileDate, kAppId, appVersion(),
                     fiVersion}) == 0;
  });
  if (!error) {
    // The flags are read before the question about hosts, so pinChangeFirst and perhaps clientUId
    // have new values even when the user then refuses and the result is false.
    pinChangeFirst = lib.Flag(QStringLiteral("FiProfile_SignonPinChangeFirst"), 0);
    // When the institution asks for a client id, the one kept in the database for this user
    // replaces the caller's, ready for later requests. Without an open database clientUId stays as
    // it was passed in.
    if (lib.Flag(QStringLiteral("FiProfile_SignonClientUIdReq"), 0)) {
      if (Data::CWDatabase* db = app().MainDatabase.get()) clientUId = db->GetOFXClientId(user);
    }
    const qint64 count = lib.Count(QStringLiteral("FiProfile_MessageSetCount"));
    // Every later request carries the password: an address on another host than the one set up
    // is taken only when the user, told that host, agrees.
    const QUrl asked(url);
    QStringList agreedHosts;
    // This first pass looks at the addresses without handing out any, so a refusal leaves the five
    // address outputs and availableAccounts unchanged. Merging it with the pass below would break
    // that.
    for (qint64 i = 0; i < count; ++i) {
      const QUrl named(lib.Text(QStringLiteral("FiProfile_MessageSetUrl"), i).trimmed());
      // A message set without an address names no host, so there is nothing to ask about.
      if (named.isEmpty()) continue;
      const QString host = named.host().toLower();
      // Host, port and scheme must all agree. A missing port counts as 443, so an address that
      // spells out :443 equals one that leaves it out, while :8443 leads to the question.
      const bool sameHost = host == asked.host().toLower() &&
                            named.port(443) == asked.port(443) &&
                            named.scheme().compare(asked.scheme(), Qt::CaseInsensitive) == 0;
      // Hosts the user has agreed to are kept in lower case, so several message sets on one host
      // lead to one question.
      if (sameHost || agreedHosts.contains(host)) continue;
      if (!Platform::yesNo(Strings::kTheProfileNamesAnotherHost().arg(
                               named.toDisplayString(), asked.host()),
                           {}, false, Platform::MessageIcon::Warning)) {
        // A refusal ends the whole profile request, including the sets on the institution's own
        // host. TryProfileAgainClientUId is left alone, as this is a choice and not a failed
        // request.
        Platform::msgBox(Strings::kNothingWasSentToTheOtherHost().arg(host));
        return false;
      }
      agreedHosts << host;
    }
    // The second pass matches the set names without regard to case and ignores those it does not
    // know. If a name occurs twice, the later set overwrites the earlier one.
    for (qint64 i = 0; i < count; ++i) {
      const QString name = lib.Text(QStringLiteral("FiProfile_MessageSetName"), i).trimmed();
      const auto is = [&name](QStringView n) { return name.compare(n, Qt::CaseInsensitive) == 0; };
      const auto urlOf = [&] { return lib.Text(QStringLiteral("FiProfile_MessageSetUrl"), i); };
      if (is(u"SIGNUPMSGSET")) {
        // Looks for the tag and the start of its value in the raw aggregate text. A signup set
        // without it writes false; with no signup set the caller's value stays.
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
  // If the log cannot be opened, traffic stays empty and the error text alone decides below. NUL
  // characters are dropped because one standing between the letters would keep the search for the
  // tag from matching.
  if (file.open(QIODevice::ReadOnly)) traffic = QString::fromUtf8(file.readAll()).remove(QChar(0));
  // One of the three signs is enough, but just while the flag is false. The first such failure
  // sets the flag and stays silent so that the caller can try again; with the flag already true
  // the error is shown.
  if (!TryProfileAgainClientUId &&
      (traffic.contains(u"<CLIENTUIDREQ>Y", Qt::CaseInsensitive) ||
       error->contains(u"OFX server error (2000)", Qt::CaseInsensitive) ||
       error->contains(u"OFX server error (15510)", Qt::CaseInsensitive))) {
    TryProfileAgainClientUId = true;
    return false;
  }
  showFailure(*error, "GetFiProfile");
  return false;
}

// Initialises the library and then makes the request. GetFiProfile does not initialise by itself,
// so a caller that goes to it directly must have seen to that.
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
  // Adds one OfxAccount for each account the library reports. The list is appended to and not
  // cleared, so a caller that wants this answer alone passes an empty one; on failure nothing is
  // added.
  const Family f = Family::Account;
  const QString log = logFile();
  if (logFolderMissing(log, "GetAccountInfo")) return false;
  OfxLibrary& lib = library();
  const std::optional<QString> error = runFrame(f, [&] {
    configure(f, {Line::OFXDateFormat, Line::DateFormat, Line::OFXLog, Line::UserAgent,
                  Line::ClientUId},
              log, clientUId);
    return lib.Call(QStringLiteral("Account_GetInfo"),
                    {user, password, url, fiId, fiOrg, kProfileDate, kAppId, appVersion(),
                     fiVersion}) == 0;
  });
  if (error) {
    showFailure(*error, "GetAccountInfo");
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
    // The broker id has no reader of its own here, so it is cut out of the account's raw
    // aggregate. Accounts without the tag keep the default brokerID.
    const qsizetype p = aggregate.indexOf(u"<BROKERID>", 0, Qt::CaseInsensitive);
    if (p >= 0) {
      // 10 is the length of "<BROKERID>". For "<BROKERID>B1", a line break and "<ACCTID>7", the
      // rest without its line breaks is "B1<ACCTID>7"; there is no end tag, so the cut at the next
      // "<" gives "B1".
      QString rest = aggregate.mid(p + 10);
      rest.remove(u'\r').remove(u'\n');
      const qsizetype q = rest.indexOf(u"</BROKERID>", 0, Qt::CaseInsensitive);
      // An SGML leaf has no end tag: its value runs to the next tag.
      const qsizetype end = q >= 0 ? q : rest.indexOf(u'<');
      // With neither an end tag nor a further tag, the value is all the text that remains.
      a.brokerID = (end >= 0 ? rest.left(end) : rest).trimmed();
    }
    accounts.append(a);
  }
  return true;
}

// Pairs Initialize with GetAccountInfo in the way ImportFiProfile does for the profile; the result
// and the appended accounts are those of GetAccountInfo.
bool ImportAccountInfo(const QString& user, const QString& password, const QString& fiOrg,
                       const QString& fiId, const QString& url, QList<OfxAccount>& accounts,
                       const QString& fiVersion, const QString& clientUId) {
  library().Initialize();
  return GetAccountInfo(user, password, fiOrg, fiId, url, accounts, fiVersion, clientUId);
}

// ---- Statements ---------------------------------------------------------------------------

StatementDates StatementDateTexts(const std::optional<QDateTime>& startDate,
                                  const QDateTime& endDate, const QStringList& serverUrls) {
  // With no start date the period begins at the current time. The time of day is dropped in the
  // end, since the result holds dates alone.
  QDateTime start = startDate.value_or(Platform::Clock::now());
  QDateTime end = endDate;
  bool hit = false;
  for (const QString& word : {QString(Preferences::OFXInstitutionWord1),
                              QString(Preferences::OFXInstitutionWord2)}) {
    // An empty word would be found in every address.
    if (word.isEmpty()) continue;
    // A word may stand anywhere in an address, in either case, and all the addresses given are
    // searched, not just the one the statement will be fetched from.
    for (const QString& url : serverUrls)
      if (url.contains(word, Qt::CaseInsensitive)) hit = true;
    if (hit) break;
  }
  // The shift is made once, however many words or addresses match. A period of 03/01/2024 to
  // 03/31/2024 becomes 02/28/2024 to 03/30/2024, so it starts two days earlier and ends one day
  // earlier.
  if (hit) {
    end = shiftedDays(end, -1);
    start = shiftedDays(start, -2);
  }
  return {dateText(start.date()), dateText(end.date())};
}

bool GetStatement(const QString& user, const QString& password, const QString& accountNumber,
                  const QString& routingNumber, const QString& fiId, const QString& fiOrg,
                  const QString& brokerId, const QString& accountLabel,
                  const QString& bankAccountType, const QString& serviceType,
                  const QString& bankUrl, const QString& creditCardUrl,
                  const QString& investmentUrl, const std::optional<QDateTime>& startDate,
                  const QDateTime& endDate, const QString& fiVersion, const QString& clientUId) {
  // The service type selects the family, the entry and the address, and each entry has its own
  // argument order. Later statement reading must use the same family, because the library keeps
  // results by family.
  const StatementDates dates =
      StatementDateTexts(startDate, endDate, {bankUrl, creditCardUrl, investmentUrl});
  // Computed for all services but sent for banking alone, as the two other entries take no account
  // type.
  const qint64 typeCode = AccountTypeCode(bankAccountType);
  const QString service = serviceType.trimmed();
  Family f;
  QString entry;
  QVariantList arguments;
  if (service.compare(u"INVESTMENT", Qt::CaseInsensitive) == 0) {
    f = Family::InvStatement;
    entry = QStringLiteral("InvStatement_GetStatement");
    // The investment entry takes the broker id where the bank entry has a routing number, and in
    // another position: after fiId and fiOrg, before the dates.
    arguments = {user, password, accountNumber, investmentUrl, fiId, fiOrg, brokerId,
                 dates.start, dates.end, kAppId, appVersion(), fiVersion};
  } else if (service.compare(u"CREDITCARD", Qt::CaseInsensitive) == 0) {
    f = Family::CCStatement;
    entry = QStringLiteral("CCStatement_GetStatement");
    arguments = {user, password, accountNumber, creditCardUrl, fiId, fiOrg, dates.start,
                 dates.end, kAppId, appVersion(), fiVersion};
  } else if (service.compare(u"BANKING", Qt::CaseInsensitive) == 0) {
    f = Family::BankStatement;
    entry = QStringLiteral("BankStatement_GetStatement");
    arguments = {user, password, accountNumber, routingNumber, bankUrl, fiId, fiOrg,
                 dates.start, dates.end, typeCode, kAppId, appVersion(), fiVersion};
  } else {
    // An unknown or empty service type ends here without a message and before the log folder is
    // looked up.
    return false;
  }
  const QString log = logFile();
  if (logFolderMissing(log, "GetStatement")) return false;
  OfxLibrary& lib = library();
  // Declared outside the attempt so that the message below can show the code of the last call.
  // After repeats it belongs to the same attempt as the error text.
  qint64 answer = 0;
  const std::optional<QString> error = runFrame(f, [&] {
    configure(f, {Line::OFXLog, Line::OFXDateOnly, Line::DateFormat, Line::UserAgent,
                  Line::ClientUId},
              log, clientUId);
    answer = lib.Call(entry, arguments);
    return answer == 0;
  });
  // Nothing is copied out on success; the statement stays in the library and is read through
  // Statement() until the family's next request.
  if (!error) return true;
  // Produces the sentence with the account's label, a blank line, the library's error and the
  // answer code in brackets, for example "... (5)" for an answer of 5.
  Platform::host().ShowError(
      QCoreApplication::translate(
          "OfxImport",
          "The following error occurred while connecting to your financial institution (%1):")
              .arg(accountLabel) +
          QStringLiteral("\n\n") + *error + QStringLiteral(" (%1)").arg(answer),
      0, place("GetStatement"));
  return false;
}

// ---- Bill-pay payees ----------------------------------------------------------------------

QString AddPayee(const QString& user, const QString& password, const QString& fiOrg,
                 const QString& fiId, const QString& billPayUrl, const QString& name,
                 const QString& address1, const QString& address2, const QString& address3,
                 const QString& city, const QString& state, const QString& postalCode,
                 const QString& country, const QString& phone, const QString& fiVersion,
                 const QString& clientUId, const QString& accountNumber) {
  const QString log = logFile();
  // The text "-1" stands for failure here, because the normal result is an id text. Callers
  // compare with it and not with an empty text.
  if (logFolderMissing(log, "AddPayee")) return QStringLiteral("-1");
  OfxLibrary& lib = library();
  const auto error = billPayFrame(
      clientUId,
      [&] {
        return lib.Call(QStringLiteral("BillPayment_AddPayee"),
                        {user, password, billPayUrl, fiId, fiOrg, kAppId, appVersion(), name,
                         address1, address2, address3, city, state, postalCode, country, phone,
                         fiVersion, accountNumber}) == 0;
      },
      log);
  if (error) {
    showFailure(*error, "AddPayee");
    return QStringLiteral("-1");
  }
  // The new payee's id is a result of the request just made, so it has to be read before another
  // bill-pay call replaces it. Index -1 marks a reader that takes no index.
  return lib.Text(QStringLiteral("BillPayment_GetPayeeListId"), -1);
}

bool ModifyPayee(const QString& user, const QString& password, const QString& fiOrg,
                 const QString& fiId, const QString& billPayUrl, const QString& payeeListId,
                 const QString& name, const QString& address1, const QString& address2,
                 const QString& address3, const QString& city, const QString& state,
                 const QString& postalCode, const QString& country, const QString& phone,
                 const QString& fiVersion, const QString& clientUId,
                 const QString& accountNumber) {
  const QString log = logFile();
  if (logFolderMissing(log, "ModifyPayee")) return false;
  // The arguments are those of AddPayee with payeeListId set in before the name, so the payee is
  // found by its list id and the details follow. The library takes them by position, and a swapped
  // pair would not be noticed by the compiler.
  const auto error = billPayFrame(
      clientUId,
      [&] {
        return library().Call(QStringLiteral("BillPayment_ModifyPayee"),
                              {user, password, billPayUrl, fiId, fiOrg, kAppId, appVersion(),
                               payeeListId, name, address1, address2, address3, city, state,
                               postalCode, country, phone, fiVersion, accountNumber}) == 0;
      },
      log);
  if (error) showFailure(*error, "ModifyPayee");
  return !error;
}

bool DeletePayee(const QString& user, const QString& password, const QString& fiOrg,
                 const QString& fiId, const QString& billPayUrl, const QString& payeeListId,
                 const QString& fiVersion, const QString& clientUId) {
  const QString log = logFile();
  if (logFolderMissing(log, "DeletePayee")) return false;
  // The payee is named by payeeListId alone. An empty optional from billPayFrame is success, and
  // so the function returns the negation.
  const auto error = billPayFrame(
      clientUId,
      [&] {
        return library().Call(QStringLiteral("BillPayment_DeletePayee"),
                              {user, password, billPayUrl, fiId, fiOrg, kAppId, appVersion(),
                               payeeListId, fiVersion}) == 0;
      },
      log);
  if (error) showFailure(*error, "DeletePayee");
  return !error;
}

bool SynchronizePayees(const QString& user, const QString& password, const QString& fiOrg,
                       const QString& fiId, const QString& billPayUrl, QStringList& listIds,
                       QStringList& names, QStringList& addresses1, QStringList& addresses2,
                       QStringList& addresses3, QStringList& cities, QStringList& states,
                       QStringList& postalCodes, QStringList& countries, QStringList& phones,
                       const QString& fiVersion, const QString& clientUId,
                       QStringList& accountNumbers) {
  const QString log = logFile();
  if (logFolderMissing(log, "SynchronizePayees")) return false;
  OfxLibrary& lib = library();
  const auto error = billPayFrame(
      clientUId,
      [&] {
        // CallText answers a token and not a status. The token is dropped, and an empty last error
        // is the sign of success. On failure runFrame reads the same error again, which works
        // because the library repeats it until the next operation.
        lib.CallText(QStringLiteral("BillPayment_SyncPayees"),
                     {user, password, billPayUrl, fiId, fiOrg, kAppId, appVersion(),
                      QStringLiteral("REFRESH"), fiVersion});
        return lib.GetLastError2(Family::BillPayment).isEmpty();
      },
      log);
  if (error) {
    showFailure(*error, "SynchronizePayees");
    return false;
  }
  // Pairs the end of each reader's name with the list it fills, so "Name" calls
  // BillPayment_GetSyncPayeeName. A new field needs an entry here and a reader of that name in the
  // library, else FunctionNotFoundException is raised.
  const std::pair<const char*, QStringList*> readers[] = {
      {"ListId", &listIds},         {"Name", &names},         {"Address1", &addresses1},
      {"Address2", &addresses2},    {"Address3", &addresses3}, {"City", &cities},
      {"State", &states},           {"PostalCode", &postalCodes}, {"Country", &countries},
      {"Phone", &phones},           {"AccountNum", &accountNumbers}};
  // Each payee adds one text to each list, so entry i of all lists is the same payee, provided the
  // caller passes them in with equal lengths. The lists are not cleared, and a count of 0 adds
  // nothing.
  for (qint64 i = 0; i <= lib.Count(QStringLiteral("BillPayment_GetSyncPayeeCount")) - 1; ++i)
    for (const auto& [field, list] : readers)
      list->append(lib.Text(QStringLiteral("BillPayment_GetSyncPayee") + QLatin1String(field), i));
  return true;
}

// ---- Bill payments ------------------------------------------------------------------------

bool PayBill(const QString& user, const QString& password, const QString& fiOrg,
             const QString& fiId, const QString& bankAccountNumber, const QString& routingNumber,
             qint64 accountTypeCode, const QString& billPayUrl, const QString& payeeListId,
             const QString& payeeAccountNumber, const QString& memo, const QString& amount,
             const QString& dueDate, const PayeeDetails& p, const QString& fiVersion,
             const QString& clientUId) {
  const QString log = logFile();
  if (logFolderMissing(log, "PayBill")) return false;
  // Amount and due date are passed on as the caller's text, with no conversion here.
  // accountTypeCode goes as a number, in the coding of AccountTypeCode, and the payee's details
  // travel with the payment in addition to payeeListId.
  const auto error = billPayFrame(
      clientUId,
      [&] {
        return library().Call(
                   QStringLiteral("BillPayment_PayBill"),
                   {user, password, bankAccountNumber, routingNumber, billPayUrl, fiId, fiOrg,
                    accountTypeCode, kAppId, appVersion(), p.name, p.address1, p.address2,
                    p.address3, p.city, p.state, p.postalCode, p.country, p.phone,
                    payeeAccountNumber, amount, dueDate, memo, payeeListId, fiVersion}) == 0;
      },
      log);
  if (error) showFailure(*error, "PayBill");
  return !error;
}

bool ModifyBill(const QString& user, const QString& password, const QString& fiOrg,
                const QString& fiId, const QString& bankAccountNumber,
                const QString& routingNumber, qint64 accountTypeCode, const QString& billPayUrl,
                const QString& paymentId, const QString& payeeListId,
                const QString& payeeAccountNumber, const QString& memo, const QString& amount,
                const QString& dueDate, const PayeeDetails& p, const QString& fiVersion,
                const QString& clientUId) {
  const QString log = logFile();
  if (logFolderMissing(log, "ModifyBill")) return false;
  // The argument list is that of PayBill with paymentId placed between memo and payeeListId. The
  // full set of payment and payee values is sent, not just those that changed.
  const auto error = billPayFrame(
      clientUId,
      [&] {
        return library().Call(QStringLiteral("BillPayment_ModifyBill"),
                              {user, password, bankAccountNumber, routingNumber, billPayUrl,
                               fiId, fiOrg, accountTypeCode, kAppId, appVersion(), p.name,
                               p.address1, p.address2, p.address3, p.city, p.state,
                               p.postalCode, p.country, p.phone, payeeAccountNumber, amount,
                               dueDate, memo, paymentId, payeeListId, fiVersion}) == 0;
      },
      log);
  if (error) showFailure(*error, "ModifyBill");
  return !error;
}

bool CancelPayment(const QString& user, const QString& password, const QString& fiOrg,
                   const QString& fiId, const QString& billPayUrl, const QString& paymentId,
                   const QString& fiVersion, const QString& clientUId) {
  const QString log = logFile();
  if (logFolderMissing(log, "CancelPayment")) return false;
  // Needs no bank account or payee, since paymentId, as returned by SynchronizePayments, names the
  // payment.
  const auto error = billPayFrame(
      clientUId,
      [&] {
        return library().Call(QStringLiteral("BillPayment_CancelPayment"),
                              {user, password, billPayUrl, fiId, fiOrg, kAppId, appVersion(),
                               paymentId, fiVersion}) == 0;
      },
      log);
  if (error) showFailure(*error, "CancelPayment");
  return !error;
}

bool SynchronizePayments(const QString& user, const QString& password, const QString& fiOrg,
                         const QString& fiId, const QString& bankAccountNumber,
                         const QString& routingNumber, qint64 accountTypeCode,
                         const QString& billPayUrl, QStringList& payeeListIds,
                         QStringList& memos, QStringList& payeeAccountNumbers,
                         QStringList& amounts, QStringList& dueDates, QStringList& statuses,
                         QStringList& paymentIds, const QString& fiVersion,
                         const QString& clientUId) {
  const QString log = logFile();
  if (logFolderMissing(log, "SynchronizePayments")) return false;
  OfxLibrary& lib = library();
  const auto error = billPayFrame(
      clientUId,
      [&] {
        // Works like the payee synchronisation: the answered token is dropped and the last error
        // decides. Here the bank account is part of the request, and the argument before fiVersion
        // is the text "0" and not "REFRESH".
        lib.CallText(QStringLiteral("BillPayment_SyncPayments"),
                     {user, password, bankAccountNumber, routingNumber, billPayUrl, fiId, fiOrg,
                      accountTypeCode, kAppId, appVersion(), QStringLiteral("0"), fiVersion});
        return lib.GetLastError2(Family::BillPayment).isEmpty();
      },
      log);
  if (error) {
    showFailure(*error, "SynchronizePayments");
    return false;
  }
  // The reader names follow the library and not the parameters: dueDates comes from "DateDue",
  // paymentIds from "Id" and payeeAccountNumbers from "PayeeAccount".
  const std::pair<const char*, QStringList*> readers[] = {
      {"PayeeListId", &payeeListIds}, {"Memo", &memos},       {"Amount", &amounts},
      {"DateDue", &dueDates},         {"Status", &statuses},  {"Id", &paymentIds},
      {"PayeeAccount", &payeeAccountNumbers}};
  // Entry i of the seven lists describes one payment, and the texts are added to what the lists
  // already hold. The count and the texts belong to the last bill-pay request, so no other one may
  // come between the call and this loop.
  for (qint64 i = 0; i <= lib.Count(QStringLiteral("BillPayment_GetSyncPaymentCount")) - 1; ++i)
    for (const auto& [field, list] : readers)
      list->append(lib.Text(QStringLiteral("BillPayment_GetSyncPayment") + QLatin1String(field), i));
  return true;
}

}  // namespace ImportExport::OfxImport
