// The bank-link form: the service hands over the web form through which the user links, renews
// or edits a bank connection, and the window shows it and watches its pages. A page of the
// service's own host ends the flow. In silent mode (an automatic refresh) the window stays out
// of sight, reads the pages for known phrases, closes on a result, comes back to its frame when
// the bank asks the user something, and gives up after a time. The form is shown from memory
// with the service's address as its base; no file is written for it.
#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <functional>

#include "online/ConnectClient.h"
#include "ui/controls/HighContrastFriendlyWindow.h"

class CustomPushButton;
class DotsLabel;
class winWeb;
namespace DataWindows {
class ProgressWheel;
}
namespace Platform {
class Timer;
namespace WebView {
class WebPage;
}
}  // namespace Platform

class CoinwickConnectFIWindow : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  // How the window ended, for its opener.
  enum class Outcome {
    Pending,      // still open
    LinkFailed,   // the service gave no form (Error is set and the message shown)
    Finished,     // a page of the service's host ended the flow
    Updated,      // silent: "your accounts have been updated" or the service's own end page
    ErrorPhrase,  // silent: the bank's page reported a problem (Phrase says which)
    TimedOut,     // silent: nothing known was found in time
    Closed,       // the user closed it
  };

  CoinwickConnectFIWindow(bool refresh, const QString& providerAccountId, bool edit,
                          QWidget* parent = nullptr);
  ~CoinwickConnectFIWindow() override;

  // The watched phrases, result group first (rows 1 to 18), then those that need the user.
  static const QStringList& ResultPhrases();
  static const QStringList& UserPhrases();
  // The script that sets the page's title to the last phrase found in its lower-cased markup.
  static QString WatchScript();
  // The form with the first "flow=refresh" made "flow=edit".
  static QString EditForm(const QString& form);
  // Makes the pages the windows show; the program installs the web engine's, tests a fake.
  static std::function<Platform::WebView::WebPage*(QObject* parent)>& PageMaker();
  // The service's own host as pages are compared with it: "https://host/".
  static QString ServiceBase();
  // The window's title on a page: "Coinwick Connect - host", or without the host when the page
  // has none (not yet loaded).
  static QString TitleFor(const QUrl& page);

  bool CloseOnLoad = false;
  int oldLeft = 0, oldTop = 0, oldWidth = 0, oldHeight = 0;
  bool Error = false;
  bool mLoaded = false;
  Outcome Result = Outcome::Pending;
  QString Phrase;  // the phrase that ended or showed a silent window
  // Called when a silent window comes into sight because the bank asks the user something.
  std::function<void()> onComesIntoSight;
  // Called just before, while the window is still out of sight.
  std::function<void()> onAboutToComeIntoSight;
  // Why a page of the flow could not be shown, naming its host; empty when none failed. A
  // silent window leaves the saying of it to its opener.
  QString FailureText;

  Platform::WebView::WebPage* HTMLViewer1 = nullptr;
  DataWindows::ProgressWheel* WaitWheel;
  DotsLabel* WaitLabel;
  CustomPushButton* btnFinished;
  Platform::Timer* TimerLink;
  Platform::Timer* Timer1;
  Platform::Timer* Timer2;
  Platform::Timer* Timer3;
  Platform::Timer* tmrTimeout;
  CWConnect::Client Client1;
  // The web windows opened for this form's new-window requests; they close with it.
  QList<QPointer<winWeb>> WebWindows;

  void TimerLink_Action();
  void HTMLViewer1_DocumentComplete(const QUrl& url);
  void HTMLViewer1_TitleChanged(const QString& title);
  void HTMLViewer1_NewWindow(const QUrl& url);
  void Timer3_Action();
  // Shows the form again (the web window's fallback).
  void ReloadForm();
  QString FormHtml() const { return mForm; }

 protected:
  void Open() override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A page of the form that cannot be shown: the form ends, and the message is shown unless the
  // window is silent.
  void pageFailed(const QUrl& url, const QString& reason);
  void end(Outcome outcome, const QString& phrase = {});
  bool mRefresh;
  QString mProviderAccountId;
  bool mEdit;
  QString mTitle;
  QString mForm;
  QUrl mFormUrl;
  std::function<void()> mPlace;
  bool mInSight = false;  // a silent window has come into sight once
};
