// The host registry of the transaction editor and the choice of host for a request.
#include "transactions/TransactionHosts.h"

#include "ui/WindowOpeners.h"

namespace Transactions {

QString HostClass(HostKind kind) {
  switch (kind) {
    case HostKind::Form:
      return QStringLiteral("TransactionWindow");
    case HostKind::Inline:
      return QStringLiteral("InlineTransactionWindow");
    case HostKind::InvestmentForm:
      return QStringLiteral("InvestmentTransactionWindow");
    case HostKind::InlineInvestment:
      return QStringLiteral("InlineInvestmentTransactionWindow");
  }
  return {};
}

void RegisterHost(HostKind kind, HostFactory factory) {
  UI::windowOpeners().Register<ButtonResultWindow*(const HostRequest&)>(HostClass(kind),
                                                                        std::move(factory));
}

HostFactory FindHost(HostKind kind) {
  return UI::windowOpeners().Find<ButtonResultWindow*(const HostRequest&)>(HostClass(kind));
}

void UnregisterHosts() {
  for (HostKind kind :
       {HostKind::Form, HostKind::Inline, HostKind::InvestmentForm, HostKind::InlineInvestment})
    UI::windowOpeners().Unregister(HostClass(kind));
}

HostKind chooseHost(const UI::ItemWindowRequest& r, bool investmentEntry, bool useForm,
                    qint64 viewingAccountId) {
  const bool form = r.recordWithoutShowing || r.reminderId != -1 || useForm || r.forceForm ||
                    (investmentEntry && r.accountId != viewingAccountId) || r.invoiceId != -1;
  if (investmentEntry) return form ? HostKind::InvestmentForm : HostKind::InlineInvestment;
  return form ? HostKind::Form : HostKind::Inline;
}

qint64 inlineRowFor(const UI::ItemWindowRequest& r, int rowCount, int sortedColumn,
                    bool sortedDescending) {
  if (r.itemId.trimmed() != QStringLiteral("-1")) return r.row;
  if (sortedColumn >= 0 && sortedDescending) return 0;
  return rowCount > 0 ? rowCount - 1 : 0;
}

}  // namespace Transactions
