// The e-mail of the page shown: the recipient, the service's sign-in, the file written into a
// folder of its own that only the user can enter, and the upload that AttachmentTimer follows.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "mainwindow/MainWindow.h"
#include "platform/prompts/Prompts.h"
#include "platform/timer/Timer.h"
#include "ui/Openers.h"
#include "ui/WindowOpening.h"
#include "ui/dialogs/EmailWindow.h"

namespace {

bool signedIn() {
  const App& a = app();
  return !a.ConnectUsername.isEmpty() && !a.ConnectPassword.isEmpty();
}

}  // namespace

void MainWindow::EmailShownPage(bool spreadsheet, const QString& attachmentName, bool invoice) {
  // One client, one file and one timer per window: a second e-mail would take over the first's.
  if (AttachmentTimer->RunMode() != 0) {
    Platform::msgBox(Strings::kAnEmailIsStillBeingSent());
    return;
  }
  winEmail prompt;
  if (UI::OpenWindow(&prompt, true, false, nullptr) != 0) return;
  // Only the service's own sign-in goes to it; the cloud sync's is never handed over.
  if (!signedIn()) {
    if (!UI::OpenCoinwickConnectSigninWindow() || !signedIn()) return;
  }
  // A fresh folder that only the user can enter (made with mode 0700), so nobody can put a
  // link in the file's place or read the report while it waits to be sent.
  auto folder = std::make_unique<QTemporaryDir>(
      QDir(Data::GetLogFolder()).filePath(QStringLiteral("email-XXXXXX")));
  if (!folder->isValid()) {
    Platform::msgBox(Strings::kTheReportCouldNotBeWrittenForSending());
    return;
  }
  const QString file = folder->filePath(attachmentName);
  UI::ShowWaitCursor(true);
  const bool written = spreadsheet ? FileExportCSVMenuHandler(file) : HandleExportPDF(file);
  if (!written || !QFileInfo(file).isFile()) {
    UI::ShowWaitCursor(false);
    Platform::msgBox(Strings::kTheReportCouldNotBeWrittenForSending());
    return;
  }
  mAttachmentFolder = std::move(folder);
  mAttachmentFile = file;
  mAttachmentIsInvoice = invoice;
  const App& a = app();
  AttachmentClient.Upload(a.ConnectUsername, a.ConnectPassword, prompt.EmailAddress, file,
                          attachmentName);
  AttachmentTimer->RunMode(2);
}
