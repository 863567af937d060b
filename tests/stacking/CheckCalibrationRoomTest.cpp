// The check calibration window under a real window manager: the sample check and, on a screen
// too small for the window, the window's page scroll under the real mouse wheel, and the keyboard
// brings a control out of sight into view.
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "OverTheOwner.h"
#include "ReportStaging.h"
#include "StackingFixture.h"
#include "UiTestSupport.h"
#include "WindowStack.h"
#include "app/ReportDatabases.h"
#include "app/menus/AppMenuHandlers.h"
#include "checks/CheckCalibrationWindow.h"
#include "checks/CheckWindows.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "platform/reportkit/Designer.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"

namespace {

using Checks::PrintChecksWindow;
using Checks::winReportDesigner;

// Real wheel clicks (xdotool's buttons 4 up, 5 down) with the pointer over the control.
bool wheelOver(QWidget* control, int clicks) {
  const QPoint at = control->mapToGlobal(control->rect().center());
  const QStringList args = {QStringLiteral("mousemove"), QString::number(at.x()),
                            QString::number(at.y()),     QStringLiteral("click"),
                            QStringLiteral("--repeat"),  QString::number(std::abs(clicks)),
                            QStringLiteral("--delay"),   QStringLiteral("30"),
                            clicks > 0 ? QStringLiteral("5") : QStringLiteral("4")};
  if (QProcess::execute(QStringLiteral("xdotool"), args) != 0) return false;
  const bool answered = WindowStack::settle();
  QCoreApplication::processEvents();
  return answered;
}

class CheckCalibrationRoomTest : public StackingTest {
 protected:
  void SetUp() override {
    StackingTest::SetUp();
    if (HasFatalFailure()) return;
    // The sample check is the bundle's check layout, shown over the staging database.
    ASSERT_TRUE(ReportStaging::Open());
  }
  void TearDown() override {
    ReportStaging::Close();
    StackingTest::TearDown();
  }
  // File > Print Checks, Calibrate; `work` runs in the calibration window once it is shown.
  void calibrate(const std::function<void(winReportDesigner*)>& work) {
    bool reached = false;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* p = qobject_cast<PrintChecksWindow*>(w)) {
        QTest::mouseClick(p->OKCancelButtonsContainer1->CancelButton(), Qt::LeftButton);
      } else if (auto* c = qobject_cast<winReportDesigner*>(w)) {
        reached = true;
        activate(c);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c));
        ASSERT_TRUE(WindowStack::sizeSettled(c));
        work(c);
        QTest::mouseClick(c->OKCancelButtonsContainer1->CancelButton(), Qt::LeftButton);
      }
    });
    ASSERT_TRUE(Menus::RunAppMenuHandler(app(), QStringLiteral("FilePrintChecks")));
    EXPECT_TRUE(reached);
  }
};

// Whatever the screen, the window stands whole on it; where it is smaller than the window's
// content (1280×800 at twice the scale), that content scrolls.
TEST_F(CheckCalibrationRoomTest, theWheelScrollsTheSampleCheckAndThePageAndTabShowsSave) {
  calibrate([&](winReportDesigner* w) {
    EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()))
        << "frame " << w->frameGeometry().width() << "x" << w->frameGeometry().height();
    QScrollArea* design = w->DesignSpace->Scroller;
    QScrollBar* bar = design->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the page is taller than its room";
    ASSERT_EQ(bar->value(), 0);
    shoot(w, "opened");
    ASSERT_TRUE(wheelOver(design->viewport(), 3));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() > 0; }, 5000)) << "wheel down";
    ASSERT_TRUE(wheelOver(design->viewport(), -30));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() == 0; }, 5000)) << "wheel up";

    // Real Tab keys from the sample check's items to Save, the lowest control, which comes into
    // view.
    ASSERT_TRUE(WindowStack::hasKeyboard(w));
    QWidget* saveButton = w->OKCancelButtonsContainer1->OKButton();
    for (int i = 0; i < 40 && w->focusWidget() != saveButton; ++i)
      ASSERT_TRUE(WindowStack::pressKey(QStringLiteral("Tab")));
    ASSERT_EQ(w->focusWidget(), saveButton);
    QWidget* view = w->Page->viewport();
    const QRect button(saveButton->mapTo(view, QPoint(0, 0)), saveButton->size());
    EXPECT_TRUE(view->rect().contains(button))
        << "Save at " << button.y() << "+" << button.height() << ", view " << view->height()
        << " high";
    shoot(w, "tabbed-to-save");

    // Over the strip below the sample check the wheel scrolls the window's page, where it has
    // more than its room.
    QScrollBar* page = w->Page->verticalScrollBar();
    if (page->maximum() > 0) {
      ASSERT_GT(page->value(), 0);
      ASSERT_TRUE(wheelOver(w->ColonLabel1, -10));
      EXPECT_TRUE(QTest::qWaitFor([&] { return page->value() == 0; }, 5000)) << "page up";
      ASSERT_TRUE(wheelOver(w->DesignSpace, 40));
      EXPECT_TRUE(QTest::qWaitFor([&] { return page->value() == page->maximum(); }, 5000))
          << "past the sample check's end, the page";
      shoot(w, "page-scrolled");
    }
  });
}

