/*
 * Reads an OFX reply held in memory and answers questions about its statement, profile or
 * accounts. A read empties the family's earlier results, parses the bytes into mDoc, checks the
 * server's status texts, and then keeps node indexes rather than copied values. The getters look
 * fields up through those indexes when called, so an index means something only for the tree of
 * the latest read. The read methods share one set of answers: 0 for success, 1 for text that does
 * not parse, 2 for a refused sign-on, 3 for a refused request, 4 for a reply that lacks the wanted
 * aggregate.
 */
#include "platform/ofx/OfxEngine.h"

#include "platform/text/ReplyExcerpt.h"

namespace Ofx {

namespace {

// Each kind's statement aggregate and the transaction wrapper around it, in the order of
// StatementKind.
struct KindNames {
  StatementKind kind;
  QStringView statement, wrapper;
};
constexpr KindNames kKindNames[] = {
    {StatementKind::Bank, u"STMTRS", u"STMTTRNRS"},
    {StatementKind::CreditCard, u"CCSTMTRS", u"CCSTMTTRNRS"},
    {StatementKind::Investment, u"INVSTMTRS", u"INVSTMTTRNRS"},
};

// The enumerator itself is the index, so Investment (2) gives INVSTMTRS; a row out of step with
// StatementKind would put the wrong name in the error text.
QStringView statementName(StatementKind kind) { return kKindNames[int(kind)].statement; }

}  // namespace

QString serverError(const Status& status) {
  // The server's own texts, quoted as every server's text is.
  QString text = QStringLiteral("OFX server error (") +
                 Platform::ReplyExcerpt(status.code.trimmed()) + u')';
  if (!status.message.isEmpty()) text += u' ' + Platform::ReplyExcerpt(status.message);
  return text;
}

QString dateText(QStringView ofxDate) {
  const QStringView d = ofxDate.trimmed();
  if (d.size() < 8) return {};
  // isDigit() also accepts the digits of other scripts, hence the second test that keeps to ASCII.
  for (qsizetype i = 0; i < 8; ++i)
    if (!d[i].isDigit() || d[i].unicode() > 0x7F) return {};
  // MM/dd/yyyy, put together by hand: every transaction asks for its date.
  QString out(10, Qt::Uninitialized);
  QChar* o = out.data();
  const QChar* in = d.data();
  // The string starts uninitialized, so all ten positions must be written here: 0 to 5 one by one,
  // 6 to 9 by the loop. "20240315120000" gives "03/15/2024".
  o[0] = in[4];
  o[1] = in[5];
  o[2] = u'/';
  o[3] = in[6];
  o[4] = in[7];
  o[5] = u'/';
  for (int k = 0; k < 4; ++k) o[6 + k] = in[k];
  return out;
}

QString amountText(QStringView ofxAmount) {
  QString a = ofxAmount.trimmed().toString();
  a.remove(u' ');
  if (a.startsWith(u'+')) a.remove(0, 1);
  const qsizetype comma = a.lastIndexOf(u','), point = a.lastIndexOf(u'.');
  // Whichever separator stands last is the decimal one: "1.234,56" and "1,234.56" both give
  // "1234.56". A lone comma counts as decimal, and with neither present both positions are -1 and
  // the other branch removes nothing.
  if (comma > point) {
    a.remove(u'.');
    a.replace(u',', u'.');
  } else {
    a.remove(u',');
  }
  return a;
}

Status statusOf(const Document& doc, int element) {
  Status s;
  const int st = doc.child(element, u"STATUS");
  // With no STATUS the result keeps present false, which ok() counts as success.
  if (st < 0) return s;
  s.present = true;
  s.code = doc.valueAt(st, u"CODE");
  s.severity = doc.valueAt(st, u"SEVERITY");
  s.message = doc.valueAt(st, u"MESSAGE");
  return s;
}

Status signonStatus(const Document& doc) {
  return statusOf(doc, doc.path(doc.root(), u"SIGNONMSGSRSV1/SONRS"));
}

QList<StatementReply> statementReplies(const Document& doc) {
  QList<StatementReply> out;
  for (int i = 0; i < doc.size(); ++i) {
    // A name of another length than every statement's and wrapper's is neither.
    const qsizetype length = doc.name(i).size();
    // The lengths that pass are 6, 8, 9, 11 and 12; this cheap test spares most other elements the
    // six name comparisons below.
    bool possible = false;
    for (const KindNames& k : kKindNames)
      possible = possible || length == k.wrapper.size() || length == k.statement.size();
    if (!possible) continue;
    for (const KindNames& k : kKindNames) {
      // A wrapper is listed with its direct child statement, or -1 when it has none. The statement
      // is met again later in the loop, and the test of its parent keeps it from being listed
      // twice. One standing alone gets an empty status, which passes as ok.
      if (doc.is(i, k.wrapper))
        out << StatementReply{k.kind, i, doc.child(i, k.statement), statusOf(doc, i)};
      else if (doc.is(i, k.statement) && !doc.is(doc.node(i).parent, k.wrapper))
        out << StatementReply{k.kind, -1, i, {}};
    }
  }
  return out;
}

const QStringList& investmentTransactionNames() {
  // A name's position is the number TxType answers, from BUYDEBT at 0 to INVBANKTRAN at 20, so
  // inserting or reordering names changes what callers receive. The same names decide which
  // elements count as rows of an investment statement.
  static const QStringList names{
      QStringLiteral("BUYDEBT"),    QStringLiteral("BUYMF"),       QStringLiteral("BUYOPT"),
      QStringLiteral("BUYOTHER"),   QStringLiteral("BUYSTOCK"),    QStringLiteral("CLOSUREOPT"),
      QStringLiteral("INCOME"),     QStringLiteral("INVEXPENSE"),  QStringLiteral("JRNLFUND"),
      QStringLiteral("JRNLSEC"),    QStringLiteral("MARGININTEREST"), QStringLiteral("REINVEST"),
      QStringLiteral("RETOFCAP"),   QStringLiteral("SELLDEBT"),    QStringLiteral("SELLMF"),
      QStringLiteral("SELLOPT"),    QStringLiteral("SELLOTHER"),   QStringLiteral("SELLSTOCK"),
      QStringLiteral("SPLIT"),      QStringLiteral("TRANSFER"),    QStringLiteral("INVBANKTRAN")};
  return names;
}

// ---- Family -------------------------------------------------------------------------------

QString Family::Config(const QString& setting) {
  // Only the first "=" splits, so a value may hold more of them; a setting without one gets an
  // empty value.
  const qsizetype eq = setting.indexOf(u'=');
  const QString key = (eq < 0 ? setting : setting.first(eq)).trimmed().toUpper();
  const QString value = eq < 0 ? QString() : setting.sliced(eq + 1).trimmed();
  if (key == u"EXTRATAGS") {
    // Extra tags add up over calls, while mSettings keeps just the latest value. The list and the
    // key set grow together, and a name that differs only in letter case is not added again.
    if (!value.isEmpty() && !acceptsEndTag(value)) {
      mExtraTags << value;
      mExtraTagKeys.insert(value.toCaseFolded());
    }
  }
  mSettings.insert(key, value);
  return {};
}

qint64 Family::readReply(QByteArrayView bytes) {
  // Cleared first, so that an error of an earlier read does not outlive a successful one.
  mLastError.clear();
  if (!mDoc.read(bytes, mExtraTags)) {
    mLastError = mDoc.error();
    return 1;
  }
  const Status signon = signonStatus(mDoc);
  if (!signon.ok()) {
    mLastError = serverError(signon);
    return 2;
  }
  return 0;
}

qint64 Family::readWrappedReply(QByteArrayView bytes, QStringView wrapper, QStringView reply,
                                int& replyNode) {
  // Set before anything can fail, so a caller that gets an error code also holds -1.
  replyNode = -1;
  if (const qint64 r = readReply(bytes)) return r;
  const Status status = statusOf(mDoc, mDoc.descendant(mDoc.root(), wrapper));
  if (!status.ok()) {
    mLastError = serverError(status);
    return 3;
  }
  // Sought from the root, not from the wrapper, so a reply that stands outside its wrapper is
  // still found.
  replyNode = mDoc.descendant(mDoc.root(), reply);
  if (replyNode < 0) {
    mLastError = QStringLiteral("no %1 reply").arg(reply);
    return 4;
  }
  return 0;
}

// ---- Statements ---------------------------------------------------------------------------

qint64 StatementFamily::ReadOFXData(QByteArrayView bytes, qint64 skip) {
  // These indexes belong to the tree that readReply is about to replace; emptied first, they leave
  // nothing stale behind when the read fails.
  mStatement = -1;
  mTx.clear();
  mLists.clear();
  mSecurities.clear();
  if (const qint64 r = readReply(bytes)) return r;
  // Points into replies, which therefore has to live until the error text is made.
  const StatementReply* failed = nullptr;
  const QList<StatementReply> replies = statementReplies(mDoc);
  for (const StatementReply& r : replies) {
    if (r.kind != mKind) continue;
    if (r.statement >= 0) {
      // Only replies that carry a statement use up the skip: with skip 1, a status-only reply
      // followed by statements A and B yields B. A negative skip acts as 0.
      if (skip-- > 0) continue;
      mStatement = r.statement;
      break;
    }
    // The first refusal is remembered but reported only if no statement is reached, so one refused
    // account does not hide another's statement.
    if (!failed && !r.status.ok()) failed = &r;
  }
  if (mStatement < 0) {
    if (failed) {
      mLastError = serverError(failed->status);
      return 3;
    }
    mLastError = QStringLiteral("no %1 statement").arg(statementName(mKind));
    return 4;
  }
  // Every list's transactions in order (a statement may hold several lists), also those an
  // empty leaf before them took in as its children; what lies inside a transaction is its own.
  const QStringView listName = mKind == StatementKind::Investment ? u"INVTRANLIST" : u"BANKTRANLIST";
  mLists = mDoc.children(mStatement, listName);
  if (mLists.isEmpty())
    if (const int list = transactionList(); list >= 0) mLists << list;
  const QStringList& names = investmentTransactionNames();
  const bool investment = mKind == StatementKind::Investment;
  for (const int list : std::as_const(mLists)) {
    const qsizetype listEnd = mDoc.node(list).end;
    // Walks node indexes by text position instead of child links, up to the first element that
    // begins at or after the list's end.
    for (int i = list + 1; i < mDoc.size() && mDoc.node(i).begin < listEnd;) {
      if (investment ? names.contains(mDoc.name(i), Qt::CaseInsensitive)
                     : mDoc.is(i, u"STMTTRN")) {
        mTx << i;
        // Jumps over everything inside the row, so an element nested in it cannot become a row of
        // its own.
        const qsizetype end = mDoc.node(i).end;
        while (i < mDoc.size() && mDoc.node(i).begin < end) ++i;
      } else {
        ++i;
      }
    }
  }
  // SECLIST is sought from the root, outside the statement, so the securities are the same
  // whichever statement skip selected.
  if (investment) mSecurities = mDoc.children(mDoc.descendant(mDoc.root(), u"SECLIST"), {});
  return 0;
}

int StatementFamily::part(int within, QStringView name) const {
  const int c = mDoc.child(within, name);
  return c >= 0 ? c : mDoc.descendant(within, name);
}

QString StatementFamily::field(qint64 i, QStringView name) const {
  // Looks at every depth below the row, since investment rows keep fields such as UNITS in nested
  // aggregates; the first match in document order wins.
  return mDoc.descendantValue(tx(i), name);
}

int StatementFamily::account() const {
  switch (mKind) {
    case StatementKind::Bank:
      return part(mStatement, u"BANKACCTFROM");
    case StatementKind::CreditCard:
      return part(mStatement, u"CCACCTFROM");
    case StatementKind::Investment:
      return part(mStatement, u"INVACCTFROM");
  }
  return -1;
}

// Narrowed to the account aggregate first, because a transaction can name another account with an
// ACCTID of its own.
QString StatementFamily::AccountId() const { return mDoc.value(part(account(), u"ACCTID")); }

QString StatementFamily::LedgerBalance() const {
  // BALAMT also occurs under other balances such as AVAILBAL, so LEDGERBAL is located before it.
  return amountText(mDoc.value(part(part(mStatement, u"LEDGERBAL"), u"BALAMT")));
}

QString StatementFamily::AvailableCash() const {
  return amountText(mDoc.value(part(part(mStatement, u"INVBAL"), u"AVAILCASH")));
}

QString StatementFamily::CurrencyCode() const { return mDoc.valueAt(mStatement, u"CURDEF"); }

int StatementFamily::transactionList() const {
  return part(mStatement, mKind == StatementKind::Investment ? u"INVTRANLIST" : u"BANKTRANLIST");
}

QString StatementFamily::StartDate() const {
  // When the statement holds several lists, the first one's dates are answered.
  return dateText(mDoc.valueAt(transactionList(), u"DTSTART"));
}

QString StatementFamily::EndDate() const {
  return dateText(mDoc.valueAt(transactionList(), u"DTEND"));
}

QString StatementFamily::TxDatePosted(qint64 i) const { return dateText(field(i, u"DTPOSTED")); }

QString StatementFamily::TxPayeeName(qint64 i) const {
  // NAME, or the PAYEE aggregate's NAME where the bank sends that instead.
  return field(i, u"NAME");
}

QString StatementFamily::TxAggregate(qint64 i) const { return mDoc.markup(tx(i)); }

QString StatementFamily::TxSecurityId(qint64 i) const {
  return mDoc.descendantValue(mDoc.descendant(tx(i), u"SECID"), u"UNIQUEID");
}

QString StatementFamily::TxDate(qint64 i) const {
  const QString trade = field(i, u"DTTRADE");
  // An INVBANKTRAN row wraps a bank transaction, which has a posting date and no trade date.
  return dateText(trade.isEmpty() ? field(i, u"DTPOSTED") : trade);
}

QString StatementFamily::TxTotal(qint64 i) const {
  const int t = tx(i);
  if (t < 0) return {};
  // The wrapped bank transaction states its amount as TRNAMT, where trades use TOTAL.
  return amountText(mDoc.is(t, u"INVBANKTRAN") ? field(i, u"TRNAMT") : field(i, u"TOTAL"));
}

qint64 StatementFamily::TxType(qint64 i) const {
  const int t = tx(i);
  if (t < 0) return -1;
  const QStringList& names = investmentTransactionNames();
  for (qsizetype k = 0; k < names.size(); ++k)
    if (mDoc.is(t, names[k])) return k;
  // Reached for STMTTRN rows too, so bank and card statements answer -1 for each of their rows.
  return -1;
}

QString StatementFamily::SecSecurityId(qint64 i) const {
  if (i < 0 || i >= mSecurities.size()) return {};
  return mDoc.descendantValue(mDoc.descendant(mSecurities[i], u"SECID"), u"UNIQUEID");
}

QString StatementFamily::SecTicker(qint64 i) const {
  if (i < 0 || i >= mSecurities.size()) return {};
  return mDoc.descendantValue(mSecurities[i], u"TICKER");
}

QString StatementFamily::SecName(qint64 i) const {
  if (i < 0 || i >= mSecurities.size()) return {};
  return mDoc.descendantValue(mSecurities[i], u"SECNAME");
}

// ---- Profile ------------------------------------------------------------------------------

qint64 FiProfile::ReadReply(QByteArrayView bytes) {
  mSets.clear();
  mSignons.clear();
  int profrs = -1;
  if (const qint64 r = readWrappedReply(bytes, u"PROFTRNRS", u"PROFRS", profrs)) return r;
  mSets = mDoc.children(mDoc.child(profrs, u"MSGSETLIST"), {});
  mSignons = mDoc.children(mDoc.child(profrs, u"SIGNONINFOLIST"), u"SIGNONINFO");
  return 0;
}

bool FiProfile::signonFlag(qint64 index, QStringView flag) const {
  if (index < 0 || index >= mSignons.size()) return false;
  // A missing flag reads as false, like any value other than "Y" or "y".
  return mDoc.valueAt(mSignons[index], flag).trimmed().compare(u"Y", Qt::CaseInsensitive) == 0;
}

QString FiProfile::MessageSetName(qint64 i) const {
  if (i < 0 || i >= mSets.size()) return {};
  QString name = mDoc.name(mSets[i]).toString().toUpper();
  // Upper-cased beforehand so the suffix matches however the server wrote it; a name without the
  // suffix is returned whole.
  if (name.endsWith(u"MSGSET")) name.chop(6);
  return name;
}

QString FiProfile::MessageSetUrl(qint64 i) const {
  if (i < 0 || i >= mSets.size()) return {};
  return mDoc.descendantValue(mDoc.descendant(mSets[i], u"MSGSETCORE"), u"URL");
}

QString FiProfile::MessageSetAggregate(qint64 i) const {
  if (i < 0 || i >= mSets.size()) return {};
  return mDoc.markup(mSets[i]);
}

// ---- Accounts -----------------------------------------------------------------------------

qint64 Account::ReadReply(QByteArrayView bytes) {
  mAccounts.clear();
  int rs = -1;
  if (const qint64 r = readWrappedReply(bytes, u"ACCTINFOTRNRS", u"ACCTINFORS", rs)) return r;
  mAccounts = mDoc.children(rs, u"ACCTINFO");
  return 0;
}

int Account::info(qint64 i) const {
  if (i < 0 || i >= mAccounts.size()) return -1;
  // Tried in this order, so an ACCTINFO holding both a bank and a card part answers as the bank
  // one. The getters for bank id, account id, type and service all go through here and thus
  // describe the same part.
  for (QStringView name : {u"BANKACCTINFO", u"CCACCTINFO", u"INVACCTINFO"}) {
    const int c = mDoc.child(mAccounts[i], name);
    if (c >= 0) return c;
  }
  return -1;
}

QString Account::GetAccDescription(qint64 i) const {
  // DESC belongs to ACCTINFO itself, beside the part that info() finds, so it is read one level
  // higher than the other fields.
  return i < 0 || i >= mAccounts.size() ? QString() : mDoc.valueAt(mAccounts[i], u"DESC");
}

QString Account::GetAccBankId(qint64 i) const { return mDoc.descendantValue(info(i), u"BANKID"); }
QString Account::GetAccId(qint64 i) const { return mDoc.descendantValue(info(i), u"ACCTID"); }
QString Account::GetAccType(qint64 i) const { return mDoc.descendantValue(info(i), u"ACCTTYPE"); }

QString Account::GetAccServiceType(qint64 i) const {
  const int c = info(i);
  if (mDoc.is(c, u"BANKACCTINFO")) return QStringLiteral("BANKING");
  if (mDoc.is(c, u"CCACCTINFO")) return QStringLiteral("CREDITCARD");
  if (mDoc.is(c, u"INVACCTINFO")) return QStringLiteral("INVESTMENT");
  return {};
}

QString Account::AccAggregate(qint64 i) const {
  return i < 0 || i >= mAccounts.size() ? QString() : mDoc.markup(mAccounts[i]);
}

}  // namespace Ofx
