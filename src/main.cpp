// The finance application.
#include <QLabel>

#include "app/App.h"
#include "datawindows/DataWindows.h"

int main(int argc, char** argv) {
  App application(argc, argv);
  DataWindows::InstallDataWindows([](qint64 page) { app().OpenHelpManual(page); });
  QLabel placeholder(QStringLiteral("Coinwick 2025"));
  placeholder.setAlignment(Qt::AlignCenter);
  placeholder.resize(480, 240);
  placeholder.show();
  return application.exec();
}
