// The OFX client library as the Direct Connect requests call it. Six families keep their own
// settings (Config), last error (GetLastError2, repeated until their next operation) and the
// results of their last request, read by counts and 0-based getters right after it.
//
// Requests: one function per request, taking the sign-on and the request's own values. A
// reader the library does not have raises FunctionNotFoundException, which no request
// catches.
//
// The program's library is OfxClient (real requests to banks' servers); tests install a
// recording fake behind the same interface.
#pragma once

#include <QString>

#include "platform/ofx/OfxRequestWriter.h"
#include "platform/services/RuntimeException.h"

namespace Ofx {
class StatementFamily;
}

namespace DirectConnect {

enum class Family { BankStatement, CCStatement, InvStatement, FiProfile, Account, BillPayment };

// "BankStatement_", "CCStatement_", ...: the prefix of the family's entries.
QString familyPrefix(Family family);

class FunctionNotFoundException : public Platform::RuntimeException {
 public:
  explicit FunctionNotFoundException(const QString& entry)
      : RuntimeException(QStringLiteral("Function not found: %1").arg(entry)) {}
  QString TypeName() const override { return QStringLiteral("FunctionNotFoundException"); }
};

class OfxLibrary {
 public:
  virtual ~OfxLibrary() = default;

  // Set by a failed profile request that the caller should repeat with a client identifier;
  // the caller clears it after the repeat.
  bool TryProfileAgainClientUId = false;

  virtual void Initialize() = 0;
  // One "Key=Value" setting of the family.
  virtual void Config(Family family, const QString& setting) = 0;
  virtual QString GetLastError2(Family family) = 0;
  // The family's last request ended because the user cancelled the wait for the bank.
  virtual bool LastRequestCancelled(Family) { return false; }

  // The requests answering an integer, 0 on success. A statement goes to the family of its
  // kind, the payee and payment requests to the bill-payment family.
  virtual qint64 RequestProfile(const Ofx::Requests::SignOn& signOn, const QString& url) = 0;
  virtual qint64 RequestAccountInfo(const Ofx::Requests::SignOn& signOn, const QString& url) = 0;
  virtual qint64 RequestStatement(const Ofx::Requests::SignOn& signOn, const QString& url,
                                  const Ofx::Requests::StatementValues& statement) = 0;
  virtual qint64 RequestAddPayee(const Ofx::Requests::SignOn& signOn, const QString& url,
                                 const Ofx::Requests::PayeeValues& payee,
                                 const QString& payeeAccount) = 0;
  virtual qint64 RequestModifyPayee(const Ofx::Requests::SignOn& signOn, const QString& url,
                                    const QString& payeeListId,
                                    const Ofx::Requests::PayeeValues& payee,
                                    const QString& payeeAccount) = 0;
  virtual qint64 RequestDeletePayee(const Ofx::Requests::SignOn& signOn, const QString& url,
                                    const QString& payeeListId) = 0;
  virtual qint64 RequestPayBill(const Ofx::Requests::SignOn& signOn, const QString& url,
                                const Ofx::Requests::PaymentValues& payment) = 0;
  // The payment's paymentId names the payment changed.
  virtual qint64 RequestModifyBill(const Ofx::Requests::SignOn& signOn, const QString& url,
                                   const Ofx::Requests::PaymentValues& payment) = 0;
  virtual qint64 RequestCancelPayment(const Ofx::Requests::SignOn& signOn, const QString& url,
                                      const QString& paymentId) = 0;
  // The two bill-pay synchronisations, which answer a token text; whether they worked is
  // the family's last error.
  virtual QString RequestSyncPayees(const Ofx::Requests::SignOn& signOn, const QString& url,
                                    const QString& token) = 0;
  virtual QString RequestSyncPayments(const Ofx::Requests::SignOn& signOn, const QString& url,
                                      const Ofx::Requests::BankAccount& from,
                                      const QString& token) = 0;
  // Readers: a count ("Account_GetAccCount"), a flag with its integer argument
  // ("FiProfile_SignonClientUIdReq"), a text without index (-1) or at an index.
  virtual qint64 Count(const QString& entry) = 0;
  virtual bool Flag(const QString& entry, qint64 argument) = 0;
  virtual QString Text(const QString& entry, qint64 index) = 0;
  // The statement family whose last statement the statement reader reads.
  virtual const Ofx::StatementFamily& Statement(Family family) = 0;
};

// The library the requests use: the installed one, else the program's OfxClient.
OfxLibrary& library();
// Installs a library (not owned); nullptr puts the program's own back.
void setLibrary(OfxLibrary* library);

}  // namespace DirectConnect
