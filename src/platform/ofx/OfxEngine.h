// The OFX client's families as the importers and Direct Connect call them: each keeps its own
// settings, its last error (repeated until its next operation) and the reply or statement it
// read last, and answers counts and 0-based getters about it. Everything is read from memory.
//
// Text forms: dates "MM/dd/yyyy" from the digits as written (no time-zone shift), amounts
// signed with a point ("-19,78" gives "-19.78", "+150,00" gives "150.00"), empty
// text for a field the reply lacks.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/ofx/OfxDocument.h"

namespace Ofx {

// "yyyyMMdd..." → "MM/dd/yyyy"; empty when the text does not start with eight digits.
QString dateText(QStringView ofxDate);
// A number as the families hand it out: trimmed, no "+", "," as the point (a grouping comma
// before a point is dropped).
QString amountText(QStringView ofxAmount);

struct Status {
  bool present = false;
  QString code, severity, message;
  bool ok() const { return !present || code.trimmed() == u"0"; }
};
// The STATUS aggregate directly under an element.
Status statusOf(const Document& doc, int element);
// The sign-on reply's status.
Status signonStatus(const Document& doc);
// "OFX server error (CODE) MESSAGE", the message left out when there is none.
QString serverError(const Status& status);

enum class StatementKind { Bank, CreditCard, Investment };

// One statement reply: the transaction wrapper (STMTTRNRS, CCSTMTTRNRS, INVSTMTTRNRS, or -1
// when the statement stands alone) with its status, and the statement (-1 when the reply
// carries only a status).
struct StatementReply {
  StatementKind kind;
  int wrapper = -1;
  int statement = -1;
  Status status;
};
QList<StatementReply> statementReplies(const Document& doc);

// Investment transaction aggregates numbered as TxType answers them.
const QStringList& investmentTransactionNames();

class Family {
 public:
  virtual ~Family() = default;
  // "Key=Value": the setting holds for the family's later operations; "ExtraTags=X" adds an
  // end tag that later reads let through. Answers empty text.
  QString Config(const QString& setting);
  QString GetLastError2() const { return mLastError; }
  // The end tag that closed nothing open, when that failed the last read; empty otherwise.
  const QString& unbalancedTag() const { return mDoc.unbalancedTag(); }
  // Every such end tag of the last read (Document::unbalancedTags).
  const QStringList& unbalancedTags() const { return mDoc.unbalancedTags(); }
  QString setting(const QString& key) const { return mSettings.value(key.toUpper()); }
  // Whether an "ExtraTags" setting already lets this end tag through.
  bool acceptsEndTag(const QString& name) const {
    return mExtraTagKeys.contains(name.toCaseFolded());
  }

 protected:
  // Reads the reply, with the sign-on status checked: 0, else an error code with the error set.
  qint64 readReply(QByteArrayView bytes);
  // readReply, then the transaction wrapper's status and the reply inside it.
  qint64 readWrappedReply(QByteArrayView bytes, QStringView wrapper, QStringView reply,
                          int& replyNode);
  QString mLastError;
  QMap<QString, QString> mSettings;
  QStringList mExtraTags;
  QSet<QString> mExtraTagKeys;  // the same, case-folded: a damaged file may name thousands
  Document mDoc;
};

class StatementFamily : public Family {
 public:
  explicit StatementFamily(StatementKind kind) : mKind(kind) {}
  StatementKind kind() const { return mKind; }
  // 0 when a statement of the family's kind was read: the first in the reply, or the one
  // after skipping that many of them.
  qint64 ReadOFXData(QByteArrayView bytes, qint64 skip = 0);
  const Document& document() const { return mDoc; }
  int statement() const { return mStatement; }

  qint64 TxCount() const { return mTx.size(); }
  // The statement's transaction lists whose rows were read: more than one where the bank
  // split the statement's rows.
  qint64 TransactionListCount() const { return mLists.size(); }
  QString AccountId() const;
  QString CardNumber() const { return AccountId(); }
  QString LedgerBalance() const;
  QString AvailableCash() const;
  QString CurrencyCode() const;
  QString StartDate() const;
  QString EndDate() const;

