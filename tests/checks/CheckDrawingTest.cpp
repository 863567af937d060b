// Where each field of a check lands on the page for both presets, how checks stack on a sheet,
// and that a check's number reaches its transaction, or is kept on a failed write.
#include <gtest/gtest.h>

#include "ChecksTestSupport.h"
#include "app/App.h"
#include "checks/CheckLayout.h"
#include "checks/CheckPrinting.h"
#include "data/preferences/Preferences.h"

namespace {

using Platform::Currency;
using Platform::Print::RecordingCanvas;

// Draws checks onto a canvas that records each text with its point and page, and compares the
// record with points worked out by hand. Layout values live in static Preferences that outlive a
// test, so the fixture puts the factory values back before and after each one. The drawing tests
// need only the canvas; the one about stored numbers opens a data file and reads the transaction
// back after each print. The queue marker rule at the end needs no fixture.
class CheckDrawingTest : public ChecksTest::CheckTest {
 protected:
  void SetUp() override {
    CheckTest::SetUp();
    Preferences::SetFactoryCheckLayout();
    // Rounded to 45 and added to the factory memo top of 172, this margin gives a pitch of 217
    // between checks.
    Preferences::StandardCheckBottomMargin = 45.36;
    Preferences::StandardCheckBottomMargin2 = 45.36;
  }
  void TearDown() override {
    Preferences::SetFactoryCheckLayout();
    CheckTest::TearDown();
  }

  static Checks::CheckTexts texts() {
    Checks::CheckTexts t;
    t.Payee = QStringLiteral("Hardware Store");
    t.DateText = QStringLiteral("1/5/2026");
    t.Memo = QStringLiteral("shelves");
    t.Amount = Currency::fromDouble(1245.23);
    // The line break stays inside one text: the address is drawn as a single item, not one per
    // line.
    t.PayeeAddress = QStringLiteral("1 Main St\nSpringfield");
    t.StubDate = QStringLiteral("sd");
    t.StubPayee = QStringLiteral("sp");
    t.StubMemo = QStringLiteral("sm");
    t.StubAmount = QStringLiteral("sa");
    t.StubCategory = QStringLiteral("sc");
    return t;
  }

