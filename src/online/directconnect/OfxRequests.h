// The OFX Direct Connect requests: each takes its connection values (an account's connection
// whole, or the sign-in's texts for the profile and the account list), configures its library
// family, makes one request and reads what came back. A refusal shows one message with code 0
// and the routine's dotted name, under "ImportExport.OfxImport" as error reports have always
// named it; a reply whose last error names an unbalanced element tag is asked again with that
// tag allowed, at most five times and never twice for one tag.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/ofx/OfxRequestWriter.h"

namespace DirectConnect {

struct AccountConnection;

// One account of an institution's account list.
class OfxAccount {
 public:
  QString accountnumber;
  QString accountServiceType;
  QString bankAccountType;
  QString brokerID;
  QString name;
  QString routingnumber;
};

// The fixed first line of the request error messages.
QString ConnectionErrorText();
// The most repeats of one request on unbalanced element tags.
inline constexpr int kMaxTagRepeats = 5;

// 0 CHECKING, 1 SAVINGS, 2 MONEYMRKT, 3 CREDITLINE (letter case ignored), 0 otherwise.
qint64 AccountTypeCode(const QString& bankAccountType);

bool GetFiProfile(const QString& user, const QString& password, const QString& fiOrg,
                  const QString& fiId, const QString& url, bool& pinChangeFirst,
                  bool& availableAccounts, QString& signupUrl, QString& bankUrl,
                  QString& creditCardUrl, QString& investmentUrl, QString& billPayUrl,
                  const QString& newPassword, const QString& fiVersion, QString& clientUId);
bool ImportFiProfile(const QString& user, const QString& password, const QString& fiOrg,
                     const QString& fiId, const QString& url, bool& pinChangeFirst,
                     bool& availableAccounts, QString& signupUrl, QString& bankUrl,
                     QString& creditCardUrl, QString& investmentUrl, QString& billPayUrl,
                     const QString& newPassword, const QString& fiVersion, QString& clientUId);

bool GetAccountInfo(const QString& user, const QString& password, const QString& fiOrg,
                    const QString& fiId, const QString& url, QList<OfxAccount>& accounts,
                    const QString& fiVersion, const QString& clientUId);
bool ImportAccountInfo(const QString& user, const QString& password, const QString& fiOrg,
                       const QString& fiId, const QString& url, QList<OfxAccount>& accounts,
                       const QString& fiVersion, const QString& clientUId);

// The account's statement from startDate (the download's day when none) to endDate, in the
// family its service type names; false, without a request, for any other service type.
bool GetStatement(const AccountConnection& connection, const QString& accountLabel,
                  const std::optional<QDateTime>& startDate, const QDateTime& endDate);
// The statement's days after the institution date shift.
struct StatementDates {
  QDate start, end;
};
StatementDates StatementDateWindow(const std::optional<QDateTime>& startDate,
                                   const QDateTime& endDate, const QStringList& serverUrls);

// The payee's list id at the bank; "-1" when the request failed.
QString AddPayee(const AccountConnection& connection, const Ofx::Requests::PayeeValues& payee,
                 const QString& accountNumber);
bool ModifyPayee(const AccountConnection& connection, const QString& payeeListId,
                 const Ofx::Requests::PayeeValues& payee, const QString& accountNumber);
bool DeletePayee(const AccountConnection& connection, const QString& payeeListId);
bool SynchronizePayees(const AccountConnection& connection, QStringList& listIds,
                       QStringList& names, QStringList& addresses1, QStringList& addresses2,
                       QStringList& addresses3, QStringList& cities, QStringList& states,
                       QStringList& postalCodes, QStringList& countries, QStringList& phones,
                       QStringList& accountNumbers);

// The payment leaves the connection's own account (its number, routing number and type).
bool PayBill(const AccountConnection& connection, const Ofx::Requests::PaymentValues& payment);
// The payment's paymentId names the payment changed.
bool ModifyBill(const AccountConnection& connection, const Ofx::Requests::PaymentValues& payment);
bool CancelPayment(const AccountConnection& connection, const QString& paymentId);
bool SynchronizePayments(const AccountConnection& connection, QStringList& payeeListIds,
                         QStringList& memos, QStringList& payeeAccountNumbers,
                         QStringList& amounts, QStringList& dueDates, QStringList& statuses,
                         QStringList& paymentIds);

}  // namespace DirectConnect
