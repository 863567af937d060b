/*
 * Turns sign-on data and request values into a finished OFX document, or into an error when a
 * value can't be written. The public request functions pick a message set and pass build a
 * callback; build writes the header and sign-on, runs the callback inside the message set, and
 * then checks the writer once. Requests for a single action go through transaction, which adds an
 * identifier, while the two sync requests write straight into the message set. Element order
 * matters throughout, because the OFX DTDs fix the sequence inside an aggregate. The last function
 * masks secrets in text meant for logging.
 */
#include "platform/ofx/OfxRequestWriter.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUuid>
#include <functional>

namespace Ofx::Requests {

namespace {

// Text that is not a number counts as SGML, so an empty or mistyped version still yields a
// document: "211" gives Xml, "103" and "abc" give Sgml.
Writer::Form formOf(const QString& version) {
  bool number = false;
  const int v = version.trimmed().toInt(&number);
  return number && v >= 200 ? Writer::Form::Xml : Writer::Form::Sgml;
}

// Only XML versions pass through. "103" is SGML and is announced as "102", while " 211 " is
// announced as "211".
QString headerVersion(const QString& version) {
  return formOf(version) == Writer::Form::Xml ? version.trimmed() : QStringLiteral("102");
}

// Fourteen digits in UTC with no zone suffix, which OFX reads as GMT; 5 March 2024, 14:07:09
// becomes "20240305140709". Local time here would shift the stamp by the zone's offset.
QString nowText() {
  return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
}

// Without braces the text is 36 characters, the most that OFX allows in a TRNUID.
QString uid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

using Body = std::function<void(Writer&)>;

// The body runs before this returns, so callers may hand in lambdas that capture their arguments
// by reference. The results of the leaf calls are ignored on purpose of the flow: a refused value
// leaves the writer failed for good, and the single check at the end finds it.
Built build(const SignOn& s, const QString& messageSet, const Body& body) {
  Writer w(formOf(s.ofxVersion), headerVersion(s.ofxVersion));
  w.open(u"OFX");
  w.open(u"SIGNONMSGSRQV1");
  w.open(u"SONRQ");
  w.leaf(u"DTCLIENT", nowText());
  w.leaf(u"USERID", s.user);
  w.leaf(u"USERPASS", s.password);
  w.leaf(u"LANGUAGE", u"ENG");
  // The aggregate is left out only when both values are empty; with either one set, ORG is written
  // whatever it holds.
  if (!s.fiOrg.isEmpty() || !s.fiId.isEmpty()) {
    w.open(u"FI");
    w.leaf(u"ORG", s.fiOrg);
    if (!s.fiId.isEmpty()) w.leaf(u"FID", s.fiId);
    w.close(u"FI");
  }
  w.leaf(u"APPID", s.appId);
  w.leaf(u"APPVER", s.appVersion);
  if (!s.clientUid.isEmpty()) w.leaf(u"CLIENTUID", s.clientUid);
  w.close(u"SONRQ");
  // A password change travels in the sign-on message set, after SONRQ has closed. SONRQ still
  // carries the current password, which authenticates the change.
  if (!s.newPassword.isEmpty()) {
    w.open(u"PINCHTRNRQ");
    w.leaf(u"TRNUID", uid());
    w.open(u"PINCHRQ");
    w.leaf(u"USERID", s.user);
    w.leaf(u"NEWUSERPASS", s.newPassword);
    w.close(u"PINCHRQ");
    w.close(u"PINCHTRNRQ");
  }
  w.close(u"SIGNONMSGSRQV1");
  w.open(messageSet);
  body(w);
  w.close(messageSet);
  w.close(u"OFX");
  // On failure the body stays empty and only the error is filled, so a partly written document
  // never reaches the caller.
  Built b;
  b.ok = w.ok();
  if (b.ok)
    b.body = w.bytes();
  else
    b.error = QStringLiteral("a value of the request holds a control character");
  return b;
}

// A transaction wrapper with a new TRNUID around the request.
void transaction(Writer& w, QStringView wrapper, const Body& inner) {
  w.open(wrapper);
  // A fresh identifier is made on each call, so building the same request twice gives two
  // different transactions to the server.
  w.leaf(u"TRNUID", uid());
  inner(w);
  w.close(wrapper);
}

void bankAccountFrom(Writer& w, const BankAccount& a) {
  w.open(u"BANKACCTFROM");
  w.leaf(u"BANKID", a.bankId);
  w.leaf(u"ACCTID", a.accountId);
  // An empty type goes out as CHECKING; other text is passed on unchecked, so it must already be
  // an OFX account type.
  w.leaf(u"ACCTTYPE", a.accountType.isEmpty() ? QStringLiteral("CHECKING") : a.accountType);
  w.close(u"BANKACCTFROM");
}

// Optional address lines and the country are left out when empty. The other fields are written
// even when empty, so the caller has to fill them beforehand.
void payee(Writer& w, const PayeeValues& p) {
  w.open(u"PAYEE");
  w.leaf(u"NAME", p.name);
  w.leaf(u"ADDR1", p.address1);
  if (!p.address2.isEmpty()) w.leaf(u"ADDR2", p.address2);
  if (!p.address3.isEmpty()) w.leaf(u"ADDR3", p.address3);
  w.leaf(u"CITY", p.city);
  w.leaf(u"STATE", p.state);
  w.leaf(u"POSTALCODE", p.postalCode);
  if (!p.country.isEmpty()) w.leaf(u"COUNTRY", p.country);
  w.leaf(u"PHONE", p.phone);
  w.close(u"PAYEE");
}

// Shared by new and changed payments, so a field added here appears in both. The list id is
// written only when there is one, but the full payee follows in either case.
void paymentInfo(Writer& w, const PaymentValues& p) {
  w.open(u"PMTINFO");
  bankAccountFrom(w, p.from);
  w.money(u"TRNAMT", p.amount);
  if (!p.payeeListId.isEmpty()) w.leaf(u"PAYEELSTID", p.payeeListId);
  payee(w, p.payee);
  w.leaf(u"PAYACCT", p.payeeAccount);
  w.leaf(u"DTDUE", p.due.toString(QStringLiteral("yyyyMMdd")));
  if (!p.memo.isEmpty()) w.leaf(u"MEMO", p.memo);
  w.close(u"PMTINFO");
}

// For 5 March 2024 this gives "20240305", or "20240305000000" when dateOnly is false.
QString dateField(const QDate& d, bool dateOnly) {
  return d.toString(QStringLiteral("yyyyMMdd")) + (dateOnly ? QString() : QStringLiteral("000000"));
}

}  // namespace

Built profile(const SignOn& s) {
  return build(s, QStringLiteral("PROFMSGSRQV1"), [](Writer& w) {
    transaction(w, u"PROFTRNRQ", [](Writer& w) {
      w.open(u"PROFRQ");
      w.leaf(u"CLIENTROUTING", u"MSGSET");
      // A date long past makes the server's profile count as newer than the client's copy, so the
      // server sends it rather than answering that the client is up to date.
      w.leaf(u"DTPROFUP", u"19900101");
      w.close(u"PROFRQ");
    });
  });
}

Built accountList(const SignOn& s) {
  return build(s, QStringLiteral("SIGNUPMSGSRQV1"), [](Writer& w) {
    transaction(w, u"ACCTINFOTRNRQ", [](Writer& w) {
      w.open(u"ACCTINFORQ");
      // As with the profile, the old date asks for the account list whatever has changed since.
      w.leaf(u"DTACCTUP", u"19900101");
      w.close(u"ACCTINFORQ");
    });
  });
}

Built statement(const SignOn& s, const StatementValues& v) {
  // The date range is the same for the three kinds of statement, so they share this lambda. It
  // refers to v and lives on this stack frame, which is enough because build calls it before
  // returning.
  const auto tranList = [&v](Writer& w) {
    w.open(u"INCTRAN");
    w.leaf(u"DTSTART", dateField(v.start, v.dateOnly));
    w.leaf(u"DTEND", dateField(v.end, v.dateOnly));
    w.leaf(u"INCLUDE", u"Y");
    w.close(u"INCTRAN");
  };
  switch (v.kind) {
    case StatementKind::Bank:
      return build(s, QStringLiteral("BANKMSGSRQV1"), [&](Writer& w) {
        transaction(w, u"STMTTRNRQ", [&](Writer& w) {
          w.open(u"STMTRQ");
          bankAccountFrom(w, v.account);
          tranList(w);
          w.close(u"STMTRQ");
        });
      });
    case StatementKind::CreditCard:
      return build(s, QStringLiteral("CREDITCARDMSGSRQV1"), [&](Writer& w) {
        transaction(w, u"CCSTMTTRNRQ", [&](Writer& w) {
          w.open(u"CCSTMTRQ");
          w.open(u"CCACCTFROM");
          w.leaf(u"ACCTID", v.account.accountId);
          w.close(u"CCACCTFROM");
          tranList(w);
          w.close(u"CCSTMTRQ");
        });
      });
    // Leaves the switch for the investment request below, which also ends the function with a
    // return on every path.
    case StatementKind::Investment:
      break;
  }
  return build(s, QStringLiteral("INVSTMTMSGSRQV1"), [&](Writer& w) {
    transaction(w, u"INVSTMTTRNRQ", [&](Writer& w) {
      w.open(u"INVSTMTRQ");
      w.open(u"INVACCTFROM");
      w.leaf(u"BROKERID", v.brokerId);
      w.leaf(u"ACCTID", v.account.accountId);
      w.close(u"INVACCTFROM");
      tranList(w);
      // Open orders are left out, while positions and balances are asked for along with the
      // transactions.
      w.leaf(u"INCOO", u"N");
      w.open(u"INCPOS");
      w.leaf(u"INCLUDE", u"Y");
      w.close(u"INCPOS");
      w.leaf(u"INCBAL", u"Y");
      w.close(u"INVSTMTRQ");
    });
  });
}

Built addPayee(const SignOn& s, const PayeeValues& p, const QString& payeeAccount) {
  return build(s, QStringLiteral("BILLPAYMSGSRQV1"), [&](Writer& w) {
    transaction(w, u"PAYEETRNRQ", [&](Writer& w) {
      w.open(u"PAYEERQ");
      payee(w, p);
      w.leaf(u"PAYACCT", payeeAccount);
      w.close(u"PAYEERQ");
    });
  });
}

Built modifyPayee(const SignOn& s, const QString& payeeListId, const PayeeValues& p,
                  const QString& payeeAccount) {
  return build(s, QStringLiteral("BILLPAYMSGSRQV1"), [&](Writer& w) {
    transaction(w, u"PAYEEMODTRNRQ", [&](Writer& w) {
      w.open(u"PAYEEMODRQ");
      w.leaf(u"PAYEELSTID", payeeListId);
      payee(w, p);
      w.leaf(u"PAYACCT", payeeAccount);
      w.close(u"PAYEEMODRQ");
    });
  });
}

Built deletePayee(const SignOn& s, const QString& payeeListId) {
  return build(s, QStringLiteral("BILLPAYMSGSRQV1"), [&](Writer& w) {
    transaction(w, u"PAYEEDELTRNRQ", [&](Writer& w) {
      w.open(u"PAYEEDELRQ");
      w.leaf(u"PAYEELSTID", payeeListId);
      w.close(u"PAYEEDELRQ");
    });
  });
}

Built syncPayees(const SignOn& s, const QString& token) {
  return build(s, QStringLiteral("BILLPAYMSGSRQV1"), [&](Writer& w) {
    w.open(u"PAYEESYNCRQ");
    // The word REFRESH, in any letter case, asks for the whole payee list instead of the changes
    // since a token. Other text is sent as the token itself.
    if (token.compare(u"REFRESH", Qt::CaseInsensitive) == 0)
      w.leaf(u"REFRESH", u"Y");
    else
      w.leaf(u"TOKEN", token);
    w.leaf(u"REJECTIFMISSING", u"N");
    w.close(u"PAYEESYNCRQ");
  });
}

Built payBill(const SignOn& s, const PaymentValues& p) {
  return build(s, QStringLiteral("BILLPAYMSGSRQV1"), [&](Writer& w) {
    transaction(w, u"PMTTRNRQ", [&](Writer& w) {
      w.open(u"PMTRQ");
      paymentInfo(w, p);
      w.close(u"PMTRQ");
    });
  });
}

Built modifyBill(const SignOn& s, const PaymentValues& p) {
  return build(s, QStringLiteral("BILLPAYMSGSRQV1"), [&](Writer& w) {
    transaction(w, u"PMTMODTRNRQ", [&](Writer& w) {
      w.open(u"PMTMODRQ");
      // The server's id names the payment to change, and the complete payment details follow.
      // payBill doesn't write paymentId.
      w.leaf(u"SRVRTID", p.paymentId);
      paymentInfo(w, p);
      w.close(u"PMTMODRQ");
    });
  });
}

Built cancelPayment(const SignOn& s, const QString& paymentId) {
  return build(s, QStringLiteral("BILLPAYMSGSRQV1"), [&](Writer& w) {
    transaction(w, u"PMTCANCTRNRQ", [&](Writer& w) {
      w.open(u"PMTCANCRQ");
      w.leaf(u"SRVRTID", paymentId);
      w.close(u"PMTCANCRQ");
    });
  });
}

Built syncPayments(const SignOn& s, const BankAccount& from, const QString& token) {
  return build(s, QStringLiteral("BILLPAYMSGSRQV1"), [&](Writer& w) {
    w.open(u"PMTSYNCRQ");
    w.leaf(u"TOKEN", token);
    w.leaf(u"REJECTIFMISSING", u"N");
    bankAccountFrom(w, from);
    w.close(u"PMTSYNCRQ");
  });
}

QString redacted(const QString& traffic) {
  // The value runs up to the next "<" or line end, so the pattern fits SGML leaves, which have no
  // closing tag, as well as XML ones. The writer escapes "<" inside values, so a password holding
  // one is still matched whole.
  static const QRegularExpression secret(
      QStringLiteral("(<(USERPASS|NEWUSERPASS|USERKEY)>)([^<\\r\\n]*)"),
      QRegularExpression::CaseInsensitiveOption);
  QString out = traffic;
  // The tag is put back and the value becomes eight asterisks whatever its length, even when
  // empty: "<USERPASS>abc" becomes "<USERPASS>********".
  out.replace(secret, QStringLiteral("\\1********"));
  return out;
}

}  // namespace Ofx::Requests
