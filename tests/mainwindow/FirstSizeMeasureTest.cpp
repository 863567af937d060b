// What the first size and the sidebar's width are measured on: each account's latest rows, so a
// file of many years opens as fast as a small one, and a small file whole.
#include "WindowLifeFixture.h"
#include "mainwindow/FirstSize.h"

namespace {

class FirstSizeMeasureTest : public WindowLifeTest {
 protected:
  // Where the one long payee sits in the account's rows, if anywhere.
  enum class LongPayee { None, Newest, Oldest };

  // A checking account of `rows` transactions, twenty a day back from the 1st of March 2026
  // (the dates of every file as wide), all of one payee and amount but for the one long payee,
  // its balance nil whatever the rows, opened in a new main window; with `timeOfDay` each date
  // is stored with a time, the day's newest rows at its earliest hours.
  MainWindow* openWith(int rows, LongPayee longPayee, bool timeOfDay = false) {
    const QString path = tempPath(QStringLiteral("Measure%1.cwd").arg(++mFiles));
    auto db = Data::CWDatabase::CreateNewDatabase(path);
    EXPECT_TRUE(db);
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (ID, Name, Type, InitialBalance, CurrencyID) VALUES "
                       "(201, 'Checking', 0, ?, (SELECT ID FROM Currencies WHERE BaseCurrency = "
                       "1))"),
        {rows * 12.5}, Data::CommitFlag::Yes);
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (ID, Name) VALUES (901, 'Corner shop'), "
                                      "(902, 'The payee of a much longer name than the rest')"),
                       Data::CommitFlag::Yes);
    const int longAt = longPayee == LongPayee::Newest   ? 1
                       : longPayee == LongPayee::Oldest ? rows
                                                        : 0;
    db->SQLExecuteSafe(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, CategoryID, "
            "Withdrawal, Status) SELECT 201, DATE('2026-03-01', '-' || ((i - 1) / 20) || ' days') "
            "|| CASE WHEN ? THEN printf(' %02d:30:00', (i - 1) % 20) ELSE '' END, "
            "CASE WHEN i = ? THEN 902 ELSE 901 END, 0, 12.5, 1 FROM n"),
        {rows, timeOfDay, longAt}, Data::CommitFlag::Yes);
    db->Close();
    app().InitialFilename = path;
    MainWindow* w = startWindow();
    app().InitialFilename.clear();
    return w;
  }
  int mFiles = 0;
};

// The register's room with the long payee measured and without it, against the room the
// measure takes: a small file measured whole wherever its long payee sits, one of more rows than
// the bound its latest ones alone (a payee older than them leaves the room as without it), and
// the rows of the bound's first day all measured, whatever the time of day stored with them.
TEST_F(FirstSizeMeasureTest, theFirstSizeIsMeasuredOnEachAccountsLatestRows) {
  constexpr int kBound = FirstSize::kMeasuredRows;
  MainWindow* w = openWith(30, LongPayee::Newest);
  const std::pair<int, int> withLong = w->RegistersRoom();
  TearDown();
  SetUp();
  w = openWith(30, LongPayee::None);
  const std::pair<int, int> withoutLong = w->RegistersRoom();
  TearDown();
  SetUp();
  ASSERT_GT(withLong.first, withoutLong.first);
  ASSERT_GT(withoutLong.first, 0);

  const struct {
    const char* name;
    int rows;
    LongPayee longPayee;
    bool measured;
    qint64 rowsRead;
    bool timeOfDay = false;
  } cases[] = {
      {"a small file, the long payee its oldest row", 30, LongPayee::Oldest, true, 30},
      {"as many rows as the bound, the long payee the oldest", kBound, LongPayee::Oldest, true,
       kBound},
      {"more rows, the long payee the newest", kBound + 40, LongPayee::Newest, true, kBound},
      {"more rows, the long payee older than the latest", kBound + 40, LongPayee::Oldest, false,
       kBound},
      {"one row more, the long payee just past the bound", kBound + 1, LongPayee::Oldest, false,
       kBound},
      {"more rows with times of day, the long payee the newest", kBound + 40, LongPayee::Newest,
       true, kBound, true},
      {"more rows with times of day, the long payee older than the latest", kBound + 40,
       LongPayee::Oldest, false, kBound, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    w = openWith(c.rows, c.longPayee, c.timeOfDay);
    EXPECT_EQ(w->RegistersRoom(), c.measured ? withLong : withoutLong);
    EXPECT_EQ(w->RegistersRoomRows(), c.rowsRead);
    // The first size and the sidebar read the one measure.
    EXPECT_EQ(w->MeasureRegistersRoom(), w->RegistersRoom());
    TearDown();
    SetUp();
  }
}

// The balance column is measured as the register shows it: its figure without the currency's
// sign the sidebar writes beside it. A balance of 1,234,554.39 in dollars or in a currency of a
// longer sign ("CHF 1,234,554.39" in the sidebar, wider than the Withdrawal heading) leaves the
// registers the same room at their least and with every text whole.
TEST_F(FirstSizeMeasureTest, theBalanceIsMeasuredWithoutTheCurrencysSign) {
  std::vector<std::pair<int, int>> rooms;
  for (const char* prefix : {"$", "CHF"}) {
    SCOPED_TRACE(prefix);
    const QString path = tempPath(QStringLiteral("Sign %1.cwd").arg(QLatin1String(prefix)));
    auto db = Data::CWDatabase::CreateNewDatabase(path);
    ASSERT_TRUE(db);
    db->SQLExecuteSafe(QStringLiteral("UPDATE Currencies SET Prefix = ? WHERE BaseCurrency = 1"),
                       {QString::fromLatin1(prefix)}, Data::CommitFlag::Yes);
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (ID, Name, Type, InitialBalance, CurrencyID) VALUES "
                       "(201, 'Checking', 0, 1234566.89, (SELECT ID FROM Currencies WHERE "
                       "BaseCurrency = 1))"),
        Data::CommitFlag::Yes);
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, "
                       "CategoryID, Withdrawal, Status) VALUES (201, '2026-03-01', 0, 0, 12.5, 1)"),
        Data::CommitFlag::Yes);
    db->Close();
    app().InitialFilename = path;
    MainWindow* w = startWindow();
    app().InitialFilename.clear();
    rooms.push_back(w->RegistersRoom());
    EXPECT_GT(rooms.back().second, 0);
    TearDown();
    SetUp();
  }
  EXPECT_EQ(rooms[0], rooms[1]);
}

}  // namespace
