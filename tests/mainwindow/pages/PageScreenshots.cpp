// Pictures of every page at the design size and a larger one, light and dark, written to the
// folder CW_PAGE_SHOTS names. Run on request: scripts/pictures.
#include <gtest/gtest.h>

#include <QDir>
#include <QPalette>

#include "PagesTestSupport.h"
#include "Pictures.h"

namespace {

using PagesTest::PageFixture;

// Builds a new window for each pairing of palette and size, walks it through the pages from 1 up
// and saves a picture of each, with the page, size and palette in the name.
class PageScreenshots : public PageFixture {};

CW_PICTURE(PageScreenshots, everyPageLightAndDark) {
  const QString folder = qEnvironmentVariable("CW_PAGE_SHOTS", QStringLiteral("/tmp/cw-pages"));
  QDir().mkpath(folder);
  openFile();
  // The palette belongs to the whole application, so the light one is kept to derive the dark one
  // from and to put back at the end.
  const QPalette light = QApplication::palette();
  for (const bool dark : {false, true}) {
    if (dark) QApplication::setPalette(PagesTest::DarkPalette(light));
    for (const QSize size : {QSize(1110, 766), QSize(1400, 900)}) {
      // Drops the old window first, so none carries over state from the previous palette or size.
      window.reset();
      showAt(size.width(), size.height());
      window->InitiateWindow();
      // The menu bar's height is added on top, leaving the pages the full design size below it.
      window->resize(size.width(), size.height() + window->menuBar()->height());
      for (int page = 1; page < MainWindow::kPageCount; ++page) {
        window->SwitchPage(page, -1, -1, false);
        QCoreApplication::processEvents();
        const QString name = QStringLiteral("%1/page%2-%3x%4-%5.png")
                                 .arg(folder)
                                 .arg(page)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        window->grab().save(name);
      }
    }
  }
  QApplication::setPalette(light);
}

}  // namespace
