/*
 * Loads the release notes into an HTML viewer and keeps both buttons hidden until the load has
 * ended. Open starts the wait cursor and the request; the viewer then signals completion or an
 * error, and both paths lead to ShowButtons, so a failed load still leaves the user a choice.
 * DownloadButton_Action records its result before closing, while RemindLaterButton_Action only
 * closes.
 */
#include "app/windows/SoftwareUpdateWindow.h"

#include <QResizeEvent>

#include "app/App.h"
#include "app/UpdateCheck.h"
#include "core/strings/Strings.h"
#include "platform/htmlviewer/HTMLViewer.h"
#include "platform/prompts/Prompts.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomPushButton.h"

namespace {
// The designed size; the viewer follows all four edges, the buttons the bottom right corner.
constexpr int kWidth = 500;
constexpr int kHeight = 400;
}  // namespace

SoftwareUpdateWindow::SoftwareUpdateWindow(bool translate, QWidget* parent)
    : ButtonResultWindow(parent), Translate(translate) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(Strings::kSoftwareUpdate());
  setSizeGripEnabled(true);
  setMinimumSize(360, 200);
  resize(kWidth, kHeight);

  HTMLViewer1 = new Platform::HTMLViewer(this);
  HTMLViewer1->setObjectName(QStringLiteral("HTMLViewer1"));
  RemindLaterButton = new CustomPushButton(Strings::kRemindLater(), this);
  RemindLaterButton->setObjectName(QStringLiteral("RemindLaterButton"));
  DownloadButton = new CustomPushButton(Strings::kDownload(), this);
  DownloadButton->setObjectName(QStringLiteral("DownloadButton"));
  DownloadButton->setDefault(true);
  QFont bold = DownloadButton->font();
  bold.setBold(true);
  DownloadButton->setFont(bold);
  RemindLaterButton->hide();
  DownloadButton->hide();
  setTabOrder(HTMLViewer1, RemindLaterButton);
  setTabOrder(RemindLaterButton, DownloadButton);
  // Needs all three controls to exist. A window not yet shown gets its resize event only when it
  // is shown, so the first placement is made here.
  placeControls();

  connect(HTMLViewer1, &Platform::HTMLViewer::DocumentComplete, this,
          &SoftwareUpdateWindow::HTMLViewer1_DocumentComplete);
  connect(HTMLViewer1, &Platform::HTMLViewer::Error, this,
          &SoftwareUpdateWindow::HTMLViewer1_Error);
  connect(DownloadButton, &QPushButton::clicked, this,
          &SoftwareUpdateWindow::DownloadButton_Action);
  connect(RemindLaterButton, &QPushButton::clicked, this,
          &SoftwareUpdateWindow::RemindLaterButton_Action);
}

// Each offset is the designed size less the designed coordinate, so distances to the right and
// bottom edges stay constant. At 500 by 400 the viewer is 485 by 330; at 600 by 500 it is 585 by
// 430. At the minimum width of 360 the Remind Later button still starts at x 12.
void SoftwareUpdateWindow::placeControls() {
  const int w = width(), h = height();
  HTMLViewer1->setGeometry(7, 7, w - (kWidth - 485), h - (kHeight - 330));
  RemindLaterButton->setGeometry(w - (kWidth - 152), h - (kHeight - 361), 139, 22);
  DownloadButton->setGeometry(w - (kWidth - 296), h - (kHeight - 361), 195, 22);
}

void SoftwareUpdateWindow::resizeEvent(QResizeEvent* event) {
  ButtonResultWindow::resizeEvent(event);
  placeControls();
}

void SoftwareUpdateWindow::hideEvent(QHideEvent* event) {
  UI::ShowWaitCursor(false);
  ButtonResultWindow::hideEvent(event);
}

void SoftwareUpdateWindow::Open() {
  setWindowTitle(windowTitle() + QStringLiteral(" - Coinwick"));
  placeControls();
  // Set before the load starts, so that a completion or error signal always comes after it and can
  // end it.
  UI::ShowWaitCursor(true);
  HTMLViewer1->LoadURL(UpdateCheck::ReleaseNotesUrl(Translate, app().kLanguage()),
                       UpdateCheck::RequestOptions());
}

void SoftwareUpdateWindow::ShowButtons() {
  DownloadButton->show();
  RemindLaterButton->show();
  UI::ShowWaitCursor(false);
}

void SoftwareUpdateWindow::HTMLViewer1_DocumentComplete(const QString& url) {
  Q_UNUSED(url);
  ShowButtons();
}

void SoftwareUpdateWindow::HTMLViewer1_Error(qint64 errorNumber, const QString& errorText) {
  Q_UNUSED(errorNumber);
  // The wait cursor ends before the message box, which would otherwise be shown under it. The
  // buttons appear once the box has been answered.
  UI::ShowWaitCursor(false);
  Platform::msgBox(Strings::kErrorDisplayingSoftwareUpdateInformation() + QStringLiteral(": ") +
                   errorText);
  ShowButtons();
}

void SoftwareUpdateWindow::DownloadButton_Action() {
  // Set before close, so the result is already in place when the window goes away.
  ButtonResult = 0;
  close();
}

// ButtonResult is left as it was, so closing this way reports the window's starting result, not 0.
void SoftwareUpdateWindow::RemindLaterButton_Action() { close(); }
