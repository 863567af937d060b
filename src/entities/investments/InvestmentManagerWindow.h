// The securities manager ("Portfolio"): the securities with their holdings and values, of one
// open investment account or of all of them, with the commands on that list: add, edit and
// delete securities, split shares, download current prices and export the list.
//
// The list's last row holds the totals. It carries no security id and stays last however the
// list is sorted; every command finds its securities by the id in column 1, never by position.
// The window answers 0 after it stored any change, so the register that opened it refreshes.
#pragma once

#include <QList>

#include "ui/WindowFrames.h"
#include "ui/ButtonResultWindow.h"

class ColonLabel;
class CustomHelpButton;
class CustomListBox;
class CustomPushButton;
class SafePopupMenu;

namespace Platform {
class AnchorLayout;
}

class InvestmentManagerWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit InvestmentManagerWindow(QWidget* parent = nullptr);

  CustomListBox* InvestmentList;
  CustomPushButton* DownloadButton;
  CustomPushButton* EditButton;
  CustomPushButton* AddButton;
  CustomPushButton* DeleteButton;
  CustomPushButton* SplitButton;
  CustomHelpButton* HelpButton;
  ColonLabel* Label1;
  SafePopupMenu* ShowPopup;
  ColonLabel* ColonLabel1;
  SafePopupMenu* AccountPopup;
  CustomPushButton* btnExport;

  // Refills the list from the two choosers.
  void PopulateInvestmentList();
  // Whether a transaction refers to the security: in the account, or in any (-1).
  bool CheckInvestmentInUse(qint64 securityId, qint64 accountId);

  void InvestmentList_DoubleClick();
  void DownloadButton_Action();
  void EditButton_Action();
  void AddButton_Action();
  void DeleteButton_Action();
  void SplitButton_Action();
  void HelpButton_Action();
  void ShowPopup_Change();
  void AccountPopup_Change();
  void AccountPopup_Open();
  void btnExport_Action();

  // The account the list counts (-1 for all).
  qint64 ChosenAccountID() const;
  // The security of a row; nothing for the totals row.
  std::optional<qint64> SecurityOfRow(int row) const;
  // The securities listed, in list order.
  QList<qint64> ListedSecurities() const;
  // The totals row's index, or -1.
  int TotalsRow() const;

  Preferences::WindowStateFlags mState;

 protected:
  void Open() override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void selectRow(int row);
  Platform::AnchorLayout* mLayout;
  int mWidthSet = 0;  // the width it opened with or last widened to; -1: the user's, kept
  bool mPlaceStored = false;  // it opens where it was left
  bool mShown = false;
};

namespace Entities {
// Lets the portfolio opener make this window.
void InstallInvestmentWindows();
}  // namespace Entities
