#include "online/directconnect/OfxClient.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "online/directconnect/Session.h"
#include "platform/files/ReplacingFile.h"
#include "platform/http/Hosts.h"
#include "platform/http/Http.h"

namespace DirectConnect {

namespace {

// Shown while a request runs: the bank's host, and Cancel (the close box and Escape too).
// It comes up only when the bank keeps the user waiting, so quick requests do not flicker.
class ExchangeProgress : public QWidget {
 public:
  ExchangeProgress(const QUrl& url, std::function<void()> cancel)
      : QWidget(QApplication::activeWindow(), Qt::Dialog), mCancel(std::move(cancel)) {
    setObjectName(QStringLiteral("DirectConnectProgress"));
    setWindowTitle(QStringLiteral("Direct Connect"));
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    // The host as the questions name it: in its ASCII form, never a look-alike of another script.
    auto* text = new QLabel(
        Strings::kConnectingTo() + u' ' + Platform::ShownHost(url) + QChar(0x2026), this);
    text->setTextFormat(Qt::PlainText);
    text->setObjectName(QStringLiteral("ProgressText"));
    layout->addWidget(text);
    auto* button = new QPushButton(Strings::kCancel(), this);
    button->setObjectName(QStringLiteral("CancelButton"));
    button->setDefault(true);
    layout->addWidget(button, 0, Qt::AlignRight);
    connect(button, &QPushButton::clicked, this, [this] { cancelOnce(); });
    // A short host name leaves a narrow window whose frame would cut its title: the title, in
    // a bold face as window frames draw it, keeps room beside the frame's buttons.
    QFont bold = font();
    bold.setBold(true);
    setMinimumWidth(QFontMetrics(bold).horizontalAdvance(windowTitle()) + 180);
    QTimer::singleShot(400, this, [this] { show(); });
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    cancelOnce();
    QWidget::closeEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) return cancelOnce();
    QWidget::keyPressEvent(event);
  }

 private:
  void cancelOnce() {
    if (const auto cancel = std::exchange(mCancel, nullptr)) cancel();
  }
  std::function<void()> mCancel;
};

Ofx::TransportOptions preferenceOptions() {
  Ofx::TransportOptions o;
  o.progress = [](const QUrl& url, std::function<void()> cancel) -> QWidget* {
    return new ExchangeProgress(url, std::move(cancel));
  };
  o.timeoutMs = int(qBound(qint64(1), qint64(Preferences::OFXTimeoutSeconds), qint64(3600)) * 1000);
  o.extraCaCertificates =
      Platform::Http::certificatesFromFile(Preferences::OFXCertificateAuthorities);
  o.caSettingName = QStringLiteral("OFXCertificateAuthorities");
  return o;
}

constexpr qint64 kTransportFailed = 5;
constexpr qint64 kRequestRefused = 6;

}  // namespace

QString familyPrefix(Family family) {
  switch (family) {
    case Family::BankStatement:
      return QStringLiteral("BankStatement_");
    case Family::CCStatement:
      return QStringLiteral("CCStatement_");
    case Family::InvStatement:
      return QStringLiteral("InvStatement_");
    case Family::FiProfile:
      return QStringLiteral("FiProfile_");
    case Family::Account:
      return QStringLiteral("Account_");
    case Family::BillPayment:
      return QStringLiteral("BillPayment_");
  }
  return {};
}

OfxLibrary& library() { return Session::current().ofxLibrary(); }

void setLibrary(OfxLibrary* l) { Session::current().installOfxLibrary(l); }

