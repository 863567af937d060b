/*
 * Two HTTPS servers are filled with sample data and given their handlers in the constructor, then
 * opened by start(). Requests to the service go through answer(), which records the operation and
 * its body, lets a scripted reply go first, and otherwise hands over to upload() or connect(). The
 * public tables are the live state: connect() changes users and accounts, upload() appends to
 * uploads, and a test may edit them between requests. A client must call login before accounts or
 * transactions, since both compare the session tokens login stored. The bank's pages come from
 * linkPage() on the second server, whose last step redirects to the first.
 */
#include "ServiceServer.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace TestServers {

using Reply = TestSupport::HttpsTestServer::Reply;

Reply jsonReply(const QJsonObject& object, int status) {
  Reply r;
  r.status = status;
  r.headers = {{"Content-Type", "application/json"}};
  r.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
  return r;
}

namespace {

Reply plain(const QByteArray& text, int status) {
  Reply r;
  r.status = status;
  r.headers = {{"Content-Type", "text/plain"}};
  r.body = text;
  return r;
}

// The status is 200 even when the text tells of a failure, such as "Account Already Exists", so a
// client has to read the text to know the outcome.
Reply result(const QString& text) { return jsonReply({{"result", text}}); }

// Takes a QJsonValue so that whole and fractional numbers both pass unchanged: amount(2400) gives
// {"amount":2400,"currency":"USD"}.
QJsonObject amount(const QJsonValue& v) { return {{"amount", v}, {"currency", "USD"}}; }

}  // namespace

