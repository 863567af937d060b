// The base of the windows that list items of the open data file (accounts, categories, payees,
// tags, currencies): one multi-selection list, the Add / Edit / Delete bar (Add the default
// button, so Return adds; a double click edits), the rebuild of the list after every change
// with the edited row selected again, and the frame the window remembers in its five
// preferences ("<prefix>Left", "Top", "Width", "Height", "Maximized").
#pragma once

#include <QList>
#include <functional>

#include "ui/WindowFrames.h"
#include "platform/anchors/AnchorLayout.h"
#include "ui/controls/HighContrastFriendlyWindow.h"

class CustomListBox;
class RecordButtonsContainer;
class QCloseEvent;
namespace Data {
class CWDatabase;
}

namespace Entities {

class ItemListWindow : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  // prefix names the window's frame preferences; the design size is also the minimum size
  // unless minimumSize says otherwise. The list grows with the window, the bar keeps to the
  // bottom right corner.
  ItemListWindow(const QString& prefix, const QString& title, QSize designSize,
                 const QRect& listRect, QPoint barPosition, QSize minimumSize = {},
                 QWidget* parent = nullptr);

  CustomListBox* List;
  RecordButtonsContainer* ButtonsContainer;
  // Places the window's further controls at their designed rectangles.
  Platform::AnchorLayout* Layout;
  // The frame bookkeeping of the window's events.
  Preferences::WindowStateFlags mState;

  // Refills the list from the data file; no row is selected afterwards.
  virtual void PopulateList() = 0;

  // The row ids of the selected rows, top to bottom.
  QList<qint64> SelectedIds() const;
  // Selects the first row whose tag is the id, alone; no row when none has it.
  void SelectRowWithId(qint64 id);
  // Selects the row at the index, or the last row when the list is shorter; none when empty.
  void SelectRowAtOrLast(int index);

  // Open: the editor of the item (id -1 a new one), shown by `edit`, which answers its result
  // code; after anything but 1 (nothing changed) the list is refilled with the edited item,
  // or the one just added, selected: the file's last added row, unless `addedId` says which
  // (an editor that adds rows of other tables after its item); the window then widens for
  // its names as it did when it opened, unless the user has sized it.
  void OpenItem(qint64 id, const std::function<qint64()>& edit,
                const std::function<qint64()>& addedId = {});
  // Delete: with rows selected and the user's yes, `remove` deletes the selected items in one
  // step (telling of any it keeps), then `after` runs and the list is refilled with the row
  // where the first selected one was (or the last) selected. A failure, already shown and
  // rolled back, leaves the list as it showed.
  void DeleteSelectedItems(
      const std::function<void(Data::CWDatabase&, const QList<qint64>&)>& remove,
      const std::function<void()>& after = {});

 protected:
  // Captions, filling and the stored frame; then the derived window's own opening.
  void Open() final;
  virtual void OpenList() {}

  // Add (the Record button, Return), Edit (the Add more button, a double click) and Delete
  // (the Cancel button).
  virtual void AddItem() = 0;
  virtual void EditItem(qint64 id) = 0;
  virtual void DeleteSelected() = 0;

  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void EditAction();

  QString mPrefix;
  // The width the window opened with, while it may still widen for its names; -1 once a frame
  // the user sized was used.
  int mWidthSet = -1;
  int mDesignedWidth = 0;
  bool mShown = false;
};

}  // namespace Entities
