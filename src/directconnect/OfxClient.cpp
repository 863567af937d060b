/*
 * Requests named by text entry points are turned into OFX messages, posted, and their replies kept
 * for later reading. Call and CallText pick arguments from a list by position, build a sign-on and
 * a request, and pass both to exchange, which posts the body and gives the reply to the family
 * that parses it. The caller then reads the results by name through Count, Text and Flag, or the
 * failure through GetLastError2. Settings made with Config must come before the request, because
 * the sign-on reads them and exchange clears two of them.
 */
#include "directconnect/OfxClient.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "platform/files/ReplacingFile.h"
#include "platform/http/Http.h"

namespace ImportExport::OfxImport {

namespace {

// Null means that the built-in client is used; the pointer is not owned here, so an installed
// library must outlive its use.
OfxLibrary* gInstalled = nullptr;

// A position past the end reads as empty text, so a short argument list does not fail here.
QString arg(const QVariantList& a, int i) { return i < a.size() ? a[i].toString() : QString(); }

// "MM/dd/yyyy", with or without a time after it.
QDate dateOf(const QString& text) {
  // "03/15/2024 10:30:00" is cut to "03/15/2024"; text that does not fit the pattern gives an
  // invalid date.
  return QDate::fromString(text.left(10), QStringLiteral("MM/dd/yyyy"));
}

// Code 0, which is also what a missing argument converts to, falls to CHECKING along with unknown
// codes.
QString accountTypeText(qint64 code) {
  switch (code) {
    case 1:
      return QStringLiteral("SAVINGS");
    case 2:
      return QStringLiteral("MONEYMRKT");
    case 3:
      return QStringLiteral("CREDITLINE");
    default:
      return QStringLiteral("CHECKING");
  }
}

// Shown while a request runs: the bank's host, and Cancel (the close box and Escape too).
// It comes up only when the bank keeps the user waiting, so quick requests do not flicker.
class ExchangeProgress : public QWidget {
 public:
  ExchangeProgress(const QUrl& url, std::function<void()> cancel)
      : QWidget(QApplication::activeWindow(), Qt::Dialog), mCancel(std::move(cancel)) {
    setObjectName(QStringLiteral("DirectConnectProgress"));
    setWindowTitle(QStringLiteral("Direct Connect"));
    setWindowModality(Qt::ApplicationModal);
    // Closing only hides the widget, so whoever received it from the progress callback can still
    // use and delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(Strings::kConnectingTo() + u' ' + url.host() + QStringLiteral("..."), this);
    text->setObjectName(QStringLiteral("ProgressText"));
    layout->addWidget(text);
    auto* button = new QPushButton(Strings::kCancel(), this);
    button->setObjectName(QStringLiteral("CancelButton"));
    button->setDefault(true);
    layout->addWidget(button, 0, Qt::AlignRight);
    connect(button, &QPushButton::clicked, this, [this] { cancelOnce(); });
    // The widget is the timer's context object, so if it is destroyed within 400 ms the call is
    // dropped and nothing appears.
    QTimer::singleShot(400, this, [this] { show(); });
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    cancelOnce();
    QWidget::closeEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    // A plain QWidget does not close on Escape as a QDialog does, so the key is handled here.
    if (event->key() == Qt::Key_Escape) return cancelOnce();
    QWidget::keyPressEvent(event);
  }

