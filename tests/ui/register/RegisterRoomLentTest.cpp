// Room a register's columns lend where one short text would else cost many: a category that
// shows one split's "2 Splits" beside payees that are cut, and the payee or category being typed
// in an inline entry beside figures that hold room beyond their cells.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cstdlib>

#include "RegisterFixture.h"
#include "data/preferences/Preferences.h"
#include "ui/FigureWidths.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"
#include "ui/register/RegisterModel.h"

using RegisterTest::RegisterFixture;

namespace {

class RegisterRoomLentTest : public RegisterFixture {
 protected:
  void SetUp() override {
    RegisterFixture::SetUp();
    Preferences::ResetAllToDefaults();
    Preferences::UseTransactionForm = false;
  }
  void TearDown() override {
    QLocale::setDefault(QLocale::system());
    Preferences::ResetAllToDefaults();
    RegisterFixture::TearDown();
  }
  // The account's register as its page fills it, in a list `width` wide.
  void openList(RegisterListBox& list, Register::RegisterModel& model, int width, qint64 id) {
    list.Model = &model;
    list.HasHeader(true);
    list.resize(width, 500);
    list.show();
    QCoreApplication::processEvents();
    list.ColumnCount(10);
    list.UseRegisterColumnPreferences();
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    list.SortedColumn(c.date);
    list.ColumnSortDirection(c.date, 1);
    UI::RegisterFillFlags flags;
    UI::PopulateRegisterList(id, -1, -1, list, QDate(), QDate(), flags);
    UI::PopulateRegisterListBalances(id, list, QDate());
  }
  qint64 withPayee(qint64 transaction, const char* name) {
    exec(QStringLiteral("INSERT INTO Payees (Name) VALUES ('%1')").arg(QString::fromUtf8(name)));
    exec(QStringLiteral("UPDATE Transactions SET PayeeID = %1 WHERE ID = %2")
             .arg(lastId())
             .arg(transaction));
    return transaction;
  }
  // A bank account's 36 rows over four weeks: twelve payees of eighteen to twenty-one
  // characters, six categories of five to twenty-four, one withdrawal of four digits and some
  // deposits; the withdrawals' heading is wider than its figures. Answers the rows' ids (in the
  // order written) and sets `categories` to the categories' accounts.
  QList<qint64> checkingRows(qint64 bank, QList<qint64>& categories) {
    const char* const payees[] = {
        "Riverside Pharmacy",   "Oak Street Hardware",  "Riverside Gift Shop",
        "Northside Outfitters", "Oak Street Insurance", "Oak Street Gas Works",
        "Northside Pizzeria",   "Riverside Hardware",   "Oak Street Grocery",
        "Northside Gift Shop",  "Oak Street Parking",   "Riverside Pizzeria"};
    const char* const names[] = {"Healthcare:Prescriptions", "Home:Repairs", "Gifts", "Clothing",
                                 "Insurance:Home",           "Utilities:Gas"};
    categories.clear();
    for (const char* name : names) categories << account(name, 10, 900, 0);
    QList<qint64> rows;
    for (int i = 0; i < 36; ++i) {
      const double amount = i == 7 ? -4632.10 : i % 9 == 4 ? 2450.00 : -(12.0 + 7.5 * i);
      rows << withPayee(tx(bank, QDate(2026, 12, 1).addDays(i % 28), amount, categories[i % 6]),
                        payees[i % 12]);
    }
    return rows;
  }
  static QList<int> widths(const CustomListBox& list) {
    QList<int> out;
    for (int column = 0; column < list.ColumnCount(); ++column)
      out.append(list.ColumnWidthActual(column));
    return out;
  }
  static std::string text(const QList<int>& widths) {
    std::string out;
    for (const int w : widths) out += std::to_string(w) + " ";
    return out;
  }
};

// An imported account whose rows have no categories (the category shows "C…" and gives its room
// to the cut payees), then one split transaction: its "2 Splits" takes only the room it needs
// beyond "C…", never the heading's whole width, while payees are cut; every payee loses no more
// than the category gains. With room for every payee the heading reads whole again. Over the
// three text sizes and lists from a small window's to a wide one's.
TEST_F(RegisterRoomLentTest, oneSplitsCategoryCostsThePayeesOnlyWhatItsCellNeeds) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const qint64 giro = account("Girokonto", 1, 900, 0);
  const char* const payees[] = {"Random Name Store",     "Éáú üüüümlaute GmbH", "POS31AUG Kartenzahlung",
                                "Stadtwerke Düsseldorf", "Rewe Markt",          "Aldi Süd",
                                "Lidl",                  "Tankstelle Shell",    "Apotheke am Markt",
                                "Bäckerei Schmitz",      "Deutsche Bahn",       "Amazon EU"};
  for (int i = 0; i < 12; ++i)
    withPayee(tx(giro, QDate(2026, 11, 10).addDays(i), i == 3 ? 1200 : -(10.0 + i)), payees[i]);
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const int sizes[] = {0, 1, 2};
  const int rooms[] = {700, 830, 880, 920, 1100, 1500};
  QHash<QPair<int, int>, QList<int>> before;
  for (const int size : sizes)
    for (const int room : rooms) {
      Preferences::TextSize = size;
      RegisterListBox list;
      Register::RegisterModel model;
      openList(list, model, room, giro);
      before.insert({size, room}, widths(list));
    }
  const qint64 split = withPayee(tx(giro, QDate(2026, 11, 30), -106.55), "Großmarkt Metro");
  this->split(split, groceries, -45.2);
  this->split(split, savings, -61.35);
  for (const int size : sizes)
    for (const int room : rooms) {
      SCOPED_TRACE(testing::Message() << "text size " << size << ", " << room << " wide");
      Preferences::TextSize = size;
      RegisterListBox list;
      Register::RegisterModel model;
      openList(list, model, room, giro);
      const QList<int> was = before.value({size, room}), now = widths(list);
      const QList<UI::ColumnRoom> measured = UI::RoomsAsLastFitted(list);
      const UI::ColumnRoom& category = measured[c.category];
      ASSERT_FALSE(category.cells.isEmpty());
      ASSERT_LT(category.cells.first(), category.heading) << "a cell narrower than its heading";
      const int cell = std::max(category.cells.first(), category.shortHeading);
      if (now[c.payee] < measured[c.payee].need) {
        EXPECT_LE(now[c.category], cell) << text(now);
        // The figures' headings take back what they lent payees that now stay cut; nothing
        // else goes from the payees.
        int taken = now[c.category] - was[c.category];
        for (const int figure : {c.date, c.number, c.withdrawal, c.deposit, c.balance, c.cleared})
          taken += std::max(0, now[figure] - was[figure]);
        EXPECT_GE(now[c.payee], was[c.payee] - taken)
            << text(was) << "before, " << text(now) << "after";
      }
      // A heading it no longer reads whole goes to texts that show: the list keeps no room unused.
      if (now[c.category] < category.heading) {
        int used = 0;
        for (const int w : now) used += w;
        EXPECT_GE(used, list.ColumnsAreaWidth()) << text(now);
      }
    }
}

