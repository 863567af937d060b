// The reminder editor: one window for a transaction, memo or loan reminder with its schedule.
// The window shows a ReminderForm: it is filled from the form (loaded without running the
// controls' handlers) and read back into one for the checks and the save, so the rules live
// in ReminderForm and the window keeps only what the controls do as the user edits.
#pragma once

#include <QDate>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "entities/reminders/ReminderForm.h"
#include "entities/reminders/ReminderWindowRoom.h"
#include "ui/ButtonResultWindow.h"

class CategoryComboBox;
class ColonCheckBox;
class ColonLabel;
class CustomAmountField;
class CustomComboBox;
class CustomDateControl;
class CustomHelpButton;
class CustomPushButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class RecordButtonsContainer;
class SafePopupMenu;
class TagFieldContainer;

namespace DataWindows {
class UpDownArrows;
}

namespace Reminders {

// The split editor as the reminder editor hands its lines over: by value, answering true when
// the user saved; the ids of the stored lines removed are appended to `deleted`. Registered
// under kSplitEditorClass by the transaction library.
using SplitEditorOpener = bool(qint64 accountId, Platform::Currency amount,
                               Transactions::SplitLines& lines, QList<qint64>& deleted);
inline constexpr const char* kSplitEditorClass = "SplitsWindow";

// Where the monthly page's day box n (1 to 32, 32 being "Last") stands in the window: eight
// columns of four rows, every box of a row as high as the others and level with them.
QRect MonthDayBoxPlace(int n);

}  // namespace Reminders

class ReminderWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // reminderId -1 with transactionId -1: a new reminder; a transaction id makes a new reminder
  // from that transaction. description and amount preset the fields of a new one (an amount
  // above 0 is a deposit, below 0 a withdrawal).
  ReminderWindow(qint64 reminderId, qint64 transactionId, bool hideAddMore,
                 const QString& description = {}, double amount = 0, QWidget* parent = nullptr);

  qint64 mItemId = -1;
  qint64 mTransactionId = -1;
  QString mInitialDescription;
  double mInitialBalance = 0;
  qint64 mNewItemID = -1;
  bool mChanged = false;
  bool mSaving = false;
  bool mSplitOpen = false;
  bool mLoading = false;  // the form is being filled: its handlers do nothing
  bool mLending = false;  // the loan page's direction, from the loan account chosen last
  Transactions::SplitLines mSplits;
  QList<qint64> mDeletedItemIDs;
  QString mOfxPayeeListId;
  QString mOfxPayeeAccountNumber;
  QString mOfxPaymentMemo;

  // Kind and description.
  QRadioButton* TransactionRadio;
  QRadioButton* LoanRadio;
  QRadioButton* GeneralRadio;
  QGroupBox* RGroup;
  QStackedWidget* RPanel;
  ColonLabel* RDescriptionText;
  QLineEdit* DescriptionField;

  // Transaction page.
  ColonLabel* SourceAccountLabel;
  SafePopupMenu* SourceAccountPopup;
  ColonLabel* NumberLabel;
  CustomComboBox* NumberCombo;
  ColonLabel* PayeeLabel;
  CustomComboBox* PayeeCombo;
  ColonLabel* CategoryLabel;
  CategoryComboBox* CategoryCombo;
  ColonLabel* TagLabel;
  TagFieldContainer* TagFieldContainer1;
  ColonLabel* DebitLabel;
  CustomAmountField* DebitField;
  ColonLabel* CreditLabel;
  CustomAmountField* CreditField;
  CustomPushButton* SplitButton;
  ColonLabel* MemoLabel;
  QLineEdit* MemoField;

  // Memo page.
  ColonLabel* MemoLabel2;
  QPlainTextEdit* MemoField2;

  // Loan page.
  ColonLabel* LoanPayeeLabel;
  CustomComboBox* LoanPayeeCombo;
  ColonLabel* LoanMemoLabel;
  QLineEdit* LoanMemoField;
  ColonLabel* LoanSourceAccountLabel;
  SafePopupMenu* LoanSourceAccountPopup;
  ColonLabel* LoanAccountLabel;
  SafePopupMenu* LoanAccountPopup;
  ColonLabel* LoanInterestCategoryLabel;
  CategoryComboBox* LoanInterestCategoryCombo;
  ColonLabel* LoanEscrowCategoryLabel;
  CategoryComboBox* LoanEscrowCategoryCombo;
  ColonLabel* LoanNumberLabel;
  CustomComboBox* LoanNumberCombo;
  ColonLabel* TagLabelLoan;
  TagFieldContainer* TagFieldContainerLoan;
  ColonLabel* LoanPaymentLabel;
  CustomAmountField* LoanPaymentField;
  ColonLabel* LoanEscrowPaymentLabel;
  CustomAmountField* LoanEscrowPaymentField;
  ColonLabel* LoanPaymentsPerYearLabel;
  SafePopupMenu* LoanPaymentsPerYearPopup;

  // Schedule.
  QGroupBox* GroupBox1;
  ColonLabel* NextDateLabel;
  CustomDateControl* NextDateField;
  ColonLabel* Label1;
  SafePopupMenu* RepeatPopup;
  ColonCheckBox* RepeatUntilCheckBox;
  CustomDateControl* RepeatUntilDateField;
  QStackedWidget* FrequencyPagePanel;
  QLineEdit* DaysTextField;
  DataWindows::UpDownArrows* DaysTextFieldUpDownArrows;
  QLabel* DaysTextFieldLabel;
  ColonLabel* FrequencyLabel2;
  SafePopupMenu* WeeklyFrequencyPopup;
  std::array<QCheckBox*, 7> WeeklyCheckBoxes{};  // WeeklyCheckBoxSun .. WeeklyCheckBoxSat
  ColonLabel* FrequencyLabel;
  SafePopupMenu* MonthlyFrequencyPopup;
  std::array<QCheckBox*, 32> MonthCheckBoxes{};  // MonthCheckBox01 .. MonthCheckBox32

  // Bottom strip.
  QCheckBox* AutoRecordCheckBox;
  QComboBox* cbAutoRecordDays;
  QLabel* lblAutoRecordDays;
  QLabel* lblReminderOptions;
  QLabel* lblTransferHowTo;
  CustomHelpButton* HelpButton;
  CustomPushButton* ConfigureBillPayButton;
  RecordButtonsContainer* RecordButtonsContainer1;

  // The form the controls show, and showing one.
  Reminders::ReminderForm Form() const;
  void ShowForm(const Reminders::ReminderForm& form);

  void PopulateReminderFields();
  void PopulateSplitFields();
  void CalculateLoanPayment();
  bool CheckSplitOpen();
  bool ValidateReminderInput();
  void RecordButtonsContainer1_RecordAction();
  void RecordButtonsContainer1_CancelAction();
  void SplitButton_Action();
  void LoanAccountPopup_Change();
  bool Event_CancelClose() override;

  // Lays the content out for a screen whose free area is `screenFree` beside an owner whose
  // frame is `ownerFrame` (none without an owner shown), the window framed by `frame`, and sizes
  // the window for it: the content gives way to the smaller of the two rooms
  // (ReminderWindowRoom::RoomBeside), re-lays its day boxes and captions only where that room
  // is still short of its width (ReminderWindowRoom::kReLayings), and stays within it, scrolling
  // down, wherever a laying fits it across; else as the screen holds it. Each time from the
  // content as the text size made it.
  QSize LayOutWithin(const QSize& screenFree, const std::optional<QSize>& ownerFrame,
                     const QMargins& frame);

 protected:
  void Open() override;

 private:
  // The content's size at the normal text size, the strip of buttons' height, and its blank under its buttons beyond
  // the 6 over them, which a short screen takes.
  static constexpr QSize kContentDesignSize{840, 576};
  static constexpr int kButtonStripHeight = 54;
  static constexpr int kStripSpare = 10;
  void buildKindSection();
  void buildSchedule();
  void buildBottomStrip();
  void connectHandlers();
  void markChanged() { mChanged = true; }
  void formatAmountOnLeave(CustomAmountField* field);
  void fillCategoryFromPayee();
  void updateBillPayButton(SafePopupMenu* popup);
  // The bill-pay payee, account number and memo the reminder's payments go with.
  void ConfigureBillPayButton_Action();
  void applyLendingState(bool lending);
  void RepeatPopup_Change();
  void stepDays(int delta);
  QWidget* fieldWidget(Reminders::FormField field) const;
  // At Large and Larger the controls take the size the entry windows take and every box grows
  // for them; the window then shows as much of its content as its screen holds, scrolling the
  // rest.
  void fitToTextSize();
  void fitToScreen();
  // The source account's chooser and the number box share their row by their needs
  // (ReminderWindowRoom::ShareRow), the number's caption in its own place between them. While
  // the window's size is being found the number box keeps its widest row whole; once it is
  // (`numberToItsText`), the box gives way down to what it shows where the account's name is
  // cut, and takes its widest row again once that is its text.
  void shareSourceRow(bool numberToItsText);
  // The source account's row given what it lacks for the widest name whole beside the number
  // box at its least for what it holds (ReminderWindowRoom::ShareRowLack): first the blank a
  // wider kind's page leaves beside it, then the blank the schedule's box leaves beside the
  // kinds' box, then the content widened by at most `spare`, each kind's rows that end at its
  // page's right edge ending further on, both boxes with them (ReminderWindowRoom::WideningFor).
  // How much wider the content became.
  int widenForSourceName(int spare);
  // The row as the laying left it, kept (mSourceRowLaid), then shared for the number's text.
  void settleSourceRow();
  // The kept row shared again for the number's text as it is now, the window widened for it
  // within the room beside its owner, its centre kept.
  void reshareSourceRow();
  // The content given back `across` points of its width and `down` of its height where its
  // fields, captions and blanks can give them (ReminderWindowRoom::NarrowedBy), so that it needs
  // no sideways scroll on a small screen.
  void giveWay(int across, int down);
  // The boxes, their controls and the stacks' pages, as the narrowing sees them.
  std::vector<QWidget*> laidOutWidgets() const;
  // The schedule's day boxes in the columns `how` gives (the week's and the month's), and each
  // kind's captions above their fields where it says so; each box and what stands below it moved
  // down by the rows they then take.
  void reLay(const ReminderWindowRoom::ReLaying& how);
  // The box and its stack `grown` taller, what stands below the box moved down by it, and
  // `narrowed` narrower, as its pages' widest row became: its margins beyond them kept.
  void reshapeBox(QGroupBox* box, QStackedWidget* stack, int grown, int narrowed);
  // Where the widest row of the stack's pages ends.
  static int pagesRight(const QStackedWidget* stack);

  // Every control stands on the content, which scrolls where the screen is too small for it.
  QScrollArea* mScroll = nullptr;
  QWidget* mContent = nullptr;
  // How far the strip of buttons has moved from its design's place.
  QSize mStripShift;
  // The content as the text size made it, before it gave way to any screen.
  std::vector<std::pair<QWidget*, QRect>> mTextSized;
  std::vector<std::pair<QLabel*, Qt::Alignment>> mTextSizedAlignments;
  QSize mTextSizedContent;
  // The source account's chooser, the number's caption and its box as the last laying left them.
  std::optional<std::array<QRect, 3>> mSourceRowLaid;
  // The content's room across beside the owner and on the screen at the last laying.
  int mRoomAcross = 0;
};
