#include "app/Launch.h"

#include <QDir>

#include "app/SingleInstance.h"
#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"

namespace Launch {

std::optional<int> TakeOverOrHandOver(SingleInstance& instance, const QString& file,
                                      int handOverTimeoutMs) {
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
  if (instance.HandOver(file, handOverTimeoutMs)) return kHandedOver;
  Platform::msgBox(Strings::kRunningCopyDidNotAnswer(), {}, Platform::MessageIcon::Critical);
  return kNoAnswer;
}

}  // namespace Launch
