// What a start of the program does about the copy that may already run, before it opens any
// window: it runs itself (also when later starts cannot reach it, and once a copy that was
// closing has ended), or hands its file to the running copy and ends, or tells the user why it
// cannot run and ends with a failure status.
#pragma once

#include <QString>
#include <memory>
#include <optional>

class App;
class SingleInstance;

namespace Launch {

// The exit status of a start that ends here.
enum : int {
  kHandedOver = 0,
  kFolderUnusable = 1,
  kNoAnswer = 2,
  kStillClosing = 3,  // the previous copy did not end in time, or the user stopped waiting
};

// How long a later start waits for a copy that says it is closing.
inline constexpr int kClosingLimitMs = 120000;

// What a later start shows while it waits for a copy that is closing: shown once when the
// wait begins, asked on every poll whether the user stopped waiting, gone when the wait ends.
class ClosingNotice {
 public:
  virtual ~ClosingNotice() = default;
  virtual void show() = 0;
  virtual bool cancelled() = 0;
};
// The program's notice, a small window of its own with the text and a Cancel button; it
// needs the application's thread.
std::unique_ptr<ClosingNotice> MakeClosingNotice();
// "The previous Coinwick 2025 window is still closing. This one opens as soon as it has."
QString StillClosingText();

// Nothing when this process is the one that runs; otherwise the status the program ends
// with, after handing its file over or showing one message that says what went wrong.
// A copy that answers that it is closing is waited for, with the notice in sight (the
// program's own when none is given), for at most closingLimitMs; the start then runs itself,
// or gives up with a message.
std::optional<int> TakeOverOrHandOver(SingleInstance& instance, const QString& file,
                                      int handOverTimeoutMs = 3000,
                                      int closingLimitMs = kClosingLimitMs,
                                      ClosingNotice* notice = nullptr);

// The running program's side: a later start's file becomes the application's document event,
// and while the application is ending a later start is told to wait, and what still holds
// this copy up (a question, a copy being written back) comes to the front.
void ListenForLaterStarts(SingleInstance& instance, App& application);

}  // namespace Launch
