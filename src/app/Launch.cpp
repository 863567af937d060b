#include "app/Launch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include "app/App.h"
#include "app/SingleInstance.h"
#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"

namespace Launch {

std::optional<int> TakeOverOrHandOver(SingleInstance& instance, const QString& file,
                                      int handOverTimeoutMs) {
  // A copy that said it is closing ends soon after; until then it may no longer answer at all.
  constexpr qint64 kClosingGraceMs = 30000;
  QElapsedTimer sinceClosing;
  bool askedAgain = false;
  for (;;) {
    switch (instance.TryToRun()) {
      case SingleInstance::Start::Runs:
        return std::nullopt;
      case SingleInstance::Start::FolderUnusable:
        Platform::msgBox(
            Strings::kAppDataFolderCannotBeUsed().arg(QDir::toNativeSeparators(instance.Folder())),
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
    // The running program takes the document, as its document events say.
    switch (instance.Ask(file, handOverTimeoutMs)) {
      case SingleInstance::Answer::Took:
        return kHandedOver;
      case SingleInstance::Answer::Closing:
        sinceClosing.start();
        QThread::msleep(100);
        continue;
      case SingleInstance::Answer::None:
        if (sinceClosing.isValid() && sinceClosing.elapsed() < kClosingGraceMs) {
          QThread::msleep(100);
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
}

}  // namespace Launch
