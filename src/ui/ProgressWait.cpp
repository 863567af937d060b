#include "ui/ProgressWait.h"

#include <QApplication>
#include <QProgressDialog>

#include "core/strings/Strings.h"

namespace UI {

namespace {

constexpr int kShowAfterMs = 1000;

ProgressWait::StepHook& stepHook() {
  static ProgressWait::StepHook hook;
  return hook;
}

}  // namespace

void ProgressWait::setStepHook(StepHook hook) { stepHook() = std::move(hook); }

ProgressWait::ProgressWait(const QString& label, int steps, bool cancellable, QWidget* parent)
    : mSteps(std::max(0, steps)) {
  if (!parent) parent = QApplication::activeWindow();
  mDialog =
      new QProgressDialog(label, cancellable ? Strings::kCancel() : QString(), 0, mSteps, parent);
  mDialog->setObjectName(QStringLiteral("ProgressWait"));
  mDialog->setWindowModality(Qt::ApplicationModal);
  mDialog->setAutoClose(false);
  mDialog->setAutoReset(false);
  if (!cancellable) mDialog->setCancelButton(nullptr);
  // Shown by its own timer once the work has run that long, however few steps it has told.
  mDialog->setMinimumDuration(kShowAfterMs);
  mDialog->setValue(0);
  mClock.start();
}

ProgressWait::~ProgressWait() { delete mDialog.data(); }

bool ProgressWait::step(int done) {
  if (!mDialog) return true;
  if (mSteps > 0) mDialog->setValue(std::clamp(done, 0, mSteps));
  // Work that lets no events run shows the window at its step.
  if (!mDialog->isVisible() && mClock.elapsed() >= kShowAfterMs) mDialog->show();
  // Painted, and its Cancel read; the window being modal, nothing else takes the user's input.
  if (mDialog->isVisible()) QCoreApplication::processEvents();
  if (stepHook()) stepHook()(*mDialog, done);
  return !cancelled();
}

void ProgressWait::setSteps(int steps) {
  if (!mDialog || steps == mSteps) return;
  mSteps = std::max(0, steps);
  mDialog->setMaximum(mSteps);
}

void ProgressWait::setLabel(const QString& label) {
  if (mDialog) mDialog->setLabelText(label);
}

bool ProgressWait::cancelled() const { return mDialog && mDialog->wasCanceled(); }

}  // namespace UI
