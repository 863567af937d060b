// Run by hand (scripts/pictures): the budget page on the generated file's monthly budget with
// rollover, light and dark: every folder open, the expense folder closed, and searched.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPalette>

#include "Pictures.h"
#include "WindowLifeFixture.h"
#include "datagen/DataGenerator.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/pages/BudgetPage.h"
#include "pages/PagesTestSupport.h"
#include "platform/searchfield/SearchField.h"
#include "platform/services/Clock.h"
#include "ui/controls/CustomListBox.h"

namespace {

// Renders one budget page in several states and saves each as a PNG, with no comparison against
// stored images. A data file is generated once, then opened in a new main window for a light pass
// and a dark pass. Within a pass each picture builds on the list state left by the one before, so
// the order of the steps matters.
class BudgetPictures : public WindowLifeTest {};

CW_PICTURE(BudgetPictures, budgetPageOnTheGeneratedFile) {
  const QString folder = qEnvironmentVariable("CW_BUDGET_SHOTS", QStringLiteral("/tmp/cw-budget"));
  QDir().mkpath(folder);
  Bench::DataGeneratorOptions options;
  options.newFileSeed = true;
  options.richData = true;
  // The folder outlasts a run, so the file a previous run left at this path goes before
  // generating.
  QFile::remove(folder + QStringLiteral("/Generated.cwd"));
  const Bench::GeneratedDataFile file =
      Bench::generateDataFile(folder + QStringLiteral("/Generated.cwd"), options);
  ASSERT_FALSE(file.path.isEmpty());
  const QPalette light = QApplication::palette();
  // Light has to come first: that pass sets no palette and uses the one already in place.
  for (const bool dark : {false, true}) {
    Platform::Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(12, 0)));
    if (dark) QApplication::setPalette(PagesTest::DarkPalette(light));
    app().InitialFilename = file.path;
    MainWindow* w = startWindow();
    app().InitialFilename.clear();
    w->resize(1110, 766 + w->menuBar()->height());
    w->InitiateColors();
    w->CurrentBudgetId = file.budgetIds[1];
    w->SwitchPage(PageNavigation::kBudget, -1, -1, false);
    BudgetPage& page = *w->budgetPage();
    // Pending events run first so that queued layout and painting reach the picture. In the dark
    // pass "4-searched" becomes 4-searched-dark.png.
    auto shoot = [&](const QString& name) {
      QCoreApplication::processEvents();
      w->grab().save(QStringLiteral("%1/%2-%3.png").arg(folder, name, dark ? "dark" : "light"));
    };
    shoot(QStringLiteral("1-expanded"));
    page.BudgetList->ScrollPosition(page.BudgetList->RowCount());
    shoot(QStringLiteral("2-expanded-end"));
    const auto expenseFolder = [&] {
      for (int r = 0; r < page.BudgetList->RowCount(); ++r)
        if (page.BudgetList->RowTag(r).toString() == QStringLiteral("expense folder")) return r;
      return -1;
    };
    page.BudgetList->Expanded(expenseFolder(), false);
    shoot(QStringLiteral("3-expense-collapsed"));
    // Opened again so that the search picture starts from the full list.
    page.BudgetList->Expanded(expenseFolder(), true);
    page.sfBudget->Text(QStringLiteral("food"));
    shoot(QStringLiteral("4-searched"));
    page.sfBudget->Text(QString());
    w->close();
  }
  // The palette belongs to the whole application and would otherwise stay dark for whatever runs
  // next in this process.
  QApplication::setPalette(light);
}

}  // namespace
