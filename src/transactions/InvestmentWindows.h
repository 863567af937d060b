// The two hosts of the investment transaction form: the modal window, and the borderless inline
// editor laid over a register row (a child of the register list, following its scrolling, run
// in a local event loop so its opener keeps a synchronous result).
#pragma once

#include "transactions/EditorWindows.h"
#include "transactions/InvestmentContainer.h"

class InvestmentTransactionWindow : public FormEditorWindow {
  Q_OBJECT

 public:
  InvestmentTransactionWindow(const Transactions::EditorArgs& args, bool hideAddMore);

  InvestmentTransactionContainer* mInvestmentTransactionContainer = nullptr;
  // Records the entry as Save would.
  void RecordButtonPush();

 protected:
  void closeEvent(QCloseEvent* event) override;
};

class InlineInvestmentTransactionWindow : public InlineEditorWindow {
  Q_OBJECT

 public:
  explicit InlineInvestmentTransactionWindow(const Transactions::EditorArgs& args);

  InvestmentTransactionContainer* mInvestmentTransactionContainer = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
};

namespace Transactions {

// Makes the investment form's two hosts those the transaction opener uses for investment
// entries; the application calls it once at start-up, after InstallTransactionHosts.
void InstallInvestmentTransactionHosts();

}  // namespace Transactions