  struct Landing {
    QString text;
    double x, y;
  };
  // Order counts as well as position, so a wanted list follows the drawing order. On a size
  // mismatch the ASSERT leaves this helper alone, which keeps the indexing in range while the
  // calling test goes on.
  static void expectLandings(const RecordingCanvas& c, const QList<Landing>& want) {
    ASSERT_EQ(c.items.size(), want.size());
    for (int i = 0; i < want.size(); ++i) {
      EXPECT_EQ(c.items[i].text, want[i].text) << i;
      EXPECT_EQ(c.items[i].at, QPointF(want[i].x, want[i].y)) << want[i].text.toStdString();
    }
  }
};

const char kWords[] = "One Thousand Two Hundred Forty Five and 23/100******";

TEST_F(CheckDrawingTest, PresetAPutsTheElevenFieldsAtTheFactoryPoints) {
  RecordingCanvas canvas;
  // Place 1 adds no pitch and the empty offsets subtract nothing, so the points are the layout's
  // own. The stub fields come in drawing order, which is not top to bottom: 0, 40, 80, 60, 20.
  Checks::DrawCheck(canvas, false, texts(), Checks::CheckLayout::Preset(0), 1, {});
  expectLandings(canvas, {{"Hardware Store", 68, 95},
                          {"1/5/2026", 386, 62},
                          {"shelves", 44, 172},
                          {"**1,245.23", 489, 93},
                          {kWords, 26, 119},
                          {"1 Main St\nSpringfield", 263, 143},
                          {"sd", 0, 0},
                          {"sm", 0, 40},
                          {"sc", 0, 80},
                          {"sa", 0, 60},
                          {"sp", 0, 20}});
  EXPECT_EQ(canvas.pageCount, 1);
}

TEST_F(CheckDrawingTest, PresetBLessThePrintableOffsetsAndOnePitchLowerPerPlace) {
  // Preset B of its own, stored the way calibration stores it: each point moved by 10 and 5,
  // a margin of 30.6 points (pitch 182 + 31 = 213).
  Checks::CheckLayout b;
  // The check's own fields move by 10 and 5, the date from 386, 62 to 396, 67; the stub rows go
  // down by 305, so the stub payee's 20 becomes 325.
  b.DateLeft = 396, b.DateTop = 67, b.PayeeLeft = 78, b.PayeeTop = 100, b.AmountLeft = 499,
  b.AmountTop = 98, b.AmountTextLeft = 36, b.AmountTextTop = 124, b.MemoLeft = 54, b.MemoTop = 182,
  b.PayeeAddressLeft = 273, b.PayeeAddressTop = 148, b.StubDateLeft = 10, b.StubDateTop = 305,
  b.StubPayeeLeft = 10, b.StubPayeeTop = 325, b.StubMemoLeft = 10, b.StubMemoTop = 345,
  b.StubAmountLeft = 10, b.StubAmountTop = 365, b.StubCategoryLeft = 10, b.StubCategoryTop = 385,
  b.BottomMargin = 30.6;
  b.StorePreset(1);
  EXPECT_EQ(Preferences::StandardCheckDateLeft2, 396);
  EXPECT_EQ(Preferences::StandardCheckDateLeft, 386);  // preset A untouched
  ASSERT_EQ(Checks::CheckLayout::Preset(1), b);
  EXPECT_EQ(b.Pitch(), 213);

  RecordingCanvas canvas;
  // Index 7 reads preset B as index 1 does. Place 2 adds one pitch: the payee lands at 78 - 18 =
  // 60 and 100 - 18 + 213 = 295.
  Checks::DrawCheck(canvas, false, texts(), Checks::CheckLayout::Preset(7), 2, {18, 18});
  // x = left - 18, y = top - 18 + 213.
  expectLandings(canvas, {{"Hardware Store", 60, 295},
                          {"1/5/2026", 378, 262},
                          {"shelves", 36, 377},
                          {"**1,245.23", 481, 293},
                          {kWords, 18, 319},
                          {"1 Main St\nSpringfield", 255, 343},
                          {"sd", -8, 500},
                          {"sm", -8, 540},
                          {"sc", -8, 580},
                          {"sa", -8, 560},
                          {"sp", -8, 520}});
}

TEST_F(CheckDrawingTest, ChecksStackAtTheMemoLinePlusTheRoundedMarginAndEmptyTextsDrawNothing) {
  Checks::CheckLayout layout;
  // The pitch follows the memo line even though these checks have no memo to draw.
  layout.MemoTop = 200;  // pitch 200 + 45 = 245
  Checks::CheckTexts t;
  t.Payee = QStringLiteral("P");
  t.Amount = Currency::fromDouble(5);
  RecordingCanvas canvas;
  // Each check adds three items, so the payees are items 0, 3 and 6 and the first check's words
  // are item 2.
  for (int place = 1; place <= 3; ++place)
    Checks::DrawCheck(canvas, place == 1, t, layout, place, {});
  // Payee, amount and words only: no date, memo, address or stub texts.
  ASSERT_EQ(canvas.items.size(), 9);
  EXPECT_EQ(canvas.items[0].at.y(), 95);
  EXPECT_EQ(canvas.items[3].at.y(), 95 + 245);
  EXPECT_EQ(canvas.items[6].at.y(), 95 + 490);
  EXPECT_EQ(canvas.items[2].text, QStringLiteral("Five and 00/100******"));
  EXPECT_EQ(canvas.pageCount, 2);  // the first check started a fresh sheet
  EXPECT_EQ(canvas.items[0].page, 1);
}

TEST_F(CheckDrawingTest, TheNumberIsStoredAtOnceAndAFailedWriteKeepsTheOldNumber) {
  openFile();
  ChecksTest::AddCheck(*db, 11, QDate(2026, 1, 5), 1, 20, QStringLiteral("Print check"));
  RecordingCanvas canvas;
  EXPECT_TRUE(Checks::PrintCheck(canvas, false, texts(), 1001, 11, {}, 1, {}, db.get()));
  EXPECT_EQ(ChecksTest::NumberOf(*db, 11), QStringLiteral("1001"));

  // A test check (id -1) stores nothing.
  EXPECT_TRUE(Checks::PrintCheck(canvas, false, texts(), 5, -1, {}, 1, {}, db.get()));
  EXPECT_EQ(ChecksTest::NumberOf(*db, 11), QStringLiteral("1001"));

  // From here each update of a transaction aborts, so storing a number fails while drawing still
  // works.
  db->SQLExecuteSafe(QStringLiteral("CREATE TRIGGER NoNumbers BEFORE UPDATE ON Transactions "
                                    "BEGIN SELECT RAISE(ABORT, 'read only'); END"),
                     Data::CommitFlag::Yes);
  const int errorsBefore = int(host.errors.size());
  // The result is still true although the number was not stored; the failure shows as one more
  // host error.
  EXPECT_TRUE(Checks::PrintCheck(canvas, false, texts(), 1002, 11, {}, 1, {}, db.get()));
  EXPECT_EQ(ChecksTest::NumberOf(*db, 11), QStringLiteral("1001"));
  EXPECT_EQ(host.errors.size(), errorsBefore + 1);
  EXPECT_EQ(canvas.items.size(), 33);  // all three checks are on paper
}

// The whole text has to match: one trailing space or one more letter is enough to miss the marker,
// and a null string is not queued either.
TEST(CheckQueueRule, TheMarkerInAnyLetterCaseTheUnicodeWay) {
  EXPECT_TRUE(Checks::IsQueuedNumber(QStringLiteral("Print check")));
  EXPECT_TRUE(Checks::IsQueuedNumber(QStringLiteral("PRINT CHECK")));
  EXPECT_TRUE(Checks::IsQueuedNumber(QStringLiteral("print check")));
  EXPECT_FALSE(Checks::IsQueuedNumber(QStringLiteral("Print check ")));
  EXPECT_FALSE(Checks::IsQueuedNumber(QStringLiteral("Print checks")));
  EXPECT_FALSE(Checks::IsQueuedNumber(QStringLiteral("1001")));
  EXPECT_FALSE(Checks::IsQueuedNumber(QString()));
}

}  // namespace
