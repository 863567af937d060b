// The currencies of the data file: the base currency's chooser and the list of the others with
// their rates against it, the Set command's rate dialog and the download of current rates.
// Every change is stored when it is made; the window has no unsaved state and always closes
// with the result 0, so the main window that opened it refreshes.
#pragma once

#include "ui/WindowFrames.h"
#include "ui/ButtonResultWindow.h"

class ColonLabel;
class CustomListBox;
class CustomPushButton;
class QLineEdit;
class SafePopupMenu;

namespace Platform {
class AnchorLayout;
}

class CurrencyWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit CurrencyWindow(QWidget* parent = nullptr);

  ColonLabel* BaseCurrencyText;
  SafePopupMenu* BaseCurrencyPopup;
  CustomListBox* CurrencyList;
  CustomPushButton* DownloadRatesButton;
  CustomPushButton* SetRateButton;

  // Refills the list and its rate heading from the table and the chooser's selection.
  void PopulateCurrencyList();

  void BaseCurrencyPopup_Change();
  void CurrencyList_DoubleClick();
  void DownloadRatesButton_Action();
  void SetRateButton_Action();

  Preferences::WindowStateFlags mState;

 protected:
  void Open() override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Platform::AnchorLayout* mLayout;
};

// The dialog of the Set command: one rate, shown as the list shows it, and OK. OK takes only a
// finite number above 0; anything else is refused with a message and the dialog stays open.
class SetRateWindow : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  explicit SetRateWindow(QWidget* parent = nullptr);

  double Rate() const { return mRate; }
  void Rate(double rate);
  // Whether OK closed the dialog with a new rate.
  bool mAccepted = false;

  ColonLabel* RateLabel;
  QLineEdit* RateField;
  CustomPushButton* OKButton;

  void OKButton_Action();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  double mRate = 0.0;
};

namespace Entities {
// Lets the Tools menu's Currencies command open the window.
void InstallCurrencyWindows();
}  // namespace Entities
