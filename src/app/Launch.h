// What a start of the program does about the copy that may already run, before it opens any
// window: it runs itself (also when later starts cannot reach it, and once a copy that was
// closing has ended), or hands its file to the running copy and ends, or tells the user why it
// cannot run and ends with a failure status.
#pragma once

#include <QString>
#include <optional>

class App;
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
// A copy that answers that it is closing is waited for; the start then runs itself.
std::optional<int> TakeOverOrHandOver(SingleInstance& instance, const QString& file,
                                      int handOverTimeoutMs = 3000);

// The running program's side: a later start's file becomes the application's document event,
// and while the application is ending a later start is told to wait.
void ListenForLaterStarts(SingleInstance& instance, App& application);

}  // namespace Launch
