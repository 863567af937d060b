/*
 * Turns a posted OFX request into a reply by building a tree of Nodes and writing it out once, as
 * SGML or XML. A request arrives on mThread in answer(), which records the body under mLock, plays
 * the hostile modes that replace or pad the whole body, and otherwise hands over to replyTo().
 * That checks the sign-on, picks a branch by the request aggregate it finds, and reads or changes
 * the fixture lists. The HTTP object belongs to mThread, so start() and the destructor create,
 * start and delete it there through blocking calls. The mutex is held for the whole of answer(),
 * so code called from it must not lock again.
 */
#include "OfxServer.h"

#include <QDateTime>
#include <QRegularExpression>

namespace TestServers {

namespace {

using Reply = TestSupport::HttpsTestServer::Reply;

// An aggregate with its children, or a leaf with its value.
struct Node {
  // Element name without brackets; it is written as it stands, so it must be a valid tag.
  QString tag;
  // Raw text of a leaf, escaped only when written; agg() leaves it empty.
  QString value;
  // Children in the order they are written.
  QList<Node> kids;
  // Tells a leaf with an empty value from an aggregate without children: the first is written as
  // one opening tag, the second as an opening and a closing tag.
  bool leaf = false;
};

Node leaf(const QString& tag, const QString& value) { return Node{tag, value, {}, true}; }
Node agg(const QString& tag, QList<Node> kids) { return Node{tag, {}, std::move(kids), false}; }

// The ampersand is replaced first; done last, it would turn the "&lt;" just made from "<" into
// "&amp;lt;".
QString escaped(QString v) {
  return v.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
}

// SGML leaves stay open, as OFX 1 servers write them; XML closes every element.
void write(const Node& n, bool xml, QString& out) {
  // In SGML the line break is what ends a value: NAME with "Corner Grocer & Sons" becomes
  // <NAME>Corner Grocer &amp; Sons and a CRLF, while XML adds </NAME> before the CRLF.
  if (n.leaf) {
    out += '<' + n.tag + '>' + escaped(n.value);
    if (xml) out += "</" + n.tag + '>';
    out += "\r\n";
    return;
  }
  out += '<' + n.tag + ">\r\n";
  // Recurses depth first, so the output keeps the order in which the kids were appended.
  for (const Node& k : n.kids) write(k, xml, out);
  out += "</" + n.tag + ">\r\n";
}

// Puts the dialect's header before the tree. The header also fixes the encoding of the bytes:
// UTF-8 for XML and Latin-1 for SGML, so fixture text for SGML replies has to stay within Latin-1.
QByteArray document(const Node& ofx, bool xml) {
  QString out;
  if (xml) {
    out = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
        "<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" "
        "NEWFILEUID=\"NONE\"?>\r\n");
  } else {
    out = QStringLiteral(
        "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
        "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n");
  }
  write(ofx, xml, out);
  return xml ? out.toUtf8() : out.toLatin1();
}

// A leaf's value in the request, the text up to the next tag or line end.
QString field(const QByteArray& request, const QString& tag) {
  // Takes the first match in the whole request, whatever aggregate it sits in. The pattern stops
  // at "<" as well as at a line end, so it reads closed XML elements and open SGML leaves alike. A
  // missing tag and an empty value both give an empty string.
  const QRegularExpression re(QStringLiteral("<%1>([^<\\r\\n]*)").arg(tag));
  return re.match(QString::fromUtf8(request)).captured(1).trimmed();
}

// A text leaf as the sender meant it, its entities read.
QString textField(const QByteArray& request, const QString& tag) {
  // "&amp;" is read last so that text is unescaped only once: "&amp;lt;" becomes "&lt;" and not
  // "<".
  return field(request, tag).replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
}

// Both brackets are part of the search, so STMTRQ is not found inside <CCSTMTRQ>, nor PMTRQ inside
// <PMTMODRQ>. The tag must stand without attributes or inner spaces.
bool has(const QByteArray& request, const char* tag) {
  return request.contains(QByteArray("<") + tag + ">");
}

// CODE and SEVERITY are written for each status; MESSAGE is left out when empty.
Node status(int code, const QString& severity, const QString& message = {}) {
  QList<Node> kids{leaf("CODE", QString::number(code)), leaf("SEVERITY", severity)};
  if (!message.isEmpty()) kids.append(leaf("MESSAGE", message));
  return agg("STATUS", kids);
}

QString now() { return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")); }

// Wraps one response with its transaction id and status. A non-zero code drops the body, so
// callers may build the body in full before they know whether the request is refused. A request
// without a TRNUID gets "0" back.
Node transaction(const QString& wrapper, const QString& uid, int code, Node body) {
  QList<Node> kids{leaf("TRNUID", uid.isEmpty() ? QStringLiteral("0") : uid),
                   code == 0 ? status(0, "INFO") : status(code, "ERROR", "General error")};
  if (code == 0) kids.append(std::move(body));
  return agg(wrapper, kids);
}

QString balanceOf(const QList<OfxServer::Line>& lines) {
  qint64 cents = 0;
  // Sums in whole cents so that binary fractions do not pile up. The constructor's lines give
  // -4217 + 150000 - 25000 = 120783, written as "1207.83". An amount that does not parse counts as
  // 0.
  for (const auto& l : lines) cents += qRound64(l.amount.toDouble() * 100);
  return QString::number(double(cents) / 100, 'f', 2);
}

QList<Node> statementLines(const QList<OfxServer::Line>& lines) {
  QList<Node> out;
  for (const auto& l : lines) {
    QList<Node> kids{leaf("TRNTYPE", l.type), leaf("DTPOSTED", l.posted),
                     leaf("TRNAMT", l.amount), leaf("FITID", l.fitId)};
    // Optional leaves are omitted when empty, not sent blank: of the constructor's lines only the
    // check has a CHECKNUM, and only the first has a MEMO.
    if (!l.checkNumber.isEmpty()) kids.append(leaf("CHECKNUM", l.checkNumber));
    kids.append(leaf("NAME", l.name));
    if (!l.memo.isEmpty()) kids.append(leaf("MEMO", l.memo));
    out.append(agg("STMTTRN", kids));
  }
  return out;
}

Node payeeNode(const OfxServer::Payee& p) {
  return agg("PAYEE", {leaf("NAME", p.name), leaf("ADDR1", "1 Main Street"), leaf("CITY", p.city),
                       leaf("STATE", p.state), leaf("POSTALCODE", p.postalCode),
                       leaf("PHONE", p.phone)});
}

// True when the request holds an aggregate named in the fixture's refused list; replyTo() then
// uses code 2000 for the request, while the sign-on still succeeds.
bool refusedRequest(const OfxServer& s, const QByteArray& request) {
  for (const QString& tag : s.refused)
    if (has(request, tag.toLatin1().constData())) return true;
  return false;
}

Node paymentRecordNode(const OfxServer::PaymentRecord& p) {
  // The paying account is the same for each record and matches the first account the constructor
  // sets up, so a client can tie payments to it.
  QList<Node> info{agg("BANKACCTFROM", {leaf("BANKID", "021000021"), leaf("ACCTID", "1001"),
                                        leaf("ACCTTYPE", "CHECKING")})};
  // Fields the record lacks are left out of PMTINFO. The processing date further down repeats the
  // due date and is written even when that is empty.
  if (!p.amount.isEmpty()) info.append(leaf("TRNAMT", p.amount));
  if (!p.payeeListId.isEmpty()) info.append(leaf("PAYEELSTID", p.payeeListId));
  if (!p.payAccount.isEmpty()) info.append(leaf("PAYACCT", p.payAccount));
  if (!p.dueDate.isEmpty()) info.append(leaf("DTDUE", p.dueDate));
  if (!p.memo.isEmpty()) info.append(leaf("MEMO", p.memo));
  return agg("PMTRS", {leaf("SRVRTID", p.id), leaf("CURDEF", "USD"), agg("PMTINFO", info),
                       agg("PMTPRCSTS", {leaf("PMTPRCCODE", p.status),
                                         leaf("DTPMTPRC", p.dueDate)})});
}

// The payment requests over the fixture's payment records; nothing for other requests.
std::optional<Node> recordedPaymentReply(OfxServer& s, const QByteArray& request,
                                         const QString& uid, int code) {
  // Works on a copy and overwrites only what the client sends, so id and status survive a change.
  // The due date is cut to eight characters, so 20250201120000 is kept as 20250201.
  const auto fromRequest = [&](OfxServer::PaymentRecord p) {
    p.payeeListId = field(request, "PAYEELSTID");
    p.amount = field(request, "TRNAMT");
    p.dueDate = field(request, "DTDUE").left(8);
    p.memo = textField(request, "MEMO");
    p.payAccount = field(request, "PAYACCT");
    return p;
  };
  if (has(request, "PMTSYNCRQ")) {
    // A refused list comes without its list.
    if (code != 0) return agg("BILLPAYMSGSRSV1", {});
    // A sync lists the records as they are now, cancelled ones included. Each gets transaction id
    // "0" and status 0, since no request of its own asked for it.
    QList<Node> kids{leaf("TOKEN", "1"), leaf("LOSTSYNC", "N")};
    for (const OfxServer::PaymentRecord& p : s.paymentRecords)
      kids.append(transaction("PMTTRNRS", "0", 0, paymentRecordNode(p)));
    return agg("BILLPAYMSGSRSV1", {agg("PMTSYNCRS", kids)});
  }
  if (has(request, "PMTCANCRQ")) {
    const QString id = field(request, "SRVRTID");
    // With a non-zero code the records stay as they were. A cancelled record is marked and kept,
    // so it still shows up in the next sync.
    if (code == 0)
      for (OfxServer::PaymentRecord& p : s.paymentRecords)
        if (p.id == id) p.status = QStringLiteral("CANCELEDON");
    return agg("BILLPAYMSGSRSV1", {transaction("PMTCANCTRNRS", uid, code,
                                               agg("PMTCANCRS", {leaf("SRVRTID", id)}))});
  }
  if (has(request, "PMTMODRQ")) {
    const QString id = field(request, "SRVRTID");
    if (code == 0)
      for (OfxServer::PaymentRecord& p : s.paymentRecords)
        if (p.id == id) p = fromRequest(p);
    return agg("BILLPAYMSGSRSV1",
               {transaction("PMTMODTRNRS", uid, code, agg("PMTMODRS", {leaf("SRVRTID", id)}))});
  }
  if (has(request, "PMTRQ")) {
    OfxServer::PaymentRecord p;
    // The id comes from the count before the append: PMT1 for an empty list. Cancelling removes no
    // record, so it does not lower the count.
    p.id = QStringLiteral("PMT%1").arg(s.paymentRecords.size() + 1);
    p = fromRequest(p);
    // The record is stored only when the request succeeds; on a refusal transaction() also drops
    // the body built from it.
    if (code == 0) s.paymentRecords.append(p);
    return agg("BILLPAYMSGSRSV1", {transaction("PMTTRNRS", uid, code, paymentRecordNode(p))});
  }
  // An empty result lets replyTo() go on to its payee branches.
  return std::nullopt;
}

}  // namespace

OfxServer::OfxServer() {
  mThread.setObjectName(QStringLiteral("OfxServer"));
  // These defaults are in place before the thread starts, so a test can replace them without the
  // lock until start() is called.
  accounts = {{"CHECKING", "021000021", "1001", "Everyday checking"},
              {"CREDITCARD", "", "4111222233334444", "Rewards card"},
              {"INVESTMENT", "", "INV-77", "Brokerage"}};
  lines = {{"DEBIT", "20250103", "-42.17", "FIT-1", "Corner Grocer & Sons", "weekly shop", ""},
           {"CREDIT", "20250115", "1500.00", "FIT-2", "Payroll", "", ""},
           {"CHECK", "20250120", "-250.00", "FIT-3", "Landlord", "", "1043"}};
  payees = {{"P1", "Electric Company", "Springfield", "IL", "62701", "2175550100"}};
}

OfxServer::~OfxServer() {
  // The HTTP object is deleted on the thread it lives on, while that thread's event loop still
  // runs, hence before quit(). The call blocks until that is done, so the destructor must not run
  // on mThread, nor with mLock held by the caller, as a request being answered would then wait for
  // the lock. If start() never ran, mHttp is null and this is skipped.
  if (mHttp) QMetaObject::invokeMethod(mHttp, [this] { delete mHttp; }, Qt::BlockingQueuedConnection);
  mThread.quit();
  // A QThread must not be destroyed while it runs, and mThread is a member, so its end is awaited
  // here.
  mThread.wait();
}

// Thread, context and HTTP object are made once and kept, so a second call only starts the same
// HTTP object again and refreshes the address. Must not be called from mThread, where the blocking
// call would wait for itself.
bool OfxServer::start() {
  if (!mThread.isRunning()) mThread.start();
  bool ok = false;
  if (!mContext) {
    // A plain object without a parent, since a child cannot be moved to another thread. Its only
    // task is to make the lambda below run on mThread. It is freed when the thread finishes.
    mContext = new QObject;
    mContext->moveToThread(&mThread);
    connect(&mThread, &QThread::finished, mContext, &QObject::deleteLater);
  }
  QMetaObject::invokeMethod(
      mContext,
      [this, &ok] {
        if (!mHttp) {
          // Created inside the lambda so that it belongs to mThread and handles its requests
          // there.
          mHttp = new TestSupport::HttpsTestServer;
          mHttp->setHandler(
              [this](const TestSupport::HttpsTestServer::Request& r) { return answer(r); });
        }
        ok = mHttp->start();
        mUrl = mHttp->url(QStringLiteral("/ofx"));
      },
      Qt::BlockingQueuedConnection);
  // Reading ok is sound because the blocking call has returned, and by then the lambda has written
  // both ok and mUrl.
  return ok;
}

QList<QByteArray> OfxServer::requests() const {
  // Returns a copy made under the lock. The mutex is not recursive, so a caller that already holds
  // lock() would deadlock here.
  QMutexLocker locked(&mLock);
  return mRequests;
}

bool OfxServer::wantsClientUId(const QByteArray& request) const {
  // The hostile mode refuses even a request that carries a CLIENTUID, while the flag gives way
  // once the tag is present.
  return hostile == Hostile::ClientUIdRequired ||
         (clientUIdRequiredUntilSent && !has(request, "CLIENTUID"));
}

// Takes no lock itself, because answer() already holds it. A caller that uses it directly while
// the server runs should hold lock().
QByteArray OfxServer::replyTo(const QByteArray& request) {
  // AsAsked goes by the request's header: an <?OFX or <?xml instruction means XML, anything else
  // SGML.
  const bool xml = dialect == Dialect::Xml ||
                   (dialect == Dialect::AsAsked &&
                    (request.contains("<?OFX") || request.contains("<?xml")));
  const bool signedOn = field(request, "USERID") == user && field(request, "USERPASS") == password;
  // This is the status of the request's own transaction, apart from the sign-on. Branches pass it
  // to transaction() and those that add a record check it first.
  const int code = hostile == Hostile::TransactionError || refusedRequest(*this, request) ? 2000 : 0;
  const QString uid = field(request, "TRNUID");
  // The balance sums the lines as they are at this moment, unless the fixture sets one.
  const QString closing = ledgerBalance.isEmpty() ? balanceOf(lines) : ledgerBalance;

  // Tested ahead of the credentials, so a request that lacks both a CLIENTUID and the right
  // password is told 15510, not 15500.
  const bool refuseForClientUId = wantsClientUId(request);
  QList<Node> sonrs{refuseForClientUId
                        ? status(15510, "ERROR", "CLIENTUID error")
                    : signedOn && hostile != Hostile::SignonError
                        ? status(0, "INFO")
                        : status(15500, "ERROR",
                                 signonMessage.isEmpty() ? QStringLiteral("Signon invalid")
                                                         : signonMessage),
                    leaf("DTSERVER", now()), leaf("LANGUAGE", "ENG"),
                    agg("FI", {leaf("ORG", fiOrg), leaf("FID", fiId)})};
  QList<Node> top{agg("SIGNONMSGSRSV1", {agg("SONRS", sonrs)})};
  // A refused sign-on ends the reply after the sign-on set. As this comes before the branches
  // below, such a request changes neither the password nor the fixture lists.
  if (!signedOn || hostile == Hostile::SignonError || refuseForClientUId)
    return document(agg("OFX", top), xml);
  // A password change signed on with the old password: the new one holds from now on.
  if (has(request, "NEWUSERPASS")) password = field(request, "NEWUSERPASS");

  // Only echoed in the statements; the lines are not filtered by it, so a client gets the full
  // list whatever dates it asks for.
  const QString dtStart = field(request, "DTSTART");
  Node set;
  if (has(request, "PROFRQ")) {
    // Builds one message set of the profile. The address is the server's own unless profileUrls
    // has an entry under the outer name, such as "BILLPAYMSGSET"; the extra leaves follow the
    // common core.
    const auto msgset = [&](const QString& name, const QString& core, QList<Node> extra) {
      QList<Node> kids{agg("MSGSETCORE", {leaf("VER", "1"),
                                          leaf("URL", profileUrls.value(name, url())),
                                          leaf("OFXSEC", "NONE"), leaf("TRANSPSEC", "Y"),
                                          leaf("SIGNONREALM", "DEFAULT"), leaf("LANGUAGE", "ENG"),
                                          leaf("SYNCMODE", "LITE")})};
      kids += extra;
      return agg(name, {agg(core, kids)});
    };
    QList<Node> sets;
    QList<Node> all{msgset("SIGNONMSGSET", "SIGNONMSGSETV1", {}),
         msgset("SIGNUPMSGSET", "SIGNUPMSGSETV1",
                {agg("WEBENROLL", {leaf("URL", "https://127.0.0.1/enroll")}),
                 leaf("CHGUSERINFO", "N"), leaf("AVAILACCTS", "Y"), leaf("CLIENTACTREQ", "N")}),
         msgset("BANKMSGSET", "BANKMSGSETV1", {leaf("CLOSINGAVAIL", "N")}),
         msgset("CREDITCARDMSGSET", "CREDITCARDMSGSETV1", {leaf("CLOSINGAVAIL", "N")}),
         msgset("INVSTMTMSGSET", "INVSTMTMSGSETV1", {leaf("TRANDNLD", "Y")}),
         msgset("BILLPAYMSGSET", "BILLPAYMSGSETV1", {leaf("DAYSWITH", "0")})};
    // Filtering is by the outer tag, and it affects only what the profile announces: requests for
    // a set left out here are still answered.
    for (const Node& n : all)
      if (!profileWithout.contains(n.tag)) sets.append(n);
    Node list = agg("MSGSETLIST", sets);
    Node profile =
        agg("PROFRS", {list, agg("SIGNONINFOLIST", {agg("SIGNONINFO", {leaf("SIGNONREALM", "DEFAULT"),
                                                                        leaf("MIN", "4"),
                                                                        leaf("MAX", "32"),
                                                                        leaf("CHGPINFIRST", profilePinChangeFirst ? "Y" : "N"),
                                                                        leaf("CLIENTUIDREQ", profileClientUIdRequired ? "Y" : "N")})}),
                       leaf("DTPROFUP", "20250101000000"), leaf("FINAME", fiOrg),
                       leaf("ADDR1", "1 Bank Plaza"), leaf("CITY", "Springfield"),
                       leaf("STATE", "IL"), leaf("POSTALCODE", "62701"), leaf("COUNTRY", "USA")});
    set = agg("PROFMSGSRSV1", {transaction("PROFTRNRS", uid, code, profile)});
  } else if (has(request, "ACCTINFORQ")) {
    QList<Node> infos{leaf("DTACCTUP", now())};
    for (const Account& a : accounts) {
      Node detail;
      // The kind selects the shape of the entry. Whatever is neither a card nor an investment is
      // listed as a bank account, with the kind itself as its ACCTTYPE, which covers CHECKING and
      // SAVINGS.
      if (a.kind == "CREDITCARD")
        detail = agg("CCACCTINFO", {agg("CCACCTFROM", {leaf("ACCTID", a.accountId)}),
                                    leaf("SUPTXDL", "Y"), leaf("XFERSRC", "N"),
                                    leaf("XFERDEST", "N"), leaf("SVCSTATUS", "ACTIVE")});
      else if (a.kind == "INVESTMENT")
        detail = agg("INVACCTINFO",
                     {agg("INVACCTFROM", {leaf("BROKERID", "broker.example"),
                                          leaf("ACCTID", a.accountId)}),
                      leaf("USPRODUCTTYPE", "NORMAL"), leaf("CHECKING", "N"),
                      leaf("SVCSTATUS", "ACTIVE"), leaf("INVACCTTYPE", "INDIVIDUAL")});
      else
        detail = agg("BANKACCTINFO",
                     {agg("BANKACCTFROM", {leaf("BANKID", a.bankId), leaf("ACCTID", a.accountId),
                                           leaf("ACCTTYPE", a.kind)}),
                      leaf("SUPTXDL", "Y"), leaf("XFERSRC", "Y"), leaf("XFERDEST", "Y"),
                      leaf("SVCSTATUS", "ACTIVE")});
      infos.append(agg("ACCTINFO", {leaf("DESC", a.description), detail}));
    }
    set = agg("SIGNUPMSGSRSV1",
              {transaction("ACCTINFOTRNRS", uid, code, agg("ACCTINFORS", infos))});
  } else if (has(request, "CCSTMTRQ")) {
    // The account id is taken from the request and not looked up in the accounts, so any card id
    // gets the same lines and balance.
    Node rs = agg("CCSTMTRS",
                  {leaf("CURDEF", "USD"), agg("CCACCTFROM", {leaf("ACCTID", field(request, "ACCTID"))}),
                   agg("BANKTRANLIST", QList<Node>{leaf("DTSTART", dtStart), leaf("DTEND", now())} +
                                           statementLines(lines)),
                   agg("LEDGERBAL", {leaf("BALAMT", closing), leaf("DTASOF", now())})});
    set = agg("CREDITCARDMSGSRSV1", {transaction("CCSTMTTRNRS", uid, code, rs)});
  } else if (has(request, "INVSTMTRQ")) {
    QList<Node> tran{leaf("DTSTART", dtStart), leaf("DTEND", now())};
    // One fixed purchase whose numbers agree: 10 x 185.25 = 1852.50, plus 4.95 commission, is
    // 1857.45, negative because the money leaves the account.
    tran.append(agg(
        "BUYSTOCK",
        {agg("INVBUY", {agg("INVTRAN", {leaf("FITID", "INV-FIT-1"), leaf("DTTRADE", "20250110")}),
                        agg("SECID", {leaf("UNIQUEID", "037833100"), leaf("UNIQUEIDTYPE", "CUSIP")}),
                        leaf("UNITS", "10"), leaf("UNITPRICE", "185.25"), leaf("COMMISSION", "4.95"),
                        leaf("TOTAL", "-1857.45"), leaf("SUBACCTSEC", "CASH"),
                        leaf("SUBACCTFUND", "CASH")}),
         leaf("BUYTYPE", "BUY")}));
    Node rs = agg("INVSTMTRS",
                  {leaf("DTASOF", now()), leaf("CURDEF", "USD"),
                   agg("INVACCTFROM", {leaf("BROKERID", "broker.example"),
                                       leaf("ACCTID", field(request, "ACCTID"))}),
                   agg("INVTRANLIST", tran)});
    // Describes the security under the same UNIQUEID as the purchase above, which is how a client
    // finds its name and ticker.
    Node seclist = agg("SECLISTMSGSRSV1",
                       {agg("SECLIST", {agg("STOCKINFO", {agg("SECINFO", {agg("SECID", {leaf("UNIQUEID", "037833100"),
                                                                                       leaf("UNIQUEIDTYPE", "CUSIP")}),
                                                                         leaf("SECNAME", "Orchard Computer"),
                                                                         leaf("TICKER", "ORCH")})})})});
    // This reply has two message sets after the sign-on, so it is finished here and does not use
    // the single set appended at the end.
    top.append(agg("INVSTMTMSGSRSV1", {transaction("INVSTMTTRNRS", uid, code, rs)}));
    top.append(seclist);
    return document(agg("OFX", top), xml);
  } else if (has(request, "STMTRQ")) {
    // Bank id, account id and type are echoed as asked; the lines are shared with the card
    // statement.
    Node rs = agg("STMTRS",
                  {leaf("CURDEF", "USD"),
                   agg("BANKACCTFROM", {leaf("BANKID", field(request, "BANKID")),
                                        leaf("ACCTID", field(request, "ACCTID")),
                                        leaf("ACCTTYPE", field(request, "ACCTTYPE"))}),
                   agg("BANKTRANLIST", QList<Node>{leaf("DTSTART", dtStart), leaf("DTEND", now())} +
                                           statementLines(lines)),
                   agg("LEDGERBAL", {leaf("BALAMT", closing), leaf("DTASOF", now())})});
    set = agg("BANKMSGSRSV1", {transaction("STMTTRNRS", uid, code, rs)});
  } else if (const auto recorded = recordedPayments ? recordedPaymentReply(*this, request, uid, code)
                                                    : std::nullopt) {
    set = *recorded;
  } else if (has(request, "PAYEESYNCRQ")) {
    QList<Node> kids{leaf("TOKEN", "1"), leaf("LOSTSYNC", "N")};
    for (const Payee& p : payees)
      kids.append(transaction("PAYEETRNRS", "0", 0,
                              agg("PAYEERS", {leaf("PAYEELSTID", p.listId), payeeNode(p)})));
    set = agg("BILLPAYMSGSRSV1", {agg("PAYEESYNCRS", kids)});
  } else if (has(request, "PAYEEMODRQ")) {
    const QString id = field(request, "PAYEELSTID");
    for (Payee& p : payees)
      if (p.listId == id) p.name = textField(request, "NAME");
    set = agg("BILLPAYMSGSRSV1",
              {transaction("PAYEEMODTRNRS", uid, code,
                           agg("PAYEEMODRS", {leaf("PAYEELSTID", id),
                                              payeeNode({id, field(request, "NAME"), field(request, "CITY"),
                                                         field(request, "STATE"),
                                                         field(request, "POSTALCODE"),
                                                         field(request, "PHONE")})}))});
  } else if (has(request, "PAYEEDELRQ")) {
    const QString id = field(request, "PAYEELSTID");
    payees.removeIf([&](const Payee& p) { return p.listId == id; });
    set = agg("BILLPAYMSGSRSV1", {transaction("PAYEEDELTRNRS", uid, code,
                                              agg("PAYEEDELRS", {leaf("PAYEELSTID", id)}))});
  } else if (has(request, "PAYEERQ")) {
    // The list id is the count plus one: with the constructor's single payee P1, the first one
    // added becomes P2. The name is stored with its entities read, since escaped() adds them again
    // on output.
    Payee p{QStringLiteral("P%1").arg(payees.size() + 1), textField(request, "NAME"),
            field(request, "CITY"), field(request, "STATE"), field(request, "POSTALCODE"),
            field(request, "PHONE")};
    if (code == 0) payees.append(p);
    set = agg("BILLPAYMSGSRSV1", {transaction("PAYEETRNRS", uid, code,
                                              agg("PAYEERS", {leaf("PAYEELSTID", p.listId),
                                                              payeeNode(p)}))});
  } else if (has(request, "PMTSYNCRQ")) {
    QList<Node> kids{leaf("TOKEN", "1"), leaf("LOSTSYNC", "N")};
    // Only ids are kept in this mode, so the details are canned: PMT1 is listed at 25.00 to payee
    // P1 with account ACCT-PMT1 and memo "memo PMT1".
    for (const QString& id : payments)
      kids.append(transaction("PMTTRNRS", "0", 0,
                              agg("PMTRS", {leaf("SRVRTID", id), leaf("PAYEELSTID", "P1"),
                                            leaf("CURDEF", "USD"),
                                            agg("PMTINFO", {agg("BANKACCTFROM", {leaf("BANKID", "021000021"),
                                                                                 leaf("ACCTID", "1001"),
                                                                                 leaf("ACCTTYPE", "CHECKING")}),
                                                            leaf("TRNAMT", "25.00"), leaf("PAYEELSTID", "P1"),
                                                            leaf("PAYACCT", "ACCT-" + id),
                                                            leaf("DTDUE", "20250201"), leaf("MEMO", "memo " + id)}),
                                            agg("PMTPRCSTS", {leaf("PMTPRCCODE", "WILLPROCESSON"),
                                                              leaf("DTPMTPRC", "20250201")})})));
    set = agg("BILLPAYMSGSRSV1", {agg("PMTSYNCRS", kids)});
  } else if (has(request, "PMTCANCRQ")) {
    const QString id = field(request, "SRVRTID");
    payments.removeAll(id);
    set = agg("BILLPAYMSGSRSV1", {transaction("PMTCANCTRNRS", uid, code,
                                              agg("PMTCANCRS", {leaf("SRVRTID", id)}))});
  } else if (has(request, "PMTMODRQ")) {
    const QString id = field(request, "SRVRTID");
    // Nothing is stored, as this mode keeps no payment details; the due date the client sent
    // simply comes back as the processing date.
    set = agg("BILLPAYMSGSRSV1",
              {transaction("PMTMODTRNRS", uid, code,
                           agg("PMTMODRS", {leaf("SRVRTID", id),
                                            agg("PMTPRCSTS", {leaf("PMTPRCCODE", "WILLPROCESSON"),
                                                              leaf("DTPMTPRC", field(request, "DTDUE"))})}))});
  } else if (has(request, "PMTRQ")) {
    // Numbered from the count before the append, so the first payment on an empty list is PMT1.
    const QString id = QStringLiteral("PMT%1").arg(payments.size() + 1);
    if (code == 0) payments.append(id);
    set = agg("BILLPAYMSGSRSV1",
              {transaction("PMTTRNRS", uid, code,
                           agg("PMTRS", {leaf("SRVRTID", id), leaf("PAYEELSTID", field(request, "PAYEELSTID")),
                                         leaf("CURDEF", "USD"),
                                         agg("PMTPRCSTS", {leaf("PMTPRCCODE", "WILLPROCESSON"),
                                                           leaf("DTPMTPRC", field(request, "DTDUE"))})}))});
  } else {
    // No known request aggregate: the reply is the sign-on alone. A sign-on that only changes the
    // password ends here, with the new password already in force.
    return document(agg("OFX", top), xml);
  }
  top.append(set);
  return document(agg("OFX", top), xml);
}

std::optional<Reply> OfxServer::answer(const TestSupport::HttpsTestServer::Request& request) {
  // Held until the reply is built, so one request sees and changes the fixture as a whole. A test
  // that keeps lock() holds up the server's answers.
  QMutexLocker locked(&mLock);
  // Recorded before a mode or path is looked at, so requests that are hung, dropped or given a 404
  // still appear in requests().
  mRequests.append(request.body);
  Reply r;
  r.headers = {{"Content-Type", "application/x-ofx"}};
  // The modes handled here return before the path check and so apply to any address. The others
  // fall through to replyTo() or to the tag replacement at the end.
  switch (hostile) {
    case Hostile::Hang:
      r.hang = true;
      return r;
    case Hostile::Drop:
      r.drop = true;
      return r;
    case Hostile::HttpError:
      r.status = 500;
      r.headers = {{"Content-Type", "text/html"}};
      r.body = "<html><body><h1>500 Internal Server Error</h1></body></html>";
      return r;
    case Hostile::NotOfx:
      r.headers = {{"Content-Type", "text/html"}};
      r.body = "<html><head><title>Maintenance</title></head><body>Back soon</body></html>";
      return r;
    case Hostile::Huge:
    case Hostile::HugeUnannounced: {
      r.body = replyTo(request.body);
      // The real reply comes first and filler follows its closing tag. Whole records of 55 bytes
      // are added until the size is reached, so the body may exceed hugeBytes by up to 54 bytes.
      const QByteArray filler = "<STMTTRN><TRNTYPE>DEBIT<TRNAMT>-1.00<NAME>x</STMTTRN>\r\n";
      while (r.body.size() < hugeBytes) r.body += filler;
      r.announceLength = hostile == Hostile::Huge;
      return r;
    }
    case Hostile::Endless:
      r.body = "<STMTTRN><TRNTYPE>DEBIT<TRNAMT>-1.00<NAME>again and again</STMTTRN>\r\n";
      // 64 copies of a 69-byte record make 4416 bytes, a little more than one chunk of 4096.
      r.body = r.body.repeated(64);
      r.announceLength = false;
      r.chunkSize = 4096;
      r.chunkDelayMs = 1;
      r.endless = true;
      return r;
    default:
      break;
  }
  // The match is exact, so a trailing slash or a query after /ofx also gets the 404.
  if (request.target != QLatin1String("/ofx") || request.method != "POST") {
    r.status = 404;
    r.body = "not found";
    return r;
  }
  if (unbalancedReplies > 0) {
    // Counted down before use: a value of 2 yields BADTAG1, then BADTAG0, then the real reply, so
    // a reader's error tells the attempts apart. These replies are SGML whatever the dialect, and
    // since replyTo() is not called, the request has no effect on the fixture.
    --unbalancedReplies;
    r.body = document(agg("OFX", {agg("SIGNONMSGSRSV1", {agg("SONRS", {status(0, "INFO")})})}),
                      false);
    r.body.replace("</OFX>", QStringLiteral("</BADTAG%1>\r\n</OFX>").arg(unbalancedReplies).toLatin1());
    return r;
  }
  r.body = replyTo(request.body);
  if (hostile == Hostile::UnbalancedTags) {
    // Closing tags of aggregates that are not open, and a list that never closes.
    r.body.replace("</BANKTRANLIST>", "</STMTTRN></BANKACCTFROM>");
    // Replaced once per account listed. ACCTINFO itself stays open, while its parent ACCTINFORS is
    // closed inside the list.
    r.body.replace("</ACCTINFO>", "</BANKACCTINFO></ACCTINFORS>");
    // MSGSETLIST has been closed once already, so this closes it a second time and leaves PROFRS
    // open.
    r.body.replace("</PROFRS>", "</MSGSETLIST>");
  }
  return r;
}

}  // namespace TestServers
