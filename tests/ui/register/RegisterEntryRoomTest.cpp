// The register's columns while an inline entry is open over it: the entry's date field reads
// whole, and the room it takes comes from what shows nothing, from a payee or category the list
// showed whole only where a figure would else leave the view; closed, the columns are as before.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <functional>

#include "RegisterFixture.h"
#include "data/preferences/Preferences.h"
#include "ui/EntryFieldRoom.h"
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
  // The card's register shown on a list of that width, as its page opens.
  void openList(RegisterListBox& list, Register::RegisterModel& model, int width) {
    list.Model = &model;
    list.HasHeader(true);
    list.resize(width, 500);
    list.show();
    QCoreApplication::processEvents();
    show(list);
  }
  // Four of the card's rows numbered: checks 1015 to 1017 and a bank's "Debit".
  void numberCardRows() {
    for (int i = 0; i < 4; ++i)
      exec(QStringLiteral("UPDATE Transactions SET Number = '%1' WHERE ID = (SELECT MIN(ID) + "
                          "%2 FROM Transactions WHERE AccountID = %3)")
               .arg(i == 3 ? QStringLiteral("Debit") : QString::number(1015 + i))
               .arg(i)
               .arg(card));
  }
  static QList<int> widths(const CustomListBox& list) {
    QList<int> out;
    for (int column = 0; column < list.ColumnCount(); ++column)
      out.append(list.ColumnWidthActual(column));
    return out;
  }
  // What a payee or category gives an entry's field down to: its heading, its least (a payee's
  // ten characters), its first letters, no more than it needs.
  static int leastOf(const UI::ColumnRoom& r) {
    return std::max({r.heading, std::min(r.need, r.least), r.narrowest});
  }
  // And at the last, before the list scrolls sideways: its first letters and "…".
  static int firstLettersOf(const UI::ColumnRoom& r) {
    return std::max(r.narrowest > 0 ? r.narrowest : r.shortHeading, 1);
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
// sideways only where it did before or where nothing but the payees and categories (whose fields a
// person types in) had room left; closed, every column is as before.
TEST_F(RegisterEntryRoomTest, anOpenEntrysDateFieldTakesRoomThatShowsNothing) {
  const struct {
    const char* name;
    int width;
  } screens[] = {{"820x600", 538}, {"1024x700", 680}, {"1280x800", 890}, {"1600x1000", 1250}};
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
        openList(list, model, screen.width);
        const QList<int> plain = widths(list);
        const QList<UI::ColumnRoom> rooms = UI::RoomsAsLastFitted(list);
        ASSERT_EQ(rooms.size(), plain.size());
        const int held = dateField(list);
        UI::HoldEntryDate(list, held);
        const QList<int> open = widths(list);
        EXPECT_GE(open[c.date], held);
        for (const int text : {c.memo, c.tags})
          if (plain[text] >= rooms[text].need) {
            EXPECT_GE(open[text], rooms[text].need) << text;
          }
        // What the date column takes comes from the others: no text gives more than it takes.
        int given = 0;
        for (const int text : {c.payee, c.category, c.memo, c.tags})
          given += std::max(0, plain[text] - open[text]);
        EXPECT_LE(given, open[c.date] - plain[c.date]);
        // The payees and categories are fields a person types in: the date takes the room their
        // texts use only where a figure or the cleared mark would else leave the view, down to
        // their least, then (the memos' and tags' headings at their first letters and "…") to
        // their own first letters; past those the list scrolls sideways, and only there.
        const bool scrolls = sum(open) > std::max(sum(plain), list.ColumnsAreaWidth());
        bool underLeast = false;
        for (const int text : {c.payee, c.category}) {
          EXPECT_GE(open[text], std::min(plain[text], firstLettersOf(rooms[text]))) << text;
          underLeast = underLeast || open[text] < std::min(plain[text], leastOf(rooms[text]));
          if (scrolls) EXPECT_LE(open[text], firstLettersOf(rooms[text])) << text;
        }
        if (scrolls || underLeast) {
          for (const int text : {c.memo, c.tags})
            EXPECT_LE(open[text], std::max(UI::ShortHeadingWidth(list, text), rooms[text].narrowest))
                << text;
        }
        UI::HoldEntryDate(list, 0);
        EXPECT_EQ(widths(list), plain);
      }
}

}  // namespace

