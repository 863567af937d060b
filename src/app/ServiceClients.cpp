#include "app/ServiceClients.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonArray>
#include <QLocale>
#include <QUrl>
#include <cmath>

#include "app/WebPages.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "ui/DateTexts.h"

namespace ServiceClients {

int& TimeoutMs() {
  static int ms = 0;
  return ms;
}

int EffectiveTimeoutMs() {
  if (TimeoutMs() > 0) return TimeoutMs();
  const qint64 seconds = Preferences::ServiceTimeoutSeconds;
  // A setting of nothing or nonsense keeps the usual minute rather than never ending.
  if (seconds <= 0 || seconds > 3600) return Platform::Http::kDefaultTimeoutMs;
  return int(seconds * 1000);
}

std::optional<QJsonValue> Member(const QJsonObject& object, QLatin1String name) {
  std::optional<QJsonValue> found;
  for (auto it = object.begin(); it != object.end(); ++it)
    if (it.key().compare(name, Qt::CaseInsensitive) == 0) found = it.value();
  return found;
}

QString ValueText(const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::String:
      return value.toString();
    case QJsonValue::Double: {
      const double d = value.toDouble();
      // Whole numbers an id can be are written as integers; the rest in the shortest decimal
      // that reads back as the same double.
      if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9007199254740992.0)
        return QString::number(qint64(d));
      return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
      return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QJsonValue::Object:
      return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
      return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    default:
      return QString();
  }
}

QString ReplyText(const QJsonObject& reply) {
  return ReplyExcerpt(QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
}

Socket::Socket(QObject* parent) : QObject(parent) {
  connect(&mConnection, &Platform::Http::Connection::PageReceived, this,
          [this](const QUrl&, int, const QByteArray& body) { onPage(body); });
  connect(&mConnection, &Platform::Http::Connection::Error, this,
          [this](qint64, const QString& message) { fail(message); });
}

QString ReplyExcerpt(const QString& text) {
  QString shown;
  for (const QChar c : text) {
    if (shown.size() == kMaxShownReplyChars) {
      // A surrogate pair is never cut in half.
      if (shown.back().isHighSurrogate()) shown.chop(1);
      return shown + QChar(0x2026);
    }
    // Line breaks and other controls would let a reply lay out the message box as it likes.
    shown += c.category() == QChar::Other_Control ? QChar(' ') : c;
  }
  return shown;
}

void Socket::ResetStatus() {
  Error = false;
  Success = false;
  ErrorMessage.clear();
  mReplyNotRead = false;
  mAnswered = false;
}

QString Socket::ShownError() const {
  return mReplyNotRead ? Strings::kServiceReplyNotUnderstood().arg(ErrorMessage) : ErrorMessage;
}

void Socket::Cancel() { mConnection.Disconnect(); }

void Socket::fail(const QString& message) {
  mReplyNotRead = false;
  ErrorMessage = message;
  Error = true;
  emit finished();
}

void Socket::succeed() {
  Success = true;
  emit finished();
}

// The status is not looked at: the service's answer is in the body, also with an error status.
bool Socket::SendRequest(const QString& basePath, const QString& operation,
                         const QJsonObject& body, qint64 maxReplyBytes) {
  const QString host = Preferences::ServiceHost.trimmed();
  if (host.isEmpty()) {
    fail(Strings::kServiceHostNotSet().arg(WebPages::PreferencesFileShown()));
    return false;
  }
  const QUrl url(QStringLiteral("https://") + host + basePath + operation);
  Platform::Http::Options options;
  options.extraCaCertificates =
      Platform::Http::certificatesFromFile(Preferences::ServiceCertificateAuthorities);
  options.timeoutMs = EffectiveTimeoutMs();
  options.deadlineMs = EffectiveTimeoutMs();
  options.anyStatus = true;
  // A reply bigger than the request's kind may hold is no answer of theirs.
  options.maxBodyBytes = maxReplyBytes;
  mConnection.Post(url, "application/json", QJsonDocument(body).toJson(QJsonDocument::Compact),
                   options);
  return true;
}

void Socket::onPage(const QByteArray& body) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    // Callers compare the text with the service's fixed refusals, so it stays the reply's own.
    mReplyNotRead = true;
    ErrorMessage = ReplyExcerpt(QString::fromUtf8(body));
    Error = true;
    emit finished();
    return;
  }
  mAnswered = true;
  JSONReceived(document.object());
}

}  // namespace ServiceClients

