// The OFX Direct Connect requests of ImportExport.OfxImport: each takes its connection values
// as texts, configures its library family, makes one request and reads what came back. A
// refusal shows one message with code 0 and the routine's dotted name; a reply whose last
// error names an unbalanced element tag is asked again with that tag allowed, at most five
// times and never twice for one tag.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace ImportExport::OfxImport {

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

// Set by a failed profile request that the caller should repeat with a client identifier.
extern bool TryProfileAgainClientUId;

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

bool GetStatement(const QString& user, const QString& password, const QString& accountNumber,
                  const QString& routingNumber, const QString& fiId, const QString& fiOrg,
                  const QString& brokerId, const QString& accountLabel,
                  const QString& bankAccountType, const QString& serviceType,
                  const QString& bankUrl, const QString& creditCardUrl,
                  const QString& investmentUrl, const std::optional<QDateTime>& startDate,
                  const QDateTime& endDate, const QString& fiVersion, const QString& clientUId);
// The statement window's date texts after the institution date shift ("MM/dd/yyyy").
struct StatementDates {
  QString start, end;
};
StatementDates StatementDateTexts(const std::optional<QDateTime>& startDate,
                                  const QDateTime& endDate, const QStringList& serverUrls);

QString AddPayee(const QString& user, const QString& password, const QString& fiOrg,
                 const QString& fiId, const QString& billPayUrl, const QString& name,
                 const QString& address1, const QString& address2, const QString& address3,
                 const QString& city, const QString& state, const QString& postalCode,
                 const QString& country, const QString& phone, const QString& fiVersion,
                 const QString& clientUId, const QString& accountNumber);
bool ModifyPayee(const QString& user, const QString& password, const QString& fiOrg,
                 const QString& fiId, const QString& billPayUrl, const QString& payeeListId,
                 const QString& name, const QString& address1, const QString& address2,
                 const QString& address3, const QString& city, const QString& state,
                 const QString& postalCode, const QString& country, const QString& phone,
                 const QString& fiVersion, const QString& clientUId,
                 const QString& accountNumber);
bool DeletePayee(const QString& user, const QString& password, const QString& fiOrg,
                 const QString& fiId, const QString& billPayUrl, const QString& payeeListId,
                 const QString& fiVersion, const QString& clientUId);
bool SynchronizePayees(const QString& user, const QString& password, const QString& fiOrg,
                       const QString& fiId, const QString& billPayUrl, QStringList& listIds,
                       QStringList& names, QStringList& addresses1, QStringList& addresses2,
                       QStringList& addresses3, QStringList& cities, QStringList& states,
                       QStringList& postalCodes, QStringList& countries, QStringList& phones,
                       const QString& fiVersion, const QString& clientUId,
                       QStringList& accountNumbers);

// The nine payee details of a payment: name, address lines 1 to 3, city, state, postal code,
// country, phone.
struct PayeeDetails {
  QString name, address1, address2, address3, city, state, postalCode, country, phone;
};

bool PayBill(const QString& user, const QString& password, const QString& fiOrg,
             const QString& fiId, const QString& bankAccountNumber, const QString& routingNumber,
             qint64 accountTypeCode, const QString& billPayUrl, const QString& payeeListId,
             const QString& payeeAccountNumber, const QString& memo, const QString& amount,
             const QString& dueDate, const PayeeDetails& payee, const QString& fiVersion,
             const QString& clientUId);
bool ModifyBill(const QString& user, const QString& password, const QString& fiOrg,
                const QString& fiId, const QString& bankAccountNumber,
                const QString& routingNumber, qint64 accountTypeCode, const QString& billPayUrl,
                const QString& paymentId, const QString& payeeListId,
                const QString& payeeAccountNumber, const QString& memo, const QString& amount,
                const QString& dueDate, const PayeeDetails& payee, const QString& fiVersion,
                const QString& clientUId);
bool CancelPayment(const QString& user, const QString& password, const QString& fiOrg,
                   const QString& fiId, const QString& billPayUrl, const QString& paymentId,
                   const QString& fiVersion, const QString& clientUId);
bool SynchronizePayments(const QString& user, const QString& password, const QString& fiOrg,
                         const QString& fiId, const QString& bankAccountNumber,
                         const QString& routingNumber, qint64 accountTypeCode,
                         const QString& billPayUrl, QStringList& payeeListIds,
                         QStringList& memos, QStringList& payeeAccountNumbers,
                         QStringList& amounts, QStringList& dueDates, QStringList& statuses,
                         QStringList& paymentIds, const QString& fiVersion,
                         const QString& clientUId);

}  // namespace ImportExport::OfxImport
