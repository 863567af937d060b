// A register row's own values: its texts, its tag, and the stored values its reading turns
// into figures, actions and dates.
#include <QDate>
#include <QString>

#include "core/strings/Strings.h"
#include "ui/register/RegisterRows.h"

namespace Register {

void RegisterRow::setText(RowText which, const QString& given) {
  // Other rows name this table's texts by their indexes, or its next text would lie past what
  // an index holds: this row takes a table of its own, of its texts alone.
  if (!mTexts || mTexts->ref.loadAcquire() != 1 || mTexts->size() > kMostTextIndex) {
    const QString text = given;
    QExplicitlySharedDataPointer<RowTexts> own(new RowTexts);
    for (size_t t = 0; t < size_t(RowText::Count); ++t) {
      const RowText each = RowText(t);
      if (const quint32 index = packedIndex(each); index != 0)
        setPackedIndex(each, own->add(mTexts->at(index)));
    }
    mTexts = std::move(own);
    setPackedIndex(which, mTexts->add(text));
    return;
  }
  setPackedIndex(which, mTexts->add(given));
}

QVariant RegisterRow::rowTag() const {
  // An own or incoming row's tag is rowTagNumber's.
  switch (kind) {
    case RowKind::Own:
    case RowKind::Incoming:
      return QVariant(transactionId);
    case RowKind::SplitLine:
      return QString::number(transactionId) + QLatin1Char(';') + QString::number(splitId);
    case RowKind::Projected:
      return QStringLiteral("reminder;") + QString::number(reminderId);
    case RowKind::BalanceOnly:
    case RowKind::BlankEntry:
      break;
  }
  return {};
}

QString InvestmentPayee(const QString& security, const QString& payee, double quantity,
                        const QString& figures) {
  if (!security.isEmpty()) return security + QStringLiteral(": ") + figures;
  if (!payee.isEmpty() || quantity == 0) return payee;
  return figures;
}

QString InvestmentActionName(qint64 code) {
  switch (code) {
    case 0:
      return Strings::kBuy();
    case 1:
      return Strings::kSell();
    case 2:
      return Strings::kDividend();
    case 3:
      return Strings::kReinvestDividend();
    case 4:
      return Strings::kZuzorOell();
    case 5:
      return Strings::kCoverShort();
    case 6:
      return Strings::kWithdrawal();
    case 7:
      return Strings::kDeposit();
    case 8:
      return Strings::kMiscIncome();
    case 9:
      return Strings::kMiscExpense();
    case 10:
      return Strings::kSharesIn();
    case 11:
      return Strings::kSharesOut();
    default:
      return {};
  }
}

QDate StoredDate(const char* chars, int n) {
  if (!chars) return {};
  if (n >= 10 && chars[4] == '-' && chars[7] == '-') {
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    bool digits = true;
    for (int p = 0; p < 3 && digits; ++p)
      for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
        if (chars[i] < '0' || chars[i] > '9') {
          digits = false;
          break;
        }
        parts[p] = parts[p] * 10 + (chars[i] - '0');
      }
    if (digits) return QDate(parts[0], parts[1], parts[2]);
  }
  return QDate::fromString(QString::fromUtf8(chars, n).left(10), Qt::ISODate);
}

}  // namespace Register
