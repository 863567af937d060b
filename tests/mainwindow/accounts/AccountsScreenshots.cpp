// Pictures of the accounts page on the generated 100,000-transaction file, light and dark,
// written to the folder CW_PAGE_SHOTS names. Run on request: scripts/pictures.
#include <gtest/gtest.h>

#include <QDir>
#include <QPalette>

#include "AccountsPageFixture.h"
#include "Pictures.h"
#include "datagen/DataGenerator.h"

namespace {

class AccountsScreenshots : public AccountsTest::AccountsPageFixture {};

CW_PICTURE(AccountsScreenshots, generatedFileLightAndDark) {
  const QString folder = qEnvironmentVariable("CW_PAGE_SHOTS", QStringLiteral("/tmp/cw-pages"));
  QDir().mkpath(folder);
  const Bench::GeneratedDataFile generated =
      Bench::generateDataFile(tempPath(QStringLiteral("Generated.cwd")));
  ASSERT_FALSE(generated.path.isEmpty());
  auto file = std::make_shared<Data::CWDatabase>();
  file->setDatabaseFile(generated.path);
  ASSERT_TRUE(file->Connect());
  app().MainDatabase = file;
  const QPalette light = QApplication::palette();
  for (const bool dark : {false, true}) {
    if (dark) QApplication::setPalette(PagesTest::DarkPalette(light));
    window.reset();
    showAt(1400, 900);
    window->InitiateWindow();
    showAccounts();
    // A selected account, to show the selection's colours too.
    for (int r = 0; r < list().RowCount(); ++r)
      if (AccountsList::AccountOfRow(list(), r)) {
        list().ListIndex(r);
        break;
      }
    QCoreApplication::processEvents();
    const QString appearance = dark ? QStringLiteral("dark") : QStringLiteral("light");
    window->grab().save(QStringLiteral("%1/accounts-%2.png").arg(folder, appearance));
    list().ScrollPosition(list().RowCount() - 1);
    QCoreApplication::processEvents();
    window->grab().save(QStringLiteral("%1/accounts-%2-end.png").arg(folder, appearance));
  }
  QApplication::setPalette(light);
}

}  // namespace
