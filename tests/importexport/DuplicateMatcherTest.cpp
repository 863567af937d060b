// The duplicate engine on real files: which existing row each new row pairs with and by which
// search, the lists it hands back, the id columns that keep earlier downloads out, the known-id
// test, and that its statements run on the indexes.
#include <gtest/gtest.h>

#include "ImportTestSupport.h"
#include "importexport/DuplicateMatcher.h"
#include "importexport/DuplicateResolving.h"

#include <functional>

namespace {

using namespace ImportExport;

class DuplicateMatcherTest : public ImportTest::ImportFileTest {
 protected:
  void SetUp() override {
    ImportFileTest::SetUp();
    a = account("Checking");
    b = account("Savings");
  }
  qint64 a = 0, b = 0;
};

TEST_F(DuplicateMatcherTest, pairsEachNewRowByTheFirstSearchThatFindsItsAmount) {
  enum Side { OwnRow, TransferFromB, SplitInB };
  struct Existing {
    Side side;
    const char* date;
    std::optional<double> w, d;
    QVariantMap more;
  };
  struct Case {
    const char* what;
    MatcherProfile profile;
    Existing existing;
    const char* newDate;
    std::optional<double> newW, newD;
    QVariantMap newMore;
    int search;  // 0: no pair
  };
  const auto general = MatcherProfile::general(), ofx = MatcherProfile::ofx(),
             agg = MatcherProfile::aggregator();
  const Case cases[] = {
      {"012 finds 12 years apart", general, {OwnRow, "2010-01-01", 50, {}, {{"Number", "12"}}},
       "2024-06-01", 50, {}, {{"Number", "012"}}, 1},
      {"12 finds 012", general, {OwnRow, "2010-01-01", 50, {}, {{"Number", "012"}}},
       "2024-06-01", 50, {}, {{"Number", "12"}}, 1},
      {"same number, other amount, none near", general,
       {OwnRow, "2010-01-01", 51, {}, {{"Number", "12"}}}, "2024-06-01", 50, {},
       {{"Number", "12"}}, 0},
      {"the check number of a transfer into the account", general,
       {TransferFromB, "2010-01-01", 50, {}, {{"Number", "7"}}}, "2024-06-01", {}, 50,
       {{"Number", "7"}}, 2},
      {"a word is no number: the window only", general,
       {OwnRow, "2024-06-03", 9, {}, {{"Number", "ATM"}}}, "2024-06-01", 9, {},
       {{"Number", "ATM"}}, 3},
      {"7 days before", general, {OwnRow, "2024-05-25", 9, {}, {}}, "2024-06-01", 9, {}, {}, 3},
      {"3 days after, with a time", general, {OwnRow, "2024-06-04 23:59:59", 9, {}, {}},
       "2024-06-01", 9, {}, {}, 3},
      {"8 days before", general, {OwnRow, "2024-05-24", 9, {}, {}}, "2024-06-01", 9, {}, {}, 0},
      {"4 days after", general, {OwnRow, "2024-06-05", 9, {}, {}}, "2024-06-01", 9, {}, {}, 0},
      {"leap year: 2 March reaches 24 February", general, {OwnRow, "2024-02-24", 9, {}, {}},
       "2024-03-02", 9, {}, {}, 3},
      {"leap year: not 23 February", general, {OwnRow, "2024-02-23", 9, {}, {}}, "2024-03-02",
       9, {}, {}, 0},
      {"10.00 is not 10.001", general, {OwnRow, "2024-06-01", 10.001, {}, {}}, "2024-06-01",
       10.0, {}, {}, 0},
      {"a deposit meets a withdrawal of B into A", general,
       {TransferFromB, "2024-06-02", 100, {}, {}}, "2024-06-01", {}, 100, {}, 4},
      {"a withdrawal meets a deposit of B from A", general,
       {TransferFromB, "2024-06-02", {}, 100, {}}, "2024-06-01", 100, {}, {}, 4},
      {"a deposit meets a split line out of B into A", general,
       {SplitInB, "2024-06-02", 100, {}, {}}, "2024-06-01", {}, 100, {}, 5},
      {"no amounts at all are 0 on both sides", general, {OwnRow, "2024-06-01", {}, {}, {}},
       "2024-06-01", {}, {}, {}, 3},
      {"OFX: a row with a FITID stays out", ofx,
       {OwnRow, "2024-06-01", 9, {}, {{"FiTId", "X1"}}}, "2024-06-01", 9, {}, {}, 0},
      {"OFX: an empty FITID is none", ofx, {OwnRow, "2024-06-01", 9, {}, {{"FiTId", ""}}},
       "2024-06-01", 9, {}, {}, 3},
      {"OFX: a transfer with FiTId2 stays out", ofx,
       {TransferFromB, "2024-06-01", 9, {}, {{"FiTId2", "X"}}}, "2024-06-01", {}, 9, {}, 0},
      {"OFX: FiTId of the transfer's own side does not count", ofx,
       {TransferFromB, "2024-06-01", 9, {}, {{"FiTId", "X"}}}, "2024-06-01", {}, 9, {}, 4},
      {"OFX: a split line with a FITID stays out", ofx,
       {SplitInB, "2024-06-01", 9, {}, {{"FiTId", "X"}}}, "2024-06-01", {}, 9, {}, 0},
      {"general: FITIDs play no part", general,
       {OwnRow, "2024-06-01", 9, {}, {{"FiTId", "X1"}}}, "2024-06-01", 9, {}, {}, 3},
      {"aggregator: a row with an aggregator id stays out", agg,
       {OwnRow, "2024-06-01", 9, {}, {{"YodleeTransactionID", "y"}}}, "2024-06-01", 9, {}, {},
       0},
      {"aggregator: FITIDs play no part", agg,
       {OwnRow, "2024-06-01", 9, {}, {{"FiTId", "X1"}}}, "2024-06-01", 9, {}, {}, 3},
      {"aggregator: an empty aggregator id is none", agg,
       {OwnRow, "2024-06-01", 9, {}, {{"YodleeTransactionID", ""}}}, "2024-06-01", 9, {}, {}, 3},
      {"aggregator: by number unless the row has an aggregator id", agg,
       {OwnRow, "2010-01-01", 9, {}, {{"Number", "042"}, {"YodleeTransactionID", "y"}}},
       "2024-06-01", 9, {}, {{"Number", "42"}}, 0},
      {"aggregator: a transfer with the other side's id stays out", agg,
       {TransferFromB, "2024-06-01", 9, {}, {{"YodleeTransactionID2", "y"}}}, "2024-06-01", {},
       9, {}, 0},
      {"aggregator: the transfer's own-side id does not count", agg,
       {TransferFromB, "2024-06-01", 9, {}, {{"YodleeTransactionID", "y"}}}, "2024-06-01", {},
       9, {}, 4},
      {"aggregator: a split line with an aggregator id stays out", agg,
       {SplitInB, "2024-06-01", 9, {}, {{"YodleeTransactionID", "y"}}}, "2024-06-01", {}, 9, {},
       0},
      {"aggregator: a withdrawal meets a split line's deposit", agg,
       {SplitInB, "2024-05-25", {}, 9, {}}, "2024-06-01", 9, {}, {}, 5},
  };
  for (const Case& c : cases) {
    db->SQLExecuteSafe("DELETE FROM Transactions", Data::CommitFlag::No);
    db->SQLExecuteSafe("DELETE FROM Splits", Data::CommitFlag::No);
    const Existing& e = c.existing;
    qint64 existing = 0, splitId = 0;
    if (e.side == OwnRow) {
      existing = row(a, e.date, e.w, e.d, e.more);
    } else if (e.side == TransferFromB) {
      QVariantMap more = e.more;
      more["CategoryID"] = a;
      existing = row(b, e.date, e.w, e.d, more);
    } else {
      existing = row(b, e.date, {}, 500, {});
      splitId = split(existing, a, e.w, e.d, e.more);
    }
    const qint64 fresh = row(a, c.newDate, c.newW, c.newD, c.newMore);
    QList<qint64> newIds{fresh}, existingIds, splitIds;
    const auto results =
        DuplicateMatcher(*db, c.profile).check(newIds, existingIds, a, &splitIds);
    ASSERT_EQ(results.size(), 1) << c.what;
    EXPECT_EQ(results[0].search, c.search) << c.what;
    if (c.search == 0) {
      EXPECT_TRUE(newIds.isEmpty()) << c.what;
      EXPECT_TRUE(existingIds.isEmpty()) << c.what;
      EXPECT_EQ(results[0].kind, MatchKind::Unpaired) << c.what;
    } else {
      EXPECT_EQ(newIds, QList<qint64>{fresh}) << c.what;
      EXPECT_EQ(existingIds, QList<qint64>{existing}) << c.what;
      EXPECT_EQ(splitIds, QList<qint64>{c.search == 5 ? splitId : 0}) << c.what;
      const MatchKind kind = c.search <= 2   ? MatchKind::PairedByNumber
                             : c.search <= 4 ? MatchKind::PairedInWindow
                                             : MatchKind::PairedSplitLine;
      EXPECT_EQ(results[0].kind, kind) << c.what;
    }
  }
}

// Two rows a search would pair with, of equal amounts and neither an exact copy: the one first
// in the database's order wins, whatever their dates or numbers say.
TEST_F(DuplicateMatcherTest, ofEqualCandidatesTheFirstInTheDatabaseWins) {
  const qint64 byNumberFirst = row(a, "2010-05-01", 40, {}, {{"Number", "0031"}});
  row(a, "2024-06-01", 40, {}, {{"Number", "31"}});
  const qint64 inWindowFirst = row(a, "2024-06-04", 25, {});
  row(a, "2024-06-01", 25, {});
  const qint64 transferFirst = row(b, "2024-05-26", 60, {}, {{"CategoryID", a}});
  row(b, "2024-06-01", 60, {}, {{"CategoryID", a}});
  // The new rows carry a memo the others lack: none of them is an exact copy.
  const qint64 n1 = row(a, "2024-06-01", 40, {}, {{"Number", "31"}, {"Memo", "bank"}});
  const qint64 n2 = row(a, "2024-06-01", 25, {}, {{"Memo", "bank"}});
  const qint64 n3 = row(a, "2024-06-01", {}, 60, {{"Memo", "bank"}});
  QList<qint64> newIds{n1, n2, n3}, existingIds;
  const auto results =
      DuplicateMatcher(*db, MatcherProfile::general()).check(newIds, existingIds, a);
  EXPECT_EQ(newIds, (QList<qint64>{n1, n2, n3}));
  EXPECT_EQ(existingIds, (QList<qint64>{byNumberFirst, inWindowFirst, transferFirst}));
  ASSERT_EQ(results.size(), 3);
  EXPECT_EQ(results[0].search, 1);
  EXPECT_EQ(results[1].search, 3);
  EXPECT_EQ(results[2].search, 4);
}

// The amounts read ahead of searches 3 to 5 reckon as the searches do: every row a search
// pairs by its date is let through, an own row, a transfer or a split line, with its amount in
// Withdrawal, in Deposit, in both or in neither. Each case alone, then the ones of distinct
// amounts as one run over their days.
// A file imported twice: each new row pairs with the row of the first import that holds the
// same day, amount, payee, memo and number, before any row that came first in the database,
// and each copy with one new row; a row that differs in one of them is no copy.
TEST_F(DuplicateMatcherTest, anExactCopyPairsBeforeTheFirstCandidateAndOnlyOnce) {
  const qint64 cafe = 41, otherCafe = 42;
  // From another import, first in the database's order.
  const qint64 older = row(a, "2024-05-30", 4.5, {}, {{"PayeeID", otherCafe}});
  row(a, "2019-01-01", 80, {}, {{"Number", "0101"}});  // what search 1 meets first
  // The first import of the file.
  const qint64 first1 = row(a, "2024-06-01", 4.5, {}, {{"PayeeID", cafe}, {"Memo", "tea"}});
  const qint64 first2 = row(a, "2024-06-03", 4.5, {}, {{"PayeeID", cafe}, {"Memo", "tea"}});
  const qint64 firstCheck = row(a, "2024-06-02", 80, {}, {{"Number", "101"}});
  // The second import: three copies, a row of another memo, and a second copy of first2.
  const qint64 n1 = row(a, "2024-06-01", 4.5, {}, {{"PayeeID", cafe}, {"Memo", "tea"}});
  const qint64 n2 = row(a, "2024-06-03", 4.5, {}, {{"PayeeID", cafe}, {"Memo", "tea"}});
  const qint64 n3 = row(a, "2024-06-02", 80, {}, {{"Number", "101"}});
  const qint64 n4 = row(a, "2024-06-03", 4.5, {}, {{"PayeeID", cafe}, {"Memo", "coffee"}});
  const qint64 n5 = row(a, "2024-06-01", 4.5, {}, {{"PayeeID", cafe}, {"Memo", "tea"}});
  QList<qint64> newIds{n1, n2, n3, n4, n5}, existingIds;
  const auto results =
      DuplicateMatcher(*db, MatcherProfile::general()).check(newIds, existingIds, a);
  EXPECT_EQ(newIds, (QList<qint64>{n1, n2, n3, n4, n5}));
  // The rows are handled from the last: n5 takes first1, so n1 finds only the first candidate.
  EXPECT_EQ(existingIds, (QList<qint64>{older, first2, firstCheck, older, first1}));
  ASSERT_EQ(results.size(), 5);
  const bool copies[] = {false, true, true, false, true};
  const int searches[] = {3, 3, 1, 3, 3};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(results[i].exactCopy, copies[i]) << i;
    EXPECT_EQ(results[i].search, searches[i]) << i;
  }

