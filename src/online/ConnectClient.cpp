/*
 * Sends the requests of the online bank connection and turns its JSON replies into flat records of
 * text. Each request method passes an operation name and its fields to send, which stores what is
 * outstanding; JSONReceived picks its check of the reply by that state and ends in succeed or
 * fail. Login goes first, since the account and transaction requests carry the two session texts
 * it stores. Their replies are kept as JSON text, which GetAccounts and GetTransactions parse anew
 * with the same static parsers that checked it on arrival.
 */
#include "online/ConnectClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <optional>

#include "core/strings/Strings.h"
#include "online/ConnectLinkRules.h"
#include "ui/DateTexts.h"

namespace CWConnect {

using ServiceClients::Member;
using ServiceClients::ValueText;

// One request runs at a time: the earlier one is cancelled and the status cleared first, and the
// state of the new one is stored before SendRequest, so that its reply finds it in place.
void Client::send(Outstanding what, const QString& operation, const QJsonObject& body) {
  Cancel();
  ResetStatus();
  mOutstanding = what;
  // Register and Unregister have no outstanding kind of their own and pass None. This flag tells
  // JSONReceived that a request was sent all the same.
  mRegistering = what == Outstanding::None;
  // The size limit handed on with the request. Sign-in, password and account changes keep the
  // general one; lists and the link form get the list limit, transactions their own.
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

// Both session texts come from the last Login reply and are sent as they stand, empty ones
// included.
void Client::Accounts(const QString& userName, const QString& password) {
  send(Outstanding::Accounts, QStringLiteral("accounts"),
       {{QStringLiteral("username"), userName},
        {QStringLiteral("password"), password},
        {QStringLiteral("cobrandSession"), mCobrandSession},
        {QStringLiteral("userSession"), mUserSession}});
}

// The date goes out exactly as the caller wrote it; its form is not checked here.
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

// A good reply leaves its form in mLinkForm. The provider account goes into the body whether or
// not a refresh is asked for.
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

// With None outstanding the reply's content is not looked at: a JSON object that reaches
// JSONReceived counts as success, unlike the replies that judgeResult compares.
void Client::Register(const QString& userName, const QString& password) {
  send(Outstanding::None, QStringLiteral("register"),
       {{QStringLiteral("username"), userName}, {QStringLiteral("password"), password}});
}

void Client::Unregister(const QString& userName, const QString& password) {
  send(Outstanding::None, QStringLiteral("unregister"),
       {{QStringLiteral("username"), userName}, {QStringLiteral("password"), password}});
}

// Success means that the whole "result" text equals the expected one, ignoring case: "success"
// passes for "Success", while "Success, pending" fails and an excerpt of it becomes the error.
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
    fail(Platform::ReplyExcerpt(text));
}

void Client::JSONReceived(const QJsonObject& reply) {
  // The parsers take text, so the reply is written back as compact JSON; the account and
  // transaction cases keep this same text for later reads.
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
      // AccountsFrom reads a missing or null list as zero accounts without an error, so this check
      // has to stand beside it: {"error":"x"} gives an empty, ok result there and fails here.
      if (!list || !list->isArray()) return fail(ServiceClients::ReplyText(reply));
      if (!read.ok()) return fail(read.error);
      // Stored only once both checks have passed, so a failed reply leaves the list of the last
      // good one for GetAccounts.
      mAccountJSON = whole;
      return succeed();
    }
    case Outstanding::Transactions: {
      const Records read = TransactionsFrom(whole);
      const auto list = Member(reply, QLatin1String("transaction"));
      // The same guard as for accounts: without it a problem report would pass as a period without
      // transactions.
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

// Each call parses the kept text again, so a caller that needs the list more than once does better
// to hold on to the result. An empty text gives an empty list and no error.
Records Client::GetAccounts() const { return AccountsFrom(mAccountJSON); }
Records Client::GetTransactions() const { return TransactionsFrom(mTransactionJSON); }

namespace {

// The parsers return this in place of the rows gathered so far, so one bad element refuses the
// whole reply and no partial list gets out.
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
  // Valid JSON with another root, such as "[]", is refused like broken JSON.
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    *ok = false;
    return std::nullopt;
  }
  return document.object();
}

// The text of one member of a nested object; false when the value is not an object.
bool nestedText(const QJsonValue& value, QLatin1String name, QString* out) {
  // Only a value that is no object gives false, with the output left untouched. An object without
  // the member gives true and an empty text.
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
    QString name, owner, number, provider, kind, id, current, balance, currentCurrency,
        balanceCurrency;
    // The reply's member names and the variables they fill. Names match without regard to case,
    // other members are skipped, and a field that is absent stays empty.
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
      QString* currency = nullptr;
      if (it.key().compare(QLatin1String("currentBalance"), Qt::CaseInsensitive) == 0)
        amount = &current, currency = &currentCurrency;
      else if (it.key().compare(QLatin1String("balance"), Qt::CaseInsensitive) == 0)
        amount = &balance, currency = &balanceCurrency;
      if (!amount) continue;
      // An account may lack both balances, but one that is present must hold an amount: "balance":
      // 5 or "balance": null makes the whole reply unreadable.
      if (!it.value().isObject() || !Member(it.value().toObject(), QLatin1String("amount")))
        return unreadable();
      nestedText(it.value(), QLatin1String("amount"), amount);
      nestedText(it.value(), QLatin1String("currency"), currency);
    }
    Record record;
    record.insert(QStringLiteral("name"), name);
    record.insert(QStringLiteral("owner"), owner);
    record.insert(QStringLiteral("number"), number);
    record.insert(QStringLiteral("type"), kind);
    record.insert(QStringLiteral("id"), id);
    record.insert(QStringLiteral("providerAccountId"), provider);
    // The current balance wins; the other one serves only when the first has no text.
    QString shown = current.isEmpty() ? balance : current;
    // Debts count against the user, so their amount is negated: a card in credit (the bank
    // owes the user) comes as a negative amount and opens positive. No amount stays no amount:
    // "-" alone would read as 0.
    if (isOneOf(kind, {"creditCard", "insurance", "loan", "bill"}) && !shown.isEmpty()) {
      // The sign is flipped in the text, which keeps the digits as sent: a loan of "1200.50"
      // becomes "-1200.50", a card at "-20" becomes "20".
      if (shown.startsWith(QLatin1Char('-')))
        shown.remove(0, 1);
      else
        shown.prepend(QLatin1Char('-'));
    }
    record.insert(QStringLiteral("balance"), shown);
    // The currency of the balance shown, when it is a code; linking counts it.
    record.insert(QStringLiteral("currency"),
                  ServiceCurrencyCode(current.isEmpty() ? balanceCurrency : currentCurrency));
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
    // The container decides how amount and quantity are signed below, so a transaction without one
    // cannot be read and refuses the list.
    if (!container) return unreadable();
    // Investments skip the debit sign and lose a leading minus on their quantity: "-10" shares
    // become "10", while a lone "-" is left alone.
    const bool investment =
        ValueText(*container).compare(QLatin1String("investment"), Qt::CaseInsensitive) == 0;
    QString id, amount, baseType, type, status, checkNumber, date, symbol, quantity, price,
        payee, memo, categoryID;
    const std::pair<const char*, QString*> plain[] = {
        {"id", &id},         {"baseType", &baseType}, {"type", &type},
        {"status", &status}, {"checkNumber", &checkNumber}, {"date", &date},
        {"symbol", &symbol}, {"quantity", &quantity},       {"categoryID", &categoryID}};
    // Outer member, the member inside it, and the variable it fills. An outer member that is
    // present but no object, null included, makes the reply unreadable; an absent one leaves its
    // text empty.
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
    // The check number, or else the base type in title case, so that a debit without a check still
    // shows something here.
    QString number = checkNumber.isEmpty() ? UI::SmartTitleCase(baseType) : checkNumber;
    // Filled in before the sign step, so that a debit without an amount does not end up as a bare
    // "-".
    if (amount.isEmpty()) amount = QStringLiteral("0");
    // A debit of "45.10" becomes "-45.10" and one sent as "-45.10" stays so; other base types keep
    // the sign they came with.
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
    // The service's "type" is stored as the action, which is what tells a purchase from a sale
    // once the quantity has lost its sign.
    record.insert(QStringLiteral("action"), type);
    record.insert(QStringLiteral("price"), price);
    record.insert(QStringLiteral("quantity"), quantity);
    record.insert(QStringLiteral("symbol"), symbol);
    record.insert(QStringLiteral("investmentTransaction"),
                  investment ? QStringLiteral("true") : QStringLiteral("false"));
    record.insert(QStringLiteral("categoryID"), categoryID);
    // The service sends an investment's amount without a sign; the import signs it by this.
    record.insert(QStringLiteral("baseType"), baseType);
    out.list.append(record);
  }
  return out;
}

}  // namespace CWConnect
