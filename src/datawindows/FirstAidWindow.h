// The First Aid dialog: explains the check, runs it on the open data file when the user presses
// Verify, shows its progress and reports what it removed, or why it stopped.
#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <memory>

#include "data/FirstAid.h"
#include "datawindows/SmallControls.h"
#include "ui/ButtonResultWindow.h"
#include "ui/controls/ButtonBars.h"

class winFirstAid : public ButtonResultWindow {
  Q_OBJECT

 public:
  // Works on the application's open data file; with none, Verify stays disabled.
  explicit winFirstAid(QWidget* parent = nullptr);
  ~winFirstAid() override;

  OKCancelButtonsContainer* OKCancelButtonsContainer1;
  QLabel* lblTop;
  QProgressBar* ProgressBar1;
  QLabel* lblPhase;
  DataWindows::ProgressWheel* ProgressWheel1;
  QTimer Timer1;

  // The run of the check; null before the first Verify.
  const Data::FirstAid* run() const { return mRun.get(); }

 protected:
  void Open() override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void OKCancelButtonsContainer1_Open();
  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction();
  void Timer1_Action();
  void finishRun();
  bool busy() const;
  bool mayClose();
  // The run has not begun: another job's transaction is still open.
  bool waitingForOthers() const;

  Data::CWDatabase* mDatabase = nullptr;
  std::unique_ptr<Data::FirstAid> mRun;
};