  // OFX: a copy that came from an earlier download (it has its id) is left to stage K.
  db->SQLExecuteSafe(
      QStringLiteral("UPDATE Transactions SET FiTId = 'X' WHERE ID = %1").arg(first2),
      Data::CommitFlag::No);
  QList<qint64> ofxIds{n2}, ofxPairs, splitIds;
  const auto ofx =
      DuplicateMatcher(*db, MatcherProfile::ofx()).check(ofxIds, ofxPairs, a, &splitIds);
  EXPECT_EQ(ofxPairs, QList<qint64>{older});
  ASSERT_EQ(ofx.size(), 1);
  EXPECT_FALSE(ofx[0].exactCopy);
}

// The window ticks a pair whose existing row is the new row's exact copy in the account, each
// existing row once; every other pair is the user's to tick.
TEST(DuplicateTicks, onlyAnExactCopyInTheAccountIsTickedAndEachCopyOnce) {
  const qint64 acc = 7;
  const PairedRow fresh{100, acc, "2025-03-01", -12.5, 3, "bread", "12"};
  auto kept = [&](qint64 id) {
    PairedRow r = fresh;
    r.id = id;
    return r;
  };
  struct Case {
    const char* what;
    std::function<void(PairedRows&)> change;
    bool ticked;
  };
  const Case cases[] = {
      {"every detail the same", [](PairedRows&) {}, true},
      {"another memo", [](PairedRows& p) { p.kept.memo = "Bread"; }, false},
      {"another payee", [](PairedRows& p) { p.kept.payeeId = 4; }, false},
      {"another number", [](PairedRows& p) { p.kept.number = "012"; }, false},
      {"another day", [](PairedRows& p) { p.kept.day = "2025-03-02"; }, false},
      {"another amount", [](PairedRows& p) { p.kept.amount = -12.51; }, false},
      {"a transfer's other side", [](PairedRows& p) { p.kept.accountId = 8; }, false},
      {"a split line", [](PairedRows& p) { p.splitId = 5; }, false},
      {"the existing row is gone", [](PairedRows& p) { p.kept = PairedRow{}; }, false},
  };
  for (const Case& c : cases) {
    PairedRows p{fresh, kept(200), 0};
    c.change(p);
    EXPECT_EQ(ExactCopyTicks(acc, {p}), QList<bool>{c.ticked}) << c.what;
  }
  // Two new rows paired with one copy: the first listed takes it.
  PairedRows second{fresh, kept(200), 0}, third{fresh, kept(201), 0};
  second.fresh.id = 101;
  third.fresh.id = 102;
  EXPECT_EQ(ExactCopyTicks(acc, {PairedRows{fresh, kept(200), 0}, second, third}),
            (QList<bool>{true, false, true}));
}

