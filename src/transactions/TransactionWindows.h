// The two hosts of the transaction editor: the modal form window, and the borderless inline
// editor laid over a register row (a child of the register list, following its scrolling,
// run in a local event loop so its opener keeps a synchronous result).
#pragma once

#include <QPointer>

#include "transactions/TransactionContainer.h"
#include "ui/ButtonResultWindow.h"
#include "ui/InlineEditors.h"
#include "ui/ItemWindows.h"

class TransactionWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  TransactionWindow(const Transactions::EditorArgs& args, bool hideAddMore);
  ~TransactionWindow() override;

  TransactionContainer* mTransactionContainer = nullptr;
  // Records the entry without the user (an automatic reminder).
  void RecordButtonPush();
  // Where it opens with no place of its own kept: over the rows of `list`, the register it is
  // opened from (none: where the opener puts it).
  void PlaceOverRows(const QWidget* list);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  bool mPlaceKept = false;  // a place stored from its last close applies
};

class InlineTransactionWindow : public ButtonResultWindow, public InlineEditor {
  Q_OBJECT

 public:
  // The editor is a child of the register list.
  explicit InlineTransactionWindow(const Transactions::EditorArgs& args);
  ~InlineTransactionWindow() override;

  TransactionContainer* mTransactionContainer = nullptr;
  QWidget* GetParent() const override {
    return mTransactionContainer ? mTransactionContainer->GetParent() : nullptr;
  }
  int GetScrollRow() const override {
    return mTransactionContainer ? int(mTransactionContainer->GetScrollRow()) : -1;
  }
  void SizeInlineWindow() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // While shown, input to the rest of its window is held back, but the register still scrolls.
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

namespace Transactions {

// Makes the form window and the inline editor the hosts the transaction opener uses.
void InstallTransactionHosts();

}  // namespace Transactions