// An Edit of a check numbered 1017 over the card's numbered rows, on the screens a new user
// meets with the normal and the large text: the # column, as wide as "1017" in its rows, holds
// the field's frame and button beside that number while the entry is open (its first digit
// never scrolled out of sight), from what shows nothing; the payees and categories keep what
// they showed whole; closed, the columns are as before.
TEST_F(RegisterEntryRoomTest, theEntrysNumberFieldHoldsItsNumberWhole) {
  numberCardRows();
  // The field's frame and drop-down button beside its text (a combo box's, measured 26 at the
  // normal text).
  constexpr int kChrome = 26;
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  for (const int textSize : {0, 1})
    for (const int screen : {680, 1250}) {
      SCOPED_TRACE(testing::Message() << screen << (textSize ? ", large text" : ", normal text"));
      Preferences::TextSize = textSize;
      RegisterListBox list;
      Register::RegisterModel model;
      openList(list, model, screen);
      UI::HoldEntryDate(list, dateField(list));
      const QList<int> dated = widths(list);
      const QList<UI::ColumnRoom> rooms = UI::RoomsAsLastFitted(list);
      const int size = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
      const int number = list.TextWidthNeeded(QStringLiteral("1017"), c.number, size) -
                         list.TextWidthNeeded(QString(), c.number, size);
      // The rows show "1017" (or "Debit") whole in their column, which holds no room for a
      // field's button.
      ASSERT_LT(dated[c.number], kChrome + number);
      const int held = UI::EntryNumberWidth(list, kChrome, number);
      EXPECT_GE(held, kChrome + number);
      UI::HoldEntryNumber(list, held);
      EXPECT_GE(widths(list)[c.number], held);
      // The rows written again while the entry is open (a recorded split, the balances): the
      // column still holds the field.
      show(list);
      const QList<int> open = widths(list);
      EXPECT_GE(open[c.number], held);
      // Below what they showed only where the list would else scroll sideways.
      for (const int text : {c.payee, c.category}) {
        EXPECT_GE(open[text], std::min(dated[text], firstLettersOf(rooms[text]))) << text;
        if (sum(open) > list.ColumnsAreaWidth())
          EXPECT_LE(open[text], firstLettersOf(rooms[text])) << text;
      }
      UI::HoldEntryNumber(list, 0);
      EXPECT_EQ(widths(list), dated);
      UI::HoldEntryDate(list, 0);
    }
}

// A new entry's # field is empty, yet it holds the longest check number of the rows (1017) with
// the field's frame and button: over the card's numbered rows on the screens a new user meets,
// with the normal and the large text, that hold takes only room that shows nothing. Where the
// list holds none (680 wide) the columns are as the date field left them, no heading cut for a
// number the entry does not show; where it holds some (1250 wide at the normal text: the payees'
// blank) the # column takes it. An Edit of check 1017 holds it whole however little room there
// is.
TEST_F(RegisterEntryRoomTest, aNewEntrysNumberFieldTakesNoHeadingForANumberItDoesNotShow) {
  numberCardRows();
  constexpr int kChrome = 26;
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  for (const int textSize : {0, 1})
    for (const int screen : {680, 1250}) {
      SCOPED_TRACE(testing::Message() << screen << (textSize ? ", large text" : ", normal text"));
      Preferences::TextSize = textSize;
      RegisterListBox list;
      Register::RegisterModel model;
      openList(list, model, screen);
      UI::HoldEntryDate(list, dateField(list));
      const QList<int> dated = widths(list);
      const QList<UI::ColumnRoom> rooms = UI::RoomsAsLastFitted(list);
      // The empty field's hold: the rows' longest number beside its frame and button.
      const int held = UI::EntryNumberWidth(list, kChrome, 0);
      ASSERT_GT(held, dated[c.number]);
      UI::NoteEntryRow(list, -1);
      UI::HoldEntryNumber(list, held);
      const QList<int> open = widths(list);
      // No other column narrower than the date field left it, but for a blank beyond its
      // widest whole text, heading included.
      for (int col = 0; col < open.size(); ++col)
        if (col != c.number && rooms[col].kind != UI::ColumnRoom::Kept) {
          EXPECT_GE(open[col], std::min(dated[col], std::max(rooms[col].need, rooms[col].narrowest)))
              << col;
        }
      if (screen == 680) {
        EXPECT_EQ(open, dated);
      } else if (textSize == 0) {
        EXPECT_GE(open[c.number], held);
      }
      UI::HoldEntryNumber(list, 0);
      EXPECT_EQ(widths(list), dated);
      // An Edit of check 1017: its own number reads whole however little room there is.
      int row = -1;
      for (int r = 0; r < list.RowCount() && row < 0; ++r)
        if (list.Cell(r, c.number) == QLatin1String("1017")) row = r;
      ASSERT_GE(row, 0);
      UI::NoteEntryRow(list, row);
      UI::HoldEntryNumber(list, held);
      EXPECT_GE(widths(list)[c.number], held);
      UI::HoldEntryNumber(list, 0);
      UI::NoteEntryRow(list, -2);
      EXPECT_EQ(widths(list), dated);
      UI::HoldEntryDate(list, 0);
    }
}

