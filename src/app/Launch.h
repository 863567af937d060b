// What a start of the program does about the copy that may already run, before it opens any
// window: it runs itself (also when later starts cannot reach it), or hands its file to the
// running copy and ends, or tells the user why it cannot run and ends with a failure status.
#pragma once

#include <QString>
#include <optional>

class SingleInstance;

namespace Launch {

// The exit status of a start that ends here.
enum : int {
  kHandedOver = 0,
  kFolderUnusable = 1,
  kNoAnswer = 2,
};

// Nothing when this process is the one that runs; otherwise the status the program ends
// with, after handing its file over or showing one message that says what went wrong.
std::optional<int> TakeOverOrHandOver(SingleInstance& instance, const QString& file,
                                      int handOverTimeoutMs = 3000);

}  // namespace Launch