// Calibrate at each text size opens centred over Print check, its owner: the larger sizes grow it
// as it opens; on a screen smaller than its least size it stands in the free area's top left.
TEST_F(CheckCalibrationRoomTest, calibrateOpensCentredOverPrintCheckAtEveryTextSize) {
  activate(main);
  ASSERT_TRUE(WindowStack::sizeSettled(main));
  for (const qint64 textSize : {0, 1, 2}) {
    SCOPED_TRACE("text size " + std::to_string(textSize));
    Preferences::TextSize = textSize;
    QRect owner;
    int opened = 0;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* p = qobject_cast<PrintChecksWindow*>(w)) {
        OverTheOwner::framed(p);
        owner = WindowStack::nativeFrame(p);
        QTest::mouseClick(p->OKCancelButtonsContainer1->CancelButton(), Qt::LeftButton);
      } else if (auto* c = qobject_cast<winReportDesigner*>(w)) {
        ++opened;
        OverTheOwner::framed(c);
        const QRect frame = WindowStack::nativeFrame(c), room = WindowStack::nativeWorkArea();
        if (frame.width() <= room.width() && frame.height() <= room.height()) {
          EXPECT_TRUE(OverTheOwner::whereItsOwnerIs(c, owner))
              << "Print check " << owner.x() << "," << owner.y() << " " << owner.width() << "x"
              << owner.height();
        } else {
          // Held at its least size, larger than the free area (its content scrolls): from the
          // area's top left, its title bar in sight.
          EXPECT_LE((frame.topLeft() - room.topLeft()).manhattanLength(), 6)
              << OverTheOwner::where(c);
        }
        shoot(c, QStringLiteral("calibrate-placed-%1").arg(textSize));
        QTest::mouseClick(c->OKCancelButtonsContainer1->CancelButton(), Qt::LeftButton);
      }
    });
    ASSERT_TRUE(Menus::RunAppMenuHandler(app(), QStringLiteral("FilePrintChecks")));
    EXPECT_EQ(opened, 1);
  }
  Preferences::TextSize = 0;
}

// Calibrate at each text size opens at its top: the sample check from its first line, the
// window's page unscrolled.
TEST_F(CheckCalibrationRoomTest, calibrateOpensAtItsTopAtEveryTextSize) {
  activate(main);
  ASSERT_TRUE(WindowStack::sizeSettled(main));
  for (const qint64 textSize : {0, 1, 2}) {
    SCOPED_TRACE("text size " + std::to_string(textSize));
    Preferences::TextSize = textSize;
    calibrate([&](winReportDesigner* w) {
      (void)WindowStack::settle();
      QCoreApplication::processEvents();
      EXPECT_EQ(w->DesignSpace->Scroller->verticalScrollBar()->value(), 0)
          << "of " << w->DesignSpace->Scroller->verticalScrollBar()->maximum();
      EXPECT_EQ(w->DesignSpace->Scroller->horizontalScrollBar()->value(), 0);
      EXPECT_EQ(w->Page->verticalScrollBar()->value(), 0)
          << "of " << w->Page->verticalScrollBar()->maximum();
      shoot(w, QStringLiteral("calibrate-top-%1").arg(textSize));
    });
  }
  Preferences::TextSize = 0;
}

// File > Print check at each text size, on the screen of the run: the window stands wholly on
// the free area, every caption, chooser and field whole in the text size the user chose.
class PrintCheckRoomTest : public StackingTest {};