// An Edit of a row tagged "Vacation, Tax, Reimbursable" whose tokens need more than the tags'
// column, beside a category field offering a value wider than every row's: on the screens a
// new user meets with the normal and the large text, the tags' tokens (the row's own) take the
// room that shows nothing before the category field takes it for its widest value, whichever
// field offered first; the category field then scrolls, its rows' categories whole.
TEST_F(RegisterEntryRoomTest, theTagsTokensTakeTheRoomThatShowsNothingBeforeTheCategorysWidestValue) {
  exec(QStringLiteral("INSERT INTO Tags (ID, Name) VALUES (9801, 'Vacation'), (9802, 'Tax'), "
                      "(9803, 'Reimbursable')"));
  exec(QStringLiteral("INSERT INTO TransactionTags (TagID, TransactionID) SELECT t.ID, x.ID FROM "
                      "Tags t, (SELECT ID FROM Transactions WHERE AccountID = %1 ORDER BY ID "
                      "LIMIT 3) x WHERE t.ID >= 9801")
           .arg(card));
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // Lists wide enough for a blank beside the rows' widest texts at each size.
  const int screens[2][2] = {{1550, 1700}, {1700, 1900}};
  for (const bool tagsFirst : {false, true})
    for (const int textSize : {0, 1})
      for (const int screen : screens[textSize]) {
        SCOPED_TRACE(testing::Message() << screen << (textSize ? ", large text" : ", normal text")
                                        << (tagsFirst ? ", the tags offered first" : ""));
        Preferences::TextSize = textSize;
        RegisterListBox list;
        Register::RegisterModel model;
        openList(list, model, screen);
        UI::HoldEntryDate(list, dateField(list));
        const QList<int> dated = widths(list);
        const QList<UI::ColumnRoom> rooms = UI::RoomsAsLastFitted(list);
        // The room that shows nothing beside a column: each other's beyond its widest text (the
        // date's holds its field).
        const auto blankBeside = [&](int column) {
          int blank = std::max(0, list.ColumnsAreaWidth() - sum(dated));
          for (int col = 0; col < dated.size(); ++col)
            if (col != column && col != c.date && rooms[col].kind != UI::ColumnRoom::Kept)
              blank += std::max(0, dated[col] - std::max(rooms[col].need, rooms[col].narrowest));
          return blank;
        };
        ASSERT_GT(blankBeside(c.tags), 1);
        // The category's widest value takes all of that room, the tokens half of it.
        const int category = dated[c.category] + blankBeside(c.category);
        const int tags = dated[c.tags] + blankBeside(c.tags) / 2;
        if (tagsFirst) UI::OfferEntryTags(list, tags);
        UI::OfferEntryCategory(list, category);
        UI::OfferEntryTags(list, tags);
        const QList<int> open = widths(list);
        EXPECT_GE(open[c.tags], tags);
        EXPECT_LT(open[c.category], category);
        for (const int text : {c.payee, c.category, c.memo})
          EXPECT_GE(open[text], std::min(dated[text], rooms[text].need)) << text;
        EXPECT_LE(sum(open), std::max(sum(dated), list.ColumnsAreaWidth()));
        UI::OfferEntryTags(list, 0);
        UI::OfferEntryCategory(list, 0);
        EXPECT_EQ(widths(list), dated);
        UI::HoldEntryDate(list, 0);
      }
}

