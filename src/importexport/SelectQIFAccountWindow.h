// The QIF import's account chooser: the open accounts with the proposed one chosen, Add for a
// new account, and an optional first date. The import opens it inside its own transaction, so
// an account added here goes away again when the import is cancelled or fails. What the file
// tells of its account (its kind, its number) picks the account proposed and fills the new
// account's form; an account just added is the one chosen.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "importexport/AccountProposal.h"
#include "ui/ButtonResultWindow.h"

class ColonCheckBox;
class CustomDateControl;
class CustomPushButton;
class QLabel;
class SafePopupMenu;

class SelectQIFAccountWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // currentAccountId: the account the main window shows, -1 for none.
  explicit SelectQIFAccountWindow(qint64 currentAccountId = -1, QWidget* parent = nullptr);

  // Chooses the account that ImportExport::ProposeAccount proposes for a statement of this kind
  // and number, none when no listed account is of its kind. Add then proposes the kind and the
  // number. Until it is called no account is chosen.
  void ProposeFor(ImportExport::StatementKind kind, const QString& accountNumber = {});

  qint64 AccountID = -1;
  std::optional<QDate> StartDate;

  QLabel* NoticeText;
  SafePopupMenu* AccountPopup;
  CustomPushButton* AddAccountButton;
  ColonCheckBox* DateCheck;
  CustomDateControl* CustomDateControl1;
  CustomPushButton* CancelButton;
  CustomPushButton* OKButton;

 private:
  void fillAccounts();
  QList<qint64> listedIds() const;
  // The proposal's row among the listed accounts with these ids; -1 for none.
  int proposedRow(const QList<qint64>& among, qint64 current) const;
  void AddAccountButton_Action();
  void OKButton_Action();

  qint64 mCurrentAccountId = -1;
  ImportExport::StatementKind mKind = ImportExport::StatementKind::Unknown;
  QString mNumber;
};