 private:
  void cancelOnce() {
    // The callback is taken out before it runs. If cancelling closes this window, closeEvent comes
    // back here, finds nothing and does not cancel twice.
    if (const auto cancel = std::exchange(mCancel, nullptr)) cancel();
  }
  std::function<void()> mCancel;
};

// Builds the options afresh on each call, so a changed timeout or certificate file counts from the
// next request on.
Ofx::TransportOptions preferenceOptions() {
  Ofx::TransportOptions o;
  o.progress = [](const QUrl& url, std::function<void()> cancel) -> QWidget* {
    return new ExchangeProgress(url, std::move(cancel));
  };
  // Bounded before the multiplication, which keeps the result within an int: 0 becomes 1000 ms,
  // and 7200 seconds become 3600000 ms.
  o.timeoutMs = int(qBound(qint64(1), qint64(Preferences::OFXTimeoutSeconds), qint64(3600)) * 1000);
  o.extraCaCertificates =
      Platform::Http::certificatesFromFile(Preferences::OFXCertificateAuthorities);
  return o;
}

// Results of exchange when no reply was parsed: 5 if the post failed, 6 if the request was never
// sent. Other values come from the family's own reader.
constexpr qint64 kTransportFailed = 5;
constexpr qint64 kRequestRefused = 6;

}  // namespace

// Gives the part of an entry name before the operation, as in "BankStatement_" for
// "BankStatement_GetStatement".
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

// Built on first use and shared from then on, so settings, errors and parsed replies persist
// between calls.
OfxClient& client() {
  static OfxClient c;
  return c;
}

OfxLibrary& library() { return gInstalled ? *gInstalled : client(); }

// Passing null brings the built-in client back.
void setLibrary(OfxLibrary* l) { gInstalled = l; }

// Fills the two tables behind Count and Text. Their lambdas hold references to this object's own
// members, so the object must stay where it is: a copy's tables would still read from the
// original. The options are stored as a function, not as values.
OfxClient::OfxClient() : transportOptions(preferenceOptions) {
  Ofx::FiProfile& p = mEngine.profile;
  mCounts.insert(QStringLiteral("FiProfile_MessageSetCount"), [&p] { return p.MessageSetCount(); });
  // The suffix is added here, so callers receive the name with MSGSET at its end.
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
  // There is one such ID for the whole reply, so the index is ignored.
  mTexts.insert(QStringLiteral("BillPayment_GetPayeeListId"), [&b](qint64) { return b.GetPayeeListId(); });
  mCounts.insert(QStringLiteral("BillPayment_GetSyncPayeeCount"), [&b] { return b.GetSyncPayeeCount(); });
  mCounts.insert(QStringLiteral("BillPayment_GetSyncPaymentCount"),
                 [&b] { return b.GetSyncPaymentCount(); });
  // These readers share one signature, so a table of member pointers replaces a lambda for each. A
  // new reader of this shape needs only a row.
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
  // The prefix is added here: "GetSyncPayeeCity" is registered as "BillPayment_GetSyncPayeeCity".
  // The member pointer is captured by value because the loop's variable is gone when the lambda
  // runs.
  for (const auto& [name, reader] : readers)
    mTexts.insert(QStringLiteral("BillPayment_") + QLatin1String(name),
                  [&b, reader](qint64 i) { return (b.*reader)(i); });
}

// Maps the enum to the object that holds that family's settings and last reply. Bill payment lives
// outside mEngine, so its case leaves the switch for the final return.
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

// Families other than the card and investment ones get the bank statement, even those that have no
// statement.
const Ofx::StatementFamily& OfxClient::Statement(Family f) {
  if (f == Family::CCStatement) return mEngine.card;
  if (f == Family::InvStatement) return mEngine.investment;
  return mEngine.bank;
}

void OfxClient::Config(Family f, const QString& setting) { family(f).Config(setting); }

// An error from sending comes first, because the family has then parsed no new reply and its own
// text could belong to an earlier one.
QString OfxClient::GetLastError2(Family f) {
  const QString transport = mTransportErrors.value(int(f));
  return transport.isEmpty() ? family(f).GetLastError2() : transport;
}

// An unknown name throws instead of returning 0, so a misspelt entry cannot pass for an empty
// list.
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

// Only these two names exist; the argument goes to the profile unchanged.
bool OfxClient::Flag(const QString& entry, qint64 argument) {
  if (entry == u"FiProfile_SignonPinChangeFirst")
    return mEngine.profile.SignonPinChangeFirst(argument);
  if (entry == u"FiProfile_SignonClientUIdReq") return mEngine.profile.SignonClientUIdReq(argument);
  throw FunctionNotFoundException(entry);
}

// Organisation comes before institution ID here, while the argument lists hold them the other way
// round, which is why callers pass the higher position first.
Ofx::Requests::SignOn OfxClient::signOn(Family f, const QString& user, const QString& password,
                                        const QString& org, const QString& fid,
                                        const QString& appId, const QString& appVersion,
                                        const QString& version) {
  const Ofx::Family& fam = family(f);
  Ofx::Requests::SignOn s;
  s.user = user;
  s.password = password;
  s.fiOrg = org;
  s.fiId = fid;
  s.appId = appId;
  s.appVersion = appVersion;
  s.ofxVersion = version;
  // These two come from earlier Config calls, so the sign-on has to be built before exchange
  // blanks them.
  s.clientUid = fam.setting(QStringLiteral("ClientUId"));
  s.newPassword = fam.setting(QStringLiteral("NewPassword"));
  return s;
}

void OfxClient::writeLog(Family f, const QString& url, const QByteArray& request,
                         const QString& reply) {
  const QString path = family(f).setting(QStringLiteral("OFXLog"));
  // Logging is off unless the family has an OFXLog setting.
  if (path.isEmpty()) return;
  // Request and reply both pass through redacted before they reach the file.
  const QString text = QStringLiteral("POST %1\n\n").arg(url) +
                       Ofx::Requests::redacted(QString::fromUtf8(request)) +
                       QStringLiteral("\n\n") + Ofx::Requests::redacted(reply) + u'\n';
  // Once the file is written, access is narrowed to its owner.
  if (Platform::WriteWholeFile(path, text.toUtf8()) == QFileDevice::NoError)
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The common path of every request: reset the family's one-time state, send, log, and let the
// given reader parse the body. Failures are returned as codes with their text kept under the
// family, not thrown.
qint64 OfxClient::exchange(Family f, const QString& url, const Ofx::Requests::Built& request,
                           const std::function<qint64(const QByteArray&)>& read) {
  // The client identifier and a new password hold for this request only: every request that
  // has them sends them again, and one that has none must not send another login's.
  family(f).Config(QStringLiteral("ClientUId="));
  // The request body is already built, so clearing the settings does not alter what is sent now.
  family(f).Config(QStringLiteral("NewPassword="));
  // Without this, an old sending error would hide the result of a later request that succeeds.
  mTransportErrors.remove(int(f));
  // A request that could not be built is neither posted nor logged.
  if (!request.ok) {
    mTransportErrors.insert(int(f), request.error);
    return kRequestRefused;
  }
  const Ofx::TransportResult reply = Ofx::postRequest(QUrl(url), request.body, transportOptions());
  // Logged before the outcome is checked, so a failed post leaves a record too, with the error
  // text in place of the reply.
  writeLog(f, url, request.body, reply.ok ? QString::fromUtf8(reply.body) : reply.error);
  if (!reply.ok) {
    mTransportErrors.insert(int(f), reply.error);
    return kTransportFailed;
  }
  return read(reply.body);
}

// Dispatches by entry name. The positions differ between entries, so a change to one argument list
// means renumbering its whole branch. Names that match nothing throw before anything is sent.
qint64 OfxClient::Call(const QString& entry, const QVariantList& a) {
  using namespace Ofx::Requests;
  const auto amountOf = [this](const QString& text, Platform::Currency& out) {
    // The C locale makes the point the decimal mark whatever the user's settings are, so "12.50"
    // reads the same everywhere.
    const MoneyText::AmountReading r = MoneyText::readAmountText(text.trimmed(), QLocale::c());
    if (r.kind != MoneyText::AmountReading::Amount) {
      // Filed as a bill payment error, so GetLastError2 reports it although no request was made.
      mTransportErrors.insert(int(Family::BillPayment),
                              QStringLiteral("The amount is not a number: %1").arg(text));
      return false;
    }
    out = r.amount;
    return true;
  };

  if (entry == u"FiProfile_GetProfile" || entry == u"Account_GetInfo") {
    const bool profile = entry == u"FiProfile_GetProfile";
    const Family f = profile ? Family::FiProfile : Family::Account;
    // Both entries share one layout: user, password, URL, institution ID, organisation, then from
    // position 6 the application ID, its version and the OFX version. Position 5 is not read.
    const SignOn s = signOn(f, arg(a, 0), arg(a, 1), arg(a, 4), arg(a, 3), arg(a, 6), arg(a, 7),
                            arg(a, 8));
    // The local flag hides the builder function of the same name, so the call to that one is
    // written with its full namespace.
    if (profile)
      return exchange(f, arg(a, 2), Ofx::Requests::profile(s),
                      [this](const QByteArray& b) { return mEngine.profile.ReadReply(b); });
    return exchange(f, arg(a, 2), accountList(s),
                    [this](const QByteArray& b) { return mEngine.account.ReadReply(b); });
  }

  // The suffix test lets in any statement-like name; the chain below sets the family, its pointer
  // and the URL together, or throws, so they are not used unset.
  if (entry.endsWith(u"Statement_GetStatement")) {
    StatementValues v;
    SignOn s;
    QString url;
    Family f;
    Ofx::StatementFamily* fam;
    v.dateOnly = false;
    if (entry == u"BankStatement_GetStatement") {
      f = Family::BankStatement;
      fam = &mEngine.bank;
      v.kind = StatementKind::Bank;
      // The list has the account number before the routing number, and the structure takes them in
      // reverse.
      v.account = {arg(a, 3), arg(a, 2), accountTypeText(a.value(9).toLongLong())};
      url = arg(a, 4);
      s = signOn(f, arg(a, 0), arg(a, 1), arg(a, 6), arg(a, 5), arg(a, 10), arg(a, 11), arg(a, 12));
      v.start = dateOf(arg(a, 7));
      v.end = dateOf(arg(a, 8));
    } else if (entry == u"CCStatement_GetStatement") {
      f = Family::CCStatement;
      fam = &mEngine.card;
      v.kind = StatementKind::CreditCard;
      // A card has no routing number or type code, so its URL is at 3, where the bank entry has it
      // at 4.
      v.account.accountId = arg(a, 2);
      url = arg(a, 3);
      s = signOn(f, arg(a, 0), arg(a, 1), arg(a, 5), arg(a, 4), arg(a, 8), arg(a, 9), arg(a, 10));
      v.start = dateOf(arg(a, 6));
      v.end = dateOf(arg(a, 7));
    } else if (entry == u"InvStatement_GetStatement") {
      f = Family::InvStatement;
      fam = &mEngine.investment;
      v.kind = StatementKind::Investment;
      v.account.accountId = arg(a, 2);
      // The broker ID at position 6 pushes the dates to 7 and 8, one further than for a card.
      v.brokerId = arg(a, 6);
      url = arg(a, 3);
      s = signOn(f, arg(a, 0), arg(a, 1), arg(a, 5), arg(a, 4), arg(a, 9), arg(a, 10), arg(a, 11));
      v.start = dateOf(arg(a, 7));
      v.end = dateOf(arg(a, 8));
    } else {
      throw FunctionNotFoundException(entry);
    }
    // Decided by the family's own setting, so one kind of statement can send bare dates while
    // another sends times as well.
    v.dateOnly = family(f).setting(QStringLiteral("OFXDateFormat")).compare(
                     u"YYYYMMdd", Qt::CaseInsensitive) == 0;
    // The pointer is copied into the reader and refers to a member of the engine, so it stays
    // valid while the request runs.
    return exchange(f, url, statement(s, v),
                    [fam](const QByteArray& b) { return fam->ReadOFXData(b); });
  }

  if (!entry.startsWith(u"BillPayment_")) throw FunctionNotFoundException(entry);
  const Family f = Family::BillPayment;
  // Binds the kind of reply expected, since a single ReadReply handles all the bill payment
  // operations.
  const auto billPay = [this](Ofx::BillPayment::Reply kind) {
    return [this, kind](const QByteArray& b) { return mBillPayment.ReadReply(b, kind); };
  };
  // The payee requests: user, password, URL, FI id, FI organisation, "QWIN", version, ...
  const auto payeeSignOn = [&](int versionAt) {
    return signOn(f, arg(a, 0), arg(a, 1), arg(a, 4), arg(a, 3), arg(a, 5), arg(a, 6),
                  arg(a, versionAt));
  };
  // Nine consecutive positions make one payee, so payeeAt(7) reads 7 to 15 and the OFX version for
  // AddPayee follows at 16.
  const auto payeeAt = [&](int first) {
    return PayeeValues{arg(a, first),     arg(a, first + 1), arg(a, first + 2),
                       arg(a, first + 3), arg(a, first + 4), arg(a, first + 5),
                       arg(a, first + 6), arg(a, first + 7), arg(a, first + 8)};
  };
  if (entry == u"BillPayment_AddPayee")
    return exchange(f, arg(a, 2), addPayee(payeeSignOn(16), payeeAt(7), arg(a, 17)),
                    billPay(Ofx::BillPayment::Reply::AddPayee));
  // The payee's ID at 7 moves everything after it by one: the fields fill 8 to 16 and the version
  // is at 17.
  if (entry == u"BillPayment_ModifyPayee")
    return exchange(f, arg(a, 2), modifyPayee(payeeSignOn(17), arg(a, 7), payeeAt(8), arg(a, 18)),
                    billPay(Ofx::BillPayment::Reply::ModifyPayee));
  if (entry == u"BillPayment_DeletePayee")
    return exchange(f, arg(a, 2), deletePayee(payeeSignOn(8), arg(a, 7)),
                    billPay(Ofx::BillPayment::Reply::DeletePayee));
  if (entry == u"BillPayment_CancelPayment")
    return exchange(f, arg(a, 2), cancelPayment(payeeSignOn(8), arg(a, 7)),
                    billPay(Ofx::BillPayment::Reply::CancelPayment));

  // The payments: user, password, account, routing, URL, FI id, FI organisation, type code,
  // "QWIN", version, the payee's nine fields, payee account, amount, due date, memo, ...
  const bool modify = entry == u"BillPayment_ModifyBill";
  // The last two names share the code below, so any other one has to be turned away first.
  if (!modify && entry != u"BillPayment_PayBill") throw FunctionNotFoundException(entry);
  PaymentValues p;
  p.from = {arg(a, 3), arg(a, 2), accountTypeText(a.value(7).toLongLong())};
  p.payee = payeeAt(10);
  p.payeeAccount = arg(a, 19);
  // An unreadable amount stops here, before the sign-on is built or anything is posted.
  if (!amountOf(arg(a, 20), p.amount)) return kRequestRefused;
  p.due = dateOf(arg(a, 21));
  p.memo = arg(a, 22);
  // A change carries the payment's ID at 23, which moves the payee list ID from 23 to 24 and the
  // version from 24 to 25.
  if (modify) {
    p.paymentId = arg(a, 23);
    p.payeeListId = arg(a, 24);
  } else {
    p.payeeListId = arg(a, 23);
  }
  const SignOn s = signOn(f, arg(a, 0), arg(a, 1), arg(a, 6), arg(a, 5), arg(a, 8), arg(a, 9),
                          arg(a, modify ? 25 : 24));
  return exchange(f, arg(a, 4), modify ? modifyBill(s, p) : payBill(s, p),
                  billPay(modify ? Ofx::BillPayment::Reply::ModifyBill
                                 : Ofx::BillPayment::Reply::PayBill));
}

// Runs the two synchronising requests. The text returned is empty and the result code of exchange
// is dropped, so a caller learns of a failure from GetLastError2 and reads the records through
// Count and Text.
QString OfxClient::CallText(const QString& entry, const QVariantList& a) {
  using namespace Ofx::Requests;
  const Family f = Family::BillPayment;
  if (entry == u"BillPayment_SyncPayees") {
    const SignOn s = signOn(f, arg(a, 0), arg(a, 1), arg(a, 4), arg(a, 3), arg(a, 5), arg(a, 6),
                            arg(a, 8));
    // The text at 7 goes into the request and the OFX version follows it at 8; for payments these
    // are at 10 and 11.
    exchange(f, arg(a, 2), syncPayees(s, arg(a, 7)), [this](const QByteArray& b) {
      return mBillPayment.ReadReply(b, Ofx::BillPayment::Reply::SyncPayees);
    });
    return {};
  }
  if (entry == u"BillPayment_SyncPayments") {
    const SignOn s = signOn(f, arg(a, 0), arg(a, 1), arg(a, 6), arg(a, 5), arg(a, 8), arg(a, 9),
                            arg(a, 11));
    const BankAccount from{arg(a, 3), arg(a, 2), accountTypeText(a.value(7).toLongLong())};
    exchange(f, arg(a, 4), syncPayments(s, from, arg(a, 10)), [this](const QByteArray& b) {
      return mBillPayment.ReadReply(b, Ofx::BillPayment::Reply::SyncPayments);
    });
    return {};
  }
  throw FunctionNotFoundException(entry);
}

}  // namespace ImportExport::OfxImport
