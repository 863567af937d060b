// The two hosts of the investment transaction form: the modal window, and the borderless inline
// editor laid over a register row (a child of the register list, following its scrolling, run
// in a local event loop so its opener keeps a synchronous result).
#pragma once

#include "transactions/InvestmentContainer.h"
#include "ui/ButtonResultWindow.h"
#include "ui/InlineEditors.h"

class InvestmentTransactionWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  InvestmentTransactionWindow(const Transactions::EditorArgs& args, bool hideAddMore);

  InvestmentTransactionContainer* mInvestmentTransactionContainer = nullptr;
  // Records the entry as Save would.
  void RecordButtonPush();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
};

class InlineInvestmentTransactionWindow : public ButtonResultWindow, public InlineEditor {
  Q_OBJECT

 public:
  explicit InlineInvestmentTransactionWindow(const Transactions::EditorArgs& args);
  ~InlineInvestmentTransactionWindow() override;

  InvestmentTransactionContainer* mInvestmentTransactionContainer = nullptr;
  QWidget* GetParent() const override {
    return mInvestmentTransactionContainer ? mInvestmentTransactionContainer->GetParent() : nullptr;
  }
  int GetScrollRow() const override {
    return mInvestmentTransactionContainer ? int(mInvestmentTransactionContainer->GetScrollRow())
                                           : -1;
  }
  void SizeInlineWindow() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void reject() override;
  // While shown, input to the rest of its window is held back, but the register still scrolls.
  bool eventFilter(QObject* watched, QEvent* event) override;
};

namespace Transactions {

// Makes the investment form's two hosts those the transaction opener uses for investment
// entries; the application calls it once at start-up, after InstallTransactionHosts.
void InstallInvestmentTransactionHosts();

}  // namespace Transactions
