// The engine's detail records as text. Apart from the engine, because only they format amounts
// for display: a process that only sums the rows links no display code.
#include "reports/CashFlow.h"

#include "ui/AmountFormat.h"

namespace Reporting {

QString CashFlowDetail::text(qint64 baseDecimals, bool byTag) const {
  QString memoText = memo;
  memoText.replace(u':', u' ');
  QString line = QString::number(key) + u':' + QString::number(transactionId) + u':' +
                 UI::FormatAmount(amount, false, baseDecimals) + u':' + memoText;
  if (byTag) line += u':' + QString::number(tagId);
  return line;
}

QStringList CashFlowResult::detailLines() const {
  QStringList out;
  out.reserve(qsizetype(details.size()));
  for (const CashFlowDetail& d : details)
    out.append(d.text(baseDecimals, subtotal == kCashFlowByTag));
  return out;
}

}  // namespace Reporting
