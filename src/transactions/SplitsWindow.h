// SplitsWindow: the editor of a transaction's or a reminder's split lines. The caller hands in
// its lines by reference; the window works on a copy (SplitEditing) shown in its grid, and only
// Save writes the lines back, in grid order, and reports the ids of the deleted stored lines.
// Cancel and every other close leave the caller's lines as they were. Return in a field presses
// Add, or Save while the entry fields are blank; on a button, that button.
#pragma once

#include <QList>
#include <memory>

#include "ui/WindowFrames.h"
#include "transactions/SplitEditing.h"
#include "ui/ButtonResultWindow.h"

class CategoryComboBox;
class ColonLabel;
class CustomAmountField;
class CustomListBox;
class CustomPushButton;
class OKCancelButtonsContainer;
class PushButtonShortcut;
class QLabel;
class QLineEdit;
class TagFieldContainer;

namespace Platform {
class AnchorLayout;
}

class SplitsWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // lines may be null only for the stand-in window that brings an open one to the front.
  SplitsWindow(qint64 accountId, Platform::Currency entryAmount, Transactions::SplitLines* lines,
               bool noRate, QWidget* parent = nullptr);
  ~SplitsWindow() override;

  // The ids of the lines deleted in this opening, -1 for lines never stored.
  QList<qint64> DeletedItemIDs;
  bool mChanged = false;
  // Maximized and minimized as the state changes tell them; the bounds are stored by them.
  Preferences::WindowStateFlags mState;

  ColonLabel* SCategoryText;
  CategoryComboBox* SCategoryCombo;
  ColonLabel* SWithdrawalText;
  CustomAmountField* SWithdrawalField;
  ColonLabel* SDepositText;
  CustomAmountField* SDepositField;
  ColonLabel* TagLabel;
  TagFieldContainer* TagFieldContainer1;
  ColonLabel* SplitRateText;
  QLineEdit* SplitRateField;
  ColonLabel* SMemoText;
  QLineEdit* SMemoField;
  PushButtonShortcut* SAddButton;
  CustomPushButton* SDeleteButton;
  CustomPushButton* SEditButton;
  ColonLabel* SItemsText;
  QLabel* UnassignedLabel;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;
  CustomListBox* SplitList;
  QLabel* lblTransferHowTo;

  const Transactions::SplitEditing& editing() const { return *mEditing; }

  void SAddButton_Action();
  void SEditButton_Action();
  void SDeleteButton_Action();
  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction();
  void CheckShowSplitRate();
  void ShowSplitRateField(bool show, const QString& otherCode, const QString& ownCode);
  // Fills the grid from the rows, selecting the given row.
  void PopulateSplitFields(int selectRow = -1);
  void UpdateUnassignedLabel();

 protected:
  void Open() override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Presses what Return presses from where the focus is; false leaves it to the button.
  bool pressReturn(bool focusOnButton);
  void createControls();
  void connectHandlers();
  void setUpGrid();
  void addRateColumn();
  bool saveSplits();
  bool entryPending() const;
  QList<int> selectedRows() const;

  Transactions::SplitLines* mLines;
  std::unique_ptr<Transactions::SplitEditing> mEditing;
  Platform::AnchorLayout* mLayout = nullptr;
  bool mClosing = false;
};

namespace Transactions {

// What Return presses in the splits window: the focused button; else, from a field, Add while
// a line is being entered and Save while the entry fields are blank.
enum class SplitsReturn { FocusedButton, Add, Save };
SplitsReturn SplitsReturnAction(bool focusOnButton, bool entryPending);

// Opens the splits window on an entry's lines, application-modal; true when the user saved,
// with lines rewritten and the deleted ids appended to deleted.
bool EditSplitLines(qint64 accountId, Platform::Currency entryAmount, SplitLines& lines,
                    bool noRate, QList<qint64>& deleted);

}  // namespace Transactions
