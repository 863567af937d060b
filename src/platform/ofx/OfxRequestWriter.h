// The OFX Direct Connect requests as documents: the sign-on, then one request of the profile,
// the account list, a statement, or bill pay. OFX versions below 200 go out as OFX 1.0.2 SGML,
// the others as OFX 2.x XML in the version asked. Texts are escaped by the writer and a value
// with a control character refuses the whole request; amounts go out in the C locale.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include "platform/currency/Currency.h"
#include "platform/ofx/OfxWriter.h"

namespace Ofx::Requests {

struct SignOn {
  QString user, password, newPassword;
  QString fiOrg, fiId;
  QString appId, appVersion;
  QString clientUid;
  QString ofxVersion;  // the institution's: "102", "103", "200", "211", ...
};

struct Built {
  bool ok = false;
  QByteArray body;
  QString error;  // why nothing was built
};

struct BankAccount {
  QString bankId, accountId;
  QString accountType;  // CHECKING, SAVINGS, MONEYMRKT, CREDITLINE
};

struct PayeeValues {
  QString name, address1, address2, address3, city, state, postalCode, country, phone;
};

enum class StatementKind { Bank, CreditCard, Investment };

struct StatementValues {
  StatementKind kind = StatementKind::Bank;
  BankAccount account;  // for a card or an investment account only accountId counts
  QString brokerId;
  QDate start, end;
  bool dateOnly = true;  // DTSTART/DTEND as yyyyMMdd, else with the time 00:00:00
};

struct PaymentValues {
  BankAccount from;
  QString paymentId;  // SRVRTID of a changed payment
  QString payeeListId;
  QString payeeAccount;
  QString memo;
  Platform::Currency amount;
  QDate due;
  PayeeValues payee;
};

Built profile(const SignOn& s);
Built accountList(const SignOn& s);
Built statement(const SignOn& s, const StatementValues& v);
Built addPayee(const SignOn& s, const PayeeValues& p, const QString& payeeAccount);
Built modifyPayee(const SignOn& s, const QString& payeeListId, const PayeeValues& p,
                  const QString& payeeAccount);
Built deletePayee(const SignOn& s, const QString& payeeListId);
Built syncPayees(const SignOn& s, const QString& token);
Built payBill(const SignOn& s, const PaymentValues& p);
Built modifyBill(const SignOn& s, const PaymentValues& p);
Built cancelPayment(const SignOn& s, const QString& paymentId);
Built syncPayments(const SignOn& s, const BankAccount& from, const QString& token);

// The text with the values of USERPASS, NEWUSERPASS and USERKEY replaced by asterisks, for
// the traffic log.
QString redacted(const QString& traffic);

}  // namespace Ofx::Requests
