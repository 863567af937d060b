// The UI tests' fixture: every window gone after each test.
#include "UiTestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>

#include "ui/AppShell.h"
#include "ui/WindowOpening.h"

namespace UiTest {

void WindowTest::settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WindowTest::TearDown() {
  UI::setModalHandler({});
  UI::setShell(nullptr);
  UI::ShowWaitCursor(false);
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // Child windows (combo-box lists, dialogs with a parent) go with their parent.
    if (w->windowType() == Qt::Desktop || w->parentWidget()) continue;
    w->hide();
    w->deleteLater();
  }
  settle();
  afterWindowsClosed();
  IsolatedTest::TearDown();
}

ScopedDarkPalette::ScopedDarkPalette() : mBefore(QApplication::palette()) {
  QPalette p;
  p.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
  p.setColor(QPalette::WindowText, Qt::white);
  p.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
  p.setColor(QPalette::Text, Qt::white);
  p.setColor(QPalette::Button, QColor(0x3C, 0x3C, 0x3C));
  p.setColor(QPalette::ButtonText, Qt::white);
  QApplication::setPalette(p);
}

ScopedDarkPalette::~ScopedDarkPalette() { QApplication::setPalette(mBefore); }

void dragSplitter(QWidget* splitter, int dx, int steps) {
  const QPoint start(splitter->width() / 2, splitter->height() / 2);
  const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button,
                        Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(splitter->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(splitter, &event);
  };
  send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  // The bar follows the pointer, so each step is a move from where the bar now is.
  for (int i = 0; i < steps; ++i)
    send(QEvent::MouseMove, start + QPoint(dx / steps, 0), Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
}

void shotIfAsked(QWidget* window, const QString& name) {
  const QString dir = qEnvironmentVariable("CW_SHOTS");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
  window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

}  // namespace UiTest
