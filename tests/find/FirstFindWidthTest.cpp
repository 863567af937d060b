// The find window's first width for what its list will show: the widest texts the open file's
// names can give, within the screen, and the user's own width over it once they gave one.
#include <gtest/gtest.h>

#include <QVariantMap>
#include <array>

#include "TestSupport.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/Schema.h"
#include "find/FindWindow.h"
#include "find/FirstFindWidth.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"

namespace {

using Find::PossibleTexts;

// A list whose font draws every letter 7 points wide at the normal text size and 9 at Larger,
// a capital W twice as wide, with 5 points of padding on either side; headings alike.
Find::ListMeasure measureAt(int perLetter) {
  const auto width = [perLetter](const QString& text) {
    int letters = 0;
    for (const QChar c : text) letters += c == QLatin1Char('W') ? 2 : 1;
    return 10 + perLetter * letters;
  };
  static const QStringList headings = {"Date", "#", "Payee", "Category", "Amount", "Memo",
                                       "Account"};
  return {[width](const QString& text, int) { return width(text); },
          [width](int column) { return width(headings[column]); }};
}

PossibleTexts shortNames() {
  PossibleTexts t;
  t[Find::kDateColumn] = {"01/28/2026", "12/28/2026"};
  t[Find::kNumberColumn] = {"ATM", "0000"};
  t[Find::kPayeeColumn] = {"Grocer"};
  t[Find::kCategoryColumn] = {"Food", "Split", "Checking"};
  t[Find::kAmountColumn] = {"-999,999.99"};
  t[Find::kAccountColumn] = {"Checking"};
  return t;
}

// A bank connection's long names: a payee of 45 letters beside a shorter one that is wider (26
// capital Ws, 52 letters' width), a category of 39 and a transfer's account of 42.
PossibleTexts longNames() {
  PossibleTexts t = shortNames();
  t[Find::kPayeeColumn] = {"Riverside Bakery and Coffee House of Old Town",
                           QString(26, QLatin1Char('W')), "Grocer"};
  t[Find::kCategoryColumn] = {"Food", "Household:Home improvement:Garden tools", "Split",
                              "Checking at the Savings Bank downtown 1234"};
  t[Find::kAccountColumn] = {"Checking", "Checking at the Savings Bank downtown 1234"};
  return t;
}

// Every state a user opens Find in: the screen (its free width less openbox's 2-point borders),
// the text size, a size stored by an earlier run or none, and a file of short or long names.
// Beside its columns the window takes 57: 40 of margins, 2 of the list's frame, 15 of its scroll
// bar. Needs at 7 a letter: short 80 + 38 + 52 + 66 + 87 + 38 + 66 = 427; long, the payee's 52
// letters 374, the category 304 (the transfer's 42 letters), the account 304, so 1225. At 9:
// short 529; long 100 + 46 + 478 + 388 + 109 + 46 + 388 = 1555. Within the room less 40.
TEST(FirstFindWidth, opensAsWideAsItsWidestNamesWithinTheScreenAndAStoredSizeWins) {
  const struct {
    const char* name;
    int screen, perLetter;
    std::optional<int> stored;
    bool longNames;
    int width;
  } cases[] = {
      {"1024 normal, fresh, short: the design", 1024, 7, std::nullopt, false, 657},
      {"1024 Larger, fresh, short: 586 is under the design", 1024, 9, std::nullopt, false, 657},
      {"1024 normal, fresh, long: 1282 wanted, 1020 - 40", 1024, 7, std::nullopt, true, 980},
      {"1024 Larger, fresh, long", 1024, 9, std::nullopt, true, 980},
      {"1440 normal, fresh, short", 1440, 7, std::nullopt, false, 657},
      {"1440 normal, fresh, long: 1225 + 57 fits", 1440, 7, std::nullopt, true, 1282},
      {"1440 Larger, fresh, long: 1612 wanted, 1436 - 40", 1440, 9, std::nullopt, true, 1396},
      {"1920 normal, fresh, long", 1920, 7, std::nullopt, true, 1282},
      {"1920 Larger, fresh, short", 1920, 9, std::nullopt, false, 657},
      {"1920 Larger, fresh, long: 1555 + 57 fits", 1920, 9, std::nullopt, true, 1612},
      {"1024 normal, stored narrower than the names", 1024, 7, 700, true, 700},
      {"1440 Larger, stored at the design", 1440, 9, 657, true, 657},
      {"1920 Larger, stored wider than the names", 1920, 9, 1500, false, 1500},
      {"1440 normal, stored, short", 1440, 7, 820, false, 820},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Find::FirstWidthRoom room;
    room.designed = 657;
    room.besideColumns = 57;
    room.screenRoom = c.screen - 4;
    EXPECT_EQ(Find::FirstFindWidth(c.longNames ? longNames() : shortNames(),
                                   measureAt(c.perLetter), room, c.stored),
              c.width);
  }
}

// A screen narrower than the design leaves it at the design: it is never narrower.
TEST(FirstFindWidth, aScreenNarrowerThanTheDesignKeepsTheDesign) {
  Find::FirstWidthRoom room;
  room.designed = 657;
  room.besideColumns = 57;
  room.screenRoom = 636;
  EXPECT_EQ(Find::FirstFindWidth(longNames(), measureAt(7), room, std::nullopt), 657);
}

// Where Find opens on a 1152x864 screen, framed by openbox's borders of 2 and title bar of 24
// (a frame 4 wider and 26 taller than the window). Its first width is 1087 at the normal text
// size and 1108 at Larger, its height 689 and, its form grown, 760 at Larger; the user's size is
// 800x560. It stops at its owner's own size (the owner's frame less the border), never narrower
// than 657 nor lower than its least, 500. Its owner, the main window, stands at its first size
// (76,40 1000x760, own 996x734, centre 575,419), shrunk to 820x600 and moved (300,200, own 816x574,
// centre 709,499) or maximized (the whole area, own 1148x838, centre 575,431). A frame centred at
// (x, y) has its left at x - (width - 1) / 2 and its top at y - (height - 1) / 2, then is moved
// onto the area: its window stands 2 right and 24 lower.
struct OwnerCase {
  const char* name;
  QRect owner;
  QRect users, normal, larger;  // the window at 800x560, as the program sizes it, at Larger
};
const OwnerCase kOwners[] = {
    // 575 - 401 = 174, 419 - 292 = 127; 996x689: 575 - 499 = 76, 419 - 357 = 62; 996x734:
    // 419 - 379 = 40, the owner's own place.
    {"owner at its first size", QRect(76, 40, 1000, 760), QRect(176, 151, 800, 560),
     QRect(78, 86, 996, 689), QRect(78, 64, 996, 734)},
    // 709 - 401 = 308, 499 - 292 = 207; 816x574 at both sizes, the owner's own (its list gives
    // way): 709 - 409 = 300, 499 - 299 = 200, the owner's own place.
    {"owner shrunk to 820x600 and moved", QRect(300, 200, 820, 600), QRect(310, 231, 800, 560),
     QRect(302, 224, 816, 574), QRect(302, 224, 816, 574)},
    // 431 - 292 = 139; 1087x689: 575 - 545 = 30, 431 - 357 = 74; 1108x760: 575 - 555 = 20,
    // 431 - 392 = 39.
    {"owner maximized", QRect(0, 0, 1152, 864), QRect(176, 163, 800, 560), QRect(32, 98, 1087, 689),
     QRect(22, 63, 1108, 760)},
};

Find::FindOpening openingOver(const QRect& owner, bool larger, const Preferences::Frame& stored) {
  Find::FindOpening o;
  o.stored = stored;
  o.firstWidth = larger ? 1108 : 1087;
  o.designed = QSize(657, larger ? 760 : 689);
  o.least = QSize(657, 500);
  o.border = QMargins(2, 24, 2, 2);
  o.available = QRect(0, 0, 1152, 864);
  o.owner = owner;
  return o;
}

Preferences::Frame frameOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// A user's sessions: Find opened fresh at the normal text size over the main window at its first
// size, closed as it opened (moved at most) or sized by the user to 800x560 (and moved); then,
// the program started again or not (the settings are all it keeps), at the normal text size or
// Larger, over the main window where it stands now, Find opens again: at the first width of the
// text size of now by its designed height until the user sized it, at the user's size once they
// did; each time centred over its owner, moved onto the screen.
TEST(FindOpeningFrame, untilTheUserSizesFindItTakesTheFirstWidthAgainAndItOpensOverItsOwner) {
  const Preferences::Frame never{0, 0, Preferences::kUnsetGeometry, Preferences::kUnsetGeometry};
  for (const OwnerCase& at : kOwners)
    for (const bool larger : {false, true}) {
      SCOPED_TRACE(std::string("fresh, ") + at.name + (larger ? ", Larger" : ", normal"));
      EXPECT_EQ(Find::FindOpeningFrame(openingOver(at.owner, larger, never)),
                larger ? at.larger : at.normal);
    }
  for (const bool sized : {false, true})
    for (const OwnerCase& at : kOwners)
      for (const bool larger : {false, true}) {
        SCOPED_TRACE(std::string(sized ? "sized by the user, " : "as the program opened it, ") +
                     at.name + (larger ? ", Larger" : ", normal"));
        Preferences::Frame settings = never;
        const QRect first = Find::FindOpeningFrame(openingOver(kOwners[0].owner, false, settings));
        ASSERT_EQ(first, kOwners[0].normal);
        // Closed where the user left it: moved only, or sized (and moved).
        const QRect closed =
            sized ? QRect(300, 200, 800, 560) : QRect(QPoint(400, 100), first.size());
        if (const auto kept = Find::FindFrameToStore(first.size(), frameOf(closed))) {
          settings = *kept;
        }
        EXPECT_EQ(Find::FindOpeningFrame(openingOver(at.owner, larger, settings)), sized ? at.users
                                                                                   : larger
                                                                                       ? at.larger
                                                                                       : at.normal);
      }
}

// What a closing Find stores: its frame only when its size is not the one it opened at. Moved,
// maximized without a resize, opened at the user's size or shrunk from it by a smaller screen
// and closed as it opened, it stores nothing, and the size the user gave earlier stays.
TEST(FindOpeningFrame, onlyASizeTheUserGaveIsStored) {
  const struct {
    const char* name;
    QSize opened;
    std::optional<QRect> normal;  // as it would be restored, at its close
    bool stored;
  } cases[] = {
      {"closed as it opened", QSize(1087, 689), QRect(32, 86, 1087, 689), false},
      {"moved only", QSize(1087, 689), QRect(400, 100, 1087, 689), false},
      {"maximized without a resize", QSize(1087, 689), QRect(32, 86, 1087, 689), false},
      {"sized by the user", QSize(1087, 689), QRect(300, 200, 800, 560), true},
      {"made taller only", QSize(1087, 689), QRect(32, 40, 1087, 760), true},
      {"opened at the user's size", QSize(800, 560), QRect(176, 151, 800, 560), false},
      {"shrunk from the user's by a small screen", QSize(1020, 650), QRect(0, 24, 1020, 650),
       false},
      {"the user's size sized again", QSize(800, 560), QRect(176, 151, 900, 600), true},
      {"no frame known", QSize(1087, 689), std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto normal =
        c.normal ? std::optional<Preferences::Frame>(frameOf(*c.normal)) : std::nullopt;
    const auto stored = Find::FindFrameToStore(c.opened, normal);
    ASSERT_EQ(stored.has_value(), c.stored);
    if (stored) {
      EXPECT_EQ(*stored, frameOf(*c.normal));
    }
  }
}

// The user's size larger than the screen now is shrunk to it, over its owner; one under the
// window's least size is not the user's: the first width opens.
TEST(FindOpeningFrame, aUsersSizeIsFittedToTheScreenAndOneUnderTheLeastIsRefused) {
  // 1300x900 framed 1304x926 on the 1152x864 area: 1148x838 of its own, at 2,24.
  EXPECT_EQ(Find::FindOpeningFrame(openingOver(kOwners[0].owner, false, {10, 10, 1300, 900})),
            QRect(2, 24, 1148, 838));
  EXPECT_EQ(Find::FindOpeningFrame(openingOver(kOwners[0].owner, false, {10, 10, 800, 499})),
            kOwners[0].normal);
  EXPECT_EQ(Find::FindOpeningFrame(openingOver(kOwners[0].owner, false, {10, 10, 656, 560})),
            kOwners[0].normal);
}

// A 1366x768 screen, a border of 1 and a title bar of 20, the main window shrunk to 820x600 (its
// frame 20,0 822x621, centre 430,310); at Large the names ask 1324 and the grown form 800. Fresh,
// Find opens 820x600, the owner's own size (its list gives way), its frame the owner's. A size the
// user gave it that fits the screen is kept, though larger than its owner: 900x650, 430 - 450 and
// 310 - 335 moved onto the area at 0,0.
TEST(FindOpeningFrame, overASmallOwnerItOpensNoLargerThanItUnlessTheUserSizedIt) {
  const struct {
    const char* name;
    Preferences::Frame stored;
    QRect opens;
  } cases[] = {
      {"fresh",
       {0, 0, Preferences::kUnsetGeometry, Preferences::kUnsetGeometry},
       QRect(21, 20, 820, 600)},
      {"stored by the user", {300, 100, 900, 650}, QRect(1, 20, 900, 650)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Find::FindOpening o;
    o.stored = c.stored;
    o.firstWidth = 1324;
    o.designed = QSize(657, 800);
    o.least = QSize(657, 500);
    o.border = QMargins(1, 20, 1, 1);
    o.available = QRect(0, 0, 1366, 768);
    o.owner = QRect(20, 0, 822, 621);
    EXPECT_EQ(Find::FindOpeningFrame(o), c.opens);
    // An owner lower than Find's least: its least, 500 (235 - 260 = -25 moved down to the top).
    o.owner = QRect(20, 0, 822, 471);
    EXPECT_EQ(Find::FindOpeningFrame(o).size(),
              c.stored.width == Preferences::kUnsetGeometry ? QSize(820, 500) : QSize(900, 650));
  }
}

class PossibleFoundTextsTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    db = std::make_unique<Data::CWDatabase>();
    db->setDatabaseFile(tempPath(QStringLiteral("names.cwd")));
    ASSERT_TRUE(db->CreateDatabaseFile());
    for (const QString& sql : Data::schemaCreateTableStatements())
      db->SQLExecuteSafe(sql, Data::CommitFlag::No);
  }
  void insert(const char* table, const QVariantMap& values) {
    Platform::DatabaseRecord record;
    for (auto it = values.begin(); it != values.end(); ++it) record.set(it.key(), it.value());
    db->InsertRecordSafe(QString::fromLatin1(table), record, false);
  }
  std::unique_ptr<Data::CWDatabase> db;
};

// The names are those the found rows show, from the names' tables alone: an account with its
// digits after its parent's name, a sub-category after its parents, a category whose parent is
// gone and two that name each other as parents (a broken file) read as the list reads them.
TEST_F(PossibleFoundTextsTest, theNamesAreTheFoundRowsOwnAndTheFiguresEachCurrencysForm) {
  insert("Currencies", {{"ID", 1}, {"Code", "USD"}, {"Prefix", "$"}, {"Decimals", 2},
                        {"Rate", 1.0}, {"BaseCurrency", true}});
  insert("Currencies", {{"ID", 2}, {"Code", "JPY"}, {"Suffix", "JPY"}, {"Decimals", 0},
                        {"Rate", 0.01}, {"BaseCurrency", false}});
  insert("Currencies", {{"ID", 3}, {"Code", "XXX"}, {"Suffix", "unused"}, {"Decimals", 2},
                        {"Rate", 1.0}, {"BaseCurrency", false}});
  insert("Accounts", {{"ID", 1}, {"Name", "Banking"}, {"Type", 0}, {"CurrencyID", 1}});
  insert("Accounts", {{"ID", 2}, {"Name", "Checking"}, {"Type", 0}, {"CurrencyID", 1},
                      {"ParentCategoryID", 1}, {"LastFourDigits", "1234"}});
  insert("Accounts", {{"ID", 3}, {"Name", "Yen"}, {"Type", 0}, {"CurrencyID", 2}});
  insert("Accounts", {{"ID", 10}, {"Name", "Food"}, {"Type", 10}, {"ParentCategoryID", 0}});
  insert("Accounts", {{"ID", 11}, {"Name", "Groceries"}, {"Type", 10}, {"ParentCategoryID", 10}});
  insert("Accounts", {{"ID", 12}, {"Name", "Orphan"}, {"Type", 10}, {"ParentCategoryID", 99}});
  insert("Accounts", {{"ID", 13}, {"Name", "Loop A"}, {"Type", 10}, {"ParentCategoryID", 14}});
  insert("Accounts", {{"ID", 14}, {"Name", "Loop B"}, {"Type", 10}, {"ParentCategoryID", 13}});
  insert("Payees", {{"ID", 1}, {"Name", "Grocer"}});
  insert("Payees", {{"ID", 2}, {"Name", "Riverside Bakery"}});

  const PossibleTexts t = Find::PossibleFoundTexts(*db, {"EFT", "ATM"}, 2026);
  const auto sorted = [](QStringList l) {
    l.sort();
    return l;
  };
  EXPECT_EQ(sorted(t[Find::kAccountColumn]),
            (QStringList{"Banking", "Banking:Checking 1234", "Yen"}));
  EXPECT_EQ(sorted(t[Find::kCategoryColumn]),
            (QStringList{"Banking", "Banking:Checking 1234", "Food", "Food:Groceries",
                         "Loop A:Loop B", "Loop B:Loop A", "Orphan", Strings::kSplit2(), "Yen"}));
  // As the list itself names them.
  for (const qint64 id : {1, 2, 3})
    EXPECT_TRUE(t[Find::kAccountColumn].contains(db->GenerateAccountName(id, false))) << id;
  for (const qint64 id : {1, 2, 3, 10, 11, 12, 13, 14})
    EXPECT_TRUE(t[Find::kCategoryColumn].contains(db->GenerateAccountOrCategoryName(id))) << id;
  EXPECT_EQ(sorted(t[Find::kPayeeColumn]), (QStringList{"Grocer", "Riverside Bakery"}));
  EXPECT_EQ(t[Find::kNumberColumn], (QStringList{"EFT", "ATM", "0000"}));
  EXPECT_EQ(t[Find::kDateColumn].size(), 12);
  EXPECT_EQ(t[Find::kDateColumn].first(), UI::SafeShortDate(QDate(2026, 1, 28)));
  EXPECT_TRUE(t[Find::kMemoColumn].isEmpty());
  // Six whole digits in each used currency's form; the unused one gives none.
  const QStringList amounts = t[Find::kAmountColumn];
  EXPECT_TRUE(amounts.contains(UI::FormatAmount(Platform::Currency::fromDouble(-999999.99), false,
                                                2, QStringLiteral("$"))));
  EXPECT_TRUE(amounts.contains(UI::FormatAmount(Platform::Currency::fromDouble(-999999), false, 0,
                                                {}, QStringLiteral("JPY"))));
  for (const QString& a : amounts) EXPECT_FALSE(a.contains(QLatin1String("unused"))) << a.toStdString();
}

// A file's over-long names are measured cut, and a payees' table longer than any household's is
// read by its longest names alone.
TEST_F(PossibleFoundTextsTest, aLongNameOrAHugeTableIsReadWithinBounds) {
  insert("Accounts", {{"ID", 1}, {"Name", QString(5000, QLatin1Char('x'))}, {"Type", 0}});
  db->SQLExecuteSafe(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                    "FROM n WHERE i < 3000) INSERT INTO Payees (ID, Name) "
                                    "SELECT i, 'payee ' || i FROM n"),
                     Data::CommitFlag::No);
  insert("Payees", {{"ID", 4000}, {"Name", "the longest payee of them all"}});
  const PossibleTexts t = Find::PossibleFoundTexts(*db, {}, 2026);
  ASSERT_EQ(t[Find::kAccountColumn].size(), 1);
  EXPECT_LT(t[Find::kAccountColumn].first().size(), 5000);
  EXPECT_LE(t[Find::kPayeeColumn].size(), 500);
  EXPECT_TRUE(t[Find::kPayeeColumn].contains(QStringLiteral("the longest payee of them all")));
}

}  // namespace