// A new entry in an imported account with no categories (nl_NL, the sizes of a 1024×700 and a
// 1366×768 window, the normal and the larger text): the category typed ("Boodschappen") over
// the column that showed "C…", or a payee typed longer than every listed one, takes what shows
// nothing, the room the memos and tags (and a column with nothing to show) hold above their
// shortest and the figures' room beyond their cells (the empty deposit's included), up to its
// own width; no figure goes under its cells; the field emptied gives it back.
TEST_F(RegisterRoomLentTest, theTypedTextTakesTheFiguresRoomBeyondTheirCells) {
  QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
  const qint64 bank = account("Betaalrekening Rabobank Amsterdam", 1, 900, 0);
  withPayee(tx(bank, QDate(2018, 3, 1), -2.56, -1, 1, QStringLiteral("incasso kosten bunq")), "bunq");
  withPayee(tx(bank, QDate(2018, 3, 9), 750, -1, 1, QStringLiteral("Nieuwe rekening")),
            "W. KOELEWIJN EO");
  withPayee(tx(bank, QDate(2018, 3, 9), -18.9, -1, 1, QStringLiteral("Quality Nuts webshop")),
            "Quality Nuts");
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const struct {
    const char* field;
    int column;
    const char* typed;
  } fields[] = {{"category", c.category, "Boodschappen"},
                {"payee", c.payee, "Albert Heijn Amsterdam Centraal Station"},
                {"short payee", c.payee, "bunq"}};
  for (const int size : {0, 2})
    for (const int room : {683, 900})
      for (const auto& f : fields) {
        SCOPED_TRACE(testing::Message() << f.field << ", text size " << size << ", " << room
                                        << " wide");
        Preferences::TextSize = size;
        RegisterListBox list;
        Register::RegisterModel model;
        openList(list, model, room, bank);
        QFont font = list.listFont();
        if (list.HasCustomTextSize && list.CustomTextSize > 0)
          font.setPointSize(int(list.CustomTextSize));
        UI::HoldEntryDate(list, CustomDateControl::LeastWidthIn(font) + 2);
        const QList<int> dated = widths(list);
        const QList<UI::ColumnRoom> rooms = UI::RoomsAsLastFitted(list);
        // The field's frame and button beside its text.
        const int typed = QFontMetrics(font).horizontalAdvance(QString::fromUtf8(f.typed)) + 32;
        const auto offer = [&](int width) {
          if (f.column == c.category)
            UI::OfferEntryCategory(list, width, width);
          else
            UI::OfferEntryPayee(list, width, width);
        };
        offer(typed);
        const QList<int> open = widths(list);
        // What the others hold beyond what they show whole: the figures down to their cells or
        // first letter and "…", the texts down to their widest cell and heading.
        int lendable = 0;
        for (int k = 0; k < dated.size(); ++k) {
          // (The date column holds the entry's date field.)
          if (k == f.column || k == c.date) continue;
          if (rooms[k].kind == UI::ColumnRoom::Whole && rooms[k].shortHeading > 0) {
            EXPECT_GE(open[k], std::min(dated[k], rooms[k].shortHeading)) << k << " " << text(open);
            lendable += std::max(0, dated[k] - rooms[k].shortHeading);
          } else if (rooms[k].kind == UI::ColumnRoom::Text && rooms[k].shares <= 0) {
            // The memos, tags and a column with nothing to show yield down to their shortest.
            const UI::ColumnRoom& r = rooms[k];
            const int floor = std::max(r.shortest > 0        ? r.shortest
                                       : r.emptyShortest > 0 ? r.emptyShortest
                                                             : r.shortHeading,
                                       r.narrowest);
            EXPECT_GE(open[k], std::min(dated[k], floor)) << k << " " << text(open);
            lendable += std::max(0, dated[k] - floor);
          } else if (rooms[k].kind == UI::ColumnRoom::Text) {
            EXPECT_GE(open[k], std::min(dated[k], std::max(rooms[k].need, rooms[k].narrowest)))
                << k << " " << text(open);
          } else {
            EXPECT_EQ(open[k], dated[k]) << k;
          }
        }
        EXPECT_GE(open[f.column], std::min(typed, dated[f.column] + lendable))
            << text(dated) << "dated, " << text(open) << "typed";
        EXPECT_LE(open[f.column], std::max(typed, dated[f.column])) << text(open);
        offer(0);
        EXPECT_EQ(widths(list), dated);
      }
}

