// The two hosts of the transaction editor: the modal form window, and the borderless inline
// editor laid over a register row (a child of the register list, following its scrolling,
// run in a local event loop so its opener keeps a synchronous result).
#pragma once

#include <QPoint>
#include <QPointer>
#include <optional>

#include "transactions/EditorWindows.h"
#include "transactions/TransactionContainer.h"
#include "ui/ItemWindows.h"

class TransactionWindow : public FormEditorWindow {
  Q_OBJECT

 public:
  TransactionWindow(const Transactions::EditorArgs& args, bool hideAddMore);
  ~TransactionWindow() override;

  TransactionContainer* mTransactionContainer = nullptr;
  // Records the entry without the user (an automatic reminder).
  void RecordButtonPush();
  // Where it opens with no place of its own kept: centred on the window of `list`, the register
  // it is opened from (none: where the opener puts it).
  void PlaceOverOwner(const QWidget* list);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool mPlaceKept = false;  // a place stored from its last close applies
  std::optional<QPoint> mOpenedAt;  // where it was placed as it opened
};

class InlineTransactionWindow : public InlineEditorWindow {
  Q_OBJECT

 public:
  // The editor is a child of the register list.
  explicit InlineTransactionWindow(const Transactions::EditorArgs& args);

  TransactionContainer* mTransactionContainer = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
};

namespace Transactions {

// Makes the form window and the inline editor the hosts the transaction opener uses.
void InstallTransactionHosts();

}  // namespace Transactions
