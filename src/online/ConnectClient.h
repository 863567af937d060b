// The client of the bank-connection service, on the service's shared socket.
#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include "app/ServiceClients.h"

namespace CWConnect {

// An online account or transaction record: text keys to text values.
using Record = QMap<QString, QString>;
// What GetAccounts and GetTransactions give: the records, or why the kept reply could not be
// read (then no records).
struct Records {
  QList<Record> list;
  QString error;
  bool ok() const { return error.isEmpty(); }
};

// The bank-connection service: sign-in, the online accounts and their transactions, the
// bank-link form, registration, account creation, the password change and the removal of a
// connection. One request at a time; each operation clears the outcome and marks which
// request is outstanding, and the reply is judged by that mark.
class Client : public ServiceClients::Socket {
  Q_OBJECT

 public:
  using Socket::Socket;

  void Login(const QString& userName, const QString& password);
  void Accounts(const QString& userName, const QString& password);
  void Transactions(const QString& userName, const QString& password, const QString& accountID,
                    const QString& fromDate);
  void Link(const QString& userName, const QString& password, bool refresh,
            const QString& providerAccountId);
  void ChangePassword(const QString& userName, const QString& password,
                      const QString& newPassword);
  void CreateAccount(const QString& userName, const QString& password);
  void DeleteAccount(const QString& userName, const QString& password, const QString& accountID);
  void Register(const QString& userName, const QString& password);
  void Unregister(const QString& userName, const QString& password);

  // The kept accounts reply as records (name, owner, number, type, id, providerAccountId,
  // balance), liabilities with a leading "-".
  Records GetAccounts() const;
  // The kept transactions reply as records of fourteen keys.
  Records GetTransactions() const;
  // The HTML of the last link form.
  QString LinkForm() const { return mLinkForm; }

  QString CobrandSession() const { return mCobrandSession; }
  QString UserSession() const { return mUserSession; }
  QString AccountJSON() const { return mAccountJSON; }
  QString TransactionJSON() const { return mTransactionJSON; }

  // The readers of kept reply texts, for any text.
  static Records AccountsFrom(const QString& json);
  static Records TransactionsFrom(const QString& json);

 protected:
  void JSONReceived(const QJsonObject& reply) override;

 private:
  enum class Outstanding { None, Login, Accounts, Transactions, Link, ChangePassword,
                           CreateAccount, DeleteAccount };
  void send(Outstanding what, const QString& operation, const QJsonObject& body);
  void judgeResult(const QJsonObject& reply, QLatin1String expected);

  Outstanding mOutstanding = Outstanding::None;
  bool mRegistering = false;  // register or unregister: any JSON answer is success
  QString mCobrandSession;
  QString mUserSession;
  QString mAccountJSON;
  QString mTransactionJSON;
  QString mLinkForm;
};

}  // namespace CWConnect
