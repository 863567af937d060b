// The room of the pictures before a register's dates (the import's mark): half their size is
// the date column's own, the rest only room that would else show nothing, so a mark on rows out
// of view costs no heading, least or text of the rows in view.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QScopeGuard>

#include "RegisterFixture.h"
#include "UiTestSupport.h"
#include "data/preferences/Preferences.h"
#include "ui/FigureWidths.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"
#include "ui/register/RegisterModel.h"

using RegisterTest::RegisterFixture;

namespace {

// The rule alone: a date column (its need 86 without its pictures, 100 with them at half their
// size, 116 whole), a payee that needs 150 (heading 50, least 80) and a withdrawal's 90. The
// payee takes what the figures leave, so what it holds beyond 150 is all the blank there is,
// and beyond 80 all it can give for half the pictures.
TEST(PicturesBesideTexts, halfThePicturesFromTheTextsAboveTheirLeastsTheRestFromBlankRoom) {
  QList<UI::ColumnRoom> rooms(3);
  rooms[0] = {UI::ColumnRoom::Whole, 0, 86};
  rooms[1] = {UI::ColumnRoom::Text, 100, 150, 50, 1.0, 0, 80};
  rooms[2] = {UI::ColumnRoom::Whole, 0, 90};
  const UI::PicturesBeforeTexts pictures{0, 86, 100, 116};
  const struct {
    int available, date, payee;
  } cases[] = {
      {400, 116, 194},  // 74 blank beside the payee: the pictures whole
      {350, 110, 150},  // 24 blank: 24 of the 30
      {330, 100, 140},  // 4 blank, 10 more of the payee's 70 above its least
      {270, 100, 80},   // the payee down to its least
      {260, 100, 70},   // 4 above it: half the pictures a need as any other
      {150, 100, 0},    // the list scrolls sideways: half the pictures still
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.available);
    int need = 0;
    const QList<int> widths =
        UI::GiveTextsTheRestBesidePictures(rooms, 0, pictures, k.available, &need);
    EXPECT_EQ(widths, (QList<int>{k.date, k.payee, 90}));
    EXPECT_EQ(need, k.date);
  }
  // A column the user sized keeps its width.
  rooms[0] = {UI::ColumnRoom::Kept, 120};
  EXPECT_EQ(UI::GiveTextsTheRestBesidePictures(rooms, 0, pictures, 300).value(0), 120);
}

class RegisterPictureRoomTest : public RegisterFixture {
 protected:
  void SetUp() override {
    RegisterFixture::SetUp();
    Preferences::ResetAllToDefaults();
    Preferences::UseTransactionForm = false;
    QPixmap mark(20, 20);
    mark.fill(Qt::darkGreen);
    UI::SetRegisterPictures({mark, mark, mark});
  }
  void TearDown() override {
    UI::SetRegisterPictures({});
    host.state.ImportedTransactionIDs.clear();
    QLocale::setDefault(QLocale::system());
    Preferences::ResetAllToDefaults();
    RegisterFixture::TearDown();
  }
  qint64 withPayee(qint64 transaction, const QString& name) {
    exec(QStringLiteral("INSERT INTO Payees (Name) VALUES ('%1')").arg(name));
    exec(QStringLiteral("UPDATE Transactions SET PayeeID = %1 WHERE ID = %2")
             .arg(lastId())
             .arg(transaction));
    return transaction;
  }
  // Sorted by `sorted` (the dates when none is given), ascending.
  void openList(RegisterListBox& list, Register::RegisterModel& model, int width, qint64 id,
                int sorted = -1) {
    list.Model = &model;
    list.HasHeader(true);
    list.resize(width, 500);
    list.show();
    QCoreApplication::processEvents();
    list.ColumnCount(10);
    list.UseRegisterColumnPreferences();
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    if (sorted < 0) sorted = c.date;
    list.SortedColumn(sorted);
    list.ColumnSortDirection(sorted, 1);
    UI::RegisterFillFlags flags;
    UI::PopulateRegisterList(id, -1, -1, list, QDate(), QDate(), flags);
    UI::PopulateRegisterListBalances(id, list, QDate());
    // Its scroll bars shown as the rows ask.
    QCoreApplication::processEvents();
  }
  static QList<int> widths(const CustomListBox& list) { return UiTest::columnWidths(list); }
  static std::string text(const QList<int>& widths) { return UiTest::widthsText(widths); }
};