namespace {

// The reply's "result", or the whole reply when it has none, cut to what a message shows.
QString resultOrReply(const QJsonObject& reply) {
  if (const auto result = ServiceClients::Member(reply, QLatin1String("result")))
    return ServiceClients::ReplyExcerpt(ServiceClients::ValueText(*result));
  return ServiceClients::ReplyText(reply);
}

}  // namespace

namespace CWAttachment {

QString Client::EncodeLines(const QByteArray& bytes) {
  const QByteArray base64 = bytes.toBase64();
  QString text;
  text.reserve(base64.size() + base64.size() / 76 + 1);
  for (qsizetype i = 0; i < base64.size(); i += 76) {
    if (i > 0) text += QLatin1Char('\n');
    text += QString::fromLatin1(base64.mid(i, 76));
  }
  return text;
}

void Client::Upload(const QString& userName, const QString& password, const QString& recipient,
                    const QString& file, const QString& fileName) {
  Cancel();
  ResetStatus();
  mUpload = true;
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) {
    fail(Strings::kTheReportCouldNotBeWrittenForSending());
    return;
  }
  const QByteArray bytes = in.readAll();
  in.close();
  QJsonObject body;
  body.insert(QStringLiteral("username"), userName);
  body.insert(QStringLiteral("password"), password);
  body.insert(QStringLiteral("recipient"), recipient);
  body.insert(QStringLiteral("dataUpload"), EncodeLines(bytes));
  body.insert(QStringLiteral("lengthUpload"), qint64(bytes.size()));
  body.insert(QStringLiteral("filename"), fileName);
  SendRequest(QStringLiteral("/attachment/v2/"), QStringLiteral("upload"), body);
}

void Client::JSONReceived(const QJsonObject& reply) {
  if (!mUpload) return;
  if (ServiceClients::Member(reply, QLatin1String("result")) &&
      resultOrReply(reply).compare(QLatin1String("Upload Success"), Qt::CaseInsensitive) == 0) {
    succeed();
    return;
  }
  fail(resultOrReply(reply));
}

}  // namespace CWAttachment