OfxClient::OfxClient() : transportOptions(preferenceOptions) {
  Ofx::FiProfile& p = mEngine.profile;
  mCounts.insert(QStringLiteral("FiProfile_MessageSetCount"), [&p] { return p.MessageSetCount(); });
  mTexts.insert(QStringLiteral("FiProfile_MessageSetName"),
                [&p](qint64 i) { return p.MessageSetName(i) + QStringLiteral("MSGSET"); });
  mTexts.insert(QStringLiteral("FiProfile_MessageSetUrl"), [&p](qint64 i) { return p.MessageSetUrl(i); });
  mTexts.insert(QStringLiteral("FiProfile_MessageSetAggregate"),
                [&p](qint64 i) { return p.MessageSetAggregate(i); });

  Ofx::Account& a = mEngine.account;
  mCounts.insert(QStringLiteral("Account_GetAccCount"), [&a] { return a.GetAccCount(); });
  mTexts.insert(QStringLiteral("Account_GetAccDescription"), [&a](qint64 i) { return a.GetAccDescription(i); });
  mTexts.insert(QStringLiteral("Account_GetAccBankId"), [&a](qint64 i) { return a.GetAccBankId(i); });
  mTexts.insert(QStringLiteral("Account_GetAccId"), [&a](qint64 i) { return a.GetAccId(i); });
  mTexts.insert(QStringLiteral("Account_GetAccType"), [&a](qint64 i) { return a.GetAccType(i); });
  mTexts.insert(QStringLiteral("Account_GetAccServiceType"),
                [&a](qint64 i) { return a.GetAccServiceType(i); });
  mTexts.insert(QStringLiteral("Account_AccAggregate"), [&a](qint64 i) { return a.AccAggregate(i); });

  Ofx::BillPayment& b = mBillPayment;
  mTexts.insert(QStringLiteral("BillPayment_GetPayeeListId"), [&b](qint64) { return b.GetPayeeListId(); });
  mCounts.insert(QStringLiteral("BillPayment_GetSyncPayeeCount"), [&b] { return b.GetSyncPayeeCount(); });
  mCounts.insert(QStringLiteral("BillPayment_GetSyncPaymentCount"),
                 [&b] { return b.GetSyncPaymentCount(); });
  const std::pair<const char*, QString (Ofx::BillPayment::*)(qint64) const> readers[] = {
      {"GetSyncPayeeListId", &Ofx::BillPayment::GetSyncPayeeListId},
      {"GetSyncPayeeName", &Ofx::BillPayment::GetSyncPayeeName},
      {"GetSyncPayeeAddress1", &Ofx::BillPayment::GetSyncPayeeAddress1},
      {"GetSyncPayeeAddress2", &Ofx::BillPayment::GetSyncPayeeAddress2},
      {"GetSyncPayeeAddress3", &Ofx::BillPayment::GetSyncPayeeAddress3},
      {"GetSyncPayeeCity", &Ofx::BillPayment::GetSyncPayeeCity},
      {"GetSyncPayeeState", &Ofx::BillPayment::GetSyncPayeeState},
      {"GetSyncPayeePostalCode", &Ofx::BillPayment::GetSyncPayeePostalCode},
      {"GetSyncPayeeCountry", &Ofx::BillPayment::GetSyncPayeeCountry},
      {"GetSyncPayeePhone", &Ofx::BillPayment::GetSyncPayeePhone},
      {"GetSyncPayeeAccountNum", &Ofx::BillPayment::GetSyncPayeeAccountNum},
      {"GetSyncPaymentPayeeListId", &Ofx::BillPayment::GetSyncPaymentPayeeListId},
      {"GetSyncPaymentMemo", &Ofx::BillPayment::GetSyncPaymentMemo},
      {"GetSyncPaymentAmount", &Ofx::BillPayment::GetSyncPaymentAmount},
      {"GetSyncPaymentDateDue", &Ofx::BillPayment::GetSyncPaymentDateDue},
      {"GetSyncPaymentStatus", &Ofx::BillPayment::GetSyncPaymentStatus},
      {"GetSyncPaymentId", &Ofx::BillPayment::GetSyncPaymentId},
      {"GetSyncPaymentPayeeAccount", &Ofx::BillPayment::GetSyncPaymentPayeeAccount},
  };
  for (const auto& [name, reader] : readers)
    mTexts.insert(QStringLiteral("BillPayment_") + QLatin1String(name),
                  [&b, reader](qint64 i) { return (b.*reader)(i); });
}

