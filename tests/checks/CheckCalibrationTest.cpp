// Check calibration as a user reaches it: File > Print Checks on a main window, Calibrate, the
// sample check in the designer, items dragged with the mouse, the bottom margin typed or
// stepped, Save into the chosen preset, the preferences file written when Print Checks
// closes and read again at the next start, and test checks on the recording canvas and in a
// PDF.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "ChecksTestSupport.h"
#include "PrintChecksFixture.h"
#include "UiTestSupport.h"
#include "app/menus/AppMenuHandlers.h"
#include "checks/CheckCalibration.h"
#include "checks/CheckCalibrationWindow.h"
#include "checks/CheckWindows.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "datawindows/SmallControls.h"
#include "platform/desktop/Desktop.h"
#include "platform/reportkit/Designer.h"
#include "platform/reportkit/Preview.h"
#include "reports/ReportTemplates.h"
#include "ui/Choosers.h"
#include "ui/DateTexts.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

using Checks::PrintChecksWindow;
using Checks::winReportDesigner;
using ChecksTest::AddCheck;
using ChecksTest::NumberOf;

// ---- The pieces without a window ----------------------------------------------------------

class CheckCalibrationText : public ::testing::Test {
 protected:
  void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(CheckCalibrationText, MarginAndReadoutInCentimetresAtTwentyEightPointThreeFive) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(Checks::BottomMarginCentimetres(45.36), QStringLiteral("1.6"));
  EXPECT_EQ(Checks::BottomMarginCentimetres(0), QStringLiteral("0.0"));
  EXPECT_EQ(Checks::BottomMarginCentimetres(425.25), QStringLiteral("15.0"));
  const struct {
    double x, y;
    const char* shown;
  } readouts[] = {
      {100, 200, "Horizontal: 3.5 cm, Vertical: 7.1 cm"},
      {10, 10, "Horizontal: .4 cm, Vertical: .4 cm"},
      {0, 792, "Horizontal: .0 cm, Vertical: 27.9 cm"},
      {612, 100, "Horizontal: 21.6 cm, Vertical: 3.5 cm"},
      {69, 95, "Horizontal: 2.4 cm, Vertical: 3.4 cm"},
  };
  for (const auto& r : readouts)
    EXPECT_EQ(Checks::PointerReadout(r.x, r.y), QString::fromLatin1(r.shown)) << r.shown;

  const struct {
    const char* text;
    std::optional<double> us, german;
  } numbers[] = {
      {"1.6", 1.6, 1.6},
      {" 2.55 ", 2.55, 2.55},
      {"1,6", std::nullopt, 1.6},
      {"-0.5", -0.5, -0.5},
      {"15", 15, 15},
      {"", std::nullopt, std::nullopt},
      {"abc", std::nullopt, std::nullopt},
      {"1.6 cm", std::nullopt, std::nullopt},
  };
  for (const auto& n : numbers) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Checks::ReadCentimetres(QString::fromLatin1(n.text)), n.us) << n.text;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Checks::ReadCentimetres(QString::fromLatin1(n.text)), n.german) << n.text;
  }
  EXPECT_EQ(Checks::CentimetresText(1.7), QStringLiteral("1,7"));
}

TEST(CheckBandWalk, MatchingItemsTakeTheirPointsCutTowardZeroTheLaterDuplicateWinning) {
  const QJsonObject band = QJsonDocument::fromJson(R"({"Items": [
      {"uid": "Checks.Payee1", "position": [69.9, 95.2, 300, 14]},
      {"uid": "Checks.DateValue1", "position": [400, 50]},
      {"uid": "Label7", "position": [1, 2]},
      {"uid": "Checks.Memo1", "position": [-0.5, "180"]},
      {"uid": "checks.amount1", "position": [1, 1]},
      {"uid": "Checks.DateValue1", "position": [410, 55]}]})")
                               .object();
  Checks::CheckLayout layout;  // the factory points
  Checks::ReadCheckBand(band, layout);
  EXPECT_EQ(layout.PayeeLeft, 69);
  EXPECT_EQ(layout.PayeeTop, 95);
  EXPECT_EQ(layout.DateLeft, 410);
  EXPECT_EQ(layout.DateTop, 55);
  EXPECT_EQ(layout.MemoLeft, 0);
  EXPECT_EQ(layout.MemoTop, 180);
  EXPECT_EQ(layout.AmountLeft, 489);      // uids are compared as spelled
  EXPECT_EQ(layout.StubCategoryTop, 80);  // not in the band: kept
}

