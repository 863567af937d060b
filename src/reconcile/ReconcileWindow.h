// The statement prompt that starts a reconciliation: the date of the last one, the statement's
// end date and balance, a note for liability accounts and the choice to include sub-accounts. The
// caller fits it to the account before showing it and reads its values after OK.
#pragma once

#include <QDateTime>
#include <optional>

#include "platform/currency/Currency.h"
#include "ui/ButtonResultWindow.h"

class ColonLabel;
class CustomPushButton;
class CustomAmountField;
class CustomDateControl;
class CustomHelpButton;
class NoteLabel;
class OKCancelButtonsContainer;
class QCheckBox;
class QLabel;

namespace Reconcile {

// The statement end date the prompt proposes: today, or the newest reconciled entry's day
// (invalid when there is none) when that lies ahead of today.
QDate ProposedStatementEnd(const QDate& today, const QDate& lastReconciled);

}  // namespace Reconcile

class ReconcileWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // accountId: the account of the register the reconciliation starts from.
  explicit ReconcileWindow(qint64 accountId, QWidget* parent = nullptr);

  // Where the balance download is found: an opener of this signature registered under this
  // name answers the service's balance of the linked account, or nothing when none arrived.
  using BalanceDownload = std::optional<Platform::Currency>(qint64 accountId,
                                                             const QString& serviceAccountId);
  static QString BalanceDownloadOpener() {
    return QStringLiteral("ImportDirectConnectCoinwickConnectWindow.GetReconcileBalance");
  }

  // Set together on a successful OK.
  QDateTime StartD;
  QDateTime EndD;
  Platform::Currency Balance;
  QString BalanceText2;
  bool subaccounts = false;
  // The account's id at the bank-connection service; empty when it is not linked.
  QString YodleeAccountID;

  ColonLabel* LastDateLabel;
  QLabel* LastReconcileDate;
  ColonLabel* StatementDate;
  CustomDateControl* EndDate;
  CustomDateControl* StartDate;
  ColonLabel* BalanceText;
  CustomAmountField* BalanceField;
  CustomPushButton* btnDownload;
  NoteLabel* lblNote;
  QCheckBox* chkSub;
  CustomHelpButton* HelpButton;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

  // Takes dy points off the bottom: the controls held to the bottom edge move up with it.
  void ShrinkHeight(int dy);
  // Takes dx points off the right: the controls held to the right edge move left with it.
  void ShrinkWidth(int dx);

  void BalanceField_LostFocus();
  void Open() override;
  void OKCancelButtonsContainer1_OKAction();
  void btnDownload_Action();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Whether the balance as the user last typed or pasted it starts with "+": the field's own
  // evaluation rewrites "+500" as "500.00" before the prompt reads it.
  bool typedPlus() const;

  qint64 mAccountID;
  bool mTypedPlus = false;
};
