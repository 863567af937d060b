// InvestmentTransactionContainer: the investment transaction form, hosted by the modal window
// or by the inline editor over a register row. It binds its widgets to an InvestmentDraft:
// the fields each action enables, the proposed total and price, the exchange rate of a
// transfer across currencies, the check before recording and the one row recorded all come
// from the draft's rules (InvestmentDraft.h).
#pragma once

#include <optional>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "transactions/EditorForm.h"
#include "transactions/InvestmentDraft.h"
#include "transactions/SeeThrough.h"
#include "transactions/TransactionContainer.h"

class ButtonResultWindow;
class ColonLabel;
class CustomAmountField;
class CustomComboBox;
class CustomDateControl;
class CustomHelpButton;
class CustomListBox;
class RecordButtonsContainer;
class SafePopupMenu;
class QPushButton;

namespace Transactions {

// Where an inline entry closing leaves its register's sideways scroll: back at `before` (where the
// list stood as the entry opened) when the entry's own last scroll, to `leftByEntry`, still
// stands at `now`; nothing to do when the entry never scrolled it or the user scrolled it since.
std::optional<int> SidewaysScrollGivenBack(int before, std::optional<int> leftByEntry, int now);

}  // namespace Transactions

class InvestmentTransactionContainer : public EditorForm {
  Q_OBJECT

 public:
  InvestmentTransactionContainer(const Transactions::EditorArgs& args, ButtonResultWindow* host);
  ~InvestmentTransactionContainer() override;

  // ---- Controls ----------------------------------------------------------------------------
  ColonLabel* ActionLabel;
  CustomComboBox* ActionCombo;
  ColonLabel* InvestmentLabel;
  CustomComboBox* InvestmentCombo;
  ColonLabel* DividendLabel;
  CustomAmountField* DividendField;
  ColonLabel* QuantityLabel;
  CustomAmountField* QuantityField;
  ColonLabel* PriceLabel;
  CustomAmountField* PriceField;
  ColonLabel* FeeLabel;
  CustomAmountField* FeeField;
  ColonLabel* TransferLabel;
  CustomComboBox* TransferCombo;
  ColonLabel* TotalLabel;
  CustomAmountField* TotalField;

  // ---- Operations --------------------------------------------------------------------------
  void Event_Open();
  void SizeInlineWindow() override;
  void CalculateTotal();
  void CheckShowRate();
  void EnableFields();
  void PopulateTransactionFields();
  void ShowRateField(bool show, const QString& targetCode, const QString& sourceCode);
  bool ValidateTransactionInput();
  // The form as plain values.
  Transactions::InvestmentDraft Draft() const;
  // The action chosen (the selected row's code), Buy when none is.
  int ActionCode() const;

  void HelpButton_Action();
  void InitialFocusTimer_Action();
  void RecordButtonsContainer1_CancelAction();
  void RecordButtonsContainer1_RecordAction();
  void RecordButtonsContainer1_AddMoreAction();
  void ActionCombo_Open();
  void InvestmentCombo_Open();
  void ActionCombo_Change();
  void InvestmentCombo_Change();
  void ActionCombo_LostFocus();
  void TransferCombo_LostFocus();
  void AccountPopup_Change();
  void btnTransparent_Action();

  // The field under the register column k in the inline host, or null.
  QWidget* inlineFieldWithTab(qint64 k) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // The price text the program last proposed for the chosen security; empty once none is.
  QString mProposedPrice;
  void createControls();
  void connectHandlers();
  void styleForHost();
  // The form at the text size the user chose, grown for it as the other entry forms grow.
  void applyTextSize();
  // The window host's security chooser as wide as its widest security, the form growing for it
  // within the screen's free width.
  void giveSecuritiesRoom();
  void grow(int wider, int taller);
  int mAccountRowGrowth = 0;  // how much taller the text size made the source account row
  void loadReconciledMark();
  bool formKeyDown(const QString& key);
  void amountLostFocus(CustomAmountField* field, bool recalculate);
  void setAmount(CustomAmountField* field, double value);
  void applyFill(const Transactions::InvestmentFill& fill);
  // Inline: the register's columns hold the entry's fields for what they show (the action, the
  // figures) and offer room to its choosers. Each hold fits the columns again, and the window
  // lays the entry out anew from within that fit: the holds made there would be lost to it, so
  // while these are made, that laying out holds nothing.
  void holdInlineRoom();
  bool mHoldingRoom = false;
  // Records; another: open a blank entry after a successful record.
  void record(bool another);

  // The edited row is reconciled on the viewing side (the inline host shows its mark).
  bool mReconciled = false;
  bool mRateWasVisible = false;
  // The rate text was typed by the user (kept when the pair changes) or proposed for the pair.
  bool mRateTyped = false;
  QString mRatePair;
  // The register's sideways scroll as the entry opened, and where the entry's own scroll to show
  // a field left it; given back as the entry closes.
  void giveBackSidewaysScroll();
  int mSidewaysBefore = 0;
  std::optional<int> mSidewaysLeft;
  bool mFocusMoving = false;
  bool mSidewaysGivenBack = false;
};
