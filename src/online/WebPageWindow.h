// The window that takes a bank-link page's request for a new window: it never shows a page.
// Every address that reaches it goes to the default browser (http and https only); when none
// comes within a second, the user hears that this bank must be linked in the browser, the form
// is shown again in the bank-link window and opened in the browser from a private file that
// goes when the form closes.
#pragma once

#include <QPointer>
#include <QTemporaryFile>
#include <QUrl>
#include <memory>

#include "ui/controls/HighContrastFriendlyWindow.h"

class CoinwickConnectFIWindow;
namespace Platform {
class Timer;
}

class winWeb : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  explicit winWeb(QWidget* parent = nullptr);

  QPointer<CoinwickConnectFIWindow> fiWindow;
  Platform::Timer* Timer1;

  // An address on its way into the viewer: it goes to the browser instead. Always true (the
  // load is cancelled).
  bool HTMLViewer1_CancelLoad(const QUrl& url);
  void Timer1_Action();
  // The private copy of the form the browser was given, if any.
  QString FormFile() const { return mFormFile ? mFormFile->fileName() : QString(); }

 protected:
  void Open() override;

 private:
  std::unique_ptr<QTemporaryFile> mFormFile;
};
