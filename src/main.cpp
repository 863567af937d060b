// The finance application.
#include <QLabel>

#include "app/App.h"

int main(int argc, char** argv) {
  App application(argc, argv);
  QLabel placeholder(QStringLiteral("Coinwick 2025"));
  placeholder.setAlignment(Qt::AlignCenter);
  placeholder.resize(480, 240);
  placeholder.show();
  return application.exec();
}