// An account's entry offers payees and categories wider than the list's (a payee of the file no
// row of this account shows): its fields take their widest value where the list holds room that
// shows nothing, and elsewhere only the figures' room beyond their cells, the list never
// scrolling sideways for them. The payees shown here 171 wide at the normal text, 225 with
// their blank at 1600 wide beside categories of 204 in 259; offered 251 (its field's frame and
// button included), which the categories' blank makes whole there.
TEST_F(RegisterEntryRoomTest, theEntrysPayeeFieldTakesRoomThatShowsNothingThenTheFiguresBeyondTheirCells) {
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const struct {
    const char* name;
    int width;
    bool room;  // the list holds the room beyond the widest cells it shows
  } screens[] = {{"820x600", 535, false}, {"1024x700", 680, false}, {"1600x1000", 1250, true}};
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.name);
    RegisterListBox list;
    Register::RegisterModel model;
    openList(list, model, screen.width);
    UI::HoldEntryDate(list, dateField(list));
    const QList<int> dated = widths(list);
    const QList<UI::ColumnRoom> rooms = UI::RoomsAsLastFitted(list);
    const int offered = rooms[c.payee].need + 80;
    UI::OfferEntryPayee(list, offered);
    const QList<int> open = widths(list);
    if (screen.room) {
      EXPECT_EQ(open[c.payee], offered);
      EXPECT_GE(open[c.category], UI::RoomsAsLastFitted(list)[c.category].need);
    } else {
      // Cut all the same, it takes the figures' room beyond their cells and nothing else.
      int given = 0;
      for (int k = 0; k < int(open.size()); ++k) {
        if (k == c.payee) continue;
        if (rooms[k].kind == UI::ColumnRoom::Whole && rooms[k].shortHeading > 0) {
          EXPECT_GE(open[k], std::min(dated[k], rooms[k].shortHeading)) << k;
          given += dated[k] - open[k];
        } else {
          EXPECT_EQ(open[k], dated[k]) << k;
        }
      }
      EXPECT_EQ(open[c.payee], dated[c.payee] + given);
      EXPECT_LT(open[c.payee], offered);
    }
    EXPECT_LE(sum(open), std::max(sum(dated), list.ColumnsAreaWidth()));
    UI::OfferEntryPayee(list, 0);
    EXPECT_EQ(widths(list), dated);
  }
}

// An open entry's layout is one of its state (the rows, the fields' widths and texts, the list's
// width), whatever order its steps came in: its fields offered before or after the date field
// holds its room, the payee typed into, the rows written again, the window resized from a wider
// or a narrower one. Over the widths of the screens a new user meets at the three text sizes,
// each order gives the columns the widths the first gives.
TEST_F(RegisterEntryRoomTest, anOpenEntrysColumnsAreTheSameWhateverOrderItsStepsCameIn) {
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  numberCardRows();
  struct State {
    int date = 0, payee = 0, typed = 0, category = 0, number = 0;
  };
  // The fields as the entry offers them, and then the date as its layout over the row holds it.
  const auto offerFields = [](RegisterListBox& list, const State& s) {
    UI::OfferEntryPayee(list, s.payee, s.typed);
    UI::OfferEntryCategory(list, s.category);
    UI::HoldEntryNumber(list, s.number);
  };
  const struct {
    const char* name;
    std::function<void(RegisterListBox&, const State&, int)> steps;
  } orders[] = {
      {"fields, then the date",
       [&](RegisterListBox& list, const State& s, int) {
         offerFields(list, s);
         UI::HoldEntryDate(list, s.date);
       }},
      {"the date, then the fields",
       [&](RegisterListBox& list, const State& s, int) {
         UI::HoldEntryDate(list, s.date);
         offerFields(list, s);
       }},
      {"the category first, the payee typed last",
       [&](RegisterListBox& list, const State& s, int) {
         UI::HoldEntryNumber(list, s.number);
         UI::OfferEntryCategory(list, s.category);
         UI::OfferEntryPayee(list, s.payee, 0);
         UI::HoldEntryDate(list, s.date);
         UI::OfferEntryPayee(list, s.payee, s.typed);
       }},
      {"then the rows written again",
       [&](RegisterListBox& list, const State& s, int) {
         offerFields(list, s);
         UI::HoldEntryDate(list, s.date);
         show(list);
       }},
      {"opened wider, then the window shrunk",
       [&](RegisterListBox& list, const State& s, int width) {
         list.resize(width + 300, 500);
         QCoreApplication::processEvents();
         offerFields(list, s);
         UI::HoldEntryDate(list, s.date);
         list.resize(width, 500);
         QCoreApplication::processEvents();
       }},
      {"opened narrower, then the window grown",
       [&](RegisterListBox& list, const State& s, int width) {
         list.resize(std::max(400, width - 250), 500);
         QCoreApplication::processEvents();
         offerFields(list, s);
         UI::HoldEntryDate(list, s.date);
         list.resize(width, 500);
         QCoreApplication::processEvents();
       }},
  };
  for (const int textSize : {0, 1, 2})
    for (const int width : {538, 600, 687, 750, 890, 970, 1250}) {
      Preferences::TextSize = textSize;
      QList<int> first;
      int area = 0;
      for (const auto& order : orders) {
        SCOPED_TRACE(testing::Message()
                     << width << " wide, text size " << textSize << ", " << order.name);
        RegisterListBox list;
        Register::RegisterModel model;
        openList(list, model, width);
        // The rows' scroll bar shown, as the page shows it.
        QCoreApplication::processEvents();
        const QList<UI::ColumnRoom> rooms = UI::RoomsAsLastFitted(list);
        // A payee typed longer than every row's, a category field offering one wider than its
        // column.
        State s;
        s.date = dateField(list);
        s.typed = rooms[c.payee].need + 30;
        s.payee = s.typed + 20;
        s.category = rooms[c.category].need + 40;
        // A new entry's # field, holding the rows' longest check number beside its frame.
        UI::NoteEntryRow(list, -1);
        s.number = UI::EntryNumberWidth(list, 26, 0);
        order.steps(list, s, width);
        QCoreApplication::processEvents();
        ASSERT_EQ(list.width(), width);
        const QList<int> open = widths(list);
        if (first.isEmpty()) {
          first = open;
          area = list.ColumnsAreaWidth();
        } else {
          ASSERT_EQ(list.ColumnsAreaWidth(), area);
          EXPECT_EQ(open, first);
        }
      }
    }
}

