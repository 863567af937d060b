// The OFX import's account chooser, shown for a statement whose account number matches no
// account: the open accounts with the proposed one chosen, Add for a new account, and an
// optional first date. The reader adds the statement's account number to the notice.
#pragma once

#include "importexport/SelectQIFAccountWindow.h"

class SelectOFXAccountWindow : public SelectQIFAccountWindow {
  Q_OBJECT

 public:
  // currentAccountId: the account the main window shows, -1 for none.
  explicit SelectOFXAccountWindow(qint64 currentAccountId = -1, QWidget* parent = nullptr);

  // The notice with the statement's number: "... (Account number: 1234)".
  void SetAccountNumber(const QString& accountNumber);
};
