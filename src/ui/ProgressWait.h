// The progress window of long work on the main thread: nothing shows for work done within a
// second; longer work shows how far it is, and Cancel where the work can stop part way.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <functional>

namespace UI {

class ProgressWait {
 public:
  // `steps` 0: the work does not know how long it is, and the window shows only that it runs.
  ProgressWait(const QString& label, int steps, bool cancellable, QWidget* parent = nullptr);
  ~ProgressWait();
  ProgressWait(const ProgressWait&) = delete;
  ProgressWait& operator=(const ProgressWait&) = delete;

  // `done` steps of the work are done; false once the user has cancelled.
  bool step(int done);
  void setLabel(const QString& label);
  // The work has learnt its length.
  void setSteps(int steps);
  bool cancelled() const;

  // Tests: called at every step with the window (shown or not), as a user would act on it.
  using StepHook = std::function<void(QProgressDialog&, int done)>;
  static void setStepHook(StepHook hook);

 private:
  // The parent window may go first, and takes the window with it.
  QPointer<QProgressDialog> mDialog;
  int mSteps = 0;
  QElapsedTimer mClock;
};

}  // namespace UI