// The window on screens of every size: the design where it fits, else the room; the least
// size the user may drag it to shrinks only on a screen smaller than it.
TEST(FitCalibrationWindow, TheDesignShrunkToTheRoomAndTheLeastOnlyBelowIt) {
  const QSize design(1100, 600), least(500, 400);
  struct Case {
    const char* what;
    QSize room, size, leastSize;
  } cases[] = {
      {"a desktop's room", {1598, 950}, {1100, 600}, {500, 400}},
      {"exactly the design", {1100, 600}, {1100, 600}, {500, 400}},
      {"narrower than the design", {1022, 740}, {1022, 600}, {500, 400}},
      {"1280×800 at twice the scale, less panel and frame", {638, 370}, {638, 370}, {500, 370}},
      {"smaller than the least both ways", {480, 300}, {480, 300}, {480, 300}},
      {"no room at all", {0, -5}, {1, 1}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Checks::CalibrationWindowRoom fit = Checks::FitCalibrationWindow(design, least, c.room);
    EXPECT_EQ(fit.size, c.size);
    EXPECT_EQ(fit.least, c.leastSize);
  }
}

// ---- Through the Print Checks window -------------------------------------------------------

class CheckCalibrationTest : public ChecksTest::PrintChecksFixture {
 protected:
  void SetUp() override {
    PrintChecksFixture::SetUp();
    if (HasFatalFailure()) return;
    useTemplates(QStringLiteral(CW_REPORT_TEMPLATES_DIR));
    AddCheck(*db, 11, QDate(2026, 1, 6), 1, 120.5, QStringLiteral("Print check"));
    openRegister(501);
  }
  void TearDown() override {
    Reporting::SetTemplateFolder({});
    Reporting::ForgetTemplates();
    PrintChecksFixture::TearDown();
  }
  static void useTemplates(const QString& folder) {
    Reporting::SetTemplateFolder([folder] { return folder; });
    Reporting::ForgetTemplates();
  }

  // File > Print Checks, the preset chosen, Calibrate; `calibrate` works in the calibration
  // window, `before` in Print Checks before Calibrate is pressed. Print Checks is then left
  // open for the handler to close, as its close box does.
  void calibrate(int preset, const std::function<void(winReportDesigner*)>& work,
                 const std::function<void(PrintChecksWindow*)>& before = {}) {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* p = qobject_cast<PrintChecksWindow*>(w)) {
        p->pmPreset->setCurrentIndex(preset);
        if (before) before(p);
        QTest::mouseClick(p->OKCancelButtonsContainer1->CancelButton(), Qt::LeftButton);
      } else if (auto* c = qobject_cast<winReportDesigner*>(w)) {
        ++calibrations;
        QCoreApplication::processEvents();
        work(c);
      }
    });
    ASSERT_TRUE(Menus::RunAppMenuHandler(app(), QStringLiteral("FilePrintChecks")));
  }
  static ReportKit::DesignCanvas* canvasOf(winReportDesigner* w) {
    return w->DesignSpace->Scroller->Designer;
  }
  static ReportKit::DesignItem* item(winReportDesigner* w, const char* uid) {
    const auto bands = canvasOf(w)->Bands();
    if (bands.size() < 2) return nullptr;
    for (ReportKit::DesignItem* i : bands[1]->Items())
      if (i->uid == QLatin1String(uid)) return i;
    return nullptr;
  }
  // Presses on the item and drags it by whole points (the design shows 1 point a pixel).
  static void drag(winReportDesigner* w, const char* uid, int dx, int dy) {
    ReportKit::DesignItem* i = item(w, uid);
    ASSERT_TRUE(i) << uid;
    ReportKit::DesignCanvas* canvas = canvasOf(w);
    const QPoint from(int(i->Left) + 4, int(i->Top) + 4);
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QTest::mouseMove(canvas, from + QPoint(dx / 2, dy / 2));
    QTest::mouseMove(canvas, from + QPoint(dx, dy));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, from + QPoint(dx, dy));
  }
  static void typeMargin(winReportDesigner* w, const QString& text) {
    QLineEdit* field = w->BottomMarginTextField;
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
  }
  static void save(winReportDesigner* w) {
    QTest::mouseClick(w->OKCancelButtonsContainer1->OKButton(), Qt::LeftButton);
  }
  // The pointer moved over the design with no button down.
  static QString pointer(winReportDesigner* w, int x, int y) {
    ReportKit::DesignCanvas* canvas = canvasOf(w);
    const QPointF at(x, y);
    QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    return w->lblLoadStatus->text();
  }
  // Where a text of a test check lands on the paper: the canvas starts at the printable area.
  Platform::Print::Offsets offsets(bool landscape = false) const {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return Platform::Print::PrintableOffsets(printer);
  }
  QList<QPointF> placesOf(const QString& text,
                          const Platform::Print::RecordingCanvas* canvas = nullptr) const {
    QList<QPointF> places;
    const auto o = offsets();
    for (const auto& i : (canvas ? canvas : out.canvas.get())->items)
      if (i.text == text) places << QPointF(i.at.x() + double(o.left), i.at.y() + double(o.top));
    return places;
  }

  ChecksTest::CaughtOutput out;
  int calibrations = 0;
};