TEST_F(DuplicateMatcherTest, theAmountsReadAheadLetThroughEveryRowTheWindowPairs) {
  enum Side { OwnRow, TransferFromB, SplitInB };
  struct Case {
    const char* what;
    Side side;
    std::optional<double> w, d;        // the existing row's or split line's columns
    std::optional<double> newW, newD;  // the new row's
    int search;
    bool alone;  // its amount is another case's too
  };
  const Case cases[] = {
      {"own withdrawal", OwnRow, 11, {}, 11, {}, 3, false},
      {"own deposit", OwnRow, {}, 12, {}, 12, 3, false},
      {"own row with both: the withdrawal counts", OwnRow, 13, 99, 13, {}, 3, false},
      {"own row with neither: 0", OwnRow, {}, {}, {}, {}, 3, true},
      {"own withdrawal of 0 meets a new row of neither", OwnRow, 0, {}, {}, {}, 3, true},
      {"transfer: B's withdrawal is A's deposit", TransferFromB, 14, {}, {}, 14, 4, false},
      {"transfer: B's deposit is A's withdrawal", TransferFromB, {}, 15, 15, {}, 4, false},
      {"transfer with both: B's withdrawal counts", TransferFromB, 16, 99, {}, 16, 4, false},
      {"transfer with neither: 0", TransferFromB, {}, {}, {}, {}, 4, true},
      {"split line: its withdrawal is A's deposit", SplitInB, 17, {}, {}, 17, 5, false},
      {"split line: its deposit is A's withdrawal", SplitInB, {}, 18, 18, {}, 5, false},
      {"split line with neither: 0", SplitInB, {}, {}, {}, {}, 5, true},
  };
  auto existing = [&](const Case& c, const char* date) {
    if (c.side == OwnRow) return row(a, date, c.w, c.d);
    if (c.side == TransferFromB) return row(b, date, c.w, c.d, {{"CategoryID", a}});
    const qint64 parent = row(b, date, {}, 500);
    split(parent, a, c.w, c.d);
    return parent;
  };
  auto clear = [&] {
    db->SQLExecuteSafe("DELETE FROM Transactions", Data::CommitFlag::No);
    db->SQLExecuteSafe("DELETE FROM Splits", Data::CommitFlag::No);
  };
  for (const Case& c : cases) {
    clear();
    const qint64 e = existing(c, "2024-06-03");
    const qint64 fresh = row(a, "2024-06-01", c.newW, c.newD);
    QList<qint64> newIds{fresh}, existingIds;
    const auto results =
        DuplicateMatcher(*db, MatcherProfile::general()).check(newIds, existingIds, a);
    ASSERT_EQ(results.size(), 1) << c.what;
    EXPECT_EQ(results[0].search, c.search) << c.what;
    EXPECT_EQ(existingIds, QList<qint64>{e}) << c.what;
  }

  // One run from January to June: each new row stands months from the others' days.
  clear();
  QList<qint64> newIds, expected;
  QList<int> searches;
  int month = 1;
  for (const Case& c : cases) {
    if (c.alone) continue;
    const QByteArray day = QStringLiteral("2024-%1-10").arg(month, 2, 10, QLatin1Char('0')).toLatin1();
    const QByteArray near = QStringLiteral("2024-%1-13").arg(month, 2, 10, QLatin1Char('0')).toLatin1();
    month = month % 12 + 1;
    expected << existing(c, near.constData());
    newIds << row(a, day.constData(), c.newW, c.newD);
    searches << c.search;
  }
  QList<qint64> existingIds;
  const auto results =
      DuplicateMatcher(*db, MatcherProfile::general()).check(newIds, existingIds, a);
  EXPECT_EQ(existingIds, expected);
  ASSERT_EQ(results.size(), searches.size());
  for (qsizetype i = 0; i < results.size(); ++i) EXPECT_EQ(results[i].search, searches[i]) << i;
}