// Both typed, the long payee first: the category, nearer to whole, takes the figures' room first
// (whole where it holds it); the payee keeps at least its width without them.
TEST_F(RegisterRoomLentTest, theTypedTextNearestToWholeTakesTheRoomFirst) {
  QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
  const qint64 bank = account("Betaalrekening", 1, 900, 0);
  withPayee(tx(bank, QDate(2018, 3, 1), -2.56, -1, 1), "bunq");
  withPayee(tx(bank, QDate(2018, 3, 9), 750, -1, 1), "W. KOELEWIJN EO");
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  RegisterListBox list;
  Register::RegisterModel model;
  openList(list, model, 683, bank);
  const QFont font = list.listFont();
  UI::HoldEntryDate(list, CustomDateControl::LeastWidthIn(font) + 2);
  const QList<int> dated = widths(list);
  const QList<UI::ColumnRoom> rooms = UI::RoomsAsLastFitted(list);
  int lendable = 0;
  for (const int k : {c.withdrawal, c.deposit, c.balance})
    lendable += std::max(0, dated[k] - rooms[k].shortHeading);
  const QFontMetrics metrics(font);
  const int payee = metrics.horizontalAdvance(QStringLiteral("Albert Heijn Amsterdam Centraal Station")) + 32;
  const int category = metrics.horizontalAdvance(QStringLiteral("Boodschappen")) + 32;
  ASSERT_LT(category - dated[c.category], payee - dated[c.payee]);
  ASSERT_GT(lendable, 0);
  UI::OfferEntryPayee(list, payee, payee);
  UI::OfferEntryCategory(list, category, category);
  const QList<int> open = widths(list);
  EXPECT_GE(open[c.category], std::min(category, dated[c.category] + lendable)) << text(open);
  EXPECT_GE(open[c.payee], dated[c.payee]) << text(open);
}

