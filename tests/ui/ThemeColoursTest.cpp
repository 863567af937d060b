// The selection colours: component conversion, fallbacks, the dark-appearance rule, and PNG
// bytes turned into a picture.
#include <QBuffer>

#include "UiTestSupport.h"
#include "ui/AppShell.h"
#include "ui/ThemeColours.h"

namespace {

// Feeds known colours and bytes to the colour and picture helpers and compares exact results.
// Appearance replaces the application shell, which makes the dark mode a flag that a test can flip
// between two calls.
class ThemeColoursTest : public UiTest::WindowTest {};

class Appearance : public UI::AppShell {
 public:
  bool dark = false;
  bool IsBlackMode() const override { return dark; }
};

TEST_F(ThemeColoursTest, componentsAreScaledTo255AndCutOff) {
  struct Case {
    double component;
    int expected;
  };
  // Fractions are cut, not rounded: 0.5 × 255 = 127.5 gives 127, and 65534/65535, just below full,
  // gives 254.
  const Case cases[] = {{1.0, 255}, {0.2, 51}, {65534.0 / 65535.0, 254}, {0.5, 127}, {0.0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    // The half-transparent input must come out opaque, and the red fallback would stand out among
    // the expected greys.
    const QColor got = OSTheme::toOpaqueColor(
        QColor::fromRgbF(c.component, c.component, c.component, 0.5f), Qt::red);
    EXPECT_EQ(got, QColor(c.expected, c.expected, c.expected));
    EXPECT_EQ(got.alpha(), 255);
  }
  // A default QColor is invalid, which is the case where the fallback is returned.
  EXPECT_EQ(OSTheme::toOpaqueColor(QColor(), QColor(212, 208, 200)), QColor(212, 208, 200));
}

TEST_F(ThemeColoursTest, theInactiveTextIsWhiteWhenDarkAndBlackWhenLight) {
  Appearance appearance;
  UI::setShell(&appearance);
  EXPECT_EQ(OSTheme::GetHighlightInactiveTextColor(), QColor(0, 0, 0));
  // The shell was passed by address, so the flip needs no second setShell, and the colour must be
  // worked out anew on each call.
  appearance.dark = true;
  EXPECT_EQ(OSTheme::GetHighlightInactiveTextColor(), QColor(255, 255, 255));
  EXPECT_EQ(OSTheme::GetWindowBackgroundColor(), QColor(0, 0, 0));
  EXPECT_FALSE(OSTheme::UseTheme());
  EXPECT_EQ(OSTheme::GetHighlightColor().alpha(), 255);
}

TEST_F(ThemeColoursTest, pngBytesBecomeAPictureAndOtherBytesNone) {
  QImage image(3, 2, QImage::Format_ARGB32);
  image.fill(QColor(10, 20, 30));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  const QImage picture = UI::StringToPic(png);
  EXPECT_EQ(picture.size(), QSize(3, 2));
  // The corner farthest from the origin; PNG is lossless, so the colour must match exactly.
  EXPECT_EQ(picture.pixelColor(2, 1), QColor(10, 20, 30));
  EXPECT_TRUE(UI::StringToPic(QByteArray("not a picture")).isNull());
}

}  // namespace
