// The bevel button: its background rules in both appearances, the normal and pressed faces,
// the press and release that raise Action (also released outside), the owner's vetoes, and
// the caption's bold title-casing after the owner's Open.
#include <QSignalSpy>
#include <QTest>

#include "UiTestSupport.h"
#include "ui/AppShell.h"
#include "ui/controls/MyBevelButton.h"

namespace {

class Appearance : public UI::AppShell {
 public:
  // Changing this affects what IsBlackMode answers from then on, so a test sets it first and then
  // has the face drawn again.
  bool dark = false;
  bool IsBlackMode() const override { return dark; }
};

class MyBevelButtonTest : public UiTest::WindowTest {
 protected:
  // The shell gets a plain pointer to the fixture's member, so TearDown has to take it back before
  // the fixture is destroyed.
  void SetUp() override {
    UiTest::WindowTest::SetUp();
    UI::setShell(&appearance);
  }
  // The order matters: the window and its buttons go while the shell is still set, and the shell
  // is cleared while the appearance object still exists.
  void TearDown() override {
    window.reset();
    UI::setShell(nullptr);
    UiTest::WindowTest::TearDown();
  }

  // The window owns the button, so the returned pointer is good only until the next call or
  // TearDown, which replace or reset the window.
  MyBevelButton* shown(const QString& caption = QStringLiteral("new")) {
    window = std::make_unique<QWidget>();
    window->resize(200, 80);
    auto* button = new MyBevelButton(caption, window.get());
    button->setGeometry(10, 10, 120, 32);
    window->show();
    QApplication::processEvents();
    return button;
  }

  // Takes x and y in the widget's own units and scales them to the pixmap's device pixels. At a
  // ratio of 2, the point (60, 4) is read at (120, 8).
  static QColor pixel(const MyBevelButton* button, int x, int y) {
    const QImage face = button->Face().toImage();
    const qreal ratio = button->Face().devicePixelRatio();
    return face.pixelColor(int(x * ratio), int(y * ratio));
  }
  // Centred only across the width; the sample is taken 4 units below the top edge.
  static QColor centre(const MyBevelButton* b) { return pixel(b, b->width() / 2, 4); }

  Appearance appearance;
  std::unique_ptr<QWidget> window;
};

TEST_F(MyBevelButtonTest, theBackgroundFollowsTheLastRuleThatApplies) {
  const QColor system = QGuiApplication::palette().color(QPalette::Active, QPalette::Window);
  const QColor grey(0xF7, 0xF7, 0xF7), white(Qt::white), black(Qt::black), dim(0x1B, 0x1B, 0x1B);
  struct Case {
    const char* what;
    bool gray, white, blue, overview, dark;
    QColor expected;
  };
  // Several flags are set together to show which one wins. Grey with white gives white, and adding
  // blue to white in light gives F7 grey. Dark overrides both grey and white with black, and there
  // blue or overview lifts the black to 1B.
  const Case cases[] = {
      {"no setting", false, false, false, false, false, system},
      {"grey surface", true, false, false, false, false, grey},
      {"grey and white: white", true, true, false, false, false, white},
      {"overview in light: white", false, true, false, true, false, white},
      {"blue in light", false, true, true, false, false, grey},
      {"dark: black", true, true, false, false, true, black},
      {"blue in dark", false, false, true, false, true, dim},
      {"overview in dark", false, true, false, true, true, dim},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MyBevelButton::BackgroundColor(c.gray, c.white, c.blue, c.overview, c.dark),
              c.expected);
  }
}

TEST_F(MyBevelButtonTest, theFaceIsLightOnItsBackgroundAndLighterWhilePressed) {
  MyBevelButton* button = shown();
  EXPECT_EQ(centre(button), QColor(0xDE, 0xE1, 0xE9));
  EXPECT_EQ(pixel(button, 1, button->height() / 2), QColor(0xCC, 0xCC, 0xCC));
  // The corner pixel lies outside the bevel's shape, so it shows the background colour instead of
  // the face.
  EXPECT_EQ(pixel(button, 0, 0), MyBevelButton::BackgroundColor(false, false, false, false, false));
  EXPECT_EQ(button->Face().size() / button->Face().devicePixelRatio(), button->size());
  EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(0x33, 0x33, 0x33));

  // In the dark appearance only the corners change.
  appearance.dark = true;
  button->GrayBackground = true;
  button->DrawButtonState(false);
  EXPECT_EQ(pixel(button, 0, 0), QColor(Qt::black));
  EXPECT_EQ(centre(button), QColor(0xDE, 0xE1, 0xE9));
  // GrayBackground is still true here, so the corner also shows that the overview rule wins over
  // it in dark.
  button->OnOverview = true;
  button->DrawButtonState(true);
  EXPECT_EQ(pixel(button, 0, 0), QColor(0x1B, 0x1B, 0x1B));
  EXPECT_EQ(centre(button), QColor(0xF7, 0xFA, 0xFF));
  EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(0x33, 0x33, 0x33));

  // A new size gets a face of that size.
  button->resize(160, 40);
  EXPECT_EQ(button->Face().size() / button->Face().devicePixelRatio(), QSize(160, 40));
}