// A bank account's payees of eighteen to twenty-one characters beside a withdrawal's heading
// wider than its figures, then one payee recorded far longer than the others (in a row two
// weeks after the rest): every payee and category that read whole before still does, whatever the
// heading then reads, the long one ending in "…" where the list is short of room for it. In the
// lists of windows from 820×600 to 1600 wide, at the three text sizes, in two locales, with
// rows an import marked and without; and by the rule alone over the columns as measured, at
// every width between.
TEST_F(RegisterRoomLentTest, oneLongPayeeTakesNoRoomFromThePayeesThatReadWhole) {
  const qint64 bank = account("Checking 1234", 1, 900, 0);
  QList<qint64> categoryIds;
  const QList<qint64> marked = checkingRows(bank, categoryIds).mid(26);
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const struct {
    const char* name;
    QLocale locale;
  } locales[] = {{"de_DE", QLocale(QLocale::German, QLocale::Germany)},
                 {"en_US", QLocale(QLocale::English, QLocale::UnitedStates)}};
  // The register's room in windows from 820×600 to 1600×1000 maximized, with the sidebar.
  const int rooms[] = {470, 560, 680, 760, 830, 890, 930, 975, 1016, 1100, 1250};
  const auto layOut = [&](const QLocale& locale, int size, int room, bool imported) {
    QLocale::setDefault(locale);
    Preferences::TextSize = size;
    host.state.ImportedTransactionIDs = imported ? marked : QList<qint64>{};
    RegisterListBox list;
    Register::RegisterModel model;
    openList(list, model, room, bank);
    return std::make_pair(widths(list), UI::RoomsAsLastFitted(list));
  };
  QHash<QString, std::pair<QList<int>, QList<UI::ColumnRoom>>> before;
  const auto key = [](const char* locale, int size, int room, bool imported) {
    return QStringLiteral("%1 %2 %3 %4")
        .arg(QLatin1String(locale))
        .arg(size)
        .arg(room)
        .arg(imported);
  };
  for (const auto& l : locales)
    for (const int size : {0, 1, 2})
      for (const int room : rooms)
        for (const bool imported : {false, true})
          before.insert(key(l.name, size, room, imported), layOut(l.locale, size, room, imported));
  withPayee(tx(bank, QDate(2027, 1, 11), -12.34, categoryIds[1]),
            "Harbour Road Stationery and Print Supplies");
  for (const auto& l : locales)
    for (const int size : {0, 1, 2})
      for (const int room : rooms)
        for (const bool imported : {false, true}) {
          SCOPED_TRACE(testing::Message() << l.name << ", text size " << size << ", " << room
                                          << " wide" << (imported ? ", imported marks" : ""));
          const auto& [was, measured] = before.value(key(l.name, size, room, imported));
          const auto [now, nowMeasured] = layOut(l.locale, size, room, imported);
          const auto readWhole = [&](const QList<int>& from, const QList<int>& to) {
            // The widest payee and category the list read whole before.
            for (const int column : {c.payee, c.category}) {
              int shown = 0;
              for (const int cell : measured[column].cells)
                if (cell <= from[column]) shown = std::max(shown, cell);
              if (to[column] < shown) return false;
            }
            return true;
          };
          EXPECT_TRUE(readWhole(was, now)) << text(was) << "before, " << text(now) << "after";
          if (room != 975) continue;
          for (int available = 450; available <= 1350; ++available) {
            const QList<int> ruleWas = UI::GiveTextsTheRest(measured, available);
            const QList<int> ruleNow = UI::GiveTextsTheRest(nowMeasured, available);
            EXPECT_TRUE(readWhole(ruleWas, ruleNow))
                << available << ": " << text(ruleWas) << "before, " << text(ruleNow) << "after";
          }
        }
  host.state.ImportedTransactionIDs.clear();
}

