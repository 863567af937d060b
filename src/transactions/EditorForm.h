// What the transaction form and the investment form share: the editor's arguments, where the
// form lies (its register, row and host window), the entry it edits, and the controls both
// forms have in the same role, so one host and one set of steps serve them both.
#pragma once

#include <QFont>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <initializer_list>
#include <optional>

#include "transactions/InlineLayout.h"
#include "transactions/SeeThrough.h"
#include "ui/controls/ButtonBars.h"

class ButtonResultWindow;
class ColonLabel;
class CustomDateControl;
class CustomHelpButton;
class CustomListBox;
class SafePopupMenu;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace Transactions {

// The editor's arguments in their order, each at its value for "none".
struct EditorArgs {
  QString itemId = QStringLiteral("-1");
  qint64 reminderId = -1;
  qint64 accountId = -1;
  bool cleared = false;
  CustomListBox* list = nullptr;
  QWidget* parent = nullptr;
  qint64 scrollRow = -1;
  bool isInline = false;
  qint64 column = -1;
  qint64 invoiceId = -1;
  bool forceAccountPopup = false;
  // The account of the register the entry is seen from (-1 none): it picks the status side.
  qint64 viewingAccountId = -1;
};

}  // namespace Transactions

class EditorForm : public QWidget {
 public:
  ~EditorForm() override;

  // ---- Properties -------------------------------------------------------------------------
  QString mItemId;
  qint64 mAccountID = -1;
  // The account of the register the entry is seen from: whether the account row shows, and
  // which side's status the cleared box holds.
  qint64 mViewingAccountID = -1;
  bool mCleared = false;
  QPointer<CustomListBox> mList;
  QPointer<QWidget> mParent;
  qint64 mScrollRow = -1;
  bool mInline = false;
  ButtonResultWindow* mContainerParent = nullptr;
  qint64 mColumn = -1;
  bool mChanged = false;
  qint64 mNewItemID = 0;

  // ---- Controls both forms have ------------------------------------------------------------
  CustomDateControl* TransactionDate;
  ColonLabel* DateLabel;
  QLineEdit* MemoField;
  ColonLabel* MemoLabel;
  QLineEdit* RateField;
  ColonLabel* RateLabel;
  SafePopupMenu* AccountPopup;
  ColonLabel* AccountLabel;
  CustomHelpButton* HelpButton;
  RecordButtonsContainer* RecordButtonsContainer1;
  QCheckBox* ClearedBox;
  QLabel* ReconciledLabel;
  QLabel* ClrBalanceLabel;
  QPushButton* btnTransparent;
  QTimer* InitialFocusTimer;

  bool GetInline() const { return mInline; }
  QWidget* GetParent() const { return mParent; }
  qint64 GetScrollRow() const { return mScrollRow; }
  // Lays the inline form's host over its row and the register's current columns.
  virtual void SizeInlineWindow() = 0;

 protected:
  EditorForm(const Transactions::EditorArgs& args, ButtonResultWindow* host);

  // Tab goes through `order` in turn.
  void chainTabOrder(std::initializer_list<QWidget*> order);
  // Turns the form see-through or back; `fields` are the form's own fields that fade.
  void toggleSeeThrough(std::initializer_list<QWidget*> fields);
  // Lays the inline host over its row and gives the places of its fields; nothing when the
  // form is not inline or its row is not placed yet.
  std::optional<Transactions::InlineLayoutResult> layOverRow();
  // A field's width for the widest text it offers, its frame and drop-down button included, in
  // the font it has: what the column under it takes while the entry is open.
  static int widestFieldWidth(const QComboBox& combo);
  // The field's frame and button beside its text: what it needs beyond the text it shows.
  static int fieldChrome(const QComboBox& combo);
  // The inline host's type: the date and the fields among `fields` in the list's font at the
  // size its rows draw in, as tall as that font needs while the row has room; the captions and
  // buttons among them and the record bar's buttons two points under the form's, 8 at the
  // least. Gives that smaller font.
  QFont setInlineFonts(std::initializer_list<QWidget*> fields);
  // The fields' font and heights again, after a step that set every control's font.
  void fitInlineFields();
  // The record bar's three buttons 90 wide, packed against the bar's right end.
  void narrowRecordButtons();

  // What the form showed before it turned see-through, so it comes back as it was.
  Transactions::SeeThroughState mSeeThrough;
  // The inline host's fields that draw in the list's font, and their heights in it.
  QList<QWidget*> mInlineFields;
  Transactions::InlineControlHeights mInlineHeights;
};

namespace Transactions {

// Connects the controls both forms have to the form's steps of the same names.
template <class Form>
void ConnectFormSteps(Form* form) {
  QObject::connect(form->InitialFocusTimer, &QTimer::timeout, form,
                   &Form::InitialFocusTimer_Action);
  QObject::connect(form->btnTransparent, &QPushButton::clicked, form,
                   &Form::btnTransparent_Action);
  QObject::connect(form->RecordButtonsContainer1, &RecordButtonsContainer::RecordAction, form,
                   &Form::RecordButtonsContainer1_RecordAction);
  QObject::connect(form->RecordButtonsContainer1, &RecordButtonsContainer::CancelAction, form,
                   &Form::RecordButtonsContainer1_CancelAction);
  QObject::connect(form->RecordButtonsContainer1, &RecordButtonsContainer::AddMoreAction, form,
                   &Form::RecordButtonsContainer1_AddMoreAction);
}

}  // namespace Transactions
