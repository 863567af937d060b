// The windows of check printing: Print Checks (the account, the options and the Print and
// Calibrate commands), Select Checks (single queued checks ticked) and Verify Checks (which
// printed checks came out right).
#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <optional>

#include "ui/ButtonResultWindow.h"
#include "ui/controls/CustomListBox.h"

class ColonLabel;
class NoteLabel;
class OKCancelButtonsContainer;
class PushButtonDots;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolButton;
class SafePopupMenu;
class CustomHelpButton;

namespace Checks {

// What Print says when the account has no check waiting to be printed.
QString NoChecksToPrintText();
// What Verify checks did, for the main window's status line: how many printed checks keep
// their new numbers and how many went back to the queue.
QString VerifiedText(const QString& account, int kept, int requeued);

// The list of both check windows: one row per check, a check-box column first, the row's tag
// the transaction's id; Space ticks or unticks the selected row.
class CheckList : public CustomListBox {
 public:
  using CustomListBox::CustomListBox;

  // The headings, none of them sorting, and the check-box column.
  void SetUp(const QStringList& headings);
  void TickAll(bool on);
  // Once filled: the check boxes, numbers, dates and amounts as wide as their texts, the payees
  // the rest, a payee longer than its room ending in "…".
  void FitColumns(int payeeColumn);
  qint64 IdOf(int row) const { return RowTag(row).toLongLong(); }

 protected:
  bool Event_KeyDown(const QString& key) override;
};

class SelectChecksWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit SelectChecksWindow(QWidget* parent = nullptr);

  void Populate(qint64 accountId, const QList<qint64>& ticked);

  QList<qint64> TransactionIds;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;
  OKCancelButtonsContainer* OKCancelButtonsContainer2;
  CheckList* List;

 protected:
  void Open() override;
  void keyPressEvent(QKeyEvent* event) override;
};

class VerifyChecksWindow : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  explicit VerifyChecksWindow(QWidget* parent = nullptr);

  void Populate(const QList<qint64>& ids);

  // Once answered: how many checks kept their numbers and how many were put back.
  int Kept = 0;
  int Requeued = 0;
  bool Answered = false;

  ColonLabel* SelectWhichChecksPrintedLabel;
  CheckList* List;
  NoteLabel* NoteLabel1;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Puts the marker back on the rows (all of them, or the unticked ones) and closes; a failed
  // write changes none and leaves the window open.
  void requeueAndClose(bool all);
  bool mClosing = false;
};

class PrintChecksWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit PrintChecksWindow(QWidget* parent = nullptr);

  QList<qint64> TransactionIds;

  // The room the window opens within: its screen's free area, its owner's frame and the frame
  // the window manager draws around each. Given before it opens (another screen's), it is taken
  // instead of the one it opens on.
  struct Room {
    QRect screenFree;
    std::optional<QSize> ownerFrame;
    QMargins frame;
  };
  std::optional<Room> OpensWithin;

  ColonLabel* AccountLabel;
  SafePopupMenu* AccountPopup;
  QRadioButton* AllRadio;
  QRadioButton* SelectedRadio;
  PushButtonDots* SelectButton;
  QLineEdit* FirstCheckNumberField;
  SafePopupMenu* FirstPagePopup;
  NoteLabel* NoteLabel1;
  ColonLabel* PageOrientationLabel;
  ColonLabel* ChecksOnFirstPageLabel;
  ColonLabel* FirstCheckNumberLabel;
  QToolButton* PortraitButton;
  QToolButton* LandscapeButton;
  QCheckBox* AddressCheck;
  CustomHelpButton* HelpButton;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;
  SafePopupMenu* VouchersPopup;
  ColonLabel* VouchersLabel;
  ColonLabel* FontSizeLabel;
  QComboBox* PrintFontSizeCombo;
  ColonLabel* FontNameLabel;
  SafePopupMenu* FontNamePopup;
  ColonLabel* lblPreset;
  SafePopupMenu* pmPreset;
  QCheckBox* chkPrintStubs;

 protected:
  void Open() override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FontNamePopup_Open();
  void AccountPopup_Change();
  void VouchersPopup_Change();
  void chkPrintStubs_Action();
  void SelectButton_Action();
  void Print_Action();
  void Calibrate_Action();
  void Event_Close();
  qint64 chosenAccount() const;
  // At the normal size the form widens for the account chooser's longest name, as far as the
  // room's width lets it; false when it keeps its width.
  bool widenForAccountNames(int roomWidth);
  // Lays the window out for the text size the user chose within the room: no larger than it
  // where its content permits, the design's layout wherever the room holds it
  // (PrintCheckLayoutIn); false when it keeps its design's size and places.
  bool layOutWithin(const Room& room);
  void proposeFirstNumber();
  // The typed first number when a run may start at it; else nothing, after saying why.
  std::optional<qint64> acceptedFirstNumber(qint64 account);

  // The font chooser's row of the stored font when the window opened (-1: none).
  int mStoredFontRow = -1;
};

// Registers the Print Checks window's opener for the File menu and the calibration window's.
void InstallCheckWindows();

}  // namespace Checks