// The same account, its withdrawals' heading wider than its figures, with and without one long
// payee, in two locales: as the list widens a point at a time
// no column's width jumps by more than a few points but where a trade by the rows makes some
// cells whole by cutting others that read whole; room that makes nothing whole (the heading's
// beyond its figures while it stays cut, a category's past its last whole names) moves toward
// what it makes whole next, so the heading is never grown almost whole only to give it all back
// a point later; and none of that room stands in a payee or category beside the heading cut
// by less. Over the band where the categories' names step toward their widest beside it, at
// each text size.
TEST_F(RegisterRoomLentTest, theWidthsMoveWithTheListBesideAFiguresHeading) {
  const qint64 bank = account("Checking 1234", 1, 900, 0);
  QList<qint64> categoryIds;
  checkingRows(bank, categoryIds);
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const struct {
    int size, from, to;
  } bands[] = {{2, 980, 1060}, {1, 880, 1000}, {0, 750, 900}};
  const struct {
    const char* name;
    QLocale locale;
  } locales[] = {{"en_US", QLocale(QLocale::English, QLocale::UnitedStates)},
                 {"de_DE", QLocale(QLocale::German, QLocale::Germany)}};
  // What a text shows whole at `width`: its widest cell no wider, its heading one of them.
  const auto shown = [](const UI::ColumnRoom& r, int width) {
    int out = r.heading <= width ? std::max(0, r.heading) : 0;
    for (const int cell : r.cells)
      if (cell <= width) return std::max(out, cell);
    return out;
  };
  const auto whole = [](const UI::ColumnRoom& r, int width) {
    return r.kind == UI::ColumnRoom::Whole && r.shortHeading > 0 && width >= r.need;
  };
  for (const bool longPayee : {false, true}) {
    if (longPayee)
      withPayee(tx(bank, QDate(2027, 1, 11), -12.34, categoryIds[1]),
                "Harbour Road Stationery and Print Supplies");
    for (const auto& l : locales)
      for (const auto& band : bands) {
        QLocale::setDefault(l.locale);
        Preferences::TextSize = band.size;
        QList<int> was;
        for (int room = band.from; room <= band.to; ++room) {
          SCOPED_TRACE(testing::Message() << l.name << ", text size " << band.size << ", " << room
                                          << " wide" << (longPayee ? ", a long payee" : ""));
          RegisterListBox list;
          Register::RegisterModel model;
          openList(list, model, room, bank);
          const QList<int> now = widths(list);
          const QList<UI::ColumnRoom> m = UI::RoomsAsLastFitted(list);
          ASSERT_EQ(m.size(), now.size());
          ASSERT_EQ(m[c.withdrawal].kind, UI::ColumnRoom::Whole);
          ASSERT_GT(m[c.withdrawal].need, m[c.withdrawal].shortHeading)
              << "a heading beyond its figures";
          if (!was.isEmpty()) {
            int jump = 0;
            bool cutsWhole = false;
            for (int k = 0; k < now.size(); ++k) {
              jump = std::max(jump, std::abs(now[k] - was[k]));
              if (m[k].kind == UI::ColumnRoom::Text && !m[k].cells.isEmpty())
                cutsWhole = cutsWhole || shown(m[k], now[k]) < shown(m[k], was[k]);
              else
                cutsWhole = cutsWhole || (whole(m[k], was[k]) && !whole(m[k], now[k]));
            }
            EXPECT_TRUE(jump <= 3 || cutsWhole) << text(was) << "-> " << text(now);
          }
          // What the payees and categories hold beyond what they show whole (and their least).
          if (now[c.withdrawal] < m[c.withdrawal].need) {
            int spare = 0;
            for (const int t : {c.payee, c.category}) {
              const int least =
                  std::max(std::max(0, m[t].heading), std::min(m[t].need, m[t].least));
              spare += std::max(0, now[t] - std::max(shown(m[t], now[t]), least));
            }
            EXPECT_LT(spare, m[c.withdrawal].need - now[c.withdrawal]) << text(now);
          }
          was = now;
        }
      }
  }
}

}  // namespace