TEST_F(MyBevelButtonTest, aPressReleasedAnywhereRaisesActionOnceAndPushDoesSoWithoutAFace) {
  MyBevelButton* button = shown();
  QSignalSpy action(button, &MyBevelButton::Action);
  QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
  EXPECT_EQ(centre(button), QColor(0xF7, 0xFA, 0xFF));
  EXPECT_EQ(action.count(), 0);
  // The button is 120 by 32, so (300, 200) is well outside it. Qt's own click is not raised for a
  // release out there, so Action has to come from the button's handling of the release.
  QTest::mouseMove(button, QPoint(300, 200));
  QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
  EXPECT_EQ(action.count(), 1);
  EXPECT_EQ(centre(button), QColor(0xDE, 0xE1, 0xE9));

  // The pressed face is drawn first so that a Push that redrew the normal face would show up in
  // the pixel check.
  button->DrawButtonState(true);
  button->Push();
  EXPECT_EQ(action.count(), 2);
  EXPECT_EQ(centre(button), QColor(0xF7, 0xFA, 0xFF));  // Push leaves the face alone
  button->DrawButtonState(false);

  // The keyboard's press is the framework's click, passed on as Action.
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Space);
  EXPECT_EQ(action.count(), 3);
  // A right click is no press of the button.
  QTest::mouseClick(button, Qt::RightButton, Qt::NoModifier, QPoint(20, 10));
  EXPECT_EQ(action.count(), 3);
}

TEST_F(MyBevelButtonTest, theOwnerMayKeepTheNormalFaceOrSuppressTheAction) {
  MyBevelButton* button = shown();
  QSignalSpy action(button, &MyBevelButton::Action);
  QList<QPoint> downs;
  // Returning true keeps the normal face on the press but does not cancel the release, which still
  // raises Action. The point arrives in the button's own coordinates.
  button->onMouseDown = [&](int x, int y) {
    downs.append(QPoint(x, y));
    return true;
  };
  QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
  EXPECT_EQ(downs, QList<QPoint>{QPoint(20, 10)});
  EXPECT_EQ(centre(button), QColor(0xDE, 0xE1, 0xE9));
  QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
  EXPECT_EQ(action.count(), 1);  // the release still acts

  button->onMouseDown = nullptr;
  // Returning true here stops both the Action and the return to the normal face. The count
  // therefore stays at 1 from the first half, and the pressed face remains.
  button->onMouseUp = [](int, int) { return true; };
  QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
  QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
  EXPECT_EQ(action.count(), 1);
  EXPECT_EQ(centre(button), QColor(0xF7, 0xFA, 0xFF));  // left as the owner found it
}

TEST_F(MyBevelButtonTest, theCaptionIsBoldAndTitleCasedOnceAfterTheOwnersOpen) {
  window = std::make_unique<QWidget>();
  auto* button = new MyBevelButton(QStringLiteral("export pdf"), window.get());
  QStringList seen;
  // The handler has to be connected before the window shows, because Open is raised during the
  // showing; that is why this test builds its own window instead of calling shown().
  QObject::connect(button, &MyBevelButton::Open, [&] {
    seen << button->text();
    EXPECT_EQ(centre(button), QColor(0xDE, 0xE1, 0xE9));  // drawn before the owner's Open
    if (seen.size() == 1) button->setText(QStringLiteral("ok"));
  });
  window->show();
  QApplication::processEvents();
  // A single entry in lower case proves that Open came once and ahead of the title-casing. The
  // casing then worked on the owner's new text, turning "ok" into "OK".
  EXPECT_EQ(seen, QStringList{"export pdf"});
  EXPECT_EQ(button->text(), QStringLiteral("OK"));
  EXPECT_TRUE(button->font().bold());
  EXPECT_TRUE(button->isFlat());

  auto* second = new MyBevelButton(QStringLiteral("export pdf"), window.get());
  // A child added to a window already on screen stays hidden until shown itself. The caption is
  // checked with no event processing in between, so the casing must be done by the time show()
  // returns.
  second->show();
  EXPECT_EQ(second->text(), QStringLiteral("Export PDF"));
  second->hide();
  second->show();
  EXPECT_EQ(second->text(), QStringLiteral("Export PDF"));
}

}  // namespace
