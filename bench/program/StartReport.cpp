#include "StartReport.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <cstdio>

#include "app/App.h"
#include "mainwindow/MainWindow.h"
#include "platform/shapes/Shapes.h"

namespace Bench {

namespace {

// Watches for a paint of the first main window once its start page holds its figures and its
// start's work is done, and for the event loop going idle after it: only then is the whole
// window in front of the user with nothing more to wait for.
class StartWatch : public QObject {
 public:
  StartWatch() : QObject(qApp) {
    qApp->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &StartWatch::idle);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && o->isWidgetType() && !mPainted) {
      auto* w = qobject_cast<MainWindow*>(static_cast<QWidget*>(o)->window());
      if (w && settled(*w)) {
        mWindow = w;
        mPainted = true;
      }
    }
    return false;
  }

 private:
  static bool settled(const MainWindow& w) {
    return w.isVisible() && w.lblNetWorth && !w.lblNetWorth->text().isEmpty() &&
           !w.StartWorkPending();
  }

  void idle() {
    if (!mPainted || mReported) return;
    // A layout or fill that came after the paint asks for another one first.
    if (!mWindow || !settled(*mWindow)) {
      mPainted = false;
      return;
    }
    mReported = true;
    std::fputs("started\n", stdout);
    std::fflush(stdout);
    QTimer::singleShot(0, mWindow.data(), [w = mWindow] {
      if (w) w->close();
    });
  }

  QPointer<MainWindow> mWindow;
  bool mPainted = false, mReported = false;
};

}  // namespace

void ReportStartWhenSettled() {
  if (qEnvironmentVariableIsEmpty("CW_START_REPORT")) return;
  new StartWatch();
}

}  // namespace Bench