// A date the database reads in another form than the program writes still pairs by its day:
// a Julian day number, a time with a zone that moves the day, a time after a "T".
TEST_F(DuplicateMatcherTest, pairsByTheDayTheDatabaseReadsWhateverTheDatesForm) {
  struct Case {
    const char* what;
    const char* stored;  // an SQL expression
    int search;
  };
  const Case cases[] = {
      {"a Julian day, 2 days after", "julianday('2024-06-03')", 3},
      {"a Julian day, 5 days after", "julianday('2024-06-06')", 0},
      {"the day before the window, but the 25th in UTC", "'2024-05-24T22:00:00-05:00'", 3},
      {"the 4th of June, but the 5th in UTC", "'2024-06-04T22:00:00-05:00'", 0},
      {"the 5th of June, but the 4th in UTC", "'2024-06-05T01:00:00+05:00'", 3},
      {"a time after a T", "'2024-06-04T12:00:00'", 3},
  };
  for (const Case& c : cases) {
    db->SQLExecuteSafe("DELETE FROM Transactions", Data::CommitFlag::No);
    const qint64 e = row(a, "2024-06-03", 9, {});
    db->SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET TransactionDate = %1 WHERE ID = ?")
                           .arg(QLatin1String(c.stored)),
                       {e}, Data::CommitFlag::No);
    QList<qint64> newIds{row(a, "2024-06-01", 9, {})}, existingIds;
    const auto results =
        DuplicateMatcher(*db, MatcherProfile::general()).check(newIds, existingIds, a);
    ASSERT_EQ(results.size(), 1) << c.what;
    EXPECT_EQ(results[0].search, c.search) << c.what;
    EXPECT_EQ(existingIds, c.search ? QList<qint64>{e} : QList<qint64>{}) << c.what;
  }
}

