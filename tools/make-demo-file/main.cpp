// Build-time tool: make-demo-file OUTPUT writes the bundle's demo data file.
#include <QCoreApplication>
#include <cstdio>

#include "make-demo-file/DemoFileMaker.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-demo-file OUTPUT\n");
    return 2;
  }
  const QString output = QString::fromLocal8Bit(argv[1]);
  if (!DemoFile::MakeDemoFile(output)) {
    std::fprintf(stderr, "make-demo-file: cannot make %s\n", argv[1]);
    return 1;
  }
  return 0;
}