// Calibrate at each text size: the margin's caption and field in the size the entry windows
// take, each whole, and the window wholly on the screen with its page's foot in view.
TEST_F(CheckCalibrationTest, TheMarginRowTakesTheChosenTextSizeWhole) {
  const struct {
    qint64 setting;
    int points;  // 0: the style's own
  } sizes[] = {{0, 0}, {1, 14}, {2, 14}};
  for (const auto& size : sizes) {
    SCOPED_TRACE("text size " + std::to_string(size.setting));
    Preferences::TextSize = size.setting;
    calibrate(0, [&](winReportDesigner* w) {
      const QWidget& content = *w->Page->widget();
      EXPECT_TRUE(UiTest::FormWholeAtTextSize(content, size.points));
      if (size.points == 0)
        EXPECT_EQ(w->ColonLabel1->font().pointSize(), QApplication::font().pointSize());
      const QRect screen = w->screen()->availableGeometry();
      EXPECT_TRUE(screen.contains(w->frameGeometry()));
      // Where the screen has the height, the page needs no scrolling for its foot.
      if (w->height() < screen.height() - 60)
        EXPECT_GE(w->Page->viewport()->height(), content.minimumHeight());
      w->OKCancelButtonsContainer1->CancelButton()->click();
    });
  }
  Preferences::TextSize = 0;
}

