#include "online/WebPageWindow.h"

#include <QDir>

#include "core/strings/Strings.h"
#include "core/text/WebAddress.h"
#include "data/DataFiles.h"
#include "online/CoinwickConnectFIWindow.h"
#include "platform/desktop/Desktop.h"
#include "platform/prompts/Prompts.h"
#include "platform/timer/Timer.h"

winWeb::winWeb(QWidget* parent) : HighContrastFriendlyWindow(parent) {
  setObjectName(QStringLiteral("winWeb"));
  resize(800, 700);
  Timer1 = new Platform::Timer(this, 1000);
  Timer1->onAction = [this](Platform::Timer*) { Timer1_Action(); };
}

void winWeb::Open() { Timer1->RunMode(1); }

bool winWeb::HTMLViewer1_CancelLoad(const QUrl& url) {
  Timer1->RunMode(0);
  // Only web addresses go to the browser; a page cannot make it open anything else.
  WebAddress::Open(url.toString());
  return true;
}

void winWeb::Timer1_Action() {
  Platform::msgBox(Strings::kThisFinancialInstitutionRequires() + QStringLiteral("\n\n") +
                   Strings::kYourWebBrowserWillNowBeLaunched());
  // The form may have closed while the message was up.
  if (!fiWindow) return;
  fiWindow->ReloadForm();
  // The browser gets the form from a file only the user can read, kept until the form closes.
  mFormFile = std::make_unique<QTemporaryFile>(
      QDir(Data::GetLogFolder()).filePath(QStringLiteral("link-XXXXXX.html")));
  if (!mFormFile->open()) {
    mFormFile.reset();
    return;
  }
  mFormFile->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  mFormFile->write(fiWindow->FormHtml().toUtf8());
  mFormFile->flush();
  Platform::Desktop::openAsked(QUrl::fromLocalFile(mFormFile->fileName()));
}
