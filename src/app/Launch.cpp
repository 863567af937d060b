#include "app/Launch.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QShowEvent>
#include <QThread>
#include <QTimer>

#include "app/App.h"
#include "app/SingleInstance.h"
#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"
#include "ui/ScreenFit.h"
#include "ui/WindowOpening.h"

namespace Launch {

namespace {

// The notice has no owner: it takes the place any ownerless box takes, centred on the screen's
// free area, once it knows its size as it shows.
class NoticeBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (!event->spontaneous()) UI::PlaceBox(*this, nullptr, std::nullopt);
  }
};

class WindowNotice : public ClosingNotice {
 public:
  void show() override {
    mBox = std::make_unique<NoticeBox>(QMessageBox::Information,
                                         QApplication::applicationDisplayName(),
                                         StillClosingText(), QMessageBox::Cancel);
    mBox->setObjectName(QStringLiteral("StillClosingNotice"));
    mBox->setTextFormat(Qt::PlainText);
    mBox->setWindowModality(Qt::NonModal);
    QObject::connect(mBox.get(), &QMessageBox::finished, [this] { mCancelled = true; });
    mBox->show();
    mBox->raise();
    mBox->activateWindow();
  }
  bool cancelled() override { return mCancelled; }

 private:
  std::unique_ptr<QMessageBox> mBox;
  bool mCancelled = false;
};

// A pause between two asks in which the notice stays alive (it is drawn, Cancel answers).
void pause(ClosingNotice* notice) {
  if (!notice || QThread::currentThread() != qApp->thread()) {
    QThread::msleep(100);
    return;
  }
  QEventLoop loop;
  QTimer::singleShot(100, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

std::unique_ptr<ClosingNotice> MakeClosingNotice() { return std::make_unique<WindowNotice>(); }

QString StillClosingText() {
  return QCoreApplication::translate(
      "Launch", "The previous Coinwick 2025 window is still closing. This one opens as soon as "
                "it has.");
}

std::optional<int> TakeOverOrHandOver(SingleInstance& instance, const QString& file,
                                      int handOverTimeoutMs, int closingLimitMs,
                                      ClosingNotice* notice) {
  // A copy that said it is closing ends soon after; until then it may no longer answer at all.
  constexpr qint64 kClosingGraceMs = 30000;
  QElapsedTimer sinceClosing, waiting;
  bool askedAgain = false;
  std::unique_ptr<ClosingNotice> ownNotice;
  for (;;) {
    switch (instance.TryToRun()) {
      case SingleInstance::Start::Runs:
        return std::nullopt;
      case SingleInstance::Start::FolderUnusable:
        // Something else at the lock's name is the user's to remove; the folder itself is fine.
        if (!instance.LockProblem().isEmpty())
          Platform::msgBox(
              instance.LockProblem() + QStringLiteral("\n\n") +
                  QCoreApplication::translate(
                      "Launch",
                      "Coinwick 2025 keeps its lock file there, in %1, and cannot start "
                      "until that is removed.")
                      .arg(QDir::toNativeSeparators(instance.Folder())),
              {}, Platform::MessageIcon::Critical);
        else
          Platform::msgBox(Strings::kAppDataFolderCannotBeUsed().arg(
                               QDir::toNativeSeparators(instance.Folder())),
                           {}, Platform::MessageIcon::Critical);
        return kFolderUnusable;
      case SingleInstance::Start::CannotListen:
        // Later starts cannot hand their files over, which is no reason to refuse this one.
        qWarning("Later starts cannot hand their files over: %s",
                 qUtf8Printable(instance.ListenError()));
        return std::nullopt;
      case SingleInstance::Start::AnotherRuns:
        break;
    }
    if (waiting.isValid()) {
      if (notice && notice->cancelled()) return kStillClosing;
      if (waiting.elapsed() >= closingLimitMs) {
        Platform::msgBox(QCoreApplication::translate(
                             "Launch", "The previous Coinwick 2025 window did not finish "
                                       "closing. Try again once it has closed."),
                         {}, Platform::MessageIcon::Warning);
        return kStillClosing;
      }
    }
    // The running program takes the document, as its document events say.
    switch (instance.Ask(file, handOverTimeoutMs)) {
      case SingleInstance::Answer::Took:
        return kHandedOver;
      case SingleInstance::Answer::Closing:
        sinceClosing.start();
        if (!waiting.isValid()) {
          // The user learns why nothing opens yet.
          waiting.start();
          if (!notice) {
            ownNotice = MakeClosingNotice();
            notice = ownNotice.get();
          }
          notice->show();
        }
        pause(notice);
        continue;
      case SingleInstance::Answer::None:
        if (sinceClosing.isValid() && sinceClosing.elapsed() < kClosingGraceMs) {
          pause(notice);
          continue;
        }
        // A copy that ended while it was asked has left the folder free.
        if (!askedAgain) {
          askedAgain = true;
          continue;
        }
        break;
    }
    Platform::msgBox(Strings::kRunningCopyDidNotAnswer(), {}, Platform::MessageIcon::Critical);
    return kNoAnswer;
  }
}

void ListenForLaterStarts(SingleInstance& instance, App& application) {
  QObject::connect(&instance, &SingleInstance::DocumentRequested, &application,
                   [&application](bool open, const QString& path) {
                     if (open)
                       application.Event_OpenDocument(path);
                     else
                       application.Event_NewDocument();
                   });
  instance.IsClosing = [&application] { return application.Ending(); };
  QObject::connect(&instance, &SingleInstance::LaterStartWaits, &application, [] {
    if (QWidget* front = UI::frontmostWindow()) {
      front->raise();
      front->activateWindow();
    }
  });
}

}  // namespace Launch