Ofx::Family& OfxClient::family(Family f) {
  switch (f) {
    case Family::BankStatement:
      return mEngine.bank;
    case Family::CCStatement:
      return mEngine.card;
    case Family::InvStatement:
      return mEngine.investment;
    case Family::FiProfile:
      return mEngine.profile;
    case Family::Account:
      return mEngine.account;
    case Family::BillPayment:
      break;
  }
  return mBillPayment;
}

const Ofx::StatementFamily& OfxClient::Statement(Family f) {
  if (f == Family::CCStatement) return mEngine.card;
  if (f == Family::InvStatement) return mEngine.investment;
  return mEngine.bank;
}

void OfxClient::Config(Family f, const QString& setting) { family(f).Config(setting); }

QString OfxClient::GetLastError2(Family f) {
  const QString transport = mTransportErrors.value(int(f));
  return transport.isEmpty() ? family(f).GetLastError2() : transport;
}

bool OfxClient::LastRequestCancelled(Family f) { return mCancelled.contains(int(f)); }

qint64 OfxClient::Count(const QString& entry) {
  const auto it = mCounts.constFind(entry);
  if (it == mCounts.constEnd()) throw FunctionNotFoundException(entry);
  return (*it)();
}

QString OfxClient::Text(const QString& entry, qint64 index) {
  const auto it = mTexts.constFind(entry);
  if (it == mTexts.constEnd()) throw FunctionNotFoundException(entry);
  return (*it)(index);
}

bool OfxClient::Flag(const QString& entry, qint64 argument) {
  if (entry == u"FiProfile_SignonPinChangeFirst")
    return mEngine.profile.SignonPinChangeFirst(argument);
  if (entry == u"FiProfile_SignonClientUIdReq") return mEngine.profile.SignonClientUIdReq(argument);
  throw FunctionNotFoundException(entry);
}

