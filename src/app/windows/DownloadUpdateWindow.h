// The download progress window: the share received so far and the sizes, and Cancel. Result 0
// when the download's end closed it, 1 when the user cancelled.
#pragma once

#include "ui/ButtonResultWindow.h"

class CustomPushButton;
class DotsLabel;
class QLabel;
class QProgressBar;

class DownloadUpdateWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit DownloadUpdateWindow(QWidget* parent = nullptr);

  DotsLabel* PleaseWaitLabel;
  QProgressBar* DownloadProgress;
  QLabel* ProgressLabel;
  CustomPushButton* CancelButton;

  // Shows the bytes received of total (total 0 or less: unknown, the bar runs without a share).
  // The bar and the label change only when their value does.
  void ShowProgress(qint64 received, qint64 total);
  // Closes the window because the download ended, received or failed (result 0).
  void Finished();

  // Whole percent received, cut toward zero; -1 while the total is unknown (0 or less).
  static int Percent(qint64 received, qint64 total);
  // n bytes as megabytes rounded to two decimals, in the shortest plain form (2, 1.5, 12.34).
  static QString MegabytesText(qint64 bytes);
  // "1.5 MB / 10 MB"; only the received size while the total is unknown.
  static QString SizeText(qint64 received, qint64 total);

 protected:
  void Open() override;
  // Any other close (from the desktop) counts as Cancel: the download must not go on unseen.
  void closeEvent(QCloseEvent* event) override;

 private:
  void CancelButton_Action();
  bool mFinished = false;
};