ServiceServer::ServiceServer() {
  users.insert(QStringLiteral("me@example.com"), User{QStringLiteral("secret"), {}, {}});
  // The id is a QJsonValue because records carry it either as a number or as text. The account
  // number is made from the last four characters of the name, so "Checking 1234" gives "xxxx1234";
  // a new name should end in the digits wanted there.
  const auto account = [](QJsonValue id, const QString& container, const QString& name,
                          QJsonValue current, QJsonValue balance) {
    QJsonObject a{{"id", id},
                  {"CONTAINER", container},
                  {"accountName", name},
                  {"displayedName", "Pat Doe"},
                  {"accountNumber", "xxxx" + name.right(4)},
                  {"providerAccountId", 9001}};
    // An undefined argument leaves the key out altogether, which differs from a null or a zero:
    // loan 103 has no "currentBalance" and insurance 104 no "balance".
    if (!current.isUndefined()) a.insert("currentBalance", current);
    if (!balance.isUndefined()) a.insert("balance", balance);
    return a;
  };
  accounts = {
      account(101, "bank", "Checking 1234", amount(2500.75), amount(2400)),
      account("102", "creditCard", "Card 9876", amount(0), amount(12.5)),
      account(103, "loan", "Car loan 5555", QJsonValue::Undefined, amount(8000)),
      account(104, "insurance", "Life 1111", amount(150), QJsonValue::Undefined),
      account(105, "bill", "Phone 2222", amount(45.99), amount(45.99)),
      account(106, "investment", "Brokerage 3333", amount(10234.5), amount(10234.5)),
  };
  // Builds one transaction. The amounts passed below are positive, and the direction is told by
  // baseType alone: 1500 with "CREDIT" comes in, 42.17 with "DEBIT" goes out.
  const auto tx = [](QJsonValue accountId, QJsonValue id, const QString& container,
                     QJsonValue amt, const QString& baseType, const QString& status,
                     const QString& date, QJsonObject extra) {
    QJsonObject t{{"accountId", accountId}, {"id", id}, {"amount", amount(amt)},
                  {"baseType", baseType},   {"status", status}, {"date", date},
                  {"merchant", QJsonObject{{"name", "Corner Grocer"}}},
                  {"description", QJsonObject{{"original", "CORNER GROCER #12"}}},
                  {"categoryID", 12}};
    if (!container.isEmpty()) t.insert("CONTAINER", container);
    // The extra fields go in last, so one with the same key as a common field replaces it.
    for (auto it = extra.begin(); it != extra.end(); ++it) t.insert(it.key(), it.value());
    return t;
  };
  // Dates are written year first with leading zeros because the fromDate filter compares them as
  // text. The records also vary in their optional fields: 5002 has an empty check number, 5003 a
  // real one and 5005 none.
  transactions = {
      tx(101, 5001, "bank", 42.17, "DEBIT", "POSTED", "2025-01-03", {{"type", "PURCHASE"}}),
      tx(101, "5002", "bank", 1500, "CREDIT", "PENDING", "2025-01-15", {{"checkNumber", ""}}),
      tx(101, 5003, "bank", 250, "DEBIT", "POSTED", "2025-01-20", {{"checkNumber", "1043"}}),
      tx(106, 5004, "investment", 1857.45, "DEBIT", "POSTED", "2025-01-10",
         {{"type", "BUY"}, {"symbol", "ORCH"}, {"quantity", -10}, {"price", amount(185.25)}}),
      tx(101, 5005, "bank", 9.99, "DEBIT", "POSTED", "2025-01-21", {}),
  };
  // The bank's pages: a sign-in, a security question, and the end that goes back to the
  // service. A refresh that meets the first one shows the form to the user.
  linkPages = {
      {"/link/start",
       "<html><head><title>Link your bank</title></head><body>"
       "<h1>Example Bank</h1><p id=\"verifyCredentials\">Verify credentials: sign in to Example "
       "Bank to link its accounts.</p><form action=\"/link/mfa\" method=\"get\">"
       "<label>User ID <input id=\"user\" name=\"user\" autofocus></label> "
       "<label>Password <input id=\"password\" name=\"password\" type=\"password\"></label> "
       "<button id=\"next\" type=\"submit\">Next</button></form></body></html>"},
      {"/link/mfa",
       "<html><head><title>Security question</title></head><body><div id=\"captchaBox\">"
       "Answer the security question</div><form action=\"/link/finish\" method=\"get\">"
       "<label id=\"questionLabel\">Your first pet's name <input id=\"answer\" name=\"answer\" "
       "autofocus></label> <button id=\"goOn\" type=\"submit\">Go on</button></form>"
       "<a id=\"help\" onclick=\"window.open('/link/help')\">Help</a></body></html>"},
      {"/link/help", "<html><head><title>Help</title></head><body>Help</body></html>"},
  };
  // The handlers hold this object's pointer and read its tables at each request, so changes made
  // after construction show in the next reply.
  mHttp.setHandler([this](const TestSupport::HttpsTestServer::Request& r) { return answer(r); });
  mLinkHttp.setHandler(
      [this](const TestSupport::HttpsTestServer::Request& r) { return linkPage(r); });
}

// The link server is tried only if the first one started; false means that at least one of the two
// is not running.
bool ServiceServer::start() { return mHttp.start() && mLinkHttp.start(); }

// Serves the bank's side of the flow without keeping any progress: a page can be asked for in any
// order, and what the user typed is not checked.
Reply ServiceServer::linkPage(const TestSupport::HttpsTestServer::Request& request) const {
  // The forms submit by GET, so their fields arrive in the query. Cutting at the first '?' turns
  // "/link/mfa?user=a&password=b" into "/link/mfa", the key used in linkPages.
  const QString path = request.target.section(QLatin1Char('?'), 0, 0);
  if (request.method != "GET") return plain("not found", 404);
  if (path == QLatin1String("/link/finish")) {
    // The flow's end: back on the service's own host.
    Reply r;
    r.status = 302;
    // The address is built at request time because it holds the main server's port. This path is
    // handled before the table, so an entry for it in linkPages would have no effect.
    r.headers = {{"Location", mHttp.url(QStringLiteral("/linked")).toLatin1()}};
    return r;
  }
  if (!linkPages.contains(path)) return plain("not found", 404);
  Reply r;
  r.headers = {{"Content-Type", "text/html; charset=utf-8"}};
  r.body = linkPages.value(path);
  return r;
}

// Checks the name and password sent with this one request; session tokens play no part. A missing
// name reads as an empty string, and constFind looks it up without adding a user.
bool ServiceServer::signedIn(const QJsonObject& body) const {
  const auto it = users.constFind(body.value("username").toString());
  return it != users.constEnd() && it->password == body.value("password").toString();
}