// A bank account of 40 rows (payees of 18 to 21 characters, categories up to 24, a withdrawal
// of four digits under a heading wider than its figures) and the two rows an import of last
// year's statement stored, first in date order: over the rooms of windows from 820×600 to
// 1600×1000, the three text sizes, en_US and de_DE, with the imported rows in view and out of
// it, and after the list narrowed (a sidebar dragged out) and widened back.
TEST_F(RegisterPictureRoomTest, theImportsMarkTakesOnlyRoomThatShowsNothingBesideTheRowsInView) {
  const qint64 bank = account("Checking 1234", 1, 900, 0);
  const QString payees[] = {"Riverside Pharmacy",   "Oak Street Hardware",  "Riverside Gift Shop",
                            "Northside Outfitters", "Oak Street Insurance", "Northside Pizzeria"};
  const char* const names[] = {"Healthcare:Prescriptions", "Home:Repairs", "Gifts",
                               "Food:Groceries", "Entertainment:Books"};
  QList<qint64> categories;
  for (const char* name : names) categories << account(name, 10, 900, 0);
  for (int i = 0; i < 40; ++i) {
    const double amount = i == 7 ? -4632.10 : i % 9 == 4 ? 2450.00 : -(12.0 + 7.5 * i);
    withPayee(tx(bank, QDate(2026, 12, 1).addDays(i % 30), amount, categories[i % 5]),
              payees[i % 6]);
  }
  const QList<qint64> imported{
      withPayee(tx(bank, QDate(2024, 6, 23), -20.15, categories[3]), QStringLiteral("Groceries")),
      withPayee(tx(bank, QDate(2024, 6, 24), -100.58, categories[2]), QStringLiteral("Outlet"))};
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  ASSERT_EQ(c.date, 0);
  const struct {
    const char* name;
    QLocale locale;
  } locales[] = {{"en_US", QLocale(QLocale::English, QLocale::UnitedStates)},
                 {"de_DE", QLocale(QLocale::German, QLocale::Germany)}};
  const int rooms[] = {470, 680, 890, 975, 1016, 1250};
  for (const auto& l : locales)
    for (const int size : {0, 1, 2})
      for (const int room : rooms) {
        SCOPED_TRACE(testing::Message() << l.name << ", text size " << size << ", " << room
                                        << " wide");
        QLocale::setDefault(l.locale);
        Preferences::TextSize = size;
        host.state.ImportedTransactionIDs.clear();
        RegisterListBox plain;
        Register::RegisterModel plainModel;
        openList(plain, plainModel, room, bank);
        const QList<int> before = widths(plain);
        const QList<UI::ColumnRoom> measured = UI::RoomsAsLastFitted(plain);
        ASSERT_EQ(measured.size(), before.size());

        host.state.ImportedTransactionIDs = imported;
        RegisterListBox list;
        Register::RegisterModel model;
        openList(list, model, room, bank);
        const QList<int> after = widths(list);
        const int textSize = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
        // Every date reads whole, the marked ones beside their marks as drawn; each mark shows,
        // at half its size at least.
        int marked = 0, side = 0;
        for (int r = 0; r < list.RowCount(); ++r) {
          EXPECT_LE(list.CellWidthNeeded(r, c.date, textSize), after[c.date]) << "row " << r;
          const QPixmap mark = list.RowPicture(r);
          if (mark.isNull()) continue;
          ++marked;
          side = int(mark.deviceIndependentSize().width());
          EXPECT_GE(side, 10);
          EXPECT_LE(side, 20);
        }
        EXPECT_EQ(marked, 2);
        // Where the texts hold half a mark and its gaps (14) above their headings and leasts,
        // no figure pays for the marks (the withdrawal's heading, the #'s "Debit"), nor a text
        // under its heading or least (a category's ten characters). Above half a mark they take
        // only room beyond the texts' widest cells: the whole mark where that holds 24.
        int aboveLeasts = 0, blank = 0;
        for (int k = 0; k < after.size(); ++k) {
          const UI::ColumnRoom& m = measured[k];
          if (k == c.date || m.kind != UI::ColumnRoom::Text) continue;
          const int heading = m.shortest > 0 ? std::min(m.heading, m.shortest) : m.heading;
          aboveLeasts += std::max(0, before[k] - std::max(heading, std::min(m.need, m.least)));
          blank += std::max(0, before[k] - m.need);
        }
        for (int k = 0; aboveLeasts >= 14 && k < after.size(); ++k) {
          const UI::ColumnRoom& m = measured[k];
          if (k == c.date) continue;
          const int heading = m.shortest > 0 ? std::min(m.heading, m.shortest) : m.heading;
          const int kept = m.kind == UI::ColumnRoom::Text
                               ? std::min(before[k], std::max(heading, std::min(m.need, m.least)))
                               : before[k];
          EXPECT_GE(after[k], kept) << "column " << k << ": " << text(before) << "before, "
                                    << text(after) << "after";
        }
        EXPECT_GE(after[c.date], before[c.date]);
        EXPECT_LE(after[c.date], before[c.date] + std::min(24, 14 + blank));
        if (blank >= 24) EXPECT_EQ(side, 20) << text(before) << "before, " << text(after);

        // The marked rows out of view and back in: no column moves.
        list.scrollToBottom();
        QCoreApplication::processEvents();
        UI::KeepTextsWhole(list, UI::RegisterColumnRoles(list, c, bank));
        EXPECT_EQ(widths(list), after);
        list.scrollToTop();
        QCoreApplication::processEvents();
        EXPECT_EQ(widths(list), after);

        // Narrowed as a sidebar dragged out narrows it, and back: as it was.
        list.resize(room - 150, 500);
        QCoreApplication::processEvents();
        list.resize(room, 500);
        QCoreApplication::processEvents();
        EXPECT_EQ(widths(list), after);
      }
}

