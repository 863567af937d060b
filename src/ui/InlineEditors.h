// What the window helpers need of the inline transaction editors that lie over a register row:
// the window whose register they cover, and re-laying them over their row. Both inline editor
// classes implement this beside their window base.
#pragma once

class QWidget;

// The property that marks a control of the window under an inline editor as still taking the
// mouse while the editor is open: the window's command buttons, whose menus lead where the
// keyboard's commands already do (each command settles a typed entry itself).
inline constexpr char kTakesClicksBesideInlineEntry[] = "takesClicksBesideInlineEntry";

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
  // The entry edits a transaction already recorded, not a new one.
  virtual bool EditsRecordedEntry() const { return false; }
  // Records the entry as its Record button does; false when it is refused and stays open.
  virtual bool RecordEntry() { return false; }
};
