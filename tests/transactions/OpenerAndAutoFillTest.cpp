// The choice of the transaction editor's host and row, and the payee auto-fill from a real
// file's payee memory.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "data/Schema.h"
#include "transactions/PayeeAutoFill.h"
#include "transactions/TransactionHosts.h"

using namespace Transactions;

namespace {

// Checks two decisions made around the editor: where it opens, worked out by plain calls on a
// request, and what a payee's stored values may fill in, read from a database file that SetUp
// builds. The host cases all start from a transaction request for account 4 and vary flags,
// preference or viewed account from there. The auto-fill test passes the same AutoFillFields to
// four calls in a row, so its steps depend on their order: what one step fills in stays filled for
// the next.
TEST(TransactionHosts, ChoiceOfHost) {
  struct Case {
    const char* name;
    std::function<void(UI::ItemWindowRequest&)> set;
    bool investment, useForm;
    // The request is for account 4, so 4 means its own register is on view and 9 means another
    // one. For an investment that decides between InlineInvestment and InvestmentForm.
    qint64 viewing;
    HostKind want;
  };
  const auto none = [](UI::ItemWindowRequest&) {};
  const std::vector<Case> cases = {
      {"inline by default", none, false, false, 4, HostKind::Inline},
      {"form preference", none, false, true, 4, HostKind::Form},
      {"forced", [](auto& r) { r.forceForm = true; }, false, false, 4, HostKind::Form},
      {"reminder", [](auto& r) { r.reminderId = 3; }, false, false, 4, HostKind::Form},
      {"invoice", [](auto& r) { r.invoiceId = 3; }, false, false, 4, HostKind::Form},
      {"unseen", [](auto& r) { r.recordWithoutShowing = true; }, false, false, 4, HostKind::Form},
      {"investment inline in its register", none, true, false, 4, HostKind::InlineInvestment},
      {"investment of another account", none, true, false, 9, HostKind::InvestmentForm},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so a flag set by one case cannot carry over into the next.
    UI::ItemWindowRequest r;
    r.kind = UI::ItemKind::Transaction;
    r.accountId = 4;
    c.set(r);
    EXPECT_EQ(chooseHost(r, c.investment, c.useForm, c.viewing), c.want);
  }
}

TEST(TransactionHosts, InlineRow) {
  UI::ItemWindowRequest r;
  EXPECT_EQ(inlineRowFor(r, 10, 0, true), 0);    // new, sorted descending
  EXPECT_EQ(inlineRowFor(r, 10, 0, false), 9);   // new, ascending
  EXPECT_EQ(inlineRowFor(r, 10, -1, false), 9);  // unsorted
  // Last index of an empty list would be 0 - 1 = -1; the row must come out as 0 instead.
  EXPECT_EQ(inlineRowFor(r, 0, 0, false), 0);    // empty list
  // A request that names an item keeps its own row: 4 here, where a new entry under the same
  // descending sort gave 0.
  r.itemId = QStringLiteral("12");
  r.row = 4;
  EXPECT_EQ(inlineRowFor(r, 10, 0, true), 4);
}

class AutoFillTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    db.setDatabaseFile(tempPath(QStringLiteral("fill.cwd")));
    ASSERT_TRUE(db.CreateDatabaseFile());
    for (const QString& sql : Data::schemaCreateTableStatements())
      db.SQLExecuteSafe(sql, Data::CommitFlag::No);
    db.SQLExecuteSafe(
        QStringLiteral(
            "INSERT INTO Currencies (ID, Code, Decimals, BaseCurrency) VALUES (1, 'USD', 2, 1)"),
        Data::CommitFlag::No);
    db.SQLExecuteSafe(
        QStringLiteral(
            "INSERT INTO Accounts (ID, Name, Type, CurrencyID) VALUES (5, 'Checking', 0, 1)"),
        Data::CommitFlag::No);
    // The sign of LastAmount picks the side: -42.5 comes back as a withdrawal of 42.5 with no
    // deposit. LastTags is a comma list of ids, read back as 3 and 9.
    db.SQLExecuteSafe(
        QStringLiteral(
            "INSERT INTO Payees (ID, Name, LastCategoryID, LastNumber, LastMemo, "
            "LastAmount, LastTags) VALUES (7, 'Grocer', 30, '101', 'weekly', -42.5, '3,9')"),
        Data::CommitFlag::No);
  }
  Data::CWDatabase db;
};

TEST_F(AutoFillTest, FillsOnlyEmptyFieldsAndTheRestOnlyWithThePreference) {
  AutoFillFields f;
  f.payeeText = QStringLiteral("grocer");  // letter case ignored
  AutoFill off = payeeAutoFill(db, f, 5, false);
  EXPECT_EQ(off.categoryId, 30);
  EXPECT_FALSE(off.number || off.memo || off.withdrawal || off.deposit);
  EXPECT_TRUE(off.tagIds.isEmpty());

  AutoFill on = payeeAutoFill(db, f, 5, true);
  EXPECT_EQ(on.number, QStringLiteral("101"));
  EXPECT_EQ(on.memo, QStringLiteral("weekly"));
  ASSERT_TRUE(on.withdrawal);
  // Compares the leading digits alone, so the number of decimals in the text stays open.
  EXPECT_TRUE(on.withdrawal->startsWith(QStringLiteral("42")));
  EXPECT_FALSE(on.deposit);
  EXPECT_EQ(on.tagIds, (QList<qint64>{3, 9}));

  f.categoryEmpty = false;
  f.memo = QStringLiteral("mine");
  // A typed deposit blocks the withdrawal as well. The remembered -42.5 belongs on the withdrawal
  // side, which f leaves empty, yet neither side may be filled.
  f.deposit = QStringLiteral("1");
  f.tagsEmpty = false;
  AutoFill kept = payeeAutoFill(db, f, 5, true);
  EXPECT_FALSE(kept.categoryId || kept.memo || kept.withdrawal || kept.deposit);
  EXPECT_TRUE(kept.tagIds.isEmpty());

  f.payeeText = QStringLiteral("Someone new");
  // The number is still empty in f, so a matched payee would have filled it with 101 as before; an
  // unknown name must give nothing.
  EXPECT_FALSE(payeeAutoFill(db, f, 5, true).number);
}

}  // namespace