// A click on another heading takes the sort mark (12 px) from the dates' heading and moves no
// date or mark: the dates' column then needs what a register sorted by that column from the
// start needs, its heading without the mark. Over the program's heading (the dates wider) and
// one wider than every date, where the need follows the heading by the mark's 12 px.
TEST_F(RegisterPictureRoomTest, aClickOnAnotherHeadingLeavesTheDatesNeedTheirHeadingWithoutTheMark) {
  const qint64 bank = account("Checking 1234", 1, 900, 0);
  for (int i = 0; i < 12; ++i)
    withPayee(tx(bank, QDate(2026, 11, 3).addDays(3 * i), -(14.5 + 3 * i)),
              i % 2 ? QStringLiteral("Oak Street Hardware") : QStringLiteral("Riverside Pharmacy"));
  host.state.ImportedTransactionIDs = {
      withPayee(tx(bank, QDate(2024, 6, 24), -100.58), QStringLiteral("Outlet"))};
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  ASSERT_EQ(c.date, 0);
  const auto needs = [](const UI::PicturesBeforeTexts& p) {
    return std::vector<int>{p.column, p.noneNeed, p.leastNeed, p.wholeNeed};
  };
  for (const int size : {0, 2})
    for (const QString& heading : {QString(), QStringLiteral("Date of the transaction entered")}) {
      SCOPED_TRACE(testing::Message() << "text size " << size << ", heading '"
                                      << heading.toStdString() << "'");
      Preferences::TextSize = size;
      const auto named = [&](RegisterListBox& l) {
        if (!heading.isEmpty()) l.Heading(c.date, heading);
      };
      RegisterListBox list;
      Register::RegisterModel model;
      openList(list, model, 1250, bank);
      named(list);
      const int marked = list.HeadingWidthNeeded(c.date);
      const UI::PicturesBeforeTexts before = UI::RegisterPictureNeeds(list, c.date);
      ASSERT_EQ(before.column, 0);

      RegisterListBox byPayee;
      Register::RegisterModel payeeModel;
      openList(byPayee, payeeModel, 1250, bank, c.payee);
      named(byPayee);
      ASSERT_EQ(byPayee.HeadingWidthNeeded(c.date), marked - 12);
      const UI::PicturesBeforeTexts fresh = UI::RegisterPictureNeeds(byPayee, c.date);

      list.PressHeader(c.payee);
      ASSERT_EQ(list.HeadingWidthNeeded(c.date), marked - 12);
      const UI::PicturesBeforeTexts clicked = UI::RegisterPictureNeeds(list, c.date);
      EXPECT_EQ(needs(clicked), needs(fresh));
      if (!heading.isEmpty()) {
        EXPECT_EQ(needs(before), (std::vector<int>{0, marked, marked, marked}));
        EXPECT_EQ(needs(clicked), (std::vector<int>{0, marked - 12, marked - 12, marked - 12}));
      } else {
        // The dates are wider than "Date" and its mark: the click changes nothing.
        EXPECT_EQ(needs(clicked), needs(before));
      }
      // Back to the dates: the mark's room again.
      list.PressHeader(c.date);
      EXPECT_EQ(needs(UI::RegisterPictureNeeds(list, c.date)), needs(before));
    }
}

}  // namespace
