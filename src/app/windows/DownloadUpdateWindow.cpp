/*
 * Shows how far a download has come and leaves in ButtonResult how the window ended: 1 for a
 * cancel, or for a close that did not come from Finished. Open clears the result, ShowProgress
 * turns byte counts into the bar and the size text, and Finished or the Cancel button takes the
 * window away.
 */
#include "app/windows/DownloadUpdateWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>

#include "core/strings/Strings.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"

DownloadUpdateWindow::DownloadUpdateWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(Strings::kSoftwareUpdate());
  setFixedSize(400, 121);

  PleaseWaitLabel = new DotsLabel(Strings::kDownloading(), this);
  PleaseWaitLabel->setObjectName(QStringLiteral("PleaseWaitLabel"));
  PleaseWaitLabel->setGeometry(20, 20, 360, 20);
  DownloadProgress = new QProgressBar(this);
  DownloadProgress->setObjectName(QStringLiteral("DownloadProgress"));
  DownloadProgress->setGeometry(20, 49, 360, 20);
  DownloadProgress->setRange(0, 100);
  DownloadProgress->setValue(0);
  DownloadProgress->setTextVisible(false);
  ProgressLabel = new QLabel(this);
  ProgressLabel->setObjectName(QStringLiteral("ProgressLabel"));
  ProgressLabel->setTextFormat(Qt::PlainText);
  ProgressLabel->setGeometry(20, 70, 253, 20);
  CancelButton = new CustomPushButton(Strings::kCancel(), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setGeometry(300, 81, 80, 20);

  connect(CancelButton, &QPushButton::clicked, this, &DownloadUpdateWindow::CancelButton_Action);
}

void DownloadUpdateWindow::Open() { ButtonResult = 0; }

void DownloadUpdateWindow::closeEvent(QCloseEvent* event) {
  if (!mFinished) ButtonResult = 1;
  ButtonResultWindow::closeEvent(event);
}

void DownloadUpdateWindow::Finished() {
  // Set before close(), which runs closeEvent within the call; the other way round a finished
  // download would be recorded as cancelled.
  mFinished = true;
  close();
}

void DownloadUpdateWindow::CancelButton_Action() {
  ButtonResult = 1;
  // Hiding runs no closeEvent, so the result is set here as well.
  hide();
}

void DownloadUpdateWindow::ShowProgress(qint64 received, qint64 total) {
  const int percent = Percent(received, total);
  // With the total unknown the range becomes 0 to 0, which QProgressBar draws as a busy indicator;
  // a known total brings 0 to 100 back.
  if (percent < 0) {
    if (DownloadProgress->maximum() != 0) DownloadProgress->setRange(0, 0);
  } else {
    if (DownloadProgress->maximum() != 100) DownloadProgress->setRange(0, 100);
    if (DownloadProgress->value() != percent) DownloadProgress->setValue(percent);
  }
  const QString size = SizeText(received, total);
  if (ProgressLabel->text() != size) ProgressLabel->setText(size);
}

// -1 means an unknown total. The percentage is cut, not rounded: 2 of 3 bytes give 66, and
// receiving more than the total stays at 100.
int DownloadUpdateWindow::Percent(qint64 received, qint64 total) {
  if (total <= 0) return -1;
  return int(std::clamp<qint64>(received * 100 / total, 0, 100));
}

QString DownloadUpdateWindow::MegabytesText(qint64 bytes) {
  // Hundredths of a megabyte, rounded half away from zero, in integers to keep it exact.
  constexpr qint64 kMB = 1048576;
  // 1572864 bytes give (157286400 + 524288) / 1048576 = 150, shown as "1.5".
  const qint64 hundredths = (bytes * 100 + (bytes >= 0 ? kMB / 2 : -kMB / 2)) / kMB;
  QString text = QString::number(hundredths / 100);
  const qint64 rest = std::abs(hundredths % 100);
  if (rest != 0) {
    // Padding to two digits keeps 5 hundredths as ".05"; the loop shortens ".50" to ".5" and stops
    // before the point because rest is not 0.
    text += QLatin1Char('.') + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  }
  return text;
}

QString DownloadUpdateWindow::SizeText(qint64 received, qint64 total) {
  QString text = MegabytesText(received) + QStringLiteral(" MB");
  if (total > 0) text += QStringLiteral(" / ") + MegabytesText(total) + QStringLiteral(" MB");
  return text;
}
