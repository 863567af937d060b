#include "app/windows/SplashWindow.h"

#include <QLabel>

#include "app/App.h"
#include "app/Resources.h"
#include "core/strings/Strings.h"

SplashWindow::SplashWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Coinwick 2025"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(373, 88);
  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("AppIcon"));
  icon->setGeometry(30, 18, 48, 48);
  icon->setPixmap(app_icon_48());
  auto* wait = new QLabel(Strings::kPleaseWait() + QStringLiteral("..."), this);
  wait->setObjectName(QStringLiteral("WaitLabel"));
  wait->setGeometry(122, 31, 231, 20);
  tmrSplash = new QTimer(this);
  tmrSplash->setInterval(500);
  connect(tmrSplash, &QTimer::timeout, this, &SplashWindow::tmrSplash_Action);
}

void SplashWindow::Display() {
  tmrSplash->setSingleShot(true);
  tmrSplash->start();
  exec();
}

void SplashWindow::tmrSplash_Action() {
  tmrSplash->stop();
  HandleInitialize();
}

void SplashWindow::HandleInitialize() {
  try {
    app().Initialize();
  } catch (const std::exception& e) {
    // The remaining start-up steps are skipped; the splash must not stay open for ever.
    app().Event_UnhandledException(&e);
  }
  close();
}
