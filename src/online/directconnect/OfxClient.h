// The program's OFX client: each request of the library interface is written as an OFX
// document (SGML for institutions below version 200, XML above), posted to the server on a
// worker thread, and its reply read into the family's state. The request's sign-on carries the
// client identifier and a new password; the family's settings decide the tags a broken reply
// may close without opening, and the traffic log: the request and the reply of the last
// exchange only, with passwords masked, readable by the user alone.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <functional>

#include "online/directconnect/OfxLibrary.h"
#include "platform/ofx/OfxBillPay.h"
#include "platform/ofx/OfxEngine.h"
#include "platform/ofx/OfxRequestWriter.h"
#include "platform/ofx/OfxTransport.h"

namespace DirectConnect {

class OfxClient : public OfxLibrary {
 public:
  OfxClient();

  void Initialize() override {}
  void Config(Family family, const QString& setting) override;
  QString GetLastError2(Family family) override;
  bool LastRequestCancelled(Family family) override;
  qint64 RequestProfile(const Ofx::Requests::SignOn& signOn, const QString& url) override;
  qint64 RequestAccountInfo(const Ofx::Requests::SignOn& signOn, const QString& url) override;
  qint64 RequestStatement(const Ofx::Requests::SignOn& signOn, const QString& url,
                          const Ofx::Requests::StatementValues& statement) override;
  qint64 RequestAddPayee(const Ofx::Requests::SignOn& signOn, const QString& url,
                         const Ofx::Requests::PayeeValues& payee,
                         const QString& payeeAccount) override;
  qint64 RequestModifyPayee(const Ofx::Requests::SignOn& signOn, const QString& url,
                            const QString& payeeListId, const Ofx::Requests::PayeeValues& payee,
                            const QString& payeeAccount) override;
  qint64 RequestDeletePayee(const Ofx::Requests::SignOn& signOn, const QString& url,
                            const QString& payeeListId) override;
  qint64 RequestPayBill(const Ofx::Requests::SignOn& signOn, const QString& url,
                        const Ofx::Requests::PaymentValues& payment) override;
  qint64 RequestModifyBill(const Ofx::Requests::SignOn& signOn, const QString& url,
                           const Ofx::Requests::PaymentValues& payment) override;
  qint64 RequestCancelPayment(const Ofx::Requests::SignOn& signOn, const QString& url,
                              const QString& paymentId) override;
  QString RequestSyncPayees(const Ofx::Requests::SignOn& signOn, const QString& url,
                            const QString& token) override;
  QString RequestSyncPayments(const Ofx::Requests::SignOn& signOn, const QString& url,
                              const Ofx::Requests::BankAccount& from,
                              const QString& token) override;
  qint64 Count(const QString& entry) override;
  bool Flag(const QString& entry, qint64 argument) override;
  QString Text(const QString& entry, qint64 index) override;
  const Ofx::StatementFamily& Statement(Family family) override;

  // The statement families, whose last statement the statement reader reads.
  Ofx::Engine& engine() { return mEngine; }
  Ofx::BillPayment& billPayment() { return mBillPayment; }
  Ofx::Family& family(Family f);

  // Where the transport's options come from (the preferences by default).
  std::function<Ofx::TransportOptions()> transportOptions;

 private:
  // Builds, sends, logs and reads one request of the family; the reader answers 0 on success.
  qint64 exchange(Family f, const QString& url, const Ofx::Requests::Built& request,
                  const std::function<qint64(const QByteArray&)>& read);
  // A bill-payment request, its reply read as the kind says.
  qint64 billPay(const QString& url, const Ofx::Requests::Built& request,
                 Ofx::BillPayment::Reply kind);
  void writeLog(Family f, const QString& url, const QByteArray& request, const QString& reply);

  Ofx::Engine mEngine;
  Ofx::BillPayment mBillPayment;
  QHash<int, QString> mTransportErrors;
  QSet<int> mCancelled;  // families whose last request the user cancelled
  QHash<QString, std::function<QString(qint64)>> mTexts;
  QHash<QString, std::function<qint64()>> mCounts;
};

}  // namespace DirectConnect
