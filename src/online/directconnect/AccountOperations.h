// The OFX operations on an account of the data file: the account connection lookup (the
// account's OFXConnections row, its password from the keychain), the Direct Connect statement
// import, and the account's bill-pay payees and payments.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "data/ConnectionKeychain.h"
#include "importexport/OfxImport.h"
#include "online/directconnect/OfxLibrary.h"

namespace DirectConnect {

// Where a connection's password is kept: the keychain item of this service, one per login at
// an institution and the hosts of the connection's addresses (`urls`), so the password goes
// only where it was given for. Every file with that login shares it (a copy, a restored
// backup), so deleting a connection in one file leaves it; a login without a kept password is
// asked for it.
using Data::kDirectConnectKeychainService;
// The password of a login for these addresses; empty when none is kept or there is no keychain.
QString ConnectionPassword(const QString& user, const QString& fiOrg, const QString& fiId,
                           const QStringList& urls);
// Raises Platform::Keychain::KeychainException when it cannot be kept.
void StoreConnectionPassword(const QString& user, const QString& fiOrg, const QString& fiId,
                             const QStringList& urls, const QString& password);
void ForgetConnectionPassword(const QString& user, const QString& fiOrg, const QString& fiId,
                              const QStringList& urls);

struct AccountConnection {
  bool connected = false;  // the account's connection row was found
  QString user, password, fiOrg, fiId, fiVer, clientUId, fiBrokerId;
  QString bankUrl, creditCardUrl, investmentUrl, billPayUrl;
  // The account's link columns.
  QString accountNumber, routingNumber, bankAccountType, serviceType;
  std::optional<QDateTime> lastDate;
};

// Reads the account row (a database failure is shown and raised) and its connection row (a
// failure there is silent: no connection). An account id without a row has no connection. A
// login whose password is not kept is asked for it (and keeps it) only when a request is about
// to go to the bank.
AccountConnection LookupAccountConnection(qint64 accountId);

// What storing a downloaded statement leaves to say once it is committed, as a file import says
// it (ImportExport::OfxImport::EndNote).
struct StatementNotes {
  QStringList damage;
  ImportExport::OfxImport::Skipped skipped;
  QList<ImportExport::OfxImport::OpeningBalanceSet> openings;
};

// Stores the transactions of the statement the library holds, in the family given (all three
// statement families in turn when none is), into the account, and appends the ids of the new
// rows to newTransactionIds; false when storing failed. What the end says of it arrives in
// `notes`; without them it is said at once.
bool ParseOfxTransactions(qint64 accountId, QList<qint64>& newTransactionIds,
                          const std::optional<QDateTime>& startDate = std::nullopt,
                          std::optional<Family> only = std::nullopt,
                          StatementNotes* notes = nullptr);

// Downloads the account's statement since its last download and imports it; the ids of the new
// transactions arrive in newTransactionIds.
bool ImportDirectConnect(qint64 accountId, const QString& accountLabel,
                         QList<qint64>& newTransactionIds);

QString AddOfxPayee(qint64 accountId, const QString& name, const QString& address1,
                    const QString& address2, const QString& address3, const QString& city,
                    const QString& state, const QString& postalCode, const QString& country,
                    const QString& phone, const QString& accountNumber);
bool ModifyOfxPayee(qint64 accountId, const QString& payeeListId, const QString& name,
                    const QString& address1, const QString& address2, const QString& address3,
                    const QString& city, const QString& state, const QString& postalCode,
                    const QString& country, const QString& phone, const QString& accountNumber);
bool DeleteOfxPayee(qint64 accountId, const QString& payeeListId);
bool GetPayees(qint64 accountId, QStringList& listIds, QStringList& names,
               QStringList& addresses1, QStringList& addresses2, QStringList& addresses3,
               QStringList& cities, QStringList& states, QStringList& postalCodes,
               QStringList& countries, QStringList& phones, QStringList& accountNumbers);

// What sending a payment or its change came to. PayeeGone: the bank's fresh payee list no
// longer holds the payee; it was said and nothing was sent.
enum class PaymentSent { Sent, Failed, PayeeGone };
PaymentSent SendBillPayment(qint64 accountId, const QString& payeeListId,
                            const QString& payeeAccountNumber, const QString& memo,
                            const QString& amount, const QDate& dueDate);
PaymentSent SendBillChange(qint64 accountId, const QString& paymentId,
                           const QString& payeeListId, const QString& payeeAccountNumber,
                           const QString& memo, const QString& amount, const QDate& dueDate);
bool PayBillOnline(qint64 accountId, const QString& payeeListId,
                   const QString& payeeAccountNumber, const QString& memo, const QString& amount,
                   const QDate& dueDate);
bool ModifyOnlineBill(qint64 accountId, const QString& paymentId, const QString& payeeListId,
                      const QString& payeeAccountNumber, const QString& memo,
                      const QString& amount, const QDate& dueDate);
bool CancelOnlinePayment(qint64 accountId, const QString& paymentId);
bool GetOnlinePayments(qint64 accountId, QStringList& payeeListIds, QStringList& memos,
                       QStringList& payeeAccountNumbers, QStringList& amounts,
                       QStringList& dueDates, QStringList& statuses, QStringList& paymentIds);

}  // namespace DirectConnect
