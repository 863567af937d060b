#include "app/windows/DownloadUpdateWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>

#include "app/UpdateDownload.h"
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
  mFinished = true;
  close();
}

void DownloadUpdateWindow::CancelButton_Action() {
  ButtonResult = 1;
  hide();
}

void DownloadUpdateWindow::ShowProgress(qint64 received, qint64 total) {
  const int percent = UpdateDownload::Percent(received, total);
  if (percent < 0) {
    if (DownloadProgress->maximum() != 0) DownloadProgress->setRange(0, 0);
  } else {
    if (DownloadProgress->maximum() != 100) DownloadProgress->setRange(0, 100);
    if (DownloadProgress->value() != percent) DownloadProgress->setValue(percent);
  }
  const QString size = UpdateDownload::SizeText(received, total);
  if (ProgressLabel->text() != size) ProgressLabel->setText(size);
}
