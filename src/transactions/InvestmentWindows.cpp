// The investment form's window and inline hosts, and their factories.
#include "transactions/InvestmentWindows.h"

#include <QCloseEvent>

#include "core/strings/Strings.h"
#include "transactions/TransactionHosts.h"
#include "ui/controls/CustomPushButton.h"

// ---- Window host ------------------------------------------------------------------------------

InvestmentTransactionWindow::InvestmentTransactionWindow(const Transactions::EditorArgs& args,
                                                         bool hideAddMore) {
  setObjectName(QStringLiteral("InvestmentTransactionWindow"));
  setWindowTitle(Strings::kTransaction());
  setFixedSize(636, 360);
  // The caller's args are const, so a copy is changed. Row and column become -1 because this
  // window lies over no register row, even when the request came from one.
  Transactions::EditorArgs own = args;
  own.isInline = false;
  own.scrollRow = -1;
  own.column = -1;
  mInvestmentTransactionContainer = new InvestmentTransactionContainer(own, this);
  holdForm(mInvestmentTransactionContainer, hideAddMore);
  // Opened only after holdForm has taken the form, so the form's opening code runs inside a host
  // that is already set up; the inline host keeps the same order.
  mInvestmentTransactionContainer->Event_Open();
}

// Goes through the button's own click, so an entry recorded from code takes the same path as one
// the user saves.
void InvestmentTransactionWindow::RecordButtonPush() {
  mInvestmentTransactionContainer->RecordButtonsContainer1->RecordButton()->click();
}

void InvestmentTransactionWindow::closeEvent(QCloseEvent* event) {
  // A true answer ends the handler here, before CloseWithResult, so a window that stays open hands
  // on no result.
  if (keptOpen(event, mInvestmentTransactionContainer->mChanged)) return;
  Transactions::CloseWithResult(*this, event);
}

// ---- Inline host ------------------------------------------------------------------------------

InlineInvestmentTransactionWindow::InlineInvestmentTransactionWindow(
    const Transactions::EditorArgs& args)
    : InlineEditorWindow(args.list, false) {
  setObjectName(QStringLiteral("InlineInvestmentTransactionWindow"));
  Transactions::EditorArgs own = args;
  // Unlike the modal window, scrollRow and column keep the caller's values, since this editor is
  // placed over a list row.
  own.isInline = true;
  mInvestmentTransactionContainer = new InvestmentTransactionContainer(own, this);
  holdForm(mInvestmentTransactionContainer, args.list);
  mInvestmentTransactionContainer->Event_Open();
}

void InlineInvestmentTransactionWindow::closeEvent(QCloseEvent* event) {
  // The inline editor never asks before it goes.
  Transactions::CloseWithResult(*this, event);
}

// ---- Hosts ------------------------------------------------------------------------------------

namespace Transactions {

void InstallInvestmentTransactionHosts() {
  RegisterHost(HostKind::InvestmentForm, [](const HostRequest& h) -> ButtonResultWindow* {
    return new InvestmentTransactionWindow(EditorArgsOf(h), h.request.hideAddMore);
  });
  RegisterHost(HostKind::InlineInvestment, [](const HostRequest& h) -> ButtonResultWindow* {
    // Without usable inline arguments the factory answers null, and OpenTransactionItem then asks
    // for the InvestmentForm host instead. A host that is made has no parent here; runModal
    // deletes it after it closes.
    const std::optional<EditorArgs> a = InlineEditorArgsOf(h);
    return a ? new InlineInvestmentTransactionWindow(*a) : nullptr;
  });
}

}  // namespace Transactions