void OfxClient::writeLog(Family f, const QString& url, const QByteArray& request,
                         const QString& reply) {
  const QString path = family(f).setting(QStringLiteral("OFXLog"));
  if (path.isEmpty()) return;
  const QString text = QStringLiteral("POST %1\n\n").arg(url) +
                       Ofx::Requests::redacted(QString::fromUtf8(request)) +
                       QStringLiteral("\n\n") + Ofx::Requests::redacted(reply) + u'\n';
  if (Platform::WriteWholeFile(path, text.toUtf8()) == QFileDevice::NoError)
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

qint64 OfxClient::exchange(Family f, const QString& url, const Ofx::Requests::Built& request,
                           const std::function<qint64(const QByteArray&)>& read) {
  // The client identifier and a new password hold for this request only: every request that
  // has them sends them again, and one that has none must not send another login's.
  family(f).Config(QStringLiteral("ClientUId="));
  family(f).Config(QStringLiteral("NewPassword="));
  mTransportErrors.remove(int(f));
  mCancelled.remove(int(f));
  if (!request.ok) {
    mTransportErrors.insert(int(f), request.error);
    return kRequestRefused;
  }
  const Ofx::TransportResult reply = Ofx::postRequest(QUrl(url), request.body, transportOptions());
  writeLog(f, url, request.body, reply.ok ? QString::fromUtf8(reply.body) : reply.error);
  if (!reply.ok) {
    mTransportErrors.insert(int(f), reply.error);
    if (reply.cancelled) mCancelled.insert(int(f));
    return kTransportFailed;
  }
  return read(reply.body);
}

qint64 OfxClient::RequestProfile(const Ofx::Requests::SignOn& s, const QString& url) {
  return exchange(Family::FiProfile, url, Ofx::Requests::profile(s),
                  [this](const QByteArray& b) { return mEngine.profile.ReadReply(b); });
}

qint64 OfxClient::RequestAccountInfo(const Ofx::Requests::SignOn& s, const QString& url) {
  return exchange(Family::Account, url, Ofx::Requests::accountList(s),
                  [this](const QByteArray& b) { return mEngine.account.ReadReply(b); });
}

qint64 OfxClient::RequestStatement(const Ofx::Requests::SignOn& s, const QString& url,
                                   const Ofx::Requests::StatementValues& v) {
  using Ofx::Requests::StatementKind;
  const Family f = v.kind == StatementKind::CreditCard   ? Family::CCStatement
                   : v.kind == StatementKind::Investment ? Family::InvStatement
                                                         : Family::BankStatement;
  Ofx::StatementFamily* fam = f == Family::CCStatement   ? &mEngine.card
                              : f == Family::InvStatement ? &mEngine.investment
                                                          : static_cast<Ofx::StatementFamily*>(&mEngine.bank);
  return exchange(f, url, Ofx::Requests::statement(s, v),
                  [fam](const QByteArray& b) { return fam->ReadOFXData(b); });
}

qint64 OfxClient::billPay(const QString& url, const Ofx::Requests::Built& request,
                          Ofx::BillPayment::Reply kind) {
  return exchange(Family::BillPayment, url, request,
                  [this, kind](const QByteArray& b) { return mBillPayment.ReadReply(b, kind); });
}

qint64 OfxClient::RequestAddPayee(const Ofx::Requests::SignOn& s, const QString& url,
                                  const Ofx::Requests::PayeeValues& payee,
                                  const QString& payeeAccount) {
  return billPay(url, Ofx::Requests::addPayee(s, payee, payeeAccount),
                 Ofx::BillPayment::Reply::AddPayee);
}

qint64 OfxClient::RequestModifyPayee(const Ofx::Requests::SignOn& s, const QString& url,
                                     const QString& payeeListId,
                                     const Ofx::Requests::PayeeValues& payee,
                                     const QString& payeeAccount) {
  return billPay(url, Ofx::Requests::modifyPayee(s, payeeListId, payee, payeeAccount),
                 Ofx::BillPayment::Reply::ModifyPayee);
}

qint64 OfxClient::RequestDeletePayee(const Ofx::Requests::SignOn& s, const QString& url,
                                     const QString& payeeListId) {
  return billPay(url, Ofx::Requests::deletePayee(s, payeeListId),
                 Ofx::BillPayment::Reply::DeletePayee);
}

qint64 OfxClient::RequestPayBill(const Ofx::Requests::SignOn& s, const QString& url,
                                 const Ofx::Requests::PaymentValues& p) {
  return billPay(url, Ofx::Requests::payBill(s, p), Ofx::BillPayment::Reply::PayBill);
}

qint64 OfxClient::RequestModifyBill(const Ofx::Requests::SignOn& s, const QString& url,
                                    const Ofx::Requests::PaymentValues& p) {
  return billPay(url, Ofx::Requests::modifyBill(s, p), Ofx::BillPayment::Reply::ModifyBill);
}

qint64 OfxClient::RequestCancelPayment(const Ofx::Requests::SignOn& s, const QString& url,
                                       const QString& paymentId) {
  return billPay(url, Ofx::Requests::cancelPayment(s, paymentId),
                 Ofx::BillPayment::Reply::CancelPayment);
}

QString OfxClient::RequestSyncPayees(const Ofx::Requests::SignOn& s, const QString& url,
                                     const QString& token) {
  billPay(url, Ofx::Requests::syncPayees(s, token), Ofx::BillPayment::Reply::SyncPayees);
  return {};
}

QString OfxClient::RequestSyncPayments(const Ofx::Requests::SignOn& s, const QString& url,
                                       const Ofx::Requests::BankAccount& from,
                                       const QString& token) {
  billPay(url, Ofx::Requests::syncPayments(s, from, token), Ofx::BillPayment::Reply::SyncPayments);
  return {};
}

}  // namespace DirectConnect
