// A local OFX Direct Connect server for tests: POSTs of OFX requests to /ofx are answered in the
// request's own dialect (OFX 1 SGML with unclosed leaves, or OFX 2 XML) or in the one chosen,
// with canned replies to the profile, account list, bank, credit-card and investment statement
// and bill-pay payee and payment requests, all built from the fixture below. The sign-on is
// checked against the user and password set. Hostile modes send what a broken or malicious
// server may: unbalanced tags, server errors, bodies past any limit, bodies without end, silence.
//
// The server runs on a thread of its own, so a client that blocks its thread for the whole
// exchange (as Direct Connect does) still gets its answer. Set the fixture before a request;
// the server reads it under its lock.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <memory>

#include "HttpsTestServer.h"

namespace TestServers {

class OfxServer : public QObject {
  Q_OBJECT

 public:
  enum class Dialect { AsAsked, Sgml, Xml };
  enum class Hostile {
    None,
    UnbalancedTags,   // a statement whose closing tags do not match their openings
    HttpError,        // status 500 with an HTML page
    SignonError,      // a well-formed reply whose sign-on status is 15500
    TransactionError, // sign-on fine, the request's own status 2000 "General error"
    ClientUIdRequired, // the sign-on status 15510 (client identifier required)
    NotOfx,           // 200 with an HTML page
    Huge,             // a body of hugeBytes, its length announced
    HugeUnannounced,  // the same ending only with the connection
    Endless,          // a chunk of OFX text repeated without end
    Hang,             // the request is taken and never answered
    Drop,             // the connection is closed without a word
  };

  struct Account {
    QString kind;      // "CHECKING", "SAVINGS", "CREDITCARD" or "INVESTMENT"
    QString bankId;    // routing number of bank accounts
    QString accountId;
    QString description;
  };
  struct Line {
    QString type;    // TRNTYPE: DEBIT, CREDIT, CHECK, ...
    QString posted;  // YYYYMMDD
    QString amount;  // signed, C locale
    QString fitId;
    QString name;
    QString memo;
    QString checkNumber;
  };
  struct Payee {
    QString listId;
    QString name;
    QString city;
    QString state;
    QString postalCode;
    QString phone;
  };

  // A payment record as the bank lists it (dates YYYYMMDD, amounts in the C locale). With
  // recordedPayments set, the payment requests work on these records: a payment adds one, a
  // change rewrites the record's fields, a cancellation marks its records CANCELEDON.
  struct PaymentRecord {
    QString id;
    QString payeeListId;
    QString amount;
    QString dueDate;
    QString memo;
    QString payAccount;
    QString status = QStringLiteral("WILLPROCESSON");
  };

  OfxServer();
  ~OfxServer() override;

  bool start();
  // The address of the service ("https://127.0.0.1:port/ofx").
  QString url() const { return mUrl; }

  QString user = QStringLiteral("ofxuser");
  QString password = QStringLiteral("ofxpass");
  QString fiOrg = QStringLiteral("Test Bank");
  QString fiId = QStringLiteral("1234");
  Dialect dialect = Dialect::AsAsked;
  Hostile hostile = Hostile::None;
  // The MESSAGE of the sign-on status that refuses a login; empty: "Signon invalid".
  QString signonMessage;
  qint64 hugeBytes = qint64(8) << 20;
  QList<Account> accounts;
  QList<Line> lines;
  // The bank and card statements' closing balance; empty, the lines' sum.
  QString ledgerBalance;
  QList<Payee> payees;
  // Payment ids given so far (SRVRTID), in order.
  QStringList payments;
  // Unbalanced replies to send before the real one (each closes one tag nothing opened);
  // the tag's name is in the reader's error.
  int unbalancedReplies = 0;
  // The profile's sign-on info asks for a client identifier or a new password first.
  bool profileClientUIdRequired = false;
  bool profilePinChangeFirst = false;
  // Every request without a CLIENTUID is refused with the sign-on status 15510.
  bool clientUIdRequiredUntilSent = false;
  // Message sets the profile leaves out ("BILLPAYMSGSET", ...).
  QStringList profileWithout;
  // Message sets whose address the profile names in place of the server's own.
  QMap<QString, QString> profileUrls;
  bool recordedPayments = false;
  QList<PaymentRecord> paymentRecords;
  // Requests (by their aggregate, "PMTCANCRQ", ...) refused with status 2000.
  QStringList refused;

  // The request bodies, in arrival order.
  QList<QByteArray> requests() const;
  // The fixture's lock, for reading what requests changed while a client may still send.
  QMutex& lock() const { return mLock; }

  // The reply to one request body as this server writes it (hostile modes aside); requests that
  // add or remove payees and payments change the fixture.
  QByteArray replyTo(const QByteArray& request);

 private:
  bool wantsClientUId(const QByteArray& request) const;
  std::optional<TestSupport::HttpsTestServer::Reply> answer(
      const TestSupport::HttpsTestServer::Request& request);

  mutable QMutex mLock;
  QList<QByteArray> mRequests;
  QThread mThread;
  QObject* mContext = nullptr;                    // lives on mThread
  TestSupport::HttpsTestServer* mHttp = nullptr;  // lives on mThread
  QString mUrl;
};

}  // namespace TestServers