namespace {

// Several Finds open: the settings keep the size the user gave last, whichever closes last.
// Each window opened at 1088x689; A sized to 800x560, B to 884x689 (and A again to 940x560).
TEST(FindSizings, theSizeGivenLastIsKeptWhicheverFindClosesLast) {
  const QSize opened(1088, 689);
  const std::array<QRect, 2> sizedFrame = {QRect(910, 320, 800, 560), QRect(868, 256, 884, 689)};
  const QRect sizedAgain(840, 320, 940, 560);
  const struct {
    const char* name;
    const char* steps;  // s: the user sizes, c: the window closes; then A or B
    std::optional<QRect> kept;
  } cases[] = {
      {"A sized, B sized, B closed, then A at the quit", "sA sB cB cA", sizedFrame[1]},
      {"A sized, B sized, A closed first", "sA sB cA cB", sizedFrame[1]},
      {"B sized first, A later", "sB sA cB cA", sizedFrame[0]},
      {"one Find only", "sA cA", sizedFrame[0]},
      {"A sized again after B closed", "sA sB cB SA cA", sizedAgain},
      {"B never sized closes after A", "sA cA cB", sizedFrame[0]},
      {"neither sized", "cA cB", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Find::FindSizings sizings;
    std::array<quint64, 2> sizedAt = {0, 0};
    std::array<QRect, 2> frame = {QRect(QPoint(416, 203), opened), QRect(QPoint(416, 203), opened)};
    std::optional<Preferences::Frame> settings;
    for (const QString& step : QString::fromLatin1(c.steps).split(QLatin1Char(' '))) {
      const int w = step[1] == QLatin1Char('A') ? 0 : 1;
      if (step[0] == QLatin1Char('s') || step[0] == QLatin1Char('S')) {
        sizedAt[size_t(w)] = sizings.sized();
        frame[size_t(w)] = step[0] == QLatin1Char('S') ? sizedAgain : sizedFrame[size_t(w)];
        continue;
      }
      if (const auto kept = sizings.toStore(opened, frameOf(frame[size_t(w)]), sizedAt[size_t(w)]))
        settings = kept;
    }
    ASSERT_EQ(settings.has_value(), c.kept.has_value());
    if (c.kept) {
      EXPECT_EQ(*settings, frameOf(*c.kept));
    }
  }
}

}  // namespace