TEST_F(PrintCheckRoomTest, thePrintCheckWindowStandsWholeOnTheScreenAtEveryTextSize) {
  int normalNoteLines = 0;
  const auto linesOf = [](const QLabel& note) {
    return note.heightForWidth(note.width()) / QFontMetrics(note.font()).lineSpacing();
  };
  for (const qint64 textSize : {0, 1, 2}) {
    SCOPED_TRACE("text size " + std::to_string(textSize));
    Preferences::TextSize = textSize;
    int opened = 0;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* p = qobject_cast<PrintChecksWindow*>(w);
      if (!p) return;
      ++opened;
      ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
      (void)WindowStack::settle();
      const QRect frame = WindowStack::nativeFrame(p), room = WindowStack::nativeWorkArea();
      EXPECT_TRUE(room.contains(frame))
          << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
          << " on " << room.width() << "x" << room.height();
      EXPECT_TRUE(UiTest::FormWholeAtTextSize(*p, textSize == 0 ? 0 : 14));
      // The note in the size chosen too where the window has room for it (on a short screen it
      // keeps the normal size, as every form's note does), on no more lines than at the normal
      // size: the window widens for it rather than growing tall.
      if (textSize == 0) {
        normalNoteLines = linesOf(*p->NoteLabel1);
      } else {
        if (p->NoteLabel1->font().pointSize() != 14) {
          EXPECT_GT(frame.height() + 40, room.height());
        }
        EXPECT_LE(linesOf(*p->NoteLabel1), normalNoteLines);
        EXPECT_GE(p->NoteLabel1->height(), p->NoteLabel1->heightForWidth(p->NoteLabel1->width()));
      }
      shoot(p, QStringLiteral("print-check-%1").arg(textSize));
      p->close();
    });
    ASSERT_TRUE(Menus::RunAppMenuHandler(app(), QStringLiteral("FilePrintChecks")));
    EXPECT_EQ(opened, 1);
  }
  Preferences::TextSize = 0;
}

// File > Print check at each text size opens centred over the main window, as every window
// does: the larger text sizes widen it as it opens.
TEST_F(PrintCheckRoomTest, printCheckOpensCentredOverItsOwnerAtEveryTextSize) {
  activate(main);
  ASSERT_TRUE(WindowStack::sizeSettled(main));
  ASSERT_TRUE(WindowStack::settle());
  const QRect owner = WindowStack::nativeFrame(main);
  for (const qint64 textSize : {0, 1, 2}) {
    SCOPED_TRACE("text size " + std::to_string(textSize));
    Preferences::TextSize = textSize;
    int opened = 0;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* p = qobject_cast<PrintChecksWindow*>(w);
      if (!p) return;
      ++opened;
      OverTheOwner::framed(p);
      EXPECT_TRUE(OverTheOwner::whereItsOwnerIs(p, owner));
      shoot(p, QStringLiteral("print-check-placed-%1").arg(textSize));
      p->close();
    });
    ASSERT_TRUE(Menus::RunAppMenuHandler(app(), QStringLiteral("FilePrintChecks")));
    EXPECT_EQ(opened, 1);
  }
  Preferences::TextSize = 0;
}

// Over a main window of 820x600 (maximized on a screen too small for that and its frame), at
// each text size: Print check stands within its owner's height, centred over it, every control
// whole and inside it.
TEST_F(PrintCheckRoomTest, printCheckStandsWithinASmallOwnerAtEveryTextSize) {
  activate(main);
  ASSERT_TRUE(WindowStack::sizeSettled(main));
  const QRect area = WindowStack::nativeWorkArea();
  if (area.width() < 860 || area.height() < 640) {
    main->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->isMaximized(); }, 20000));
  } else {
    main->showNormal();
    main->resize(820, 600);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return WindowStack::settle() && main->size() == QSize(820, 600); }, 20000));
  }
  ASSERT_TRUE(WindowStack::sizeSettled(main));
  ASSERT_TRUE(WindowStack::settle());
  const QRect owner = WindowStack::nativeFrame(main);
  for (const qint64 textSize : {0, 1, 2}) {
    SCOPED_TRACE("text size " + std::to_string(textSize));
    Preferences::TextSize = textSize;
    int opened = 0;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* p = qobject_cast<PrintChecksWindow*>(w);
      if (!p) return;
      ++opened;
      OverTheOwner::framed(p);
      const QRect frame = WindowStack::nativeFrame(p);
      EXPECT_LE(frame.height(), owner.height()) << OverTheOwner::where(p);
      EXPECT_TRUE(OverTheOwner::whereItsOwnerIs(p, owner));
      EXPECT_TRUE(UiTest::FormWholeAtTextSize(*p, textSize == 0 ? 0 : 14, owner));
      const QRect inside(QPoint(0, 0), p->size());
      EXPECT_TRUE(inside.contains(p->OKCancelButtonsContainer1->geometry()));
      EXPECT_TRUE(inside.contains(p->NoteLabel1->geometry()));
      shoot(p, QStringLiteral("print-check-small-owner-%1").arg(textSize));
      p->close();
    });
    ASSERT_TRUE(Menus::RunAppMenuHandler(app(), QStringLiteral("FilePrintChecks")));
    EXPECT_EQ(opened, 1);
  }
  Preferences::TextSize = 0;
}

}  // namespace
