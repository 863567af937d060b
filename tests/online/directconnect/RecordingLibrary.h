// A recording stand-in for the OFX library: every setting and request is noted with its
// values, and the answers come from a script (a queue of results and last errors).
#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>

#include "online/directconnect/OfxLibrary.h"
#include "platform/ofx/OfxEngine.h"

class RecordingLibrary : public DirectConnect::OfxLibrary {
 public:
  using Family = DirectConnect::Family;
  using SignOn = Ofx::Requests::SignOn;
  // One request: its name and the values it was given (those it has no use for stay empty).
  struct Call {
    QString request;
    SignOn signOn;
    QString url;
    Ofx::Requests::StatementValues statement;
    Ofx::Requests::PayeeValues payee;
    Ofx::Requests::PaymentValues payment;
    Ofx::Requests::BankAccount from;
    QString id;  // the payee list id or the payment id
    QString payeeAccount;
    QString token;
  };

  void Initialize() override { ++initialized; }
  void Config(Family f, const QString& setting) override { configs.append({f, setting}); }
  QString GetLastError2(Family) override { return lastError; }

  qint64 RequestProfile(const SignOn& s, const QString& url) override {
    return note(call(QStringLiteral("GetProfile"), s, url));
  }
  qint64 RequestAccountInfo(const SignOn& s, const QString& url) override {
    return note(call(QStringLiteral("GetAccountInfo"), s, url));
  }
  qint64 RequestStatement(const SignOn& s, const QString& url,
                          const Ofx::Requests::StatementValues& v) override {
    Call c = call(QStringLiteral("GetStatement"), s, url);
    c.statement = v;
    return note(c);
  }
  qint64 RequestAddPayee(const SignOn& s, const QString& url,
                         const Ofx::Requests::PayeeValues& payee,
                         const QString& payeeAccount) override {
    Call c = call(QStringLiteral("AddPayee"), s, url);
    c.payee = payee;
    c.payeeAccount = payeeAccount;
    return note(c);
  }
  qint64 RequestModifyPayee(const SignOn& s, const QString& url, const QString& payeeListId,
                            const Ofx::Requests::PayeeValues& payee,
                            const QString& payeeAccount) override {
    Call c = call(QStringLiteral("ModifyPayee"), s, url);
    c.id = payeeListId;
    c.payee = payee;
    c.payeeAccount = payeeAccount;
    return note(c);
  }
  qint64 RequestDeletePayee(const SignOn& s, const QString& url,
                            const QString& payeeListId) override {
    Call c = call(QStringLiteral("DeletePayee"), s, url);
    c.id = payeeListId;
    return note(c);
  }
  qint64 RequestPayBill(const SignOn& s, const QString& url,
                        const Ofx::Requests::PaymentValues& p) override {
    Call c = call(QStringLiteral("PayBill"), s, url);
    c.payment = p;
    return note(c);
  }
  qint64 RequestModifyBill(const SignOn& s, const QString& url,
                           const Ofx::Requests::PaymentValues& p) override {
    Call c = call(QStringLiteral("ModifyBill"), s, url);
    c.payment = p;
    return note(c);
  }
  qint64 RequestCancelPayment(const SignOn& s, const QString& url,
                              const QString& paymentId) override {
    Call c = call(QStringLiteral("CancelPayment"), s, url);
    c.id = paymentId;
    return note(c);
  }
  QString RequestSyncPayees(const SignOn& s, const QString& url, const QString& token) override {
    Call c = call(QStringLiteral("SyncPayees"), s, url);
    c.token = token;
    note(c);
    return QStringLiteral("token");
  }
  QString RequestSyncPayments(const SignOn& s, const QString& url,
                              const Ofx::Requests::BankAccount& from,
                              const QString& token) override {
    Call c = call(QStringLiteral("SyncPayments"), s, url);
    c.from = from;
    c.token = token;
    note(c);
    return QStringLiteral("token");
  }

  qint64 Count(const QString& entry) override { return counts.value(entry); }
  bool Flag(const QString&, qint64) override { return false; }
  QString Text(const QString& entry, qint64 index) override {
    return texts.value(entry).value(index);
  }
  const Ofx::StatementFamily& Statement(Family) override { return bank; }

  // The settings of a family, in order.
  QStringList configOf(Family f) const {
    QStringList out;
    for (const auto& [family, setting] : configs)
      if (family == f) out << setting;
    return out;
  }

  // Each request takes the next scripted (result, last error); 0 and none when the script is
  // out.
  QList<QPair<qint64, QString>> script;
  QString lastError;
  QList<QPair<Family, QString>> configs;
  QList<Call> calls;
  QHash<QString, qint64> counts;
  QHash<QString, QStringList> texts;
  int initialized = 0;
  Ofx::BankStatement bank;

 private:
  static Call call(const QString& request, const SignOn& s, const QString& url) {
    Call c;
    c.request = request;
    c.signOn = s;
    c.url = url;
    return c;
  }
  qint64 note(const Call& call) {
    calls.append(call);
    if (script.isEmpty()) {
      lastError.clear();
      return 0;
    }
    const auto [result, error] = script.takeFirst();
    lastError = error;
    return result;
  }
};