  // Bank and card transactions (STMTTRN).
  QString TxCheckNumber(qint64 i) const { return field(i, u"CHECKNUM"); }
  QString TxTypeDescription(qint64 i) const { return field(i, u"TRNTYPE"); }
  QString TxDatePosted(qint64 i) const;
  QString TxPayeeName(qint64 i) const;
  QString TxAmount(qint64 i) const { return amountText(field(i, u"TRNAMT")); }
  QString TxMemo(qint64 i) const { return field(i, u"MEMO"); }
  QString TxFITID(qint64 i) const { return field(i, u"FITID"); }

  // Investment transactions (INVTRANLIST's aggregates; INVBANKTRAN through its STMTTRN).
  QString TxAggregate(qint64 i) const;
  QString TxName(qint64 i) const { return field(i, u"NAME"); }
  QString TxSecurityId(qint64 i) const;
  QString TxDate(qint64 i) const;
  QString TxUnits(qint64 i) const { return amountText(field(i, u"UNITS")); }
  QString TxUnitPrice(qint64 i) const { return amountText(field(i, u"UNITPRICE")); }
  QString TxTotal(qint64 i) const;
  qint64 TxType(qint64 i) const;
  // The fee parts a trade names, and which way a transfer moved its shares ("IN", "OUT").
  QString TxCommission(qint64 i) const { return amountText(field(i, u"COMMISSION")); }
  QString TxFees(qint64 i) const { return amountText(field(i, u"FEES")); }
  QString TxTransferAction(qint64 i) const { return field(i, u"TFERACTION").trimmed(); }

  qint64 SecCount() const { return mSecurities.size(); }
  QString SecSecurityId(qint64 i) const;
  QString SecTicker(qint64 i) const;
  QString SecName(qint64 i) const;

 private:
  int tx(qint64 i) const { return i >= 0 && i < mTx.size() ? mTx[i] : -1; }
  QString field(qint64 i, QStringView name) const;
  // The statement's part of that name: its child, else (an aggregate above it left unclosed,
  // an empty leaf before it) the first one below it.
  int part(int within, QStringView name) const;
  int account() const;
  int transactionList() const;  // BANKTRANLIST or INVTRANLIST

  StatementKind mKind;
  int mStatement = -1;
  QList<int> mTx;
  QList<int> mLists;
  QList<int> mSecurities;
};

class BankStatement : public StatementFamily {
 public:
  BankStatement() : StatementFamily(StatementKind::Bank) {}
};
class CCStatement : public StatementFamily {
 public:
  CCStatement() : StatementFamily(StatementKind::CreditCard) {}
};
class InvStatement : public StatementFamily {
 public:
  InvStatement() : StatementFamily(StatementKind::Investment) {}
};

// The institution's profile reply (PROFRS).
class FiProfile : public Family {
 public:
  qint64 ReadReply(QByteArrayView bytes);
  bool SignonPinChangeFirst(qint64 index) const { return signonFlag(index, u"CHGPINFIRST"); }
  bool SignonClientUIdReq(qint64 index) const { return signonFlag(index, u"CLIENTUIDREQ"); }
  qint64 MessageSetCount() const { return mSets.size(); }
  // "BANKMSGSET" → "BANK".
  QString MessageSetName(qint64 i) const;
  QString MessageSetUrl(qint64 i) const;
  QString MessageSetAggregate(qint64 i) const;

 private:
  bool signonFlag(qint64 index, QStringView flag) const;
  QList<int> mSets;
  QList<int> mSignons;
};

// The account information reply (ACCTINFORS).
class Account : public Family {
 public:
  qint64 ReadReply(QByteArrayView bytes);
  qint64 GetAccCount() const { return mAccounts.size(); }
  QString GetAccDescription(qint64 i) const;
  QString GetAccBankId(qint64 i) const;
  QString GetAccId(qint64 i) const;
  QString GetAccType(qint64 i) const;
  // "BANKING", "CREDITCARD" or "INVESTMENT".
  QString GetAccServiceType(qint64 i) const;
  QString AccAggregate(qint64 i) const;

 private:
  int info(qint64 i) const;  // BANKACCTINFO, CCACCTINFO or INVACCTINFO
  QList<int> mAccounts;
};

// The client as one object: every family with its own state.
class Engine {
 public:
  void Initialize() {}
  BankStatement bank;
  CCStatement card;
  InvStatement investment;
  FiProfile profile;
  Account account;
};

}  // namespace Ofx