TEST_F(CheckCalibrationTest, TheWindowShowsThePresetsCheckAndThePointerInCentimetres) {
  Preferences::StandardCheckPayeeLeft2 = 90;
  Preferences::StandardCheckPayeeTop2 = 80;
  Preferences::StandardCheckBottomMargin2 = 45.36;
  Platform::Desktop::RecordingHandler desktop;
  // The help needs the site's address; with it set the main window's daily share prompt would
  // be due at its next timer, so the address goes back before the fixture lets events run.
  const QString savedSite = Preferences::WebSiteAddress;
  const TestSupport::ScopedValue site(Preferences::WebSiteAddress,
                                      QStringLiteral("https://example.test/"));
  calibrate(1, [&](winReportDesigner* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Calibrate Check Printing"));
    EXPECT_EQ(w->size(), QSize(1100, 600));
    EXPECT_EQ(w->minimumSize(), QSize(500, 400));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w->isModal());
    EXPECT_EQ(w->Options.Preset, 1);
    EXPECT_EQ(w->BottomMarginTextField->text(), QStringLiteral("1.6"));
    EXPECT_EQ(w->OKCancelButtonsContainer1->OKButton()->text(), QStringLiteral("Save"));
    EXPECT_EQ(w->OKCancelButtonsContainer1->CancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(w->TestButton->text(), QStringLiteral("Print Test"));
    EXPECT_EQ(w->ColonLabel1->text(), QStringLiteral("Check Bottom Margin (cm):"));
    // Loaded: the status is gone, and the eleven items of the check band stand at the preset's
    // points.
    EXPECT_TRUE(w->lblLoadStatus->isHidden());
    ASSERT_EQ(canvasOf(w)->Bands().size(), 2u);
    EXPECT_EQ(canvasOf(w)->Bands()[1]->Items().size(), 11u);
    for (const Checks::CheckItem& c : Checks::CheckItems()) EXPECT_TRUE(item(w, c.uid)) << c.uid;
    EXPECT_EQ(item(w, "Checks.Payee1")->Left, 90.0);
    EXPECT_EQ(item(w, "Checks.Payee1")->Top, 80.0);
    EXPECT_EQ(item(w, "Checks.DateValue1")->Left, 386.0);  // preset B's factory point

    // Nothing selected: the readout follows the pointer and shows again after a blank status.
    EXPECT_EQ(pointer(w, 10, 10), QStringLiteral("Horizontal: .4 cm, Vertical: .4 cm"));
    EXPECT_FALSE(w->lblLoadStatus->isHidden());
    EXPECT_TRUE(w->ProgressWheel2->isHidden());
    emit w->DesignSpace->LoadStatusUpdate(QString());
    EXPECT_TRUE(w->lblLoadStatus->isHidden());
    EXPECT_EQ(pointer(w, 100, 200), QStringLiteral("Horizontal: 3.5 cm, Vertical: 7.1 cm"));
    // Beyond the page the pointer is held to it.
    emit w->DesignSpace->MouseCoordinates(-5, 900);
    EXPECT_EQ(w->lblLoadStatus->text(), QStringLiteral("Horizontal: .0 cm, Vertical: 27.9 cm"));
    emit w->DesignSpace->MouseCoordinates(700, 100);
    EXPECT_EQ(w->lblLoadStatus->text(), QStringLiteral("Horizontal: 21.6 cm, Vertical: 3.5 cm"));

    // A selected item shows its own place (cut to whole points) wherever the pointer is; of two,
    // the earlier in the band.
    item(w, "Checks.Payee1")->Left = 69.9;
    item(w, "Checks.Payee1")->Top = 95.2;
    QTest::mouseClick(canvasOf(w), Qt::LeftButton, {}, QPoint(75, 100));
    QTest::mouseClick(canvasOf(w), Qt::LeftButton, Qt::ControlModifier, QPoint(390, 66));
    EXPECT_TRUE(item(w, "Checks.DateValue1")->Selected);
    EXPECT_EQ(pointer(w, 600, 300), QStringLiteral("Horizontal: 2.4 cm, Vertical: 3.4 cm"));

    QTest::mouseClick(w->HelpButton->HelpButton(), Qt::LeftButton);
    Preferences::WebSiteAddress = savedSite;
    // Escape on the check first lets go of the selection, then is the window's Cancel.
    QTest::keyClick(canvasOf(w), Qt::Key_Escape);
    EXPECT_FALSE(item(w, "Checks.DateValue1")->Selected);
    EXPECT_TRUE(w->isVisible());
    QTest::keyClick(canvasOf(w), Qt::Key_Escape);  // Cancel
    EXPECT_FALSE(w->isVisible());
  });
  EXPECT_EQ(calibrations, 1);
  ASSERT_EQ(desktop.addresses.size(), 1);
  EXPECT_EQ(desktop.addresses[0].toString(),
            QStringLiteral("https://example.test/help-manual?page=20"));
  // Cancel stored nothing.
  EXPECT_EQ(Preferences::StandardCheckPayeeLeft2, 90);
  EXPECT_DOUBLE_EQ(Preferences::StandardCheckBottomMargin2, 45.36);
}

TEST_F(CheckCalibrationTest, TheArrowsStepATenthAndBeepAtTheBounds) {
  calibrate(0, [&](winReportDesigner* w) {
    QToolButton* up = w->BottomMarginTextFieldUpDownArrows->upButton();
    QToolButton* down = w->BottomMarginTextFieldUpDownArrows->downButton();
    const struct {
      const char* typed;
      bool up;
      const char* shown;
    } steps[] = {{"1.6", true, "1.7"}, {"1.6", false, "1.5"},   {"15", true, "15"},
                 {"0", false, "0"},    {"0.0", false, "0.0"},   {"20", false, "19.9"},
                 {"-3", true, "-2.9"}, {"14.96", true, "15.1"}, {"0.04", false, "-0.1"},
                 {"", true, "0.1"}};
    for (const auto& s : steps) {
      typeMargin(w, QString::fromLatin1(s.typed));
      QTest::mouseClick(s.up ? up : down, Qt::LeftButton);
      EXPECT_EQ(w->BottomMarginTextField->text(), QString::fromLatin1(s.shown)) << s.typed;
    }
    // From the keyboard, in the field.
    typeMargin(w, QStringLiteral("1.6"));
    QTest::keyClick(w->BottomMarginTextField, Qt::Key_Up);
    QTest::keyClick(w->BottomMarginTextField, Qt::Key_Up);
    QTest::keyClick(w->BottomMarginTextField, Qt::Key_Down);
    EXPECT_EQ(w->BottomMarginTextField->text(), QStringLiteral("1.7"));
    QTest::mouseClick(w->OKCancelButtonsContainer1->CancelButton(), Qt::LeftButton);
  });
  EXPECT_DOUBLE_EQ(Preferences::StandardCheckBottomMargin, 45.36);
}