// An exact copy is the row of the same day as the database reads both dates, whatever form
// either is stored in: the copy is found before an earlier row of the same amount in the window.
TEST_F(DuplicateMatcherTest, anExactCopyIsOfTheDayTheDatabaseReadsInEitherForm) {
  const struct {
    const char* what;
    const char* kept;   // the copy's stored date, an SQL expression
    const char* fresh;  // the new row's
    bool copy;
  } cases[] = {
      {"both in the program's form", "'2024-06-04'", "'2024-06-04'", true},
      {"a Julian day", "julianday('2024-06-04')", "'2024-06-04'", true},
      {"the 5th of June, but the 4th in UTC", "'2024-06-05T01:00:00+05:00'", "'2024-06-04'", true},
      {"the 3rd of June, but the 4th in UTC", "'2024-06-03T22:00:00-05:00'", "'2024-06-04'", true},
      {"the 4th of June, but the 5th in UTC", "'2024-06-04T22:00:00-05:00'", "'2024-06-04'", false},
      {"the new row's text read in UTC", "'2024-06-04'", "'2024-06-05T01:00:00+05:00'", true},
      {"the day after", "'2024-06-05'", "'2024-06-04'", false},
  };
  for (const auto& c : cases) {
    db->SQLExecuteSafe("DELETE FROM Transactions", Data::CommitFlag::No);
    const qint64 earlier = row(a, "2024-06-02", 9, {});
    const qint64 kept = row(a, "2024-06-04", 9, {}, {{"Memo", "tea"}});
    const qint64 fresh = row(a, "2024-06-04", 9, {}, {{"Memo", "tea"}});
    for (const auto& [id, date] : {std::pair{kept, c.kept}, std::pair{fresh, c.fresh}})
      db->SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET TransactionDate = %1 WHERE ID = ?")
                             .arg(QLatin1String(date)),
                         {id}, Data::CommitFlag::No);
    QList<qint64> newIds{fresh}, existingIds;
    const auto results =
        DuplicateMatcher(*db, MatcherProfile::general()).check(newIds, existingIds, a);
    ASSERT_EQ(results.size(), 1) << c.what;
    EXPECT_EQ(results[0].exactCopy, c.copy) << c.what;
    EXPECT_EQ(existingIds, QList<qint64>{c.copy ? kept : earlier}) << c.what;
  }
}

// The new row's own stored date is read as a day as the ISO form reads its first ten letters:
// a time after it counts for nothing, and a day that does not exist or a number gives none, so
// such a row pairs by no window.
TEST_F(DuplicateMatcherTest, aNewRowsDayIsReadFromItsStoredTextInTheIsoForm) {
  const struct {
    const char* what;
    const char* stored;  // an SQL expression
    int search;
  } cases[] = {
      {"the program's own form", "'2024-06-01'", 3},
      {"a time after the day", "'2024-06-01T09:30:00'", 3},
      {"a day that does not exist", "'2024-02-30'", 0},
      {"the year 0", "'0000-06-01'", 0},
      {"a Julian day", "julianday('2024-06-01')", 0},
  };
  for (const auto& c : cases) {
    db->SQLExecuteSafe("DELETE FROM Transactions", Data::CommitFlag::No);
    const qint64 e = row(a, "2024-06-03", 9, {});
    const qint64 fresh = row(a, "2024-06-01", 9, {});
    db->SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET TransactionDate = %1 WHERE ID = ?")
                           .arg(QLatin1String(c.stored)),
                       {fresh}, Data::CommitFlag::No);
    QList<qint64> newIds{fresh}, existingIds;
    const auto results =
        DuplicateMatcher(*db, MatcherProfile::general()).check(newIds, existingIds, a);
    ASSERT_EQ(results.size(), 1) << c.what;
    EXPECT_EQ(results[0].search, c.search) << c.what;
    EXPECT_EQ(existingIds, c.search ? QList<qint64>{e} : QList<qint64>{}) << c.what;
  }
}