namespace {

// One register column as the rule saw it in the real window (kind width need heading shares
// most least claim shortest floor givesFirst wholeFirst cellsDecide emptyShortest shortHeading
// narrowest roomBeyondWholeMoves | its widest cells).
UI::ColumnRoom roomOf(const char* line) {
  const QStringList halves = QString::fromLatin1(line).split(QLatin1Char('|'));
  const QStringList f = halves[0].split(QLatin1Char(' '), Qt::SkipEmptyParts);
  UI::ColumnRoom r;
  r.kind = UI::ColumnRoom::Kind(f[0].toInt());
  r.width = f[1].toInt();
  r.need = f[2].toInt();
  r.heading = f[3].toInt();
  r.shares = f[4].toDouble();
  r.most = f[5].toInt();
  r.least = f[6].toInt();
  r.claim = f[7].toInt();
  r.shortest = f[8].toInt();
  r.floor = f[9].toInt();
  r.givesFirst = f[10].toInt() != 0;
  r.wholeFirst = f[11].toInt() != 0;
  r.cellsDecide = f[12].toInt() != 0;
  r.emptyShortest = f[13].toInt();
  r.shortHeading = f[14].toInt();
  r.narrowest = f[15].toInt();
  r.roomBeyondWholeMoves = f[16].toInt() != 0;
  for (const QString& cell : halves.value(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
    r.cells.append(cell.toInt());
  return r;
}

// The demo's Checking register (date, #, payee, withdrawal, deposit, category, tags, memo,
// balance, C) at the larger and the large text, as the rule measured it under the window
// manager; the date's need with the import's arrow beside the rows imported in this run, and
// the payees as the user left them dragged.
QList<UI::ColumnRoom> checking(bool larger, bool imported, bool payeeDragged) {
  QList<UI::ColumnRoom> rooms;
  if (larger) {
    rooms = {roomOf(imported ? "1 0 154 0 0 0 0 0 0 -1 0 0 0 0 154 0 0" : "1 0 130 0 0 0 0 0 0 -1 0 0 0 0 130 0 0"),
             roomOf("1 0 65 0 0 65 0 0 0 62 1 0 0 0 65 0 0"),
             roomOf(payeeDragged ? "0 208 0 0 0 0 0 0 0 79 0 0 0 0 0 0 0"
                                 : "2 114 238 79 1 0 133 381 0 -1 0 0 0 0 45 72 1 | 238 230 228 227 224 224"),
             roomOf("1 0 144 0 0 0 0 0 0 -1 0 0 0 0 110 0 0"),
             roomOf("1 0 102 0 0 0 0 0 0 -1 0 0 0 0 102 0 0"),
             roomOf("2 105 270 116 1 0 0 381 0 -1 0 0 0 0 45 69 1 | 270 270 270 265 265 265 150 120 100"),
             roomOf("2 105 200 62 0 0 0 0 44 -1 0 0 0 0 44 44 1 | 200 200 152 147 101 89"),
             roomOf("2 184 160 80 0 0 0 0 50 -1 0 0 0 0 50 50 1 | 160 160 160 160 160 160"),
             roomOf("1 0 110 0 0 0 0 0 0 -1 0 0 0 0 110 0 0"),
             roomOf("1 0 24 0 0 0 0 0 0 -1 0 0 0 0 24 0 0")};
  } else {
    rooms = {roomOf(imported ? "1 0 140 0 0 0 0 0 0 -1 0 0 0 0 140 0 0" : "1 0 118 0 0 0 0 0 0 -1 0 0 0 0 118 0 0"),
             roomOf("1 0 60 0 0 60 0 0 0 57 1 0 0 0 60 0 0"),
             roomOf(payeeDragged ? "0 190 0 0 0 0 0 0 0 72 0 0 0 0 0 0 0"
                                 : "2 202 216 72 1 0 121 346 0 -1 0 0 0 0 41 66 1 | 216 209 207 206 203 203"),
             roomOf("1 0 131 0 0 0 0 0 0 -1 0 0 0 0 100 0 0"),
             roomOf("1 0 93 0 0 0 0 0 0 -1 0 0 0 0 93 0 0"),
             roomOf("2 194 245 106 1 0 0 346 0 -1 0 0 0 0 41 63 1 | 245 245 245 240 240 240 140 110"),
             roomOf("2 105 182 57 0 0 0 0 40 -1 0 0 0 0 40 40 1 | 182 182 139 133 92 81"),
             roomOf("2 184 146 73 0 0 0 0 46 -1 0 0 0 0 46 46 1 | 146 146 146 146 146 146"),
             roomOf("1 0 100 0 0 0 0 0 0 -1 0 0 0 0 100 0 0"),
             roomOf("1 0 22 0 0 0 0 0 0 -1 0 0 0 0 22 0 0")};
  }
  return rooms;
}

// The inline entry's date field must read whole, but the payee and category fields are the ones
// a person types in: over the registers' rooms from 1024x768 to 1600x900 (the list 687 to 1162
// wide, the sidebar dragged or not), the larger and the large text, with imported rows or none,
// the date field (151 wide, its width at the larger text, and 140 at the large) takes its room
// from what shows nothing and the memos' and tags' headings, never from the payees' or the
// categories' width without the entry: past those, the list scrolls sideways.
TEST(RegisterEntryRoomTable, theDateFieldNeverTakesThePayeesOrCategoriesRoom) {
  constexpr int kDate = 0, kPayee = 2, kCategory = 5;
  for (const bool larger : {true, false})
    for (const bool imported : {false, true})
      for (const bool dragged : {false, true})
        for (const int available : {687, 794, 890, 1000, 1162}) {
          SCOPED_TRACE(testing::Message() << (larger ? "larger" : "large") << " text, "
                                          << available << " wide"
                                          << (imported ? ", imported rows" : "")
                                          << (dragged ? ", payees dragged" : ""));
          const QList<UI::ColumnRoom> rooms = checking(larger, imported, dragged);
          const QList<int> plain = UI::GiveTextsTheRest(rooms, available);
          const int field = larger ? 151 : 140;
          const QList<int> open =
              UI::EntryFieldsTakeRoom(rooms, plain, {{kDate, field, true}}, available);
          EXPECT_GE(open[kDate], field);
          EXPECT_GE(open[kPayee], plain[kPayee]);
          EXPECT_GE(open[kCategory], plain[kCategory]);
          // What the date takes comes from what the others give, or from the list's scrolling.
          for (qsizetype c = 0; c < open.size(); ++c)
            if (c != kDate) {
            EXPECT_LE(open[c], plain[c]) << c;
          }
        }
}


// A field that may scroll (the payee's, the category's and the tags' offering more than their
// column, a new entry's # holding a number it does not show) beside the date field, over
// Checking's rooms at the larger and the large text in lists from too narrow for the headings
// to 200 points of room unused: it takes only room that shows nothing or none. No other column
// goes narrower than the date field alone leaves it, but for a blank beyond its widest whole
// text (its heading included): no text's heading gives way for such a field. Only the payee
// and category, where they would read cut, take the figures' headings beyond their cells.
// Its own column holds it whole, or keeps at least the width the date field left it.
TEST(RegisterEntryRoomTable, aFieldThatMayScrollTakesOnlyRoomThatShowsNothingNeverAHeading) {
  constexpr int kDate = 0, kNumber = 1, kPayee = 2, kCategory = 5, kTags = 6;
  for (const bool larger : {true, false})
    for (const int available : {687, 890, 1000, 1162, 1206, 1230, 1260, 1300, 1400})
      for (const int column : {kNumber, kPayee, kCategory, kTags})
        for (const int more : {10, 19, 30, 60}) {
          SCOPED_TRACE(testing::Message() << (larger ? "larger" : "large") << " text, "
                                          << available << " wide, column " << column << " "
                                          << more << " more");
          const QList<UI::ColumnRoom> rooms = checking(larger, false, false);
          const QList<int> plain = UI::GiveTextsTheRest(rooms, available);
          const UI::EntryField date{kDate, larger ? 151 : 140, true};
          const QList<int> dated = UI::EntryFieldsTakeRoom(rooms, plain, {date}, available);
          const UI::EntryField field{column, dated[column] + more, false};
          const QList<int> open = UI::EntryFieldsTakeRoom(rooms, plain, {date, field}, available);
          const bool typedIn = column == kPayee || column == kCategory;
          for (qsizetype c = 0; c < open.size(); ++c)
            if (c != column) {
              const bool figureGives = typedIn && rooms[c].kind == UI::ColumnRoom::Whole &&
                                       rooms[c].shortHeading > 0;
              const int floor = figureGives ? rooms[c].shortHeading
                                            : std::max(rooms[c].need, rooms[c].narrowest);
              EXPECT_GE(open[c], std::min(dated[c], floor)) << c;
            }
          if (typedIn)
            EXPECT_GE(open[column], dated[column]);
          else
            EXPECT_TRUE(open[column] == dated[column] || open[column] >= field.width)
                << open[column];
        }
}

// Checking's register at the large text in a list 836 wide (its payees at their ten characters,
// so the withdrawals' heading reads whole without the entry): the date field leaves the
// withdrawals 109 wide, beyond their widest figure (100); a payee or category offered more than
// the list holds takes those 9 points, the deposits at their figures giving nothing, nor does
// any text.
TEST(RegisterEntryRoomTable, aCutPayeeTakesTheFiguresRoomBeyondTheirCells) {
  constexpr int kDate = 0, kPayee = 2, kWithdrawal = 3, kDeposit = 4;
  const QList<UI::ColumnRoom> rooms = checking(false, false, false);
  const QList<int> plain = UI::GiveTextsTheRest(rooms, 836);
  const UI::EntryField date{kDate, 140, true};
  const QList<int> dated = UI::EntryFieldsTakeRoom(rooms, plain, {date}, 836);
  ASSERT_EQ(dated[kWithdrawal], 109);
  ASSERT_EQ(dated[kDeposit], 93);
  for (const char* field : {"payee", "category"}) {
    SCOPED_TRACE(field);
    const int column = field[0] == 'p' ? kPayee : 5;
    const QList<int> open =
        UI::EntryFieldsTakeRoom(rooms, plain, {date, {column, dated[column] + 200, false}}, 836);
    QList<int> want = dated;
    want[kWithdrawal] = 100;
    want[column] += 9;
    EXPECT_EQ(open, want);
  }
}

// A payee typed longer than its column beside tags and memos that read whole (the tags' widest
// cell in a row out of view), the list without room to spare: the typed text takes the memos'
// and tags' room down to their shortest, the most above it first, before a figure's heading is
// cut for it, and only then the withdrawals' heading beyond its figures (112 down to 85).
TEST(RegisterEntryRoomTable, aTypedPayeeTakesTheMemosAndTagsRoomBeforeAFiguresHeading) {
  constexpr int kPayee = 1;
  const QList<UI::ColumnRoom> rooms = {
      roomOf("1 0 100 0 0 0 0 0 0 -1 0 0 0 0 100 0 0"),
      roomOf("2 200 183 62 1 0 103 300 0 -1 0 0 0 0 36 0 1 | 183 170 150"),
      roomOf("1 0 112 0 0 0 0 0 0 -1 0 0 0 0 85 0 0"),
      roomOf("2 200 208 90 1 0 0 300 0 -1 0 0 0 0 36 0 1 | 208 150"),
      roomOf("2 100 155 49 0 0 0 0 35 -1 0 0 0 0 35 0 1 | 155 60"),
      roomOf("2 100 124 63 0 0 0 0 40 -1 0 0 0 0 40 0 1 | 124 90")};
  const struct {
    const char* name;
    QList<int> plain;
    int typed;
    QList<int> want;
  } cases[] = {
      // 90 short: the tags give 36 to stand as far above their shortest as the memos, then
      // the two 27 each.
      {"tags and memos whole", {100, 250, 112, 208, 155, 124}, 340, {100, 340, 112, 208, 92, 97}},
      {"tags and memos at their shortest", {100, 250, 112, 208, 35, 40}, 340,
       {100, 277, 85, 208, 35, 40}},
      // 350 short: 120 and 84 from the tags and memos, 27 from the withdrawals' heading.
      {"longer than all of that", {100, 250, 112, 208, 155, 124}, 600,
       {100, 481, 85, 208, 35, 40}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    int available = 0;
    for (const int w : k.plain) available += w;
    const UI::EntryField payee{kPayee, k.typed + 20, false, false, k.typed};
    EXPECT_EQ(UI::EntryFieldsTakeRoom(rooms, k.plain, {payee}, available), k.want);
  }
}

}  // namespace

namespace {

// The card's rows tagged as a new user's demo tags them, so that the tags, like the memos, are
// cut before the entry opens: on lists as wide as the register stands on screens from 1024 to
// 1920 wide, with the normal and the large text and the two ways dates read, the date field's
// room comes from those cut texts (down to their shortest) before a figure's heading: no figure is
// cut by the entry while a cut text beside it could still give.
TEST_F(RegisterEntryRoomTest, theDateFieldTakesFromTextsCutAlreadyBeforeAFiguresHeading) {
  exec(QStringLiteral("INSERT INTO Tags (ID, Name) VALUES (9801, 'Vacation'), (9802, 'Tax'), "
                      "(9803, 'Reimbursable')"));
  exec(QStringLiteral("INSERT INTO TransactionTags (TagID, TransactionID) SELECT t.ID, x.ID FROM "
                      "Tags t, (SELECT ID FROM Transactions WHERE AccountID = %1 AND ID % 4 = 1) "
                      "x WHERE t.ID >= 9801")
           .arg(card));
  const struct {
    const char* name;
    int width;
  } screens[] = {{"1024x700", 680},   {"1280x800", 890},   {"1366x768", 970},
                 {"1440x900", 1060},  {"1600x1000", 1250}, {"1920x1080", 1560}};
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  // What a memo or tags column gives down to: its shortest, its first letters at the least.
  const auto shortestOf = [](const UI::ColumnRoom& r) {
    const int shortest = r.shortest > 0 ? r.shortest : r.emptyShortest > 0 ? r.emptyShortest
                                                                            : r.shortHeading;
    return std::max(shortest, r.narrowest);
  };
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
        openList(list, model, screen.width);
        const QList<int> plain = widths(list);
        const QList<UI::ColumnRoom> rooms = UI::RoomsAsLastFitted(list);
        ASSERT_EQ(rooms.size(), plain.size());
        const int held = dateField(list);
        UI::HoldEntryDate(list, held);
        const QList<int> open = widths(list);
        EXPECT_GE(open[c.date], held);
        // A cut memo or tags column that could still give with the entry open.
        bool couldGive = false;
        for (const int text : {c.memo, c.tags})
          couldGive = couldGive || (plain[text] < rooms[text].need &&
                                    open[text] > shortestOf(rooms[text]));
        for (int col = 0; col < open.size(); ++col)
          if (rooms[col].kind == UI::ColumnRoom::Whole && couldGive) {
            EXPECT_GE(open[col], std::min(plain[col], rooms[col].need)) << col;
          }
        UI::HoldEntryDate(list, 0);
        EXPECT_EQ(widths(list), plain);
      }
}

}  // namespace
