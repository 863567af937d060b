// The register's columns while an inline entry is open over it: the entry's date field reads
// whole, and the room it takes comes from what shows nothing, never from a payee or category
// the list showed whole; closed, the columns are as before.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>

#include "RegisterFixture.h"
#include "data/preferences/Preferences.h"
#include "ui/FigureWidths.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"
#include "ui/register/RegisterModel.h"

using RegisterTest::RegisterFixture;

namespace {

class RegisterEntryRoomTest : public RegisterFixture {
 protected:
  void SetUp() override {
    RegisterFixture::SetUp();
    Preferences::ResetAllToDefaults();
    Preferences::UseTransactionForm = false;
    // A card's rows as a new user's demo holds them: short payees that read whole, longer
    // categories and memos that do not at every size, small withdrawals and one payment.
    const char* const payees[] = {"Northside Pharmacy", "Riverside Grocery", "City Bakery",
                                  "Oak Street Power", "Green Hardware"};
    for (int p = 0; p < 5; ++p)
      exec(QStringLiteral("INSERT INTO Payees (ID, Name) VALUES (%1, '%2')")
               .arg(710 + p)
               .arg(QString::fromUtf8(payees[p])));
    card = account("Visa", 2, 900, 0);
    const qint64 categories[] = {account("Healthcare:Prescriptions", 10, 900, 0),
                                 account("Food:Groceries", 10, 900, 0),
                                 account("Bills:Electric", 10, 900, 0)};
    for (int i = 0; i < 30; ++i) {
      const qint64 id = tx(card, QDate(2026, 12, 10).addDays(i), i == 7 ? 1000 : -(12.34 + 7 * i),
                           categories[i % 3], i % 3,
                           i % 4 == 0 ? QStringLiteral("Refill for the month of December")
                                      : QString());
      exec(QStringLiteral("UPDATE Transactions SET PayeeID = %1 WHERE ID = %2")
               .arg(710 + i % 5)
               .arg(id));
    }
  }
  void TearDown() override {
    QLocale::setDefault(QLocale::system());
    Preferences::ResetAllToDefaults();
    RegisterFixture::TearDown();
  }

  // The card's register as its page fills it.
  void show(RegisterListBox& list) {
    list.ColumnCount(10);
    list.UseRegisterColumnPreferences();
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    list.SortedColumn(c.date);
    list.ColumnSortDirection(c.date, 1);
    UI::RegisterFillFlags flags;
    UI::PopulateRegisterList(card, -1, -1, list, QDate(), QDate(), flags);
    // The balances written, the columns are fitted to what the rows show.
    UI::PopulateRegisterListBalances(card, list, QDate());
  }
  static QList<int> widths(const CustomListBox& list) {
    QList<int> out;
    for (int column = 0; column < list.ColumnCount(); ++column)
      out.append(list.ColumnWidthActual(column));
    return out;
  }
  static int sum(const QList<int>& widths) {
    int total = 0;
    for (const int w : widths) total += w;
    return total;
  }
  // The entry's date field as the editor holds it: its widest date whole in the font the
  // list's rows draw in, and the 2 points of the column's edges.
  static int dateField(const CustomListBox& list) {
    QFont font = list.listFont();
    if (list.HasCustomTextSize && list.CustomTextSize > 0)
      font.setPointSize(int(list.CustomTextSize));
    return CustomDateControl::LeastWidthIn(font) + 2;
  }

  qint64 card = 0;
};

// Over the screens a new user meets, the normal and the large text and the two ways dates read:
// with the entry open the date column holds its field whole; every text the list showed whole
// without it still reads whole and the payees and categories keep their width; the list scrolls
// sideways only where it did before; closed, every column is as before.
TEST_F(RegisterEntryRoomTest, anOpenEntrysDateFieldTakesRoomThatShowsNothing) {
  const struct {
    const char* name;
    int width;
  } screens[] = {{"1024x700", 680}, {"1280x800", 890}, {"1600x1000", 1250}};
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                QLocale(QLocale::German, QLocale::Germany)})
    for (const int textSize : {0, 1})
      for (const auto& screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.name << ", " << locale.name().toStdString()
                                        << (textSize ? ", large text" : ", normal text"));
        QLocale::setDefault(locale);
        Preferences::TextSize = textSize;
        RegisterListBox list;
        Register::RegisterModel model;
        list.Model = &model;
        list.HasHeader(true);
        list.resize(screen.width, 500);
        list.show();
        QCoreApplication::processEvents();
        show(list);
        const QList<int> plain = widths(list);
        const QList<UI::ColumnRoom> rooms = UI::RoomsAsLastFitted(list);
        ASSERT_EQ(rooms.size(), plain.size());
        const int held = dateField(list);
        UI::HoldEntryDate(list, held);
        const QList<int> open = widths(list);
        EXPECT_GE(open[c.date], held);
        for (const int text : {c.payee, c.category, c.memo, c.tags})
          if (plain[text] >= rooms[text].need) {
            EXPECT_GE(open[text], rooms[text].need) << text;
          }
        // What the date column takes comes from the others: no text gives more than it takes.
        int given = 0;
        for (const int text : {c.payee, c.category, c.memo, c.tags})
          given += std::max(0, plain[text] - open[text]);
        EXPECT_LE(given, open[c.date] - plain[c.date]);
        EXPECT_LE(sum(open), std::max(sum(plain), list.ColumnsAreaWidth()));
        UI::HoldEntryDate(list, 0);
        EXPECT_EQ(widths(list), plain);
      }
}

}  // namespace

// An account's entry offers payees and categories wider than the list's (a payee of the file no
// row of this account shows): its fields take their widest value where the list holds room that
// shows nothing, and elsewhere the columns keep the widths they have without the entry, the list
// never scrolling sideways for them. The payees shown here 171 wide at the normal text, 225 with
// their blank at 1600 wide beside categories of 204 in 259; offered 251 (its field's frame and
// button included), which the categories' blank makes whole there.
TEST_F(RegisterEntryRoomTest, theEntrysPayeeFieldTakesOnlyRoomThatShowsNothing) {
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const struct {
    const char* name;
    int width;
    bool room;  // the list holds the room beyond the widest cells it shows
  } screens[] = {{"1024x700", 680, false}, {"1600x1000", 1250, true}};
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.name);
    RegisterListBox list;
    Register::RegisterModel model;
    list.Model = &model;
    list.HasHeader(true);
    list.resize(screen.width, 500);
    list.show();
    QCoreApplication::processEvents();
    show(list);
    UI::HoldEntryDate(list, dateField(list));
    const QList<int> dated = widths(list);
    const int offered = UI::RoomsAsLastFitted(list)[c.payee].need + 80;
    UI::OfferEntryPayee(list, offered);
    const QList<int> open = widths(list);
    if (screen.room) {
      EXPECT_EQ(open[c.payee], offered);
      EXPECT_GE(open[c.category], UI::RoomsAsLastFitted(list)[c.category].need);
    } else {
      EXPECT_EQ(open, dated);
    }
    EXPECT_LE(sum(open), std::max(sum(dated), list.ColumnsAreaWidth()));
    UI::OfferEntryPayee(list, 0);
    EXPECT_EQ(widths(list), dated);
  }
}
