// Replies of the direct aggregation service Plaid and the report of its access tokens to the
// maker's web service. No command downloads from that service yet: the readers store nothing
// but an empty account's opening balance, and nothing is sent while its settings are empty.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "platform/services/RuntimeException.h"

namespace Data {
class CWDatabase;
}

namespace CWConnect {

// A reply that lacks what it must hold, or holds it in the wrong shape.
class PlaidReplyException : public Platform::RuntimeException {
 public:
  using RuntimeException::RuntimeException;
  QString TypeName() const override { return QStringLiteral("ImportExport.PlaidReplyException"); }
};

// "JSON is NIL" without a reply, the text of its "error_code", else empty: no error.
QString CheckError(const std::optional<QJsonObject>& reply);

// One record per element of "accounts", holding only the keys the element has of "account_id",
// "account_name", "official_account_name", "mask", "type", "subtype" and "balance" (the
// "current" of "balances"), each with the reply's JSON value. A reply that reports an error
// gives only {"error": text}. A "balances" that is no object raises PlaidReplyException.
QList<QJsonObject> ParsePlaidAccounts(const std::optional<QJsonObject>& reply);

// Whether "transactions" holds a settled one ("pending" false, or the text "false" in any
// case), of the Plaid account when its id is given, else of any. A missing or null
// "transactions", one that is no array, an element or "category" of the wrong kind raise.
bool HasSettledPlaidTransaction(const QJsonObject& reply, const QString& plaidAccountId = {});

// Reads a transactions reply for an account of the file: the reply's error text, else empty.
// An account that held nothing gets the opening balance that brings it to the reported balance
// (negated for credit cards, loans and other liabilities) once the reply holds a settled
// transaction. The account's PlaidAccountID, when set, picks its record and its transactions.
// Writes inside the caller's transaction; ids is left as it is.
QString ParsePlaidTransactions(Data::CWDatabase& db, const std::optional<QJsonObject>& reply,
                               QList<qint64>& ids, qint64 accountId);

// The keychain's service of the secret; its account is the client identifier.
inline QString PlaidKeychainService() { return QStringLiteral("Coinwick Plaid"); }
// The client identifier (the PlaidClientID setting) and the secret (the keychain's item for it);
// empty until set, and then no request may be sent.
QString PlaidClientID();
QString PlaidSecret();
// The body of a transactions request for one account: 500 transactions from offset 0.
QByteArray PlaidTransactionsRequestBody(const QString& accessToken, const QString& plaidAccountId,
                                        const QDate& startDate, const QDate& endDate);

// Reports an access token to the maker's web service (ConnectWebHost) by an HTTPS GET of
// "/autoupdate/connect.php", asking for its deletion with the flag, and answers the reply's
// body whatever its status. No host, no answer, a refused connection or the time-out: empty,
// with nothing shown or logged; the address, which carries the password, is never written out.
QString UpdateTokenDate(const QString& username, const QString& password,
                        const QString& accessToken, bool deleteToken, int timeoutMs = 10000);

}  // namespace CWConnect
