// The entry point through which the data layer runs a cloud sync of the open working copy.
// The cloud sync's progress window installs the runner at start-up; until then a sync answers
// that it is not available, so nothing pretends to have synced.
#pragma once

#include <QString>
#include <functional>

namespace Data {

// What the sync window reports once it has closed: whether the sync failed, and its failure
// text.
struct CloudSyncOutcome {
  bool Error = false;
  QString Result;
};

// Runs the sync with the cloud account's user name and password, modally, and answers when it
// has ended one way or the other.
using CloudSyncRunner =
    std::function<CloudSyncOutcome(const QString& username, const QString& password)>;

// Installs the runner; an empty one restores the default ("not available").
void setCloudSyncRunner(CloudSyncRunner runner);
CloudSyncOutcome runCloudSync(const QString& username, const QString& password);

}  // namespace Data