namespace CWConnect {

using ServiceClients::Member;
using ServiceClients::ValueText;

void Client::send(Outstanding what, const QString& operation, const QJsonObject& body) {
  Cancel();
  ResetStatus();
  mOutstanding = what;
  mRegistering = what == Outstanding::None;
  qint64 cap = ServiceClients::kMaxReplyBytes;
  if (what == Outstanding::Transactions)
    cap = ServiceClients::kMaxTransactionsReplyBytes;
  else if (what == Outstanding::Accounts || what == Outstanding::Link)
    cap = ServiceClients::kMaxListReplyBytes;
  SendRequest(QStringLiteral("/connect/v3/"), operation, body, cap);
}

void Client::Login(const QString& userName, const QString& password) {
  send(Outstanding::Login, QStringLiteral("login"),
       {{QStringLiteral("username"), userName}, {QStringLiteral("password"), password}});
}

void Client::Accounts(const QString& userName, const QString& password) {
  send(Outstanding::Accounts, QStringLiteral("accounts"),
       {{QStringLiteral("username"), userName},
        {QStringLiteral("password"), password},
        {QStringLiteral("cobrandSession"), mCobrandSession},
        {QStringLiteral("userSession"), mUserSession}});
}

void Client::Transactions(const QString& userName, const QString& password,
                          const QString& accountID, const QString& fromDate) {
  send(Outstanding::Transactions, QStringLiteral("transactions"),
       {{QStringLiteral("username"), userName},
        {QStringLiteral("password"), password},
        {QStringLiteral("cobrandSession"), mCobrandSession},
        {QStringLiteral("userSession"), mUserSession},
        {QStringLiteral("accountID"), accountID},
        {QStringLiteral("fromDate"), fromDate}});
}

void Client::Link(const QString& userName, const QString& password, bool refresh,
                  const QString& providerAccountId) {
  // The service reads the flag as text.
  send(Outstanding::Link, QStringLiteral("link"),
       {{QStringLiteral("username"), userName},
        {QStringLiteral("password"), password},
        {QStringLiteral("refresh"), refresh ? QStringLiteral("True") : QStringLiteral("False")},
        {QStringLiteral("providerAccountId"), providerAccountId}});
}

void Client::ChangePassword(const QString& userName, const QString& password,
                            const QString& newPassword) {
  send(Outstanding::ChangePassword, QStringLiteral("changePassword"),
       {{QStringLiteral("username"), userName},
        {QStringLiteral("password"), password},
        {QStringLiteral("newPassword"), newPassword}});
}

void Client::CreateAccount(const QString& userName, const QString& password) {
  send(Outstanding::CreateAccount, QStringLiteral("createAccount"),
       {{QStringLiteral("username"), userName}, {QStringLiteral("password"), password}});
}

void Client::DeleteAccount(const QString& userName, const QString& password,
                           const QString& accountID) {
  send(Outstanding::DeleteAccount, QStringLiteral("deleteAccount"),
       {{QStringLiteral("username"), userName},
        {QStringLiteral("password"), password},
        {QStringLiteral("accountID"), accountID}});
}

void Client::Register(const QString& userName, const QString& password) {
  send(Outstanding::None, QStringLiteral("register"),
       {{QStringLiteral("username"), userName}, {QStringLiteral("password"), password}});
}

void Client::Unregister(const QString& userName, const QString& password) {
  send(Outstanding::None, QStringLiteral("unregister"),
       {{QStringLiteral("username"), userName}, {QStringLiteral("password"), password}});
}

void Client::judgeResult(const QJsonObject& reply, QLatin1String expected) {
  const auto result = Member(reply, QLatin1String("result"));
  if (!result) {
    fail(ServiceClients::ReplyText(reply));
    return;
  }
  const QString text = ValueText(*result);
  if (text.compare(expected, Qt::CaseInsensitive) == 0)
    succeed();
  else
    fail(ServiceClients::ReplyExcerpt(text));
}

void Client::JSONReceived(const QJsonObject& reply) {
  const QString whole = QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
  switch (mOutstanding) {
    case Outstanding::Login: {
      // What is read before a missing member stays stored.
      const auto cobrand = Member(reply, QLatin1String("cobrandSession"));
      if (!cobrand) return fail(ServiceClients::ReplyText(reply));
      mCobrandSession = ValueText(*cobrand);
      const auto user = Member(reply, QLatin1String("userSession"));
      if (!user) return fail(ServiceClients::ReplyText(reply));
      mUserSession = ValueText(*user);
      return succeed();
    }
    case Outstanding::Accounts: {
      // A reply that reports a problem instead of the list is no list of no accounts: taking it
      // as one would unlink every account.
      const Records read = AccountsFrom(whole);
      const auto list = Member(reply, QLatin1String("account"));
      if (!list || !list->isArray()) return fail(ServiceClients::ReplyText(reply));
      if (!read.ok()) return fail(read.error);
      mAccountJSON = whole;
      return succeed();
    }
    case Outstanding::Transactions: {
      const Records read = TransactionsFrom(whole);
      const auto list = Member(reply, QLatin1String("transaction"));
      if (!list || !list->isArray()) return fail(ServiceClients::ReplyText(reply));
      if (!read.ok()) return fail(read.error);
      mTransactionJSON = whole;
      return succeed();
    }
    case Outstanding::Link: {
      const auto form = Member(reply, QLatin1String("linkForm"));
      if (!form) return fail(ServiceClients::ReplyText(reply));
      mLinkForm = ValueText(*form);
      return succeed();
    }
    case Outstanding::ChangePassword:
      return judgeResult(reply, QLatin1String("Change Password Successful"));
    case Outstanding::CreateAccount:
      return judgeResult(reply, QLatin1String("Create Account Successful"));
    case Outstanding::DeleteAccount:
      return judgeResult(reply, QLatin1String("Success"));
    case Outstanding::None:
      if (mRegistering) succeed();
      return;
  }
}

Records Client::GetAccounts() const { return AccountsFrom(mAccountJSON); }
Records Client::GetTransactions() const { return TransactionsFrom(mTransactionJSON); }

namespace {

Records unreadable() {
  Records r;
  r.error = Strings::kTheBankConnectionServiceSentARecordItCannotRead();
  return r;
}

// The root object of a kept reply; nothing (and ok) for an empty text, which counts as {}.
std::optional<QJsonObject> rootOf(const QString& json, bool* ok) {
  *ok = true;
  if (json.trimmed().isEmpty()) return QJsonObject();
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    *ok = false;
    return std::nullopt;
  }
  return document.object();
}

// The text of one member of a nested object; false when the value is not an object.
bool nestedText(const QJsonValue& value, QLatin1String name, QString* out) {
  if (!value.isObject()) return false;
  const auto member = Member(value.toObject(), name);
  *out = member ? ValueText(*member) : QString();
  return true;
}

bool isOneOf(const QString& kind, std::initializer_list<const char*> kinds) {
  for (const char* k : kinds)
    if (kind.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

Records Client::AccountsFrom(const QString& json) {
  bool ok = false;
  const auto root = rootOf(json, &ok);
  if (!ok) return unreadable();
  Records out;
  const auto list = Member(*root, QLatin1String("account"));
  if (!list || list->isNull()) return out;
  if (!list->isArray()) return unreadable();
  for (const QJsonValue& element : list->toArray()) {
    if (!element.isObject()) return unreadable();
    const QJsonObject account = element.toObject();
    QString name, owner, number, provider, kind, id, current, balance;
    const std::pair<const char*, QString*> plain[] = {
        {"accountName", &name}, {"displayedName", &owner}, {"accountNumber", &number},
        {"providerAccountId", &provider}, {"CONTAINER", &kind}, {"id", &id}};
    for (auto it = account.begin(); it != account.end(); ++it) {
      bool taken = false;
      for (const auto& [key, field] : plain)
        if (!taken && it.key().compare(QLatin1String(key), Qt::CaseInsensitive) == 0) {
          *field = ValueText(it.value());
          taken = true;
        }
      if (taken) continue;
      // A balance that is not an object with an amount is a reply of another shape.
      QString* amount = nullptr;
      if (it.key().compare(QLatin1String("currentBalance"), Qt::CaseInsensitive) == 0)
        amount = &current;
      else if (it.key().compare(QLatin1String("balance"), Qt::CaseInsensitive) == 0)
        amount = &balance;
      if (!amount) continue;
      if (!it.value().isObject() || !Member(it.value().toObject(), QLatin1String("amount")))
        return unreadable();
      nestedText(it.value(), QLatin1String("amount"), amount);
    }
    Record record;
    record.insert(QStringLiteral("name"), name);
    record.insert(QStringLiteral("owner"), owner);
    record.insert(QStringLiteral("number"), number);
    record.insert(QStringLiteral("type"), kind);
    record.insert(QStringLiteral("id"), id);
    record.insert(QStringLiteral("providerAccountId"), provider);
    QString shown = current.isEmpty() ? balance : current;
    // Debts count against the user, so their amount is negated: a card in credit (the bank
    // owes the user) comes as a negative amount and opens positive. No amount stays no amount:
    // "-" alone would read as 0.
    if (isOneOf(kind, {"creditCard", "insurance", "loan", "bill"}) && !shown.isEmpty()) {
      if (shown.startsWith(QLatin1Char('-')))
        shown.remove(0, 1);
      else
        shown.prepend(QLatin1Char('-'));
    }
    record.insert(QStringLiteral("balance"), shown);
    out.list.append(record);
  }
  return out;
}

Records Client::TransactionsFrom(const QString& json) {
  bool ok = false;
  const auto root = rootOf(json, &ok);
  if (!ok) return unreadable();
  Records out;
  const auto list = Member(*root, QLatin1String("transaction"));
  if (!list || list->isNull()) return out;
  if (!list->isArray()) return unreadable();
  for (const QJsonValue& element : list->toArray()) {
    if (!element.isObject()) return unreadable();
    const QJsonObject t = element.toObject();
    const auto container = Member(t, QLatin1String("CONTAINER"));
    if (!container) return unreadable();
    const bool investment =
        ValueText(*container).compare(QLatin1String("investment"), Qt::CaseInsensitive) == 0;
    QString id, amount, baseType, type, status, checkNumber, date, symbol, quantity, price,
        payee, memo, categoryID;
    const std::pair<const char*, QString*> plain[] = {
        {"id", &id},         {"baseType", &baseType}, {"type", &type},
        {"status", &status}, {"checkNumber", &checkNumber}, {"date", &date},
        {"symbol", &symbol}, {"quantity", &quantity},       {"categoryID", &categoryID}};
    const std::tuple<const char*, const char*, QString*> nested[] = {
        {"amount", "amount", &amount},
        {"price", "amount", &price},
        {"merchant", "name", &payee},
        {"description", "original", &memo}};
    for (auto it = t.begin(); it != t.end(); ++it) {
      for (const auto& [key, field] : plain)
        if (it.key().compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
          *field = ValueText(it.value());
      for (const auto& [key, inner, field] : nested)
        if (it.key().compare(QLatin1String(key), Qt::CaseInsensitive) == 0 &&
            !nestedText(it.value(), QLatin1String(inner), field))
          return unreadable();
    }
    QString number = checkNumber.isEmpty() ? UI::SmartTitleCase(baseType) : checkNumber;
    if (amount.isEmpty()) amount = QStringLiteral("0");
    if (!investment && baseType.compare(QLatin1String("debit"), Qt::CaseInsensitive) == 0 &&
        !amount.startsWith(QLatin1Char('-')))
      amount.prepend(QLatin1Char('-'));
    // A sale and a purchase both come with the count of shares; the action says which it is.
    if (investment && quantity.size() >= 2 && quantity.startsWith(QLatin1Char('-')))
      quantity.remove(0, 1);
    Record record;
    record.insert(QStringLiteral("id"), id);
    record.insert(QStringLiteral("date"), date);
    record.insert(QStringLiteral("number"), number);
    record.insert(QStringLiteral("payee"), payee);
    record.insert(QStringLiteral("amount"), amount);
    record.insert(QStringLiteral("memo"), memo);
    record.insert(QStringLiteral("status"), status);
    record.insert(QStringLiteral("action"), type);
    record.insert(QStringLiteral("price"), price);
    record.insert(QStringLiteral("quantity"), quantity);
    record.insert(QStringLiteral("symbol"), symbol);
    record.insert(QStringLiteral("investmentTransaction"),
                  investment ? QStringLiteral("true") : QStringLiteral("false"));
    record.insert(QStringLiteral("categoryID"), categoryID);
    out.list.append(record);
  }
  return out;
}

}  // namespace CWConnect
