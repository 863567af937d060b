// The QIF import's account chooser: the open accounts with the current one chosen, Add for a
// new account, and an optional first date. The import opens it inside its own transaction, so
// an account added here goes away again when the import is cancelled or fails. What the file
// tells of its account (its kind, its number) picks the account proposed and fills the new
// account's form; an account just added is the one chosen.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "ui/ButtonResultWindow.h"

class ColonCheckBox;
class CustomDateControl;
class CustomPushButton;
class QLabel;
class SafePopupMenu;

class SelectQIFAccountWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // What kind of account a file's rows belong in, as far as the file says.
  enum class StatementKind { Unknown, Bank, Card, Investment };

  // currentAccountId: the account the main window shows, -1 for none.
  explicit SelectQIFAccountWindow(qint64 currentAccountId = -1, QWidget* parent = nullptr);

  // Proposes an account for a statement of this kind: the listed one of a fitting kind whose
  // number matches, else the current one when it fits, else the first of the statement's
  // kind, then of the other of bank and card; none when no account fits (a bank's rows never
  // go into an investment account unasked). Add then proposes the kind and the number.
  void ProposeFor(StatementKind kind, const QString& accountNumber = {});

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
  // The best row for the statement among the rows whose ids are given (all when empty); -1.
  int proposedRow(const QList<qint64>& among = {}) const;
  void AddAccountButton_Action();
  void OKButton_Action();

  StatementKind mKind = StatementKind::Unknown;
  QString mNumber;
};