// Routes a request to the service. The landing page after linking is answered first and is not
// recorded, so operations lists only operation calls.
std::optional<Reply> ServiceServer::answer(const TestSupport::HttpsTestServer::Request& request) {
  const QString path = request.target.section(QLatin1Char('?'), 0, 0);
  if (request.method == "GET" && path == QLatin1String("/linked")) {
    Reply r;
    r.headers = {{"Content-Type", "text/html; charset=utf-8"}};
    r.body = "<html><head><title>Linked</title></head><body>Your account is linked.</body></html>";
    return r;
  }
  QString operation;
  // The prefix is 12 characters long, so "/connect/v3/login" gives "login". The bare prefix leaves
  // an empty operation, which gets the 404 below.
  if (path.startsWith(QLatin1String("/connect/v3/"))) operation = path.mid(12);
  else if (path == QLatin1String("/attachment/v2/upload")) operation = QStringLiteral("upload");
  if (operation.isEmpty() || request.method != "POST") return plain("not found", 404);

  // A body that is not a JSON object becomes an empty object: it is still recorded, and its name
  // and password then read as empty strings.
  const QJsonObject body = QJsonDocument::fromJson(request.body).object();
  // Both lists grow together and before any check, so operations[i] belongs to bodies[i] and
  // refused calls are listed too.
  operations.append(operation);
  bodies.append(body);
  // A scripted reply replaces the operation's effects as well as its answer: a scripted login
  // issues no tokens and a scripted upload adds nothing to uploads. It stays in force until
  // removed from the table.
  if (scripted.contains(operation)) return scripted.value(operation);
  if (auto reply = scriptedForAccount(operation, body)) return reply;
  return operation == QLatin1String("upload") ? upload(body) : connect(operation, body);
}

// Gives one account's transactions a reply of their own while other accounts get the normal one.
// It runs before the sign-in check, so the scripted reply comes whatever the credentials. The id
// has to be sent as text, since a JSON number reads as an empty string here.
std::optional<Reply> ServiceServer::scriptedForAccount(const QString& operation,
                                                      const QJsonObject& body) const {
  if (operation != QLatin1String("transactions")) return std::nullopt;
  const auto it = scriptedTransactions.constFind(body.value("accountID").toString());
  if (it == scriptedTransactions.constEnd()) return std::nullopt;
  return *it;
}

