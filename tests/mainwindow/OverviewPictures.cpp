// Run by hand (scripts/pictures): the overview on the generated file, light and dark, at the
// design size and larger, with the budget shown and a pie sector under the pointer.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPalette>

#include "Pictures.h"
#include "WindowLifeFixture.h"
#include "datagen/DataGenerator.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/pages/OverviewPage.h"
#include "pages/PagesTestSupport.h"
#include "platform/services/Clock.h"

namespace {

class OverviewPictures : public WindowLifeTest {};

CW_PICTURE(OverviewPictures, overviewOnTheGeneratedFile) {
  const QString folder =
      qEnvironmentVariable("CW_OVERVIEW_SHOTS", QStringLiteral("/tmp/cw-overview"));
  QDir().mkpath(folder);
  Bench::DataGeneratorOptions options;
  options.newFileSeed = true;
  options.richData = true;
  QFile::remove(folder + QStringLiteral("/Generated.cwd"));
  const Bench::GeneratedDataFile file =
      Bench::generateDataFile(folder + QStringLiteral("/Generated.cwd"), options);
  ASSERT_FALSE(file.path.isEmpty());
  const QPalette light = QApplication::palette();
  for (const bool dark : {false, true}) {
    Platform::Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(12, 0)));
    if (dark) QApplication::setPalette(PagesTest::DarkPalette(light));
    app().InitialFilename = file.path;
    MainWindow* w = startWindow();
    app().InitialFilename.clear();
    for (const QSize size : {QSize(1110, 766), QSize(1400, 900)}) {
      w->resize(size.width(), size.height() + w->menuBar()->height());
      w->InitiateColors();
      if (!file.budgetIds.isEmpty()) w->CurrentBudgetId = file.budgetIds[0];
      w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
      QCoreApplication::processEvents();
      OverviewPage& page = *w->findChild<OverviewPage*>();
      const QString name = QStringLiteral("%1/overview-%2x%3-%4")
                               .arg(folder)
                               .arg(size.width())
                               .arg(size.height())
                               .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
      w->grab().save(name + QStringLiteral(".png"));
      if (page.mPie.sectorCount() > 0) {
        page.mHoverSector = 0;
        page.cnvExpense->repaint();
        page.cnvExpense->grab().save(name + QStringLiteral("-pie-hover.png"));
      }
    }
    w->close();
  }
  QApplication::setPalette(light);
}

}  // namespace
