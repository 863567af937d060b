/*
 * Reads the replies of the Plaid service, builds the request for its transactions and calls the
 * connect host about an access token. ParsePlaidTransactions stores no transactions: it checks the
 * reply for an error, flattens its accounts, looks for a settled transaction and, if the account
 * had no entries, hands the reported balance to SetImportedOpeningBalance. An error the service
 * reports comes back as text, while a reply of the wrong shape raises PlaidReplyException, so
 * callers must handle both.
 */
#include "online/AggregatorPlaid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include "data/CWDatabase.h"
#include "data/OpeningBalance.h"
#include "data/preferences/Preferences.h"
#include "online/AggregatorImport.h"
#include "platform/http/Http.h"
#include "platform/keychain/Keychain.h"

namespace CWConnect {

namespace {

// Never returns, so the code after a failed shape check can rely on the value having the right
// type.
[[noreturn]] void malformed(const QString& what) {
  throw PlaidReplyException(QStringLiteral("The reply's %1 is not what it must be.").arg(what));
}

// A balance that is a number or a plain decimal text; anything else is none.
std::optional<Platform::Currency> balanceOf(const QJsonValue& v) {
  if (v.isDouble()) return Platform::Currency::fromDouble(v.toDouble());
  if (v.isString()) return ReadServiceMoney(v.toString());
  return std::nullopt;
}

// A missing, null or otherwise typed flag counts as not settled, so a doubtful record can't
// trigger the opening balance.
bool isSettled(const QJsonValue& pending) {
  if (pending.isBool()) return !pending.toBool();
  return pending.isString() && pending.toString().compare(u"false", Qt::CaseInsensitive) == 0;
}

}  // namespace

// Empty text means no error. A missing reply gives a fixed message, which lets callers dereference
// the reply once this has returned empty.
QString CheckError(const std::optional<QJsonObject>& reply) {
  if (!reply) return QStringLiteral("JSON is NIL");
  const auto it = reply->constFind(QStringLiteral("error_code"));
  if (it == reply->constEnd()) return {};
  return it->toVariant().toString();
}

// An error arrives as a single record holding just the key "error", so callers must test for it
// before treating the list as accounts.
QList<QJsonObject> ParsePlaidAccounts(const std::optional<QJsonObject>& reply) {
  if (const QString error = CheckError(reply); !error.isEmpty())
    return {QJsonObject{{QStringLiteral("error"), error}}};
  const QJsonValue accounts = reply->value(QStringLiteral("accounts"));
  // A reply without accounts is an empty list; a value of another type is malformed.
  if (accounts.isNull() || accounts.isUndefined()) return {};
  if (!accounts.isArray()) malformed(QStringLiteral("\"accounts\""));
  static const QList<QPair<QString, QString>> kKeys{
      {QStringLiteral("account_id"), QStringLiteral("account_id")},
      {QStringLiteral("name"), QStringLiteral("account_name")},
      {QStringLiteral("official_name"), QStringLiteral("official_account_name")},
      {QStringLiteral("mask"), QStringLiteral("mask")},
      {QStringLiteral("type"), QStringLiteral("type")},
      {QStringLiteral("subtype"), QStringLiteral("subtype")}};
  QList<QJsonObject> out;
  for (const QJsonValue& element : accounts.toArray()) {
    if (!element.isObject()) malformed(QStringLiteral("account"));
    const QJsonObject account = element.toObject();
    QJsonObject record;
    // A key the account lacks stays absent from the record, so readers can tell it from one sent
    // as null.
    for (const auto& [from, to] : kKeys)
      if (const auto it = account.constFind(from); it != account.constEnd()) record.insert(to, *it);
    // The nested current balance is lifted to "balance" exactly as sent, number or text; balanceOf
    // interprets it later.
    if (const auto it = account.constFind(QStringLiteral("balances")); it != account.constEnd()) {
      if (!it->isObject()) malformed(QStringLiteral("\"balances\""));
      const QJsonObject balances = it->toObject();
      if (const auto c = balances.constFind(QStringLiteral("current")); c != balances.constEnd())
        record.insert(QStringLiteral("balance"), *c);
    }
    out << record;
  }
  return out;
}

// Goes through the whole list even after a settled transaction is found, so a malformed later
// element still raises. The category check comes before the account filter and thus covers other
// accounts' transactions too. An empty plaidAccountId matches every account.
bool HasSettledPlaidTransaction(const QJsonObject& reply, const QString& plaidAccountId) {
  const QJsonValue transactions = reply.value(QStringLiteral("transactions"));
  if (!transactions.isArray()) malformed(QStringLiteral("\"transactions\""));
  bool settled = false;
  for (const QJsonValue& element : transactions.toArray()) {
    if (element.isNull()) continue;
    if (!element.isObject()) malformed(QStringLiteral("transaction"));
    const QJsonObject t = element.toObject();
    const QJsonValue category = t.value(QStringLiteral("category"));
    if (!category.isNull() && !category.isUndefined() && !category.isArray())
      malformed(QStringLiteral("\"category\""));
    if (!plaidAccountId.isEmpty() &&
        t.value(QStringLiteral("account_id")).toVariant().toString() != plaidAccountId)
      continue;
    if (isSettled(t.value(QStringLiteral("pending")))) settled = true;
  }
  return settled;
}

// Returns the error text, or empty text when the reply was processed, whether or not a balance was
// set.
QString ParsePlaidTransactions(Data::CWDatabase& db, const std::optional<QJsonObject>& reply,
                               QList<qint64>& ids, qint64 accountId) {
  Q_UNUSED(ids);
  if (const QString error = CheckError(reply); !error.isEmpty()) return error;
  const QList<QJsonObject> records = ParsePlaidAccounts(reply);

  auto row = db.SQLSelectSafe(QStringLiteral("SELECT PlaidAccountID FROM Accounts WHERE ID = ?"),
                              {accountId});
  const QString plaidId = row->RecordCount() > 0 ? row->IdxField(1).StringValue() : QString();
  // With the account's own id the record that names it counts; else the first, as the reply
  // was asked for this one account.
  std::optional<Platform::Currency> reported;
  for (const QJsonObject& r : records) {
    if (!plaidId.isEmpty() && r.value(QStringLiteral("account_id")).toVariant().toString() != plaidId)
      continue;
    if (const auto it = r.constFind(QStringLiteral("balance")); it != r.constEnd())
      reported = balanceOf(*it);
    // Stops at the first record that qualifies, even if it carries no balance; reported then stays
    // empty.
    break;
  }
  const int type = db.GetAccountType(accountId);
  // For these account types the sign is turned before storing: a reported 420.50 becomes -420.50.
  if (reported && (type == 1 || type == 3 || type == 5)) reported = -*reported;

  const bool wasEmpty = !Data::AccountHasEntries(db, accountId);
  // Read even when the account already has entries, so a malformed transaction list raises before
  // anything is written.
  const bool settled = HasSettledPlaidTransaction(*reply, plaidId);
  // Passing false keeps holdings out of the sum, so the account's own balance alone is brought to
  // the reported one.
  if (settled && wasEmpty) SetImportedOpeningBalance(db, accountId, reported, false);
  return {};
}

QString PlaidClientID() { return Preferences::PlaidClientID; }

// Empty text stands for no client id, no stored entry and a keychain failure alike; the client id
// is the account name of the entry.
QString PlaidSecret() {
  const QString client = PlaidClientID();
  if (client.isEmpty()) return {};
  try {
    if (const auto secret = Platform::Keychain::FindGenericPassword(PlaidKeychainService(), client))
      return QString::fromUtf8(*secret);
  } catch (const Platform::Keychain::KeychainException&) {
    // Without a keychain nothing is remembered.
  }
  return {};
}

// Both dates go out in ISO form, such as 2024-03-05, and the account filter is an array even for
// one id.
QByteArray PlaidTransactionsRequestBody(const QString& accessToken, const QString& plaidAccountId,
                                        const QDate& startDate, const QDate& endDate) {
  const QJsonObject options{{QStringLiteral("account_ids"), QJsonArray{plaidAccountId}},
                            {QStringLiteral("count"), 500},
                            {QStringLiteral("offset"), 0}};
  const QJsonObject body{{QStringLiteral("access_token"), accessToken},
                         {QStringLiteral("client_id"), PlaidClientID()},
                         {QStringLiteral("secret"), PlaidSecret()},
                         {QStringLiteral("start_date"), startDate.toString(Qt::ISODate)},
                         {QStringLiteral("end_date"), endDate.toString(Qt::ISODate)},
                         {QStringLiteral("options"), options}};
  return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Returns the reply's body, or empty text when the host is blank, the address is invalid or the
// request fails.
QString UpdateTokenDate(const QString& username, const QString& password,
                        const QString& accessToken, bool deleteToken, int timeoutMs) {
  const QString host = Preferences::ConnectWebHost.trimmed();
  if (host.isEmpty()) return {};
  // Each value on its own, so "+", "&" and "=" reach the service as written.
  QByteArray query = "action=u&username=" + QUrl::toPercentEncoding(username) +
                     "&password=" + QUrl::toPercentEncoding(password) +
                     "&access_token=" + QUrl::toPercentEncoding(accessToken);
  if (deleteToken) query += "&delete=1";
  // The query is already percent-encoded ("a+b" is "a%2Bb"), so it's parsed as encoded; strict
  // mode makes a malformed host setting fail the check below instead of being repaired.
  const QUrl url = QUrl::fromEncoded("https://" + host.toUtf8() + "/autoupdate/connect.php?" + query,
                                     QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != u"https") return {};
  Platform::Http::Options options;
  options.timeoutMs = timeoutMs;
  options.deadlineMs = timeoutMs;
  options.anyStatus = true;
  Platform::Http::trustSetting(options, QStringLiteral("ConnectWebCertificateAuthorities"),
                               Preferences::ConnectWebCertificateAuthorities);
  const Platform::Http::Result result = Platform::Http::blockingGet(url, options);
  return result.ok ? QString::fromUtf8(result.body) : QString();
}

}  // namespace CWConnect
