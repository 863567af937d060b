// The copy-back of a cloud working copy: stamp the file's modification time into the settings
// row, then run the cloud sync; and the sync entry point with its "not available" default.
#include <QFileInfo>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/CloudSyncHook.h"
#include "data/DataFiles.h"
#include "platform/services/Host.h"
#include "platform/sqlite/SqlValues.h"

namespace Data {

namespace {

CloudSyncRunner& runnerSlot() {
  static CloudSyncRunner runner;
  return runner;
}

}  // namespace

void setCloudSyncRunner(CloudSyncRunner runner) { runnerSlot() = std::move(runner); }

CloudSyncOutcome runCloudSync(const QString& username, const QString& password) {
  if (const auto& runner = runnerSlot()) return runner(username, password);
  return {true, Strings::kCloudSyncIsNotAvailable()};
}

CopyBackOutcome CopyRemoteFileBack(CWDatabase* database) {
  Platform::AppState& state = Platform::host().State();
  if (!state.CloudSignedIn) return {};

  // The stamp is the time before this statement, which itself touches the file again. It is
  // best effort: a failed stamp must not keep the sync from running.
  if (database && database->IsConnected()) {
    const QDateTime modified = QFileInfo(database->DatabaseFile()).lastModified();
    if (modified.isValid())
      database->SQLExecute(QStringLiteral("UPDATE Hollenmark SET LastUpdateDate = '") +
                           Platform::sqlDateTime(modified) + QStringLiteral("' WHERE ID = 1"));
  }

  const CloudSyncOutcome outcome = runCloudSync(state.CloudUsername, state.CloudPassword);
  if (!outcome.Error) return {};
  return {false, Strings::kError() + QStringLiteral(": ") + outcome.Result};
}

}  // namespace Data