TEST_F(DuplicateMatcherTest, keepsTheListsAlignedAndNeverPairsRowsOfOneImport) {
  const qint64 e1 = row(a, "2024-06-01", 10, {});
  const qint64 e3 = row(a, "2024-06-01", 30, {});
  const qint64 n1 = row(a, "2024-06-02", 10, {});
  const qint64 n2 = row(a, "2024-06-02", 20, {});
  const qint64 n3 = row(a, "2024-06-02", 30, {});
  QList<qint64> newIds{n1, n2, n3}, existingIds, splitIds;
  DuplicateMatcher(*db, MatcherProfile::ofx()).check(newIds, existingIds, a, &splitIds);
  EXPECT_EQ(newIds, (QList<qint64>{n1, n3}));
  EXPECT_EQ(existingIds, (QList<qint64>{e1, e3}));
  EXPECT_EQ(splitIds, (QList<qint64>{0, 0}));

  // Two equal new rows and nothing else: they do not pair with each other.
  const qint64 t1 = row(b, "2024-07-01", 7, {});
  const qint64 t2 = row(b, "2024-07-01", 7, {});
  QList<qint64> twins{t1, t2}, none;
  ImportExport::CheckForDuplicates(*db, twins, none, b);
  EXPECT_TRUE(twins.isEmpty());
  EXPECT_TRUE(none.isEmpty());

  // With one matching older row both pair with it.
  const qint64 old = row(b, "2024-06-30", 7, {});
  QList<qint64> again{t1, t2}, pairs;
  ImportExport::CheckForDuplicates(*db, again, pairs, b);
  EXPECT_EQ(again, (QList<qint64>{t1, t2}));
  EXPECT_EQ(pairs, (QList<qint64>{old, old}));

  QList<qint64> empty, out;
  ImportExport::CheckForDuplicates(*db, empty, out, a);
  EXPECT_TRUE(out.isEmpty());

  // New rows that are no one run of ids: a row of the account between them still pairs, a
  // row of another account between them does not.
  const qint64 c = account("Card");
  const qint64 c1 = row(c, "2024-08-01", 5, {});
  const qint64 between = row(c, "2024-08-01", 5, {});
  const qint64 c3 = row(c, "2024-08-01", 5, {});
  QList<qint64> apart{c1, c3}, held;
  ImportExport::CheckForDuplicates(*db, apart, held, c);
  EXPECT_EQ(apart, (QList<qint64>{c1, c3}));
  EXPECT_EQ(held, (QList<qint64>{between, between}));
  const qint64 d = account("Loan");
  const qint64 d1 = row(d, "2024-08-01", 5, {});
  row(a, "2024-08-01", 5, {});
  const qint64 d3 = row(d, "2024-08-01", 5, {});
  QList<qint64> alone{d1, d3}, nothing;
  const auto results =
      DuplicateMatcher(*db, MatcherProfile::general()).check(alone, nothing, d);
  EXPECT_TRUE(alone.isEmpty());
  EXPECT_TRUE(nothing.isEmpty());
  ASSERT_EQ(results.size(), 2);
  EXPECT_EQ(results[0].newId, d1);
  EXPECT_EQ(results[1].newId, d3);
  EXPECT_EQ(results[1].kind, MatchKind::Unpaired);
}

// One run spread over months: each row finds its own match in the days around it (the first
// 7 days before the earliest, the last 3 days after the latest), and an amount met only months
// away pairs with nothing.
TEST_F(DuplicateMatcherTest, rowsMonthsApartInOneRunEachSearchTheirOwnDays) {
  const qint64 early = row(a, "2024-01-03", 10, {});
  const qint64 transfer = row(b, "2024-06-13", {}, 20, {{"CategoryID", a}});
  row(a, "2024-01-09", 30, {});
  const qint64 n1 = row(a, "2024-01-10", 10, {});
  const qint64 n2 = row(a, "2024-06-10", 20, {});
  const qint64 n3 = row(a, "2024-06-10", 30, {});
  QList<qint64> newIds{n1, n2, n3}, existingIds, splitIds;
  CheckForDuplicatesYodlee(*db, newIds, existingIds, a, splitIds);
  EXPECT_EQ(newIds, (QList<qint64>{n1, n2}));
  EXPECT_EQ(existingIds, (QList<qint64>{early, transfer}));
}

// One run over two years with gaps of months, and one row 22 years before the rest: each new
// row meets only the rows in its own days, whatever their form (a Julian day, a time with a
// zone, a time of no day, which the database reads as 1 January 2000), on each side. A row of
// a time of no day lets a search run only where its amount is met elsewhere in the run's span.
TEST_F(DuplicateMatcherTest, aRunOverYearsPairsEachRowWithinItsOwnDaysOnly) {
  struct Case {
    const char* what;
    const char* existing;  // the existing row's date, an SQL expression
    enum { OwnRow, TransferFromB, SplitInB } side;
    double amount;     // the existing row's withdrawal (own) or B's withdrawal / split line's
    const char* date;  // the new row's
    int search;
  };
  const Case cases[] = {
      {"5 days before", "'2022-01-05'", Case::OwnRow, 10, "2022-01-10", 3},
      {"a transfer 2 days after", "'2023-03-03'", Case::TransferFromB, 20, "2023-03-01", 4},
      {"a split line 2 days after", "'2024-01-12'", Case::SplitInB, 30, "2024-01-10", 5},
      {"a Julian day the day after", "julianday('2023-06-02')", Case::OwnRow, 40, "2023-06-01", 3},
      {"the 20th with a zone, the 21st in UTC", "'2022-08-20T22:00:00-05:00'", Case::OwnRow, 50,
       "2022-08-24", 3},
      {"12 days before, in a gap", "'2022-10-20'", Case::OwnRow, 60, "2022-11-01", 0},
      {"a time of no day, its amount met in the span", "'12:00'", Case::OwnRow, 80,
       "2000-01-03", 3},
      {"a time of no day, its amount met nowhere else", "'12:30'", Case::OwnRow, 81,
       "2000-01-04", 0},
  };
  QList<qint64> newIds, expected;
  for (const Case& c : cases) {
    qint64 e = 0;
    if (c.side == Case::OwnRow) {
      e = row(a, "2001-01-01", c.amount, {});
    } else if (c.side == Case::TransferFromB) {
      e = row(b, "2001-01-01", c.amount, {}, {{"CategoryID", a}});
    } else {
      e = row(b, "2001-01-01", {}, 500);
      split(e, a, c.amount, {});
    }
    db->SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET TransactionDate = %1 WHERE ID = ?")
                           .arg(QLatin1String(c.existing)),
                       {e}, Data::CommitFlag::No);
    if (c.search) expected << e;
  }
  // The amounts 60 and 80 again, in the span but months from every new row.
  row(a, "2023-12-01", 60, {});
  row(a, "2010-05-05", 80, {});
  // An exact copy in the run: it pairs before the earlier row of its amount.
  const qint64 earlier = row(a, "2023-09-07", 70, {});
  const qint64 copy = row(a, "2023-09-09", 70, {}, {{"Memo", "tea"}});
  for (const Case& c : cases)
    newIds << row(a, c.date, c.side == Case::OwnRow ? std::optional<double>(c.amount) : std::nullopt,
                  c.side == Case::OwnRow ? std::nullopt : std::optional<double>(c.amount));
  newIds << row(a, "2023-09-09", 70, {}, {{"Memo", "tea"}});
  expected << copy;
  ASSERT_NE(earlier, copy);

  const QList<qint64> all = newIds;
  QList<qint64> existingIds, splitIds;
  const auto results =
      DuplicateMatcher(*db, MatcherProfile::ofx()).check(newIds, existingIds, a, &splitIds);
  ASSERT_EQ(results.size(), all.size());
  for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
    EXPECT_EQ(results[i].newId, all[i]) << cases[i].what;
    EXPECT_EQ(results[i].search, cases[i].search) << cases[i].what;
  }
  EXPECT_EQ(results.last().search, 3);
  EXPECT_TRUE(results.last().exactCopy);
  EXPECT_EQ(existingIds, expected);
  EXPECT_EQ(splitIds.size(), expected.size());
}