TEST_F(CheckCalibrationTest, SaveStoresTheDraggedItemsInThePresetAndTheNextStartShowsThem) {
  Preferences::StandardCheckBottomMargin = 50;  // shown as 1.8
  calibrate(1, [&](winReportDesigner* w) {
    drag(w, "Checks.Payee1", 30, -15);
    EXPECT_EQ(item(w, "Checks.Payee1")->Left, 98.0);
    EXPECT_EQ(item(w, "Checks.Payee1")->Top, 80.0);
    EXPECT_EQ(w->lblLoadStatus->text(), QStringLiteral("Horizontal: 3.5 cm, Vertical: 2.8 cm"));
    // The stub date nudged from the keyboard.
    drag(w, "Checks.StubDate1", 0, 0);
    QTest::keyClick(canvasOf(w), Qt::Key_Right);
    QTest::keyClick(canvasOf(w), Qt::Key_Down);
    QTest::keyClick(canvasOf(w), Qt::Key_Down);
    typeMargin(w, QStringLiteral("2.55"));
    QTest::keyClick(w->BottomMarginTextField, Qt::Key_Return);  // Save is the default button
    EXPECT_FALSE(w->isVisible());
  });
  EXPECT_EQ(Preferences::StandardCheckPayeeLeft2, 98);
  EXPECT_EQ(Preferences::StandardCheckPayeeTop2, 80);
  EXPECT_EQ(Preferences::StandardCheckStubDateLeft2, 1);
  EXPECT_EQ(Preferences::StandardCheckStubDateTop2, 2);
  EXPECT_EQ(Preferences::StandardCheckDateLeft2, 386);
  EXPECT_DOUBLE_EQ(Preferences::StandardCheckBottomMargin2, 72.2925);
  // Preset A is as it was.
  EXPECT_EQ(Preferences::StandardCheckPayeeLeft, 68);
  EXPECT_EQ(Preferences::StandardCheckStubDateTop, 0);
  EXPECT_DOUBLE_EQ(Preferences::StandardCheckBottomMargin, 50);
  // Print Checks wrote the file when it closed; the next start reads it.
  EXPECT_EQ(Preferences::LoadPref(QStringLiteral("StandardCheckPayeeLeft2")), QStringLiteral("98"));
  Preferences::ResetAllToDefaults();
  Preferences::SetFactoryCheckLayout();
  Preferences::LoadOptions();
  EXPECT_EQ(Preferences::StandardCheckPayeeLeft2, 98);
  EXPECT_DOUBLE_EQ(Preferences::StandardCheckBottomMargin2, 72.2925);
  EXPECT_DOUBLE_EQ(Preferences::StandardCheckBottomMargin, 50);

  // Opened again the design shows the saved points; preset A's margin, saved untouched, keeps
  // its 50 points (not the 51.03 of the 1.8 shown), one retyped takes the new text.
  calibrate(1, [&](winReportDesigner* w) {
    EXPECT_EQ(item(w, "Checks.Payee1")->Left, 98.0);
    EXPECT_EQ(item(w, "Checks.StubDate1")->Top, 2.0);
    save(w);
  });
  EXPECT_EQ(Preferences::StandardCheckPayeeLeft2, 98);
  calibrate(0, [&](winReportDesigner* w) {
    EXPECT_EQ(w->BottomMarginTextField->text(), QStringLiteral("1.8"));
    save(w);
  });
  EXPECT_DOUBLE_EQ(Preferences::StandardCheckBottomMargin, 50);
  calibrate(0, [&](winReportDesigner* w) {
    typeMargin(w, QStringLiteral("0.5"));
    save(w);
  });
  EXPECT_DOUBLE_EQ(Preferences::StandardCheckBottomMargin, 14.175);
  EXPECT_EQ(calibrations, 4);
}

