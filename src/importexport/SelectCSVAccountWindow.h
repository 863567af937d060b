// The CSV import's account chooser: every CSV import asks, as a CSV file names no account. It
// is the QIF import's chooser under the CSV title, with the file's origin kept for the caller.
#pragma once

#include "importexport/SelectQIFAccountWindow.h"

class SelectCSVAccountWindow : public SelectQIFAccountWindow {
  Q_OBJECT

 public:
  // currentAccountId: the account the main window shows, -1 for none.
  explicit SelectCSVAccountWindow(qint64 currentAccountId = -1, QWidget* parent = nullptr);

  // The file comes from a financial institution; the window looks the same either way.
  bool Bank = false;
  void Initialize() {}
};