// A download of three rows: two equal ones both pair with the one row entered by hand, and
// the third finds only a row an earlier download brought, which is no candidate.
TEST_F(DuplicateMatcherTest, theAggregatorScanPairsEveryDownloadWithARowNotTiedToAnEarlierOne) {
  const qint64 typed = row(a, "2024-06-01", 10, {});
  row(a, "2024-06-01", 20, {}, {{"YodleeTransactionID", "earlier"}});
  const qint64 n1 = row(a, "2024-06-02", 10, {}, {{"YodleeTransactionID", "d1"}});
  const qint64 n2 = row(a, "2024-06-03", 10, {}, {{"YodleeTransactionID", "d2"}});
  const qint64 n3 = row(a, "2024-06-02", 20, {}, {{"YodleeTransactionID", "d3"}});
  QList<qint64> newIds{n1, n2, n3}, existingIds, splitIds;
  CheckForDuplicatesYodlee(*db, newIds, existingIds, a, splitIds);
  EXPECT_EQ(newIds, (QList<qint64>{n1, n2}));
  EXPECT_EQ(existingIds, (QList<qint64>{typed, typed}));
  EXPECT_EQ(splitIds, (QList<qint64>{0, 0}));

  QList<qint64> none, noExisting, noSplits;
  CheckForDuplicatesYodlee(*db, none, noExisting, a, noSplits);
  EXPECT_TRUE(noExisting.isEmpty());
  EXPECT_TRUE(noSplits.isEmpty());
}

TEST_F(DuplicateMatcherTest, knownOnlineIdsNeedTheAmountOnTheSideThatMeetsTheAccount) {
  row(a, "2024-06-01", 20, {}, {{"FiTId", "abc-1"}});
  row(b, "2024-06-01", 50, {}, {{"CategoryID", a}, {"FiTId2", "T-2"}});
  const qint64 other = row(b, "2024-06-01", {}, 300, {});
  split(other, 0, {}, 20, {{"FiTId", "S-3"}});
  split(other, a, {}, 20, {{"FiTId", "S-4"}});
  const DuplicateMatcher ofx(*db, MatcherProfile::ofx());
  using Platform::Currency;
  struct Case {
    const char* id;
    std::optional<qint64> count;  // of ten-thousandths; absent: without an amount
    bool known;
  };
  const Case cases[] = {
      {"ABC-1", -200000, true},   // own row, letter case aside
      {"abc-1", 200000, false},   // a deposit: the withdrawal does not count
      {"abc-1", -210000, false},  // another amount: stored again
      {"abc-1", {}, true},        // investment rows: any amount
      {"T-2", 500000, true},      // the other side of a transfer into the account
      {"T-2", -500000, false},
      {"S-4", -200000, true},     // a split line's deposit into the account
      {"S-3", -200000, false},    // the same id on a split line elsewhere: another entry
      {"none", {}, false},
      {"NONE", {}, false},
      {"", {}, false},
      {"unknown", {}, false},
  };
  const auto expectCases = [&](const DuplicateMatcher& matcher, const char* when) {
    for (const Case& c : cases) {
      const std::optional<Currency> amount =
          c.count ? std::optional<Currency>(Currency::fromCount(*c.count)) : std::nullopt;
      EXPECT_EQ(matcher.isKnown(QString::fromLatin1(c.id), a, amount), c.known) << c.id << when;
      EXPECT_EQ(!matcher.heldRows(QString::fromLatin1(c.id), a, amount, {}).isEmpty(), c.known)
          << c.id << when;
    }
  };
  expectCases(ofx, "");
  EXPECT_FALSE(ofx.isKnown(u"abc-1", b, {}));  // another account's row
  EXPECT_FALSE(DuplicateMatcher(*db, MatcherProfile::general()).isKnown(u"ABC-1", a, {}));

  // A long run reads the account's ids at once: the same answers, and a row it stores and
  // tells of is known from then on.
  DuplicateMatcher run(*db, MatcherProfile::ofx());
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(run.isKnown(QStringLiteral("new-%1").arg(i), a, {}));
  expectCases(run, " in a long run");
  row(a, "2024-06-02", 20, {}, {{"FiTId", "late-5"}});
  run.noteStored(u"late-5", a);
  EXPECT_TRUE(run.isKnown(u"LATE-5", a, Currency::fromCount(-200000)));
}