TEST_F(CheckCalibrationTest, TheKeyboardChoosesMovesAndSaves) {
  calibrate(0, [&](winReportDesigner* w) {
    ReportKit::DesignCanvas* canvas = canvasOf(w);
    ASSERT_TRUE(canvas->hasFocus());
    // Tab walks the items in the band's order: the payee, the amount in words, the memo.
    for (int i = 0; i < 3; ++i) QTest::keyClick(canvas, Qt::Key_Tab);
    EXPECT_TRUE(item(w, "Checks.Memo1")->Selected);
    EXPECT_FALSE(item(w, "Checks.Payee1")->Selected);
    for (int i = 0; i < 3; ++i) QTest::keyClick(canvas, Qt::Key_Right);
    EXPECT_EQ(w->lblLoadStatus->text(), QStringLiteral("Horizontal: 1.7 cm, Vertical: 6.1 cm"));
    QTest::keyClick(canvas, Qt::Key_Backtab);
    EXPECT_TRUE(item(w, "Checks.AmountText1")->Selected);
    // Past the last item Tab leaves the design for the margin.
    for (int i = 0; i < 9; ++i) QTest::keyClick(canvas, Qt::Key_Tab);
    EXPECT_TRUE(item(w, "Checks.StubDate1")->Selected);
    QTest::keyClick(canvas, Qt::Key_Tab);
    EXPECT_FALSE(item(w, "Checks.StubDate1")->Selected);
    EXPECT_TRUE(w->BottomMarginTextField->hasFocus());
    QTest::keyClick(w->BottomMarginTextField, Qt::Key_Up);
    QTest::keyClick(w->BottomMarginTextField, Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
  });
  EXPECT_EQ(Preferences::StandardCheckMemoLeft, 47);
  EXPECT_DOUBLE_EQ(Preferences::StandardCheckBottomMargin, 1.7 * 28.35);
}

TEST_F(CheckCalibrationTest, AMarginOutsideNoughtToFifteenIsRefusedAndNothingIsStored) {
  for (const char* typed : {"15.1", "-0.5", "two"}) {
    SCOPED_TRACE(typed);
    calibrate(0, [&](winReportDesigner* w) {
      drag(w, "Checks.Memo1", 10, 10);
      typeMargin(w, QString::fromLatin1(typed));
      save(w);
      EXPECT_EQ(prompts->messages().last().text, Strings::kTheBottomMarginYouSpecifiedIsInvalid());
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(w->BottomMarginTextField->text(), QStringLiteral("0.0"));
      EXPECT_TRUE(w->BottomMarginTextField->hasFocus());
      EXPECT_EQ(Preferences::StandardCheckMemoLeft, 44);
      QTest::mouseClick(w->OKCancelButtonsContainer1->CancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(Preferences::StandardCheckMemoLeft, 44);
    EXPECT_DOUBLE_EQ(Preferences::StandardCheckBottomMargin, 45.36);
  }
  // The bounds themselves pass.
  for (const auto& [typed, points] : {std::pair{"15", 425.25}, std::pair{"0", 0.0}}) {
    calibrate(0, [&](winReportDesigner* w) {
      typeMargin(w, QString::fromLatin1(typed));
      save(w);
      EXPECT_FALSE(w->isVisible());
    });
    EXPECT_DOUBLE_EQ(Preferences::StandardCheckBottomMargin, points) << typed;
  }
}

TEST_F(CheckCalibrationTest, ATestCheckPrintsTheLayoutOnScreenAndStoresNothing) {
  Preferences::StandardCheckMemoTop = 180;
  std::unique_ptr<Platform::Print::RecordingCanvas> first;
  calibrate(
      0,
      [&](winReportDesigner* w) {
        EXPECT_EQ(w->Options.Vouchers, 2);
        drag(w, "Checks.Payee1", 12, 0);
        prompts->answerPrint(Platform::PrintAnswer{});
        QTest::mouseClick(w->TestButton, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        first = std::move(out.canvas);
        // A margin Save would refuse still prints: 20 cm is 567 points.
        typeMargin(w, QStringLiteral("20"));
        prompts->answerPrint(Platform::PrintAnswer{});
        QTest::mouseClick(w->TestButton, Qt::LeftButton);
        prompts->answerPrint(std::nullopt);  // the printer dialog cancelled: nothing drawn
        QTest::mouseClick(w->TestButton, Qt::LeftButton);
        EXPECT_EQ(out.runs, 2);
        QTest::mouseClick(w->OKCancelButtonsContainer1->CancelButton(), Qt::LeftButton);
      },
      [](PrintChecksWindow* p) {
        p->VouchersPopup->setCurrentIndex(2);
        p->FirstPagePopup->setCurrentIndex(0);
      });
  ASSERT_TRUE(first && out.canvas);
  // Vouchers 2: three samples, each 180 + 45 points below the one before; the payee where it
  // was dragged to, the rest at the preset's points.
  EXPECT_EQ(placesOf(QStringLiteral("Payee Goes Here"), first.get()),
            (QList<QPointF>{{80, 95}, {80, 320}, {80, 545}}));
  EXPECT_EQ(placesOf(QStringLiteral("Memo Goes Here"), first.get()),
            (QList<QPointF>{{44, 180}, {44, 405}, {44, 630}}));
  EXPECT_EQ(placesOf(QStringLiteral("**1,245.23"), first.get()).value(0), QPointF(489, 93));
  EXPECT_EQ(placesOf(QStringLiteral("1/10/2026"), first.get()).value(0), QPointF(386, 62));
  EXPECT_EQ(
      placesOf(QStringLiteral("One Thousand Two Hundred Forty Five and 23/100******"), first.get())
          .value(0),
      QPointF(26, 119));
  // No address, no stubs, no check number.
  const QStringList texts = first->texts();
  EXPECT_EQ(texts.size(), 15);
  for (const char* absent : {"Payee Address", "Stub Payee", "1", "101"})
    EXPECT_FALSE(texts.contains(QString::fromLatin1(absent))) << absent;
  EXPECT_EQ(first->pageCount, 1);
  // With 567 points the samples lie 747 apart.
  EXPECT_EQ(placesOf(QStringLiteral("Memo Goes Here")),
            (QList<QPointF>{{44, 180}, {44, 927}, {44, 1674}}));
  // Nothing stored: positions, margin, check numbers.
  EXPECT_EQ(Preferences::StandardCheckPayeeLeft, 68);
  EXPECT_DOUBLE_EQ(Preferences::StandardCheckBottomMargin, 45.36);
  EXPECT_EQ(NumberOf(*db, 11), QStringLiteral("Print check"));
}

TEST_F(CheckCalibrationTest, ATestCheckWithAddressAndStubsGoesToAPdfFile) {
  const QString pdf = tempPath(QStringLiteral("Test check.pdf"));
  // The factory stub date stands at the paper's top edge, above the page's text.
  Preferences::StandardCheckStubDateLeft2 = 300;
  Preferences::StandardCheckStubDateTop2 = 300;
  const auto previous = Checks::SetCanvasMaker([pdf](QPrinter& printer) {
    return std::make_unique<Platform::Print::PdfCanvas>(pdf, printer.pageLayout());
  });
  calibrate(
      1,
      [&](winReportDesigner* w) {
        EXPECT_TRUE(w->Options.PayeeAddress && w->Options.Stub);
        prompts->answerPrint(Platform::PrintAnswer{});
        QTest::mouseClick(w->TestButton, Qt::LeftButton);
        QTest::mouseClick(w->OKCancelButtonsContainer1->CancelButton(), Qt::LeftButton);
      },
      [](PrintChecksWindow* p) {
        p->AddressCheck->setChecked(true);
        p->chkPrintStubs->setChecked(true);
        p->FontNamePopup->setCurrentIndex(
            int(UI::GetPopupRowFromText(p->FontNamePopup, QStringLiteral("Liberation Sans"))));
      });
  Checks::SetCanvasMaker(previous);
  ASSERT_TRUE(QFile::exists(pdf));
  if (const QString folder = qEnvironmentVariable("CW_PICTURES_DIR"); !folder.isEmpty())
    QFile::copy(pdf, folder + QStringLiteral("/test-check.pdf"));
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(120000));
  const QString shown = QString::fromUtf8(text.readAllStandardOutput());
  for (const char* t :
       {"Payee Goes Here", "Memo Goes Here", "**1,245.23", "Payee Address", "Goes Here",
        "Stub Payee", "Stub Memo", "Stub Amount", "Stub Category", "Stub Date", "1/10/2026"})
    EXPECT_TRUE(shown.contains(QString::fromLatin1(t))) << t << "\n" << shown.toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("101")));
}

TEST_F(CheckCalibrationTest, ItemsMissingFromTheLayoutPrintAtTheCornerAndKeepTheirPoints) {
  // A layout without the memo and the stub date.
  QFile bundled(
      QDir(QStringLiteral(CW_REPORT_TEMPLATES_DIR)).filePath(Reporting::Templates::ChecksReport()));
  ASSERT_TRUE(bundled.open(QIODevice::ReadOnly));
  QJsonObject report = QJsonDocument::fromJson(bundled.readAll()).object();
  QJsonArray bands = report["Bands"].toArray();
  QJsonObject band = bands[1].toObject();
  QJsonArray items;
  for (const auto& i : band["Items"].toArray()) {
    const QString uid = i.toObject()["uid"].toString();
    if (uid != QLatin1String("Checks.Memo1") && uid != QLatin1String("Checks.StubDate1"))
      items.append(i);
  }
  band["Items"] = items;
  bands[1] = band;
  report["Bands"] = bands;
  const QString folder = tempPath(QStringLiteral("Resources"));
  QDir().mkpath(folder);
  QFile own(QDir(folder).filePath(Reporting::Templates::ChecksReport()));
  ASSERT_TRUE(own.open(QIODevice::WriteOnly));
  own.write(QJsonDocument(report).toJson());
  own.close();
  useTemplates(folder);

  Preferences::StandardCheckMemoLeft = 50;
  Preferences::StandardCheckStubDateTop = 7;
  calibrate(
      0,
      [&](winReportDesigner* w) {
        prompts->answerPrint(Platform::PrintAnswer{});
        QTest::mouseClick(w->TestButton, Qt::LeftButton);
        save(w);
      },
      [](PrintChecksWindow* p) {
        p->chkPrintStubs->setChecked(true);
        p->FirstPagePopup->setCurrentIndex(1);
      });
  ASSERT_TRUE(out.canvas);
  // Two slots only the rounded margin (45 points) apart, the memo counting 0.
  EXPECT_EQ(placesOf(QStringLiteral("Memo Goes Here")), (QList<QPointF>{{0, 0}, {0, 45}}));
  EXPECT_EQ(placesOf(QStringLiteral("Stub Date")), (QList<QPointF>{{0, 0}, {0, 45}}));
  EXPECT_EQ(placesOf(QStringLiteral("Stub Payee")), (QList<QPointF>{{0, 20}, {0, 65}}));
  // Save stores the nine found and leaves the two missing as they were.
  EXPECT_EQ(Preferences::StandardCheckMemoLeft, 50);
  EXPECT_EQ(Preferences::StandardCheckStubDateTop, 7);
  EXPECT_EQ(Preferences::StandardCheckPayeeLeft, 68);

  // Without its layout the window does not open and says why.
  useTemplates(tempPath(QStringLiteral("nowhere")));
  calibrations = 0;
  calibrate(0, [&](winReportDesigner*) {});
  EXPECT_EQ(calibrations, 0);
  EXPECT_EQ(
      prompts->messages().last().text,
      Strings::kWindowNotAvailable().arg(UI::SmartTitleCase(Strings::kCalibrateCheckPrinting())));
}

TEST_F(CheckCalibrationTest, TheWindowAsTheUserSeesIt) {
  // CW_PICTURES_DIR names a folder for the pictures to look at.
  const QString folder = qEnvironmentVariable("CW_PICTURES_DIR");
  calibrate(0, [&](winReportDesigner* w) {
    drag(w, "Checks.Amount1", -40, 20);
    pointer(w, 300, 300);
    const QImage image = w->grab().toImage();
    EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(1100, 600));
    if (!folder.isEmpty()) image.save(folder + QStringLiteral("/calibration.png"));
    // Smaller, the strip keeps to the bottom and the buttons to the right.
    w->resize(700, 450);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->OKCancelButtonsContainer1->geometry(), QRect(449, 413, 221, 32));
    EXPECT_EQ(w->BottomMarginTextField->geometry(), QRect(224, 371, 60, 23));
    EXPECT_EQ(w->DesignSpace->geometry(), QRect(0, 0, 700, 359));
    if (!folder.isEmpty()) w->grab().save(folder + QStringLiteral("/calibration-small.png"));
    QTest::mouseClick(w->OKCancelButtonsContainer1->CancelButton(), Qt::LeftButton);
  });
}

}  // namespace
