// The accounts an institution reported for one Direct Connect connection: each row's middle
// cell is a Link or Unlink button that links the bank's account to an account of the data
// file (through the pick dialog) or removes the link. Finished ends the window once at least
// one account is linked.
#pragma once

#include <QList>
#include <QTimer>

#include "online/directconnect/OfxRequests.h"
#include "ui/ButtonResultWindow.h"

class CustomListBox;
namespace Platform {
class CellGraphics;
}
class CustomPushButton;
class QLabel;

class DirectConnectAccountsWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // With linkKnown, rows whose account number an account of the file holds start linked.
  DirectConnectAccountsWindow(const QList<DirectConnect::OfxAccount>& accounts,
                              qint64 connectionId, bool linkKnown = false,
                              QWidget* parent = nullptr);

  bool RowCompleted(qint64 row) const { return mRowsCompleted.contains(row); }

  qint64 Column = -1;
  QList<DirectConnect::OfxAccount> mAccounts;
  QList<qint64> mLinkedAccounts;
  qint64 mOFXConnectionID = 0;
  QList<qint64> mRowsCompleted;
  qint64 Row = -1;

  QLabel* Label1;
  CustomListBox* AccountList;
  CustomPushButton* DoneButton;
  QTimer* Timer1;

  bool AccountList_MouseDown(int x, int y);
  // Keyboard use: Up and Down move between the rows' action cells (framed while the list has
  // the focus), Space or Return presses the framed one as a click does.
  bool AccountList_KeyDown(const QString& key);
  qint64 mKeyRow = 0;
  void Timer1_Action();
  void DoneButton_Action();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void AccountList_Open();
  void AccountList_Change();
  bool AccountList_CellBackgroundPaint(Platform::CellGraphics& g, int row, int column);
  bool AccountList_CellTextPaint(Platform::CellGraphics& g, int row, int column, int x, int y);
  void linkRow();
  void unlinkRow();
  void Event_Close();
};