// Whether a row holding a record's id is the same bank row: a re-sent row (another date or
// amount, the same trade) is; a row of the same statement, or another trade, is not.
TEST(SameBankRow, aHeldIdIsTheSameRowOnlyForTheSameTradeOfAnotherStatement) {
  struct Case {
    const char* what;
    HeldRow held;
    IncomingRecord incoming;
    bool same;
  };
  const Case cases[] = {
      {"same trade, same everything", {1, false, 0, 5, false}, {0, 5}, true},
      {"cash row re-sent, amended date or amount", {1, false, {}, {}, false}, {{}, {}}, true},
      {"a sale after a buy of the id", {1, false, 0, 5, false}, {1, 5}, false},
      {"another security", {1, false, 0, 5, false}, {0, 6}, false},
      {"a security the file does not hold yet", {1, false, 0, 5, false}, {0, {}}, false},
      {"cash out re-sent", {1, false, 6, {}, false}, {6, {}}, true},
      {"cash in against cash out", {1, false, 6, {}, false}, {7, {}}, false},
      {"a transfer's other side, a trade arriving", {1, false, {}, {}, false}, {1, 5}, true},
      {"filed before under the nameless security", {1, false, 0, 5, true}, {0, 6}, true},
      {"the nameless security, another action", {1, false, 0, 5, true}, {1, 6}, false},
      {"twice in one statement, same trade", {1, true, 0, 5, false}, {0, 5}, false},
      {"twice in one statement, cash", {1, true, {}, {}, false}, {{}, {}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSameBankRow(c.held, c.incoming), c.same) << c.what;
}

// The rows holding an id name the trade their own row records, and which the caller stored.
TEST_F(DuplicateMatcherTest, heldRowsNameTheirTradeAndTheCallersOwn) {
  const qint64 buy = row(a, "2024-06-01", 500, {},
                         {{"FiTId", "T1"},
                          {"InvestmentTransaction", "1"},
                          {"InvestmentAction", 0},
                          {"InvestmentID", 7}});
  const qint64 cashOut =
      row(a, "2024-06-02", 50, {},
          {{"FiTId", "t1"}, {"InvestmentTransaction", "1"}, {"InvestmentAction", 6}});
  const qint64 plain = row(a, "2024-06-03", 50, {}, {{"FiTId", "T1"}, {"InvestmentAction", 1}});
  const qint64 nameless = DataTest::insertRow(*db, "Investments", {{"Name", ""}, {"Symbol", ""}});
  const qint64 sale = row(a, "2024-06-04", {}, 80,
                          {{"FiTId", "T1"},
                           {"InvestmentTransaction", "1"},
                           {"InvestmentAction", 1},
                           {"InvestmentID", nameless}});
  const DuplicateMatcher ofx(*db, MatcherProfile::ofx());
  const QList<HeldRow> held = ofx.heldRows(u"T1", a, {}, {cashOut});
  ASSERT_EQ(held.size(), 4);
  QHash<qint64, HeldRow> byId;
  for (const HeldRow& h : held) byId.insert(h.id, h);
  EXPECT_EQ(byId[buy].action, 0);
  EXPECT_EQ(byId[buy].security, 7);
  EXPECT_FALSE(byId[buy].storedByThisStatement);
  EXPECT_EQ(byId[cashOut].action, 6);
  EXPECT_EQ(byId[cashOut].security, std::nullopt);
  EXPECT_TRUE(byId[cashOut].storedByThisStatement);
  // Not marked an investment row: no trade.
  EXPECT_EQ(byId[plain].action, std::nullopt);
  EXPECT_FALSE(byId[buy].securityNameless);
  EXPECT_TRUE(byId[sale].securityNameless);
}

TEST_F(DuplicateMatcherTest, searchesRunOnTheirIndexes) {
  const QStringList plans = DuplicateMatcher(*db, MatcherProfile::ofx()).queryPlans(a);
  ASSERT_EQ(plans.size(), 9);
  // The number searches may lead with the number or with the amount; both are looked up.
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(plans[i].contains(i == 0 ? "Transactions_NumberAccount (<expr>=? AND AccountID=?)"
                                         : "Transactions_NumberCategory (<expr>=? AND CategoryID=?)") ||
                plans[i].contains(i == 0 ? "Transactions_OwnAmount (<expr>=? AND AccountID=?)"
                                         : "Transactions_OtherAmount (<expr>=? AND CategoryID=?)"))
        << plans[i].toStdString();
  const char* indexes[] = {
      "", "",
      "Transactions_OwnAmount (<expr>=? AND AccountID=?)",
      "Transactions_OtherAmount (<expr>=? AND CategoryID=?)",
      "Splits_OtherAmount (<expr>=? AND CategoryID=?)",
      // The rows around the new rows' days, by the days, on each side.
      "Transactions_Index (AccountID=? AND TransactionDate>? AND TransactionDate<?)",
      "Transactions_FiTId (<expr>=? AND AccountID=?)",
      "Transactions_FiTId2 (<expr>=? AND CategoryID=?)",
      "Splits_FiTId (<expr>=?)"};
  for (int i = 2; i < 9; ++i)
    EXPECT_TRUE(plans[i].contains(QString::fromLatin1(indexes[i]))) << plans[i].toStdString();
  EXPECT_TRUE(plans[5].contains("Transactions_CategoryDate (CategoryID=? AND TransactionDate>? AND "
                                "TransactionDate<?)"))
      << plans[5].toStdString();
}

}  // namespace
