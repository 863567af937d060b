// The busy state of a bill-pay window while a blocking bank request runs: its progress wheel,
// the wait cursor and the disabled buttons, drawn before the request (pending events handled
// once, user input left waiting) and put back on every way out, an exception included.
#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include "ui/WindowOpening.h"

namespace DirectConnect {

class BillPayBusy {
 public:
  BillPayBusy(QWidget* wheel, QWidget* disabled = nullptr) : mWheel(wheel), mDisabled(disabled) {
    if (mDisabled) mDisabled->setEnabled(false);
    if (mWheel) mWheel->show();
    UI::ShowWaitCursor(true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  ~BillPayBusy() {
    UI::ShowWaitCursor(false);
    if (mWheel) mWheel->hide();
    if (mDisabled) mDisabled->setEnabled(true);
  }
  BillPayBusy(const BillPayBusy&) = delete;
  BillPayBusy& operator=(const BillPayBusy&) = delete;

 private:
  QPointer<QWidget> mWheel, mDisabled;
};

}  // namespace DirectConnect