// The order of the checks decides which error a client sees. createAccount comes before the
// sign-in, as its user does not exist yet. The operations down to deleteAccount need only the name
// and password, while those after it also need current session tokens. An unknown operation
// without tokens therefore gets Y008, and Y800 only with them.
Reply ServiceServer::connect(const QString& operation, const QJsonObject& body) {
  const QString user = body.value("username").toString();
  if (operation == QLatin1String("createAccount")) {
    if (users.contains(user)) return result(QStringLiteral("Account Already Exists"));
    users.insert(user, User{body.value("password").toString(), {}, {}});
    return result(QStringLiteral("Create Account Successful"));
  }
  if (!signedIn(body)) return plain("Coinwick Connect Sign In Invalid", 401);
  // The sign-in has just found this user, so the lookup adds no entry. The reference lets the
  // branches below change the stored user in place.
  User& u = users[user];
  if (operation == QLatin1String("login")) {
    // The counter is shared by all users and never goes back, so tokens do not repeat: the first
    // login gives "cobrand-1" and "user-1". A second login of the same user overwrites them, and
    // the old pair is refused from then on.
    ++mSessions;
    u.cobrandSession = QStringLiteral("cobrand-%1").arg(mSessions);
    u.userSession = QStringLiteral("user-%1").arg(mSessions);
    return jsonReply({{"cobrandSession", u.cobrandSession}, {"userSession", u.userSession}});
  }
  if (operation == QLatin1String("changePassword")) {
    // The tokens are left as they are: later calls need the new password but can go on with the
    // same session.
    u.password = body.value("newPassword").toString();
    return result(QStringLiteral("Change Password Successful"));
  }
  if (operation == QLatin1String("register") || operation == QLatin1String("unregister"))
    return jsonReply({});
  // Before the first login the stored tokens are empty, and tokens missing from the body read as
  // empty too. Without the isEmpty() test those would match and count as a session.
  const bool sessions = !u.userSession.isEmpty() &&
                        body.value("cobrandSession").toString() == u.cobrandSession &&
                        body.value("userSession").toString() == u.userSession;
  if (operation == QLatin1String("link")) {
    // The form is the text of a page, not an address: its script sends the browser on to the
    // sign-in page at the link server's own port.
    return jsonReply({{"linkForm", QString::fromUtf8(
                                       "<html><head><title>Link</title></head><body>"
                                       "<script>location.href='" +
                                       linkUrl("/link/start").toUtf8() + "';</script></body></html>")}});
  }
  if (operation == QLatin1String("deleteAccount")) {
    const QString id = body.value("accountID").toString();
    // Ids are compared as text, so the number 101 and the text "102" are both found. Returning
    // right after the removal keeps the loop from going on with shifted indexes. The account's
    // transactions stay in their own table.
    for (qsizetype i = 0; i < accounts.size(); ++i)
      if (accounts[i].toObject().value("id").toVariant().toString() == id) {
        accounts.removeAt(i);
        return result(QStringLiteral("Success"));
      }
    return result(QStringLiteral("Account not found"));
  }
  if (!sessions)
    return jsonReply({{"errorCode", "Y008"}, {"errorMessage", "Invalid token in authorization header"}},
                     500);
  if (operation == QLatin1String("accounts")) return jsonReply({{"account", accounts}});
  if (operation == QLatin1String("transactions")) {
    const QString account = body.value("accountID").toString();
    const QString from = body.value("fromDate").toString();
    QJsonArray out;
    // Keeps the account's records dated on or after fromDate. For account 101 from "2025-01-15"
    // that is 5002, 5003 and 5005, while 5001 of January 3 is left out. A missing fromDate is an
    // empty string, which lets all dates through, and an unknown account gives an empty list, not
    // an error.
    for (const QJsonValue& v : transactions) {
      const QJsonObject t = v.toObject();
      if (t.value("accountId").toVariant().toString() == account &&
          t.value("date").toString() >= from)
        out.append(t);
    }
    return jsonReply({{"transaction", out}});
  }
  return jsonReply({{"errorCode", "Y800"}, {"errorMessage", "Unknown operation " + operation}}, 500);
}

// Needs the name and password but no session. Once signed in, the upload is recorded before it is
// judged, so a test can look into a failed one.
Reply ServiceServer::upload(const QJsonObject& body) {
  if (!signedIn(body)) return plain("Coinwick Connect Sign In Invalid", 401);
  Upload u;
  u.username = body.value("username").toString();
  u.recipient = body.value("recipient").toString();
  u.filename = body.value("filename").toString();
  const QString data = body.value("dataUpload").toString();
  // A CR LF pair counts as one separator; otherwise a full line of 76 characters would measure 77
  // and be refused.
  for (const QString& line : data.split(QRegularExpression(QStringLiteral("\r\n|\n"))))
    u.longestLine = std::max(u.longestLine, int(line.size()));
  // The decoder skips characters outside the Base64 alphabet, so the line breaks need not be
  // removed first.
  u.bytes = QByteArray::fromBase64(data.toLatin1());
  const QJsonValue length = body.value("lengthUpload");
  // Holds only for a JSON number without a fraction: the text "12" is not a number, and for 12.5
  // toInteger() falls back to 0, which differs.
  u.lengthIsInteger = length.isDouble() && length.toDouble() == double(length.toInteger());
  // The fallback of -1 can never equal a byte count.
  u.length = length.toInteger(-1);
  uploads.append(u);
  // The length is compared with the decoded bytes, not with the longer Base64 text.
  if (!u.lengthIsInteger || u.length != u.bytes.size() || u.longestLine > 76 ||
      u.recipient.isEmpty())
    return result(QStringLiteral("Upload Failed"));
  return result(QStringLiteral("Upload Success"));
}

}  // namespace TestServers
