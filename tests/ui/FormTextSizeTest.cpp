// The text size on a hand-laid form: the point size each setting gives; the room a caption
// walled by the field it names gets when its row has none left, clear of the form's margin;
// what reached the right edge as the form widens for a chooser or a note; and two forms at
// Large and Larger on the laptops' screens the users met.
#include <gtest/gtest.h>

#include <QApplication>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QWidget>

#include "UiTestSupport.h"
#include "data/preferences/Preferences.h"
#include "ui/FieldRoom.h"
#include "ui/FormTextSize.h"
#include "ui/ScreenFit.h"
#include "ui/controls/CustomDateControl.h"

namespace {

TEST(FormTextSizeTest, largeAndLargerTakeFourteenPointsAndTheRestTheStyles) {
  const struct {
    qint64 setting;
    int points;
  } cases[] = {{0, 0}, {1, 14}, {2, 14}, {3, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(UI::FormTextPointSize(c.setting), c.points) << c.setting;
}

// Which of a form's controls take the size: its captions, choosers, fields of one line or of
// several, dates and marks; its buttons keep the style's, as on every form.
TEST(FormTextSizeTest, theFormsTextsTakeTheSizeAndItsButtonsTheStyles) {
  const auto restore = qScopeGuard([] { Preferences::TextSize = 0; });
  const int style = QApplication::font().pointSize();
  for (const qint64 setting : {0, 1, 2}) {
    SCOPED_TRACE(setting);
    Preferences::TextSize = setting;
    QWidget form;
    const struct {
      QWidget* control;
      bool takesIt;
    } controls[] = {{new QLabel(QStringLiteral("Address:"), &form), true},
                    {new QComboBox(&form), true},
                    {new QLineEdit(&form), true},
                    {new QPlainTextEdit(&form), true},
                    {new CustomDateControl(&form), true},
                    {new QCheckBox(QStringLiteral("Paid on"), &form), true},
                    {new QRadioButton(QStringLiteral("Loan"), &form), true},
                    {new QPushButton(QStringLiteral("Print Test"), &form), false}};
    EXPECT_EQ(UI::ApplyFormTextSize(form), setting != 0);
    for (const auto& c : controls)
      EXPECT_EQ(c.control->font().pointSize(), setting != 0 && c.takesIt ? 14 : style)
          << c.control->metaObject()->className();
  }
}

// The print window's column: captions 0..194 right-aligned, the fields beside them from 203,
// an account chooser above spanning both from the form's margin of 21, a button right of a
// field. At the larger size "Checks on first page:" needs 217 and another caption 206: a
// caption's text keeps the margin, so each has 195 - 21 = 174 and the first lacks 43.
TEST(FormTextSizeTest, aWalledCaptionPushesTheColumnOfFieldsRightAndTheFormGrows) {
  using UI::WidthPlace;
  const std::vector<WidthPlace> column = {
      {QRect(21, 37, 306, 20)},             // 0 the chooser across the form
      {QRect(0, 200, 195, 20), 217, true},  // 1 a caption lacking 43 once inside the margin
      {QRect(203, 200, 100, 22)},           // 2 its field
      {QRect(0, 235, 195, 20), 190, true},  // 3 a caption lacking 16 inside the margin
      {QRect(203, 235, 100, 20)},           // 4 its field
      {QRect(236, 312, 30, 30)},            // 5 a button right of the column's start
      {QRect(0, 270, 195, 20), 206, true},  // 6 a caption lacking 32
      {QRect(203, 270, 100, 20)},           // 7 its field
      {QRect(0, 354, 195, 20), 120, true},  // 8 a caption whose text stays clear of the margin
      {QRect(203, 354, 100, 20)},           // 9 its field
      {QRect(105, 598, 221, 32), 0, false, true},  // 10 a bar of buttons of a fixed width
  };
  const UI::CaptionRoom room = UI::RoomForWalledCaptions(column);
  EXPECT_EQ(room.growth, 43);
  // Everything from 203 on 43 further right, the bar that crosses it too; every caption,
  // lacking or not, widens by the strip, so the right-aligned captions still end 8 before
  // their fields.
  EXPECT_EQ(room.places,
            (std::vector<QRect>{
                QRect(21, 37, 349, 20), QRect(21, 200, 217, 20), QRect(246, 200, 100, 22),
                QRect(21, 235, 217, 20), QRect(246, 235, 100, 20), QRect(279, 312, 30, 30),
                QRect(21, 270, 217, 20), QRect(246, 270, 100, 20), QRect(0, 354, 238, 20),
                QRect(246, 354, 100, 20), QRect(148, 598, 221, 32)}));

  // Blank room on its left is taken first: nothing moves but the caption.
  const std::vector<WidthPlace> roomLeft = {
      {QRect(0, 300, 20, 20)}, {QRect(40, 300, 150, 20), 170, true}, {QRect(200, 300, 80, 20)}};
  const UI::CaptionRoom left = UI::RoomForWalledCaptions(roomLeft);
  EXPECT_EQ(left.growth, 0);
  EXPECT_EQ(left.places, (std::vector<QRect>{QRect(0, 300, 20, 20), QRect(20, 300, 170, 20),
                                             QRect(200, 300, 80, 20)}));

  // Nothing beside a lacking caption (the rows' rule grows the form for it), or none lacking:
  // nothing moves. A form of captions and fields alone keeps no margin left of its captions.
  const std::vector<WidthPlace> alone = {{QRect(0, 0, 100, 20), 130, true},
                                         {QRect(0, 40, 100, 20), 90, true},
                                         {QRect(120, 40, 100, 20)}};
  const UI::CaptionRoom same = UI::RoomForWalledCaptions(alone);
  EXPECT_EQ(same.growth, 0);
  EXPECT_EQ(same.places, (std::vector<QRect>{QRect(0, 0, 100, 20), QRect(0, 40, 100, 20),
                                             QRect(120, 40, 100, 20)}));
  const std::vector<WidthPlace> fieldsOnly = {{QRect(0, 0, 100, 20), 110, true},
                                              {QRect(120, 0, 100, 20)}};
  EXPECT_EQ(UI::RoomForWalledCaptions(fieldsOnly).places[0], QRect(0, 0, 110, 20));
}

// Choosers in a column ending at 325: one showing "Preset A" wider than its 100 widens into its
// row's blank room; one of long names stops at the form's edge; one walled by a button stops
// before it; one that fits stays.
TEST(FormTextSizeTest, aChooserWidensForItsWidestRowUpToTheFormsEdge) {
  using UI::WidthPlace;
  const std::vector<WidthPlace> controls = {
      {QRect(225, 10, 100, 20), 112},  // 0 the presets
      {QRect(225, 40, 100, 20), 400},  // 1 the fonts
      {QRect(225, 70, 60, 20), 90},    // 2 a chooser with a button right of it
      {QRect(290, 70, 30, 20)},        // 3 the button
      {QRect(225, 100, 100, 20), 80},  // 4 a chooser that fits
  };
  EXPECT_EQ(
      UI::RoomForChoosers(controls, 324),
      (std::vector<QRect>{QRect(225, 10, 100, 20), QRect(225, 40, 100, 20), QRect(225, 70, 65, 20),
                          QRect(290, 70, 30, 20), QRect(225, 100, 100, 20)}));
  EXPECT_EQ(UI::RoomForChoosers(controls, 348)[0], QRect(225, 10, 112, 20));
  EXPECT_EQ(UI::RoomForChoosers(controls, 348)[1], QRect(225, 40, 124, 20));
}

// Rows laid out 35 apart, 20 high, whose fields grow to 26: the blank between them takes the
// growth down to the 4 kept, nothing moves; a note growing from 103 to 190 sends the buttons 13
// below it down by 87 less the 9 their blank gives, and the form grows by that.
TEST(FormTextSizeTest, theBlankBetweenRowsTakesTheGrowthFirst) {
  const std::vector<UI::FieldPlace> fields = {
      {QRect(203, 200, 100, 20), 26},   // 0
      {QRect(203, 235, 100, 20), 26},   // 1, 15 below 0
      {QRect(203, 270, 100, 20), 26},   // 2
      {QRect(20, 482, 306, 103), 190},  // 3 the note
      {QRect(105, 598, 221, 32), 0},    // 4 the buttons, 13 below it
  };
  const UI::FieldRoom room = UI::RoomForLines(fields, 4);
  EXPECT_EQ(room.places, (std::vector<QRect>{QRect(203, 200, 100, 26), QRect(203, 235, 100, 26),
                                             QRect(203, 270, 100, 26), QRect(20, 482, 306, 190),
                                             QRect(105, 676, 221, 32)}));
  EXPECT_EQ(room.growth, 78);
  // Without a gap kept every row moves by all the rows above it grew: the entry windows' rule.
  const UI::FieldRoom tight = UI::RoomForLines(fields);
  EXPECT_EQ(tight.places[1], QRect(203, 241, 100, 26));
  EXPECT_EQ(tight.places[2], QRect(203, 282, 100, 26));
}

// A form growing from a right edge at 326 to 426: what spans it from the margin, the chooser
// and the note widen with it, the buttons hung on it move, a field short of it stays.
TEST(FormTextSizeTest, whatReachedTheRightEdgeKeepsReachingIt) {
  const std::vector<QRect> controls = {
      QRect(21, 37, 306, 20),    // 0 the account chooser across the form
      QRect(226, 92, 101, 22),   // 1 a button at the edge
      QRect(20, 482, 306, 103),  // 2 the note
      QRect(105, 598, 221, 32),  // 3 the buttons, 1 short of the edge
      QRect(203, 200, 100, 22),  // 4 a field ending at 302
      QRect(203, 386, 124, 20),  // 5 the font chooser
  };
  using UI::AtRightEdge;
  const std::vector<AtRightEdge> how = {AtRightEdge::ByPlace, AtRightEdge::ByPlace,
                                        AtRightEdge::Widens,  AtRightEdge::Moves,
                                        AtRightEdge::ByPlace, AtRightEdge::Widens};
  EXPECT_EQ(UI::KeepReachingRightEdge(controls, how, 326, 426, 20),
            (std::vector<QRect>{QRect(21, 37, 406, 20), QRect(326, 92, 101, 22),
                                QRect(20, 482, 406, 103), QRect(205, 598, 221, 32),
                                QRect(203, 200, 100, 22), QRect(203, 386, 224, 20)}));
  EXPECT_EQ(UI::KeepReachingRightEdge(controls, how, 326, 326, 20), controls);
  // The margin is the least left of what is not a caption.
  EXPECT_EQ(
      UI::FormLeftMargin(
          {{QRect(0, 0, 195, 20), 120, true}, {QRect(21, 30, 306, 20)}, {QRect(203, 0, 100, 20)}}),
      21);
  EXPECT_EQ(UI::FormLeftMargin({{QRect(0, 0, 195, 20), 120, true}}), 0);
}

// The blank a form keeps on its left, by the kinds of form met: what lies against the edge or
// out of sight does not set it; a column of captions along the edge, its fields beside it,
// keeps the blank the design left of it.
TEST(FormTextSizeTest, theLeftMarginIsTheBlankTheFormsControlsKeep) {
  using UI::WidthPlace;
  const struct {
    const char* form;
    std::vector<WidthPlace> controls;
    int margin, column;
  } cases[] = {
      {"calibration: a canvas across the form, the kit's view out of sight, help at 9",
       {{QRect(0, 0, 1100, 509)},
        {QRect(3, 521, 216, 20), 250, true},
        {QRect(224, 521, 60, 23)},
        {QRect(9, 567, 34, 20)},
        {QRect(55, 569, 773, 17), 300},
        {QRect(-2000, -2000, 100, 100)}},
       9, -1},
      {"the loan page: captions from 7, their fields from 167",
       {{QRect(7, 9, 153, 20), 60, true},
        {QRect(167, 9, 292, 20)},
        {QRect(7, 143, 153, 22), 170, true},
        {QRect(167, 147, 292, 18)},
        {QRect(464, 10, 93, 20), 70, true},
        {QRect(562, 9, 224, 22)}},
       167, 7},
      {"a chooser across the form from 21",
       {{QRect(0, 0, 195, 20), 120, true}, {QRect(21, 30, 306, 20)}, {QRect(203, 0, 100, 20)}},
       21, -1},
      {"captions alone", {{QRect(0, 0, 195, 20), 120, true}}, 0, -1},
      {"a list against the edge alone", {{QRect(0, 0, 400, 300)}}, 0, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UI::FormLeftMargin(c.controls), c.margin) << c.form;
    EXPECT_EQ(UI::CaptionColumnLeft(c.controls), c.column) << c.form;
  }
}

// Calibration's margin row at the larger size: "Check Bottom Margin (cm):" needs 250 in a
// caption of 3..218 right-aligned, beside its field at 224, above a canvas across the form and
// the help button at 9. Its text keeps the help button's margin, so the caption is 9..218 (210)
// and lacks 40: the field, its arrows and the buttons move right by 40, the canvas and the
// status line crossing 224 widen by 40, and the help button stays.
TEST(FormTextSizeTest, theCalibrationCaptionKeepsTheHelpButtonsMarginAndPushesItsField) {
  using UI::WidthPlace;
  const std::vector<WidthPlace> row = {
      {QRect(0, 0, 1100, 509)},                    // 0 the sample check
      {QRect(3, 521, 216, 20), 250, true},         // 1 the caption
      {QRect(224, 521, 60, 23)},                   // 2 its field
      {QRect(284, 521, 13, 23)},                   // 3 the arrows
      {QRect(902, 521, 163, 24)},                  // 4 Print Test
      {QRect(9, 567, 34, 20)},                     // 5 help
      {QRect(55, 569, 773, 17), 300},              // 6 the pointer's place
      {QRect(849, 563, 221, 32), 0, false, true},  // 7 Save and Cancel
      {QRect(-2000, -2000, 100, 100)},             // 8 the kit's own view, out of sight
  };
  const UI::CaptionRoom room = UI::RoomForWalledCaptions(row);
  EXPECT_EQ(room.growth, 40);
  EXPECT_EQ(room.places,
            (std::vector<QRect>{QRect(0, 0, 1140, 509), QRect(9, 521, 250, 20),
                                QRect(264, 521, 60, 23), QRect(324, 521, 13, 23),
                                QRect(942, 521, 163, 24), QRect(9, 567, 34, 20),
                                QRect(55, 569, 813, 17), QRect(889, 563, 221, 32),
                                QRect(-2000, -2000, 100, 100)}));

  // The loan page's column: "Interest category:" needs 170 in 7..159 beside its chooser at
  // 167. It keeps the column's 7 from the page's edge and lacks 17: the choosers and the right
  // column move right by 17, the other captions of the column widen into the strip.
  const std::vector<WidthPlace> loan = {
      {QRect(7, 9, 153, 20), 60, true},     // 0 "Payee:"
      {QRect(167, 9, 292, 20)},             // 1 its chooser
      {QRect(7, 143, 153, 22), 170, true},  // 2 "Interest category:"
      {QRect(167, 147, 292, 18)},           // 3 its chooser
      {QRect(464, 10, 93, 20), 70, true},   // 4 "Number:"
      {QRect(562, 9, 224, 22)},             // 5 its field
  };
  const UI::CaptionRoom column = UI::RoomForWalledCaptions(loan);
  EXPECT_EQ(column.growth, 17);
  EXPECT_EQ(column.places,
            (std::vector<QRect>{QRect(7, 9, 170, 20), QRect(184, 9, 292, 20),
                                QRect(7, 143, 170, 22), QRect(184, 147, 292, 18),
                                QRect(481, 10, 93, 20), QRect(579, 9, 224, 22)}));
}

// A form of an account's rows at the larger size, widened for a chooser at its right edge whose
// widest row it lacks, its help button keeping the margin at 20: the fields of the chooser's
// column widen with the edge, so the column stays one, a row the chosen type hides among them
// too, so that once shown it ends where the others end.
TEST(FormTextSizeTest, aHiddenRowsFieldGoesWithTheEdgeAsTheShownOnesDo) {
  const auto restore = qScopeGuard([] { Preferences::TextSize = 0; });
  Preferences::TextSize = 2;
  QWidget form;
  form.setFixedSize(545, 200);
  const auto caption = [&](const char* text, int top) {
    auto* c = new QLabel(QString::fromLatin1(text), &form);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c->setGeometry(20, top, 153, 20);
  };
  caption("Currency:", 16);
  auto* currency = new QComboBox(&form);
  currency->addItem(QStringLiteral("Bolivar of the Bolivarian Republic of Venezuela (VES)"));
  currency->setGeometry(185, 16, 340, 20);
  caption("Account name:", 48);
  auto* name = new QLineEdit(&form);
  name->setGeometry(185, 48, 340, 22);
  caption("Interest rate:", 80);
  auto* rate = new QLineEdit(&form);
  rate->setGeometry(185, 80, 340, 22);
  rate->hide();
  (new QPushButton(QStringLiteral("?"), &form))->setGeometry(20, 170, 34, 20);
  ASSERT_TRUE(UI::FitFormToTextSize(form, QRect(0, 0, 1600, 1000)));
  EXPECT_EQ(currency->geometry().left(), 185);
  ASSERT_GT(currency->geometry().right(), 524) << "the chooser takes the form wider";
  EXPECT_EQ(name->geometry().left(), 185);
  EXPECT_EQ(name->geometry().right(), currency->geometry().right());
  EXPECT_EQ(rate->geometry().left(), name->geometry().left());
  EXPECT_EQ(rate->geometry().right(), name->geometry().right());
}

// A note of 2640 points of text in lines of 20: 9 lines at 306; 7 lines from 2640 / 7 =
// 377.1, so 378; 5 from 528; 4 would need 660, past a widest of 600.
TEST(FormTextSizeTest, aWrappedTextTakesTheLeastWidthThatHoldsItInTheHeightWanted) {
  const auto heightAt = [](int w) { return 20 * ((2640 + w - 1) / w); };
  const struct {
    int width, widest, wanted, expected;
  } cases[] = {{306, 900, 140, 378},
               {306, 900, 200, 306},
               {306, 900, 100, 528},
               {306, 600, 80, 600},
               {700, 600, 80, 700}};
  for (const auto& c : cases)
    EXPECT_EQ(UI::WrappedTextWidth(heightAt, c.width, c.widest, c.wanted), c.expected)
        << c.width << " " << c.widest << " " << c.wanted;
}

// A chooser with nothing right of it may take the form past its edge up to the widest right
// the screen leaves; one walled by a button still stops before it.
TEST(FormTextSizeTest, aChooserAtTheEdgeGrowsTheFormUpToTheScreensRoom) {
  using UI::WidthPlace;
  const std::vector<WidthPlace> controls = {
      {QRect(225, 10, 100, 20), 112},  // 0 the presets
      {QRect(225, 40, 100, 20), 400},  // 1 the fonts
      {QRect(225, 70, 60, 20), 90},    // 2 a chooser with a button right of it
      {QRect(290, 70, 30, 20)},        // 3 the button
  };
  EXPECT_EQ(UI::RoomForChoosers(controls, 324, 600),
            (std::vector<QRect>{QRect(225, 10, 112, 20), QRect(225, 40, 376, 20),
                                QRect(225, 70, 65, 20), QRect(290, 70, 30, 20)}));
}

// The print window laid out for the normal size, its controls as the design places them.
struct PrintLikeForm {
  QWidget form;
  std::vector<QLabel*> captions;
  std::vector<QAbstractButton*> marks;
  QComboBox* fonts = nullptr;
  QLabel* note = nullptr;
  PrintLikeForm() {
    form.setFixedSize(337, 650);
    const auto at = [this](QWidget* w, int l, int t, int wd, int h) {
      w->setParent(&form);
      w->setGeometry(l, t, wd, h);
      return w;
    };
    const auto chooser = [&](int l, int t, int wd, const QStringList& rows) {
      auto* c = new QComboBox;
      c->addItems(rows);
      at(c, l, t, wd, 20);
      return c;
    };
    chooser(21, 37, 306, {QStringLiteral("Checking")});
    for (const auto& [text, top] : {std::pair{"Print all", 69}, {"Print selected", 93}})
      marks.push_back(static_cast<QAbstractButton*>(
          at(new QRadioButton(QString::fromLatin1(text)), 21, top, 206, 20)));
    at(new QPushButton(QStringLiteral("Select...")), 226, 92, 101, 22);
    marks.push_back(static_cast<QAbstractButton*>(
        at(new QCheckBox(QStringLiteral("Print payee addresses")), 21, 126, 302, 20)));
    at(new QFrame, 21, 185, 306, 4);
    for (const auto& [text, top] : {std::pair{"First check number:", 200},
                                    {"Checks on first page:", 235},
                                    {"Vouchers below check:", 270},
                                    {"Page orientation:", 314},
                                    {"Text size:", 354},
                                    {"Font name:", 386},
                                    {"Calibration preset:", 418}}) {
      auto* caption = new QLabel(QString::fromLatin1(text));
      caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      captions.push_back(static_cast<QLabel*>(at(caption, 0, top, 195, 20)));
    }
    at(new QLineEdit, 203, 200, 100, 22);
    chooser(203, 235, 100, {"1", "2", "3", "4"});
    chooser(203, 270, 100, {"0", "1", "2", "3"});
    at(new QToolButton, 203, 312, 30, 30);
    at(new QToolButton, 236, 312, 30, 30);
    chooser(203, 354, 100, {"6", "72"})->setEditable(true);
    fonts = chooser(203, 386, 124, {"Liberation Sans", "DejaVu Sans Mono", "Noto Serif Display"});
    chooser(203, 418, 100, {"Preset A", "Preset B"});
    note = new QLabel(QStringLiteral(
        "*Print a test check on regular paper before printing your actual checks. This will "
        "allow you to see how the check will come out, and will allow you to make any "
        "necessary adjustments. To do this, click the \"Calibrate\" button and then click the "
        "\"Print Test\" button."));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    at(note, 20, 482, 306, 103);
    at(new QPushButton(QStringLiteral("?")), 20, 602, 34, 20);
    buttons = at(new QWidget, 105, 598, 221, 32);
    buttons->setFixedSize(221, 32);
  }
  QWidget* buttons = nullptr;
};

// Lines of a wrapped text at its width in its font.
int linesOf(const QLabel& label) {
  return label.heightForWidth(label.width()) / QFontMetrics(label.font()).lineSpacing();
}

// The category editor laid out for the normal size: captions ending at 179 right-aligned, its
// fields from 192, the two kinds 2 apart one above the other, a wrapped caption of two lines.
struct CategoryLikeForm {
  QWidget form;
  std::vector<QAbstractButton*> marks;
  CategoryLikeForm() {
    form.setFixedSize(638, 322);
    const auto at = [this](QWidget* w, int l, int t, int wd, int h) {
      w->setParent(&form);
      w->setGeometry(l, t, wd, h);
      return w;
    };
    const auto caption = [&](const char* text, int top) {
      auto* c = new QLabel(QString::fromLatin1(text));
      c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      at(c, 20, top, 160, 20);
    };
    const auto mark = [&](QAbstractButton* b, int l, int t, int wd) {
      marks.push_back(static_cast<QAbstractButton*>(at(b, l, t, wd, 20)));
    };
    caption("Name:", 16);
    at(new QLineEdit, 192, 16, 422, 22);
    caption("Parent category:", 48);
    auto* parent = new QComboBox;
    parent->addItem(QStringLiteral("No parent category"));
    at(parent, 192, 48, 422, 20);
    caption("Type:", 80);
    mark(new QRadioButton(QStringLiteral("Expense")), 192, 80, 120);
    mark(new QRadioButton(QStringLiteral("Income")), 192, 102, 120);
    mark(new QCheckBox(QStringLiteral("Tax-related")), 408, 102, 230);
    auto* connect = new QLabel(QStringLiteral("Connect Category (Optional):"));
    connect->setWordWrap(true);
    connect->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    at(connect, 7, 151, 173, 40);
    auto* code = new QComboBox;
    code->addItem(QStringLiteral("None"));
    at(code, 192, 151, 422, 20);
    mark(new QCheckBox(QStringLiteral("Category closed")), 192, 207, 281);
    at(new QPushButton(QStringLiteral("?")), 20, 275, 34, 20);
    at(new QWidget, 267, 270, 350, 32)->setFixedSize(350, 32);
  }
};

// The category editor at Large and Larger on the same screens: its kinds and flags in the size
// chosen, each whole and as tall as its line, nothing over another, the form on the free area.
TEST(FormTextSizeTest, theCategoryFormsKindsAndFlagsTakeTheSizeWithTheirRoom) {
  for (const qint64 textSize : {1, 2}) {
    for (const QSize screen : {QSize(1024, 700), QSize(1280, 800), QSize(1366, 768)}) {
      SCOPED_TRACE(std::to_string(textSize) + " on " + std::to_string(screen.width()) + "x" +
                   std::to_string(screen.height()));
      Preferences::TextSize = textSize;
      CategoryLikeForm c;
      const QRect free(QPoint(0, 0), screen);
      c.form.move(free.center() - c.form.rect().center());
      ASSERT_TRUE(UI::FitFormToTextSize(c.form, free));
      Preferences::TextSize = 0;
      EXPECT_TRUE(free.contains(c.form.geometry().marginsAdded(UI::NormalFrameBeside(nullptr))));
      EXPECT_TRUE(UiTest::FormWholeAtTextSize(c.form, 14));
      for (const QAbstractButton* m : c.marks) EXPECT_EQ(m->font().pointSize(), 14);
      const auto children = c.form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
      for (const QWidget* a : children)
        for (const QWidget* b : children)
          if (a < b)
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << a->metaObject()->className() << " over " << b->metaObject()->className();
    }
  }
}

// The print window at Large and Larger on the three laptops' screens the users met: it grows
// for its captions (kept off its margin), its choosers and its note, stays on the free area
// about the centre it had, and nothing in it is cut or left at the normal size; the note takes
// no more lines than the design gave it, fewer where the screen is too short for those.
TEST(FormTextSizeTest, theFormGrowsForItsCaptionsChoosersAndNoteWithinTheScreen) {
  const int normalNoteLines = [] {
    PrintLikeForm design;
    return linesOf(*design.note);
  }();
  for (const qint64 textSize : {1, 2}) {
    for (const QSize screen : {QSize(1024, 700), QSize(1280, 800), QSize(1366, 768)}) {
      SCOPED_TRACE(std::to_string(textSize) + " on " + std::to_string(screen.width()) + "x" +
                   std::to_string(screen.height()));
      Preferences::TextSize = textSize;
      PrintLikeForm p;
      const QRect free(QPoint(0, 0), screen);
      p.form.move(free.center() - p.form.rect().center());
      const QMargins border = UI::NormalFrameBeside(nullptr);
      const QPoint centre = p.form.geometry().marginsAdded(border).center();
      ASSERT_TRUE(UI::FitFormToTextSize(p.form, free));
      Preferences::TextSize = 0;
      const QRect frame = p.form.geometry().marginsAdded(border);
      EXPECT_TRUE(free.contains(frame))
          << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
      // About the centre it had, unless the free area's edge holds it back.
      EXPECT_TRUE(std::abs(frame.center().x() - centre.x()) <= 1 || frame.left() == free.left() ||
                  frame.right() == free.right());
      EXPECT_TRUE(std::abs(frame.center().y() - centre.y()) <= 1 || frame.top() == free.top() ||
                  frame.bottom() == free.bottom())
          << frame.y() << " " << frame.height() << " " << centre.y();
      for (const QWidget* w : p.form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(p.form.rect().contains(w->geometry())) << w->metaObject()->className();
      for (const QLabel* c : p.captions) {
        EXPECT_GE(c->x() + c->width() - UI::TextWidthOf(*c), 20) << c->text().toStdString();
        EXPECT_GE(c->height(), UI::LineHeightOf(*c)) << c->text().toStdString();
      }
      for (const QAbstractButton* m : p.marks) {
        EXPECT_EQ(m->font().pointSize(), 14) << m->text().toStdString();
        EXPECT_GE(m->width(), UI::TextWidthOf(*m)) << m->text().toStdString();
        EXPECT_GE(m->height(), UI::LineHeightOf(*m)) << m->text().toStdString();
      }
      EXPECT_GE(p.fonts->width(), UI::ChooserWidthOf(*p.fonts));
      // The buttons still hang on the right edge, as the chooser and the note reach it.
      EXPECT_GE(p.buttons->geometry().right(), p.fonts->geometry().right() - 4);
      EXPECT_GE(p.buttons->geometry().right(), p.note->geometry().right() - 4);
      EXPECT_EQ(p.note->font().pointSize(), 14) << frame.height();
      EXPECT_GE(p.note->height(), p.note->heightForWidth(p.note->width()));
      EXPECT_LE(linesOf(*p.note), normalNoteLines);
      EXPECT_GE(p.note->x(), 20);
    }
  }
}

// The invoice's row of dates at the larger size, each field 30 short of its widest date: the
// first opens a strip where it ends (439), so the due date's caption and field, and the
// customer's chooser above, move right by 30, the grid and the customer's box crossing it widen,
// the bar of a fixed width moves, and the customer's caption widens to keep the gap before its
// chooser; the due date then opens its own strip at 680, taking the grid and the customer's box
// that end with it. The chooser, the rightmost of what the box holds, ends 14 inside the box
// again, as designed (652 - 638): at 712 - 14 = 698.
TEST(FormTextSizeTest, aDateFieldWidensForItsWidestDateAndWhatStandsRightOfItMoves) {
  using UI::WidthPlace;
  const std::vector<WidthPlace> form = {
      {QRect(245, 186, 73, 40), 0, true},          // 0 "Invoice Date:"
      {QRect(330, 186, 110, 23), 140},             // 1 its field
      {QRect(443, 186, 88, 40), 0, true},          // 2 "Due date:"
      {QRect(541, 185, 110, 23), 140},             // 3 its field
      {QRect(20, 230, 630, 135)},                  // 4 the grid
      {QRect(351, 42, 81, 40), 0, true},           // 5 "Customer:"
      {QRect(441, 43, 198, 20)},                   // 6 its chooser
      {QRect(316, 483, 350, 32), 0, false, true},  // 7 the buttons' bar
      {QRect(20, 15, 308, 163)},                   // 8 the sender's box
      {QRect(341, 15, 312, 163)},                  // 9 the customer's box
  };
  const UI::CaptionRoom room = UI::RoomForFieldTexts(form);
  EXPECT_EQ(room.growth, 60);
  EXPECT_EQ(room.places,
            (std::vector<QRect>{QRect(245, 186, 73, 40), QRect(330, 186, 140, 23),
                                QRect(473, 186, 88, 40), QRect(571, 185, 140, 23),
                                QRect(20, 230, 690, 135), QRect(351, 42, 111, 40),
                                QRect(471, 43, 228, 20), QRect(376, 483, 350, 32),
                                QRect(20, 15, 308, 163), QRect(341, 15, 372, 163)}));
  // A field as wide as its date, or wider, moves nothing.
  const std::vector<WidthPlace> whole = {{QRect(330, 186, 140, 23), 140},
                                         {QRect(473, 186, 88, 40), 0, true}};
  EXPECT_EQ(UI::RoomForFieldTexts(whole).growth, 0);
  EXPECT_EQ(UI::RoomForFieldTexts(whole).places,
            (std::vector<QRect>{QRect(330, 186, 140, 23), QRect(473, 186, 88, 40)}));
}

// The invoice's form as its design lays it for the normal size: two-line captions drawn from
// their top beside the sender's fields, and the row of dates.
struct InvoiceLikeForm {
  QWidget form;
  std::vector<CustomDateControl*> dates;
  QLabel* name = nullptr;
  QLabel* address = nullptr;
  InvoiceLikeForm() {
    form.setFixedSize(673, 535);
    const auto at = [this](QWidget* w, int l, int t, int wd, int h) {
      w->setParent(&form);
      w->setGeometry(l, t, wd, h);
      return w;
    };
    const auto caption = [&](const char* text, int l, int t, int wd, int h) {
      auto* c = new QLabel(QString::fromLatin1(text));
      c->setAlignment(Qt::AlignRight | Qt::AlignTop);
      c->setWordWrap(h > 20);
      at(c, l, t, wd, h);
      return c;
    };
    const auto date = [&](int l, int t) {
      auto* d = new CustomDateControl;
      d->setDateValue(QDateTime(QDate(2026, 12, 28), QTime(0, 0)));
      dates.push_back(static_cast<CustomDateControl*>(at(d, l, t, 110, 23)));
    };
    name = caption("Name or Company:", 27, 42, 90, 40);
    at(new QLineEdit, 126, 43, 198, 22);
    address = caption("Address:", 27, 79, 90, 20);
    at(new QLineEdit, 126, 75, 198, 94);
    caption("Invoice:", 28, 186, 62, 20);
    at(new QLineEdit, 98, 186, 143, 22);
    caption("Invoice Date:", 245, 186, 73, 40);
    date(330, 186);
    caption("Due date:", 443, 186, 88, 40);
    date(541, 185);
    at(new QFrame, 20, 230, 630, 135)->setObjectName(QStringLiteral("grid"));
    auto* paid = new QCheckBox(QStringLiteral("Paid on:"));
    at(paid, 71, 487, 99, 20);
    date(170, 487);
    at(new QWidget, 316, 483, 350, 32)->setFixedSize(350, 32);
  }
};

// The invoice-like form at each text size, in both locales, on the screens the users met: each
// date field shows the locale's widest date whole in its font, no caption's lines stand over
// another control, and the form stays on the free area.
TEST(FormTextSizeTest, theDatesReadWholeAndNoCaptionOverAnotherAtEveryTextSize) {
  const auto restore = qScopeGuard([] {
    Preferences::TextSize = 0;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  });
  const struct {
    QLocale locale;
    QString widest;
  } locales[] = {{QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("12/28/2026")},
                 {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("28.12.2026")}};
  for (const qint64 textSize : {0, 1, 2}) {
    for (const auto& l : locales) {
      for (const QSize screen : {QSize(1024, 700), QSize(820, 600), QSize(1600, 1000)}) {
        SCOPED_TRACE(std::to_string(textSize) + " " + l.locale.name().toStdString() + " on " +
                     std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
        QLocale::setDefault(l.locale);
        Preferences::TextSize = textSize;
        InvoiceLikeForm f;
        const QRect free(QPoint(0, 0), screen);
        f.form.move(free.center() - f.form.rect().center());
        EXPECT_EQ(UI::FitFormToTextSize(f.form, free), textSize != 0);
        EXPECT_TRUE(free.contains(f.form.geometry().marginsAdded(UI::NormalFrameBeside(nullptr))));
        for (const CustomDateControl* d : f.dates) {
          EXPECT_EQ(d->text(), l.widest);
          EXPECT_GE(d->width(), d->LeastWidth());
          // The date's text within the field's text room, as the style draws it.
          EXPECT_GE(d->findChild<QLineEdit*>()->width(),
                    d->fontMetrics().horizontalAdvance(l.widest))
              << d->findChild<QLineEdit*>()->width();
        }
        // The caption's lines end above the caption below them.
        EXPECT_LE(f.name->y() + f.name->heightForWidth(f.name->width()), f.address->y());
        // The design's boxes overlap where their texts do not; grown, none stands over another.
        const auto children = f.form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* a : children) {
          EXPECT_TRUE(f.form.rect().contains(a->geometry())) << a->metaObject()->className();
          for (const QWidget* b : children) {
            if (textSize != 0 && a < b) {
              EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                  << a->metaObject()->className() << " over " << b->metaObject()->className();
            }
          }
        }
      }
    }
  }
}

}  // namespace
