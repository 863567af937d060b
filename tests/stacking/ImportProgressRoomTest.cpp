// The import assistants' progress page under a real window manager: while the import runs its
// bar stands whole inside the page, the page inside the window and above the footer, at the
// screen's scale whatever it is (the suite runs again at twice the scale).
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include "ImportWindowsFixture.h"

namespace {

using namespace ImportWindows;

struct Seen {
  bool shown = false;
  QSize barSize, barHint;
  QRect barInWindow, statusInWindow, panelInWindow, window;
  int footerTop = 0;
};

TEST_F(ImportWindowsTest, theProgressPageShowsItsBarWholeInEveryAssistant) {
  for (const Format format : {Format::Qif, Format::Ofx, Format::Csv}) {
    SCOPED_TRACE(nameOf(format));
    Seen seen;
    // Looks at the page while the import runs: the assistant lets events through once the page
    // is up, before it reads the file.
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (seen.shown) return;
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* panel = top->isVisible() ? top->findChild<QStackedWidget*>("MainPanel") : nullptr;
        if (!panel || panel->currentIndex() != 1) continue;
        QProgressBar* bar = panel->currentWidget()->findChild<QProgressBar*>();
        QLabel* status = panel->currentWidget()->findChild<QLabel*>("StatusText");
        if (!bar || !status || !bar->isVisible()) continue;
        seen.shown = true;
        seen.barSize = bar->size();
        seen.barHint = bar->sizeHint();
        seen.barInWindow = QRect(bar->mapTo(top, QPoint(0, 0)), bar->size());
        seen.statusInWindow = QRect(status->mapTo(top, QPoint(0, 0)), status->size());
        seen.panelInWindow = panel->geometry();
        seen.window = top->rect();
        seen.footerTop = top->findChild<QFrame*>("Separator1")->y();
        top->repaint();
        shoot(top, QStringLiteral("progress-%1").arg(nameOf(format)));
        if (qEnvironmentVariableIsSet("CW_PROGRESS_PICTURES"))
          top->grab().save(QStringLiteral("%1/progress-%2-x%3.png")
                               .arg(qEnvironmentVariable("CW_PROGRESS_PICTURES"), nameOf(format))
                               .arg(top->devicePixelRatio()));
      }
    });
    watch.start();
    runImport(format, statement(format),
              {[](SelectQIFAccountWindow* chooser) {
                 chooser->AccountPopup->setCurrentIndex(
                     chooser->AccountPopup->findText(QStringLiteral("Checking")));
                 chooser->OKButton->click();
               },
               {}, {}});
    watch.stop();
    ASSERT_TRUE(seen.shown);
    EXPECT_GE(seen.barSize.height(), seen.barHint.height());
    EXPECT_TRUE(seen.panelInWindow.contains(seen.barInWindow))
        << "bar " << seen.barInWindow.y() << "+" << seen.barInWindow.height() << ", panel "
        << seen.panelInWindow.y() << "+" << seen.panelInWindow.height();
    EXPECT_TRUE(seen.panelInWindow.contains(seen.statusInWindow));
    EXPECT_TRUE(seen.window.contains(seen.panelInWindow));
    EXPECT_LT(seen.panelInWindow.bottom(), seen.footerTop);
    // Nothing shares the bar's place: the text beside or above it ends before it.
    EXPECT_FALSE(seen.barInWindow.intersects(seen.statusInWindow));
  }
}

}  // namespace
