// What the two hosts of the transaction and investment forms do alike: the modal window's
// record bar keys and close question, and the inline editor's frameless place over a register
// row (following its scrolling and columns, holding back input to the rest of its window).
#pragma once

#include <optional>

#include "transactions/EditorForm.h"
#include "ui/ButtonResultWindow.h"
#include "ui/InlineEditors.h"

class QCloseEvent;

namespace Transactions {
struct HostRequest;

// The editor's arguments from a host request.
EditorArgs EditorArgsOf(const HostRequest& h);
// The same for an inline host over the request's register row; nothing without a register.
std::optional<EditorArgs> InlineEditorArgsOf(const HostRequest& h);
// Leaves the close to go on with the host's result.
void CloseWithResult(ButtonResultWindow& host, QCloseEvent* event);
}  // namespace Transactions

class FormEditorWindow : public ButtonResultWindow {
  Q_OBJECT

 protected:
  FormEditorWindow();
  // Takes `form` as the window's editor: over the whole window, the record bar's Record the
  // default button, Add More hidden with `hideAddMore`.
  void holdForm(EditorForm* form, bool hideAddMore);
  // The close question of a changed entry the user did not record: true when the user keeps
  // the window (the close is ignored and the result is Cancel).
  bool keptOpen(QCloseEvent* event, bool changed);
  void reject() override;

 private:
  EditorForm* mForm = nullptr;
};

class InlineEditorWindow : public ButtonResultWindow, public InlineEditor {
  Q_OBJECT

 public:
  ~InlineEditorWindow() override;

  QWidget* GetParent() const override { return mForm ? mForm->GetParent() : nullptr; }
  int GetScrollRow() const override { return mForm ? int(mForm->GetScrollRow()) : -1; }
  void SizeInlineWindow() override;
  bool HoldsTypedEntry() const override;
  bool EditsRecordedEntry() const override;
  bool RecordEntry() override;

 protected:
  // A frameless child of the register list, hidden until it is laid over its row; with
  // `keyReleases`, key releases elsewhere in its window are held back too.
  InlineEditorWindow(CustomListBox* list, bool keyReleases);
  // Takes `form` as the editor, which follows its row as the register scrolls and its columns
  // are resized, and lays it over the row.
  void holdForm(EditorForm* form, CustomListBox* list);

  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void reject() override;
  // While shown, input to the rest of its window is held back, but the register still scrolls.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The list's room beside its rows goes with the editor.
  void giveBackRowsRoom();
  EditorForm* mForm = nullptr;
  bool mKeyReleases = false;
};
