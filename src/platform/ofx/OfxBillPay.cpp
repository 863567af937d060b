/*
 * Reads bill-payment replies into node indexes of the parsed document, from which the getters
 * fetch texts on demand. ReadReply comes first: a sync kind fills the payee or the payment list,
 * any other kind only the single payee list id. The indexes mean something only in the document of
 * that same read.
 */
#include "platform/ofx/OfxBillPay.h"

#include <QTime>

namespace Ofx {

namespace {

struct ReplyNames {
  QStringView wrapper, reply;
};

// The sync kinds give an empty pair; ReadReply deals with them before it asks here.
ReplyNames namesOf(BillPayment::Reply kind) {
  switch (kind) {
    case BillPayment::Reply::AddPayee:
      return {u"PAYEETRNRS", u"PAYEERS"};
    case BillPayment::Reply::ModifyPayee:
      return {u"PAYEEMODTRNRS", u"PAYEEMODRS"};
    case BillPayment::Reply::DeletePayee:
      return {u"PAYEEDELTRNRS", u"PAYEEDELRS"};
    case BillPayment::Reply::PayBill:
      return {u"PMTTRNRS", u"PMTRS"};
    case BillPayment::Reply::ModifyBill:
      return {u"PMTMODTRNRS", u"PMTMODRS"};
    case BillPayment::Reply::CancelPayment:
      return {u"PMTCANCTRNRS", u"PMTCANCRS"};
    case BillPayment::Reply::SyncPayees:
    case BillPayment::Reply::SyncPayments:
      break;
  }
  return {};
}

}  // namespace

QString dateTimeText(QStringView ofxDate) {
  const QString date = dateText(ofxDate);
  if (date.isEmpty()) return {};
  const QStringView d = ofxDate.trimmed();
  QTime time(0, 0);
  // Eight date digits and six of time: "20250201143000" gives "143000" from place 8, while
  // "202502011430" is too short and keeps midnight.
  if (d.size() >= 14) {
    const QTime t = QTime::fromString(d.sliced(8, 6).toString(), QStringLiteral("HHmmss"));
    // An impossible time such as "250000" also leaves midnight, so the date is still shown.
    if (t.isValid()) time = t;
  }
  return date + u' ' + time.toString(QStringLiteral("hh:mm:ss AP"));
}

qint64 BillPayment::ReadReply(QByteArrayView bytes, Reply kind) {
  // Emptied before anything can fail, so a failed read leaves no indexes from an earlier reply.
  mPayeeListId.clear();
  mPayees.clear();
  mPayments.clear();
  if (kind == Reply::SyncPayees || kind == Reply::SyncPayments) {
    if (const qint64 r = readReply(bytes)) return r;
    const bool payees = kind == Reply::SyncPayees;
    const int sync = mDoc.descendant(mDoc.root(), payees ? u"PAYEESYNCRS" : u"PMTSYNCRS");
    if (sync < 0) {
      mLastError = payees ? QStringLiteral("no PAYEESYNCRS reply") : QStringLiteral("no PMTSYNCRS reply");
      return 4;
    }
    for (int trn : mDoc.children(sync, payees ? u"PAYEETRNRS" : u"PMTTRNRS")) {
      const Status s = statusOf(mDoc, trn);
      // A refused entry is left out without failing the read: the count may be lower than the
      // number of wrappers, even 0, with 0 returned.
      if (!s.ok()) continue;
      const int rs = mDoc.child(trn, payees ? u"PAYEERS" : u"PMTRS");
      if (rs >= 0) (payees ? mPayees : mPayments) << rs;
    }
    return 0;
  }
  const ReplyNames names = namesOf(kind);
  int rs = -1;
  if (const qint64 r = readWrappedReply(bytes, names.wrapper, names.reply, rs)) return r;
  mPayeeListId = mDoc.valueAt(rs, u"PAYEELSTID");
  return 0;
}

QString BillPayment::GetSyncPayeeListId(qint64 i) const {
  return i >= 0 && i < mPayees.size() ? mDoc.valueAt(mPayees[i], u"PAYEELSTID") : QString();
}

// These fields stand one level down, in PAYEE; the list id and account number stand directly in
// PAYEERS.
QString BillPayment::payeeField(qint64 i, QStringView name) const {
  if (i < 0 || i >= mPayees.size()) return {};
  return mDoc.valueAt(mDoc.child(mPayees[i], u"PAYEE"), name);
}

QString BillPayment::GetSyncPayeeAccountNum(qint64 i) const {
  return i >= 0 && i < mPayees.size() ? mDoc.valueAt(mPayees[i], u"PAYACCT") : QString();
}

QString BillPayment::paymentInfo(qint64 i, QStringView name) const {
  return mDoc.valueAt(mDoc.child(payment(i), u"PMTINFO"), name);
}

// The id inside PMTINFO wins; the one directly in PMTRS serves only when that is missing or empty.
QString BillPayment::GetSyncPaymentPayeeListId(qint64 i) const {
  const QString inInfo = paymentInfo(i, u"PAYEELSTID");
  return inInfo.isEmpty() ? mDoc.valueAt(payment(i), u"PAYEELSTID") : inInfo;
}

QString BillPayment::GetSyncPaymentDateDue(qint64 i) const {
  return dateTimeText(paymentInfo(i, u"DTDUE"));
}

QString BillPayment::GetSyncPaymentStatus(qint64 i) const {
  return mDoc.valueAt(payment(i), u"PMTPRCSTS/PMTPRCCODE");
}

QString BillPayment::GetSyncPaymentId(qint64 i) const {
  return mDoc.valueAt(payment(i), u"SRVRTID");
}

}  // namespace Ofx
