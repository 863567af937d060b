// The bill-payment family of the OFX client: the replies to the payee requests (add, change,
// delete, the whole list) and the payment requests (pay, change, cancel, the account's list),
// with the getters the requests read right after them. The family's settings and last error
// work as every family's.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include "platform/ofx/OfxEngine.h"

namespace Ofx {

class BillPayment : public Family {
 public:
  enum class Reply {
    AddPayee,
    ModifyPayee,
    DeletePayee,
    SyncPayees,
    PayBill,
    ModifyBill,
    CancelPayment,
    SyncPayments
  };

  // 0 when the reply holds the answer to that request with a status of 0.
  qint64 ReadReply(QByteArrayView bytes, Reply kind);

  QString GetPayeeListId() const { return mPayeeListId; }

  qint64 GetSyncPayeeCount() const { return mPayees.size(); }
  QString GetSyncPayeeListId(qint64 i) const;
  QString GetSyncPayeeName(qint64 i) const { return payeeField(i, u"NAME"); }
  QString GetSyncPayeeAddress1(qint64 i) const { return payeeField(i, u"ADDR1"); }
  QString GetSyncPayeeAddress2(qint64 i) const { return payeeField(i, u"ADDR2"); }
  QString GetSyncPayeeAddress3(qint64 i) const { return payeeField(i, u"ADDR3"); }
  QString GetSyncPayeeCity(qint64 i) const { return payeeField(i, u"CITY"); }
  QString GetSyncPayeeState(qint64 i) const { return payeeField(i, u"STATE"); }
  QString GetSyncPayeePostalCode(qint64 i) const { return payeeField(i, u"POSTALCODE"); }
  QString GetSyncPayeeCountry(qint64 i) const { return payeeField(i, u"COUNTRY"); }
  QString GetSyncPayeePhone(qint64 i) const { return payeeField(i, u"PHONE"); }
  QString GetSyncPayeeAccountNum(qint64 i) const;

  qint64 GetSyncPaymentCount() const { return mPayments.size(); }
  QString GetSyncPaymentPayeeListId(qint64 i) const;
  QString GetSyncPaymentMemo(qint64 i) const { return paymentInfo(i, u"MEMO"); }
  QString GetSyncPaymentAmount(qint64 i) const { return amountText(paymentInfo(i, u"TRNAMT")); }
  // "MM/dd/yyyy hh:mm:ss a", the form of the family's DateFormat setting.
  QString GetSyncPaymentDateDue(qint64 i) const;
  QString GetSyncPaymentStatus(qint64 i) const;
  QString GetSyncPaymentId(qint64 i) const;
  QString GetSyncPaymentPayeeAccount(qint64 i) const { return paymentInfo(i, u"PAYACCT"); }

 private:
  QString payeeField(qint64 i, QStringView name) const;
  QString paymentInfo(qint64 i, QStringView name) const;
  int payment(qint64 i) const { return i >= 0 && i < mPayments.size() ? mPayments[i] : -1; }

  QString mPayeeListId;
  QList<int> mPayees;    // PAYEERS of a payee list
  QList<int> mPayments;  // PMTRS of a payment list
};

// "20250201" or "20250201143000..." as "02/01/2025 12:00:00 AM" or "02/01/2025 02:30:00 PM";
// empty when the text does not start with eight digits.
QString dateTimeText(QStringView ofxDate);

}  // namespace Ofx
