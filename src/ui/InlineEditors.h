// What the window helpers need of the inline transaction editors that lie over a register row:
// the window whose register they cover, and re-laying them over their row. Both inline editor
// classes implement this beside their window base.
#pragma once

class QWidget;

class InlineEditor {
 public:
  virtual ~InlineEditor() = default;
  // The window whose register list the editor covers; null while it holds no editor.
  virtual QWidget* GetParent() const = 0;
  // Lays the editor again over its row and the register's current columns.
  virtual void SizeInlineWindow() = 0;
  // The register row the editor covers; a second request over the same window scrolls there.
  virtual int GetScrollRow() const { return -1; }
  // The entry holds what the user typed and has not recorded.
  virtual bool HoldsTypedEntry() const { return false; }
  // Records the entry as its Record button does; false when it is refused and stays open.
  virtual bool RecordEntry() { return false; }
};
