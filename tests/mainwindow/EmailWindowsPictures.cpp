// Pictures of the e-mail recipient prompt, the service sign-in window and the reports page at a
// chosen zoom, light and dark, written to CW_SCREENSHOT_DIR (or /tmp/cw-email-windows). Run on
// request: scripts/pictures --gtest_filter='*EmailWindowsPictures*'.
#include <gtest/gtest.h>

#include <QDir>
#include <QPalette>

#include "Pictures.h"
#include "ShownReportFixture.h"
#include "datawindows/SmallControls.h"
#include "online/CoinwickConnectSigninWindow.h"
#include "pages/PagesTestSupport.h"
#include "ui/controls/Labels.h"
#include "ui/dialogs/EmailWindow.h"

namespace {

using EmailWindowsPictures = ReportsTest::ShownReportFixture;

CW_PICTURE(EmailWindowsPictures, promptsAndZoomLightAndDark) {
  const QString folder =
      qEnvironmentVariable("CW_SCREENSHOT_DIR", QStringLiteral("/tmp/cw-email-windows"));
  QDir().mkpath(folder);
  const QPalette light = QApplication::palette();
  for (const bool dark : {false, true}) {
    const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
    if (dark) QApplication::setPalette(PagesTest::DarkPalette(light));
    QCoreApplication::processEvents();
    winEmail prompt;
    prompt.show();
    prompt.txtEmail->setText(QStringLiteral("ann@example.org"));
    QCoreApplication::processEvents();
    prompt.grab().save(folder + QStringLiteral("/recipient-%1.png").arg(look));
    prompt.close();
    CoinwickConnectSigninWindow signin;
    signin.show();
    QCoreApplication::processEvents();
    signin.grab().save(folder + QStringLiteral("/signin-%1.png").arg(look));
    signin.WaitWheel->show();
    signin.WaitLabel->show();
    QCoreApplication::processEvents();
    signin.grab().save(folder + QStringLiteral("/signin-waiting-%1.png").arg(look));
    signin.close();
    // The appearance's change shows the window's start page: back to the report.
    window->SwitchPage(PageNavigation::kReports, -1, -1, false);
    generate();
    for (const int row : {0, 3}) {
      page().SummaryPreviewCC->pmSize->setCurrentIndex(row);
      QCoreApplication::processEvents();
      window->grab().save(folder + QStringLiteral("/zoom%1-%2.png").arg(row).arg(look));
    }
  }
  QApplication::setPalette(light);
}

}  // namespace
